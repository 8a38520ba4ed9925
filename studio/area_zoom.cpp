/*
 * Zooms the programming area by scaling its content; that local scale is the only record of the
 * zoom, and Zoom() reads it back. The level steps, Fit, pinch and wheel all end in SetZoom with a
 * fixed point, which clamps the value and moves the content so that this point stays still. Screen
 * pixels and world coordinates are used as the same thing here, so pointer positions serve
 * directly as fixed points. Separately, a pointer-up event brings dropped blocks back to scale 1.
 */
#include "studio/area_zoom.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/key_code.h"
#include "model/i_qx5_block.h"
#include "model/qx5_main_events_manager.h"
#include "ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qx5;

namespace {

bool CtrlHeld(const Input& input) { return input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl); }

} // namespace

void AreaZoom::RemapReferences(const CloneMap& map)
{
    map.Remap(viewport);
    map.Remap(content);
    map.Remap(dragged);
}

void AreaZoom::OnFirstFrame()
{
    QX5_MainEventsManager::Instance().StartListening(QX5EventTypes::OnPointerUpEnd, this, &AreaZoom::FitDroppedBlocks);
    _listening = true;
}

void AreaZoom::OnDisabled()
{
    // The component can be disabled before its first frame, when nothing has been registered yet.
    if (_listening)
        QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnPointerUpEnd, this, &AreaZoom::FitDroppedBlocks);
    _listening = false;
}

// Blocks are dragged at their palette size; one dropped into a zoomed area was given the
// inverse scale to keep that size. A block in the area is always at scale 1 within it.
void AreaZoom::FitDroppedBlocks()
{
    RectTransform* rect = content.Get();
    if (!rect)
        return;
    for (I_QX5_Block* block : rect->Owner().GetComponentsInChildren<I_QX5_Block>(IncludeInactive::Yes)) {
        GameObject& object = block->Transform();
        if (object.LocalScale() == Vector3::One())
            continue;
        RectTransform* blockRect = RectTransform::Of(object);
        // Scaling moves the edges around the pivot, so the block is measured before and after and
        // shifted to keep its top-left corner. With a centred pivot, a block 100 px wide at scale
        // 2 shrinks to 50, its left edge goes from 100 to 125, and the shift is -25.
        Rect before = blockRect->WorldRect();
        object.SetLocalScale(Vector3::One());
        Rect after = blockRect->WorldRect();
        Vector3 shift { before.x - after.x, before.YMax() - after.YMax(), 0 };
        object.SetPosition(object.Position() + shift);
    }
}

float AreaZoom::Zoom() const
{
    RectTransform* rect = content.Get();
    return rect ? rect->Owner().LocalScale().x : 1;
}

void AreaZoom::SetZoom(float zoom) { SetZoom(zoom, ViewCentre()); }

void AreaZoom::SetZoom(float zoom, Vector2 aboutWorld)
{
    RectTransform* rect = content.Get();
    if (!rect)
        return;
    // Clamped before the comparison below, so another step at a limit changes nothing, not even
    // the position.
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    float old = Zoom();
    if (zoom == old)
        return;
    // The content point under aboutWorld stays there: its pivot moves along the line to it.
    Vector3 pivot = rect->WorldPosition();
    Vector2 toPivot = Vector2 { pivot.x, pivot.y } - aboutWorld;
    // With the pivot 100 px right of the fixed point and the zoom going from 1 to 1.5, moveWorld
    // is 50 and the pivot ends 150 px away.
    Vector2 moveWorld = toPivot * (zoom / old) - toPivot;
    // Anchored positions are in the parent's units: a move of 50 px under a parent scale of 2 is
    // 25 units.
    Vector2 parentScale = RectTransform::Of(*rect->Owner().Parent())->WorldScale();
    rect->Owner().SetLocalScale({ zoom, zoom, 1 });
    if (GameObject* container = dragged.Get())
        container->SetLocalScale({ zoom, zoom, 1 });
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2 { moveWorld.x / parentScale.x, moveWorld.y / parentScale.y });
}

void AreaZoom::ZoomIn()
{
    float zoom = Zoom();
    // The small tolerance keeps a rounded zoom from stepping to the level it is already at: from
    // 0.9999, level 1 is passed over. The first match is the nearest only while kLevels is in
    // ascending order.
    auto next = std::ranges::find_if(kLevels, [&](float level) { return level > zoom + 1e-3f; });
    SetZoom(next != kLevels.end() ? *next : kMaxZoom);
}

