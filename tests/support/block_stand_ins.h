/*
 * Forms a block tree whose shape is read from the GameObject children: a block finds its layout on
 * its own object, the layout lists the child objects that carry a section, and a section hands out
 * its header and body by child position. Inputs and child blocks are kept in arrays that change
 * only when their update methods run, and the section list is gathered in OnCreated. A tree
 * changed afterwards therefore reads as before until these run again. Sizes are default values and
 * the UpdateLayout methods do nothing.
 */
#pragma once
// Small stand-ins for the block tree's roles: a header, a body, a section, a layout and a block
// whose arrays the test fills directly. Runtime and instruction tests build programs from them,
// so they run without images, canvases or templates (the real blocks are tested in tests/content).
#include "engine/engine.h"
#include "model/block_type_enum.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"

#include <vector>

namespace qx5::test {

class StandInHeader final : public Component, public I_QX5_BlockSectionHeader {
public:
    QX5_COMPONENT(StandInHeader)
    const std::vector<Ref<I_QX5_BlockSectionHeaderItem>>& ItemsArray() const override { return _items; }
    const std::vector<Ref<I_QX5_BlockSectionHeaderInput>>& InputsArray() const override { return _inputs; }
    Vector2 Size() override { return {}; }
    // The return type is a reference, so there is no null to hand back; a test that reaches for
    // the shadow fails with a message instead.
    qx5::Shadow& Shadow() override { throw MissingReference("stand-in header has no shadow"); }
    void UpdateLayout() override { }
    void UpdateItemsArray() override { }
    void UpdateInputsArray() override
    {
        // Cleared first so that repeated calls add no duplicates. Inactive children are skipped,
        // so an input's index is its place among the active inputs, in child order.
        _inputs.clear();
        for (auto& child : Owner().Children())
            if (child->ActiveSelf())
                if (auto* input = child->GetComponent<I_QX5_BlockSectionHeaderInput>())
                    _inputs.emplace_back(input);
    }

private:
    std::vector<Ref<I_QX5_BlockSectionHeaderItem>> _items;
    std::vector<Ref<I_QX5_BlockSectionHeaderInput>> _inputs;
};

class StandInBody final : public Component, public I_QX5_BlockSectionBody {
public:
    QX5_COMPONENT(StandInBody)
    qx5::RectTransform* RectTransform() override { return nullptr; }
    Vector2 Size() override { return {}; }
    const std::vector<Ref<I_QX5_Block>>& ChildBlocksArray() const override { return _children; }
    I_QX5_Spot* Spot() override { return nullptr; }
    void SetSpot(I_QX5_Spot*) override { }
    // The body must sit directly below its section's object, as only the immediate parent is
    // asked.
    I_QX5_BlockSection* BlockSection() override { return Owner().Parent()->GetComponent<I_QX5_BlockSection>(); }
    // Counts the kept array and not the live children, so a block added since the last
    // UpdateChildBlocksList is not included.
    int ChildBlocksCount() const override { return int(_children.size()); }
    qx5::Shadow& Shadow() override { throw MissingReference("stand-in body has no shadow"); }
    void UpdateChildBlocksList() override
    {
        // Unlike the header's inputs, child blocks are listed whether active or not.
        _children.clear();
        for (auto& child : Owner().Children())
            if (auto* block = child->GetComponent<I_QX5_Block>())
                _children.emplace_back(block);
    }
    void UpdateLayout() override { }

private:
    std::vector<Ref<I_QX5_Block>> _children;
};

class StandInSection final : public Component, public I_QX5_BlockSection {
public:
    QX5_COMPONENT(StandInSection)
    qx5::RectTransform* RectTransform() override { return nullptr; }
    I_QX5_BlockSectionHeader* Header() override
    {
        // Position decides the role: child 0 is the header and child 1 the body, so the header has
        // to be created first. A section with a single child has no body and returns null for it.
        return Owner().ChildCount() > 0 ? Owner().Child(0).GetComponent<I_QX5_BlockSectionHeader>() : nullptr;
    }
    I_QX5_BlockSectionBody* Body() override
    {
        return Owner().ChildCount() > 1 ? Owner().Child(1).GetComponent<I_QX5_BlockSectionBody>() : nullptr;
    }
    Vector2 Size() override { return {}; }
    I_QX5_Block* Block() override { return Owner().GetComponentInParent<I_QX5_Block>(); }
    void Initialize() override { }
    void UpdateLayout() override { }
};

class StandInLayout final : public Component, public I_QX5_BlockLayout {
public:
    QX5_COMPONENT(StandInLayout)
    void OnCreated() override
    {
        // Lists just the children present at this moment, and UpdateLayout does not refresh them,
        // so the sections must be in place before this runs. Children without a section, such as
        // the OuterArea that BuildBlock adds, are passed over.
        _sections.clear();
        for (auto& child : Owner().Children())
            if (auto* section = child->GetComponent<I_QX5_BlockSection>())
                _sections.emplace_back(section);
    }
    qx5::RectTransform* RectTransform() override { return nullptr; }
    void SetRectTransform(qx5::RectTransform*) override { }
    const std::vector<Ref<I_QX5_BlockSection>>& SectionsArray() const override { return _sections; }
    qx5::Color Color() const override { return {}; }
    void SetColor(qx5::Color) override { }
    Vector2 Size() override { return {}; }
    void UpdateLayout() override { }

private:
    std::vector<Ref<I_QX5_BlockSection>> _sections;
};

class StandInBlock final : public Component, public I_QX5_Block {
public:
    QX5_COMPONENT(StandInBlock)
    explicit StandInBlock(BlockTypeEnum type = BlockTypeEnum::simple) : _type(type) { }
    GameObject& Transform() override { return Owner(); }
    BlockTypeEnum Type() const override { return _type; }
    void SetType(BlockTypeEnum type) override { _type = type; }
    I_QX5_BlockLayout* Layout() override { return GetComponent<I_QX5_BlockLayout>(); }
    I_QX5_Instruction* Instruction() override { return GetComponent<I_QX5_Instruction>(); }
    // Null even for a block nested in a body, so the enclosing section cannot be reached this way.
    I_QX5_BlockSection* ParentSection() override { return nullptr; }
    I_QX5_Drag* Drag() override { return nullptr; }
    // Keeps the last value for a test to read, as nothing is drawn.
    void SetShadowActive(bool value) override { highlighted = value; }

    bool highlighted { false };

private:
    BlockTypeEnum _type;
};

} // namespace qx5::test
