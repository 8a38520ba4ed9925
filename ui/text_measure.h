#pragma once
// Measuring text with the real fonts, cached. Block layout asks for the same labels every
// frame, so a string measured before is answered from the cache without allocating.
//
// A line is split into runs by the font that draws each glyph (font.h) and every run is
// measured with TTF_SizeUTF8 on the shared handle. That is the width of the surface
// TTF_RenderUTF8_* draws for the run (SDL2_ttf shapes it with HarfBuzz, so kerning and
// hinting are included), which summing glyph advances would only approximate.
//
// Sizes are in canvas units (1 unit = 1 screen pixel at canvas scale 1). A fractional size is
// measured with the font at the nearest pixel size and scaled, so widths grow smoothly with size.
// Main thread only, like the fonts.
#include "ui/font.h"
#include "ui/rich_text_markup.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qx5 {

// All lengths in canvas units.
struct TextMetrics {
    float width { 0 };      // the widest line
    float height { 0 };     // the sum of the line heights
    float lineHeight { 0 }; // the first line's height: its top to the next line's top
    float ascent { 0 };     // the first line's top to its baseline
    int lineCount { 0 };    // line feeds + 1; 0 only for a size that measures nothing
    constexpr bool operator==(const TextMetrics&) const = default;
};

struct TextMeasurerDef {
    FontLibrary* fonts { nullptr }; // null: FontLibrary::Shared()
    // Distinct (text, size, style) entries kept; the least recently used goes first.
    std::size_t cacheCapacity { 4096 };
};

class TextMeasurer {
public:
    // Keeps a reference to the fonts: they must outlive the measurer.
    explicit TextMeasurer(TextMeasurerDef def = {});

    // The measurer of the app, over FontLibrary::Shared().
    [[nodiscard]] static TextMeasurer& Shared();

    // Line feeds break lines; a trailing one starts an empty last line; "" is one empty line.
    // Bad UTF-8 measures as U+FFFD. A size that is not positive (or NaN) measures all zero.
    // Without font files, widths and heights are approximate (about 0.6 em per Latin glyph).
    [[nodiscard]] TextMetrics Measure(std::string_view utf8, float fontSizePx, FontStyle style);

    // Rich text: on each line the runs' widths add up; a line is as tall as its tallest run
    // (a line feed belongs to the line it ends). Runs without a size use fontSizePx; a run's
    // bold and italic add to `style`. Every run is measured through the cache.
    [[nodiscard]] TextMetrics MeasureRich(const RichText& text, float fontSizePx, FontStyle style);

    // Entries in the cache, at most the capacity.
    [[nodiscard]] std::size_t CachedCount() const { return _index.size(); }
    // Forgets every measurement (after the fonts were swapped, say).
    void ClearCache();
    // The fonts measured with; the renderer draws with the same handles.
    [[nodiscard]] FontLibrary& Fonts() { return _fonts; }

private:
    struct Entry {
        std::string text;
        float sizePx;
        FontStyle style;
        TextMetrics metrics;
    };
    // Keys view the text stored in the entry (list nodes never move), so a lookup with the
    // caller's string_view builds no string.
    struct KeyView {
        std::string_view text;
        float sizePx;
        FontStyle style;
        bool operator==(const KeyView&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const KeyView& key) const noexcept;
    };
    using Entries = std::list<Entry>;

    [[nodiscard]] TextMetrics MeasureUncached(std::string_view utf8, float fontSizePx, FontStyle style);
    // One line, no line feeds: lineCount 1, the line as tall as the tallest font on it.
    [[nodiscard]] TextMetrics MeasureLine(std::string_view line, float fontSizePx, FontStyle style);
    void Remember(std::string_view utf8, float fontSizePx, FontStyle style, const TextMetrics& metrics);

    FontLibrary& _fonts;
    std::size_t _capacity;
    Entries _entries; // most recently used first
    std::unordered_map<KeyView, Entries::iterator, KeyHash> _index;
    FontRuns _runs; // scratch for splitting a line on a miss
};

// TextMeasurer::Shared().Measure / MeasureRich.
[[nodiscard]] TextMetrics MeasureText(std::string_view utf8, float fontSizePx, FontStyle style);
[[nodiscard]] TextMetrics MeasureRichText(const RichText& text, float fontSizePx, FontStyle style);

} // namespace qx5
