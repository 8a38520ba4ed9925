#pragma once
// QX5_GhostBlock: the placeholder put where a dragged block would land. Bodies and the layout
// treat it as a child block, so the body opens a gap of its height less 10 canvas units. It is
// inactive under the environment or detached while idle, and shown only for block drags.
#include "engine/component.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_block.h"

class QX5_GhostBlock : public qx5::Component, public I_QX5_Block {
public:
    QX5_COMPONENT(QX5_GhostBlock)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_Block ---
    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
    // Always none; writing it has no effect.
    [[nodiscard]] BlockTypeEnum Type() const override { return BlockTypeEnum::none; }
    void SetType(BlockTypeEnum) override { }
    [[nodiscard]] I_QX5_BlockLayout* Layout() override { return _layout.Get(); }
    [[nodiscard]] I_QX5_Instruction* Instruction() override { return nullptr; }
    [[nodiscard]] I_QX5_BlockSection* ParentSection() override { return _parentSection.Get(); }
    void SetParentSection(I_QX5_BlockSection* section) { _parentSection = section; }
    [[nodiscard]] I_QX5_Drag* Drag() override { return _drag.Get(); }
    void SetDrag(I_QX5_Drag* drag) { _drag = drag; }
    void SetShadowActive(bool) override { }

    [[nodiscard]] qx5::Component* BlocksStack() const { return _blocksStack.Get(); }
    void SetBlocksStack(qx5::Component* stack) { _blocksStack = stack; }

private:
    qx5::Ref<I_QX5_BlockLayout> _layout;
    qx5::Ref<I_QX5_BlockSection> _parentSection;
    qx5::Ref<I_QX5_Drag> _drag;
    qx5::Ref<qx5::Component> _blocksStack;
};
