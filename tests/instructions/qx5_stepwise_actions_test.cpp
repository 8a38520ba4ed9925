// Slide forward and look-and-move animate one frame per stack turn and hand on when done.
//
// At a frame time of 0.03 s a unit step's timer grows by 0.15 a frame: it moves in 7 frames
// (reaching 1.05), counts the step in the 8th, and the frame after the last step hands on.
// The stack's first turn (frame 1 after Play) only enters the body, so an n-step slide hands
// on in frame 1 + 8n + 1.
#include "instructions/instructions_fixture.h"
#include "instructions/custom/qx5_cst_look_at_and_move.h"
#include "instructions/qx5_ins_slide_forward.h"
#include "instructions/qx5_ins_turn_direction.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

constexpr float kFrameSeconds = 0.03f;

int FramesFor(int steps) { return 1 + 8 * steps + 1; }

struct SlideCase {
    const char* distance;
    int frames;
    Vector3 position;
};

TEST(SlideForward, MovesInWholeUnitStepsAndHandsOnAfterThem)
{
    const SlideCase cases[] = {
        { "1", FramesFor(1), { 0, 0, 1 } },
        { "-1.5", FramesFor(2), { 0, 0, -2 } },
        { "2.5", FramesFor(3), { 0, 0, 3 } },
        { "0", FramesFor(0), { 0, 0, 0 } },
        { "abc", FramesFor(0), { 0, 0, 0 } },
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.distance);
        InstructionScene scene(kFrameSeconds);
        GameObject& trigger = scene.AddPlayStack({ Statement<QX5_Ins_SlideForward>("Slide", { c.distance }), Marker() });
        scene.Start();
        scene.Play();
        EXPECT_EQ(scene.StepUntilCalled(*trigger.GetComponentInChildren<TestCounting>()), c.frames);
        EXPECT_TRUE(Approximately(scene.spacecraft->Position(), c.position));
    }
}

TEST(SlideForward, EachStepLastsAboutAFifthOfASecond)
{
    InstructionScene scene(kFrameSeconds);
    scene.AddPlayStack({ Statement<QX5_Ins_SlideForward>("Slide", { "2" }) });
    scene.Start();
    scene.Play();
    scene.Step(1 + 4); // four moving frames of the first step: timer 0.6
    EXPECT_TRUE(Approximately(scene.spacecraft->Position(), { 0, 0, 0.6f }));
    scene.Step(4); // moved to the end (clamped), then the counting frame
    EXPECT_TRUE(Approximately(scene.spacecraft->Position(), { 0, 0, 1 }));
    scene.Step(1); // the second step starts where the first ended
    EXPECT_TRUE(Approximately(scene.spacecraft->Position(), { 0, 0, 1.15f }));
}

TEST(SlideForward, StopAndPlayAgainStartsTheWholeDistanceAfresh)
{
    InstructionScene scene(kFrameSeconds);
    GameObject& trigger = scene.AddPlayStack({ Statement<QX5_Ins_SlideForward>("Slide", { "2" }), Marker() });
    scene.Start();
    scene.Play();
    scene.Step(1 + 8 + 3); // one step done, the second one 0.45 along
    scene.Stop();
    scene.Step();
    Vector3 stoppedAt = scene.spacecraft->Position();
    ASSERT_TRUE(Approximately(stoppedAt, { 0, 0, 1.45f }));
    scene.Play();
    EXPECT_EQ(scene.StepUntilCalled(*trigger.GetComponentInChildren<TestCounting>()), FramesFor(2));
    EXPECT_TRUE(Approximately(scene.spacecraft->Position(), stoppedAt + Vector3 { 0, 0, 2 }));
}

TEST(LookAtAndMove, RightByOneTurnsToFaceRightAndEndsAUnitAway)
{
    InstructionScene scene(kFrameSeconds);
    GameObject& trigger = scene.AddPlayStack({ Statement<QX5_Cst_LookAtAndMove>("Look", { "Right", "1" }), Marker() });
    scene.Start();
    scene.Play();
    EXPECT_EQ(scene.StepUntilCalled(*trigger.GetComponentInChildren<TestCounting>()), FramesFor(1));
    EXPECT_TRUE(Approximately(scene.spacecraft->Forward(), { 1, 0, 0 }));
    EXPECT_NEAR(scene.spacecraft->Position().Length(), 1.0f, 1e-4f);
    EXPECT_GT(scene.spacecraft->Position().x, 0.5f) << "the path bends towards the new heading";
    EXPECT_GT(scene.spacecraft->Position().z, 0.0f);
}

TEST(LookAtAndMove, LaterStepsRunStraightAndUnknownDirectionsFaceForward)
{
    {
        SCOPED_TRACE("Down by 2 from a heading of right");
        InstructionScene scene(kFrameSeconds);
        scene.AddPlayStack({ Statement<QX5_Ins_TurnDirection>("Turn", { "Right" }), Statement<QX5_Cst_LookAtAndMove>("Look", { "Down", "2" }) });
        scene.Start();
        scene.Play();
        scene.Step(1 + 8);
        Vector3 afterFirst = scene.spacecraft->Position();
        scene.Step(8);
        EXPECT_TRUE(Approximately(scene.spacecraft->Forward(), { 0, 0, -1 }));
        EXPECT_TRUE(Approximately(scene.spacecraft->Position(), afterFirst + Vector3 { 0, 0, -1 }));
    }
    {
        SCOPED_TRACE("an unknown name looks along (0, 0, 0): the identity");
        InstructionScene scene(kFrameSeconds);
        scene.AddPlayStack({ Statement<QX5_Ins_TurnDirection>("Turn", { "Left" }), Statement<QX5_Cst_LookAtAndMove>("Look", { "up", "1" }) });
        scene.Start();
        scene.Play();
        scene.Step(FramesFor(1));
        EXPECT_TRUE(Approximately(scene.spacecraft->Forward(), { 0, 0, 1 }));
    }
}

} // namespace
} // namespace qx5::test
