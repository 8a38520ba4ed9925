/*
 * Measures plain and rich text by splitting it into lines, and lines into font runs, then adding
 * the widths and stacking the heights. Measure answers from a cache that drops the least recently
 * used entry when full: _entries holds the results, newest first, and _index finds them by text,
 * size and style. MeasureRich sends each piece through Measure, so pieces are cached one by one.
 * The index keys view strings owned by the entries, so an entry must leave the index before its
 * text changes or goes away.
 */
#include "ui/text_measure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>

namespace qx5 {
namespace {

// Stand-in metrics in em when no font file was found: DejaVu Sans's averages, and full-width
// East Asian glyphs one em wide. Enough for headless tools to lay out without fonts.
constexpr float kApproxAdvanceEm = 0.6f;
constexpr float kApproxWideAdvanceEm = 1.0f;
// At 20 px these give a line of 24 px with its baseline 18.6 px down.
constexpr float kApproxLineHeightEm = 1.2f;
constexpr float kApproxAscentEm = 0.93f;

struct CodepointRange {
    char32_t first;
    char32_t last;
};

// Full-width blocks: Hangul Jamo, CJK radicals to Yi, Hangul syllables, CJK compatibility,
// full-width forms, the supplementary ideographs.
constexpr std::array kWideRanges {
    CodepointRange { 0x1100, 0x115F },
    CodepointRange { 0x2E80, 0xA4CF },
    CodepointRange { 0xAC00, 0xD7A3 },
    CodepointRange { 0xF900, 0xFAFF },
    CodepointRange { 0xFF00, 0xFF60 },
    CodepointRange { 0x20000, 0x3FFFD },
};

[[nodiscard]] bool IsWide(char32_t codepoint)
{
    return std::any_of(kWideRanges.begin(), kWideRanges.end(),
        [codepoint](const CodepointRange& range) { return codepoint >= range.first && codepoint <= range.last; });
}

[[nodiscard]] float ApproxWidthEm(std::string_view utf8)
{
    // NextCodepoint moves offset forward, which is what ends the loop. Two Latin letters and one
    // ideograph give 0.6 + 0.6 + 1 = 2.2 em.
    float widthEm = 0;
    for (std::size_t offset = 0; offset < utf8.size();)
        widthEm += IsWide(NextCodepoint(utf8, offset)) ? kApproxWideAdvanceEm : kApproxAdvanceEm;
    return widthEm;
}

struct LineMetrics {
    float width { 0 };
    float height { 0 };
    float ascent { 0 };
};

// One line's share of the whole: the widest line, heights stacked, the first line's baseline.
void AddLine(TextMetrics& total, const LineMetrics& line)
{
    // A count of 0 marks the first line, which alone sets lineHeight and ascent. Lines of 24 and
    // 12 give a height of 36 and a lineHeight of 24.
    if (total.lineCount == 0) {
        total.lineHeight = line.height;
        total.ascent = line.ascent;
    }
    total.width = std::max(total.width, line.width);
    total.height += line.height;
    ++total.lineCount;
}

[[nodiscard]] bool IsMeasurableSize(float sizePx) { return sizePx > 0 && std::isfinite(sizePx); }

} // namespace

std::size_t TextMeasurer::KeyHash::operator()(const KeyView& key) const noexcept
{
    const std::size_t text = std::hash<std::string_view> {}(key.text);
    // The size takes part by its exact bits, shifted up to leave the low byte to the style.
    const std::size_t look = (static_cast<std::size_t>(std::bit_cast<std::uint32_t>(key.sizePx)) << 8)
        | static_cast<std::size_t>(key.style);
    return text ^ (look + 0x9E3779B97F4A7C15ull + (text << 6) + (text >> 2));
}

// A capacity of 0 is raised to 1, because Remember reuses the last entry when full and needs one
// to exist.
TextMeasurer::TextMeasurer(TextMeasurerDef def)
    : _fonts(def.fonts != nullptr ? *def.fonts : FontLibrary::Shared())
    , _capacity(std::max<std::size_t>(1, def.cacheCapacity))
{
    // Buckets for the whole capacity up front: no rehash, so a hit never allocates.
    _index.reserve(_capacity);
}

TextMeasurer& TextMeasurer::Shared()
{
    static TextMeasurer measurer;
    return measurer;
}

TextMetrics TextMeasurer::Measure(std::string_view utf8, float fontSizePx, FontStyle style)
{
    // Zero, negative, infinite and NaN sizes give empty metrics and never reach the cache.
    if (!IsMeasurableSize(fontSizePx))
        return {};
    if (auto found = _index.find(KeyView { utf8, fontSizePx, style }); found != _index.end()) {
        // Splicing moves the list node without copying it, so the iterator held by the index stays
        // valid. Even a hit thus changes the measurer.
        _entries.splice(_entries.begin(), _entries, found->second);
        return found->second->metrics;
    }
    const TextMetrics metrics = MeasureUncached(utf8, fontSizePx, style);
    Remember(utf8, fontSizePx, style, metrics);
    return metrics;
}

TextMetrics TextMeasurer::MeasureRich(const RichText& text, float fontSizePx, FontStyle style)
{
    TextMetrics total;
    LineMetrics line;
    bool lineHasHeight = false;
    const auto finishLine = [&] {
        // A line to which no run gave a height, as when there are no runs at all, takes that of
        // empty text in the base size and style.
        if (!lineHasHeight) {
            const TextMetrics empty = Measure({}, fontSizePx, style);
            line.height = empty.lineHeight;
            line.ascent = empty.ascent;
        }
        AddLine(total, line);
        line = {};
        lineHasHeight = false;
    };
    for (const RichTextRun& run : text.runs) {
        const float sizePx = run.sizePx.value_or(fontSizePx);
        const FontStyle runStyle = style | (run.bold ? FontStyle::Bold : FontStyle::Regular)
            | (run.italic ? FontStyle::Italic : FontStyle::Regular);
        std::string_view rest = run.text;
        while (true) {
            const std::size_t feed = rest.find('\n');
            const std::string_view piece = rest.substr(0, feed);
            // A line feed is part of the line it ends, so even an empty piece before one
            // gives that line this run's height.
            if (!piece.empty() || feed != std::string_view::npos) {
                const TextMetrics metrics = Measure(piece, sizePx, runStyle);
                line.width += metrics.width;
                line.height = std::max(line.height, metrics.lineHeight);
                line.ascent = std::max(line.ascent, metrics.ascent);
                lineHasHeight = true;
            }
            if (feed == std::string_view::npos)
                break;
            finishLine();
            rest.remove_prefix(feed + 1);
        }
    }
    // The last line has no feed to close it, so it is closed here; text ending in a feed therefore
    // gains an empty last line.
    finishLine();
    return total;
}

void TextMeasurer::ClearCache()
{
    // The index goes first, since its keys view the strings in the entries.
    _index.clear();
    _entries.clear();
}

TextMetrics TextMeasurer::MeasureUncached(std::string_view utf8, float fontSizePx, FontStyle style)
{
    TextMetrics total;
    while (true) {
        // Each feed starts another line, so "a\n" measures as two lines and empty text as one.
        const std::size_t feed = utf8.find('\n');
        const TextMetrics line = MeasureLine(utf8.substr(0, feed), fontSizePx, style);
        AddLine(total, { line.width, line.lineHeight, line.ascent });
        if (feed == std::string_view::npos)
            return total;
        utf8.remove_prefix(feed + 1);
    }
}

TextMetrics TextMeasurer::MeasureLine(std::string_view line, float fontSizePx, FontStyle style)
{
    const int pixelSize = FontPixelSize(fontSizePx);
    // Fonts are opened at a whole pixel size and the results scaled back. If 13.5 were opened at
    // 14, a width of 100 would count as about 96.4.
    const float scale = fontSizePx / static_cast<float>(pixelSize);
    LineMetrics metrics;
    const auto addHeight = [&](TTF_Font* font) {
        const float height = font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) * scale : kApproxLineHeightEm * fontSizePx;
        const float ascent = font != nullptr ? static_cast<float>(TTF_FontAscent(font)) * scale : kApproxAscentEm * fontSizePx;
        metrics.height = std::max(metrics.height, height);
        metrics.ascent = std::max(metrics.ascent, ascent);
    };
    _fonts.SplitRuns(line, _runs);
    // An empty line has no runs, so the font for a space supplies its height while the width stays
    // 0.
    if (_runs.runs.empty())
        addHeight(_fonts.Font(_fonts.FamilyFor(U' '), pixelSize, style));
    for (const FontRun& run : _runs.runs) {
        TTF_Font* font = _fonts.Font(run.family, pixelSize, style);
        int widthPx = 0;
        int heightPx = 0;
        // TTF_SizeUTF8 returns 0 on success. On failure only the width is estimated; the height
        // still comes from the font if there is one.
        if (font != nullptr && TTF_SizeUTF8(font, _runs.CString(run), &widthPx, &heightPx) == 0)
            metrics.width += static_cast<float>(widthPx) * scale;
        else
            metrics.width += ApproxWidthEm(_runs.View(run)) * fontSizePx;
        addHeight(font);
    }
    return TextMetrics { metrics.width, metrics.height, metrics.height, metrics.ascent, 1 };
}

