#include "studio/stack_tidy.h"

#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "ui/rect_transform.h"

#include <algorithm>
#include <vector>

using namespace qx5;

namespace {

// The screen rect a block and everything shown inside it covers.
Rect Extent(GameObject& block)
{
    Rect extent = RectTransform::Of(block)->WorldRect();
    for (RectTransform* part : block.GetComponentsInChildren<RectTransform>()) {
        if (!part->Owner().ActiveInHierarchy())
            continue;
        Rect r = part->WorldRect();
        float left = std::min(extent.x, r.x), bottom = std::min(extent.y, r.y);
        float right = std::max(extent.XMax(), r.XMax()), top = std::max(extent.YMax(), r.YMax());
        extent = { left, bottom, right - left, top - bottom };
    }
    return extent;
}

struct Placed {
    GameObject* block;
    Rect extent;
};

} // namespace

void LineUpStacks(GameObject& environment)
{
    std::vector<Placed> blocks;
    for (const auto& child : environment.Children())
        if (child->ActiveSelf() && child->GetComponent<I_QX5_Block>())
            blocks.push_back({ child.get(), Extent(*child) });
    std::ranges::stable_sort(blocks, [](const Placed& a, const Placed& b) {
        return a.extent.YMax() != b.extent.YMax() ? a.extent.YMax() > b.extent.YMax() : a.extent.x < b.extent.x;
    });
    RectTransform& area = *RectTransform::Of(environment);
    Rect areaRect = area.WorldRect();
    // The area is larger than its view and may be scrolled: the column starts where the child
    // looks, at the top left of the part in view, not off the screen.
    float areaLeft = areaRect.x, areaTop = areaRect.YMax();
    if (RectTransform* view = environment.Parent() ? RectTransform::Of(*environment.Parent()) : nullptr) {
        Rect viewRect = view->WorldRect();
        areaLeft = std::max(areaLeft, viewRect.x);
        areaTop = std::min(areaTop, viewRect.YMax());
    }
    Vector2 scale = area.WorldScale();
    float left = areaLeft + kTidyMarginUnits * scale.x;
    float top = areaTop - kTidyMarginUnits * scale.y;
    for (const Placed& placed : blocks) {
        Vector3 shift { left - placed.extent.x, top - placed.extent.YMax(), 0 };
        placed.block->SetPosition(placed.block->Position() + shift);
        top -= placed.extent.height + kTidyGapUnits * scale.y;
    }
}
