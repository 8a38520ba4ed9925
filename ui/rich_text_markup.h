#pragma once
// The rich text markup of labels, in the style of Unity's rich text:
//   <b>…</b>  <i>…</i>  <size=N>…</size>  <color=#RRGGBB>…</color>  <color=#RRGGBBAA>…</color>
//   <color=red>…</color> (names in rich_text_markup.cpp)
// Tags nest. A tag that is unknown, has a bad value, is never closed, or closes something
// other than the innermost open tag is not markup: it shows literally, as Unity shows it.
// Tag names are lower case; hex digits are either case. Parsing never fails.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx5 {

// A colour from markup, 8 bits per channel as written (#RRGGBBAA); alpha 255 when not given.
struct MarkupColor {
    std::uint8_t r { 0 }, g { 0 }, b { 0 }, a { 255 };
    constexpr bool operator==(const MarkupColor&) const = default;
};

// A stretch of text with one look. Unset colour and size mean the widget's own.
struct RichTextRun {
    std::string text;
    bool bold { false };
    bool italic { false };
    std::optional<MarkupColor> color {};
    std::optional<float> sizePx {}; // canvas units
    bool operator==(const RichTextRun&) const = default;
};

// Parsed markup: runs in reading order (adjacent runs always differ in look; no empty runs)
// and the text they show, tags stripped. Line feeds stay inside runs.
struct RichText {
    std::vector<RichTextRun> runs;
    std::string plainText;
};

[[nodiscard]] RichText ParseRichText(std::string_view markup);

} // namespace qx5
