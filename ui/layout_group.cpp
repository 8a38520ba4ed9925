/*
 * Measures the children of a row or column, then places them inside the group's own rect.
 * CalculateLayoutInputHorizontal gathers the child list that the vertical calculation and both
 * placement steps reuse, so it has to come first in a pass. Each calculation stores sizes per
 * child and totals per axis; the placement of that axis divides the rect by them. Along the
 * group's direction sizes add up, across it the largest child counts.
 */
#include "ui/layout_group.h"

#include "engine/failure.h"
#include "ui/layout_rebuilder.h"
#include "ui/layout_utility.h"

#include <algorithm>

namespace qx5 {

RectTransform& HorizontalOrVerticalLayoutGroup::OwnRect() const
{
    RectTransform* rect = RectTransform::Of(Owner());
    if (!rect)
        throw MissingReference("a layout group on \"" + Owner().Name() + "\" needs a RectTransform on its object");
    return *rect;
}

void HorizontalOrVerticalLayoutGroup::OnEnabled() { LayoutRebuilder::RegisterController(*this, _controllerSlot); }
void HorizontalOrVerticalLayoutGroup::OnDisabled() { LayoutRebuilder::UnregisterController(*this, _controllerSlot); }

void HorizontalOrVerticalLayoutGroup::CollectChildren()
{
    // Entries are reused in place: sizes measured for the same count of children are kept.
    // Room for every child at once: a new group's list is allocated once, not once per doubling.
    const auto& children = Owner().Children();
    // Doubling stays the lower bound for growth: capacity 4 with 5 children reserves 8, so
    // children added one at a time do not reallocate on each pass.
    if (_children.capacity() < children.size())
        _children.reserve(std::max(children.size(), 2 * _children.capacity()));
    std::size_t count = 0;
    for (auto& child : children) {
        if (!child->ActiveInHierarchy() || child->IsDestroyed())
            continue;
        RectTransform* rect = RectTransform::Of(*child);
        if (!rect || LayoutUtility::IsIgnored(*rect))
            continue;
        if (count == _children.size())
            _children.push_back({ .rect = rect, .sizes = {} });
        _children[count++].rect = rect;
    }
    _children.resize(count);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    CollectChildren();
    CalcAlongAxis(Axis::Horizontal);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(Axis::Vertical); }

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(Axis axis) const
{
    return axis == Axis::Horizontal ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
}

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, Axis axis) const
{
    if (!UsesScale(axis))
        return 1;
    Vector3 scale = child.Owner().LocalScale();
    return axis == Axis::Horizontal ? scale.x : scale.y;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, Axis axis) const
{
    ChildSizes sizes {};
    // A child the group does not size counts with its present size as both minimum and preferred,
    // so it is neither squeezed nor stretched.
    if (!ControlsSize(axis)) {
        sizes.min = AxisOf(child.SizeDelta(), axis);
        sizes.preferred = sizes.min;
        sizes.flexible = 0;
    } else {
        LayoutSizes reported = LayoutUtility::GetLayoutSizes(child, axis);
        sizes = { reported.min, reported.preferred, reported.flexible };
    }
    // Gives at least one share of spare space; a child that reports 3 keeps 3. For a child the
    // group does not size, the share widens its slot, not the child.
    if (ForceExpands(axis))
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis)
{
    int a = int(axis);
    float padding = axis == Axis::Horizontal ? _padding.Horizontal() : _padding.Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True for the axis across the group's direction, such as the horizontal axis of a column.
    bool alongOtherAxis = (_direction == LayoutDirection::Vertical) != (axis == Axis::Vertical);
    for (Child& entry : _children) {
        RectTransform* child = entry.rect;
        ChildSizes sizes = GetChildSizes(*child, axis);
        entry.sizes[a] = sizes;
        float scale = ScaleOf(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(sizes.min * scale + padding, totalMin);
            totalPreferred = std::max(sizes.preferred * scale + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min * scale + _spacing;
            totalPreferred += sizes.preferred * scale + _spacing;
            totalFlexible += sizes.flexible;
        }
    }
    _measuredCount[a] = std::uint32_t(_children.size());
    if (!alongOtherAxis && !_children.empty()) {
        // The loop adds a spacing after each child, one too many: padding 20, spacing 10 and three
        // children of 50 give 200, then 190.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    _totalMin[a] = totalMin;
    _totalPreferred[a] = std::max(totalMin, totalPreferred);
    _totalFlexible[a] = totalFlexible;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding, float available) const
{
    float padding = axis == Axis::Horizontal ? _padding.Horizontal() : _padding.Vertical();
    float surplus = available - (requiredSpaceWithoutPadding + padding);
    // With 300 available, 180 required, 10 of padding on each side and centred children, the
    // surplus is 100 and the start 60. A negative surplus moves centred or end-aligned content out
    // past the leading padding.
    return (axis == Axis::Horizontal ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

namespace {

// Whether the child already sits where SetChildAlongAxis would put it. Layout passes run every
// frame and mostly find everything in place; a setter that changes nothing still marks every
// rect for re-syncing, which makes each later rect read walk its whole parent chain.
bool AlreadyAlongAxis(const RectTransform& child, Axis axis, float position, float size, float scale)
{
    // Left edge for the horizontal axis (anchors 0), top edge for the vertical one (anchors 1).
    float anchor = axis == Axis::Horizontal ? 0.0f : 1.0f;
    if (AxisOf(child.AnchorMin(), axis) != anchor || AxisOf(child.AnchorMax(), axis) != anchor || AxisOf(child.SizeDelta(), axis) != size)
        return false;
    float pivot = AxisOf(child.Pivot(), axis);
    float anchored;
    // The pivot's distance from the edge grows with the scale: position 10, size 100, pivot 0.5
    // and scale 2 give 110 from the left, or -110 from the top, where y points up.
    if (scale != 1)
        anchored = axis == Axis::Horizontal ? position + size * pivot * scale : -position - size * (1 - pivot) * scale;
    else
        anchored = axis == Axis::Horizontal ? position + size * pivot : -position - size * (1 - pivot);
    return AxisOf(child.AnchoredPosition(), axis) == anchored;
}

// Places a child `position` canvas units in from the group's left or top edge.
void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size, float scale)
{
    if (AlreadyAlongAxis(child, axis, position, size, scale))
        return;
    child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? RectEdge::Left : RectEdge::Top, position, size);
    if (scale != 1) {
        // The inset above assumed scale 1: move the pivot for the scaled size.
        Vector2 anchored = child.AnchoredPosition();
        float pivot = AxisOf(child.Pivot(), axis);
        if (axis == Axis::Horizontal)
            anchored.x = position + size * pivot * scale;
        else
            anchored.y = -position - size * (1 - pivot) * scale;
        child.SetAnchoredPosition(anchored);
    }
}

void MoveChildAlongAxis(RectTransform& child, Axis axis, float position, float scale)
{
    float size = AxisOf(child.SizeDelta(), axis);
    SetChildAlongAxis(child, axis, position, size, scale);
}

} // namespace

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis)
{
    int a = int(axis);
    // Placing children leaves the group's own rect as it is, so it is read once.
    float size = AxisOf(OwnRect().Size(), axis);
    bool control = ControlsSize(axis);
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = (_direction == LayoutDirection::Vertical) != (axis == Axis::Vertical);
    float padding = axis == Axis::Horizontal ? _padding.Horizontal() : _padding.Vertical();
    float innerSize = size - padding;

    // The sizes the calculation step of this pass measured, unless the children changed since.
    auto sizesOf = [&, a](std::size_t i) {
        // Stored sizes match the list by index, so a different count makes them unusable and the
        // child is measured afresh.
        return _measuredCount[a] == _children.size() ? _children[i].sizes[a] : GetChildSizes(*_children[i].rect, axis);
    };
    if (alongOtherAxis) {
        for (std::size_t i = 0; i < _children.size(); ++i) {
            RectTransform* child = _children[i].rect;
            ChildSizes sizes = sizesOf(i);
            float scale = ScaleOf(*child, axis);
            // Fills the inner space within the child's limits: with 180 inside, a child of minimum
            // 50 and preferred 100 gets 100, or 180 if flexible. std::clamp needs its upper bound
            // at or above the lower, hence the max for a group smaller than the child's minimum.
            float required = std::clamp(innerSize, sizes.min, sizes.flexible > 0 ? std::max(size, sizes.min) : sizes.preferred);
            float start = StartOffset(axis, required * scale, size);
            // A child that is not sized here keeps its own size and is aligned in the slot: 100 in
            // a slot of 180, centred, moves in by another 40.
            if (control)
                SetChildAlongAxis(*child, axis, start, required, scale);
            else
                MoveChildAlongAxis(*child, axis, start + (required - AxisOf(child->SizeDelta(), axis)) * alignment, scale);
        }
        return;
    }

    float position = axis == Axis::Horizontal ? _padding.left : _padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - _totalPreferred[a];
    // Spare space either shifts the whole block, when no child is flexible, or is shared out: 100
    // spare with shares 1 and 3 gives 25 per share, so 25 and 75.
    if (surplus > 0) {
        if (_totalFlexible[a] == 0)
            position = StartOffset(axis, _totalPreferred[a] - padding, size);
        else if (_totalFlexible[a] > 0)
            flexibleMultiplier = surplus / _totalFlexible[a];
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. With minimum 100, preferred 200 and size 150 each child
    // ends halfway between its two sizes; below 100 the factor stays 0 and the children overflow.
    if (_totalMin[a] != _totalPreferred[a])
        minMaxLerp = Clamp01((size - _totalMin[a]) / (_totalPreferred[a] - _totalMin[a]));
    for (std::size_t i = 0; i < _children.size(); ++i) {
        RectTransform* child = _children[i].rect;
        ChildSizes sizes = sizesOf(i);
        float scale = ScaleOf(*child, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minMaxLerp + sizes.flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, position, childSize, scale);
        else
            MoveChildAlongAxis(*child, axis, position + (childSize - AxisOf(child->SizeDelta(), axis)) * alignment, scale);
        // Advances by the slot, not the child's actual size, and scaled as in the totals.
        position += childSize * scale + _spacing;
    }
}

} // namespace qx5
