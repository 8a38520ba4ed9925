#pragma once
// The look shared by the shell's screens and templates: colours, the reference canvas and small
// builders for cards, rounded buttons and two-language labels.
#include "ui/ui_builder.h"

#include <string>

namespace shell_style {

// Canvas units of the shell's screens.
inline constexpr qx5::Vector2 kReferenceResolution { 1280, 720 };

inline constexpr qx5::Color kSkyTopColor { 0.20f, 0.45f, 0.85f, 1 };
inline constexpr qx5::Color kDimColor { 0.05f, 0.07f, 0.15f, 0.6f };
inline constexpr qx5::Color kCardColor { 1, 0.98f, 0.93f, 1 };
inline constexpr qx5::Color kInkColor { 0.16f, 0.18f, 0.28f, 1 };
inline constexpr qx5::Color kStartColor { 0.27f, 0.74f, 0.35f, 1 };
inline constexpr qx5::Color kQuitColor { 0.93f, 0.40f, 0.32f, 1 };
inline constexpr qx5::Color kLinkColor { 0.36f, 0.41f, 0.75f, 1 };
inline constexpr qx5::Color kAnswerColor { 0.25f, 0.55f, 0.95f, 1 };
inline constexpr qx5::Color kCloseColor { 0.60f, 0.62f, 0.70f, 1 };

} // namespace shell_style

// A rounded, centred card of the given size (canvas units).
qx5::GameObject& MakeCard(qx5::GameObject& parent, std::string name, qx5::Vector2 size);
// A rounded button with the colour.
qx5::Button& MakeRoundedButton(qx5::GameObject& parent, const qx5::RectDef& rect, qx5::Color color);
// A label with both texts; it shows the device language's at creation.
qx5::Text& MakeLocalizedText(qx5::GameObject& parent, qx5::TextDef def, std::string zhText, std::string engText);
