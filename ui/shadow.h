#pragma once
// Effects on a graphic: a drop shadow (one offset copy) and an outline (four offset copies),
// drawn behind it in effectColor. Whether an effect shows is its component's enabled flag.
#include "engine/engine.h"

namespace qx5 {

class Shadow : public Component {
public:
    QX5_COMPONENT(Shadow)

    [[nodiscard]] Color EffectColor() const { return _effectColor; }
    void SetEffectColor(Color color) { _effectColor = color; }
    // Offset of the copy, canvas units (x right, y up).
    [[nodiscard]] Vector2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 distance) { _effectDistance = distance; }
    // Whether the copy's alpha is multiplied by the graphic's.
    [[nodiscard]] bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use) { _useGraphicAlpha = use; }

private:
    Color _effectColor { 0, 0, 0, 0.5f };
    Vector2 _effectDistance { 1, -1 };
    bool _useGraphicAlpha { true };
};

// Draws the copy at (±x, ±y) of effectDistance.
class Outline final : public Shadow {
public:
    QX5_COMPONENT(Outline)
};

} // namespace qx5
