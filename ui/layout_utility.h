#pragma once
// The sizes an object reports to layout, combined from all its enabled layout elements (text,
// image, layout element, layout group): per property the highest priority with an opinion
// wins, the largest value among equals; no opinion reads as 0. Preferred is at least min.
#include "ui/layout_interfaces.h"

namespace qx5 {

// Min, preferred (at least min) and flexible size along one axis, canvas units.
struct LayoutSizes {
    float min { 0 };
    float preferred { 0 };
    float flexible { 0 };
};

// Which layout roles a component's class plays; looked up by class, so passes cast only the
// components that play a role (casts across the role interfaces are the costly part).
struct LayoutRoles {
    bool element { false };
    bool group { false };
    bool controller { false };
    bool selfController { false };
    bool ignorer { false };
};

// Which components of an object play each role: bit i stands for component i. Components past
// the 64th play no role in layout.
struct LayoutParts {
    std::uint64_t elements { 0 };
    std::uint64_t groups { 0 };
    std::uint64_t controllers { 0 };
    std::uint64_t selfControllers { 0 };
    std::uint64_t ignorers { 0 };
};

class LayoutUtility {
public:
    [[nodiscard]] static LayoutRoles RolesOf(const Component& component);
    // The roles of the rect's object's components, found once and kept in the rect while the
    // object's component list stands. Whether each component is enabled is for the caller to
    // check.
    [[nodiscard]] static LayoutParts PartsOf(const RectTransform& rect)
    {
        // Inline: passes ask for every object several times a frame and mostly find it kept.
        const RectTransform::LayoutParts& kept = rect._layoutParts;
        if (kept.count == rect.Owner().Components().size() && kept.generation == std::uint32_t(detail::gComponentRemovals))
            return { kept.elements, kept.groups, kept.controllers, kept.selfControllers, kept.ignorers };
        return FindAndKeepParts(rect);
    }
    // Gives a copy of the original's rect (while its object is being copied) the original's
    // roles, so instantiating a template costs no look-up per object in the next pass.
    static void KeepPartsForCopy(const RectTransform& original, RectTransform& copy);
    // The component as a role interface, none when its class does not play the role; as a
    // dynamic_cast, without the cost of one.
    [[nodiscard]] static ILayoutElement* ElementOf(Component& component);
    [[nodiscard]] static ILayoutController* ControllerOf(Component& component);
    [[nodiscard]] static ILayoutIgnorer* IgnorerOf(Component& component);
    // All three sizes in one look at the object's components (what layout groups use).
    [[nodiscard]] static LayoutSizes GetLayoutSizes(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, Axis::Horizontal); }
    [[nodiscard]] static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Horizontal); }
    [[nodiscard]] static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, Axis::Vertical); }
    [[nodiscard]] static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Vertical); }
    // Whether a parent group leaves the rect's object out.
    [[nodiscard]] static bool IsIgnored(const RectTransform& rect);

private:
    static LayoutParts FindAndKeepParts(const RectTransform& rect);
};

} // namespace qx5
