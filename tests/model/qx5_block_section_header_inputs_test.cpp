// Values of the header input kinds that need no editing widget: variable labels and operation
// blocks. Typed fields and dropdowns are tested with their widgets.
#include "block_fixture.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

class HeaderInputsTest : public ::testing::Test, public BlockWorld { };

TEST_F(HeaderInputsTest, AVariableNameIsAlwaysText)
{
    // "7" would read as a number if it were typed as a value, but as a variable's name it stays
    // text with the float value 0. The empty name follows the same rule.
    for (const char* name : { "7", "score", "" }) {
        SCOPED_TRACE(name);
        GameObject& block = Place({ .sections = { { .inputs = { { name } } } } });
        auto& label = *HeaderOf(block).Child(0).GetComponent<QX5_BlockSectionHeader_VariableLabel>();
        QX5_InputValues values = label.InputValues();
        EXPECT_TRUE(values.isText);
        EXPECT_EQ(values.stringValue, name);
        EXPECT_EQ(values.floatValue, 0);
        EXPECT_EQ(label.FloatValue(), 0);
        EXPECT_EQ(label.Spot(), HeaderOf(block).Child(0).GetComponent<FakeSpot>());
    }
}

TEST_F(HeaderInputsTest, AVariableLabelRefreshesWhenEnabled)
{
    GameObject& block = Place({ .sections = { { .inputs = { { "old" } } } } });
    GameObject& object = HeaderOf(block).Child(0);
    auto& label = *object.GetComponent<QX5_BlockSectionHeader_VariableLabel>();
    // The label keeps its own copy of the text, so changing the widget does not reach it by
    // itself.
    object.GetComponent<Text>()->SetText("new");
    EXPECT_EQ(label.StringValue(), "old") << "held until refreshed";
    // Switching the object off and on again makes the label read its widget anew; switching it on
    // alone would do nothing, as it is already active.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.StringValue(), "new");
}

TEST_F(HeaderInputsTest, AnOperationIsEvaluatedAtEveryRead)
{
    struct Case {
        const char* name;
        std::string result;
        float number;
        bool isText;
    };
    // Only "4" parses as a number. Text and the empty result both give 0, so isText is what tells
    // them apart from a real zero.
    const Case cases[] = {
        { "number", "4", 4, false },
        { "text", "abc", 0, true },
        { "empty", "", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new block for every case starts the call counter at 0.
        GameObject& block = Place({ .type = BlockTypeEnum::operation });
        auto& instruction = *block.GetComponent<FakeInstruction>();
        // For an operation the input component is on the block object itself, not on an item in a
        // header.
        auto& input = *block.GetComponent<QX5_BlockSectionHeader_Operation>();
        instruction.value = c.result;
        EXPECT_EQ(input.StringValue(), c.result);
        EXPECT_EQ(input.FloatValue(), c.number);
        QX5_InputValues values = input.InputValues();
        EXPECT_EQ(values.stringValue, c.result);
        EXPECT_EQ(values.floatValue, c.number);
        EXPECT_EQ(values.isText, c.isText);
        // StringValue and FloatValue run the operation once each and InputValues twice, so 1 + 1 +
        // 2 = 4. A cached result would give fewer runs.
        EXPECT_EQ(instruction.operationCalls, 4) << "one run per read, two for InputValues";
        EXPECT_EQ(input.Spot(), nullptr);
        EXPECT_EQ(input.Block(), block.GetComponent<QX5_Block>());
    }
}

TEST_F(HeaderInputsTest, ItemsReportTheirRectSize)
{
    GameObject& block = Place({ .sections = { { .labels = { "move" }, .inputs = { { "v" } } } } });
    // Only child 0, the label, is resized from its initial 40 by 30; the input at child 1 keeps
    // that size, which shows that each item reports its own rect.
    HeaderOf(block).Child(0).GetComponent<RectTransform>()->SetSize({ 55, 25 });
    auto& label = *HeaderOf(block).Child(0).GetComponent<QX5_BlockSectionHeader_Label>();
    EXPECT_EQ(label.Size(), (Vector2 { 55, 25 }));
    EXPECT_EQ(label.Text().text(), "move");
    EXPECT_EQ(HeaderOf(block).Child(1).GetComponent<QX5_BlockSectionHeader_VariableLabel>()->Size(), (Vector2 { 40, 30 }));
}

} // namespace