void TextMeasurer::Remember(std::string_view utf8, float fontSizePx, FontStyle style, const TextMetrics& metrics)
{
    if (_index.size() >= _capacity) {
        // Reuse the least recently used entry; its string keeps its buffer when it can.
        const auto oldest = std::prev(_entries.end());
        // This must come before the text is overwritten: the key views that string, and a changed
        // key could no longer be found under its hash.
        _index.erase(KeyView { oldest->text, oldest->sizePx, oldest->style });
        _entries.splice(_entries.begin(), _entries, oldest);
        Entry& entry = _entries.front();
        entry.text.assign(utf8);
        entry.sizePx = fontSizePx;
        entry.style = style;
        entry.metrics = metrics;
    } else {
        _entries.push_front(Entry { std::string(utf8), fontSizePx, style, metrics });
    }
    // The key is built from the entry's own string, not from the caller's text, which may be gone
    // after the call. List nodes do not move, so the view and the iterator stay valid.
    const Entry& entry = _entries.front();
    _index.emplace(KeyView { entry.text, entry.sizePx, entry.style }, _entries.begin());
}

TextMetrics MeasureText(std::string_view utf8, float fontSizePx, FontStyle style)
{
    return TextMeasurer::Shared().Measure(utf8, fontSizePx, style);
}

TextMetrics MeasureRichText(const RichText& text, float fontSizePx, FontStyle style)
{
    return TextMeasurer::Shared().MeasureRich(text, fontSizePx, style);
}

} // namespace qx5
