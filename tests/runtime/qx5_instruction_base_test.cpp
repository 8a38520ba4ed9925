// The hand-over protocol: chaining, the overflow guard, and instructions that run in update.
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Sums the calls of blocks C0 to C(count - 1). Each of them must exist under root, as the look-up
// result is used directly.
int Calls(GameObject& root, int count)
{
    int calls = 0;
    for (int i = 0; i < count; ++i)
        calls += FindBlock(root, "C" + std::to_string(i))->GetComponent<CountingInstruction>()->calls;
    return calls;
}

TEST(QX5_InstructionBase, OverflowGuardSplitsALongChainAcrossTurns)
{
    // Trigger plus 150 instant blocks, indices 0 to 150.
    std::vector<BlockDef> body;
    for (int i = 0; i < 150; ++i)
        body.push_back(Count("C" + std::to_string(i)));
    RuntimeScene scene;
    GameObject& trigger = scene.Add(Trigger(body));
    scene.Start();
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    scene.Play();

    scene.Step();
    // Index 0 is the trigger itself, so running indices 0 to 100 calls C0 to C99, which makes 100
    // counts and leaves the pointer on 101.
    EXPECT_EQ(Calls(trigger, 150), 100) << "indices 0 to 100 in the first turn";
    EXPECT_EQ(stack.Pointer(), 101);
    EXPECT_EQ(stack.OverflowGuard(), 0) << "reset after every turn";

    scene.Step();
    // The second turn runs the 50 blocks left, indices 101 to 150.
    EXPECT_EQ(Calls(trigger, 150), 150);
    EXPECT_EQ(stack.Pointer(), 151) << "the end of the array";
    EXPECT_TRUE(stack.IsActive());
    // Reaching the end does not stop the stack within the same turn; it takes one more step with
    // the pointer at 151.
    scene.Step();
    EXPECT_FALSE(stack.IsActive());
}

TEST(QX5_InstructionBase, NothingChainsIntoAWait)
{
    RuntimeScene scene;
    Log log = std::make_shared<std::vector<std::string>>();
    GameObject& trigger = scene.Add(Trigger({ Count("A", log), Wait("0"), Count("B", log) }));
    scene.Start();
    scene.Play();
    scene.Step();
    EXPECT_EQ(*log, std::vector<std::string> { "A" });
    // Index 0 is the trigger, 1 is A and 2 is the wait.
    EXPECT_EQ(RuntimeScene::StackOf(trigger).Pointer(), 2) << "the pointer stops on the wait";
    scene.Step();
    EXPECT_EQ(*log, (std::vector<std::string> { "A", "B" })) << "a wait of 0 hands on at its first call";
}

TEST(QX5_InstructionBase, InputsAreReadAtEveryCall)
{
    // Raising the count while the loop runs moves its end.
    RuntimeScene scene;
    Log log = std::make_shared<std::vector<std::string>>();
    // The wait ends the turn inside the pass, so the loop is still running when its count is
    // changed after the first step.
    GameObject& trigger = scene.Add(Trigger({ Repeat("1", { Count("A", log), Wait("0") }) }));
    scene.Start();
    scene.Play();
    scene.Step();
    // R's header is built before its body, so its own input is found ahead of the nested wait's.
    FindBlock(trigger, "R")->GetComponentInChildren<FakeInput>()->text = "3";
    scene.Step(6);
    EXPECT_EQ(log->size(), 3u);
}

// A block outside any trigger has no stack above it, so the ExecuteNextInstruction call inside
// Function throws.
TEST(QX5_InstructionBase, HandingOnOutsideAStackIsAMissingReference)
{
    RuntimeScene scene;
    GameObject& loose = scene.Add(Count("Loose"));
    scene.Start();
    EXPECT_THROW(loose.GetComponent<CountingInstruction>()->Function(), MissingReference);
}

TEST(QX5_InstructionBase, HandingOnToADestroyedInstructionIsAMissingReference)
{
    // The stack is not rebuilt between the deletion and the hand-over.
    RuntimeScene scene;
    GameObject& trigger = scene.Add(Trigger({ Count("A"), Count("B") }));
    scene.Start();
    GameObject& a = *FindBlock(trigger, "A");
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    DestroyImmediate(*FindBlock(trigger, "B")->GetComponent<CountingInstruction>());
    // Trigger, A and B sit at 0, 1 and 2. Destroying B's instruction leaves its slot in place but
    // reading null, and A meets that slot when it hands on.
    EXPECT_EQ(stack.InstructionsArray()[2].Get(), nullptr);
    EXPECT_THROW(a.GetComponent<CountingInstruction>()->Function(), MissingReference);
}

TEST(QX5_InstructionBase, ReadingAMissingSection0InputNamesWhatIsMissing)
{
    RuntimeScene scene;
    GameObject& wait = scene.Add(Wait("1"));
    scene.Start();
    auto& instruction = *wait.GetComponent<QX5_Ins_Wait>();
    EXPECT_EQ(instruction.Section0Input(0).StringValue(), "1");
    EXPECT_THROW((void)instruction.Section0Input(1), IndexOutOfRange) << "past the last input";
    EXPECT_THROW((void)instruction.Section0Input(-1), IndexOutOfRange);
    // The header keeps its inputs array until it refreshes, so the slot reads as destroyed.
    DestroyImmediate(*wait.GetComponentInChildren<FakeInput>());
    // Index 0 is still within the kept array, so the error is a missing reference and not an index
    // out of range.
    EXPECT_THROW((void)instruction.Section0Input(0), MissingReference);
}

} // namespace
} // namespace qx5::test
