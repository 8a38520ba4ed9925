#pragma once
// ScrollRect: moves a content rect inside a viewport rect by dragging and by the wheel.
//
// Drags with the primary button (or touch) move the content with the pointer; wheel steps move
// it scrollSensitivity canvas units each. Clamped movement keeps the content covering the
// viewport (content smaller than the viewport rests at its pivot's side); elastic movement lets
// it overshoot while dragged and springs back in elasticity seconds; unrestricted never
// limits. After a drag the content coasts with inertia, slowed by decelerationRate per second.
// A disabled scroll rect ignores drags and the wheel (the palette disables it while a block is
// dragged out). The drag handlers are virtual so that a variant can choose which drags scroll.
#include "ui/event_interfaces.h"
#include "ui/rect_transform.h"

namespace qx5 {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    QX5_COMPONENT(ScrollRect)

    [[nodiscard]] RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content.Reset(content); }
    // The visible area; the scroll rect's own rect when not set.
    [[nodiscard]] RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport.Reset(viewport); }
    [[nodiscard]] bool Horizontal() const { return _horizontal; }
    [[nodiscard]] bool Vertical() const { return _vertical; }
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }
    [[nodiscard]] MovementType Movement() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    // Seconds the elastic spring takes to bring the content back.
    [[nodiscard]] float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    [[nodiscard]] bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // Fraction of the velocity left after one second.
    [[nodiscard]] float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Canvas units per wheel step.
    [[nodiscard]] float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }
    // Content velocity, canvas units per second.
    [[nodiscard]] Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return _dragging; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    [[nodiscard]] Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetVerticalNormalizedPosition(float position);
    void SetHorizontalNormalizedPosition(float position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    // The content's bounds and the viewport's, in the viewport's space.
    struct Bounds {
        Vector2 min, max;
    };
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Bounds ContentBounds() const;
    // How far the content must move to respect the bounds after moving it by delta.
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    // Canvas units of the content's parent per screen pixel.
    [[nodiscard]] Vector2 PixelsToContentUnits() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal { true };
    bool _vertical { true };
    MovementType _movementType { MovementType::Clamped };
    float _elasticity { 0.1f };
    bool _inertia { true };
    float _decelerationRate { 0.135f };
    float _scrollSensitivity { 1 };
    Vector2 _velocity;
    Vector2 _pointerStartPx;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    bool _dragging { false };
};

} // namespace qx5
