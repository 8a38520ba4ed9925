#include "ui/graphic_raycaster.h"

#include "ui/detail/canvas_walk.h"
#include "ui/ui_registry.h"

#include <algorithm>

namespace qx5 {

void GraphicRaycaster::RefreshTargets(const Canvas& canvas) const
{
    std::uint64_t transformEpoch = detail::gTransformEpoch;
    std::uint64_t layoutEpoch = detail::LayoutInputsEpoch();
    if (_targetsCanvas == &canvas && _targetsTransformEpoch == transformEpoch && _targetsLayoutEpoch == layoutEpoch)
        return;
    _targets.clear();
    int depth = 0;
    detail::WalkCanvas(canvas, [&](const detail::WalkNode& node) {
        ++depth;
        if (Graphic* graphic = node.rect.CachedGraphic())
            _targets.push_back({ const_cast<GameObject*>(&node.object), graphic, graphic->HitRect(node.worldRect, node.scale), node.clipped,
                node.clip, depth });
        return true;
    });
    // The walk may have synced rects; remember the epochs it left, so the next query reuses it.
    _targetsCanvas = &canvas;
    _targetsTransformEpoch = detail::gTransformEpoch;
    _targetsLayoutEpoch = detail::LayoutInputsEpoch();
}

void GraphicRaycaster::Raycast(Vector2 point, std::vector<RaycastResult>& out) const
{
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled())
        return;
    canvas->UpdateRootRect();
    int sortOrder = canvas->SortOrder();
    // The first query after a change walks the tree as it stands; a second one without a change
    // in between builds the list of targets, which serves every query until the next change.
    std::uint64_t transformEpoch = detail::gTransformEpoch;
    std::uint64_t layoutEpoch = detail::LayoutInputsEpoch();
    bool cached = _targetsCanvas == canvas && _targetsTransformEpoch == transformEpoch && _targetsLayoutEpoch == layoutEpoch;
    bool repeated = _queryTransformEpoch == transformEpoch && _queryLayoutEpoch == layoutEpoch;
    _queryTransformEpoch = transformEpoch;
    _queryLayoutEpoch = layoutEpoch;
    if (!cached && !repeated) {
        WalkForHits(*canvas, point, sortOrder, out);
        return;
    }
    RefreshTargets(*canvas);
    // Front-most first: later in drawing order is in front.
    for (auto target = _targets.rbegin(); target != _targets.rend(); ++target) {
        // Nothing below a mask that excludes the point can be hit.
        if (target->clipped && !target->clip.Contains(point))
            continue;
        Graphic* graphic = target->graphic;
        if (graphic->RaycastTarget() && graphic->IsActiveAndEnabled() && target->worldRect.Contains(point))
            out.push_back({ target->object, graphic, sortOrder, target->depth });
    }
}

void GraphicRaycaster::WalkForHits(const Canvas& canvas, Vector2 point, int sortOrder, std::vector<RaycastResult>& out) const
{
    std::size_t first = out.size();
    int depth = 0;
    detail::WalkCanvas(canvas, [&](const detail::WalkNode& node) {
        ++depth;
        // Nothing below a mask that excludes the point can be hit.
        if (node.clipped && !node.clip.Contains(point))
            return false;
        Graphic* graphic = node.rect.CachedGraphic();
        if (graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() && graphic->HitRect(node.worldRect, node.scale).Contains(point))
            out.push_back({ const_cast<GameObject*>(&node.object), graphic, sortOrder, depth });
        return true;
    });
    std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

void GraphicRaycaster::OnEnabled() { UiRegistry<GraphicRaycaster>::Add(*this); }
void GraphicRaycaster::OnDisabled() { UiRegistry<GraphicRaycaster>::Remove(*this); }

std::vector<GraphicRaycaster*> GraphicRaycaster::SortedRaycasters(const World* world)
{
    std::vector<GraphicRaycaster*> raycasters;
    UiRegistry<GraphicRaycaster>::List(world, raycasters);
    std::erase_if(raycasters, [](GraphicRaycaster* r) { return !r->IsActiveAndEnabled() || !r->GetCanvas(); });
    // Front first: higher sort order, then the later of equal ones (it draws on top).
    std::reverse(raycasters.begin(), raycasters.end());
    std::stable_sort(raycasters.begin(), raycasters.end(),
        [](GraphicRaycaster* a, GraphicRaycaster* b) { return a->GetCanvas()->SortOrder() > b->GetCanvas()->SortOrder(); });
    return raycasters;
}

void RaycastAll(std::span<GraphicRaycaster* const> raycasters, Vector2 point, std::vector<RaycastResult>& out)
{
    for (GraphicRaycaster* raycaster : raycasters)
        if (raycaster)
            raycaster->Raycast(point, out);
}

void RaycastAll(const World* world, Vector2 point, std::vector<RaycastResult>& out)
{
    auto raycasters = GraphicRaycaster::SortedRaycasters(world);
    RaycastAll(raycasters, point, out);
}

} // namespace qx5
