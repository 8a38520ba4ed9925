/*
 * Checks the sizes that text widgets ask for: preferred widths taken from the font, rich text
 * measured without its tags, and heights that grow with wrapping. The tests build widgets on the
 * scene's canvas and compare them with each other or with MeasureText.
 */
#include "ui/rich_text_label.h"

#include "ui_scene.h"

namespace qx5 {
namespace {

using test::UiScene;

class TextTest : public UiScene { };

TEST_F(TextTest, PreferredWidthComesFromTheFont)
{
    // Each call adds another widget to the canvas and reads its width at once, without stepping a
    // frame.
    auto width = [&](const std::string& text, float size) {
        return MakeText(Root(), TextDef { .text = text, .fontSize = size }).PreferredWidth();
    };
    EXPECT_GT(width("Move forward", 14), width("Move", 14));
    EXPECT_GT(width("Move", 28), width("Move", 14) * 1.5f);
    EXPECT_EQ(width("", 14), 0);
    // Chinese glyphs measure as real glyphs, about one em each.
    float chinese = width("向前移动", 20);
    // Four glyphs at 20 px would make 80; 48 to 120 is accepted.
    EXPECT_GT(chinese, 4 * 20 * 0.6f);
    EXPECT_LT(chinese, 4 * 20 * 1.5f);
}

TEST_F(TextTest, RichTextMeasuresWhatItShows)
{
    auto& rich = MakeRichText(Root(), TextDef { .text = "<b>Say</b> hi", .fontSize = 14 });
    auto& plain = MakeText(Root(), TextDef { .text = "Say hi", .fontSize = 14 });
    EXPECT_EQ(rich.PlainText(), "Say hi");
    // Bold is at least as wide as regular; the tags themselves take no width.
    EXPECT_GE(rich.PreferredWidth(), plain.PreferredWidth() - 0.5f);
    // The plain widget shows the tags as letters, so it must come out wider.
    EXPECT_LT(rich.PreferredWidth(), MakeText(Root(), TextDef { .text = "<b>Say</b> hi" }).PreferredWidth());
}

TEST_F(TextTest, WrappingGrowsThePreferredHeight)
{
    auto& text = MakeText(Root(), TextDef { .rect = { .sizeDelta = { 60, 30 } }, .text = "one two three four five six" });
    // The widget is made without a font size, so the 14 here has to match the default for the
    // exact check below.
    float oneLine = MeasureText("one", 14, FontStyle::Regular).lineHeight;
    EXPECT_GT(text.PreferredHeight(), oneLine * 2);
    // Without wrapping the 60-unit width no longer matters, and the text is one line again.
    text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), oneLine);
}

TEST_F(TextTest, BothWidgetsShareTheTextInterface)
{
    TextWidget* widgets[] = { &MakeText(Root(), TextDef {}), &MakeRichText(Root(), TextDef {}) };
    for (TextWidget* widget : widgets) {
        widget->SetText("7");
        EXPECT_EQ(widget->GetText(), "7");
        EXPECT_GT(widget->PreferredWidth(), 0);
    }
}

} // namespace
} // namespace qx5
