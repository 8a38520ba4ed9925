// Key and joystick triggers watch their input every frame, Play or not; the key and joystick
// operations sample it whenever they are evaluated.
#include "instructions/instructions_fixture.h"
#include "instructions/qx5_ins_when_joystick_key_pressed.h"
#include "instructions/qx5_ins_when_key_pressed.h"
#include "instructions/qx5_joystick_choice.h"
#include "instructions/qx5_key_choice.h"
#include "instructions/qx5_op_joystick_key_pressed.h"
#include "instructions/qx5_op_key_pressed.h"
#include "instructions/qx5_virtual_joystick.h"
#include "instructions/qx5_virtual_joystick_button.h"
#include "runtime/qx5_ins_wait.h"
#include "ui/event_system.h"
#include "ui/image.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Builds a trigger whose dropdown starts with no options, leaving the instruction to fill in the
// key names.
BlockDef KeyTrigger(std::vector<BlockDef> body)
{
    return { .name = "WhenKey", .instruction = Make<QX5_Ins_WhenKeyPressed>(), .type = BlockTypeEnum::trigger,
        .bodies = { std::move(body) }, .dropdown = std::vector<std::string> {} };
}

TEST(KeyTrigger, ShowsAAndRunsWhileHeldBeforePlayRestartingAfterEachEnd)
{
    InstructionScene scene;
    GameObject& trigger = scene.Add(KeyTrigger({ Marker() }));
    scene.Start();
    Dropdown& dropdown = DropdownOf(trigger);
    EXPECT_EQ(dropdown.SelectedText(), "A");
    EXPECT_EQ(OptionTexts(dropdown).size(), 326u);
    // The list begins with None, yet the block shows A, so the initial choice is not simply the
    // first option.
    EXPECT_EQ(OptionTexts(dropdown).front(), "None");
    auto& marker = *trigger.GetComponentInChildren<TestCounting>();
    scene.Step(5);
    EXPECT_EQ(marker.calls, 0);

    scene.harness.HoldKey(KeyCode::A);
    scene.Step(20);
    // One run, then one frame in which the finished stack switches off: a run every 2 frames.
    EXPECT_GE(marker.calls, 9);
    // 20 held frames at a run every 2 give at most 10 calls; accepting 9 leaves room for a late
    // start.
    EXPECT_LE(marker.calls, 10);
    scene.harness.ReleaseKey(KeyCode::A);
    // Gives a run already under way time to end before the count is taken as the baseline.
    scene.Step(2);
    int afterRelease = marker.calls;
    scene.Step(10);
    EXPECT_EQ(marker.calls, afterRelease);
}

TEST(KeyTrigger, ReleasingDuringALongStackLetsItFinish)
{
    // At 0.05 s a frame, the 0.5 s wait spans about 10 frames. The key is down for 2 of them, and
    // the 20 frames after release cover 1 s, enough for the wait to end. Exactly one call shows
    // that the stack was neither cut short nor started again.
    InstructionScene scene(0.05f);
    GameObject& trigger = scene.Add(KeyTrigger({ Statement<QX5_Ins_Wait>("Wait", { "0.5" }), Marker() }));
    scene.Start();
    scene.harness.HoldKey(KeyCode::A);
    scene.Step(2);
    scene.harness.ReleaseKey(KeyCode::A);
    scene.Step(20);
    EXPECT_EQ(trigger.GetComponentInChildren<TestCounting>()->calls, 1);
}

TEST(KeyTrigger, ChoosingSpaceFollowsTheSpaceBarFromTheNextFrame)
{
    InstructionScene scene;
    GameObject& trigger = scene.Add(KeyTrigger({ Marker() }));
    scene.Start();
    Dropdown& dropdown = DropdownOf(trigger);
    const auto& names = QX5_KeyChoice::KeyNames();
    // SetValue takes an index, so the position of Space is looked up by name rather than fixed
    // here.
    dropdown.SetValue(int(std::find(names.begin(), names.end(), "Space") - names.begin()));
    auto& marker = *trigger.GetComponentInChildren<TestCounting>();
    EXPECT_EQ(trigger.GetComponent<QX5_Ins_WhenKeyPressed>()->Key(), KeyCode::Space);
    scene.harness.HoldKey(KeyCode::A);
    scene.Step(4);
    EXPECT_EQ(marker.calls, 0) << "A no longer starts it";
    // A stays held, so this also shows that a key other than the chosen one does not get in the
    // way.
    scene.harness.HoldKey(KeyCode::Space);
    scene.Step(2);
    EXPECT_EQ(marker.calls, 1);
}

TEST(KeyOperation, IsOneOnEveryFrameTheKeyIsHeld)
{
    InstructionScene scene;
    GameObject& block = scene.Add({ .name = "KeyOp", .instruction = Make<QX5_Op_KeyPressed>(), .type = BlockTypeEnum::operation,
        .dropdown = std::vector<std::string> {} });
    scene.Start();
    auto* op = block.GetComponent<QX5_Op_KeyPressed>();
    EXPECT_EQ(op->Operation(), "0");
    scene.harness.HoldKey(KeyCode::A);
    // Gathers one digit per frame: five 1s while the key is held, then a 0 on the frame stepped
    // after its release.
    std::string seen;
    for (int frame = 0; frame < 5; ++frame) {
        scene.Step();
        seen += op->Operation();
    }
    scene.harness.ReleaseKey(KeyCode::A);
    scene.Step();
    seen += op->Operation();
    EXPECT_EQ(seen, "111110");
}

