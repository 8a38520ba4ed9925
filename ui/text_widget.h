#pragma once
// TextWidget: what plain text (Text) and rich text (RichTextLabel) have in common, so code that
// only reads and writes a label's text works with either. Sizes are canvas units.
//
// A text may be anything a file or a child put in a field, megabytes long. What is measured
// and drawn is its shown form: a line past the widget's line limit (kMaxShownLineCodepoints,
// room for a long wrapped paragraph; an input field's label kMaxShownInputCodepoints, about
// as much as a field can show), or the lines past kMaxShownLines, are cut with an ellipsis,
// so layout and drawing cost about the same for any text. GetText() stays whole: editing,
// saving and running see every byte.
#include "ui/graphic.h"
#include "ui/layout_interfaces.h"
#include "ui/text_measure.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx5 {

// Ellipsis: one line; a text wider than the rect is cut and ends in "…" (while an input field
// edits it, the end where the caret is shows instead, clipped to the rect).
enum class HorizontalOverflow : std::uint8_t { Wrap, Overflow, Ellipsis };
enum class VerticalOverflow : std::uint8_t { Truncate, Overflow };

// One laid-out line: runs left to right with their measured widths, canvas units.
struct TextLineLayout {
    struct Run {
        std::string text;
        float fontSize { 0 };
        FontStyle style { FontStyle::Regular };
        std::optional<Color> color {};
        float width { 0 };
    };
    std::vector<Run> runs {};
    float width { 0 };
    float height { 0 };
    float ascent { 0 };
};

inline constexpr int kMaxShownLineCodepoints = 4096;
inline constexpr int kMaxShownInputCodepoints = 48;
inline constexpr int kMaxShownLines = 256;
inline constexpr std::string_view kEllipsis = "\u2026";

// The text as shown when it is past the limits above: its start cut with an ellipsis; none
// when the text is shown whole.
[[nodiscard]] std::optional<std::string> ShownForm(std::string_view text, int lineLimit = kMaxShownLineCodepoints);

// The caret and selection an input field shows in its text, in codepoints of the text.
struct TextEditState {
    bool focused { false };
    int caret { 0 };
    int selectionAnchor { 0 };
};

class TextWidget : public Graphic, public ILayoutElement {
public:
    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // What is measured and drawn: the text, or its start cut with an ellipsis when long.
    [[nodiscard]] std::string_view ShownText() const { return _shown ? std::string_view(*_shown) : std::string_view(_text); }
    [[nodiscard]] bool IsCut() const { return _shown != nullptr; }
    // Codepoints a line shows before it is cut (at least 1).
    [[nodiscard]] int ShownLineLimit() const { return _shownLineLimit; }
    void SetShownLineLimit(int codepoints);
    // Canvas units.
    [[nodiscard]] float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { Update(_fontSize, size); }
    [[nodiscard]] FontStyle Style() const { return _style; }
    void SetStyle(FontStyle style) { Update(_style, style); }
    [[nodiscard]] TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { Update(_alignment, alignment); }
    [[nodiscard]] HorizontalOverflow HorizontalOverflowMode() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow mode) { Update(_horizontalOverflow, mode); }
    [[nodiscard]] VerticalOverflow VerticalOverflowMode() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow mode) { Update(_verticalOverflow, mode); }

    // Caps the preferred width, canvas units (not positive: no cap), so a fitter keeps a long
    // text's rect in bounds and the ellipsis cuts the rest.
    [[nodiscard]] float MaxPreferredWidth() const { return _maxPreferredWidth; }
    void SetMaxPreferredWidth(float width) { Update(_maxPreferredWidth, width); }

    // Layout: the preferred width is the widest line unwrapped; the preferred height is the
    // height of the text wrapped to the rect's width when wrapping is on.
    [[nodiscard]] float MinWidth() const override { return 0; }
    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float MinHeight() const override { return 0; }
    [[nodiscard]] float PreferredHeight() const override;

    // The lines as drawn, wrapped to wrapWidth canvas units (no wrapping when not positive).
    virtual void LayoutLines(float wrapWidth, std::vector<TextLineLayout>& out) const = 0;
    // The text's size without wrapping.
    [[nodiscard]] virtual TextMetrics MeasureUnwrapped() const = 0;

    // Set by an input field that edits this text, for the caret drawn over it.
    void SetEditState(TextEditState state) { _editState = state; }
    [[nodiscard]] TextEditState EditState() const { return _editState; }

    void FillDrawItem(DrawItem& item, const DrawContext& context) const override;

protected:
    virtual void TextChanged() { }
    // A text's sizes count for layout only while it is enabled.
    void OnEnabled() override { ++detail::gLayoutEpoch; }
    void OnDisabled() override { ++detail::gLayoutEpoch; }

private:
    [[nodiscard]] float WrapWidth() const;
    void UpdateShown();
    // Every setting may change the measured size.
    template<class T>
    void Update(T& setting, T value)
    {
        if (setting == value)
            return;
        setting = value;
        ++detail::gLayoutEpoch;
    }

    std::string _text;
    // The shown form when it differs from the text; shared, so copies of the widget share it.
    std::shared_ptr<const std::string> _shown;
    int _shownLineLimit { kMaxShownLineCodepoints };
    float _fontSize { 14 };
    float _maxPreferredWidth { 0 };
    TextAnchor _alignment { TextAnchor::UpperLeft };
    TextEditState _editState;
    // The byte-sized settings last, so they pack together.
    FontStyle _style { FontStyle::Regular };
    HorizontalOverflow _horizontalOverflow { HorizontalOverflow::Wrap };
    VerticalOverflow _verticalOverflow { VerticalOverflow::Truncate };
};

// Plain text in one font size and style.
class Text final : public TextWidget {
public:
    QX5_COMPONENT(Text)
    void LayoutLines(float wrapWidth, std::vector<TextLineLayout>& out) const override;
    [[nodiscard]] TextMetrics MeasureUnwrapped() const override;
};

} // namespace qx5
