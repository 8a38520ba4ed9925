/*
 * Keeps a root canvas matched to the screen, starts the layout pass late in the frame and answers
 * which canvases to use in which order. Canvases enter a registry when enabled and leave it when
 * disabled, and SortedCanvases reads from that registry.
 */
#include "ui/canvas.h"

#include "ui/canvas_scaler.h"
#include "ui/layout_rebuilder.h"
#include "ui/screen.h"
#include "ui/ui_registry.h"

#include <algorithm>

namespace qx5 {

float Canvas::ScaleFactor() const
{
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(Screen::Size()) : 1.0f;
}

bool Canvas::IsRootCanvas() const
{
    GameObject* parent = Owner().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

// Writes only the values that differ, so a repeated call on an unchanged screen sets nothing. A
// nested canvas is left alone.
void Canvas::UpdateRootRect()
{
    if (!IsRootCanvas())
        return;
    RectTransform* rect = RectTransform::Of(Owner());
    if (!rect)
        rect = &Owner().AddComponent<RectTransform>();
    Vector2 screen = Screen::Size();
    float scale = ScaleFactor();
    Vector3 localScale { scale, scale, 1 };
    if (!(Owner().LocalScale() == localScale))
        Owner().SetLocalScale(localScale);
    // A 1280 x 720 screen at scale 2 gives a rect of 640 x 360 units.
    Vector2 size = screen / scale;
    if (!(rect->AnchorMin() == Vector2 {}) || !(rect->AnchorMax() == Vector2 {}))
        rect->SetAnchors({}, {});
    if (!(rect->Pivot() == Vector2 { 0.5f, 0.5f }))
        rect->SetPivot({ 0.5f, 0.5f });
    if (!(rect->SizeDelta() == size))
        rect->SetSizeDelta(size);
    // With the pivot set to the middle above, the rect's position is its centre, which belongs at
    // half the screen size. The depth is kept.
    Vector3 position = rect->WorldPosition();
    if (position.x != screen.x / 2 || position.y != screen.y / 2) {
        Owner().SetPosition({ screen.x / 2, screen.y / 2, position.z });
        rect->Sync();
    }
}

void Canvas::OnEnabled()
{
    UiRegistry<Canvas>::Add(*this);
    UpdateRootRect();
}

void Canvas::OnDisabled() { UiRegistry<Canvas>::Remove(*this); }

void Canvas::OnLateFrame()
{
    World* world = Owner().GetWorld();
    if (world)
        LayoutRebuilder::RebuildAllOncePerFrame(*world);
}

std::vector<Canvas*> Canvas::SortedCanvases(const World* world)
{
    std::vector<Canvas*> canvases;
    UiRegistry<Canvas>::List(world, canvases);
    std::erase_if(canvases, [](Canvas* c) { return !c->IsActiveAndEnabled() || !c->IsRootCanvas(); });
    // A stable sort, so that canvases with equal order keep the registry's order.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return canvases;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object)
{
    Canvas* found = nullptr;
    // Walks to the top without stopping at the first hit; each canvas found higher up replaces the
    // one before.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Canvas* canvas = o->GetComponent<Canvas>())
            found = canvas;
    return found;
}

} // namespace qx5
