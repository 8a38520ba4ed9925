#pragma once
// The sizes an object reports to layout, combined from all its enabled layout elements (text,
// image, layout element, layout group): per property the highest priority with an opinion
// wins, the largest value among equals; no opinion reads as 0. Preferred is at least min.
#include "ui/layout_interfaces.h"

namespace qx5 {

class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, Axis::Horizontal); }
    [[nodiscard]] static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Horizontal); }
    [[nodiscard]] static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, Axis::Vertical); }
    [[nodiscard]] static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Vertical); }
    // Whether a parent group leaves the object out.
    [[nodiscard]] static bool IsIgnored(const GameObject& object);
};

} // namespace qx5
