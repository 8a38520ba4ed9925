#pragma once
// Layout groups place their active children (those with a rect transform that do not ignore
// layout) in a row or a column, as Unity's HorizontalLayoutGroup and VerticalLayoutGroup:
// padding inside the group, spacing between children, childAlignment for the block of
// children, and per axis whether the group sets the children's sizes (childControl*), whether
// children take up spare space (childForceExpand*), and whether their scale counts
// (childScale*). As layout elements the groups report the sums of their children, so nested
// groups and content size fitters see them.
#include "engine/object_arena_allocator.h"
#include "ui/layout_interfaces.h"

#include <vector>

namespace qx5 {

// Padding inside a group, canvas units.
struct RectOffset {
    float left { 0 }, right { 0 }, top { 0 }, bottom { 0 };
    bool operator==(const RectOffset&) const = default;
    [[nodiscard]] float Horizontal() const { return left + right; }
    [[nodiscard]] float Vertical() const { return top + bottom; }
};

enum class LayoutDirection { Horizontal, Vertical };

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    explicit HorizontalOrVerticalLayoutGroup(LayoutDirection direction) : _direction(direction) { }

    [[nodiscard]] RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset padding) { Update(_padding, padding); }
    [[nodiscard]] float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Update(_spacing, spacing); }
    [[nodiscard]] TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { Update(_childAlignment, alignment); }
    [[nodiscard]] bool ChildControlWidth() const { return _childControlWidth; }
    [[nodiscard]] bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlWidth(bool control) { Update(_childControlWidth, control); }
    void SetChildControlHeight(bool control) { Update(_childControlHeight, control); }
    [[nodiscard]] bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    [[nodiscard]] bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandWidth(bool expand) { Update(_childForceExpandWidth, expand); }
    void SetChildForceExpandHeight(bool expand) { Update(_childForceExpandHeight, expand); }
    [[nodiscard]] bool ChildScaleWidth() const { return _childScaleWidth; }
    [[nodiscard]] bool ChildScaleHeight() const { return _childScaleHeight; }
    void SetChildScaleWidth(bool use) { Update(_childScaleWidth, use); }
    void SetChildScaleHeight(bool use) { Update(_childScaleHeight, use); }

    // ILayoutElement: the totals of the last CalculateLayoutInput* call.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    [[nodiscard]] float MinWidth() const override { return _totalMin[0]; }
    [[nodiscard]] float PreferredWidth() const override { return _totalPreferred[0]; }
    [[nodiscard]] float FlexibleWidth() const override { return _totalFlexible[0]; }
    [[nodiscard]] float MinHeight() const override { return _totalMin[1]; }
    [[nodiscard]] float PreferredHeight() const override { return _totalPreferred[1]; }
    [[nodiscard]] float FlexibleHeight() const override { return _totalFlexible[1]; }

    // ILayoutGroup
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Layout reruns only after a change it reads.
    template<class T>
    void Update(T& setting, T value)
    {
        if (setting == value)
            return;
        setting = value;
        ++detail::gLayoutEpoch;
    }
    struct ChildSizes {
        float min, preferred, flexible;
    };
    void CollectChildren();
    void CalcAlongAxis(Axis axis);
    void SetChildrenAlongAxis(Axis axis);
    [[nodiscard]] ChildSizes GetChildSizes(const RectTransform& child, Axis axis) const;
    [[nodiscard]] float StartOffset(Axis axis, float requiredSpaceWithoutPadding, float available) const;
    [[nodiscard]] float AlignmentOnAxis(Axis axis) const;
    [[nodiscard]] bool ControlsSize(Axis axis) const { return axis == Axis::Horizontal ? _childControlWidth : _childControlHeight; }
    [[nodiscard]] bool ForceExpands(Axis axis) const { return axis == Axis::Horizontal ? _childForceExpandWidth : _childForceExpandHeight; }
    [[nodiscard]] bool UsesScale(Axis axis) const { return axis == Axis::Horizontal ? _childScaleWidth : _childScaleHeight; }
    [[nodiscard]] float ScaleOf(const RectTransform& child, Axis axis) const;
    [[nodiscard]] RectTransform& OwnRect() const;

    LayoutDirection _direction;
    RectOffset _padding;
    float _spacing { 0 };
    TextAnchor _childAlignment { TextAnchor::UpperLeft };
    bool _childControlWidth { false };
    bool _childControlHeight { false };
    bool _childForceExpandWidth { true };
    bool _childForceExpandHeight { true };
    bool _childScaleWidth { false };
    bool _childScaleHeight { false };
    // Children of the current pass with the sizes measured for them along each axis; valid
    // inside one layout pass only. One list, kept in the object arena beside the group.
    struct Child {
        RectTransform* rect;
        ChildSizes sizes[2];
    };
    std::vector<Child, ObjectArenaAllocator<Child>> _children;
    // How many children there were when each axis was last measured.
    std::uint32_t _measuredCount[2] { 0, 0 };
    // The place in the layout rebuilder's list of enabled controllers.
    std::uint32_t _controllerSlot { ~std::uint32_t(0) };
    float _totalMin[2] { 0, 0 };
    float _totalPreferred[2] { 0, 0 };
    float _totalFlexible[2] { 0, 0 };
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    QX5_COMPONENT(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(LayoutDirection::Horizontal) { }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    QX5_COMPONENT(VerticalLayoutGroup)
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(LayoutDirection::Vertical) { }
};

} // namespace qx5
