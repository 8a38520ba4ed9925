#pragma once
// Lines of text rasterised once into textures and kept, so an unchanged label costs a look-up
// and a copy per frame. Glyphs are drawn white and tinted at draw time with the texture's
// colour modulation, which gives the same pixels as drawing them in the colour: one texture
// serves a text in every colour, so a colour change (a highlight) costs nothing.
//
// A line is split into runs by the font that draws each glyph (DejaVu Sans, WenQuanYi Micro
// Hei for what DejaVu lacks) with the font layer the measurer uses, so a drawn line is as
// wide as the measured one. Runs share a baseline. Main thread only.
#include "ui/font.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace qx5 {

struct TextCacheDef {
    SDL_Renderer* renderer { nullptr };
    FontLibrary* fonts { nullptr }; // null: FontLibrary::Shared()
    // Distinct (line, pixel size, style) textures kept; the least recently used goes first.
    std::size_t capacity { 2048 };
};

// One rasterised line; sizes in pixels of the font's pixel size.
struct TextLine {
    SDL_Texture* texture { nullptr }; // none for an empty line or when no font was found
    int widthPx { 0 };
    int heightPx { 0 };
    int ascentPx { 0 }; // top of the texture to the baseline
};

class TextCache {
public:
    explicit TextCache(TextCacheDef def);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The line (no line feeds) at a pixel size and style; rasterised on the first request.
    [[nodiscard]] const TextLine& Line(std::string_view utf8, int pixelSize, FontStyle style);

    [[nodiscard]] std::size_t Hits() const { return _hits; }
    [[nodiscard]] std::size_t Misses() const { return _misses; }
    [[nodiscard]] std::size_t Size() const { return _index.size(); }
    [[nodiscard]] FontLibrary& Fonts() { return _fonts; }

private:
    struct Entry {
        std::string text;
        int pixelSize;
        FontStyle style;
        TextLine line;
    };
    // Keys view the text kept in the entry (list nodes never move): a hit builds no string.
    struct KeyView {
        std::string_view text;
        int pixelSize;
        FontStyle style;
        bool operator==(const KeyView&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const KeyView& key) const noexcept;
    };
    using Entries = std::list<Entry>;

    [[nodiscard]] TextLine Rasterise(std::string_view utf8, int pixelSize, FontStyle style);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::size_t _capacity;
    Entries _entries; // most recently used first
    std::unordered_map<KeyView, Entries::iterator, KeyHash> _index;
    FontRuns _runs;
    std::size_t _hits { 0 };
    std::size_t _misses { 0 };
};

} // namespace qx5
