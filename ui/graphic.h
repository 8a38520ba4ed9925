#pragma once
// Graphic: the base of everything drawn on a canvas (images and texts). It carries the colour,
// whether it takes pointer hits, and the tint a selectable widget puts on it for its state.
#include "ui/rect_transform.h"

namespace qx5 {

struct DrawItem;
struct DrawContext;

class Graphic : public Component {
public:
    // The colour the graphic is drawn with, before the tint.
    [[nodiscard]] Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Whether hit-testing finds this graphic.
    [[nodiscard]] bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // Canvas units the area that takes hits reaches past the rect on each side (x left and
    // right, y top and bottom), so a slim control still makes a finger-sized target.
    [[nodiscard]] Vector2 RaycastGrowth() const { return _raycastGrowth; }
    void SetRaycastGrowth(Vector2 perSide)
    {
        _raycastGrowth = perSide;
        ++detail::gLayoutEpoch; // hit-testing keeps its targets while no layout input changes
    }
    // The world rect that takes hits, given the graphic's world rect and world units per canvas
    // unit.
    [[nodiscard]] Rect HitRect(const Rect& worldRect, float scale) const
    {
        Vector2 grow { _raycastGrowth.x * scale, _raycastGrowth.y * scale };
        return { worldRect.x - grow.x, worldRect.y - grow.y, worldRect.width + 2 * grow.x, worldRect.height + 2 * grow.y };
    }
    // Multiplied onto the colour; set by a selectable for its visual state.
    [[nodiscard]] Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // Colour times tint, what the renderer draws.
    [[nodiscard]] Color DrawColor() const;

    [[nodiscard]] RectTransform& GetRectTransform() const;

    // Fills the kind-specific parts of a draw item (the rect, colour and clip are set already).
    virtual void FillDrawItem(DrawItem& item, const DrawContext& context) const = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Color _color { Color::White() };
    Color _tint { Color::White() };
    Vector2 _raycastGrowth {};
    bool _raycastTarget { true };
};

} // namespace qx5
