/*
 * Checks which children a block's section header lists as items and as inputs, and when it lists
 * them again. Each test starts from one block with a label and two inputs, changes the header's
 * children, then raises an event on the shared bus or calls the update methods directly, and reads
 * both lists back as text. A drag refreshes the items, a pointer release refreshes items and
 * inputs, and until then the header keeps what it last gathered.
 */
#include "model/qx5_block_section_header.h"

#include "block_fixture.h"
#include "model/qx5_main_events_manager.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

class QX5BlockSectionHeaderTest : public ::testing::Test, public BlockWorld {
protected:
    // A header "say [a] [b]" with a label and two inputs.
    void SetUp() override
    {
        block = &Place({ .sections = { { .labels = { "say" }, .inputs = { { "a" }, { "b" } } } } });
        header = HeaderOf(*block).GetComponent<QX5_BlockSectionHeader>();
        // One frame runs before the test body, so the tests start from a header whose lists are
        // already filled.
        harness.Step();
    }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> names;
        for (auto& item : header->ItemsArray())
            names.push_back(QX5_Text(item->Transform()).text());
        return names;
    }
    std::vector<std::string> Inputs() const
    {
        std::vector<std::string> names;
        for (auto& input : header->InputsArray())
            names.push_back(input->StringValue());
        return names;
    }
    static void Raise(QX5EventTypes event) { QX5_MainEventsManager::Instance().TriggerEvent(event); }

    GameObject* block { nullptr };
    QX5_BlockSectionHeader* header { nullptr };
};

TEST_F(QX5BlockSectionHeaderTest, ItemsAndInputsInChildOrderLabelsAreNoInputs)
{
    EXPECT_EQ(Items(), (std::vector<std::string> { "say", "a", "b" }));
    EXPECT_EQ(Inputs(), (std::vector<std::string> { "a", "b" }));
}

TEST_F(QX5BlockSectionHeaderTest, AnInactiveItemLeavesItemsOnDragAndInputsOnlyOnRelease)
{
    // Child 0 is the label "say", so child 1 is the input "a".
    GameObject& inputA = HeaderOf(*block).Child(1);
    inputA.SetActive(false);
    EXPECT_EQ(Items().size(), 3u) << "nothing changes before an event";

    Raise(QX5EventTypes::OnDrag);
    EXPECT_EQ(Items(), (std::vector<std::string> { "say", "b" }));
    EXPECT_EQ(Inputs(), (std::vector<std::string> { "a", "b" })) << "inputs refresh on release only";

    Raise(QX5EventTypes::OnPointerUpEnd);
    EXPECT_EQ(Inputs(), (std::vector<std::string> { "b" }));

    // Once active again the input returns to its place between "say" and "b" and not to the end,
    // because the order comes from the children.
    inputA.SetActive(true);
    Raise(QX5EventTypes::OnPointerUpEnd);
    EXPECT_EQ(Items(), (std::vector<std::string> { "say", "a", "b" }));
    EXPECT_EQ(Inputs(), (std::vector<std::string> { "a", "b" }));
}

TEST_F(QX5BlockSectionHeaderTest, AnOperationDroppedOnAnInputTakesItsPosition)
{
    // What a drop does: the input is hidden and the operation goes to its child index.
    GameObject& inputA = HeaderOf(*block).Child(1);
    GameObject& operation = Place({ .type = BlockTypeEnum::operation, .sections = { {} } });
    operation.GetComponent<FakeInstruction>()->value = "op";
    harness.Step();
    inputA.SetActive(false);
    operation.SetParent(&HeaderOf(*block));
    // The operation takes index 1, which pushes the hidden input back to index 2. The refresh
    // passes over that inactive child, so "op" is listed ahead of "b".
    operation.SetSiblingIndex(inputA.SiblingIndex());
    Raise(QX5EventTypes::OnPointerUpEnd);
    EXPECT_EQ(Inputs(), (std::vector<std::string> { "op", "b" }));
}

TEST_F(QX5BlockSectionHeaderTest, ARefreshSearchesAChildAgainOnceItsEntryIsDestroyed)
{
    // Destroying is deferred: the component stays on the child until the late phase, yet a
    // refresh already leaves it out and takes the child's next item in its place.
    GameObject& inputA = HeaderOf(*block).Child(1);
    // The label is the second item component on the same child, so the variable label is the one
    // found until it is destroyed.
    auto& label = inputA.AddComponent<QX5_BlockSectionHeader_Label>();
    Destroy(*inputA.GetComponent<QX5_BlockSectionHeader_VariableLabel>());
    header->UpdateItemsArray();
    header->UpdateInputsArray();
    ASSERT_EQ(Items(), (std::vector<std::string> { "say", "a", "b" }));
    EXPECT_EQ(header->ItemsArray()[1].Get(), static_cast<I_QX5_BlockSectionHeaderItem*>(&label));
    // The child still counts as an item, now through its label, but a label is no input, so "a"
    // leaves this list.
    EXPECT_EQ(Inputs(), (std::vector<std::string> { "b" }));
}

TEST_F(QX5BlockSectionHeaderTest, OnlyTheItemsOwnFlagCounts)
{
    // The header's own object is inactive: its children are still active by their own flag.
    HeaderOf(*block).SetActive(false);
    // The update methods are called directly because a header that has been disabled no longer
    // follows the events.
    header->UpdateItemsArray();
    header->UpdateInputsArray();
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(Inputs().size(), 2u);
}

TEST_F(QX5BlockSectionHeaderTest, AHeaderDisabledOnceStopsFollowingTheEvents)
{
    HeaderOf(*block).SetActive(false);
    HeaderOf(*block).SetActive(true);
    HeaderOf(*block).Child(1).SetActive(false);
    Raise(QX5EventTypes::OnDrag);
    Raise(QX5EventTypes::OnPointerUpEnd);
    // Child 1 is inactive by now, so a header still subscribed would list two items and one input.
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(Inputs().size(), 2u);
}

} // namespace
