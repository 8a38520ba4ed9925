/*
 * Settles where a released trigger ends up, using one hit-test against the environment. OnCreated
 * finds the block's stack and OnFirstFrame the execution manager; OnPointerUp brings the two
 * together.
 */
#include "editor/qx5_drag_trigger.h"

#include "editor/i_qx5_raycaster.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "model/i_qx5_programming_env.h"
#include "runtime/qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"

using namespace qx5;

void QX5_DragTrigger::OnCreated()
{
    QX5_DragBlockKind::OnCreated();
    _blocksStack = GetComponent<QX5_BlocksStack>();
}

void QX5_DragTrigger::OnFirstFrame()
{
    QX5_DragBlockKind::OnFirstFrame();
    _executionManager = QX5_ExecutionManager::instance.Get();
}

void QX5_DragTrigger::RemapReferences(const CloneMap& map)
{
    QX5_DragBlockKind::RemapReferences(map);
    // The execution manager is left out because OnFirstFrame takes it from the shared instance.
    map.Remap(_blocksStack);
}

void QX5_DragTrigger::OnPointerUp()
{
    QX5_DragDropManager& manager = *_dragDropManager;
    I_QX5_ProgrammingEnv* env = manager.EnvironmentUnderPointer(Owner());
    if (!env) {
        Destroy(Owner());
        return;
    }
    Owner().SetParent(&env->Transform());
    QX5_BlocksStack* stack = _blocksStack.Get();
    // The palette copy's first frame may not have run yet when it is dropped at once.
    QX5_ExecutionManager* execution = _executionManager ? _executionManager.Get() : QX5_ExecutionManager::instance.Get();
    // QX5_DragSelectionBlock sets the mark on stacks it spawns; an unmarked stack is reparented
    // without being registered.
    if (stack && stack->MarkToAdd() && execution)
        execution->AddToBlocksStackArray(stack, env->TargetObject());
}
