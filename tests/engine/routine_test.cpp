/*
 * Pins down when coroutines owned by a component wake up, relative to the frame and late-frame
 * hooks. The component writes each event with its frame number to a log owned by the fixture, and
 * the tests step the harness and compare that log. Frames last 0.25 s, so waiting times turn into
 * exact frame counts.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qx5;

namespace {

class Waiter : public Component {
public:
    QX5_COMPONENT(Waiter)
    std::vector<std::string>* log { nullptr };
    std::function<void()> onFrame;

    void Log(const std::string& what)
    {
        log->push_back(what + "@" + std::to_string(World::Current().FrameCount()));
    }
    Routine WaitNextFrame()
    {
        Log("next:start");
        co_await NextFrame {};
        Log("next:resumed");
    }
    Routine WaitEndOfFrame()
    {
        // The second wait must last until the end of the following frame; waking in the same pass
        // would log both lines under one frame.
        co_await EndOfFrame {};
        Log("end:resumed");
        co_await EndOfFrame {};
        Log("end:again");
    }
    Routine WaitSeconds(float seconds)
    {
        co_await Seconds { seconds };
        Log("seconds:resumed");
    }
    // The condition reads the flag through the pointer whenever it is checked, so the flag must
    // outlive the routine.
    Routine WaitUntil(bool* flag)
    {
        co_await Until { [flag] { return *flag; } };
        Log("until:resumed");
    }

protected:
    void OnFrame() override
    {
        Log("frame");
        // The action is taken out of onFrame before it is called, so it runs in one frame only.
        if (onFrame)
            std::exchange(onFrame, nullptr)();
    }
    void OnLateFrame() override { Log("late"); }
};

struct RoutineTest : ::testing::Test {
    test::Harness harness { 0.25f };
    std::vector<std::string> log;
    Waiter& Make()
    {
        auto& waiter = harness.GetWorld().Spawn(GameObject::Make("w")).AddComponent<Waiter>();
        // Log dereferences this pointer, so it has to be set before the first step. All waiters of
        // a test write to the same list.
        waiter.log = &log;
        return waiter;
    }
};

TEST_F(RoutineTest, WakeUpOrderWithinFrames)
{
    Waiter& waiter = Make();
    harness.Step(); // frame 1
    // Started inside frame 2's frame step.
    waiter.onFrame = [&] {
        waiter.StartRoutine(waiter.WaitNextFrame());
        waiter.StartRoutine(waiter.WaitEndOfFrame());
    };
    // A routine runs at once up to its first wait, which puts next:start between frame@2 and
    // late@2. The next-frame wait ends after the frame hook of frame 3 but before its late hook.
    harness.Step(2); // frames 2, 3
    EXPECT_EQ(log, (std::vector<std::string> {
                       "frame@1", "late@1", //
                       "frame@2", "next:start@2", "late@2", "end:resumed@2", //
                       "frame@3", "next:resumed@3", "late@3", "end:again@3" }));
}

TEST_F(RoutineTest, SecondsOfFrameTimeAndConditions)
{
    Waiter& waiter = Make();
    bool flag = false;
    waiter.StartRoutine(waiter.WaitSeconds(1.0f)); // 4 frames of 0.25 s
    waiter.StartRoutine(waiter.WaitUntil(&flag));
    harness.Step(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "seconds:resumed@4"), 0);
    // The flag is raised in frame 5 and the routine must notice it within that same frame.
    harness.At(5, [&](test::Harness&) { flag = true; });
    harness.Step(2);
    EXPECT_NE(std::find(log.begin(), log.end(), "seconds:resumed@4"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "until:resumed@5"), log.end());
}

TEST_F(RoutineTest, RoutinesEndWhenOwnerIsDeactivatedOrDestroyed)
{
    Waiter& first = Make();
    Waiter& second = Make();
    first.StartRoutine(first.WaitSeconds(0.5f));
    second.StartRoutine(second.WaitSeconds(0.5f));
    first.Owner().SetActive(false);
    Destroy(second.Owner());
    harness.Step(4);
    // Deactivation ends a routine for good: switching the owner back on must not pick up the wait,
    // which would have been due after two frames.
    first.Owner().SetActive(true);
    harness.Step(4);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.starts_with("seconds"); }), 0);
}

TEST_F(RoutineTest, DelayedCall)
{
    Waiter& waiter = Make();
    int calls = 0;
    waiter.Invoke([&] { calls++; }, 0.5f);
    harness.Step(1);
    EXPECT_EQ(calls, 0);
    harness.Step(1);
    EXPECT_EQ(calls, 1);
    // Four more frames pass to show that the call, due in frame 2, does not repeat.
    harness.Step(4);
    EXPECT_EQ(calls, 1);
}

} // namespace
