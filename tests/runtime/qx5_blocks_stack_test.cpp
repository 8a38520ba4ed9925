// Layout of stack arrays, activation, the turn, and rebuilding after pointer releases.
#include "runtime_fixture.h"

#include "model/qx5_main_events_manager.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// One block tree with the array it should flatten to, where a block's name comes back for each
// closing entry, and the locations expected for the blocks worth checking in that case.
struct LayoutCase {
    const char* name;
    BlockDef trigger;
    std::vector<std::string> array;
    std::vector<std::pair<std::string, std::vector<int>>> locations;
};

TEST(QX5_BlocksStack, PopulateStackLaysOutBodiesAndClosingEntries)
{
    // A location is an array index to go on from. In the worked example R sits at index 2: its
    // body starts at 3, its closing entry is at 5, and the index after that is 6. The trigger's
    // last location is 0, the start of the array, and D at the end points to 7, one past the last
    // entry.
    const std::vector<LayoutCase> cases = {
        { "worked example: T [A, R [B, C], D]",
            Trigger({ Count("A"), Repeat("2", { Count("B"), Count("C") }), Count("D") }),
            { "T", "A", "R", "B", "C", "R", "D" },
            { { "T", { 1, 0 } }, { "A", { 2 } }, { "R", { 3, 6 } }, { "B", { 4 } }, { "C", { 5 } }, { "D", { 7 } } } },
        { "empty trigger", Trigger({}), { "T" }, { { "T", { 1, 0 } } } },
        { "if with an empty body at p = 1: [p + 1, p + 2]",
            Trigger({ If("1", {}) }), { "T", "If", "If" }, { { "If", { 2, 3 } } } },
        { "if-else at p = 2 with bodies m = 2, n = 1: [p + 1, p + m + 2, p + m + n + 3]",
            Trigger({ Count("A"), IfElse("1", { Count("X1"), Count("X2") }, { Count("Y1") }), Count("Z") }),
            { "T", "A", "IE", "X1", "X2", "IE", "Y1", "IE", "Z" },
            { { "IE", { 3, 6, 8 } }, { "Z", { 9 } } } },
        { "nested loops close innermost first",
            Trigger({ Repeat("1", { Forever({ Count("A") }) }) }),
            { "T", "R", "F", "A", "F", "R" },
            { { "R", { 2, 6 } }, { "F", { 3, 5 } }, { "A", { 4 } } } },
        { "a trigger's two bodies follow each other without closing entries",
            BlockDef { .name = "T", .instruction = Make<QX5_Ins_WhenPlayClicked>(), .type = BlockTypeEnum::trigger,
                .bodies = { { Count("A") }, { Count("B") } } },
            { "T", "A", "B" }, { { "T", { 1, 0, 0 } }, { "A", { 2 } }, { "B", { 3 } } } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so no stack from an earlier one is still registered.
        RuntimeScene scene;
        GameObject& trigger = scene.Add(c.trigger);
        scene.Start();
        QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
        EXPECT_EQ(RuntimeScene::ArrayNames(stack), c.array);
        for (auto& [block, locations] : c.locations) {
            SCOPED_TRACE(block);
            GameObject* object = FindBlock(trigger, block);
            // Fatal, since the lines below dereference the object.
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(RuntimeScene::Locations(*object), locations);
            // The next location is the last entry: the index after the whole block.
            EXPECT_EQ(object->GetComponent<QX5_InstructionBase>()->LastLocation(), locations.back());
        }
    }
}

TEST(QX5_BlocksStack, BuildGivesEveryInstructionTheStackAndTarget)
{
    RuntimeScene scene;
    GameObject& trigger = scene.Add(Trigger({ Repeat("1", { Count("A") }) }));
    scene.Start();
    // The array here is T, R, A, R: the loop's closing entry is checked as well as its opening
    // one.
    for (auto& instruction : RuntimeScene::StackOf(trigger).InstructionsArray()) {
        EXPECT_EQ(instruction->InstructionBase()->BlocksStack(), &RuntimeScene::StackOf(trigger));
        EXPECT_EQ(instruction->InstructionBase()->TargetObject(), scene.target);
    }
}

// Records the block events a stack raises, with the frame they came in.
class BlockEventsProbe final : public Component {
public:
    QX5_COMPONENT(BlockEventsProbe)
    void OnCreated() override
    {
        // Listening starts as soon as the component is created, so a test has to add the probe
        // before the events it wants to see.
        auto& events = QX5_MainEventsManager::Instance();
        events.StartListening(QX5EventTypesBlock::OnStackExecutionStart, this, &BlockEventsProbe::Started);
        events.StartListening(QX5EventTypesBlock::OnStackExecutionEnd, this, &BlockEventsProbe::Ended);
    }
    void Started(I_QX5_Block* block) { Record("start", block); }
    void Ended(I_QX5_Block* block) { Record("end", block); }
    void Record(const std::string& what, I_QX5_Block* block)
    {
        // Builds lines such as "2 start T" from frame, event and block name. A null block is
        // written as "none", so an event without a block still leaves a line to compare.
        seen.push_back(std::to_string(World::Current().FrameCount()) + " " + what + " " + (block ? block->Transform().Name() : "none"));
    }
    std::vector<std::string> seen;
};

TEST(QX5_BlocksStack, TurnRaisesStartAndEndAndDeactivatesOneTurnLater)
{
    struct Case {
        const char* name;
        BlockDef trigger;
        std::vector<std::string> events;
    };
    // The end event carries the block of the last array entry. T, A, R, B, R ends with the loop's
    // closing entry, so it names R and not B, the last block that has work to do.
    const std::vector<Case> cases = {
        // Play before frame 2: both events in frame 2's turn.
        { "empty trigger", Trigger({}), { "2 start T", "2 end T" } },
        { "end names the array's last block", Trigger({ Count("A"), Repeat("1", { Count("B") }) }), { "2 start T", "2 end R" } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeScene scene;
        auto& probe = scene.harness.GetWorld().Spawn(GameObject::Make("Probe")).AddComponent<BlockEventsProbe>();
        GameObject& trigger = scene.Add(c.trigger);
        QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
        scene.Start();
        scene.Play();
        // Play switches the stack on and highlights its blocks at once, before any frame is
        // stepped; the turn itself waits for the next Step.
        EXPECT_TRUE(stack.IsActive());
        EXPECT_TRUE(trigger.GetComponent<FakeBlock>()->highlighted);
        scene.Step();
        EXPECT_EQ(probe.seen, c.events);
        EXPECT_TRUE(stack.IsActive()) << "switched off only at the next turn";
        scene.Step();
        EXPECT_FALSE(stack.IsActive());
        EXPECT_EQ(stack.Pointer(), 0);
        EXPECT_FALSE(trigger.GetComponent<FakeBlock>()->highlighted);
        // Comparing the whole list again also catches a second start or end raised during the
        // extra frame.
        EXPECT_EQ(probe.seen, c.events) << "an inactive stack raises nothing";
    }
}

TEST(QX5_BlocksStack, PlayWhileRunningDoesNotRestart)
{
    // At a quarter of a second per frame the 10 second wait lasts 40 frames, so it is still
    // running throughout this test.
    RuntimeScene scene(0.25f);
    Log log = std::make_shared<std::vector<std::string>>();
    GameObject& trigger = scene.Add(Trigger({ Count("A", log), Wait("10"), Count("B", log) }));
    scene.Start();
    scene.Play();
    scene.Step(3);
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    // In T, A, W, B the wait is at index 2. The check is fatal because a second Play proves
    // nothing unless the program is already held there.
    ASSERT_EQ(stack.Pointer(), 2);
    float left = FindBlock(trigger, "W")->GetComponent<QX5_Ins_Wait>()->SecondsLeft();
    scene.Play();
    EXPECT_EQ(stack.Pointer(), 2);
    // No frame passes between the two readings, so the seconds left must match exactly.
    EXPECT_EQ(FindBlock(trigger, "W")->GetComponent<QX5_Ins_Wait>()->SecondsLeft(), left) << "run state was reset";
    scene.Step();
    // A second "A" would mean the program began again, and a "B" that the wait was cut short.
    EXPECT_EQ(*log, std::vector<std::string> { "A" });
}

TEST(QX5_BlocksStack, StopResetsPointersAndHighlightsOfEveryStack)
{
    RuntimeScene scene;
    GameObject& first = scene.Add(Trigger({ Count("A"), Wait("10"), Count("B") }, "T1"));
    GameObject& second = scene.Add(Trigger({ Forever({ Wait("10") }) }, "T2"));
    scene.Start();
    scene.Play();
    scene.Step(2);
    // Both stacks must have moved off 0 first, or the check for 0 after Stop would pass without
    // any reset.
    ASSERT_NE(RuntimeScene::StackOf(first).Pointer(), 0);
    ASSERT_NE(RuntimeScene::StackOf(second).Pointer(), 0);
    scene.Stop();
    for (GameObject* trigger : { &first, &second }) {
        SCOPED_TRACE(trigger->Name());
        QX5_BlocksStack& stack = RuntimeScene::StackOf(*trigger);
        EXPECT_FALSE(stack.IsActive());
        EXPECT_EQ(stack.Pointer(), 0);
        // Walks the whole array, so blocks the pointer had not reached, such as B, are checked
        // too.
        for (auto& instruction : stack.InstructionsArray())
            EXPECT_FALSE(dynamic_cast<FakeBlock*>(instruction->InstructionBase()->Block())->highlighted);
    }
    // Play again starts from the trigger.
    scene.Play();
    scene.Step();
    // One turn runs the trigger and A and halts on the wait at index 2. A pointer left over from
    // the first run would not have started from 0.
    EXPECT_EQ(RuntimeScene::StackOf(first).Pointer(), 2);
}

TEST(QX5_BlocksStack, PointerReleaseRebuildsAndRehighlightsMovedBlocks)
{
    RuntimeScene scene;
    GameObject& trigger = scene.Add(Trigger({ Wait("10"), Count("A") }));
    // Added at the top level, so it belongs to no stack until the test moves it into the trigger's
    // body.
    GameObject& loose = scene.Add(Count("Loose"));
    scene.Start();
    scene.Play();
    scene.Step();
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    GameObject* a = FindBlock(trigger, "A");
    // A waits behind the 10 second wait and has not run: the highlight marks membership in an
    // active stack, not the block being executed.
    ASSERT_TRUE(a->GetComponent<FakeBlock>()->highlighted);

    // Drag A out to the top level and drop the loose block into the running stack.
    GameObject& body = *a->Parent();
    // The body was taken from A's parent just before this, because moving A changes what Parent
    // returns.
    a->SetParent(&scene.env->Transform());
    loose.SetParent(&body);
    // Moving objects alone does not stand for a drop; this event does. No frame is stepped
    // afterwards, so the checks below need the rebuild to be finished when TriggerEvent returns.
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnPointerUpEnd);

    EXPECT_EQ(RuntimeScene::ArrayNames(stack), (std::vector<std::string> { "T", "W", "Loose" }));
    // The wait is still at index 1 in the new array, so the kept pointer goes on naming the same
    // block.
    EXPECT_EQ(stack.Pointer(), 1) << "the pointer keeps its value across a rebuild";
    EXPECT_FALSE(a->GetComponent<FakeBlock>()->highlighted);
    // A block that leaves must lose its link to the stack as well as its highlight, while the one
    // dropped in takes on the highlight because the stack is still active.
    EXPECT_EQ(a->GetComponent<QX5_InstructionBase>()->BlocksStack(), nullptr);
    EXPECT_TRUE(loose.GetComponent<FakeBlock>()->highlighted);
}

} // namespace
} // namespace qx5::test