void AreaZoom::ZoomOut()
{
    float zoom = Zoom();
    auto next = std::ranges::find_if(kLevels.rbegin(), kLevels.rend(), [&](float level) { return level < zoom - 1e-3f; });
    SetZoom(next != kLevels.rend() ? *next : kMinZoom);
}

void AreaZoom::Fit()
{
    RectTransform* rect = content.Get();
    RectTransform* view = viewport.Get();
    if (!rect || !view)
        return;
    // The program's bounds in screen pixels, from its top-level blocks.
    float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
    for (const auto& child : rect->Owner().Children()) {
        if (!child->ActiveSelf() || !child->GetComponent<I_QX5_Block>())
            continue;
        Rect r = RectTransform::Of(*child)->WorldRect();
        left = std::min(left, r.x);
        bottom = std::min(bottom, r.y);
        right = std::max(right, r.XMax());
        top = std::max(top, r.YMax());
    }
    if (left > right)
        return;
    Rect viewRect = view->WorldRect();
    float margin = kFitMarginUnits * view->WorldScale().x;
    float old = Zoom();
    // The measured bounds already include the current zoom, hence the factor old. With 900 px
    // free, a program 1800 px wide at zoom 1 gives 0.5, and the same program 900 px wide at zoom
    // 0.5 gives 0.5 again.
    float fit = std::min((viewRect.width - 2 * margin) / (right - left), (viewRect.height - 2 * margin) / (top - bottom)) * old;
    // Capped at 1 so that a small program is not enlarged; SetZoom applies the lower limit.
    SetZoom(std::min(fit, 1.0f), { (left + right) / 2, (top + bottom) / 2 });
    // Now move the program's centre (which stayed put) to the view's centre.
    Vector2 centre = ViewCentre(), programCentre { (left + right) / 2, (top + bottom) / 2 };
    Vector2 parentScale = RectTransform::Of(*rect->Owner().Parent())->WorldScale();
    Vector2 shift = centre - programCentre;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2 { shift.x / parentScale.x, shift.y / parentScale.y });
}

Vector2 AreaZoom::ViewCentre() const
{
    RectTransform* view = viewport.Get();
    if (!view)
        return {};
    Rect r = view->WorldRect();
    return { r.x + r.width / 2, r.y + r.height / 2 };
}

bool AreaZoom::OverView(Vector2 screenPx) const
{
    RectTransform* view = viewport.Get();
    if (!view)
        return false;
    Rect r = view->WorldRect();
    return screenPx.x >= r.x && screenPx.x <= r.XMax() && screenPx.y >= r.y && screenPx.y <= r.YMax();
}

void AreaZoom::OnFrame()
{
    Pinch();
}

void AreaZoom::Pinch()
{
    const Input& input = Input::Current();
    const auto& touches = input.Touches();
    if (touches.size() < 2 || !OverView(touches[0].position) || !OverView(touches[1].position)) {
        // Forgetting the distance makes the next pinch start afresh instead of jumping by the
        // ratio to an old one.
        _pinchDistancePx.reset();
        return;
    }
    Vector2 a = touches[0].position, b = touches[1].position;
    float distance = (b - a).Length();
    // The first frame of a pinch only records its distance. After that each frame applies the
    // change since the last one: from 200 to 220 px multiplies the zoom by 1.1. Distances of 1 px
    // or less are skipped because they would give extreme ratios.
    if (_pinchDistancePx && *_pinchDistancePx > 1 && distance > 1)
        SetZoom(Zoom() * distance / *_pinchDistancePx, (a + b) * 0.5f);
    _pinchDistancePx = distance;
}

// After the scroll view has handled this frame's wheel.
void AreaZoom::OnLateFrame()
{
    RectTransform* rect = content.Get();
    if (!rect)
        return;
    const Input& input = Input::Current();
    float notches = input.ScrollDelta().y;
    if (notches != 0 && CtrlHeld(input) && OverView(input.PointerPosition())) {
        // Undoes the scrolling done for this same wheel movement, so that the wheel with Ctrl only
        // zooms.
        rect->SetAnchoredPosition(_lastContentPosition);
        // The power makes notches multiply: two up followed by two down return to the same zoom,
        // apart from rounding and the limits.
        SetZoom(Zoom() * std::pow(kWheelFactor, notches), input.PointerPosition());
    }
    // Recorded on every late frame with content, with or without Ctrl, so it is ready to restore
    // whenever a zoom begins.
    _lastContentPosition = rect->AnchoredPosition();
}
