// Slow motion and Step in the real programming scene: which block is lit in each frame, that a
// slow run ends where the normal run ends, stepping while paused, and the way back to normal.
#include "engine/mesh_renderer.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block_section_header.h"
#include "runtime/qx5_execution_manager.h"
#include "studio_fixture.h"
#include "ui/image.h"
#include "ui/shadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace qx5::test {
namespace {

bool Lit(GameObject& block) { return ProgramBuilder::Header(block).GetComponent<I_QX5_BlockSectionHeader>()->Shadow().IsEnabled(); }

// The blocks lit among those given, by name; "" when none is.
std::string LitBlock(const std::vector<std::pair<std::string, GameObject*>>& blocks)
{
    std::string lit;
    for (const auto& [name, block] : blocks)
        if (Lit(*block))
            lit += (lit.empty() ? "" : "+") + name;
    return lit;
}

void Play() { QX5_ExecutionManager::instance->Play(); }

TEST(StudioSlowMotion, LightsTheBlockThatRunsFrameByFrame)
{
    // Frames of 0.1 s and a pause of 0.2 s: each move holds for one extra frame.
    StudioScene studio(0.1f);
    GameObject& trigger = studio.Trigger();
    GameObject& repeat = studio.Put(trigger, "Block Ins Repeat", "2");
    GameObject& move = studio.Put(repeat, "Block Ins MoveForward", "1");
    studio.Settle();
    studio.Slow().pauseSeconds = 0.2f;
    studio.Tap("Slow");
    ASSERT_EQ(studio.Slow().GetMode(), SlowMotion::Mode::Slow);

    const std::vector<std::pair<std::string, GameObject*>> blocks { { "trigger", &trigger }, { "repeat", &repeat }, { "move", &move } };
    struct Frame {
        const char* lit;
        float z;
    };
    const Frame frames[] = {
        { "trigger", 0 }, // 1
        { "repeat", 0 }, // 2: enters its body
        { "move", 1 }, // 3
        { "move", 1 }, // 4: the pause after an action
        { "repeat", 1 }, // 5: the closing entry, back to the body
        { "move", 2 }, // 6
        { "move", 2 }, // 7
        { "repeat", 2 }, // 8: done, the stack's end
        { "", 2 }, // 9: the stack switches off
    };
    Play();
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        studio.harness.Step();
        EXPECT_EQ(LitBlock(blocks), frames[i].lit);
        EXPECT_NEAR(studio.scene.spacecraft->Position().z, frames[i].z, 1e-4f);
    }
}

// What a program leaves behind: the ship, its colour and the variables.
struct FinalState {
    Vector3 position, forward;
    Color color;
    std::vector<std::pair<std::string, std::string>> variables;
};

using Program = std::function<void(StudioScene&)>;

FinalState RunToTheEnd(const Program& build, bool slow)
{
    StudioScene studio;
    build(studio);
    studio.Settle();
    if (slow)
        studio.Slow().SetMode(SlowMotion::Mode::Slow);
    Play();
    studio.harness.Step(60 * 30);
    for (auto& stack : QX5_ExecutionManager::instance->BlocksStacksArray())
        EXPECT_FALSE(stack->IsActive()) << "the program has ended";
    GameObject& ship = *studio.scene.spacecraft;
    return { ship.Position(), ship.Forward(), ship.GetComponent<MeshRenderer>()->SharedMaterial(0)->MainColor(),
        QX5_VariablesManager::instance->Variables() };
}

