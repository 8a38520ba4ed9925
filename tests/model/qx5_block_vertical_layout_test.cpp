/*
 * Checks how the vertical layout turns the sizes of items and child blocks into the sizes of
 * headers, bodies and the block itself. A pass reads the header items and the blocks inside the
 * bodies, sizes the header and body of each section, and gives the block the sum of its sections.
 * Tests either run a pass directly through UpdateLayout or step frames to see when the layout runs
 * one by itself. Results depend on order, since a block's size reflects its sections one pass
 * late.
 */
#include "model/qx5_block_vertical_layout.h"

#include "block_fixture.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

class QX5BlockVerticalLayoutTest : public ::testing::Test, public BlockWorld {
protected:
    static Vector2 HeaderSize(GameObject& block, int section = 0) { return HeaderOf(block, section).GetComponent<QX5_BlockSectionHeader>()->Size(); }
    static Vector2 BodySize(GameObject& block, int section = 0) { return BodyOf(block, section).GetComponent<QX5_BlockSectionBody>()->Size(); }
    static void SetBlockHeight(GameObject& block, float height)
    {
        // Child blocks count by their layout's size, which their sections give.
        HeaderOf(block).GetComponent<QX5_BlockSectionHeader>()->minHeight = height;
        block.GetComponent<QX5_BlockVerticalLayout>()->UpdateLayout();
    }
};

