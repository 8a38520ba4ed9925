// The instruction library's templates and scene parts: template names, dropdown options in
// their listed order, code-filled dropdowns once a block has had its first frame, and the
// spacecraft, store, sound player and joystick in the built scene.
#include "content/block_builder.h"
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "content/sound_clips.h"
#include "engine/engine.h"
#include "instructions/qx5_audio_manager.h"
#include "instructions/qx5_target_object_spacecraft_3d.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_variables_manager.h"
#include "instructions/qx5_virtual_joystick.h"
#include "model/qx5_programming_env.h"
#include "support/harness.h"
#include "ui/dropdown.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Checks the block templates and the scene built around them. The fixture builds the programming
// scene in a test world and runs one frame. Tests then copy templates into the programming
// environment, run another frame, and read the dropdowns through this helper, which gives an empty
// list when a block has no dropdown. The remaining tests look up templates by name, inspect the
// scene's spacecraft and its shared managers, and examine the sound clips without building a
// scene.
std::vector<std::string> DropdownOptions(const GameObject& block)
{
    std::vector<std::string> texts;
    if (auto* dropdown = block.GetComponentInChildren<Dropdown>(IncludeInactive::Yes))
        for (auto& option : dropdown->Options())
            texts.push_back(option.text);
    return texts;
}

class InstructionsScene : public ::testing::Test {
protected:
    // The instruction parts are added before the scene is built, and the step gives the new
    // objects their first frame before a test body runs.
    InstructionsScene()
    {
        AddInstructionsSceneParts();
        scene = BuildProgrammingScene(harness.GetWorld());
        harness.Step();
    }
    // A copy of a template at the top level of the environment, after its first frame.
    GameObject& Place(const std::string& name)
    {
        const GameObject* prototype = Resources::Load("Blocks/" + name);
        EXPECT_NE(prototype, nullptr) << name;
        GameObject& block = Instantiate(*prototype, &scene.programmingEnv->Transform());
        harness.Step();
        return block;
    }

    // Declared before the scene, so the harness whose world the scene is built in is constructed
    // first and destroyed last.
    Harness harness;
    ProgrammingScene scene;
};

TEST_F(InstructionsScene, TemplatesListTheirOptionsInOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    // The comparison covers order as well as content: swapping "Left" and "Right" in a template
    // fails even though both are still present.
    const Case cases[] = {
        { "Block Ins TurnDirection", { "Left", "Right" } },
        { "Block Ins RotateAxis", { "X axis", "Y axis", "Z axis" } },
        { "Block Ins ChangeColor", { "Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet", "Random" } },
        { "Block Cst LookAtAndMove", { "Up", "Down", "Right", "Left" } },
        { "Block Ins WhenJoystickKeyPressed", { "Up", "Down", "Left", "Right", "A", "B" } },
        { "Block Op JoystickKeyPressed", { "Up", "Down", "Left", "Right", "A", "B" } },
        { "Block Ins PlaySound", { "Laser", "Explosion", "Coin", "Jump", "Beep" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Blocks from earlier cases stay in the environment, so the options are read from the
        // block just placed and not from a search of the whole scene.
        EXPECT_EQ(DropdownOptions(Place(c.name)), c.options);
    }
    for (const char* name : { "Block Ins WhenKeyPressed", "Block Op KeyPressed" }) {
        SCOPED_TRACE(name);
        // The template (and so its palette entry) already shows the key the block starts with.
        const auto* shown = Resources::Load(std::string("Blocks/") + name)->GetComponentInChildren<Dropdown>(IncludeInactive::Yes);
        // These two stop the test on null because the line after each dereferences the pointer.
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->CaptionText(), nullptr);
        EXPECT_EQ(shown->CaptionText()->GetText(), "A");
        GameObject& block = Place(name);
        // The key list is checked by its size alone; adding or removing a key option means
        // changing this number.
        EXPECT_EQ(DropdownOptions(block).size(), 326u);
        EXPECT_EQ(block.GetComponentInChildren<Dropdown>()->SelectedText(), "A");
    }
}

TEST_F(InstructionsScene, EveryBlockOfTheLibraryIsRegistered)
{
    // Only registration is checked here; none of these templates is instantiated, so a broken one
    // could still pass.
    for (const char* name : { "Block Op Sum", "Block Op Multiply", "Block Op BiggerThan", "Block Op Equal", "Block Op Random",
             "Block Op And", "Block Op Or", "Block Op Nand", "Block Op Nor", "Block Op Xor", "Block Op Xnor", "Block Op Not", "Block Op Subtract", "Block Op Divide",
             "Block Op Remainder", "Block Op LessThan", "Block Op Round", "Block Op Join",
             "Block Ins SetVariable", "Block Ins AddVariable", "Block Op Variable", "Block Ins MoveForward",
             "Block Ins SlideForward", "Block Ins TranslateToPosition", "Block Ins SpacecraftShoot" })
        EXPECT_TRUE(Resources::Exists(std::string("Blocks/") + name)) << name;
}

TEST_F(InstructionsScene, SceneHasTheShootingSpacecraftStoreSoundPlayerAndJoystick)
{
    auto* spacecraft = scene.spacecraft->GetComponent<QX5_TargetObjectSpacecraft3D>();
    ASSERT_NE(spacecraft, nullptr);
    // Compares pointers: the environment must drive this very component, not another of the same
    // type.
    EXPECT_EQ(scene.programmingEnv->TargetObject(), spacecraft);
    ASSERT_NE(spacecraft->Bullet(), nullptr);
    EXPECT_FALSE(spacecraft->Bullet()->ActiveSelf());
    ASSERT_TRUE(QX5_VariablesManager::instance);
    EXPECT_TRUE(QX5_VariablesManager::instance->newVariablePanel);
    ASSERT_TRUE(QX5_AudioManager::instance);
    EXPECT_EQ(QX5_AudioManager::instance->audiosArray.size(), 5u);
    ASSERT_TRUE(QX5_VirtualJoystick::instance);
    for (auto& key : QX5_VirtualJoystick::instance->keys)
        EXPECT_TRUE(key);

    // The history is static and can hold sounds from earlier calls, so it is emptied to let the
    // exact comparison below expect one entry.
    QX5_AudioManager::ClearHistory();
    // The index counts from zero: 0 is "Laser", 1 is "Explosion", 2 is "Coin".
    QX5_AudioManager::instance->PlaySound(2);
    EXPECT_EQ(QX5_AudioManager::History(), (std::vector<std::string> { "Coin" })) << "headless: recorded, not played";

    QX5_VariablesManager::instance->newVariablePanel->CreateVariable("score");
    harness.Step();
    EXPECT_EQ(QX5_VariablesManager::instance->GetVariableStringValue("score"), "0");
}

TEST(SoundClips, FiveShortClipsInTheirListedOrder)
{
    auto clips = QX5_SoundClips();
    std::vector<std::string> names;
    for (auto& clip : clips) {
        names.push_back(clip->name);
        EXPECT_GT(clip->samples.size(), 1000u) << clip->name;
        EXPECT_LT(clip->LengthSeconds(), 0.5f) << clip->name;
        // A fatal check inside the loop ends the test at the first sample outside -1 to 1, instead
        // of reporting a failure for each of a thousand or more samples.
        for (float sample : clip->samples)
            ASSERT_LE(std::abs(sample), 1.0f) << clip->name;
    }
    EXPECT_EQ(names, (std::vector<std::string> { "Laser", "Explosion", "Coin", "Jump", "Beep" }));
}

} // namespace
} // namespace qx5::test