// --- joystick: pressed through the event system with a simulated pointer ---

constexpr Vector2 kButtonSize { 60, 60 };

// Screen point (pixels) of the centre of button i of the joystick row.
Vector2 ButtonCenter(int i) { return { 100.0f + 80.0f * float(i), 100 }; }

// Lays out a row of virtual buttons on an 800 by 600 screen, plus a trigger and an operation
// offering the same options, so one slot number picks the button, its dropdown entry and its
// screen position alike. The scene member is fully built before the constructor body uses it.
class Joystick : public ::testing::Test {
protected:
    Joystick()
    {
        Screen::SetSize({ 800, 600 });
        World& world = scene.harness.GetWorld();
        Canvas& canvas = MakeCanvas(world, CanvasDef { .scaleMode = ScaleMode::ConstantPixelSize });
        MakeEventSystem(world);
        GameObject& joystickObject = canvas.Owner().CreateChild("VirtualJoystick");
        joystickObject.AddComponent<RectTransform>();
        GameObject& row = MakeRect(joystickObject, FillParent("Buttons")).Owner();
        int i = 0;
        for (const char* name : QX5_JoystickChoice::kOptions) {
            Vector2 center = ButtonCenter(i++);
            // Subtracting the screen centre (400, 300) turns a screen point into an offset from
            // it: button 4 is centred at (420, 100) and gets (20, -200).
            Image& image = MakeImage(row, { .rect = { .name = name, .anchoredPosition = center - Vector2 { 400, 300 }, .sizeDelta = kButtonSize } });
            image.Owner().AddComponent<QX5_VirtualJoystickButton>();
        }
        joystickObject.AddComponent<QX5_VirtualJoystick>();
        std::vector<std::string> options(std::begin(QX5_JoystickChoice::kOptions), std::end(QX5_JoystickChoice::kOptions));
        trigger = &scene.Add({ .name = "WhenJoystick", .instruction = Make<QX5_Ins_WhenJoystickKeyPressed>(),
            .type = BlockTypeEnum::trigger, .bodies = { { Marker() } }, .dropdown = options });
        operation = &scene.Add({ .name = "JoystickOp", .instruction = Make<QX5_Op_JoystickKeyPressed>(),
            .type = BlockTypeEnum::operation, .dropdown = options });
        // Comes last because the manager registers the stacks on start, so the trigger block must
        // be in place by then.
        scene.Start();
    }
    // The screen size is static state that outlives the fixture, so it is set again for the tests
    // that follow.
    ~Joystick() override { Screen::SetSize({ 1280, 720 }); }

    QX5_VirtualJoystickButton& Button(int slot) { return *QX5_VirtualJoystick::instance->keys[std::size_t(slot)]; }
    int Runs() { return trigger->GetComponentInChildren<TestCounting>()->calls; }

    InstructionScene scene;
    GameObject* trigger { nullptr };
    GameObject* operation { nullptr };
};

TEST_F(Joystick, CollectsItsButtonsInOrder)
{
    for (int slot = 0; slot < QX5_VirtualJoystick::kSlotCount; ++slot)
        EXPECT_EQ(Button(slot).Owner().Name(), QX5_JoystickChoice::kOptions[slot]);
}

TEST_F(Joystick, PressedAndSlidOffStaysPressedUntilReleased)
{
    Harness& h = scene.harness;
    DropdownOf(*trigger).SetValue(4); // "A"
    DropdownOf(*operation).SetValue(4);
    auto* op = operation->GetComponent<QX5_Op_JoystickKeyPressed>();
    h.MovePointer(ButtonCenter(4));
    h.Press();
    h.Step();
    EXPECT_TRUE(Button(4).isPressed);
    EXPECT_FALSE(Button(0).isPressed);
    EXPECT_EQ(op->Operation(), "1");
    for (int i = 1; i <= 5; ++i) {
        // A button reaches 30 pixels from its centre, so even the first move of 40 is outside it;
        // the last ends 200 above.
        h.MovePointer(ButtonCenter(4) + Vector2 { 0, 40.0f * float(i) });
        h.Step();
    }
    EXPECT_TRUE(Button(4).isPressed) << "sliding off does not release it";
    // Six frames have been stepped with the button held, so at a run every 2 frames two is a
    // cautious minimum.
    EXPECT_GE(Runs(), 2) << "the trigger runs its stack while the button is held, without Play";
    h.Release();
    h.Step();
    EXPECT_FALSE(Button(4).isPressed);
    EXPECT_EQ(op->Operation(), "0");
    int afterRelease = Runs();
    h.Step(6);
    // One more run is allowed for a stack that had started by the release; a trigger still firing
    // would add about three in 6 frames.
    EXPECT_LE(Runs(), afterRelease + 1);
}

TEST_F(Joystick, OtherButtonsAndEmptySlotsReportNotHeld)
{
    DropdownOf(*operation).SetValue(0); // "Up"
    auto* op = operation->GetComponent<QX5_Op_JoystickKeyPressed>();
    scene.harness.MovePointer(ButtonCenter(1));
    scene.harness.Press();
    scene.harness.Step();
    EXPECT_TRUE(Button(1).isPressed);
    EXPECT_EQ(op->Operation(), "0");
    EXPECT_FALSE(QX5_VirtualJoystick::instance->IsPressed(6));
    // Button 1 is held, but the trigger was never set to it, so its stack must stay idle.
    EXPECT_EQ(Runs(), 0);
}

} // namespace
} // namespace qx5::test
