/*
 * Checks how text widgets measure themselves and what they hand over for drawing. Widths and
 * heights are compared with each other, with direct measurements or with loose bounds, not with
 * fixed pixel values, so the tests don't hang on the exact metrics of a font. The ellipsis test
 * fills a draw item straight from the widget, which lets it compare the text drawn with the text
 * stored.
 */
#include "ui/draw_list.h"
#include "ui/rich_text_label.h"

#include "ui_scene.h"

namespace qx5 {
namespace {

using test::UiScene;

class TextTest : public UiScene { };

TEST_F(TextTest, PreferredWidthComesFromTheFont)
{
    auto width = [&](const std::string& text, float size) {
        return MakeText(Root(), TextDef { .text = text, .fontSize = size }).PreferredWidth();
    };
    EXPECT_GT(width("Move forward", 14), width("Move", 14));
    EXPECT_GT(width("Move", 28), width("Move", 14) * 1.5f);
    EXPECT_EQ(width("", 14), 0);
    // Chinese glyphs measure as real glyphs, about one em each.
    float chinese = width("向前移动", 20);
    // Four glyphs at size 20 come to about 80; anything between 48 and 120 passes.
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
    EXPECT_LT(rich.PreferredWidth(), MakeText(Root(), TextDef { .text = "<b>Say</b> hi" }).PreferredWidth());
}

TEST_F(TextTest, WrappingGrowsThePreferredHeight)
{
    auto& text = MakeText(Root(), TextDef { .rect = { .sizeDelta = { 60, 30 } }, .text = "one two three four five six" });
    // The 14 has to equal the size a TextDef gives when none is set, or the exact comparison at
    // the end of the test fails.
    float oneLine = MeasureText("one", 14, FontStyle::Regular).lineHeight;
    EXPECT_GT(text.PreferredHeight(), oneLine * 2);
    // Without wrapping the width of 60 no longer matters, and the preferred height must follow at
    // once, with no step in between.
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

// Long names spilled out of fields and blocks: an ellipsis text is cut to its rect, and while
// it is edited it shows its end instead, clipped to the rect.
TEST_F(TextTest, EllipsisCutsTextToItsRectUnlessEdited)
{
    // Uses the world rect as the pixel rect at scale 1, so the run widths below can be compared
    // directly with the 100 given as the rect's width.
    auto drawnLine = [](const Text& text) {
        DrawItem item;
        text.FillDrawItem(item, DrawContext { .rectPx = text.GetRectTransform().WorldRect(), .scale = 1 });
        return item;
    };
    struct Case {
        const char* name;
        std::string text;
        bool cut;
    };
    const Case cases[] = {
        { "fits", "score", false },
        { "too long", "the number of stars collected", true },
        { "one long word", std::string(40, 'W'), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& text = MakeText(Root(), TextDef { .rect = { .sizeDelta = { 100, 30 } }, .text = c.text,
                                                .horizontalOverflow = HorizontalOverflow::Ellipsis });
        DrawItem item = drawnLine(text);
        ASSERT_EQ(item.text.lines.size(), 1u);
        // The last run is the one that carries the ellipsis when the text is cut.
        const DrawTextRun& run = item.text.lines.front().runs.back();
        EXPECT_EQ(run.text.ends_with("\u2026"), c.cut) << run.text;
        EXPECT_EQ(text.GetText(), c.text) << "only the drawing is cut";
        if (c.cut)
            EXPECT_LE(run.widthPx, 100.5f);
        else
            EXPECT_EQ(run.text, c.text);
    }
    auto& edited = MakeText(Root(), TextDef { .rect = { .sizeDelta = { 100, 30 } }, .text = "the number of stars collected",
                                              .horizontalOverflow = HorizontalOverflow::Ellipsis });
    // The text has 29 characters, so the caret is at its end, and an anchor at the same place
    // means nothing is selected.
    edited.SetEditState({ .focused = true, .caret = 29, .selectionAnchor = 29 });
    DrawItem item = drawnLine(edited);
    Rect rect = edited.GetRectTransform().WorldRect();
    const DrawTextRun& run = item.text.lines.front().runs.front();
    EXPECT_EQ(run.text, "the number of stars collected");
    // The run is wider than the rect and ends at its right edge, so its start lies out to the
    // left. That is why the item must be clipped to the rect.
    EXPECT_NEAR(run.xPx + run.widthPx, rect.XMax(), 0.5f) << "the end, where typing goes, is in view";
    ASSERT_TRUE(item.clipped);
    EXPECT_NEAR(item.clipPx.x, rect.x, 0.5f);
    EXPECT_NEAR(item.clipPx.XMax(), rect.XMax(), 0.5f);
}

} // namespace
} // namespace qx5
