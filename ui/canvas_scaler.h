#pragma once
// CanvasScaler: how many screen pixels a canvas unit is on its canvas.
// Constant pixel size: scaleFactor. Scale with screen size: the reference resolution is
// scaled to the screen, matching its width (match 0), its height (match 1) or a logarithmic
// blend of the two, as Unity's "match width or height".
#include "engine/engine.h"

namespace qx5 {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    QX5_COMPONENT(CanvasScaler)

    [[nodiscard]] ScaleMode Mode() const { return _mode; }
    void SetMode(ScaleMode mode) { _mode = mode; }
    // Canvas units the layout was designed for.
    [[nodiscard]] Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    [[nodiscard]] float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = Clamp01(match); }
    // Used in constant pixel size mode.
    [[nodiscard]] float ConstantScaleFactor() const { return _scaleFactor; }
    void SetConstantScaleFactor(float factor) { _scaleFactor = factor; }

    // Screen pixels per canvas unit for a screen of screenSizePx.
    [[nodiscard]] float ScaleFactorFor(Vector2 screenSizePx) const;

private:
    ScaleMode _mode { ScaleMode::ConstantPixelSize };
    Vector2 _referenceResolution { 800, 600 };
    float _match { 0 };
    float _scaleFactor { 1 };
};

} // namespace qx5
