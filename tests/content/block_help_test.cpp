// Every block a child can take from the palette says what it does, in both languages, when
// the pointer rests on its palette entry.
#include "content/content_registry.h"
#include "content/palette_content.h"
#include "content/programming_scene.h"
#include "editor/qx5_ui_selection_block.h"
#include "studio/block_help.h"
#include "studio/block_help_tip.h"
#include "support/harness.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace qx5::test {
namespace {

bool HasChineseCharacter(std::string_view text)
{
    // CJK ideographs are three bytes in UTF-8, led by 0xE4 to 0xE9.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0xE4 && static_cast<unsigned char>(c) <= 0xE9)
            return true;
    return false;
}

TEST(BlockHelp, EveryPaletteBlockHasASentenceInEnglishAndChinese)
{
    std::vector<std::string> names { "Block Op Variable" }; // the entries of created variables
    for (const PaletteCategory& category : PaletteCategories())
        names.insert(names.end(), category.templates.begin(), category.templates.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const BlockHelp* help = FindBlockHelp(name);
        ASSERT_NE(help, nullptr);
        EXPECT_GT(help->english.size(), 10u);
        EXPECT_TRUE(HasChineseCharacter(help->chinese));
        EXPECT_EQ(help->In(true), help->chinese);
        EXPECT_EQ(help->In(false), help->english);
    }
    EXPECT_EQ(FindBlockHelp("Block Ins NoSuchBlock"), nullptr);
}

class BlockHelpTipTest : public ::testing::Test {
protected:
    BlockHelpTipTest()
    {
        Screen::SetSize(kProgrammingCanvasResolution);
        RegisterContent();
        scene = BuildProgrammingScene(harness.GetWorld());
        harness.Step(2);
        tip = scene.canvas->GetComponent<BlockHelpTip>();
    }

    // The first entry of the shown palette panel whose template is name.
    Vector2 EntryCentre(std::string_view name)
    {
        for (auto* entry : scene.canvas->GetComponentsInChildren<QX5_UI_SelectionBlock>())
            if (entry->blockTemplatePath == "Blocks/" + std::string(name)) {
                Rect r = RectTransform::Of(entry->Owner())->WorldRect();
                return { r.x + 10, r.y + r.height / 2 };
            }
        ADD_FAILURE() << "no shown entry " << name;
        return {};
    }

    Harness harness;
    ProgrammingScene scene;
    BlockHelpTip* tip { nullptr };
};

TEST_F(BlockHelpTipTest, ShowsAfterASecondOfHoverAndHidesWhenThePointerLeaves)
{
    ASSERT_NE(tip, nullptr);
    harness.MovePointer(EntryCentre("Block Ins WhenPlayClicked"));
    harness.Step(50);
    EXPECT_FALSE(tip->IsShown()) << "not before a second";
    harness.Step(15);
    ASSERT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->ShownText(), FindBlockHelp("Block Ins WhenPlayClicked")->english);

    harness.MovePointer({ 900, 400 });
    harness.Step();
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(BlockHelpTipTest, AFingerHeldStillShowsItAndADragHidesIt)
{
    ASSERT_NE(tip, nullptr);
    tip->chinese = true;
    const Vector2 entry = EntryCentre("Block Ins WhenPlayClicked");
    harness.MovePointer(entry);
    harness.Press();
    harness.Step(65);
    ASSERT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->ShownText(), FindBlockHelp("Block Ins WhenPlayClicked")->chinese);

    harness.MovePointer(entry + Vector2 { 30, 0 });
    harness.Step();
    EXPECT_FALSE(tip->IsShown()) << "dragging the block out hides the tip";
    harness.Release();
    harness.Step(2);
}

// A menu open over the palette covers its entries: resting on one there shows no tip over the menu.
TEST_F(BlockHelpTipTest, NoTipForAnEntryUnderAnOpenMenu)
{
    ASSERT_NE(tip, nullptr);
    GameObject* menu = harness.GetWorld().Find("Canvas/AreaMenu");
    ASSERT_NE(menu, nullptr);
    menu->SetActive(true);
    menu->SetAsLastSibling();
    harness.MovePointer(EntryCentre("Block Ins WhenPlayClicked"));
    harness.Step(80);
    EXPECT_FALSE(tip->IsShown());
}

} // namespace
} // namespace qx5::test
