#pragma once
// The editor's parts of the programming scene (canvas units of the 1280 x 720 canvas):
//   Canvas    "Programming view"   a CustomScrollRect right of the palette whose viewport holds
//                                  the environment; two fingers or the middle button scroll it,
//                                  one finger is left to the blocks
//   Managers  "Drag and drop"      the drag-and-drop manager with its raycaster (the canvas's
//                                  hit-tester) and block placement, the container of dragged
//                                  objects that follows the pointer, the ghost block; the
//                                  environment becomes a large drop spot with a background
//   Editor    "Palette"            the block palette along the left edge (palette_content.h)
//   Editor    "Context menus"      the menu manager with the block menu as menu 0 and the cancel
//                                  panel behind it, in front of everything built before it
#include "engine/math.h"

// Adds the four parts (again: a second call replaces them).
void AddEditorSceneParts();

// Width of the palette strip on the left edge, canvas units; the programming view starts there.
inline constexpr float kPaletteWidth = 455;
// Size of the environment inside its scroll view, canvas units.
inline constexpr qx5::Vector2 kProgrammingEnvSize { 2400, 1600 };
// How far one wheel notch (or its worth of two-finger scrolling) moves the programming view and
// the palette, canvas units: a row of stacked blocks, a 60-unit header less the 10 it overlaps
// the next one by.
inline constexpr float kWheelStepUnits = 50;
