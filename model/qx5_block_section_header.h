#pragma once
// QX5_BlockSectionHeader: the row of a section's labels and inputs. It keeps the active items
// and inputs in child order, refreshed at creation and on the editor's events:
//   OnDrag          items
//   OnPointerUpEnd  items, then inputs
// so an input hidden under a dropped operation block leaves the inputs at the release that
// ends the drop, and the operation block takes its position.
#include "engine/component.h"
#include "model/i_qx5_block_section_header.h"

namespace qx5 {
class Image;
class RectTransform;
}
class I_QX5_BlockLayout;
class I_QX5_BlockSection;

class QX5_BlockSectionHeader final : public qx5::Component, public I_QX5_BlockSectionHeader {
public:
    QX5_COMPONENT(QX5_BlockSectionHeader)
    explicit QX5_BlockSectionHeader(float minHeight = 0) : minHeight(minHeight) { }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_BlockSectionHeader ---
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_BlockSectionHeaderItem>>& ItemsArray() const override { return _itemsArray; }
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_BlockSectionHeaderInput>>& InputsArray() const override { return _inputsArray; }
    [[nodiscard]] qx5::Vector2 Size() override;
    [[nodiscard]] qx5::Shadow& Shadow() override;
    // Sizes the header from its items (first section) or to the first header's width.
    void UpdateLayout() override;
    void UpdateItemsArray() override;
    void UpdateInputsArray() override;

    // Sets the rect's size, canvas units.
    void SetSize(qx5::Vector2 size);
    [[nodiscard]] I_QX5_BlockSection* Section() const { return _section.Get(); }

    // Smallest height in canvas units, per template.
    float minHeight { 0 };

private:
    [[nodiscard]] qx5::RectTransform& OwnRect();
    // Looks the rect up again after it was lost; throws MissingReference without one.
    [[nodiscard]] qx5::RectTransform& FindOwnRect();
    // The width the items take with their margins (at least the minimum) and the tallest
    // item's height, canvas units, in one look at the items.
    struct ItemsExtent {
        float width;
        float tallest;
    };
    [[nodiscard]] ItemsExtent MeasureItems() const;

    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<I_QX5_BlockSection> _section;
    qx5::Ref<I_QX5_BlockLayout> _blockLayout;
    qx5::Ref<qx5::Image> _image;
    std::vector<qx5::Ref<I_QX5_BlockSectionHeaderItem>> _itemsArray;
    std::vector<qx5::Ref<I_QX5_BlockSectionHeaderInput>> _inputsArray;
    // detail::gHierarchyEpoch as each list was last refilled; 0: never.
    std::uint64_t _itemsRefilledAt { 0 };
    std::uint64_t _inputsRefilledAt { 0 };
    qx5::Ref<qx5::Shadow> _shadow;
    bool _listening { false };
};
