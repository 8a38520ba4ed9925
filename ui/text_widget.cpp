/*
 * Turns a label's text into the sizes layout asks for and into positioned, coloured lines for the
 * renderer. Changing the text or its line limit rebuilds the cut shown form, bumps the shared
 * layout epoch and then calls TextChanged, in that order. LayoutLines, supplied by the subclass,
 * yields lines in canvas units; FillDrawItem scales them to pixels, stacks them from the top down
 * and adds the caret and selection during editing. Height measuring and drawing take their wrap
 * width from the same helper, so they break lines alike.
 */
#include "ui/text_widget.h"

#include "ui/draw_list.h"

#include <algorithm>

namespace qx5 {

namespace {

// Byte offset of the codepoint at `index` (the end when past it).
std::size_t ByteOffsetOfCodepoint(std::string_view text, int index)
{
    // Walks from the start because codepoints differ in byte length: in "a…b", index 2 gives byte
    // 4 (1 + 3). An index of zero or less gives 0.
    std::size_t offset = 0;
    for (int i = 0; i < index && offset < text.size(); ++i)
        (void)NextCodepoint(text, offset);
    return offset;
}

TextLineLayout SingleRunLine(std::string text, float size, FontStyle style)
{
    // Measured before the text is moved into the run. An empty text still gets a run of zero width
    // and a line height, so blank lines take up room.
    TextMetrics metrics = MeasureText(text, size, style);
    TextLineLayout line;
    line.width = metrics.width;
    line.height = metrics.lineHeight;
    line.ascent = metrics.ascent;
    line.runs.push_back({ .text = std::move(text), .fontSize = size, .style = style, .width = metrics.width });
    return line;
}

// Cuts a line to `width` canvas units, codepoint by codepoint, and ends it with an ellipsis;
// runs past the cut are dropped.
void CutWithEllipsis(TextLineLayout& line, float width)
{
    float used = 0;
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
        TextLineLayout::Run& run = line.runs[i];
        float room = width - used - MeasureText(kEllipsis, run.fontSize, run.style).width;
        if (used + run.width <= room) {
            used += run.width;
            continue;
        }
        std::string_view text = run.text;
        std::size_t keep = 0;
        for (std::size_t next = 0; next < text.size();) {
            (void)NextCodepoint(text, next);
            if (used + MeasureText(text.substr(0, next), run.fontSize, run.style).width > room)
                break;
            // Advances only past whole codepoints, so the cut never splits a UTF-8 sequence. If
            // not even the first one fits, keep stays 0 and the run becomes the ellipsis alone.
            keep = next;
        }
        run.text = std::string(text.substr(0, keep)) + std::string(kEllipsis);
        run.width = MeasureText(run.text, run.fontSize, run.style).width;
        line.runs.resize(i + 1);
        // The width is recomputed because the caller aligns the line by it.
        line.width = used + run.width;
        return;
    }
}

} // namespace

std::optional<std::string> ShownForm(std::string_view text, int lineLimit)
{
    // Stays empty until something is left out, so a text within the limits is never copied.
    std::optional<std::string> shown;
    // Starts the cut form with the text up to here, the first time something is left out.
    auto cutAt = [&](std::size_t at) {
        if (!shown)
            shown.emplace(text.substr(0, at));
    };
    int lines = 1;
    int onLine = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (text[offset] == '\n' && lines == kMaxShownLines) {
            cutAt(start);
            // The last line may already end in the ellipsis from its own cut; a second one is not
            // added.
            if (!shown->ends_with(kEllipsis))
                *shown += kEllipsis;
            break;
        }
        if (text[offset] == '\n') {
            ++lines;
            onLine = 0;
            ++offset;
        } else if (onLine >= lineLimit) {
            // The rest of this line is not shown; the text goes on at the next line feed.
            cutAt(start);
            *shown += kEllipsis;
            // Stops on the line feed itself, so the next pass copies it and starts a new line
            // count. With a limit of 3, "abcd\nef" becomes "abc…\nef", while "abc\nef" is not cut.
            const std::size_t feed = text.find('\n', offset);
            offset = feed == std::string_view::npos ? text.size() : feed;
            continue;
        } else {
            (void)NextCodepoint(text, offset);
            ++onLine;
        }
        if (shown)
            shown->append(text.substr(start, offset - start));
    }
    return shown;
}

