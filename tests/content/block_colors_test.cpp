// Colours a child tells apart and text a child can read: six categories in six colours, and
// every text drawn in the programming scene at 4.5:1 or more against what lies under it.
#include "content/block_colors.h"

#include "content/palette_content.h"
#include "content/programming_scene.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "support/harness.h"
#include "ui/draw_list.h"
#include "ui/image.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

using namespace qx5;

namespace {

Color Over(Color top, Color below)
{
    float a = top.a;
    return { top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1 };
}

// What the images drawn before `index` leave at point: each one over the point is laid over
// the ones before it, by its colour's alpha (the block and button pieces are white sprites
// that the colour tints, opaque inside).
Color BackgroundAt(const DrawCanvas& canvas, std::size_t index, Vector2 point, Color ground)
{
    Color colour = ground;
    for (std::size_t i = 0; i < index; ++i) {
        const DrawItem& item = canvas.items[i];
        if (item.kind != DrawKind::Image || !item.rectPx.Contains(point) || (item.clipped && !item.clipPx.Contains(point)))
            continue;
        colour = Over(item.color, colour);
    }
    return colour;
}

TEST(BlockColorsTest, ContrastFollowsTheWcagFormula)
{
    EXPECT_NEAR(BlockColors::ContrastRatio(Color::White(), Color::Black()), 21, 0.01f);
    EXPECT_NEAR(BlockColors::ContrastRatio({ 0.5f, 0.5f, 0.5f, 1 }, { 0.5f, 0.5f, 0.5f, 1 }), 1, 0.001f);
    EXPECT_EQ(BlockColors::ReadableTextColor(BlockColors::kEvents), BlockColors::kDarkText) << "white does not read on yellow";
    EXPECT_EQ(BlockColors::ReadableTextColor(BlockColors::kMotion), Color::White());
}

// Motion and Looks and Sound were both blue, Control and Variables both orange, while the
// README told the child to pick a colour.
TEST(BlockColorsTest, EveryCategoryButtonHasAColourOfItsOwn)
{
    test::Harness harness;
    Screen::SetSize(kProgrammingCanvasResolution);
    (void)BuildProgrammingScene(harness.GetWorld());
    harness.Step();
    std::set<std::tuple<float, float, float>> colours;
    for (const PaletteCategory& category : PaletteCategories()) {
        GameObject* button = harness.GetWorld().Find("Canvas/Palette/Categories/" + std::string(category.name));
        ASSERT_NE(button, nullptr) << category.name;
        Color c = button->GetComponent<Image>()->GetColor();
        colours.insert({ c.r, c.g, c.b });
    }
    EXPECT_EQ(colours.size(), PaletteCategories().size());
}

// Each category shown in turn (with a variable made, and a used name refused), at a
// landscape and an upright window: every text run against the images under its middle.
TEST(BlockColorsTest, EveryTextReadsAgainstItsBackground)
{
    for (Vector2 size : { Vector2 { 1280, 720 }, Vector2 { 720, 1280 } }) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        test::Harness harness;
        Screen::SetSize(size);
        (void)BuildProgrammingScene(harness.GetWorld());
        harness.Step();
        auto* newVariable = harness.GetWorld().FindObjectOfType<QX5_UI_NewVariablePanel>(IncludeInactive::Yes);
        ASSERT_NE(newVariable, nullptr);
        newVariable->CreateVariable("score");
        int texts = 0;
        for (const PaletteCategory& category : PaletteCategories()) {
            Rect button = RectTransform::Of(*harness.GetWorld().Find("Canvas/Palette/Categories/" + std::string(category.name)))->WorldRect();
            harness.Click({ button.x + button.width / 2, button.y + button.height / 2 });
            if (category.variables) {
                // A used name, so the reason for refusing it is drawn too.
                newVariable->Owner().Child(1).GetComponent<InputField>()->SetText("score");
                newVariable->OnButtonCreateVariable();
            }
            harness.Step();
            DrawList list;
            BuildDrawList(harness.GetWorld(), list);
            for (const DrawCanvas& canvas : list.canvases)
                for (std::size_t i = 0; i < canvas.items.size(); ++i) {
                    const DrawItem& item = canvas.items[i];
                    if (item.kind != DrawKind::Text)
                        continue;
                    for (const DrawTextLine& line : item.text.lines)
                        for (const DrawTextRun& run : line.runs) {
                            Vector2 middle { run.xPx + run.widthPx / 2, line.topPx - line.heightPx / 2 };
                            if (run.text.empty() || run.color.a <= 0.01f || (item.clipped && !item.clipPx.Contains(middle)))
                                continue;
                            ++texts;
                            Color ground = BackgroundAt(canvas, i, middle, Color::White());
                            float contrast = BlockColors::ContrastRatio(Over(run.color, ground), ground);
                            EXPECT_GE(contrast, BlockColors::kMinimumContrast)
                                << "'" << run.text << "' of " << item.object->Path() << " in " << category.name;
                        }
                }
        }
        EXPECT_GT(texts, 40);
    }
}

} // namespace
