/*
 * Checks the sizes and positions that layout groups give their children, and when the layout pass
 * runs. Fixture helpers make items with set preferred sizes and groups that add only padding and
 * spacing, so the expected numbers are plain sums. The first tests force a rebuild to check this
 * arithmetic; the later ones step frames and change the tree in between, so state kept from
 * earlier passes must follow the change. A ContentSizeFitter turns a group's preferred size into
 * the real size of its rect, which many checks read. World y grows upwards, so YMax is a top edge.
 */
#include "ui/layout_group.h"

#include "ui/content_size_fitter.h"
#include "ui/layout_element.h"
#include "ui/layout_rebuilder.h"
#include "ui/layout_utility.h"
#include "ui/text_widget.h"
#include "ui_scene.h"

namespace qx5 {
namespace {

class LayoutGroupTest : public test::UiScene {
protected:
    // A child whose preferred size is given by a LayoutElement.
    RectTransform& Item(GameObject& parent, Vector2 preferred, float flexibleWidth = -1)
    {
        RectTransform& rect = MakeRect(parent, RectDef { .name = "Item", .sizeDelta = preferred });
        auto& element = rect.Owner().AddComponent<LayoutElement>();
        element.SetPreferredWidth(preferred.x);
        element.SetPreferredHeight(preferred.y);
        // A negative value stands for no flexibility, so by default an item takes no share of
        // spare width.
        element.SetFlexibleWidth(flexibleWidth);
        return rect;
    }
    // The group sets its children's sizes but does not stretch them into spare space, so results
    // follow from the preferred sizes. Tests that want stretching switch it on themselves.
    template<class Group>
    Group& AddGroup(RectTransform& rect, RectOffset padding, float spacing)
    {
        auto& group = rect.Owner().AddComponent<Group>();
        group.SetPadding(padding);
        group.SetSpacing(spacing);
        group.SetChildControlWidth(true);
        group.SetChildControlHeight(true);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        return group;
    }
};

TEST_F(LayoutGroupTest, NestedGroupsReportSummedPreferredSizesAndAFitterAppliesThem)
{
    // A column: a row of two items (40 x 20 and 60 x 30, spacing 5), a text and an ignored item.
    RectTransform& column = MakeRect(Root(), RectDef { .name = "Column", .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 }, .pivot = { 0, 1 } });
    AddGroup<VerticalLayoutGroup>(column, RectOffset { .left = 10, .right = 10, .top = 4, .bottom = 6 }, 8);
    auto& fitter = column.Owner().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);

    RectTransform& row = MakeRect(column.Owner(), RectDef { .name = "Row" });
    AddGroup<HorizontalLayoutGroup>(row, RectOffset {}, 5);
    RectTransform& a = Item(row.Owner(), { 40, 20 });
    RectTransform& b = Item(row.Owner(), { 60, 30 });
    Text& label = MakeText(column.Owner(), TextDef { .text = "A label", .fontSize = 14, .horizontalOverflow = HorizontalOverflow::Overflow });
    // At 500 x 500 this item would dominate both sums if the ignore flag were not respected.
    Item(column.Owner(), { 500, 500 }).Owner().GetComponent<LayoutElement>()->SetIgnoreLayout(true);

    LayoutRebuilder::ForceRebuildLayoutImmediate(column);

    // The label's size depends on the installed font, so it is measured and the expected values
    // are built from it instead of being fixed numbers.
    float labelWidth = label.PreferredWidth();
    float labelHeight = label.PreferredHeight();
    // Along its axis the row sums, 40 + 5 + 60 = 105; across it takes the larger height, 30 rather
    // than 20.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(row), 105);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(row), 30);
    // Across the column the widest child counts, between the two paddings of 10.
    float width = 10 + std::max(105.0f, labelWidth) + 10;
    // Top padding, the row, the spacing, the label and the bottom padding. The ignored item adds
    // neither height nor a second spacing.
    float height = 4 + 30 + 8 + labelHeight + 6;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(column), width);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(column), height);
    EXPECT_FLOAT_EQ(column.Size().x, width);
    EXPECT_FLOAT_EQ(column.Size().y, height);

    // Children go top-down from the padding; the row's items left to right with the spacing.
    Rect columnRect = column.WorldRect();
    Rect rowRect = row.WorldRect();
    EXPECT_FLOAT_EQ(rowRect.YMax(), columnRect.YMax() - 4);
    EXPECT_FLOAT_EQ(rowRect.x, columnRect.x + 10);
    EXPECT_FLOAT_EQ(a.WorldRect().x, rowRect.x);
    // The first item's width of 40 plus the spacing of 5.
    EXPECT_FLOAT_EQ(b.WorldRect().x, rowRect.x + 45);
    EXPECT_EQ(a.Size(), (Vector2 { 40, 20 }));
    EXPECT_FLOAT_EQ(label.GetRectTransform().WorldRect().YMax(), rowRect.y - 8);
}

