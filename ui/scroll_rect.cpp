/*
 * Turns drags, wheel steps and frame time into anchored positions for the content. The drag
 * handlers place the content directly, while OnLateFrame samples the drag's speed and, once the
 * drag is over, coasts or springs back. Limits come from CalculateOffset, which compares view and
 * content bounds in the viewport's local space, and SetContentAnchoredPosition does the writing
 * and holds locked axes still. OnBeginDrag has to come before OnDrag, which works from the start
 * values stored there.
 */
#include "ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace qx5 {

namespace {
// Unity's rubber band: the overshoot grows ever slower as it nears the view size.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    // The result keeps the sign of the overshoot and stays below viewSize in magnitude. For an
    // overshoot of 100 in a view of 200, 100 * 0.55 / 200 is 0.275, and (1 - 1 / 1.275) * 200
    // gives about 43.
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
} // namespace

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* viewport = _viewport.Get())
        return viewport;
    return RectTransform::Of(Owner());
}

void ScrollRect::RemapReferences(const CloneMap& map)
{
    map.Remap(_content);
    map.Remap(_viewport);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const
{
    RectTransform* viewport = Viewport();
    if (!viewport)
        return {};
    Rect r = viewport->GetRect();
    return { { r.x, r.y }, { r.XMax(), r.YMax() } };
}

ScrollRect::Bounds ScrollRect::ContentBounds() const
{
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport)
        return {};
    Rect world = content->WorldRect();
    Vector2 min = viewport->WorldToLocal({ world.x, world.y });
    Vector2 max = viewport->WorldToLocal({ world.XMax(), world.YMax() });
    Bounds bounds { min, max };
    // Content smaller than the view rests on its pivot's side, as Unity's AdjustBounds.
    Bounds view = ViewBounds();
    Vector2 pivot = content->Pivot();
    for (Axis axis : { Axis::Horizontal, Axis::Vertical }) {
        float viewSize = AxisOf(view.max, axis) - AxisOf(view.min, axis);
        float size = AxisOf(bounds.max, axis) - AxisOf(bounds.min, axis);
        if (size >= viewSize)
            continue;
        // The missing length is shared out by the pivot, so the bounds end up as long as the view.
        // With a view of 100, content of 60 and a pivot of 0.25, min moves out by 10 and max by
        // 30.
        float excess = viewSize - size;
        float pivotOnAxis = AxisOf(pivot, axis);
        SetAxisOf(bounds.min, axis, AxisOf(bounds.min, axis) - excess * pivotOnAxis);
        SetAxisOf(bounds.max, axis, AxisOf(bounds.max, axis) + excess * (1 - pivotOnAxis));
    }
    return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted)
        return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    if (_horizontal) {
        // ContentBounds is at least as long as the view, so, rounding aside, only one edge can
        // leave a gap. With a view from 0 to 100 and content from -150 to 50, offset.x becomes 50.
        if (content.min.x > view.min.x)
            offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x)
            offset.x = view.max.x - content.max.x;
    }
    if (_vertical) {
        if (content.max.y < view.max.y)
            offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y)
            offset.y = view.min.y - content.min.y;
    }
    return offset;
}

