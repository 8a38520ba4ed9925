#pragma once
// The colours of the six block categories, one each, so a child can tell a category by its
// colour alone, and the text colour that reads on each.
#include "engine/math.h"

namespace BlockColors {

inline constexpr qx5::Color kEvents { 1.0f, 0.78f, 0.1f, 1 };
inline constexpr qx5::Color kControl { 1.0f, 0.58f, 0.15f, 1 };
inline constexpr qx5::Color kMotion { 0.16f, 0.42f, 0.88f, 1 };
inline constexpr qx5::Color kLooksAndSound { 0.55f, 0.33f, 0.88f, 1 };
inline constexpr qx5::Color kOperators { 0.35f, 0.75f, 0.3f, 1 };
inline constexpr qx5::Color kVariables { 0.8f, 0.2f, 0.4f, 1 };

// Near-black text for light backgrounds.
inline constexpr qx5::Color kDarkText { 0.1f, 0.1f, 0.13f, 1 };
// Text needs 4.5:1 against what is behind it (WCAG AA, normal size).
inline constexpr float kMinimumContrast = 4.5f;

// WCAG relative luminance of an opaque colour, 0 (black) to 1 (white).
[[nodiscard]] float RelativeLuminance(qx5::Color color);
// WCAG contrast ratio of two opaque colours, 1 to 21.
[[nodiscard]] float ContrastRatio(qx5::Color a, qx5::Color b);
// White where white reaches the minimum contrast on background, kDarkText otherwise.
[[nodiscard]] qx5::Color ReadableTextColor(qx5::Color background);

} // namespace BlockColors
