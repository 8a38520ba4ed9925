/*
 * Sorts each drag notification by touch count, button and pressed object, and passes ScrollRect a
 * copy rewritten as a left-button drag. _route keeps the last scrolling route, so OnDrag can
 * notice a change.
 */
#include "editor/custom_scroll_rect.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_drag.h"

#include <algorithm>

using namespace qx5;

CustomScrollRect::Route CustomScrollRect::RouteOf(const PointerEventData& data) const
{
    // Touches are tested first, so two fingers scroll even when the press landed on a block.
    if (Owner().GetWorld()->GetInput().TouchCount() >= maximumTouchCount)
        return Route::MultiTouch;
    if (data.button == PointerButton::Middle)
        return Route::Middle;
    if (data.button != PointerButton::Left)
        return Route::None;
    GameObject* pressed = data.pointerPressRaycast.Get();
    return pressed && !pressed->GetComponentInParent<I_QX5_Drag>() ? Route::Background : Route::None;
}

PointerEventData CustomScrollRect::Routed(const PointerEventData& data, Route route) const
{
    PointerEventData routed = data;
    routed.button = PointerButton::Left;
    if (route == Route::MultiTouch)
        routed.position = MultiTouchPosition();
    return routed;
}

void CustomScrollRect::OnBeginDrag(PointerEventData& data)
{
    _route = RouteOf(data);
    if (_route == Route::None)
        return;
    PointerEventData routed = Routed(data, _route);
    ScrollRect::OnBeginDrag(routed);
}

void CustomScrollRect::OnDrag(PointerEventData& data)
{
    Route route = RouteOf(data);
    if (route == Route::None)
        return;
    PointerEventData routed = Routed(data, route);
    // A drag ignored at its start also passes here once a second finger lands, so ScrollRect gets
    // its begin before the first drag.
    if (route != _route) {
        _route = route;
        ScrollRect::OnBeginDrag(routed);
    }
    ScrollRect::OnDrag(routed);
}

void CustomScrollRect::OnEndDrag(PointerEventData& data)
{
    // The end is forwarded even if the drag never scrolled.
    _route = Route::None;
    PointerEventData routed = data;
    routed.button = PointerButton::Left;
    ScrollRect::OnEndDrag(routed);
}

Vector2 CustomScrollRect::MultiTouchPosition() const
{
    const auto& touches = Owner().GetWorld()->GetInput().Touches();
    int n = std::min(int(touches.size()), maximumTouchCount);
    Vector2 sum;
    for (int i = 0; i < n; ++i)
        sum += touches[i].position;
    // Touches at x 100 and 300 give 200; without touches the division is skipped.
    return n > 0 ? sum / float(n) : sum;
}
