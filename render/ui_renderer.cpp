/*
 * Paints a finished draw list through SDL, item by item in list order, so later items cover
 * earlier ones. Each item sets its clip, then lays down its effect copies, a text's selection, its
 * body and last its caret. An image body becomes a filled rectangle, one scaled copy or nine
 * pieces, while a text body becomes one copy per cached run. Effects reuse the same body path with
 * an offset and an overriding colour. Clip and texture tint are state that outlives a draw call,
 * so each item or copy sets its own before drawing.
 */
#include "ui_renderer.h"

#include "renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace qx5 {
namespace {

// Clamping comes before the cast because Uint8 would wrap: 1.2 gives 255, and 0.5 gives 127.5,
// rounded to 128.
Uint8 Channel(float value) { return Uint8(std::lround(Clamp01(value) * 255.0f)); }

// SDL keeps these values on the texture until they are set again, so a texture shared by several
// items needs this call before each tinted copy.
void Tint(SDL_Texture* texture, Color color)
{
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

// The alpha only shows through under the renderer's current draw blend mode, which is not set
// here.
void FillRect(Renderer& renderer, const Rect& rect, Color color)
{
    SDL_SetRenderDrawColor(renderer.Sdl(), Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_FRect target = renderer.ToTarget(rect);
    SDL_RenderFillRectF(renderer.Sdl(), &target);
}

// The sprite's texture; an effect's copy has its colour baked in (see Renderer::TintedTexture).
SDL_Texture* SpriteTexture(Renderer& renderer, const Sprite& sprite, const Color* effectColor)
{
    const Texture* texture = sprite.GetTexture().get();
    if (!texture)
        return nullptr;
    std::span<const std::uint8_t> bytes = texture->Pixels();
    // The source only points at the sprite's pixels. They are four bytes each, hence the byte
    // count divided by 4.
    TextureSource source {
        .id = texture->Id(),
        .version = texture->Version(),
        .widthPx = texture->Width(),
        .heightPx = texture->Height(),
        .pixels = { reinterpret_cast<const Rgba8*>(bytes.data()), bytes.size() / 4 },
    };
    return effectColor ? renderer.TintedTexture(source, *effectColor) : renderer.Texture(source);
}

// Sprite region in texture pixels (top-left origin, as SDL wants it).
Rect SourceRegion(const Sprite& sprite)
{
    // An empty region stands for the whole texture. That fallback dereferences the sprite's
    // texture, so DrawImage comes here only after SpriteTexture has returned one.
    Rect region = sprite.Region();
    if (region.width <= 0 || region.height <= 0)
        return { 0, 0, float(sprite.GetTexture()->Width()), float(sprite.GetTexture()->Height()) };
    return region;
}

// Three spans along one axis: border, stretched middle, border. Edges are whole pixels so the
// nine pieces meet without seams.
struct Spans {
    // Four edges bound three spans: span i runs from edge i to edge i + 1.
    std::array<float, 4> source;
    std::array<float, 4> target;
};

// Example: source 0 to 32 with borders of 8, drawn at 100 with length 50 and scale 1, gives source
// edges 0, 8, 24, 32 and target edges 100, 108, 142, 150.
Spans SliceAxis(float sourceStart, float sourceLength, float borderLow, float borderHigh, float targetStart,
    float targetLength, float scale)
{
    float low = borderLow * scale, high = borderHigh * scale;
    // Borders of 8 at scale 2 need 32 pixels; in a target of 20 both shrink by 0.625 to 10, and
    // the middle span becomes empty. The second test prevents a division by zero when there are no
    // borders and the length is negative.
    if (low + high > targetLength && low + high > 0) {
        float shrink = targetLength / (low + high);
        low *= shrink;
        high *= shrink;
    }
    Spans spans;
    spans.source = { sourceStart, sourceStart + borderLow, sourceStart + sourceLength - borderHigh, sourceStart + sourceLength };
    // Positions are rounded, not lengths, so neighbouring pieces share the very same edge. A start
    // of 10.4 with length 20.4 covers 10 to 31.
    float start = std::round(targetStart), end = std::round(targetStart + targetLength);
    spans.target = { start, std::round(targetStart + low), std::round(targetStart + targetLength - high), end };
    return spans;
}

// A piece of a sprite that is all one colour is drawn as a filled rectangle: SDL's software
// fill blends several times faster than a scaled, modulated copy, and the stretched edges and
// centre of panel sprites are usually one colour.
std::optional<Rgba8> UniformColor(const Texture& texture, const SDL_Rect& piece)
{
    // The piece must be non-empty and lie inside the texture, because the lookup below checks no
    // bounds. The scan stops at the first differing pixel, so a uniform piece costs a full read;
    // Pieces keeps the answer.
    std::span<const std::uint8_t> bytes = texture.Pixels();
    auto at = [&](int x, int y) {
        // Rows are packed without padding: in a texture 10 wide, pixel (3, 2) starts at byte (2 *
        // 10 + 3) * 4 = 92.
        std::size_t i = (std::size_t(y) * std::size_t(texture.Width()) + std::size_t(x)) * 4;
        return Rgba8 { bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3] };
    };
    Rgba8 first = at(piece.x, piece.y);
    for (int y = piece.y; y < piece.y + piece.h; ++y)
        for (int x = piece.x; x < piece.x + piece.w; ++x)
            if (at(x, y) != first)
                return std::nullopt;
    return first;
}

// Gives a filled piece the same product of texel and tint that a modulated copy would show, so
// filled and copied pieces match.
Color Modulate(Rgba8 texel, Color tint)
{
    return { texel.r / 255.0f * tint.r, texel.g / 255.0f * tint.g, texel.b / 255.0f * tint.b, texel.a / 255.0f * tint.a };
}

} // namespace

// The scan runs once per key. The texture's version is part of the key, so a new version is
// scanned afresh. The returned reference stays valid when other entries are added, as the map
// never moves its elements.
const UiRenderer::SlicePieces& UiRenderer::Pieces(const Sprite& sprite, const Rect& source)
{
    const Texture& texture = *sprite.GetTexture();
    SpriteBorder border = sprite.Border();
    SliceKey key { texture.Id(), texture.Version(), int(source.x), int(source.y), int(source.width), int(source.height),
        int(border.left), int(border.bottom), int(border.right), int(border.top) };
    auto found = _slices.find(key);
    if (found != _slices.end())
        return found->second;
    SlicePieces pieces;
    const int xs[4] = { key.x, key.x + key.left, key.x + key.w - key.right, key.x + key.w };
    // Texture rows run downwards, so the top border is cut first.
    const int ys[4] = { key.y, key.y + key.top, key.y + key.h - key.bottom, key.y + key.h };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            SDL_Rect piece { xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row] };
            // Keeps UniformColor from reading outside the pixels. A piece that fails stays without
            // a colour, and DrawSliced copies it instead.
            bool inside = piece.x >= 0 && piece.y >= 0 && piece.x + piece.w <= texture.Width() && piece.y + piece.h <= texture.Height();
            if (piece.w > 0 && piece.h > 0 && inside)
                pieces[std::size_t(row * 3 + column)] = UniformColor(texture, piece);
        }
    return _slices.emplace(key, pieces).first->second;
}

