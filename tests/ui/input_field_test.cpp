/*
 * Types into a text field through simulated keys and clicks, and checks its text, caret, focus and
 * events. The fixture records value changes and ended edits in separate lists, so a test can tell
 * which of the two an action raised. An edit starts with a click on the field, which selects the
 * whole text, and ends by Enter, Escape or a click elsewhere.
 */
#include "ui/input_field.h"

#include "engine/key_code.h"
#include "ui_scene.h"

#include <string>
#include <vector>

namespace qx5 {
namespace {

// A field at (400, 300) and a button elsewhere to click away to; events are recorded.
class InputFieldTest : public test::UiScene {
protected:
    InputFieldTest()
    {
        field = &MakeInputField(Root(), InputFieldDef { .rect = At("Field", { 400, 300 }, { 160, 30 }), .text = "12" });
        MakeButton(Root(), ButtonDef { .rect = At("Elsewhere", { 100, 100 }, { 80, 30 }) });
        field->onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.Add([this](const std::string& text) { endEdits.push_back(text); });
    }
    // The world goes after the recorders: a field still focused then ends its edit.
    ~InputFieldTest() override
    {
        field->onValueChanged.RemoveAll();
        field->onEndEdit.RemoveAll();
    }
    // Takes one frame with the key down and one with it up, so pressing the same key again counts
    // as a new press.
    void Key(KeyCode key)
    {
        harness.HoldKey(key);
        harness.Step();
        harness.ReleaseKey(key);
        harness.Step();
    }
    void TypeText(std::string text)
    {
        harness.Type(std::move(text));
        harness.Step();
    }

    InputField* field { nullptr };
    std::vector<std::string> changes;
    std::vector<std::string> endEdits;
};

TEST_F(InputFieldTest, TypingRaisesValueChangedOnly)
{
    harness.Click({ 400, 300 });
    ASSERT_TRUE(field->IsFocused());
    // The edit starts with everything selected: typing replaces it.
    TypeText("4");
    TypeText("2");
    EXPECT_EQ(field->GetText(), "42");
    // Each TypeText steps a frame, so the two characters arrive as two changes.
    EXPECT_EQ(changes, (std::vector<std::string> { "4", "42" }));
    EXPECT_TRUE(endEdits.empty());
    EXPECT_EQ(field->TextComponent()->GetText(), "42");
}

TEST_F(InputFieldTest, EditEndsOnceByEnterOrByClickingElsewhere)
{
    struct Case {
        const char* name;
        bool enter;
    } cases[] = { { "enter, then a click elsewhere", true }, { "click elsewhere", false } };
    // The second case starts with the 7 left by the first. The click selects it and the new 7
    // replaces it, so both cases expect the same text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endEdits.clear();
        harness.Click({ 400, 300 });
        TypeText("7");
        if (c.enter) {
            Key(KeyCode::Return);
            EXPECT_FALSE(field->IsFocused());
            EXPECT_EQ(endEdits, (std::vector<std::string> { "7" }));
        }
        harness.Click({ 100, 100 });
        EXPECT_FALSE(field->IsFocused());
        // After Enter this is the second look at the list: the click elsewhere must not end the
        // edit again.
        EXPECT_EQ(endEdits, (std::vector<std::string> { "7" }));
    }
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit)
{
    harness.Click({ 400, 300 });
    TypeText("99");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "12");
    EXPECT_EQ(endEdits, (std::vector<std::string> { "12" }));
    // Restoring the old text is itself reported as a change.
    EXPECT_EQ(changes.back(), "12");
}

TEST_F(InputFieldTest, CaretKeysEditInPlace)
{
    harness.Click({ 400, 300 });
    // Drops the initial selection; otherwise the 3 would replace the 12 instead of following it.
    Key(KeyCode::End);
    TypeText("3");           // 123 -> caret after 3
    Key(KeyCode::Home);
    Key(KeyCode::Delete);    // 23
    Key(KeyCode::RightArrow);
    Key(KeyCode::Backspace); // 3
    TypeText("é");
    EXPECT_EQ(field->GetText(), "é3");
    // The caret counts characters, not bytes: é takes two bytes in UTF-8 but moves the caret by
    // one.
    EXPECT_EQ(field->CaretPosition(), 1);
}

TEST_F(InputFieldTest, SetTextNotifiesUnlessSilentAndHonoursTheLimit)
{
    field->SetTextWithoutNotify("5");
    EXPECT_TRUE(changes.empty());
    field->SetText("6");
    EXPECT_EQ(changes, (std::vector<std::string> { "6" }));
    field->SetCharacterLimit(3);
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
    harness.Click({ 400, 300 });
    Key(KeyCode::End);
    // The field already holds its three characters, so typing at the end adds nothing.
    TypeText("x");
    EXPECT_EQ(field->GetText(), "abc");
}

} // namespace
} // namespace qx5
