#pragma once
// RichTextLabel: text with <b>, <i>, <size=N> and <color=…> markup (ui/rich_text_markup.h).
// GetText() is the markup as written; PlainText() what it shows.
#include "ui/rich_text_markup.h"
#include "ui/text_widget.h"

namespace qx5 {

class RichTextLabel final : public TextWidget {
public:
    QX5_COMPONENT(RichTextLabel)

    [[nodiscard]] const RichText& Parsed() const;
    [[nodiscard]] const std::string& PlainText() const { return Parsed().plainText; }

    // FIXME: rich text does not wrap; lines break at line feeds only.
    void LayoutLines(float wrapWidth, std::vector<TextLineLayout>& out) const override;
    [[nodiscard]] TextMetrics MeasureUnwrapped() const override;

protected:
    void TextChanged() override { _parsedValid = false; }

private:
    mutable RichText _parsed;
    mutable bool _parsedValid { false };
};

} // namespace qx5
