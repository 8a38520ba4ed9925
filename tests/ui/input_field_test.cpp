/*
 * Checks how a text field is edited and how long text is shown. The fixture clicks, types and
 * presses keys through the harness, stepping after typing and key changes so that the field has
 * handled them when a helper returns, and two listeners record the changes and the ended edits. A
 * click into the field starts an edit with the whole text selected, so a test that means to add to
 * the text presses End first. The last test calls the cutting function directly, with no scene.
 */
#include "ui/input_field.h"

#include "engine/key_code.h"
#include "ui/draw_list.h"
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
        // The listeners capture this, and the two vectors are destroyed before the base class is.
        // An edit ended during the base's teardown would otherwise append to a destroyed vector.
        field->onValueChanged.RemoveAll();
        field->onEndEdit.RemoveAll();
    }
    // One step sees the key down and the next sees it released, so two calls with the same key are
    // two separate presses.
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
    // Both cases use one field. The second starts with the "7" the first left and types "7" over
    // it, so an edit that leaves the text as it was must still report its end.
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
        // After Enter this is the second look: the click elsewhere must not have added another
        // entry.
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
    // Restoring the text counts as a change; how many changes the typing itself raised is left
    // open.
    EXPECT_EQ(changes.back(), "12");
}

TEST_F(InputFieldTest, CaretKeysEditInPlace)
{
    harness.Click({ 400, 300 });
    Key(KeyCode::End);
    TypeText("3");           // 123 -> caret after 3
    Key(KeyCode::Home);
    Key(KeyCode::Delete);    // 23
    Key(KeyCode::RightArrow);
    Key(KeyCode::Backspace); // 3
    TypeText("é");
    EXPECT_EQ(field->GetText(), "é3");
    // The last Backspace left the caret at 0. The typed letter takes two bytes in UTF-8 but moves
    // the caret by one, so positions count codepoints.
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
    // Clears the selection made by the click; otherwise "x" would replace "abc" instead of meeting
    // the limit.
    Key(KeyCode::End);
    TypeText("x");
    EXPECT_EQ(field->GetText(), "abc");
}

// A megabyte in a field: what is measured and drawn is its start cut with an ellipsis, while
// editing goes on over the whole text.
TEST_F(InputFieldTest, AHugeTextIsShownCutAndEditedWhole)
{
    // One byte per codepoint, so size() is also the number of codepoints.
    const std::string huge(1 << 20, 'w');
    field->SetText(huge);
    const TextWidget& label = *field->TextComponent();
    const std::string shown = std::string(kMaxShownInputCodepoints, 'w') + std::string(kEllipsis);
    EXPECT_EQ(label.ShownText(), shown);
    EXPECT_EQ(label.PreferredWidth(), MeasureText(shown, label.FontSize(), label.Style()).width);

    harness.Click({ 400, 300 });
    Key(KeyCode::End);
    TypeText("!");
    EXPECT_EQ(field->GetText().size(), huge.size() + 1);
    // The "w" before the "!" shows that End went to the end of the text and not to the start or a
    // selection.
    EXPECT_TRUE(field->GetText().ends_with("w!"));
    EXPECT_EQ(label.ShownText(), shown) << "the typed end is past what is shown";

    DrawList list;
    BuildDrawList(harness.GetWorld(), list);
    std::size_t drawnBytes = 0;
    for (const DrawCanvas& canvas : list.canvases)
        for (const DrawItem& item : canvas.items)
            for (const DrawTextLine& line : item.text.lines)
                for (const DrawTextRun& run : line.runs)
                    drawnBytes += run.text.size();
    // The sum takes in the text of all canvases, so a little room is left beyond the field's own.
    EXPECT_LE(drawnBytes, shown.size() + 64) << "only the shown part is drawn";
}

struct ShownCase {
    const char* name;
    std::string text;
    int lineLimit;
    // Empty when the text is within the limits and needs no cut form.
    std::optional<std::string> shown;
};

TEST(TextShownForm, CutsLongLinesAndManyLinesWithAnEllipsis)
{
    const std::string e(kEllipsis);
    std::string manyLines;
    for (int i = 0; i <= kMaxShownLines; ++i)
        manyLines += "x\n";
    // Each line takes two bytes, and the last kept one loses its newline to the ellipsis. With a
    // limit of 3 lines, 2 * 3 - 1 = 5 bytes are kept: "x\nx\nx".
    std::string keptLines = manyLines.substr(0, 2 * kMaxShownLines - 1) + e;
    const ShownCase cases[] = {
        { "within the limit", "abc\ndef", 3, std::nullopt },
        { "a long line", "abcdef", 3, "abc" + e },
        { "codepoints, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9" + e },
        { "the next line still shows", "abcdef\ngh", 3, "abc" + e + "\ngh" },
        { "too many lines", manyLines, 10, keptLines },
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownForm(c.text, c.lineLimit), c.shown);
    }
}

} // namespace
} // namespace qx5
