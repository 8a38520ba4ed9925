#pragma once
// QX5_BlockSectionBody: holds a section's nested blocks as its children, top to bottom. The
// child list is re-collected by the stack builder before it walks the body and by every
// layout pass; children without a block are skipped.
#include "engine/component.h"
#include "model/i_qx5_block_section_body.h"

namespace qx5 {
class Image;
}
class I_QX5_BlockLayout;

class QX5_BlockSectionBody final : public qx5::Component, public I_QX5_BlockSectionBody {
public:
    QX5_COMPONENT(QX5_BlockSectionBody)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_BlockSectionBody ---
    [[nodiscard]] qx5::RectTransform* RectTransform() override { return _rectTransform.Get(); }
    [[nodiscard]] qx5::Vector2 Size() override;
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_Block>>& ChildBlocksArray() const override { return _childBlocksArray; }
    [[nodiscard]] I_QX5_Spot* Spot() override { return _spot.Get(); }
    void SetSpot(I_QX5_Spot* spot) override;
    [[nodiscard]] I_QX5_BlockSection* BlockSection() override { return _blockSection.Get(); }
    [[nodiscard]] int ChildBlocksCount() const override { return _childBlocksCount; }
    [[nodiscard]] qx5::Shadow& Shadow() override;
    void UpdateChildBlocksList() override;
    // Height from the child blocks' last computed heights; width of the section's header.
    void UpdateLayout() override;

    // Sets the rect's size, canvas units.
    void SetSize(qx5::Vector2 size);

private:
    [[nodiscard]] float MinimumHeight() const;
    [[nodiscard]] bool IsFootOfBlock() const;
    // Throws MissingReference when the body has no rect transform.
    [[nodiscard]] qx5::RectTransform& OwnRect() const;
    [[noreturn]] void ThrowNoRect() const;

    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<I_QX5_BlockSection> _section;
    qx5::Ref<I_QX5_BlockLayout> _blockLayout;
    qx5::Ref<qx5::Image> _image;
    std::vector<qx5::Ref<I_QX5_Block>> _childBlocksArray;
    qx5::Ref<I_QX5_BlockSection> _blockSection;
    qx5::Ref<I_QX5_Spot> _spot;
    int _childBlocksCount { 0 };
    qx5::Ref<qx5::Shadow> _shadow;
};