TEST_F(LayoutGroupTest, SurplusGoesToFlexibleChildrenOrToTheAlignment)
{
    RectTransform& row = MakeRect(Root(), RectDef { .name = "Row", .sizeDelta = { 300, 40 } });
    auto& group = AddGroup<HorizontalLayoutGroup>(row, RectOffset {}, 0);
    RectTransform& fixed = Item(row.Owner(), { 50, 40 });
    RectTransform& flexible = Item(row.Owner(), { 50, 40 }, 1);
    // The row is 300 wide and the two items prefer 50 each, which leaves 200. A flexible child
    // takes it all and becomes 250 wide, right alignment shifts both items by 200 and centring by
    // 100, and force expand gives each item 100 more, so 150.
    struct Case {
        const char* name;
        float flexibleWidth;
        TextAnchor alignment;
        bool forceExpand;
        float fixedX, fixedWidth, flexibleX, flexibleWidthOut;
    } cases[] = {
        { "flexible child takes the surplus", 1, TextAnchor::UpperLeft, false, 0, 50, 50, 250 },
        { "no flexibility: aligned right", -1, TextAnchor::UpperRight, false, 200, 50, 250, 50 },
        { "no flexibility: centred", -1, TextAnchor::MiddleCenter, false, 100, 50, 150, 50 },
        { "force expand shares it", -1, TextAnchor::UpperLeft, true, 0, 150, 150, 150 },
    };
    // The same row serves every case, so each one sets the flexibility, the alignment and the
    // expansion and inherits nothing from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flexible.Owner().GetComponent<LayoutElement>()->SetFlexibleWidth(c.flexibleWidth);
        group.SetChildAlignment(c.alignment);
        group.SetChildForceExpandWidth(c.forceExpand);
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        float left = row.WorldRect().x;
        EXPECT_FLOAT_EQ(fixed.WorldRect().x - left, c.fixedX);
        EXPECT_FLOAT_EQ(fixed.Size().x, c.fixedWidth);
        EXPECT_FLOAT_EQ(flexible.WorldRect().x - left, c.flexibleX);
        EXPECT_FLOAT_EQ(flexible.Size().x, c.flexibleWidthOut);
    }
}

// A component that plays no layout role, to fill an object's component list.
class Filler final : public Component {
public:
    QX5_COMPONENT(Filler)
};

// Passes keep each object's layout roles between frames; changes to its component list must
// still reach the next pass.
TEST_F(LayoutGroupTest, APassSeesComponentsAddedRemovedOrDisabledSinceTheLast)
{
    RectTransform& column = MakeRect(Root(), RectDef { .name = "Column" });
    AddGroup<VerticalLayoutGroup>(column, RectOffset {}, 0);
    column.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    GameObject& item = Item(column.Owner(), { 10, 25 }).Owner();
    item.AddComponent<Filler>();
    // This rect and the crowded one start with no layout element and a height of 0, so at first
    // only the item counts.
    GameObject& plain = MakeRect(column.Owner(), RectDef { .name = "Plain", .sizeDelta = { 10, 0 } }).Owner();
    // More components than a rect keeps roles for, the element last.
    GameObject& crowded = MakeRect(column.Owner(), RectDef { .name = "Crowded", .sizeDelta = { 10, 0 } }).Owner();
    for (int i = 0; i < 9; ++i)
        crowded.AddComponent<Filler>();
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 25);

    // Same length of list, the element now after the filler.
    DestroyImmediate(*item.GetComponent<LayoutElement>());
    // The component list is as long as before but in another order, so a pass that compared only
    // its length would miss the change.
    item.AddComponent<LayoutElement>().SetPreferredHeight(40);
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 40);

    plain.AddComponent<LayoutElement>().SetPreferredHeight(10);
    crowded.AddComponent<LayoutElement>().SetPreferredHeight(5);
    harness.Step();
    // 40 from the item, 10 from the plain rect and 5 from the crowded one, whose element comes
    // after nine fillers.
    EXPECT_FLOAT_EQ(column.Size().y, 55);

    item.GetComponent<LayoutElement>()->SetEnabled(false);
    harness.Step();
    // The disabled element no longer counts, which leaves 10 + 5.
    EXPECT_FLOAT_EQ(column.Size().y, 15);
}

