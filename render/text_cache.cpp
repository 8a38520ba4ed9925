/*
 * Turns lines of text into white textures and keeps the most recently used ones. Line looks the
 * request up in a hash index over a list ordered by use; a hit moves its entry to the front, and a
 * miss evicts the last entry when the cache is full and calls Rasterise. The index keys view
 * strings owned by the list, so the two must change together.
 */
#include "text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace qx5 {

std::size_t TextCache::KeyHash::operator()(const KeyView& key) const noexcept
{
    std::size_t hash = std::hash<std::string_view> {}(key.text);
    hash ^= std::size_t(key.pixelSize) * 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    hash ^= std::size_t(key.style) + 0x9E3779B9u + (hash << 6) + (hash >> 2);
    return hash;
}

// At least one entry is kept, because a capacity of 0 would have Line evict from an empty list.
TextCache::TextCache(TextCacheDef def)
    : _renderer(def.renderer), _fonts(def.fonts ? *def.fonts : FontLibrary::Shared()), _capacity(std::max<std::size_t>(1, def.capacity))
{
}

TextCache::~TextCache()
{
    for (Entry& entry : _entries)
        if (entry.line.texture)
            SDL_DestroyTexture(entry.line.texture);
}

// The reference holds until a later miss evicts the entry. Lines without a texture are cached too,
// so a failed one is not retried while it stays.
const TextLine& TextCache::Line(std::string_view utf8, int pixelSize, FontStyle style)
{
    if (auto found = _index.find(KeyView { utf8, pixelSize, style }); found != _index.end()) {
        ++_hits;
        _entries.splice(_entries.begin(), _entries, found->second);
        return found->second->line;
    }
    ++_misses;
    if (_index.size() >= _capacity) {
        Entry& oldest = _entries.back();
        // Erased first, since the key views text that pop_back frees.
        _index.erase(KeyView { oldest.text, oldest.pixelSize, oldest.style });
        if (oldest.line.texture)
            SDL_DestroyTexture(oldest.line.texture);
        _entries.pop_back();
    }
    _entries.push_front(Entry { std::string(utf8), pixelSize, style, Rasterise(utf8, pixelSize, style) });
    Entry& entry = _entries.front();
    // The key must view the entry's own string, because the caller's may be gone by the next call.
    _index.emplace(KeyView { entry.text, entry.pixelSize, entry.style }, _entries.begin());
    return entry.line;
}

TextLine TextCache::Rasterise(std::string_view utf8, int pixelSize, FontStyle style)
{
    _fonts.SplitRuns(utf8, _runs);
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const FontRun& run : _runs.runs) {
        TTF_Font* font = _fonts.Font(run.family, pixelSize, style);
        if (!font || run.length == 0)
            continue;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, _runs.CString(run), SDL_Color { 255, 255, 255, 255 });
        if (!surface)
            continue;
        pieces.push_back({ surface, TTF_FontAscent(font) });
        width += surface->w;
        ascent = std::max(ascent, TTF_FontAscent(font));
        // Ascent and descent are maximised separately: runs of ascent 15, height 19 and ascent 14,
        // height 20 give 15 + 6 = 21.
        descent = std::max(descent, surface->h - TTF_FontAscent(font));
    }
    TextLine line { .widthPx = width, .heightPx = ascent + descent, .ascentPx = ascent };
    if (pieces.empty() || width == 0 || line.heightPx <= 0) {
        for (Piece& piece : pieces)
            SDL_FreeSurface(piece.surface);
        return line;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, line.heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(canvas, nullptr, 0);
    int x = 0;
    for (Piece& piece : pieces) {
        // Copy, not blend: runs do not overlap, and blending onto the clear canvas would
        // darken the glyphs' anti-aliased edges.
        SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
        // Lowers shorter ascents onto the shared baseline: a run of ascent 14 in a line of 15
        // starts at row 1.
        SDL_Rect at { x, ascent - piece.ascent, piece.surface->w, piece.surface->h };
        SDL_BlitSurface(piece.surface, nullptr, canvas, &at);
        x += piece.surface->w;
        SDL_FreeSurface(piece.surface);
    }
    line.texture = SDL_CreateTextureFromSurface(_renderer, canvas);
    SDL_FreeSurface(canvas);
    if (line.texture)
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return line;
}

} // namespace qx5
