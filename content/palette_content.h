#pragma once
// The block palette's content: six categories, each a button showing its name and a selection
// panel listing palette entries made from the block templates "Blocks/<name>". Variables also
// hold the new-variable panel, under which each created variable's panel appears.
//
//   Palette (QX5_UI_BlocksSelectionViewer; left edge, kPaletteWidth wide, full height)
//     Categories   the six QX5_UI_SelectionButton, top to bottom
//     Blocks       a scroll view; its content stacks the six QX5_UI_SelectionPanel, of which
//                  one is shown at a time (the first, until a button is clicked)
//
// A template that is not registered is left out with a logged warning, so the palette works
// while template sets are still arriving.
#include "engine/game_object.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PaletteCategory {
    std::string_view name;
    // Template names in palette order ("Block Ins MoveForward").
    std::vector<std::string> templates;
    // Whether the panel starts with the new-variable panel.
    bool variables { false };
};

// Palette entries are their blocks shown smaller, scaled as a whole, so the widest fits the
// column; a drag spawns the full-size block.
inline constexpr float kPaletteEntryScale = 0.75f;

// The categories in button order.
[[nodiscard]] std::span<const PaletteCategory> PaletteCategories();

// Gives a palette entry the palette's looks: it encloses its pieces and is shown smaller.
void DressPaletteEntry(qx5::GameObject& entry);
// Builds the palette under canvas, stored custom blocks last in the last category; returns the
// palette root.
qx5::GameObject& BuildPalette(qx5::GameObject& canvas);
