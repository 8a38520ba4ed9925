/*
 * Linearises sRGB channels, weighs them into a luminance and compares two luminances to choose
 * between white and dark text.
 */
#include "content/block_colors.h"

#include <algorithm>
#include <cmath>

namespace BlockColors {

namespace {
float Linear(float channel)
{
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
} // namespace

float RelativeLuminance(qx5::Color color)
{
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(qx5::Color a, qx5::Color b)
{
    float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The lighter colour goes on top, so argument order does not matter. White on kMotion gives
    // 1.05 / 0.214, about 4.9, and stays white.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

qx5::Color ReadableTextColor(qx5::Color background)
{
    return ContrastRatio(qx5::Color::White(), background) >= kMinimumContrast ? qx5::Color::White() : kDarkText;
}

} // namespace BlockColors
