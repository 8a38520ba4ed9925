#pragma once
// Roles of the layout system, after Unity's: elements report sizes, controllers set them.
// Sizes are canvas units; a negative value means "no opinion" (the property is ignored).
#include "ui/rect_transform.h"

namespace qx5 {

// Reports min, preferred and flexible sizes. In a layout pass CalculateLayoutInput* runs on
// elements that are also layout groups (children before parents), so a group can sum its
// children; other elements answer their sizes when asked.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() { }
    virtual void CalculateLayoutInputVertical() { }
    [[nodiscard]] virtual float MinWidth() const { return -1; }
    [[nodiscard]] virtual float PreferredWidth() const { return -1; }
    [[nodiscard]] virtual float FlexibleWidth() const { return -1; }
    [[nodiscard]] virtual float MinHeight() const { return -1; }
    [[nodiscard]] virtual float PreferredHeight() const { return -1; }
    [[nodiscard]] virtual float FlexibleHeight() const { return -1; }
    // The element with the highest priority that has an opinion wins; ties take the largest.
    [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

// Sets sizes and positions: widths for the whole tree first, then heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its children (layout groups).
class ILayoutGroup : public ILayoutController { };

// Controls its own rect (content size fitter); runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController { };

// An element that a parent group leaves out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool IgnoreLayout() const = 0;
};

} // namespace qx5

namespace qx5 {

// Where content sits in a rect: rows upper, middle, lower; columns left, center, right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 0.5 centre, 1 right.
[[nodiscard]] inline float HorizontalFraction(TextAnchor anchor) { return float(int(anchor) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (counted downwards, as layout groups place rows).
[[nodiscard]] inline float VerticalFractionFromTop(TextAnchor anchor) { return float(int(anchor) / 3) * 0.5f; }

} // namespace qx5