float TextWidget::PreferredWidth() const
{
    float width = MeasureUnwrapped().width;
    return _maxPreferredWidth > 0 ? std::min(width, _maxPreferredWidth) : width;
}

void TextWidget::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    // The shown form must be current before TextChanged runs, since an override may read it.
    UpdateShown();
    ++detail::gLayoutEpoch;
    TextChanged();
}

void TextWidget::SetShownLineLimit(int codepoints)
{
    // Clamped before the comparison, so 0 and -5 both count as 1 and repeating them changes
    // nothing.
    codepoints = std::max(1, codepoints);
    if (codepoints == _shownLineLimit)
        return;
    _shownLineLimit = codepoints;
    UpdateShown();
    ++detail::gLayoutEpoch;
    TextChanged();
}

void TextWidget::UpdateShown()
{
    std::optional<std::string> shown = ShownForm(_text, _shownLineLimit);
    // Makes a new string instead of editing the old one, which copies of the widget may share.
    // Null makes ShownText fall back to the full text.
    _shown = shown ? std::make_shared<const std::string>(std::move(*shown)) : nullptr;
}

float TextWidget::WrapWidth() const
{
    // Zero tells LayoutLines not to wrap; an owner without a RectTransform gets the same.
    if (_horizontalOverflow != HorizontalOverflow::Wrap)
        return 0;
    RectTransform* rect = RectTransform::Of(Owner());
    return rect ? rect->GetRect().width : 0;
}

float TextWidget::PreferredHeight() const
{
    float wrapWidth = WrapWidth();
    if (wrapWidth <= 0)
        return MeasureUnwrapped().height;
    std::vector<TextLineLayout> lines;
    LayoutLines(wrapWidth, lines);
    float height = 0;
    for (auto& line : lines)
        height += line.height;
    return height;
}