// Copies take their original's roles; a copy leaves out components destroyed but not yet gone,
// so those of an original holding one are found anew.
TEST_F(LayoutGroupTest, ACopyOfAnObjectWithADestroyedComponentFindsItsOwnRoles)
{
    RectTransform& column = MakeRect(Root(), RectDef { .name = "Column" });
    AddGroup<VerticalLayoutGroup>(column, RectOffset {}, 0);
    column.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    GameObject& original = MakeRect(column.Owner(), RectDef { .name = "Original", .sizeDelta = { 10, 0 } }).Owner();
    Filler& filler = original.AddComponent<Filler>();
    original.AddComponent<LayoutElement>().SetPreferredHeight(25);
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 25);

    // Unlike DestroyImmediate, this leaves the filler in the original's list for now, so the copy
    // is made while the two lists differ.
    Destroy(filler);
    GameObject& copy = Instantiate(original, &column.Owner());
    // As long as the original's list again, the element now second.
    copy.AddComponent<Filler>();
    harness.Step();
    // The original and its copy contribute 25 each; a copy that looked for its element in the
    // wrong place would leave the column at 25.
    EXPECT_FLOAT_EQ(column.Size().y, 50);
}

// Controllers keep their own place in the rebuilder's list, and a copy starts with its
// original's: it must register on its own, and turning it off must leave the original listed,
// also after the list closed its holes.
TEST_F(LayoutGroupTest, ACopiedControllerRegistersAndLeavesOnItsOwn)
{
    RectTransform& original = MakeRect(Root(), RectDef { .name = "Original" });
    AddGroup<VerticalLayoutGroup>(original, RectOffset {}, 0);
    original.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    Item(original.Owner(), { 10, 25 });
    harness.Step();
    RectTransform& copy = *RectTransform::Of(Instantiate(original.Owner(), &Root()));
    // The copy already holds a duplicate of the item of 25, so this one brings it to 40.
    Item(copy.Owner(), { 10, 15 });
    harness.Step();
    EXPECT_FLOAT_EQ(copy.Size().y, 40) << "the copy is laid out";

    // Switches the group and the fitter together, since both are controllers and either one left
    // on would still act on the column.
    auto setControllers = [](RectTransform& column, bool enabled) {
        column.Owner().GetComponent<VerticalLayoutGroup>()->SetEnabled(enabled);
        column.Owner().GetComponent<ContentSizeFitter>()->SetEnabled(enabled);
    };
    setControllers(copy, false);
    Item(original.Owner(), { 10, 5 });
    Item(copy.Owner(), { 10, 5 });
    harness.Step(2);
    // The original still grows, 25 + 5 = 30, while the copy stays at 40 despite its new item
    // because its controllers are off.
    EXPECT_FLOAT_EQ(original.Size().y, 30) << "turning the copy off left the original listed";
    EXPECT_FLOAT_EQ(copy.Size().y, 40);
    setControllers(copy, true);
    setControllers(original, false);
    harness.Step();
    // The item added while the copy was off is picked up now: 25 + 15 + 5 = 45.
    EXPECT_FLOAT_EQ(copy.Size().y, 45);
    setControllers(original, true);
    Item(original.Owner(), { 10, 5 });
    harness.Step();
    // Turned back on, the original registers again and includes the latest item: 30 + 5 = 35.
    EXPECT_FLOAT_EQ(original.Size().y, 35);
}

// No rebuild is forced here. Each change has to reach the column through an ordinary frame.
TEST_F(LayoutGroupTest, TheLatePhaseRunsLayoutEveryFrame)
{
    RectTransform& column = MakeRect(Root(), RectDef { .name = "Column" });
    AddGroup<VerticalLayoutGroup>(column, RectOffset {}, 0);
    column.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    Item(column.Owner(), { 10, 25 });
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 25);
    Item(column.Owner(), { 10, 15 });
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 40);
    // An inactive child leaves the layout.
    column.Owner().Child(0).SetActive(false);
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 15);
}

TEST_F(LayoutGroupTest, AnIdleFrameSkipsTheLayoutPassAndAChangeRunsIt)
{
    RectTransform& column = MakeRect(Root(), RectDef { .name = "Column" });
    AddGroup<VerticalLayoutGroup>(column, RectOffset {}, 0);
    column.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    RectTransform& first = Item(column.Owner(), { 10, 25 });
    // Several frames let the layout settle first, because a pass that moves something is followed
    // by another. Only then does the pass count stand still.
    harness.Step(3);
    EXPECT_FLOAT_EQ(column.Size().y, 25);
    std::uint64_t passes = LayoutRebuilder::PassCount();
    harness.Step(3);
    EXPECT_EQ(LayoutRebuilder::PassCount(), passes) << "nothing changed: no pass";

    // A layout element's setting.
    first.Owner().GetComponent<LayoutElement>()->SetPreferredHeight(30);
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 30);
    // A rect set from outside is put back.
    first.SetSizeDelta({ 10, 5 });
    harness.Step();
    // The item's height belongs to the group, so the next pass restores the preferred 30 in place
    // of the 5 set by hand.
    EXPECT_FLOAT_EQ(first.Size().y, 30);
    // A child added, then deactivated, then moved first.
    RectTransform& second = Item(column.Owner(), { 10, 15 });
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 45);
    // The second item hangs directly below the first: its top edge meets the first one's bottom
    // edge.
    EXPECT_FLOAT_EQ(second.WorldRect().YMax(), first.WorldRect().y);
    second.Owner().SetAsFirstSibling();
    harness.Step();
    // After the reordering the relation is reversed, and the first item hangs below the second.
    EXPECT_FLOAT_EQ(first.WorldRect().YMax(), second.WorldRect().y);
    first.Owner().SetActive(false);
    harness.Step();
    EXPECT_FLOAT_EQ(column.Size().y, 15);
    // A group setting.
    column.Owner().GetComponent<VerticalLayoutGroup>()->SetPadding(RectOffset { .top = 5 });
    harness.Step();
    // The 15 of the item still active plus the new top padding of 5.
    EXPECT_FLOAT_EQ(column.Size().y, 20);

    // A pass that moved something is followed by one that finds everything in place.
    harness.Step();
    passes = LayoutRebuilder::PassCount();
    harness.Step(3);
    EXPECT_EQ(LayoutRebuilder::PassCount(), passes) << "settled again: no pass";
}

