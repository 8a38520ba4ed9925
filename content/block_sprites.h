#pragma once
// The pictures of the blocks and of the scene's buttons, drawn in code at start-up.
//
// Block pieces are white (a darker rim of the same white) so an image tints them with the
// block's colour, and nine-sliced so they stretch to any size. They are drawn at two texture
// pixels per canvas unit, the pixels-per-unit multiplier the block model sets on its images.
// Edges are anti-aliased: each pixel's alpha is the shape's coverage of it.
//
// How the pieces fit (canvas units, y down from a rect's top): a stack block's visible body
// ends kBlockBandHeight above its rect's bottom; the band below holds only the tab. The next
// block overlaps that band (the body pass counts each child 10 shorter), so the previous
// block's tab shows through the next block's notch. A C-shaped block is its header (the arm,
// with an inner tab for the first nested block), its body (the spine on the left) and, in the
// last section, the foot at the body's bottom.
#include "engine/math.h"
#include "ui/sprite.h"

#include <memory>

namespace BlockSprites {

using SpritePtr = std::shared_ptr<const qx5::Sprite>;

// Texture pixels per canvas unit of every block piece.
inline constexpr float kPixelsPerUnit = 2;
// The band under a block's body where only the tab is, canvas units (the nesting overlap).
inline constexpr float kBlockBandHeight = 10;
// The notch and the tab: left edge and width of their opening, and their depth, canvas units
// from the block's left edge (C-blocks repeat them kBodyIndent further in for nested blocks).
inline constexpr float kNotchLeft = 16;
inline constexpr float kNotchWidth = 24;
inline constexpr float kNotchDepth = 8;
// Width of a C-block's spine, canvas units; nested blocks start right of it.
inline constexpr float kBodyIndent = 20;
// Height of the foot of a C-block's last section above the band, canvas units.
inline constexpr float kFootHeight = 40;
// Height of inputs and dropdowns in block headers, canvas units.
inline constexpr float kFieldHeight = 34;

// A block without a body: notch on top, tab below.
[[nodiscard]] const SpritePtr& StackBlock();
// A trigger's header: a rounded cap on top, a tab below, no notch.
[[nodiscard]] const SpritePtr& HatBlock();
// The header of a C-block's first section: outer notch on top, the spine running down the
// left edge, the inner tab under the arm.
[[nodiscard]] const SpritePtr& CBlockTop();
// The header of a later section (else): the spine through, an inner notch on top for the tab
// of the last block nested above, the inner tab under it.
[[nodiscard]] const SpritePtr& CBlockMiddle();
// The body of a section that is not the last: only the spine.
[[nodiscard]] const SpritePtr& CBlockSpine();
// The body of a C-block's last section: the spine, then the foot and the outer tab.
[[nodiscard]] const SpritePtr& CBlockFoot();
// An operation block: a rounded pill with no notch or tab.
[[nodiscard]] const SpritePtr& ReporterBlock();
// Fully transparent: a trigger's body, which holds the stack without drawing anything (its
// highlight copy is empty too).
[[nodiscard]] const SpritePtr& Invisible();
// The ghost that shows where a dropped block goes: a stack block as a translucent outline.
[[nodiscard]] const SpritePtr& GhostBlock();

// A header's typed field: a rounded white box with a faint rim, kFieldHeight high.
[[nodiscard]] const SpritePtr& InputField();
// Room a dropdown's arrow (ArrowIcon(2), tinted dark) takes at the field's right end, canvas
// units.
inline constexpr float kDropdownArrowRoom = 26;

// Scene buttons: a rounded rectangle (sliced) and a circle (simple), white to tint.
[[nodiscard]] const SpritePtr& RoundedButton();
[[nodiscard]] const SpritePtr& Circle();
// A panel with a rounded window cut out of it, kWindowInset in from its edges (sliced): laid
// over the 3D view, it frames the view with round corners in the panel's colour.
[[nodiscard]] const SpritePtr& WindowFrame();
inline constexpr float kWindowInset = 10;
// Icons, white on transparent, square, drawn simple with preserved aspect.
[[nodiscard]] const SpritePtr& PlayIcon();
[[nodiscard]] const SpritePtr& StopIcon();
[[nodiscard]] const SpritePtr& BackIcon();
[[nodiscard]] const SpritePtr& FolderIcon();
[[nodiscard]] const SpritePtr& TrashIcon();
// A curved arrow turning back to the left (undo); mirrored, to the right (redo).
[[nodiscard]] const SpritePtr& UndoIcon();
[[nodiscard]] const SpritePtr& RedoIcon();
// A triangle pointing up; turned for the joystick's directions by the quarter turns given.
[[nodiscard]] const SpritePtr& ArrowIcon(int quarterTurnsClockwise);
// The learning aids' icons: a snail (slow motion), play-and-bar (step), a round arrow (reset),
// plus and minus (zoom) and four corners (fit).
[[nodiscard]] const SpritePtr& SnailIcon();
[[nodiscard]] const SpritePtr& StepIcon();
[[nodiscard]] const SpritePtr& ResetIcon();
[[nodiscard]] const SpritePtr& ZoomInIcon();
[[nodiscard]] const SpritePtr& ZoomOutIcon();
[[nodiscard]] const SpritePtr& FitIcon();

// Icons are drawn at one texture pixel per unit of their 96 x 96 grid.
inline constexpr float kIconPixelsPerUnit = 1;

// The alpha (0..255) of a sprite's pixel at a point in canvas units from its region's top-left
// corner (y down), at pixelsPerUnit texture pixels per unit.
[[nodiscard]] int AlphaAt(const qx5::Sprite& sprite, qx5::Vector2 canvasUnits, float pixelsPerUnit = kPixelsPerUnit);

} // namespace BlockSprites