// The texture must already carry its modulation; tint here colours only the filled pieces.
void UiRenderer::DrawSliced(Renderer& renderer, SDL_Texture* texture, const Sprite& sprite, const Rect& rect, float scale,
    Color tint)
{
    Rect source = SourceRegion(sprite);
    SpriteBorder border = sprite.Border();
    const SlicePieces& pieces = Pieces(sprite, source);
    SDL_FRect target = renderer.ToTarget(rect);
    // Target rows run top-down like the texture's, so the top border comes first on y.
    Spans columns = SliceAxis(source.x, source.width, border.left, border.right, target.x, target.w, scale);
    Spans rows = SliceAxis(source.y, source.height, border.top, border.bottom, target.y, target.h, scale);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            SDL_Rect from { int(columns.source[column]), int(rows.source[row]),
                int(columns.source[column + 1] - columns.source[column]), int(rows.source[row + 1] - rows.source[row]) };
            SDL_FRect to { columns.target[column], rows.target[row], columns.target[column + 1] - columns.target[column],
                rows.target[row + 1] - rows.target[row] };
            // Drops missing borders and a middle squeezed to nothing.
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0)
                continue;
            // The index must follow the row-by-row layout that Pieces fills.
            if (const auto& uniform = pieces[std::size_t(row * 3 + column)]) {
                Color color = Modulate(*uniform, tint);
                SDL_SetRenderDrawColor(renderer.Sdl(), Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
                SDL_RenderFillRectF(renderer.Sdl(), &to);
            } else {
                SDL_RenderCopyF(renderer.Sdl(), texture, &from, &to);
            }
        }
}