Vector2 ScrollRect::PixelsToContentUnits() const
{
    RectTransform* content = _content.Get();
    RectTransform* parent = content ? content->ParentRect() : nullptr;
    Vector2 scale = parent ? parent->WorldScale() : Vector2 { 1, 1 };
    // A parent scale of 2 gives 0.5 units per pixel. A scale of 0 gives 0 instead of dividing, so
    // pointer travel on that axis counts for nothing.
    return { scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0 };
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    Vector2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (!(position == current))
        content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data)
{
    if (data.button == PointerButton::Left)
        _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !_content)
        return;
    // OnDrag adds the whole pointer travel to these start values instead of summing steps, so a
    // position cut short by the limits loses nothing for later events.
    _pointerStartPx = data.position;
    _contentStartPosition = _content->AnchoredPosition();
    _previousPosition = _contentStartPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!_dragging || data.button != PointerButton::Left || !IsActiveAndEnabled() || !_content)
        return;
    Vector2 perPixel = PixelsToContentUnits();
    Vector2 pointerDelta = Vector2::Scale(data.position - _pointerStartPx, perPixel);
    Vector2 position = _contentStartPosition + pointerDelta;
    Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    // Here position already lies at the limit. Elastic movement gives part of the overshoot back;
    // offset points against the overshoot, hence the subtraction. Pulled 100 past the edge of a
    // 200 view, the content ends about 43 past it.
    if (_movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.max.x - view.min.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.max.y - view.min.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    if (data.button != PointerButton::Left)
        return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !_content)
        return;
    Vector2 delta = data.scrollDelta;
    // The wheel turned away from the user shows what is above: the content moves down.
    delta.y = -delta.y;
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        // The sign of y was flipped above, so negating it again restores the wheel's own sign: a
        // scrollDelta of (0, 1) ends as x = 1.
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = -delta.y;
        delta.y = 0;
    }
    Vector2 position = _content->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may be pushed past its limits here; OnLateFrame then springs it back.
    if (_movementType == MovementType::Clamped)
        position += CalculateOffset(position - _content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateFrame()
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    float deltaTime = Owner().GetWorld() ? Owner().GetWorld()->DeltaTime() : 0;
    if (deltaTime <= 0)
        return;
    Vector2 position = content->AnchoredPosition();
    Vector2 offset = CalculateOffset({});
    // An offset alone is enough to enter, so clamped content that lies out of bounds without any
    // speed is still corrected below.
    if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
        if (_movementType == MovementType::Elastic && (offset.x != 0 || offset.y != 0)) {
            // Spring back: cover the overshoot in about `elasticity` seconds.
            float t = _elasticity > 0 ? Clamp01(deltaTime / _elasticity) : 1;
            // With an elasticity of 0.1 and a frame of 0.02 s, t is 0.2 and a fifth of the
            // remaining overshoot goes in this frame. An elasticity of 0 or less returns it at
            // once.
            position += offset * t;
            _velocity = {};
        } else if (_inertia) {
            // The power ties the slowdown to time, not to the number of frames: at a rate of
            // 0.135, half a second keeps about 0.37 of the speed.
            float keep = std::pow(_decelerationRate, deltaTime);
            _velocity = _velocity * keep;
            if (std::fabs(_velocity.x) < 1 && std::fabs(_velocity.y) < 1)
                _velocity = {};
            position += _velocity * deltaTime;
        } else {
            _velocity = {};
        }
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia) {
        // During a drag position is still what the handlers wrote. Samples are blended to smooth
        // jitter: in a 0.02 s frame the weight is 0.2, so from rest a sample of 500 gives 100.
        Vector2 velocity = (position - _previousPosition) / deltaTime;
        _velocity = _velocity + (velocity - _velocity) * Clamp01(deltaTime * 10);
    }
    // Read back from the content, because a locked axis may have refused part of the change.
    _previousPosition = content->AnchoredPosition();
}

void ScrollRect::OnDisabled()
{
    _dragging = false;
    _velocity = {};
}

Vector2 ScrollRect::NormalizedPosition() const
{
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    Vector2 result;
    for (Axis axis : { Axis::Horizontal, Axis::Vertical }) {
        // Content 300 long in a view of 100 hides 200; with its min 50 below the view's, the value
        // is 0.25. With nothing hidden there is no range to divide by, so the value is 0 or 1.
        float hidden = (AxisOf(content.max, axis) - AxisOf(content.min, axis)) - (AxisOf(view.max, axis) - AxisOf(view.min, axis));
        float value = hidden <= 0 ? (AxisOf(view.min, axis) > AxisOf(content.min, axis) ? 1.0f : 0.0f)
                                  : (AxisOf(view.min, axis) - AxisOf(content.min, axis)) / hidden;
        SetAxisOf(result, axis, value);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    float hidden = (bounds.max.y - bounds.min.y) - (view.max.y - view.min.y);
    float wantedMin = view.min.y - value * hidden;
    Vector2 position = content->AnchoredPosition();
    position.y += wantedMin - bounds.min.y;
    bool vertical = _vertical;
    // SetContentAnchoredPosition would drop the change on a locked axis, so the axis is opened for
    // this one write and then restored.
    _vertical = true;
    SetContentAnchoredPosition(position);
    _vertical = vertical;
    _velocity.y = 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    float hidden = (bounds.max.x - bounds.min.x) - (view.max.x - view.min.x);
    float wantedMin = view.min.x - value * hidden;
    Vector2 position = content->AnchoredPosition();
    position.x += wantedMin - bounds.min.x;
    bool horizontal = _horizontal;
    _horizontal = true;
    SetContentAnchoredPosition(position);
    _horizontal = horizontal;
    // Leftover speed would carry the content away from the position just set.
    _velocity.x = 0;
}

} // namespace qx5
