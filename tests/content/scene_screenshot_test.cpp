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
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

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

    std::string error;
    auto renderer = Renderer::InMemory(1280, 720, error);
    ASSERT_NE(renderer, nullptr) << error;
    SceneRenderer drawer;
    drawer.Draw(*renderer, harness.GetWorld());
    test::ExpectMatchesReference(renderer->ReadPixels(), "scene_programming");
}

} // namespace