namespace {

// A non-null effectColor marks an effect copy and replaces the item's own colour throughout.
void DrawImage(UiRenderer& self, Renderer& renderer, const DrawItem& item, const Rect& rect, Color color, const Color* effectColor)
{
    // An image scaled to nothing (a popup hidden by scale) covers no pixel; SDL would fill one.
    if (!(rect.width > 0 && rect.height > 0))
        return;
    if (!item.sprite) {
        FillRect(renderer, rect, effectColor ? *effectColor : color);
        return;
    }
    SDL_Texture* texture = SpriteTexture(renderer, *item.sprite, effectColor);
    if (!texture)
        return;
    // An effect's texture already contains its colour, so white leaves it alone; tinting again
    // would apply the colour twice.
    Tint(texture, effectColor ? Color::White() : color);
    if (item.mode == ImageDrawMode::Sliced) {
        // The effect colour is still needed here, because uniform pieces are filled from the
        // sprite's original pixels, not from the tinted texture.
        self.DrawSliced(renderer, texture, *item.sprite, rect, item.borderScale, effectColor ? *effectColor : color);
        return;
    }
    Rect region = SourceRegion(*item.sprite);
    SDL_Rect from { int(region.x), int(region.y), int(region.width), int(region.height) };
    SDL_FRect to = renderer.ToTarget(rect);
    SDL_RenderCopyF(renderer.Sdl(), texture, &from, &to);
}

// A run from the cache at the font's pixel size, scaled to the run's size (fractional sizes),
// its baseline on the line's. A colour given overrides the run's (effects).
void DrawRun(Renderer& renderer, const DrawTextLine& line, const DrawTextRun& run, Vector2 offset, const Color* color)
{
    // A text scaled to nothing (a popup hidden by scale) draws nothing, not a one-pixel glyph.
    if (!(run.fontSizePx > 0))
        return;
    int pixelSize = FontPixelSize(run.fontSizePx);
    const TextLine& cached = renderer.Text().Line(run.text, pixelSize, run.style);
    if (!cached.texture)
        return;
    // A run of 13.5 pixels rasterised at 14 would be scaled by about 0.96.
    float scale = run.fontSizePx / float(pixelSize);
    float baseline = line.topPx - line.ascentPx + offset.y;
    // Here y grows upwards and the rectangle starts at its bottom edge, which lies below the
    // baseline by height minus ascent. With a baseline of 88, ascent 12, height 16 and scale 1, it
    // spans 84 to 100.
    Rect rect { run.xPx + offset.x, baseline + float(cached.ascentPx) * scale - float(cached.heightPx) * scale,
        float(cached.widthPx) * scale, float(cached.heightPx) * scale };
    SDL_FRect to = renderer.ToTarget(rect);
    // Whole pixels at scale 1 keep glyphs as crisp as the rasteriser made them.
    if (scale == 1.0f) {
        to.x = std::round(to.x);
        to.y = std::round(to.y);
    }
    Tint(cached.texture, color ? *color : run.color);
    SDL_RenderCopyF(renderer.Sdl(), cached.texture, nullptr, &to);
}

void DrawTextBody(Renderer& renderer, const DrawItem& item, Vector2 offset, const Color* color)
{
    for (const DrawTextLine& line : item.text.lines)
        for (const DrawTextRun& run : line.runs)
            if (!run.text.empty())
                DrawRun(renderer, line, run, offset, color);
}

// A null color means the item's own colours. The offset goes to a copy of the rectangle, so the
// item stays unchanged for its next pass.
void DrawBody(UiRenderer& self, Renderer& renderer, const DrawItem& item, Vector2 offset, const Color* color)
{
    if (item.kind == DrawKind::Image) {
        Rect rect = item.rectPx;
        rect.x += offset.x;
        rect.y += offset.y;
        DrawImage(self, renderer, item, rect, item.color, color);
    } else {
        DrawTextBody(renderer, item, offset, color);
    }
}

void DrawEffects(UiRenderer& self, Renderer& renderer, const DrawItem& item)
{
    for (const DrawEffect& effect : item.effects) {
        Vector2 d = effect.distancePx;
        if (effect.kind == EffectKind::Shadow) {
            DrawBody(self, renderer, item, d, &effect.color);
            continue;
        }
        // Any kind but a shadow gets four diagonal copies: a distance of (1, -1) draws at (1, -1),
        // (1, 1), (-1, -1) and (-1, 1).
        for (Vector2 offset : { Vector2 { d.x, d.y }, Vector2 { d.x, -d.y }, Vector2 { -d.x, d.y }, Vector2 { -d.x, -d.y } })
            DrawBody(self, renderer, item, offset, &effect.color);
    }
}

void DrawItemWithEverything(UiRenderer& self, Renderer& renderer, const DrawItem& item)
{
    // An unclipped item must clear the clip explicitly, or it would inherit the previous item's.
    renderer.SetClip(item.clipped ? std::optional<Rect>(item.clipPx) : std::nullopt);
    DrawEffects(self, renderer, item);
    // The selection comes after the effects, so it also covers the text's shadow or outline.
    if (item.kind == DrawKind::Text)
        for (const Rect& selection : item.text.selectionPx)
            FillRect(renderer, selection, item.text.selectionColor);
    DrawBody(self, renderer, item, {}, nullptr);
    if (item.kind == DrawKind::Text && item.text.showCaret)
        FillRect(renderer, item.text.caretPx, item.color);
}

} // namespace

void UiRenderer::Draw(Renderer& renderer, World& world)
{
    BuildDrawList(world, _list);
    Draw(renderer, _list);
}

void UiRenderer::Draw(Renderer& renderer, const DrawList& list)
{
    for (const DrawCanvas& canvas : list.canvases)
        for (const DrawItem& item : canvas.items)
            DrawItemWithEverything(*this, renderer, item);
    // Frees later drawing from the last item's clip. A clip the caller had set before is not
    // restored.
    renderer.SetClip(std::nullopt);
}

} // namespace qx5
