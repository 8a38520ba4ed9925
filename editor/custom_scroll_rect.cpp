/*
 * Turns middle-button drags and drags with enough fingers into the primary drags that ScrollRect
 * handles; begin, drag and end share one filter, so each event is judged afresh.
 */
#include "editor/custom_scroll_rect.h"

#include "engine/game_object.h"
#include "engine/world.h"

#include <algorithm>

using namespace qx5;

template<class Handle>
void CustomScrollRect::Route(PointerEventData& data, Handle handle)
{
    if (data.button == PointerButton::Middle) {
        // data is a reference, so the caller's event keeps the changed button afterwards.
        data.button = PointerButton::Left;
        handle(data);
    }
    if (Owner().GetWorld()->GetInput().TouchCount() >= maximumTouchCount) {
        data.position = MultiTouchPosition();
        handle(data);
    }
}

void CustomScrollRect::OnBeginDrag(PointerEventData& data)
{
    Route(data, [this](PointerEventData& d) { ScrollRect::OnBeginDrag(d); });
}

void CustomScrollRect::OnDrag(PointerEventData& data)
{
    Route(data, [this](PointerEventData& d) { ScrollRect::OnDrag(d); });
}

void CustomScrollRect::OnEndDrag(PointerEventData& data)
{
    Route(data, [this](PointerEventData& d) { ScrollRect::OnEndDrag(d); });
}

Vector2 CustomScrollRect::MultiTouchPosition() const
{
    const auto& touches = Owner().GetWorld()->GetInput().Touches();
    // Extra touches don't count: with a limit of 2, touches at x 100, 300 and 900 average to 200.
    int n = std::min(int(touches.size()), maximumTouchCount);
    Vector2 sum;
    for (int i = 0; i < n; ++i)
        sum += touches[i].position;
    return n > 0 ? sum / float(n) : sum;
}
