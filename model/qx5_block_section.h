#pragma once
// QX5_BlockSection: one section of a block. Child 0 of its object is the header; child 1, in
// sections that hold nested blocks, is the body.
#include "engine/component.h"
#include "model/i_qx5_block_section.h"

class I_QX5_BlockLayout;

class QX5_BlockSection final : public qx5::Component, public I_QX5_BlockSection {
public:
    QX5_COMPONENT(QX5_BlockSection)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_BlockSection ---
    [[nodiscard]] qx5::RectTransform* RectTransform() override { return _rectTransform.Get(); }
    [[nodiscard]] I_QX5_BlockSectionHeader* Header() override { return _header.Get(); }
    [[nodiscard]] I_QX5_BlockSectionBody* Body() override { return _body.Get(); }
    // (header width, header height + body height); the own rect's size without a header.
    [[nodiscard]] qx5::Vector2 Size() override;
    [[nodiscard]] I_QX5_Block* Block() override { return _block.Get(); }
    // Throws: sections are resolved at creation, nothing initialises them by hand.
    void Initialize() override;
    // Header pass, body pass, then the own rect takes Size.
    void UpdateLayout() override;

    // The layout of the block that owns the section.
    [[nodiscard]] I_QX5_BlockLayout* BlockLayout() const { return blockLayout.Get(); }

private:
    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<I_QX5_BlockLayout> blockLayout;
    qx5::Ref<I_QX5_BlockSectionHeader> _header;
    qx5::Ref<I_QX5_BlockSectionBody> _body;
    qx5::Ref<I_QX5_Block> _block;
};