// The roots a pass starts from change with the tree: a new column, a column that becomes part of
// an enclosing one when that one's group is turned on, and a column that leaves it again.
TEST_F(LayoutGroupTest, PassesFollowTheTreesTheyStartFrom)
{
    // Builds a column that can be a layout root by itself, having both a group and a fitter, and
    // that can also sit inside another column as a child.
    auto column = [&](GameObject& parent, const char* name) -> RectTransform& {
        RectTransform& rect = MakeRect(parent, RectDef { .name = name });
        AddGroup<VerticalLayoutGroup>(rect, RectOffset {}, 0);
        rect.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
        return rect;
    };
    RectTransform& outer = column(Root(), "Outer");
    Item(outer.Owner(), { 10, 25 });
    harness.Step();
    EXPECT_FLOAT_EQ(outer.Size().y, 25);

    RectTransform& later = column(Root(), "Later");
    Item(later.Owner(), { 10, 12 });
    harness.Step();
    EXPECT_FLOAT_EQ(later.Size().y, 12) << "a column made after the first pass";

    RectTransform& inner = column(outer.Owner(), "Inner");
    Item(inner.Owner(), { 10, 7 });
    auto* outerGroup = outer.Owner().GetComponent<VerticalLayoutGroup>();
    // With the outer group off nothing above the inner column lays it out, so a pass has to start
    // from the inner one.
    outerGroup->SetEnabled(false);
    harness.Step();
    EXPECT_FLOAT_EQ(inner.Size().y, 7) << "a root of its own while the outer group is off";
    outerGroup->SetEnabled(true);
    harness.Step();
    // The inner column counts as a child again: 25 + 7 = 32.
    EXPECT_FLOAT_EQ(outer.Size().y, 32);
    inner.Owner().SetParent(&later.Owner(), KeepWorld::No);
    harness.Step();
    EXPECT_FLOAT_EQ(outer.Size().y, 25);
    // The move takes the inner 7 from the outer column, back at 25, and adds it to the later one,
    // 12 + 7 = 19.
    EXPECT_FLOAT_EQ(later.Size().y, 19);
}

TEST_F(LayoutGroupTest, ATextChangeRunsTheLayoutPass)
{
    RectTransform& row = MakeRect(Root(), RectDef { .name = "Row" });
    AddGroup<HorizontalLayoutGroup>(row, RectOffset {}, 0);
    row.Owner().AddComponent<ContentSizeFitter>().SetHorizontalFit(FitMode::PreferredSize);
    RectTransform& label = MakeRect(row.Owner(), RectDef { .name = "Label" });
    // There is no LayoutElement here: the text component itself supplies the preferred width.
    auto& text = label.Owner().AddComponent<Text>();
    text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
    text.SetText("ab");
    harness.Step(3);
    // Kept as a baseline, since the real width depends on the font. The checks compare before and
    // after, or against the text's own preferred width.
    float narrow = row.Size().x;
    std::uint64_t passes = LayoutRebuilder::PassCount();
    harness.Step(2);
    EXPECT_EQ(LayoutRebuilder::PassCount(), passes);
    text.SetText("abcdefgh");
    harness.Step();
    EXPECT_GT(LayoutRebuilder::PassCount(), passes);
    EXPECT_GT(row.Size().x, narrow);
    EXPECT_FLOAT_EQ(row.Size().x, text.PreferredWidth());
    float wide = row.Size().x;
    // A new font size changes the preferred width with the same characters, so it has to trigger a
    // pass just as new text does.
    text.SetFontSize(text.FontSize() * 2);
    harness.Step();
    EXPECT_GT(row.Size().x, wide);
}

} // namespace
} // namespace qx5
