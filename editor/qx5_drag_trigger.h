#pragma once
// QX5_DragTrigger: drags a trigger block with its whole stack. Triggers never look for spots
// and never show the ghost; at release they land by hit-testing alone.
//
// Frame table:
//   first drag frame   the trigger moves into the container (its stack travels with it)
//   release            pointer over the environment (or its viewport): loose in the environment, and a
//                      stack spawned from the palette is registered once with the execution
//                      manager; anywhere else: destroyed with everything in it
#include "editor/qx5_drag_base.h"
#include "runtime/qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"

class QX5_BlocksStack;
class QX5_ExecutionManager;

class QX5_DragTrigger : public QX5_DragBlockKind {
public:
    QX5_COMPONENT(QX5_DragTrigger)

    void OnCreated() override;
    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    void OnDrag() override { MoveToContainer(); }
    void OnPointerUp() override;

private:
    qx5::Ref<QX5_BlocksStack> _blocksStack;
    qx5::Ref<QX5_ExecutionManager> _executionManager;
};