TEST_F(QX5BlockVerticalLayoutTest, HeaderWidthFromItemsWithMarginsAndAtLeast150)
{
    struct Case {
        const char* name;
        std::vector<float> itemWidths;
        float expectedWidth;
    };
    // The width is the items plus a margin of 15 before, between and after them, with 150 as the
    // least. Three items give 40 + 70 + 100 + 4 * 15 = 270. Two items give 40 + 30 + 3 * 15 = 115,
    // which is raised to 150.
    const Case cases[] = {
        { "no items", {}, 150 },
        { "narrow items", { 40, 30 }, 150 },
        { "three items", { 40, 70, 100 }, 270 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionDef section { .minHeight = 60 };
        for (std::size_t i = 0; i < c.itemWidths.size(); ++i)
            section.labels.push_back("label");
        GameObject& block = Place({ .sections = { section } });
        // The widths are set after the block is placed, so a pass has to run before the header
        // shows them. The height of 30 stays under 40 and leaves the header at its minimum of 60.
        for (std::size_t i = 0; i < c.itemWidths.size(); ++i)
            HeaderOf(block).Child(int(i)).GetComponent<RectTransform>()->SetSize({ c.itemWidths[i], 30 });
        block.GetComponent<QX5_BlockVerticalLayout>()->UpdateLayout();
        EXPECT_EQ(HeaderSize(block), (Vector2 { c.expectedWidth, 60 }));
    }
}

TEST_F(QX5BlockVerticalLayoutTest, ATallItemGrowsTheHeaderByItsExcessOver40)
{
    GameObject& block = Place({ .sections = { { .labels = { "a" }, .minHeight = 60 } } });
    auto& layout = *block.GetComponent<QX5_BlockVerticalLayout>();
    // An item of exactly 40 is the limit and adds nothing. At 75 the excess is 35, so the header
    // grows from 60 to 60 + 35 = 95.
    HeaderOf(block).Child(0).GetComponent<RectTransform>()->SetSize({ 50, 40 });
    layout.UpdateLayout();
    EXPECT_EQ(HeaderSize(block).y, 60);
    HeaderOf(block).Child(0).GetComponent<RectTransform>()->SetSize({ 50, 75 });
    layout.UpdateLayout();
    EXPECT_EQ(HeaderSize(block).y, 95);
}

TEST_F(QX5BlockVerticalLayoutTest, LaterSectionsTakeTheFirstHeadersWidth)
{
    GameObject& block = Place({ .sections = { { .labels = { "if" }, .body = true }, { .labels = { "else, a long label" }, .body = true } } });
    HeaderOf(block, 0).Child(0).GetComponent<RectTransform>()->SetSize({ 200, 30 });
    // By its own label the second header would be 400 + 2 * 15 = 430 wide. It takes the first
    // header's 200 + 2 * 15 = 230 instead, so the sections line up.
    HeaderOf(block, 1).Child(0).GetComponent<RectTransform>()->SetSize({ 400, 30 });
    auto& layout = *block.GetComponent<QX5_BlockVerticalLayout>();
    layout.UpdateLayout();
    EXPECT_EQ(HeaderSize(block, 0).x, 230);
    EXPECT_EQ(HeaderSize(block, 1).x, 230);
}

TEST_F(QX5BlockVerticalLayoutTest, BodyHeightsWithOverlapMinimumAndFoot)
{
    GameObject& ifElse = Place({ .sections = { { .body = true }, { .body = true } } });
    GameObject& trigger = Place({ .type = BlockTypeEnum::trigger, .sections = { { .body = true } } });
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    // The child blocks get their heights first, because the loop's pass below adds up the sizes
    // they have at that moment.
    SetBlockHeight(Place({}, &BodyOf(loop)), 60);
    SetBlockHeight(Place({}, &BodyOf(loop)), 80);
    for (GameObject* block : { &ifElse, &trigger, &loop })
        block->GetComponent<QX5_BlockVerticalLayout>()->UpdateLayout();

    EXPECT_EQ(BodySize(ifElse, 0).y, 50) << "an earlier section has no foot";
    // An empty body has the minimum of 50, and the last section adds a foot of another 50.
    EXPECT_EQ(BodySize(ifElse, 1).y, 100);
    EXPECT_EQ(BodySize(trigger).y, 0) << "no minimum and no foot on triggers";
    // The children give 50 + 70 - 10 = 110, and the foot of 50 makes it 160.
    EXPECT_EQ(BodySize(loop).y, 160) << "(60 - 10) + (80 - 10) - 10, then the foot";
    EXPECT_EQ(BodySize(loop).x, HeaderSize(loop).x);
}

TEST_F(QX5BlockVerticalLayoutTest, BlockSizeFollowsItsSectionsOnePassLater)
{
    GameObject& block = Place({ .sections = { { .body = true, .minHeight = 60 } } });
    auto& layout = *block.GetComponent<QX5_BlockVerticalLayout>();
    ASSERT_EQ(layout.SectionsArray().size(), 1u) << "the outer area is no section";
    // The first pass sizes the header and the body, and the second brings the result to the
    // block's rectangle: 60 for the header and 100 for the empty last body make 160.
    layout.UpdateLayout();
    layout.UpdateLayout();
    EXPECT_EQ(layout.Size(), (Vector2 { 150, 160 }));
    EXPECT_EQ(block.GetComponent<RectTransform>()->Size(), (Vector2 { 150, 160 }));

    auto& empty = AddRect(env->CreateChild("no sections"), { 10, 10 }).AddComponent<QX5_BlockVerticalLayout>();
    // Without sections the layout's size is zero, whatever its own rectangle says.
    EXPECT_EQ(empty.Size(), (Vector2 { 0, 0 }));
}

TEST_F(QX5BlockVerticalLayoutTest, LateFramesResizeAfterAChangeAndDoNothingWhenIdle)
{
    GameObject& block = Place({ .sections = { { .labels = { "a" }, .minHeight = 60 } } });
    auto& header = *HeaderOf(block).GetComponent<QX5_BlockSectionHeader>();
    RectTransform& item = *HeaderOf(block).Child(0).GetComponent<RectTransform>();
    item.SetSize({ 50, 75 });
    harness.Step(3);
    EXPECT_EQ(HeaderSize(block).y, 95) << "an item's new size reaches the header";

    // minHeight is read by the pass but not watched: an idle frame leaves it unread.
    header.minHeight = 100;
    harness.Step(2);
    EXPECT_EQ(HeaderSize(block).y, 95) << "no pass on an idle frame";

    // Any watched change brings the next frame's pass back.
    item.SetSize({ 60, 75 });
    // The item's new width restarts the pass, which now reads the changed minimum too: 100 + (75 -
    // 40) = 135. The width stays at 150 because 60 + 2 * 15 is less.
    harness.Step();
    EXPECT_EQ(HeaderSize(block), (Vector2 { 150, 135 }));
    block.GetComponent<QX5_BlockVerticalLayout>()->SetColor(Color::Black());
    // This change alone would go unread. The colour set just before is what brings the pass,
    // giving 60 + 35 = 95.
    header.minHeight = 60;
    harness.Step();
    EXPECT_EQ(HeaderSize(block).y, 95) << "a new colour counts as a change";
}

} // namespace