TEST(StudioSlowMotion, EndsWhereTheNormalRunEnds)
{
    struct Case {
        const char* name;
        Program build;
    };
    const Case cases[] = {
        { "a square flown twice", [](StudioScene& s) {
             GameObject& outer = s.Put(s.Trigger(), "Block Ins Repeat", "2");
             GameObject& side = s.Put(outer, "Block Ins Repeat", "4");
             s.Put(side, "Block Ins MoveForward", "2");
             s.Put(side, "Block Ins TurnDirection", "Right");
         } },
        { "a counter, a condition and a colour", [](StudioScene& s) {
             GameObject& trigger = s.Trigger();
             s.Put(trigger, "Block Ins SetVariable");
             GameObject& loop = s.Put(trigger, "Block Ins Repeat", "5");
             s.Put(loop, "Block Ins AddVariable");
             s.Put(loop, "Block Ins MoveForward", "1");
             GameObject& choice = s.Put(trigger, "Block Ins IfElse");
             s.program.PlaceInInput(choice, 0, "Block Op BiggerThan");
             s.Put(choice, "Block Ins ChangeColor", "Blue", 0);
             s.Put(choice, "Block Ins ChangeColor", "Red", 1);
         } },
        { "two stacks and a wait", [](StudioScene& s) {
             GameObject& first = s.Trigger();
             s.Put(first, "Block Ins MoveForward", "3");
             s.Put(first, "Block Ins Wait", "0.5");
             s.Put(first, "Block Ins RotateAxis");
             GameObject& second = s.Trigger();
             s.Put(second, "Block Ins ChangeColor", "Green");
             s.Put(second, "Block Ins SlideForward", "1");
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinalState normal = RunToTheEnd(c.build, false);
        FinalState slow = RunToTheEnd(c.build, true);
        EXPECT_LT(Vector3::Distance(slow.position, normal.position), 1e-3f);
        EXPECT_LT(Vector3::Distance(slow.forward, normal.forward), 1e-3f);
        EXPECT_EQ(slow.color, normal.color);
        EXPECT_EQ(slow.variables, normal.variables);
    }
}

TEST(StudioSlowMotion, StepRunsOneInstructionOfEveryStackWhilePaused)
{
    StudioScene studio;
    GameObject& first = studio.Trigger();
    GameObject& a1 = studio.Put(first, "Block Ins MoveForward", "1");
    GameObject& a2 = studio.Put(first, "Block Ins MoveForward", "1");
    GameObject& second = studio.Trigger();
    GameObject& b1 = studio.Put(second, "Block Ins TurnDirection", "Right");
    studio.Settle();
    auto* firstStack = first.GetComponent<QX5_BlocksStack>();
    auto* secondStack = second.GetComponent<QX5_BlocksStack>();

    studio.Tap("Step");
    EXPECT_EQ(studio.Slow().GetMode(), SlowMotion::Mode::Paused) << "Step pauses";
    studio.harness.Step(2);
    Play();
    studio.harness.Step(20);
    EXPECT_EQ(firstStack->Pointer(), 0) << "paused: nothing runs by itself";
    EXPECT_TRUE(firstStack->IsActive());

    const struct {
        int first, second;
        GameObject* litFirst;
        GameObject* litSecond;
    } steps[] = {
        { 1, 1, &first, &second }, // both triggers
        { 2, 2, &a1, &b1 }, // the first move; the turn, which ends the second stack
        { 3, 0, &a2, nullptr }, // the second move ends the first; the second switches off
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        studio.Tap("Step");
        studio.harness.Step(5);
        EXPECT_EQ(firstStack->Pointer(), steps[i].first);
        EXPECT_EQ(secondStack->Pointer(), steps[i].second);
        EXPECT_TRUE(Lit(*steps[i].litFirst));
        if (steps[i].litSecond)
            EXPECT_TRUE(Lit(*steps[i].litSecond));
    }
    // One step forward, the turn of the other stack, one step to the side.
    EXPECT_NEAR(studio.scene.spacecraft->Position().Length(), std::sqrt(2.0f), 1e-4f);

    // Slow goes on from a pause: the first stack switches off by itself.
    studio.Tap("Slow");
    EXPECT_EQ(studio.Slow().GetMode(), SlowMotion::Mode::Slow);
    studio.harness.Step(60);
    EXPECT_FALSE(firstStack->IsActive());
}

TEST(StudioSlowMotion, SwitchingOffMidRunRunsAtFullSpeedAgain)
{
    StudioScene studio;
    GameObject& trigger = studio.Trigger();
    GameObject& loop = studio.Put(trigger, "Block Ins Repeat", "10");
    GameObject& move = studio.Put(loop, "Block Ins MoveForward", "1");
    studio.Settle();
    studio.Tap("Slow");
    Play();
    studio.harness.Step(4);
    EXPECT_NEAR(studio.scene.spacecraft->Position().z, 1, 1e-4f);
    EXPECT_FALSE(Lit(loop)) << "only the move that ran is lit";
    EXPECT_TRUE(Lit(move));

    studio.Tap("Slow");
    EXPECT_EQ(studio.Slow().GetMode(), SlowMotion::Mode::Off);
    EXPECT_TRUE(Lit(trigger) && Lit(loop) && Lit(move)) << "the whole running stack is lit again";
    studio.harness.Step();
    EXPECT_NEAR(studio.scene.spacecraft->Position().z, 10, 1e-4f) << "the rest runs within one turn";
}

} // namespace
} // namespace qx5::test
