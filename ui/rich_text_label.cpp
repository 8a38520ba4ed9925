/*
 * Turns parsed markup into styled lines for a text widget. Measuring and line layout both read the
 * cached parse, which is redone only after a text change clears its flag.
 */
#include "ui/rich_text_label.h"

#include <algorithm>

namespace qx5 {

const RichText& RichTextLabel::Parsed() const
{
    if (!_parsedValid) {
        _parsed = ParseRichText(ShownText());
        _parsedValid = true;
    }
    return _parsed;
}

TextMetrics RichTextLabel::MeasureUnwrapped() const { return MeasureRichText(Parsed(), FontSize(), Style()); }

void RichTextLabel::LayoutLines(float, std::vector<TextLineLayout>& out) const
{
    // Appends after whatever out already holds; addPiece writes to out.back(), so a line must be
    // open first.
    out.emplace_back();
    auto addPiece = [&](const RichTextRun& run, std::string_view piece) {
        float size = run.sizePx.value_or(FontSize());
        FontStyle style = Style() | (run.bold ? FontStyle::Bold : FontStyle::Regular) | (run.italic ? FontStyle::Italic : FontStyle::Regular);
        TextMetrics metrics = MeasureText(piece, size, style);
        TextLineLayout& line = out.back();
        line.height = std::max(line.height, metrics.lineHeight);
        line.ascent = std::max(line.ascent, metrics.ascent);
        // An empty piece adds no run, but its metrics have already counted, so a blank line keeps
        // its height.
        if (piece.empty())
            return;
        std::optional<Color> color;
        if (run.color)
            color = Color { run.color->r / 255.0f, run.color->g / 255.0f, run.color->b / 255.0f, run.color->a / 255.0f };
        line.runs.push_back({ .text = std::string(piece), .fontSize = size, .style = style, .color = color, .width = metrics.width });
        line.width += metrics.width;
    };
    const RichText& parsed = Parsed();
    // With no runs, the single line still takes its height from the widget's own size and style.
    if (parsed.runs.empty())
        addPiece(RichTextRun {}, {});
    for (const RichTextRun& run : parsed.runs) {
        std::string_view text = run.text;
        std::size_t start = 0;
        // "a\n\nb" gives pieces "a", "" and "b" on three lines; the next run continues on the last
        // one.
        while (true) {
            std::size_t end = text.find('\n', start);
            addPiece(run, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos)
                break;
            out.emplace_back();
            start = end + 1;
        }
    }
}

} // namespace qx5
