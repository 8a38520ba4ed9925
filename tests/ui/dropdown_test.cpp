/*
 * Drives a dropdown with its setters and with simulated clicks, and checks its value, caption and
 * option list. The fixture builds the control afresh for each test and records the values it
 * reports; a test that needs a clean record clears it first. Clicks and raycasts use fixed screen
 * points, y up, worked out from the rect in the constructor, so changing that rect means
 * recomputing them.
 */
#include "ui/dropdown.h"

#include "ui/screen.h"
#include "ui/text_measure.h"
#include "ui/toggle.h"
#include "ui_scene.h"

#include <vector>

namespace qx5 {
namespace {

// The field spans x 320 to 480 and y 385 to 415, so a click at (400, 400) hits its middle, and row
// 2 is centred at y 385 - 15 - 60 = 310.
class DropdownTest : public test::UiScene {
protected:
    DropdownTest()
    {
        dropdown = &MakeDropdown(Root(), DropdownDef { .rect = At("Dropdown", { 400, 400 }, { 160, 30 }), .options = { "Red", "Green", "Blue" } });
        dropdown->onValueChanged.Add([this](int value) { values.push_back(value); });
    }
    // Screen centre of the list row for an option (rows of 30 hang below the dropdown).
    static Vector2 Row(int index) { return { 400, 385 - 15 - 30.0f * float(index) }; }

    Dropdown* dropdown { nullptr };
    std::vector<int> values;
};

TEST_F(DropdownTest, ValueSettersClampNotifyAndShowTheCaption)
{
    // The cases run in order on one dropdown, each starting from the value the last one left. The
    // silent case leaves 1, so clamping 9 to 2 is a real change and notifies; starting from 2 it
    // would report nothing.
    struct Case {
        const char* name;
        int set;
        Notify notify;
        int value;
        std::vector<int> events;
    } cases[] = {
        { "a new value notifies", 2, Notify::Yes, 2, { 2 } },
        { "the same value does not", 2, Notify::Yes, 2, {} },
        { "the silent form does not", 1, Notify::No, 1, {} },
        { "past the end clamps to the last", 9, Notify::Yes, 2, { 2 } },
        { "below zero clamps to the first", -4, Notify::Yes, 0, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        dropdown->SetValue(c.set, c.notify);
        EXPECT_EQ(dropdown->Value(), c.value);
        EXPECT_EQ(values, c.events);
        EXPECT_EQ(dropdown->CaptionText()->GetText(), dropdown->Options()[std::size_t(c.value)].text);
    }
}

TEST_F(DropdownTest, AnEmptyOptionListShowsNothingAtValueZero)
{
    dropdown->SetValue(2);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->SelectedText(), "");
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "");
    // Drops what the steps above recorded: the check below is for SetValue(1) alone, which has no
    // option to choose and must stay silent.
    values.clear();
    dropdown->SetValue(1);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(values.empty());
    harness.Click({ 400, 400 });
    EXPECT_FALSE(dropdown->IsExpanded());
    // With the value still 0, the first option added is the selected one, and its text reaches the
    // caption without a SetValue call.
    dropdown->AddOptions(std::vector<std::string> { "Up" });
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "Up");
}

TEST_F(DropdownTest, ClickOpensTheListAndChoosingSelectsAndCloses)
{
    harness.Click({ 400, 400 });
    ASSERT_TRUE(dropdown->IsExpanded());
    // One toggle per option, the selected one on.
    auto toggles = dropdown->ListObject()->GetComponentsInChildren<Toggle>();
    ASSERT_EQ(toggles.size(), 3u);
    EXPECT_TRUE(toggles[0]->IsOn());
    harness.Click(Row(2));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(values, (std::vector<int> { 2 }));
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "Blue");
    EXPECT_FALSE(dropdown->IsExpanded());
    harness.Step();
    // The list is gone, so the press lands on whatever is below again.
    std::vector<RaycastResult> hits;
    events->RaycastAll(Row(2), hits);
    // Nothing hit is fine too, and is tested first because front() needs an element.
    EXPECT_TRUE(hits.empty() || hits.front().gameObject->Name() != "Item 2: Blue");
}

TEST_F(DropdownTest, APressOutsideClosesWithoutChange)
{
    harness.Click({ 400, 400 });
    ASSERT_TRUE(dropdown->IsExpanded());
    harness.Click({ 50, 550 });
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(values.empty());
}

TEST_F(DropdownTest, LongListsScrollInsideTheScreen)
{
    std::vector<std::string> many;
    // 40 rows of 30 need 1200, far more than the 385 between the field and the bottom of the
    // screen, so the list has to be cut short and scroll.
    for (int i = 0; i < 40; ++i)
        many.push_back("Option " + std::to_string(i));
    dropdown->ClearOptions();
    dropdown->AddOptions(many);
    harness.Click({ 400, 400 });
    ASSERT_TRUE(dropdown->IsExpanded());
    auto* list = dropdown->ListObject()->Find("List");
    ASSERT_NE(list, nullptr);
    Rect shown = RectTransform::Of(*list)->WorldRect();
    EXPECT_GE(shown.y, -0.5f);
    EXPECT_NE(list->GetComponent<ScrollRect>(), nullptr);
    // The last row is below the screen until the list is scrolled.
    harness.MovePointer({ 400, 200 });
    // Meant to overshoot: the list must stop with its last row at the bottom, where the raycast at
    // y 10 looks.
    harness.GetInput().QueueScroll({ 0, -2000 });
    harness.Step();
    std::vector<RaycastResult> hits;
    events->RaycastAll({ 400, 10 }, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->Name(), "Item 39: Option 39");
}

// Lists were as narrow as the closed field ("Oran", "Yell", "Gre"), and a long list opened at
// its top whatever was chosen.
TEST_F(DropdownTest, TheListFitsItsLongestOptionWithinTheScreenAndOpensAtTheChoice)
{
    // Looks the list up on each call, as the dropdown is hidden and shown again between the two
    // uses.
    auto listRect = [this] { return RectTransform::Of(*dropdown->ListObject()->Find("List"))->WorldRect(); };
    RectTransform::Of(dropdown->Owner())->SetSizeDelta({ 60, 30 });
    dropdown->ClearOptions();
    dropdown->AddOptions({ "Red", "Orange", "Yellow and green" });
    dropdown->Show();
    float longest = MeasureText("Yellow and green", dropdown->FontSize(), FontStyle::Regular).width;
    EXPECT_GE(listRect().width, longest + 30) << "the text and the checkmark's column fit";
    dropdown->Hide();

    std::vector<std::string> many;
    // Option 300 has 400 letters, to push the list against the screen's width. Option 250 starts
    // 250 * 30 = 7500 below the top, so it is in view only if the list opens scrolled.
    for (int i = 0; i < 326; ++i)
        many.push_back(i == 300 ? std::string(400, 'W') : "Key " + std::to_string(i));
    dropdown->ClearOptions();
    dropdown->AddOptions(many);
    dropdown->SetValue(250, Notify::No);
    dropdown->Show();
    harness.Step();
    Rect list = listRect();
    EXPECT_GE(list.x, -0.5f);
    EXPECT_LE(list.XMax(), Screen::Width() + 0.5f) << "never wider than the screen";
    GameObject* chosen = dropdown->ListObject()->Find("List/Content/Item 250: Key 250");
    ASSERT_NE(chosen, nullptr);
    Rect row = RectTransform::Of(*chosen)->WorldRect();
    EXPECT_TRUE(row.y >= list.y - 0.5f && row.YMax() <= list.YMax() + 0.5f) << "the chosen option is in view";
}

} // namespace
} // namespace qx5
