#pragma once
// CanvasScaler: how many screen pixels a canvas unit is on its canvas.
// Constant pixel size: scaleFactor. Scale with screen size: the reference resolution is
// scaled to the screen, matching its width (match 0), its height (match 1) or a logarithmic
// blend of the two, as Unity's "match width or height", or the smaller of the two ratios
// (expand: the canvas is at least the reference resolution both ways); never below the minimum
// scale factor, so on a small window a canvas unit stays at least that many pixels and the
// canvas is smaller than the reference instead.
#include "engine/engine.h"

namespace qx5 {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler final : public Component {
public:
    QX5_COMPONENT(CanvasScaler)

    [[nodiscard]] ScaleMode Mode() const { return _mode; }
    void SetMode(ScaleMode mode) { _mode = mode; }
    // Canvas units the layout was designed for.
    [[nodiscard]] Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    [[nodiscard]] ScreenMatchMode ScreenMatch() const { return _screenMatch; }
    void SetScreenMatch(ScreenMatchMode mode) { _screenMatch = mode; }
    // Scale with screen size: the smallest scale factor used.
    [[nodiscard]] float MinScaleFactor() const { return _minScaleFactor; }
    void SetMinScaleFactor(float factor) { _minScaleFactor = factor; }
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
    float _minScaleFactor { 0 };
    ScreenMatchMode _screenMatch { ScreenMatchMode::MatchWidthOrHeight };
    float _scaleFactor { 1 };
};

} // namespace qx5
