#pragma once
// LayoutRebuilder: runs layout passes. A pass over a root rect goes, as in Unity:
//   1. CalculateLayoutInputHorizontal on every layout group, children before parents;
//   2. SetLayoutHorizontal on every controller, parents before children (a content size
//      fitter before the group on the same object);
//   3. and 4. the same for the vertical axis, so heights can depend on the widths just set
//      (wrapped text).
// Every frame, in the late phase (Canvas), RebuildAll passes over each layout root: the
// topmost of a chain of nested layout groups above each enabled group or fitter, shallower
// roots first; the frame's pass is skipped while nothing layout reads has changed since the
// last one started (detail::LayoutInputsEpoch, rect_transform.h). Code that needs sizes at
// once calls ForceRebuildLayoutImmediate.
#include "ui/rect_transform.h"

namespace qx5 {

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Every layout root of the world.
    static void RebuildAll(World& world);
    // RebuildAll unless it already ran in this frame or nothing it reads has changed since.
    static void RebuildAllOncePerFrame(World& world);
    // How many RebuildAll passes have run (for tests of the skipping).
    [[nodiscard]] static std::uint64_t PassCount();

    // Layout groups and content size fitters register while enabled. `slot` is the
    // controller's own record of its place in the list (kNoControllerSlot at first), so neither
    // call looks the controller up; a copied record is checked, not trusted.
    static void RegisterController(Component& controller, std::uint32_t& slot);
    static void UnregisterController(Component& controller, std::uint32_t& slot);
    static constexpr std::uint32_t kNoControllerSlot = ~std::uint32_t(0);
};

} // namespace qx5