void TextWidget::FillDrawItem(DrawItem& item, const DrawContext& context) const
{
    item.kind = DrawKind::Text;
    DrawText& out = item.text;
    std::vector<TextLineLayout> lines;
    LayoutLines(WrapWidth(), lines);
    float scale = context.scale;
    Rect r = context.rectPx;
    // An edited text that does not fit shows its end, where typing goes, inside the rect.
    bool showEnd = false;
    if (_horizontalOverflow == HorizontalOverflow::Ellipsis && !lines.empty()) {
        lines.resize(1);
        // Lines are still in canvas units here, so the pixel rect is divided by the scale; a scale
        // of zero gives no width instead of a division by zero.
        float width = scale > 0 ? r.width / scale : 0;
        if (lines.front().width > width + 0.01f) {
            showEnd = _editState.focused;
            if (!showEnd)
                CutWithEllipsis(lines.front(), width);
        }
        if (showEnd) {
            // Clipped at the rect's sides only: line heights may pass its top and bottom.
            Rect sides { r.x, r.y - r.height, r.width, 3 * r.height };
            if (item.clipped) {
                // Keeps the overlap with the clip already set, and that clip's own top and bottom.
                // Without overlap the width is 0, not negative.
                float left = std::max(item.clipPx.x, sides.x), right = std::min(item.clipPx.XMax(), sides.XMax());
                sides = { left, item.clipPx.y, std::max(0.0f, right - left), item.clipPx.height };
            }
            item.clipPx = sides;
            item.clipped = true;
        }
    }
    float totalHeight = 0;
    for (auto& line : lines)
        totalHeight += line.height * scale;
    // y grows upwards, so text starts at YMax and moves down by a share of the spare height. For a
    // rect from 0 to 100, 40 px of text and a fraction of 0.5, top is 100 - 60 * 0.5 = 70.
    float top = r.YMax() - (r.height - totalHeight) * VerticalFractionFromTop(_alignment);
    Color base = item.color;
    for (auto& line : lines) {
        // Stops at the first line reaching more than half a pixel below the rect. The first line
        // is drawn even when it is too tall.
        if (_verticalOverflow == VerticalOverflow::Truncate && top - line.height * scale < r.y - 0.5f && &line != &lines.front())
            break;
        DrawTextLine drawn { .topPx = top, .heightPx = line.height * scale, .ascentPx = line.ascent * scale };
        // When the end is shown, alignment is ignored: a 130 px line in a 100 px rect at x 0
        // starts at -30, and the clip hides its beginning.
        float x = showEnd ? r.XMax() - line.width * scale : r.x + (r.width - line.width * scale) * HorizontalFraction(_alignment);
        for (auto& run : line.runs) {
            // A run's own colour replaces the item's but still takes the tint, and its alpha is
            // scaled by the item's, so it fades with the label.
            Color color = run.color ? Color { run.color->r * Tint().r, run.color->g * Tint().g, run.color->b * Tint().b, run.color->a * base.a }
                                    : base;
            drawn.runs.push_back({ .text = run.text, .fontSizePx = run.fontSize * scale, .style = run.style, .color = color,
                .xPx = x, .widthPx = run.width * scale });
            x += run.width * scale;
        }
        top -= line.height * scale;
        out.lines.push_back(std::move(drawn));
    }
    if (!_editState.focused || out.lines.empty())
        return;
    // Single-line editing: the caret and selection sit on the first line.
    const DrawTextLine& first = out.lines.front();
    // Taken from the drawn run, so the caret follows a line shifted left to show its end.
    float left = first.runs.empty() ? r.x + r.width * HorizontalFraction(_alignment) : first.runs.front().xPx;
    // A caret past what is shown of a long text stands at its end.
    auto xAt = [&](int index) {
        std::string_view text = ShownText();
        return left + MeasureText(text.substr(0, ByteOffsetOfCodepoint(text, index)), _fontSize, _style).width * scale;
    };
    float caretX = xAt(_editState.caret);
    out.showCaret = true;
    out.caretPx = { caretX, first.topPx - first.heightPx, std::max(1.0f, scale), first.heightPx };
    if (_editState.selectionAnchor != _editState.caret) {
        float anchorX = xAt(_editState.selectionAnchor);
        // The anchor may lie on either side of the caret, hence the minimum and the absolute
        // difference.
        out.selectionPx.push_back({ std::min(caretX, anchorX), first.topPx - first.heightPx, std::fabs(caretX - anchorX), first.heightPx });
    }
}

// --- plain text ---

TextMetrics Text::MeasureUnwrapped() const { return MeasureText(ShownText(), FontSize(), Style()); }

void Text::LayoutLines(float wrapWidth, std::vector<TextLineLayout>& out) const
{
    std::string_view text = ShownText();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrapWidth <= 0 || MeasureText(paragraph, FontSize(), Style()).width <= wrapWidth) {
            out.push_back(SingleRunLine(std::string(paragraph), FontSize(), Style()));
        } else {
            // Greedy word wrap; a word longer than the width keeps a line to itself.
            std::string line;
            std::size_t wordStart = 0;
            // The bound includes size() so that a trailing space yields a last empty word and
            // stays on the line; wordStart then becomes size() + 1 and the loop ends.
            while (wordStart <= paragraph.size()) {
                std::size_t wordEnd = paragraph.find(' ', wordStart);
                if (wordEnd == std::string_view::npos)
                    wordEnd = paragraph.size();
                std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // If "aa bb" fits and "aa bb cc" does not, "aa bb" is pushed and "cc" starts the
                // next line; the space at the break is dropped.
                if (!line.empty() && MeasureText(candidate, FontSize(), Style()).width > wrapWidth) {
                    out.push_back(SingleRunLine(std::move(line), FontSize(), Style()));
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                wordStart = wordEnd + 1;
            }
            out.push_back(SingleRunLine(std::move(line), FontSize(), Style()));
        }
        if (end == std::string_view::npos)
            break;
        // After a trailing line feed, start equals the text's size, so one more pass adds the
        // empty last line.
        start = end + 1;
    }
}

} // namespace qx5
