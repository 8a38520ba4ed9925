#pragma once
// What the renderer draws for the UI, built once per frame after layout: for each canvas in
// sort order, the visible graphics back to front with everything needed to draw them. All
// positions and sizes are screen pixels, x right, y up; (x, y) of a rect is its lower-left.
// The renderer reads nothing else of the widgets.
#include "ui/font.h"
#include "ui/sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace qx5 {

class World;
class GameObject;

enum class DrawKind { Image, Text };
enum class ImageDrawMode { Simple, Sliced };
enum class EffectKind { Shadow, Outline };

// A copy drawn behind the graphic: a shadow at distancePx, an outline at (±x, ±y) of it.
struct DrawEffect {
    EffectKind kind { EffectKind::Shadow };
    Color color {};
    Vector2 distancePx {};
    bool operator==(const DrawEffect&) const = default;
};

// A stretch of one line drawn with one font.
struct DrawTextRun {
    std::string text {};
    float fontSizePx { 0 }; // screen pixels
    FontStyle style { FontStyle::Regular };
    Color color {};
    float xPx { 0 };        // left edge, screen pixels
    float widthPx { 0 };
    bool operator==(const DrawTextRun&) const = default;
};

struct DrawTextLine {
    float topPx { 0 };      // the line's top, screen pixels
    float heightPx { 0 };
    float ascentPx { 0 };   // top to baseline
    std::vector<DrawTextRun> runs {};
    bool operator==(const DrawTextLine&) const = default;
};

struct DrawText {
    std::vector<DrawTextLine> lines;
    // The caret and the selection of a focused input field.
    bool showCaret { false };
    Rect caretPx {};
    std::vector<Rect> selectionPx;
    Color selectionColor { 0.66f, 0.81f, 1.0f, 0.75f };
    bool operator==(const DrawText&) const = default;
};

struct DrawItem {
    DrawKind kind { DrawKind::Image };
    // For look-ups while debugging; valid for the frame the list was built in.
    const GameObject* object { nullptr };
    Rect rectPx {};
    Color color {};            // with the state tint applied
    bool clipped { false }; // whether clipPx applies (a RectMask2D above)
    Rect clipPx {};
    // Images: no sprite means a plain rectangle of `color`.
    std::shared_ptr<const Sprite> sprite;
    ImageDrawMode mode { ImageDrawMode::Simple };
    // Screen pixels per sprite pixel for the sliced borders.
    float borderScale { 1 };
    DrawText text;
    std::vector<DrawEffect> effects;
    // Equal items draw the same pixels (sprites compare by identity; their textures' versions
    // are the caller's to compare).
    bool operator==(const DrawItem&) const = default;
};

struct DrawCanvas {
    int sortOrder { 0 };
    float scaleFactor { 1 };
    std::vector<DrawItem> items;
    bool operator==(const DrawCanvas&) const = default;
};

struct DrawList {
    std::vector<DrawCanvas> canvases;
    bool operator==(const DrawList&) const = default;
};

// Passed to Graphic::FillDrawItem: the item's rect and the scale of its space.
struct DrawContext {
    Rect rectPx;
    float scale { 1 }; // screen pixels per canvas unit
};

// Every active canvas of the world, lowest sort order first (ties in creation order), each
// with its active, enabled graphics in drawing order (parents before children, earlier
// siblings before later ones). Reuses `out`'s storage.
void BuildDrawList(World& world, DrawList& out);

} // namespace qx5
