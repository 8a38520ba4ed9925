#pragma once
// The programming scene with the learning controls, driven by pointer input like a child does,
// with helpers to build small programs and read the ship.
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "editor/qx5_ui_selection_block.h"
#include "engine/failure.h"
#include "model/qx5_programming_env.h"
#include "runtime/qx5_blocks_stack.h"
#include "studio/slow_motion.h"
#include "support/harness.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <string>

namespace qx5::test {

inline Vector2 TopLeftOf(const GameObject& object)
{
    Rect r = RectTransform::Of(object)->WorldRect();
    return { r.x, r.YMax() };
}

// Just inside an object's top-left corner: where a block is gripped, and where a gripped
// block's corner goes to snap onto a spot there.
inline Vector2 GripOf(const GameObject& object) { return TopLeftOf(object) + Vector2 { 6, -6 }; }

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
    // "Slow", "Step", "Reset" in the bottom-left row, "ZoomIn", "ZoomOut", "Fit" in the column.
    GameObject& Control(const std::string& name)
    {
        for (const char* group : { "RunControls", "ZoomControls" })
            if (GameObject* control = harness.GetWorld().Find(std::string("Canvas/ProgrammingView/") + group + "/" + name))
                return *control;
        throw MissingReference("no control '" + name + "' in the programming view");
    }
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

    // --- the mouse, as a child uses it ---
    void Down(Vector2 at, int button = 0)
    {
        harness.MovePointer(at);
        harness.Step();
        harness.Press(button);
        harness.Step();
    }
    void Up(int button = 0)
    {
        harness.Release(button);
        harness.Step(3);
    }
    // The first move is one pixel: what is picked up keeps its offset from the pointer as it is
    // at the end of that frame.
    void DragTo(Vector2 from, Vector2 to, int steps = 8)
    {
        Down(from);
        Vector2 start = from + Vector2 { 1, 0 };
        harness.MovePointer(start);
        harness.Step();
        for (int i = 1; i <= steps; ++i) {
            harness.MovePointer(start + (to - start) * (float(i) / float(steps)));
            harness.Step();
        }
        Up();
    }
    void RightClick(Vector2 at)
    {
        Down(at, 1);
        Up(1);
    }
    GameObject& PaletteEntry(const std::string& category, const std::string& templateName)
    {
        harness.Click(CentreOf(Find("Canvas/Palette/Categories/" + category)));
        harness.Step();
        for (auto* entry : Find("Canvas/Palette").GetComponentsInChildren<QX5_UI_SelectionBlock>())
            if (entry->blockTemplatePath == "Blocks/" + templateName)
                return entry->Owner();
        throw MissingReference("no palette entry '" + templateName + "' shown");
    }

    Harness harness;
    ProgrammingScene scene;
    ProgramBuilder program { scene };
};

} // namespace qx5::test
