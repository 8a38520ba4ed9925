// Typed fields and dropdowns in a header: values held between refreshes, refreshed by the
// widgets' events.
#include "block_fixture.h"
#include "model/qx5_block_section_header_dropdown.h"
#include "model/qx5_block_section_header_input_field.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

// Spawns single widgets with no block around them. The input component and its widget sit on the
// same object, so a test drives the widget and reads the effect through the input.
class WidgetInputsTest : public ::testing::Test, public BlockWorld {
protected:
    GameObject& Host() { return harness.GetWorld().Spawn(GameObject::Make("host"), env); }

    QX5_BlockSectionHeader_InputField& MakeField(const std::string& text)
    {
        auto object = GameObject::Make("InputField");
        AddRect(*object, { 70, 40 });
        // The text is set before the object enters the world, so the value the input starts with
        // is this text and not an empty one.
        object->AddComponent<InputField>().SetText(text);
        object->AddComponent<QX5_BlockSectionHeader_InputField>();
        object->AddComponent<FakeSpot>();
        return *harness.GetWorld().Spawn(std::move(object), env).GetComponent<QX5_BlockSectionHeader_InputField>();
    }
    QX5_BlockSectionHeader_Dropdown& MakeDropdown(const std::vector<std::string>& options)
    {
        auto object = GameObject::Make("Dropdown");
        AddRect(*object, { 90, 40 });
        // The options are in place before the spawn, so the input starts with the first of them,
        // or with the empty text when there are none.
        object->AddComponent<Dropdown>().AddOptions(options);
        object->AddComponent<QX5_BlockSectionHeader_Dropdown>();
        return *harness.GetWorld().Spawn(std::move(object), env).GetComponent<QX5_BlockSectionHeader_Dropdown>();
    }
};

TEST_F(WidgetInputsTest, AFieldReadsItsTextByTheNumberRule)
{
    struct Case {
        const char* text;
        float number;
        bool isText;
    };
    // Blanks around a number and commas inside it do not count: "1,000" is 1000, and "3,5" is 35
    // because the comma is no decimal sign. "1e39" is beyond the largest float, about 3.4e38, so
    // it is text. Whatever is text has the number 0.
    const Case cases[] = {
        { "12", 12, false }, { " 12 ", 12, false }, { "-3.5", -3.5f, false }, { "1,000", 1000, false },
        { "3,5", 35, false }, { "", 0, true }, { "abc", 0, true }, { "1e39", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& input = MakeField(c.text);
        QX5_InputValues values = input.InputValues();
        // The string stays as typed even when it reads as a number: " 12 " keeps its blanks while
        // the number is 12.
        EXPECT_EQ(values.stringValue, c.text);
        EXPECT_EQ(values.floatValue, c.number);
        EXPECT_EQ(values.isText, c.isText);
        EXPECT_EQ(input.FloatValue(), c.number);
        EXPECT_EQ(input.StringValue(), c.text);
    }
}

TEST_F(WidgetInputsTest, TypingTakesEffectWhenTheEditEnds)
{
    auto& input = MakeField("10");
    EXPECT_EQ(input.Spot(), input.Owner().GetComponent<FakeSpot>());
    InputField& field = *input.Field();
    field.SetText("25");
    EXPECT_EQ(input.FloatValue(), 10) << "still editing";
    // Setting the text does not raise this event, so the test raises it by hand to stand for the
    // user finishing the edit.
    field.onEndEdit.Invoke(field.GetText());
    EXPECT_EQ(input.FloatValue(), 25);
}

TEST_F(WidgetInputsTest, ADisabledFieldDropsEveryEndOfEditListenerAndResubscribesWhenEnabled)
{
    auto& input = MakeField("1");
    InputField& field = *input.Field();
    int otherCalls = 0;
    // This listener belongs to the test and not to the input. Disabling the input clears the whole
    // list, and enabling it adds back the input's own listener alone, so the counter stays at 0.
    field.onEndEdit.Add([&](const std::string&) { ++otherCalls; });
    input.Owner().SetActive(false);
    input.Owner().SetActive(true);
    field.SetText("2");
    // Enabling has read the text "1" at the latest. The "2" set afterwards waits for the end of
    // the edit.
    EXPECT_EQ(input.FloatValue(), 1);
    field.onEndEdit.Invoke(field.GetText());
    EXPECT_EQ(input.FloatValue(), 2);
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(WidgetInputsTest, ADropdownReadsTheSelectedOptionAndFollowsChanges)
{
    auto& input = MakeDropdown({ "Left", "7" });
    EXPECT_EQ(input.StringValue(), "Left");
    EXPECT_TRUE(input.InputValues().isText);
    // SetValue raises the change event, which makes the input read option 1. SetValueWithoutNotify
    // below moves the selection without the event, so the input still answers "7".
    input.GetDropdown()->SetValue(1);
    EXPECT_EQ(input.StringValue(), "7");
    EXPECT_EQ(input.FloatValue(), 7);
    EXPECT_FALSE(input.InputValues().isText);
    input.GetDropdown()->SetValueWithoutNotify(0);
    EXPECT_EQ(input.StringValue(), "7") << "held until the next change event";
}

TEST_F(WidgetInputsTest, ADropdownWithoutOptionsIsTheEmptyText)
{
    // With nothing to select, the input gives the same values as an empty field: text, with the
    // number 0.
    auto& input = MakeDropdown({});
    QX5_InputValues values = input.InputValues();
    EXPECT_EQ(values.stringValue, "");
    EXPECT_TRUE(values.isText);
    EXPECT_EQ(values.floatValue, 0);
}

TEST_F(WidgetInputsTest, ADisabledDropdownLosesOtherComponentsListenersForGood)
{
    auto& input = MakeDropdown({ "a", "b" });
    int otherCalls = 0;
    input.GetDropdown()->onValueChanged.Add([&](int) { ++otherCalls; });
    input.Owner().SetActive(false);
    input.Owner().SetActive(true);
    // The change reaches the input again, but the test's listener was dropped with the rest and
    // nothing adds it back.
    input.GetDropdown()->SetValue(1);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(input.StringValue(), "b") << "its own listener is added again when enabled";
}

} // namespace
