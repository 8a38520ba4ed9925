#pragma once
// CustomScrollRect: a scroll view whose blocks keep their own drags.
//
// Which drags scroll it, decided at every drag notification:
//   at least maximumTouchCount fingers    scrolls, following the fingers' average position
//   the middle mouse button               scrolls (passed on as a primary drag)
//   primary button or one finger          scrolls only when the press landed on the empty
//                                         background: a press on anything draggable (a block
//                                         and everything on it) is the block's
// A drag whose route changes on the way (a second finger joins a one-finger pan) starts again
// from where it is, so the content does not jump.
#include "ui/scroll_rect.h"

class CustomScrollRect : public qx5::ScrollRect {
public:
    QX5_COMPONENT(CustomScrollRect)

    void OnBeginDrag(qx5::PointerEventData& data) override;
    void OnDrag(qx5::PointerEventData& data) override;
    void OnEndDrag(qx5::PointerEventData& data) override;

    // Average of the first n touches, n = the smaller of the touch count and maximumTouchCount,
    // screen pixels.
    [[nodiscard]] qx5::Vector2 MultiTouchPosition() const;

    int maximumTouchCount { 2 };

private:
    enum class Route { None, MultiTouch, Middle, Background };
    // How this notification scrolls, if at all.
    [[nodiscard]] Route RouteOf(const qx5::PointerEventData& data) const;
    // The event as the standard handling should see it on that route.
    [[nodiscard]] qx5::PointerEventData Routed(const qx5::PointerEventData& data, Route route) const;

    Route _route { Route::None };
};
