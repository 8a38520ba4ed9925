#pragma once
// CustomScrollRect: a scroll view that leaves one-finger and primary-button drags to the blocks.
// It scrolls with the middle mouse button (passed on as a primary drag) or with at least
// maximumTouchCount fingers (passed on at their average position); any other drag over it does
// nothing.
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
    // Calls the standard handling for the drags that scroll this view.
    template<class Handle>
    void Route(qx5::PointerEventData& data, Handle handle);
};
