/*
 * Turns a screen size into pixels per canvas unit, from the constant factor or from the
 * screen-to-reference ratios.
 */
#include "ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace qx5 {

float CanvasScaler::ScaleFactorFor(Vector2 screenSizePx) const
{
    if (_mode == ScaleMode::ConstantPixelSize || _referenceResolution.x <= 0 || _referenceResolution.y <= 0)
        return _scaleFactor > 0 ? _scaleFactor : 1;
    // Blending logarithms multiplies ratios: 1600 x 600 against 800 x 600 at match 0.5 gives
    // 2^0.5, about 1.41.
    float logWidth = std::log2(screenSizePx.x / _referenceResolution.x);
    float logHeight = std::log2(screenSizePx.y / _referenceResolution.y);
    float scale = _screenMatch == ScreenMatchMode::Expand ? std::exp2(std::min(logWidth, logHeight))
                                                          : std::exp2(logWidth + (logHeight - logWidth) * _match);
    return std::max(scale, _minScaleFactor);
}

} // namespace qx5
