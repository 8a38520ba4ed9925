#include "ui/graphic_raycaster.h"

#include "ui/detail/canvas_walk.h"
#include "ui/ui_registry.h"

#include <algorithm>

namespace qx5 {

void GraphicRaycaster::Raycast(Vector2 point, std::vector<RaycastResult>& out) const
{
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled())
        return;
    canvas->UpdateRootRect();
    std::size_t first = out.size();
    int depth = 0;
    int sortOrder = canvas->SortOrder();
    detail::WalkCanvas(*canvas, [&](const detail::WalkNode& node) {
        // Nothing below a mask that excludes the point can be hit.
        if (node.clipped && !node.clip.Contains(point))
            return false;
        ++depth;
        Graphic* graphic = node.rect.CachedGraphic();
        if (graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() && node.worldRect.Contains(point))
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
