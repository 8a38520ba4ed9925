#pragma once
// The programming scene with the learning controls, driven by pointer input like a child does,
// with helpers to build small programs and read the ship.
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "engine/failure.h"
#include "model/qx5_programming_env.h"
#include "runtime/qx5_blocks_stack.h"
#include "studio/slow_motion.h"
#include "support/harness.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <string>

namespace qx5::test {

inline Vector2 CentreOf(const GameObject& object)
{
    Rect r = RectTransform::Of(object)->WorldRect();
    return { r.x + r.width / 2, r.y + r.height / 2 };
}

class StudioScene {
public:
    explicit StudioScene(float frameSeconds = 1.0f / 60.0f) : harness(frameSeconds)
    {
        // One canvas unit per screen pixel.
        Screen::SetSize(kProgrammingCanvasResolution);
        RegisterContent();
        // Only the tests' own stacks: no starting trigger.
        AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", [](ProgrammingScene&) { });
        // No frame yet: the execution manager registers the stacks placed before its first.
        scene = BuildProgrammingScene(harness.GetWorld());
    }

    GameObject& Find(const std::string& path)
    {
        GameObject* object = harness.GetWorld().Find(path);
        if (!object)
            throw MissingReference("no '" + path + "' in the scene");
        return *object;
    }
    GameObject& View() { return Find("Canvas/ProgrammingView"); }
    GameObject& Control(const std::string& name) { return Find("Canvas/ProgrammingView/" + name); }
    void Tap(const std::string& name) { harness.Click(CentreOf(Control(name))); }
    GameObject& Env() { return scene.programmingEnv->Transform(); }
    SlowMotion& Slow() { return *harness.GetWorld().FindObjectOfType<SlowMotion>(); }

    // A new stack under a when-Play-clicked trigger.
    GameObject& Trigger() { return program.Place("Block Ins WhenPlayClicked"); }
    GameObject& Put(GameObject& parent, const char* templateName, const std::string& input = {}, int section = 0)
    {
        GameObject& block = program.PlaceInBody(parent, section, templateName);
        if (!input.empty())
            program.SetInput(block, 0, input);
        return block;
    }
    // What ends every drop, then a frame for the stacks to rebuild.
    void Settle()
    {
        harness.Step();
        program.Release();
        harness.Step();
    }

    Harness harness;
    ProgrammingScene scene;
    ProgramBuilder program { scene };
};

} // namespace qx5::test
