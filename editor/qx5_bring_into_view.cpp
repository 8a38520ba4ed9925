#include "editor/qx5_bring_into_view.h"

#include "model/i_qx5_block.h"
#include "model/i_qx5_programming_env.h"
#include "ui/rect_transform.h"
#include "ui/scroll_rect.h"

#include <algorithm>
#include <vector>

using namespace qx5;

namespace {

// Environment space: x right from its left edge, y up from its top edge (so at most 0).
struct Corners {
    Vector2 min, max;
};

// The shift along one axis that brings [low, high] inside [from, to]; the low end wins when
// the span is wider than the room.
float ShiftInto(float low, float high, float from, float to)
{
    if (low < from)
        return from - low;
    if (high > to)
        return std::max(to - high, from - low);
    return 0;
}

Vector2 CornerOf(const RectTransform& env, GameObject& block)
{
    const RectTransform* rect = RectTransform::Of(block);
    Vector3 world = rect ? rect->WorldPosition() : block.Position();
    return env.WorldToLocal({ world.x, world.y });
}

void Move(GameObject& block, Vector2 by)
{
    if (RectTransform* rect = RectTransform::Of(block))
        rect->SetAnchoredPosition(rect->AnchoredPosition() + by);
}

// Scrolls so that corner (environment space) shows near the view's top-left.
void ScrollTo(RectTransform& env, Vector2 corner)
{
    ScrollRect* scroll = env.Owner().GetComponentInParent<ScrollRect>();
    RectTransform* viewport = scroll && scroll->Content() == &env ? scroll->Viewport() : nullptr;
    if (!viewport)
        return;
    // The environment hangs from the view's top-left corner by its own top-left corner.
    Vector2 view = viewport->Size(), size = env.Size();
    const float margin = QX5_BringIntoView::kViewMarginUnits;
    Vector2 position { margin - corner.x, -margin - corner.y };
    position.x = std::clamp(position.x, std::min(0.0f, view.x - size.x), 0.0f);
    position.y = std::clamp(position.y, 0.0f, std::max(0.0f, size.y - view.y));
    scroll->StopMovement();
    env.SetAnchoredPosition(position);
}

} // namespace

void QX5_BringIntoView::Blocks(I_QX5_ProgrammingEnv& env, std::span<GameObject* const> blocks)
{
    RectTransform* envRect = RectTransform::Of(env.Transform());
    if (!envRect || blocks.empty())
        return;
    std::vector<Vector2> corners;
    for (GameObject* block : blocks)
        corners.push_back(CornerOf(*envRect, *block));
    Corners box { corners.front(), corners.front() };
    for (Vector2 c : corners) {
        box.min = { std::min(box.min.x, c.x), std::min(box.min.y, c.y) };
        box.max = { std::max(box.max.x, c.x), std::max(box.max.y, c.y) };
    }
    Vector2 size = envRect->Size();
    const Vector2 roomMin { kEdgeUnits, -(size.y - kReachUnits) }, roomMax { size.x - kReachUnits, -kEdgeUnits };
    // ShiftInto favours the low end; y is flipped so that the top wins over the bottom.
    Vector2 shift { ShiftInto(box.min.x, box.max.x, roomMin.x, roomMax.x), -ShiftInto(-box.max.y, -box.min.y, -roomMax.y, -roomMin.y) };
    Vector2 topLeft = box.max; // replaced by the first block's corner
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Vector2 moved = corners[i] + shift;
        Vector2 clamped { std::clamp(moved.x, roomMin.x, std::max(roomMin.x, roomMax.x)),
            std::clamp(moved.y, std::min(roomMin.y, roomMax.y), roomMax.y) };
        Move(*blocks[i], clamped - corners[i]);
        topLeft = i == 0 ? clamped : Vector2 { std::min(topLeft.x, clamped.x), std::max(topLeft.y, clamped.y) };
    }
    ScrollTo(*envRect, topLeft);
}

std::vector<Ref<GameObject>> QX5_BringIntoView::TopLevelBlocks(I_QX5_ProgrammingEnv& env)
{
    std::vector<Ref<GameObject>> blocks;
    for (auto& child : env.Transform().Children())
        if (child->ActiveSelf() && child->GetComponent<I_QX5_Block>())
            blocks.emplace_back(child.get());
    return blocks;
}

void QX5_BringIntoView::AddedSince(I_QX5_ProgrammingEnv& env, const std::vector<Ref<GameObject>>& before)
{
    std::vector<GameObject*> added;
    for (const Ref<GameObject>& block : TopLevelBlocks(env))
        if (std::ranges::find(before, block) == before.end())
            added.push_back(block.Get());
    Blocks(env, added);
}
