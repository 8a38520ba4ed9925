// Conditions, loops, wait, break and the play trigger, run as whole programs.
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

Log NewLog() { return std::make_shared<std::vector<std::string>>(); }
using Names = std::vector<std::string>;

// Plays the program and steps frames; returns the counting blocks' calls in order.
Names RunProgram(const std::function<BlockDef(Log)>& program, int frames, float frameSeconds = 1.0f / 60.0f)
{
    RuntimeScene scene(frameSeconds);
    Log log = NewLog();
    scene.Add(program(log));
    scene.Start();
    scene.Play();
    scene.Step(frames);
    return *log;
}

TEST(QX5_ControlFlow, WorkedExampleRunsInOneTurn)
{
    RuntimeScene scene;
    Log log = NewLog();
    GameObject& trigger = scene.Add(Trigger({ Count("A", log), Repeat("2", { Count("B", log), Count("C", log) }), Count("D", log) }));
    scene.Start();
    scene.Play();
    scene.Step();
    EXPECT_EQ(*log, (Names { "A", "B", "C", "B", "C", "D" }));
    EXPECT_EQ(FindBlock(trigger, "R")->GetComponent<QX5_Ins_Repeat>()->Counter(), 0);
}

TEST(QX5_ControlFlow, RepeatCounts)
{
    struct Case {
        const char* name;
        std::string times;
        std::size_t bodyRuns;
    };
    const std::vector<Case> cases = {
        { "zero skips the body", "0", 0 },
        { "three", "3", 3 },
        { "a text repeats zero times", "abc", 0 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Names log = RunProgram([&](Log l) { return Trigger({ Repeat(c.times, { Count("B", l) }), Count("After", l) }); }, 3);
        ASSERT_EQ(log.size(), c.bodyRuns + 1);
        EXPECT_EQ(log.back(), "After");
    }
}

TEST(QX5_ControlFlow, RepeatOfAFractionOrNegativeCountRunsUntilStop)
{
    for (std::string times : { "2.5", "-1" }) {
        SCOPED_TRACE(times);
        RuntimeScene scene;
        Log log = NewLog();
        GameObject& trigger = scene.Add(Trigger({ Repeat(times, { Count("B", log) }), Count("After", log) }));
        scene.Start();
        scene.Play();
        // Each turn: the call at the pointer plus 100 chained, alternating repeat and body.
        scene.Step();
        EXPECT_EQ(log->size(), 50u);
        scene.Step();
        EXPECT_EQ(log->size(), 100u);
        EXPECT_TRUE(RuntimeScene::StackOf(trigger).IsActive());
        scene.Stop();
        EXPECT_EQ(FindBlock(trigger, "R")->GetComponent<QX5_Ins_Repeat>()->Counter(), 0);
        scene.Step(2);
        EXPECT_EQ(log->size(), 100u);
        EXPECT_EQ(std::count(log->begin(), log->end(), "After"), 0);
    }
}

TEST(QX5_ControlFlow, TruthRules)
{
    struct Case {
        std::string value;
        bool exact; // if and repeat-until
        bool anyCase; // if-else
    };
    const std::vector<Case> cases = {
        { "1", true, true }, { "true", true, true }, { "True", false, true }, { "TRUE", false, true },
        { "0", false, false }, { "", false, false }, { "false", false, false }, { " 1", false, false },
        { "1.0", false, false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE("'" + c.value + "'");
        EXPECT_EQ(RunProgram([&](Log l) { return Trigger({ If(c.value, { Count("Yes", l) }), Count("After", l) }); }, 1),
            c.exact ? (Names { "Yes", "After" }) : (Names { "After" }));
        EXPECT_EQ(RunProgram([&](Log l) { return Trigger({ IfElse(c.value, { Count("Yes", l) }, { Count("No", l) }), Count("After", l) }); }, 1),
            (Names { c.anyCase ? "Yes" : "No", "After" }));
        // Repeat-until tests before every pass, so a true condition never runs the body; a
        // false one loops, with a wait so each pass takes a frame.
        EXPECT_EQ(RunProgram([&](Log l) { return Trigger({ RepeatUntil(c.value, { Count("Body", l), Wait("0") }), Count("After", l) }); }, 2),
            c.exact ? (Names { "After" }) : (Names { "Body", "Body" }));
    }
}

TEST(QX5_ControlFlow, EmptyBodiesGoStraightToTheClosingEntry)
{
    EXPECT_EQ(RunProgram([](Log l) { return Trigger({ If("1", {}), Count("After", l) }); }, 1), Names { "After" });
    EXPECT_EQ(RunProgram([](Log l) { return Trigger({ IfElse("0", { Count("Yes", l) }, {}), Count("After", l) }); }, 1), Names { "After" });
}

TEST(QX5_ControlFlow, IfInsideALoopEvaluatesAfreshEachPass)
{
    // The closing entry returns the if to waiting, so the second pass reads the condition again.
    EXPECT_EQ(RunProgram([](Log l) { return Trigger({ Repeat("2", { If("1", { Count("Yes", l) }) }) }); }, 1), (Names { "Yes", "Yes" }));
}

TEST(QX5_ControlFlow, WaitHandsOnAfterItsSecondsOfFrameTime)
{
    struct Case {
        std::string seconds;
        float frameSeconds;
        int handOnTurn; // counted from the wait's first call
    };
    // ceil(s / t) + 1 with times exact in binary; 0 or less hands on at once.
    const std::vector<Case> cases = {
        { "1", 0.25f, 5 }, { "0.5", 0.125f, 5 }, { "0.3", 0.25f, 3 }, { "0", 0.25f, 1 }, { "-2", 0.25f, 1 }, { "abc", 0.25f, 1 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.seconds + " s at " + std::to_string(c.frameSeconds) + " s a frame");
        RuntimeScene scene(c.frameSeconds);
        Log log = NewLog();
        scene.Add(Trigger({ Wait(c.seconds), Count("After", log) }));
        scene.Start();
        scene.Play();
        scene.Step(); // the trigger's turn stops on the wait
        int turns = 0;
        while (log->empty() && turns < 100) {
            scene.Step();
            ++turns;
        }
        EXPECT_EQ(turns, c.handOnTurn);
    }
}

TEST(QX5_ControlFlow, WaitInALoopStartsAfreshEachPass)
{
    // Two passes of a 0.5 s wait at 0.25 s frames: 3 turns each.
    RuntimeScene scene(0.25f);
    Log log = NewLog();
    scene.Add(Trigger({ Repeat("2", { Wait("0.5"), Count("B", log) }) }));
    scene.Start();
    scene.Play();
    scene.Step(4);
    EXPECT_EQ(log->size(), 1u);
    scene.Step(3);
    EXPECT_EQ(log->size(), 2u);
}

TEST(QX5_ControlFlow, BreakLeavesTheNearestLoop)
{
    struct Case {
        const char* name;
        std::function<BlockDef(Log)> program;
        Names calls;
    };
    const std::vector<Case> cases = {
        { "inside an if inside a repeat",
            [](Log l) { return Trigger({ Repeat("3", { Count("A", l), If("1", { Break() }), Count("Skipped", l) }), Count("D", l) }); },
            { "A", "D" } },
        { "outside any loop acts as an empty block",
            [](Log l) { return Trigger({ Count("A", l), Break(), Count("B", l) }); }, { "A", "B" } },
        { "inside a forever",
            [](Log l) { return Trigger({ Forever({ Count("A", l), Break() }), Count("D", l) }); }, { "A", "D" } },
        // The inner repeat keeps its counter (1) and the if stays inside its body: the outer
        // loop's second pass counts on from 1, and the if's next call leaves without reading
        // its condition, so only the call after breaks again. Three A in all.
        { "an outer loop re-enters a broken repeat",
            [](Log l) {
                return Trigger({ Repeat("2", { Repeat("3", { Count("A", l), If("1", { Break() }) }, "Inner") }, "Outer"), Count("D", l) });
            },
            { "A", "A", "A", "D" } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunProgram(c.program, 2), c.calls);
    }
}

TEST(QX5_ControlFlow, BreakKeepsTheLoopsCounter)
{
    RuntimeScene scene;
    GameObject& trigger = scene.Add(Trigger({ Repeat("3", { If("1", { Break() }) }) }));
    scene.Start();
    scene.Play();
    scene.Step();
    EXPECT_EQ(FindBlock(trigger, "R")->GetComponent<QX5_Ins_Repeat>()->Counter(), 1);
}

TEST(QX5_ControlFlow, PlayStartsEveryPlayTrigger)
{
    RuntimeScene scene;
    Log log = NewLog();
    scene.Add(Trigger({ Count("A", log) }, "T1"));
    scene.Add(Trigger({ Count("B", log) }, "T2"));
    scene.Start();
    scene.Play();
    scene.Step();
    EXPECT_EQ(*log, (Names { "A", "B" })) << "stacks run in registration order";
}

} // namespace
} // namespace qx5::test
