/*
 * Parses label markup in three passes. The text is first cut into text and tag tokens, then open
 * and close tags are paired through a stack, and last the tokens are replayed with a stack of
 * looks to build the runs. The pairing has to finish before the replay, since whether an open tag
 * counts depends on a close tag further on. Tokens only view the caller's markup; the runs copy
 * what they keep.
 */
#include "ui/rich_text_markup.h"

#include <array>
#include <charconv>
#include <cmath>

namespace qx5 {
namespace {

enum class TagKind : std::uint8_t { Bold, Italic, Color, Size };

struct TagName {
    std::string_view name;
    TagKind kind;
    bool takesValue;
};

constexpr std::array kTagNames {
    TagName { "b", TagKind::Bold, false },
    TagName { "i", TagKind::Italic, false },
    TagName { "color", TagKind::Color, true },
    TagName { "size", TagKind::Size, true },
};

struct NamedColor {
    std::string_view name;
    MarkupColor color {};
};

// The names Unity's rich text knows.
constexpr std::array kNamedColors {
    NamedColor { "aqua", { 0x00, 0xFF, 0xFF, 0xFF } },
    NamedColor { "black", { 0x00, 0x00, 0x00, 0xFF } },
    NamedColor { "blue", { 0x00, 0x00, 0xFF, 0xFF } },
    NamedColor { "brown", { 0xA5, 0x2A, 0x2A, 0xFF } },
    NamedColor { "cyan", { 0x00, 0xFF, 0xFF, 0xFF } },
    NamedColor { "darkblue", { 0x00, 0x00, 0xA0, 0xFF } },
    NamedColor { "fuchsia", { 0xFF, 0x00, 0xFF, 0xFF } },
    NamedColor { "green", { 0x00, 0x80, 0x00, 0xFF } },
    NamedColor { "grey", { 0x80, 0x80, 0x80, 0xFF } },
    NamedColor { "lightblue", { 0xAD, 0xD8, 0xE6, 0xFF } },
    NamedColor { "lime", { 0x00, 0xFF, 0x00, 0xFF } },
    NamedColor { "magenta", { 0xFF, 0x00, 0xFF, 0xFF } },
    NamedColor { "maroon", { 0x80, 0x00, 0x00, 0xFF } },
    NamedColor { "navy", { 0x00, 0x00, 0x80, 0xFF } },
    NamedColor { "olive", { 0x80, 0x80, 0x00, 0xFF } },
    NamedColor { "orange", { 0xFF, 0xA5, 0x00, 0xFF } },
    NamedColor { "purple", { 0x80, 0x00, 0x80, 0xFF } },
    NamedColor { "red", { 0xFF, 0x00, 0x00, 0xFF } },
    NamedColor { "silver", { 0xC0, 0xC0, 0xC0, 0xFF } },
    NamedColor { "teal", { 0x00, 0x80, 0x80, 0xFF } },
    NamedColor { "white", { 0xFF, 0xFF, 0xFF, 0xFF } },
    NamedColor { "yellow", { 0xFF, 0xFF, 0x00, 0xFF } },
};

// Larger sizes would only open absurd fonts; such a tag shows literally.
constexpr float kMaxMarkupSizePx = 1000.0f;

// The look in force at a point of the text.
struct Look {
    bool bold { false };
    bool italic { false };
    std::optional<MarkupColor> color {};
    std::optional<float> sizePx {};
    bool operator==(const Look&) const = default;
};

enum class TokenType : std::uint8_t { Text, Open, Close };

struct Token {
    TokenType type { TokenType::Text };
    TagKind kind { TagKind::Bold };
    std::string_view source; // the bytes as written, shown when the tag is not markup
    MarkupColor color {};
    float sizePx { 0 };
    // Set by MatchTags on both tags of a pair; a tag left false is shown as its source.
    bool matched { false };
};

// Needs at least two characters, as it reads exactly two. The end check rejects a half-valid pair:
// "1g" parses as 1 but stops after one character.
[[nodiscard]] std::optional<std::uint8_t> HexByte(std::string_view two)
{
    std::uint8_t value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (error != std::errc() || end != two.data() + 2)
        return std::nullopt;
    return value;
}

[[nodiscard]] std::optional<MarkupColor> ParseColor(std::string_view value)
{
    for (const NamedColor& named : kNamedColors) {
        // Names compare exactly, so "Red" is no colour.
        if (named.name == value)
            return named.color;
    }
    if (value.size() != 7 && value.size() != 9)
        return std::nullopt;
    if (value[0] != '#')
        return std::nullopt;
    std::array<std::uint8_t, 4> channels { 0, 0, 0, 0xFF };
    // Seven characters give i = 0 to 2 and leave alpha at 0xFF; nine give i = 0 to 3, the last
    // pair at offset 7 being alpha.
    for (std::size_t i = 0; 1 + 2 * i < value.size(); ++i) {
        const auto channel = HexByte(value.substr(1 + 2 * i, 2));
        if (!channel)
            return std::nullopt;
        channels[i] = *channel;
    }
    return MarkupColor { channels[0], channels[1], channels[2], channels[3] };
}

[[nodiscard]] std::optional<float> ParseSize(std::string_view value)
{
    // Digits with an optional fraction: no sign, exponent or spaces, as a label author writes it.
    if (value.empty() || value.front() < '0' || value.front() > '9')
        return std::nullopt;
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size, std::chars_format::fixed);
    // The whole value must be used up, so "12px" and "1e3" fail where parsing stops, and "0" fails
    // as not positive.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0) || size > kMaxMarkupSizePx)
        return std::nullopt;
    return size;
}

// `inside` is what stands between '<' and '>'. Fills the tag's fields; false when it is not markup.
[[nodiscard]] bool ParseTag(std::string_view inside, Token& token)
{
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing)
        inside.remove_prefix(1);
    const auto equals = inside.find('=');
    const std::string_view name = inside.substr(0, equals);
    for (const TagName& tag : kTagNames) {
        if (tag.name != name)
            continue;
        // The token is written before the value is checked, so on false it may be half filled and
        // the caller must drop it.
        token.kind = tag.kind;
        token.type = closing ? TokenType::Close : TokenType::Open;
        // Tags without a value must have no '=' at all: "<b=1>" and "</color=red>" both stay text.
        if (closing || !tag.takesValue)
            return equals == std::string_view::npos;
        if (equals == std::string_view::npos)
            return false;
        const std::string_view value = inside.substr(equals + 1);
        if (tag.kind == TagKind::Color) {
            const auto color = ParseColor(value);
            token.color = color.value_or(MarkupColor {});
            return color.has_value();
        }
        const auto size = ParseSize(value);
        token.sizePx = size.value_or(0);
        return size.has_value();
    }
    return false;
}

