/*
 * Draws the block pieces and icons in code. Outlines are closures that return a distance for a
 * point; Union, Subtract and Intersect combine them, and Rasterise samples the result pixel by
 * pixel into a grey texture with alpha. Piece turns that into a sprite with stretch borders, Icon
 * into a plain one at one pixel per unit. The public getters keep their sprites in function-local
 * statics, so drawing happens on the first call and later calls return the same pointer. The grey
 * is there to be multiplied by a tint, so a shape is not tied to one colour.
 */
#include "content/block_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

using namespace qx5;

namespace BlockSprites {
namespace {

// Shapes are signed distance functions in canvas units (negative inside), y down from the
// texture's top-left corner; a pixel's coverage is read from the distance at its centre.
using Shape = std::function<float(Vector2)>;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

struct Corners {
    float topLeft { 0 }, topRight { 0 }, bottomRight { 0 }, bottomLeft { 0 };
};

Corners AllCorners(float radius) { return { radius, radius, radius, radius }; }

// An axis-aligned box from (left, top) to (right, bottom) with a radius per corner.
Shape Box(float left, float top, float right, float bottom, Corners radii)
{
    return [=](Vector2 p) {
        Vector2 centre { (left + right) / 2, (top + bottom) / 2 };
        Vector2 half { (right - left) / 2, (bottom - top) / 2 };
        Vector2 q { p.x - centre.x, p.y - centre.y };
        // Picks the radius of the quadrant the point lies in; y runs down, so a negative q.y is
        // the top half.
        float r = q.x < 0 ? (q.y < 0 ? radii.topLeft : radii.bottomLeft) : (q.y < 0 ? radii.topRight : radii.bottomRight);
        Vector2 d { std::abs(q.x) - half.x + r, std::abs(q.y) - half.y + r };
        Vector2 outside { std::max(d.x, 0.0f), std::max(d.y, 0.0f) };
        // Outside a corner the first term measures to the arc's centre; inside, the second gives
        // the negative depth to the nearest side. For a 60 x 20 box with radius 6, the point (0,
        // 0) has d = (6, 6) and gets 8.49 - 6 = 2.49, so the square corner is left empty.
        return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - r;
    };
}

// A polygon (any winding), its corners rounded by `rounding` (the shape grows by that much).
Shape Polygon(std::vector<Vector2> points, float rounding = 0)
{
    // Needs at least one point, and neighbouring points must differ: an edge of zero length would
    // divide zero by zero below.
    return [points = std::move(points), rounding](Vector2 p) {
        float nearest = Dot({ p.x - points[0].x, p.y - points[0].y }, { p.x - points[0].x, p.y - points[0].y });
        float sign = 1;
        // j trails i and starts at the last point, so the closing edge is covered too.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vector2 e { points[j].x - points[i].x, points[j].y - points[i].y };
            Vector2 w { p.x - points[i].x, p.y - points[i].y };
            // Clamping t keeps the nearest point on the edge itself rather than on the line beyond
            // its ends.
            float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            Vector2 b { w.x - e.x * t, w.y - e.y * t };
            nearest = std::min(nearest, Dot(b, b));
            // Flips the sign for each edge that a horizontal ray from p crosses. An odd count
            // means inside, which is why the winding does not matter.
            bool up = p.y >= points[i].y, down = p.y < points[j].y, left = e.x * w.y > e.y * w.x;
            if ((up && down && left) || (!up && !down && !left))
                sign = -sign;
        }
        // Distances are compared squared, so one root is enough. Taking off the rounding moves the
        // outline outwards, so points have to be given that much inside the wanted edge.
        return sign * std::sqrt(nearest) - rounding;
    };
}

Shape Ellipse(Vector2 centre, Vector2 radii)
{
    return [=](Vector2 p) {
        Vector2 q { (p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y };
        // Exact for circles only. With unequal radii the outline is still right, but distances
        // along the longer axis come out short: 4 units beyond the end of a 40 x 16 ellipse reads
        // as 0.1 * 16 = 1.6.
        return (Length(q) - 1) * std::min(radii.x, radii.y);
    };
}

Shape Union(std::initializer_list<Shape> shapes)
{
    // The smallest distance wins. Parts should overlap rather than just touch: along a shared edge
    // both distances are near zero, and Rasterise would draw a rim across the join. The list must
    // not be empty.
    return [list = std::vector<Shape>(shapes)](Vector2 p) {
        float d = list[0](p);
        for (std::size_t i = 1; i < list.size(); ++i)
            d = std::min(d, list[i](p));
        return d;
    };
}

Shape Subtract(Shape from, Shape cut)
{
    // Negating the cut swaps its inside and outside, so the edge it leaves becomes part of the
    // outline and gets a rim as well.
    return [=](Vector2 p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b)
{
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

// The notch's outline (a rounded trapezoid) with its opening on y = top and its left edge at x.
Shape Notch(float x, float top)
{
    constexpr float slant = 6, rounding = 1;
    // The points sit one unit in, so the rounding brings the left edge back to x. Starting 4 above
    // the opening (5 once rounded) lets a cut break through the edge, and sinks a tab into its
    // block: in that overlap one of the two shapes is at least 2.5 deep, more than the default 1.5
    // rim, so no line crosses the tab.
    return Polygon({ { x + rounding, top - 4 }, { x + kNotchWidth - rounding, top - 4 }, { x + kNotchWidth - rounding, top },
                       { x + kNotchWidth - slant - rounding, top + kNotchDepth - 2 * rounding },
                       { x + slant + rounding, top + kNotchDepth - 2 * rounding }, { x + rounding, top } },
        rounding);
}

struct Paint {
    // Rim width, canvas units, and its shade (a multiplier of the tint).
    float rimWidth { 1.5f };
    float rimShade { 0.78f };
    // Alpha of the inside (the ghost's fill is faint; its rim is not).
    float fillAlpha { 1 };
    // Colour of the inside before the tint.
    float fillShade { 1 };
};

// Clamps first, so a value above 1 becomes 255 instead of wrapping round.
std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

std::shared_ptr<const Texture> Rasterise(Vector2 sizeUnits, const Shape& shape, Paint paint, float pixelsPerUnit = kPixelsPerUnit)
{
    int width = int(std::lround(sizeUnits.x * pixelsPerUnit)), height = int(std::lround(sizeUnits.y * pixelsPerUnit));
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = shape({ (float(x) + 0.5f) / pixelsPerUnit, (float(y) + 0.5f) / pixelsPerUnit });
            // A ramp one pixel wide smooths the edge: a centre on the outline gets 0.5, half a
            // pixel inside gets 1 and half a pixel outside gets 0.
            float coverage = std::clamp(0.5f - d * pixelsPerUnit, 0.0f, 1.0f);
            // 0 in the rim and 1 beyond it, with the same one-pixel ramp centred rimWidth inside
            // the outline. Shade and alpha both blend by it.
            float inner = std::clamp((-d - paint.rimWidth) * pixelsPerUnit + 0.5f, 0.0f, 1.0f);
            float shade = paint.rimShade + (paint.fillShade - paint.rimShade) * inner;
            // Only the inside is faded. With the ghost's fillAlpha of 0.45 the rim keeps its full
            // coverage while the middle drops to 0.45.
            float alpha = coverage * (1 + (paint.fillAlpha - 1) * inner);
            std::uint8_t* out = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            out[0] = out[1] = out[2] = Byte(shade);
            out[3] = Byte(alpha);
        }
    return std::make_shared<const Texture>(width, height, std::move(pixels));
}

// A sliced block piece; sizes and borders in canvas units.
SpritePtr Piece(Vector2 sizeUnits, SpriteBorder borderUnits, const Shape& shape, Paint paint = {})
{
    const float s = kPixelsPerUnit;
    // Borders are given in units but stored in texture pixels, so they take the same scale as the
    // drawing. Block images use kPixelsPerUnit as their multiplier, which brings the borders back
    // to canvas size.
    return Sprite::Make({ .texture = Rasterise(sizeUnits, shape, paint),
        .border = { borderUnits.left * s, borderUnits.bottom * s, borderUnits.right * s, borderUnits.top * s } });
}

// Has to stay within the borders of the pieces that use it, the narrowest being 8 on the right, or
// stretching would distort the round corners.
constexpr float kRadius = 6;
// Width of the inner notch's and tab's left edge from the block's left edge.
constexpr float kInnerNotchLeft = kBodyIndent + kNotchLeft;

// The body stops one band above the texture's bottom and the tab hangs into that band. Tab and
// notch share the same x, so the tab of one block fills the notch of the next when they overlap by
// the band.
Shape StackShape(Vector2 size)
{
    float bodyBottom = size.y - kBlockBandHeight;
    return Subtract(Union({ Box(0, 0, size.x, bodyBottom, AllCorners(kRadius)), Notch(kNotchLeft, bodyBottom) }), Notch(kNotchLeft, 0));
}

// Stack block: notch and tab in the left border, the corners in the others.
constexpr Vector2 kStackSize { 60, 30 };
// Leaves 60 - 48 - 8 = 4 units across and 30 - 18 - 10 = 2 down to stretch. Moving or widening the
// notch means checking the left border again.
constexpr SpriteBorder kStackBorder { .left = 48, .bottom = 18, .right = 8, .top = 10 };

// C-block header: the arm over the spine; its inner tab lies in the left border too.
constexpr Vector2 kArmSize { 80, 30 };
constexpr SpriteBorder kArmBorder { .left = 68, .bottom = 18, .right = 8, .top = 10 };

// Serves the first header and the later ones. A later header has a square top-left corner because
// the spine above runs into it; the bottom-left is square in both cases because the spine goes on
// down.
Shape ArmShape(Vector2 size, bool innerNotchOnTop)
{
    float armBottom = size.y - kBlockBandHeight;
    Corners corners { innerNotchOnTop ? 0 : kRadius, kRadius, kRadius, 0 };
    // The spine runs past the top and bottom edges so the pieces above and below join flush.
    Shape spine = Box(0, innerNotchOnTop ? -10.0f : 0.0f, kBodyIndent, size.y + 10, { innerNotchOnTop ? 0 : kRadius, 0, 0, 0 });
    Shape arm = Union({ Box(0, 0, size.x, armBottom, corners), spine, Notch(kInnerNotchLeft, armBottom) });
    // A first header is notched at the outer position for the block above it, a later one at the
    // inner position for the tab of the last block nested above.
    return Subtract(arm, Notch(innerNotchOnTop ? kInnerNotchLeft : kNotchLeft, 0));
}

} // namespace

const SpritePtr& StackBlock()
{
    static const SpritePtr sprite = Piece(kStackSize, kStackBorder, StackShape(kStackSize));
    return sprite;
}

const SpritePtr& HatBlock()
{
    constexpr Vector2 size { 96, 44 };
    constexpr float capHeight = 14;
    static const SpritePtr sprite = [&] {
        float bodyBottom = size.y - kBlockBandHeight;
        // The ellipse spans 0 to 80 across and 0 to 32 down; the box keeps it down to y = 20. That
        // overlaps the body, which starts at 14, by 6 units, so no rim shows between them. The
        // box's other sides lie one unit clear of the dome and do not trim it.
        Shape cap = Intersect(Ellipse({ 40, capHeight + 2 }, { 40, capHeight + 2 }), Box(-1, -1, 81, capHeight + 6, {}));
        // The stack hangs one spine width in (the editor places every body's blocks there), so
        // the tab sits over the first block's notch.
        Shape body = Union({ Box(0, capHeight, size.x, bodyBottom, { 0, kRadius, kRadius, kRadius }), cap, Notch(kInnerNotchLeft, bodyBottom) });
        // The left border of 84 holds the whole 80-unit dome, so a wide trigger stretches only the
        // flat part to its right.
        return Piece(size, { .left = 84, .bottom = 18, .right = 8, .top = capHeight + 8 }, body);
    }();
    return sprite;
}

const SpritePtr& CBlockTop()
{
    static const SpritePtr sprite = Piece(kArmSize, kArmBorder, ArmShape(kArmSize, false));
    return sprite;
}

const SpritePtr& CBlockMiddle()
{
    static const SpritePtr sprite = Piece(kArmSize, kArmBorder, ArmShape(kArmSize, true));
    return sprite;
}

const SpritePtr& CBlockSpine()
{
    constexpr Vector2 size { 24, 4 };
    // The box runs well past the 4-unit texture above and below, so only its sides get a rim and
    // the rows are identical, which lets it stretch to the body's height. kBodyIndent must fit in
    // the 22-unit left border for the spine to keep its width.
    static const SpritePtr sprite = Piece(size, { .left = 22, .right = 0 }, Box(0, -10, kBodyIndent, 20, {}));
    return sprite;
}

const SpritePtr& CBlockFoot()
{
    // The foot's top edge lies kFootHeight + the band above the body's bottom, whatever its
    // height, because the whole foot sits in the bottom border.
    constexpr float centre = 4;
    constexpr Vector2 size { 60, centre + kFootHeight + kBlockBandHeight };
    static const SpritePtr sprite = [&] {
        float footTop = centre, footBottom = size.y - kBlockBandHeight;
        // The first 4 rows hold nothing but spine and are what stretches. The tab is at the outer
        // position, since it meets the block that follows the whole C-block, not a nested one.
        Shape shape = Union({ Box(0, -10, kBodyIndent, footBottom, { 0, 0, 0, kRadius }),
            Box(0, footTop, size.x, footBottom, { 0, kRadius, kRadius, kRadius }), Notch(kNotchLeft, footBottom) });
        return Piece(size, { .left = 48, .bottom = kFootHeight + kBlockBandHeight, .right = 8, .top = 0 }, shape);
    }();
    return sprite;
}

const SpritePtr& ReporterBlock()
{
    constexpr float radius = 18;
    constexpr Vector2 size { 2 * radius + 4, 2 * radius + 4 };
    static const SpritePtr sprite = Piece(size, { .left = radius, .bottom = radius, .right = radius, .top = radius },
        Box(0, 0, size.x, size.y, AllCorners(radius)));
    return sprite;
}

const SpritePtr& Invisible()
{
    // Clear, yet bordered like the other pieces, so a trigger's body can use it as a sliced image.
    static const SpritePtr sprite = Sprite::Make({ .texture = Texture::Solid(4, 4, Color::Clear()), .border = { 1, 1, 1, 1 } });
    return sprite;
}

const SpritePtr& GhostBlock()
{
    // Rim and fill have the same shade here, so only alpha tells them apart.
    static const SpritePtr sprite = Piece(kStackSize, kStackBorder, StackShape(kStackSize),
        Paint { .rimWidth = 2.5f, .rimShade = 1, .fillAlpha = 0.45f, .fillShade = 1 });
    return sprite;
}

const SpritePtr& InputField()
{
    // The borders of 14 enclose the 12-unit corners plus the rim. kFieldHeight has to stay above
    // 28, or the top and bottom borders would meet.
    constexpr Vector2 size { 32, kFieldHeight };
    static const SpritePtr sprite = Piece(size, { .left = 14, .bottom = 14, .right = 14, .top = 14 },
        Box(0, 0, size.x, size.y, AllCorners(12)), Paint { .rimWidth = 1, .rimShade = 0.8f });
    return sprite;
}

const SpritePtr& RoundedButton()
{
    constexpr Vector2 size { 40, 40 };
    static const SpritePtr sprite = Piece(size, { .left = 18, .bottom = 18, .right = 18, .top = 18 },
        Box(0, 0, size.x, size.y, AllCorners(14)), Paint { .rimWidth = 2, .rimShade = 0.82f });
    return sprite;
}

const SpritePtr& WindowFrame()
{
    constexpr float radius = 14, border = kWindowInset + radius + 2;
    constexpr Vector2 size { 2 * border + 4, 2 * border + 4 };
    // The outer box reaches 10 units past the texture, so the rim appears only round the opening.
    // The 4-unit centre is clear and stretches over the window's content.
    static const SpritePtr sprite = Piece(size, { .left = border, .bottom = border, .right = border, .top = border },
        Subtract(Box(-10, -10, size.x + 10, size.y + 10, {}),
            Box(kWindowInset, kWindowInset, size.x - kWindowInset, size.y - kWindowInset, AllCorners(radius))),
        Paint { .rimWidth = 2, .rimShade = 0.7f });
    return sprite;
}

namespace {

// Icons are drawn on a 96 x 96 grid at one texture pixel per grid unit.
constexpr float kIconSize = 96;

SpritePtr Icon(const Shape& shape)
{
    // With both shades at 1 the icon is plain white with smooth edges, so its colour comes from
    // the tint alone.
    return Sprite::Make({ .texture = Rasterise({ kIconSize, kIconSize }, shape, Paint { .rimWidth = 0, .rimShade = 1 }, 1) });
}

} // namespace

const SpritePtr& Circle()
{
    // A radius of 47 leaves one pixel free at the texture's edge for the smoothing.
    static const SpritePtr sprite = Sprite::Make({ .texture = Rasterise({ kIconSize, kIconSize }, Ellipse({ 48, 48 }, { 47, 47 }),
        Paint { .rimWidth = 3, .rimShade = 0.85f }, 1) });
    return sprite;
}

const SpritePtr& PlayIcon()
{
    // Balanced by centroid, not by extent: (32 + 78 + 32) / 3 is about 47, close to the centre at
    // 48.
    static const SpritePtr sprite = Icon(Polygon({ { 32, 20 }, { 78, 48 }, { 32, 76 } }, 4));
    return sprite;
}

const SpritePtr& StopIcon()
{
    static const SpritePtr sprite = Icon(Box(24, 24, 72, 72, AllCorners(8)));
    return sprite;
}

const SpritePtr& BackIcon()
{
    static const SpritePtr sprite = Icon(Union({ Polygon({ { 14, 48 }, { 46, 20 }, { 46, 76 } }, 3), Box(40, 39, 80, 57, AllCorners(4)) }));
    return sprite;
}

const SpritePtr& FolderIcon()
{
    static const SpritePtr sprite = Icon(Union({ Box(12, 24, 46, 40, AllCorners(5)), Box(12, 32, 84, 76, AllCorners(7)) }));
    return sprite;
}

const SpritePtr& TrashIcon()
{
    static const SpritePtr sprite = [] {
        // The hollow is cut from the handle before the lid is joined, so although it reaches down
        // to y = 30 it leaves the lid whole.
        Shape lid = Union({ Box(20, 22, 76, 31, AllCorners(3)), Subtract(Box(37, 13, 59, 26, AllCorners(4)), Box(42, 18, 54, 30, {})) });
        Shape can = Polygon({ { 25, 36 }, { 71, 36 }, { 66, 82 }, { 30, 82 } }, 3);
        Shape slits = Union({ Box(36, 44, 41, 74, AllCorners(2)), Box(46, 44, 51, 74, AllCorners(2)), Box(56, 44, 61, 74, AllCorners(2)) });
        // The slits are taken out of the can alone. Rounding lifts the can's top to 33, which
        // keeps a 2-unit gap under the lid at 31.
        return Icon(Union({ lid, Subtract(can, slits) }));
    }();
    return sprite;
}

namespace {

// An arc over the top from the right, ending in a head that points down at the left.
Shape UndoShape()
{
    Shape ring = Subtract(Ellipse({ 52, 54 }, { 30, 30 }), Ellipse({ 52, 54 }, { 17, 17 }));
    // The straight leg spans x 69 to 82, just where the ring's band lies on the right (52 + 17 to
    // 52 + 30), and overlaps the half ring from y = 50 to 56.
    Shape arc = Union({ Intersect(ring, Box(0, 0, 96, 56, {})), Box(69, 50, 82, 74, AllCorners(3)) });
    Shape head = Polygon({ { 10, 50 }, { 44, 50 }, { 27, 76 } }, 3);
    return Union({ arc, head });
}

} // namespace

const SpritePtr& UndoIcon()
{
    static const SpritePtr sprite = Icon(UndoShape());
    return sprite;
}

const SpritePtr& RedoIcon()
{
    // Mirrors the sampled point rather than the shape; a reflection keeps distances, so edges stay
    // as smooth as in the undo icon.
    static const SpritePtr sprite = Icon([undo = UndoShape()](Vector2 p) { return undo({ 96 - p.x, p.y }); });
    return sprite;
}

const SpritePtr& ArrowIcon(int quarterTurnsClockwise)
{
    static const std::array<SpritePtr, 4> sprites = [] {
        std::array<SpritePtr, 4> turned;
        Shape up = Polygon({ { 48, 20 }, { 78, 68 }, { 18, 68 } }, 4);
        for (int turns = 0; turns < 4; ++turns)
            turned[std::size_t(turns)] = Icon([up, turns](Vector2 p) {
                // Sample the upright arrow at the point turned back.
                Vector2 q { p.x - 48, p.y - 48 };
                // One step maps the right-hand point (28, 0) to (0, -28), the upright tip, so one
                // turn points right, two down and three left.
                for (int i = 0; i < turns; ++i)
                    q = { q.y, -q.x };
                return up({ q.x + 48, q.y + 48 });
            });
        return turned;
    }();
    // The remainder of a negative number is negative, hence the added 4: -1 gives -1 + 4 = 3, the
    // left arrow.
    return sprites[std::size_t(((quarterTurnsClockwise % 4) + 4) % 4)];
}

const SpritePtr& SnailIcon()
{
    static const SpritePtr sprite = [] {
        // A round shell with a spiral's eye on a long foot, the head raised at the left.
        Shape shell = Union({ Subtract(Ellipse({ 60, 44 }, { 30, 30 }), Ellipse({ 60, 44 }, { 19, 19 })), Ellipse({ 60, 44 }, { 10, 10 }) });
        Shape foot = Box(6, 74, 92, 86, AllCorners(6));
        Shape head = Box(6, 46, 26, 82, AllCorners(10));
        // The stalks run down to y = 50, into the head that starts at 46, so they join it.
        Shape feelers = Union({ Polygon({ { 9, 50 }, { 15, 50 }, { 11, 30 }, { 5, 30 } }), Ellipse({ 8, 28 }, { 6, 6 }),
            Polygon({ { 18, 50 }, { 24, 50 }, { 28, 32 }, { 22, 32 } }), Ellipse({ 25, 30 }, { 6, 6 }) });
        return Icon(Subtract(Union({ shell, foot, head, feelers }), Box(26, 70, 31, 74, {})));
    }();
    return sprite;
}

const SpritePtr& StepIcon()
{
    // Rounding takes the triangle's tip to x = 61, leaving a 3-unit gap before the bar.
    static const SpritePtr sprite = Icon(Union({ Polygon({ { 20, 22 }, { 58, 48 }, { 20, 74 } }, 3), Box(64, 22, 76, 74, AllCorners(3)) }));
    return sprite;
}

const SpritePtr& ResetIcon()
{
    static const SpritePtr sprite = [] {
        // The last cut opens the ring's upper right quarter. The arrowhead sits on the upper end
        // of what remains, pointing clockwise into the gap.
        Shape ring = Subtract(Subtract(Ellipse({ 48, 52 }, { 32, 32 }), Ellipse({ 48, 52 }, { 20, 20 })), Box(48, 10, 90, 50, {}));
        Shape head = Polygon({ { 44, 6 }, { 70, 26 }, { 44, 46 } }, 2);
        return Icon(Union({ ring, head }));
    }();
    return sprite;
}

const SpritePtr& ZoomInIcon()
{
    static const SpritePtr sprite = Icon(Union({ Box(41, 18, 55, 78, AllCorners(3)), Box(18, 41, 78, 55, AllCorners(3)) }));
    return sprite;
}

const SpritePtr& ZoomOutIcon()
{
    // The same bar as the horizontal one in ZoomInIcon, so the two buttons match; change both
    // together.
    static const SpritePtr sprite = Icon(Box(18, 41, 78, 55, AllCorners(3)));
    return sprite;
}

const SpritePtr& FitIcon()
{
    static const SpritePtr sprite = [] {
        // dx and dy are 1 or -1 and point from the corner inwards. The min and max put the sides
        // in order, as Box needs left below right: x = 82 with dx = -1 gives 56 to 82.
        auto corner = [](float x, float y, float dx, float dy) {
            return Union({ Box(std::min(x, x + dx * 26), std::min(y, y + dy * 10), std::max(x, x + dx * 26), std::max(y, y + dy * 10), AllCorners(2)),
                Box(std::min(x, x + dx * 10), std::min(y, y + dy * 26), std::max(x, x + dx * 10), std::max(y, y + dy * 26), AllCorners(2)) });
        };
        return Icon(Union({ corner(14, 14, 1, 1), corner(82, 14, -1, 1), corner(14, 82, 1, -1), corner(82, 82, -1, -1) }));
    }();
    return sprite;
}

// Reads the alpha, 0 to 255, at a point measured from the region's corner, in the unstretched
// sprite; borders play no part.
int AlphaAt(const Sprite& sprite, Vector2 canvasUnits, float pixelsPerUnit)
{
    const Texture& texture = *sprite.GetTexture();
    Rect region = sprite.Region();
    // An empty region stands for the whole texture.
    if (region.width <= 0 || region.height <= 0)
        region = { 0, 0, float(texture.Width()), float(texture.Height()) };
    // Points off the texture read its nearest edge pixel. The clamp is to the texture, not the
    // region, and needs a texture of at least one pixel.
    int x = std::clamp(int(region.x + canvasUnits.x * pixelsPerUnit), 0, texture.Width() - 1);
    int y = std::clamp(int(region.y + canvasUnits.y * pixelsPerUnit), 0, texture.Height() - 1);
    return texture.Pixels()[(std::size_t(y) * std::size_t(texture.Width()) + std::size_t(x)) * 4 + 3];
}

} // namespace BlockSprites
