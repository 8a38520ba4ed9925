#pragma once
// Draws the UI's draw list (ui/draw_list.h) through the renderer: per canvas in sort order,
// every item back to front, each clipped to its mask.
//   images   - a plain rectangle, a sprite stretched to the rect, or nine-sliced (corners kept,
//              edges and centre stretched; borders in sprite pixels times the item's scale,
//              shrunk together when the rect is smaller than both borders);
//   text     - every run of every line from the text cache, tinted with its colour;
//              a focused input field's selection behind its text and its caret in front;
//   effects  - shadow and outline copies in their colour behind the item.
// Textures are uploaded once per renderer, text lines rasterised once per (text, size,
// style): an unchanged UI draws without allocating.
#include "render/picture.h"
#include "ui/draw_list.h"

#include <array>
#include <optional>
#include <unordered_map>

struct SDL_Texture;

namespace qx5 {

class Renderer;
class World;

class UiRenderer {
public:
    // Builds the draw list of every canvas of world and draws it.
    void Draw(Renderer& renderer, World& world);
    // Draws a list built elsewhere.
    void Draw(Renderer& renderer, const DrawList& list);

    // --- used by the drawing helpers ---
    void DrawSliced(Renderer& renderer, SDL_Texture* texture, const Sprite& sprite, const Rect& rect, float scale, Color tint);

private:
    // The nine pieces of a sliced sprite, row by row from the top: the colour of each piece
    // that is one colour throughout (drawn as a fill), none for the others.
    using SlicePieces = std::array<std::optional<Rgba8>, 9>;
    struct SliceKey {
        std::uint64_t id;
        std::uint32_t version;
        int x, y, w, h, left, bottom, right, top;
        bool operator==(const SliceKey&) const = default;
    };
    struct SliceKeyHash {
        std::size_t operator()(const SliceKey& k) const noexcept
        {
            return std::size_t(k.id * 0x9E3779B97F4A7C15ull) ^ (std::size_t(k.version) << 1) ^ std::size_t(k.x * 31 + k.y * 17 + k.w * 7 + k.h)
                ^ std::size_t((k.left * 131 + k.bottom * 37 + k.right * 11 + k.top) << 20);
        }
    };
    const SlicePieces& Pieces(const Sprite& sprite, const Rect& source);

    DrawList _list; // reused from frame to frame
    std::unordered_map<SliceKey, SlicePieces, SliceKeyHash> _slices;
};

} // namespace qx5