[[nodiscard]] std::vector<Token> Tokenize(std::string_view markup)
{
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t at = markup.find('<');
    while (at != std::string_view::npos) {
        const std::size_t close = markup.find('>', at + 1);
        // With no '>' left, no later '<' can form a tag either, so the rest becomes one text
        // token.
        if (close == std::string_view::npos)
            break;
        Token tag;
        if (ParseTag(markup.substr(at + 1, close - at - 1), tag)) {
            if (at > textStart)
                tokens.push_back(Token { .source = markup.substr(textStart, at - textStart) });
            tag.source = markup.substr(at, close + 1 - at);
            tokens.push_back(tag);
            textStart = close + 1;
            at = markup.find('<', textStart);
        } else {
            // Not a tag: the '<' is text, and a tag may still start after it ("a <<b>").
            at = markup.find('<', at + 1);
        }
    }
    if (textStart < markup.size())
        tokens.push_back(Token { .source = markup.substr(textStart) });
    return tokens;
}

// A close tag is markup only when it closes the innermost open tag; the rest stay literal.
void MatchTags(std::vector<Token>& tokens)
{
    // Indices of open tags still waiting for a close. An unclosed tag stays on top and blocks
    // those beneath: in "<b><i>x</b>" the close meets the italic tag, nothing pairs, and the whole
    // string shows literally.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.type == TokenType::Open) {
            open.push_back(i);
        } else if (token.type == TokenType::Close && !open.empty() && tokens[open.back()].kind == token.kind) {
            token.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

// Works on a copy, so the enclosing look survives on the stack and returns when the tag closes.
[[nodiscard]] Look Apply(Look look, const Token& tag)
{
    switch (tag.kind) {
    case TagKind::Bold: look.bold = true; break;
    case TagKind::Italic: look.italic = true; break;
    case TagKind::Color: look.color = tag.color; break;
    case TagKind::Size: look.sizePx = tag.sizePx; break;
    }
    return look;
}

// Keeps neighbouring runs different in look and never empty. Text on both sides of an empty pair
// joins up: "a<b></b>c" becomes the single run "ac".
void Append(std::vector<RichTextRun>& runs, const Look& look, std::string_view text)
{
    if (text.empty())
        return;
    if (!runs.empty()) {
        RichTextRun& last = runs.back();
        if (Look { last.bold, last.italic, last.color, last.sizePx } == look) {
            last.text += text;
            return;
        }
    }
    runs.push_back(RichTextRun { .text = std::string(text), .bold = look.bold, .italic = look.italic, .color = look.color, .sizePx = look.sizePx });
}

} // namespace

RichText ParseRichText(std::string_view markup)
{
    std::vector<Token> tokens = Tokenize(markup);
    MatchTags(tokens);
    RichText result;
    // The bottom entry is the widget's own look. It is never popped, because each matched close
    // follows its own matched open and pairs nest. For "<b>x<i>y</i></b>" the stack grows to three
    // looks and shrinks back to one.
    std::vector<Look> looks { Look {} };
    for (const Token& token : tokens) {
        // An unmatched tag takes the look around it and usually merges with the text beside it.
        if (token.type == TokenType::Text || !token.matched)
            Append(result.runs, looks.back(), token.source);
        else if (token.type == TokenType::Open)
            looks.push_back(Apply(looks.back(), token));
        else
            looks.pop_back();
    }
    // Built from the finished runs, so literal tags are part of the plain text and matched ones
    // are not.
    for (const RichTextRun& run : result.runs)
        result.plainText += run.text;
    return result;
}

} // namespace qx5
