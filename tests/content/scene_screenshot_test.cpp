// The programming scene as a child sees it, with a small program laid out, against its
// reference picture (tests/render/reference/scene_programming.png). A change to the look
// shows up here; refresh with QX5_UPDATE_REFERENCES=1 and look at the picture first.
#include "content/blocks_control.h"
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "model/qx5_programming_env.h"
#include "render/reference_image.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "runtime/qx5_blocks_stack.h"
#include "support/harness.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/text_widget.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

Picture Draw(test::Harness& harness)
{
    std::string error;
    auto renderer = Renderer::InMemory(int(Screen::Width()), int(Screen::Height()), error);
    EXPECT_NE(renderer, nullptr) << error;
    if (!renderer)
        return {};
    SceneRenderer drawer;
    drawer.Draw(*renderer, harness.GetWorld());
    return renderer->ReadPixels();
}

void Tap(test::Harness& harness, const std::string& path)
{
    Rect r = RectTransform::Of(*harness.GetWorld().Find(path))->WorldRect();
    harness.Click({ r.x + r.width / 2, r.y + r.height / 2 });
}

TEST(SceneScreenshotTest, ProgrammingSceneWithAProgram)
{
    test::Harness harness;
    Screen::SetSize(kProgrammingCanvasResolution);
    // Other suites switch the starting trigger off for the process; the picture has it.
    RegisterContent();
    AddControlSceneParts();
    ProgrammingScene scene = BuildProgrammingScene(harness.GetWorld());
    ProgramBuilder program(scene);
    GameObject* start = nullptr;
    for (auto& child : scene.programmingEnv->Transform().Children())
        if (child->GetComponent<QX5_BlocksStack>())
            start = child.get();
    ASSERT_NE(start, nullptr);
    GameObject& trigger = *start;

    // One of each shape: hat, stack blocks, C-blocks, an else arm, a reporter in an input and
    // dropdowns.
    GameObject& repeat = program.PlaceInBody(trigger, 0, "Block Ins Repeat");
    program.SetInput(repeat, 0, "4");
    program.SetInput(program.PlaceInBody(repeat, 0, "Block Ins MoveForward"), 0, "2");
    program.PlaceInBody(repeat, 0, "Block Ins TurnDirection");
    GameObject& ifElse = program.PlaceInBody(trigger, 0, "Block Ins IfElse");
    program.PlaceInInput(ifElse, 0, "Block Op BiggerThan");
    program.PlaceInBody(ifElse, 0, "Block Ins SpacecraftShoot");
    program.PlaceInBody(ifElse, 1, "Block Ins ChangeColor");
    harness.Step();
    program.Release();
    // Sizes reach the outermost block a pass per level of nesting.
    harness.Step(8);

    test::ExpectMatchesReference(Draw(harness), "scene_programming");
}

// Open lists as wide as their options: the colours, and the 326 keys opened at the chosen one.
TEST(SceneScreenshotTest, OpenDropdownLists)
{
    test::Harness harness;
    Screen::SetSize(kProgrammingCanvasResolution);
    ProgrammingScene scene = BuildProgrammingScene(harness.GetWorld());
    ProgramBuilder program(scene);
    GameObject& key = program.Place("Block Ins WhenKeyPressed");
    RectTransform::Of(key)->SetAnchoredPosition({ 40, -200 });
    harness.Step(); // the trigger lists the keys at its first frame
    program.SetInput(key, 0, "Space");
    GameObject& colour = program.PlaceInBody(key, 0, "Block Ins ChangeColor");
    program.Release();
    harness.Step(4);
    colour.Find("Section 0/Header/Dropdown")->GetComponent<Dropdown>()->Show();
    harness.Step();
    test::ExpectMatchesReference(Draw(harness), "scene_colour_list");
    colour.Find("Section 0/Header/Dropdown")->GetComponent<Dropdown>()->Hide();
    key.Find("Section 0/Header/Dropdown")->GetComponent<Dropdown>()->Show();
    harness.Step();
    test::ExpectMatchesReference(Draw(harness), "scene_key_list");
}

// The variables: readable values, light text on the dark palette, a long name cut with an
// ellipsis in the palette and in a block, the set block listing the variables, and a used
// name refused with its reason.
TEST(SceneScreenshotTest, VariablesCategory)
{
    test::Harness harness;
    Screen::SetSize(kProgrammingCanvasResolution);
    ProgrammingScene scene = BuildProgrammingScene(harness.GetWorld());
    harness.Step();
    Tap(harness, "Canvas/Palette/Categories/Variables");
    const std::string panel = "Canvas/Palette/Blocks/Viewport/Content/Variables/NewVariablePanel";
    InputField& name = *harness.GetWorld().Find(panel + "/Name")->GetComponent<InputField>();
    for (const char* typed : { "score", "the number of stars collected", "score" }) {
        name.SetText(typed);
        Tap(harness, panel + "/Create");
    }
    ProgramBuilder program(scene);
    GameObject& set = program.Place("Block Ins SetVariable");
    RectTransform::Of(set)->SetAnchoredPosition({ 40, -200 });
    harness.Step(); // the block lists the variables at its first frame
    program.SetInput(set, 0, "the number of stars collected");
    GameObject& variable = program.Place("Block Op Variable");
    RectTransform::Of(variable)->SetAnchoredPosition({ 40, -300 });
    variable.Find("Section 0/Header/VariableLabel")->GetComponent<Text>()->SetText("the number of stars collected");
    program.Release();
    harness.Step(6);
    test::ExpectMatchesReference(Draw(harness), "scene_variables");
}

} // namespace
