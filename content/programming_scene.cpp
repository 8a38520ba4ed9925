/*
 * Builds the programming scene in fixed phases and lets other code hook into them through one
 * shared list of named parts. AddProgrammingScenePart fills the list; BuildProgrammingScene walks
 * it once per phase and hands each part the same ProgrammingScene, whose pointers are filled in as
 * building goes on. A part can therefore use only what earlier steps have set: programmingEnv, for
 * one, is still null in the Spacecraft and Canvas phases.
 */
#include "content/programming_scene.h"

#include "content/content_registry.h"
#include "engine/scenes.h"
#include "instructions/qx5_target_object.h"
#include "model/qx5_programming_env.h"
#include "ui/ui_builder.h"

#include <algorithm>
#include <vector>

using namespace qx5;

namespace {

struct NamedPart {
    ProgrammingScenePhase phase;
    std::string name;
    ProgrammingScenePart part;
};

std::vector<NamedPart>& Parts()
{
    // A function-local static is made on first use, so a part can be added during another source
    // file's static initialisation and still find a constructed list.
    static std::vector<NamedPart> parts;
    return parts;
}

void RunParts(ProgrammingScenePhase phase, ProgrammingScene& scene)
{
    // A part may add parts; they run from the next build.
    const std::vector<NamedPart> parts = Parts();
    for (const NamedPart& entry : parts)
        if (entry.phase == phase)
            entry.part(scene);
}

GameObject& MakeSpacecraft(World& world)
{
    auto spacecraft = GameObject::Make("Spacecraft");
    spacecraft->SetLocalPosition(Vector3::Zero());
    spacecraft->SetLocalRotation(Quaternion::Identity());
    spacecraft->AddComponent<QX5_TargetObject>();
    return world.Spawn(std::move(spacecraft));
}

QX5_ProgrammingEnv& MakeProgrammingEnv(GameObject& parent, GameObject& spacecraft)
{
    RectTransform& rect = MakeRect(parent, FillParent("ProgrammingEnv"));
    auto& programmingEnv = rect.Owner().AddComponent<QX5_ProgrammingEnv>();
    programmingEnv.targetObject = spacecraft.GetComponent<QX5_TargetObject>();
    return programmingEnv;
}

} // namespace

void AddProgrammingScenePart(ProgrammingScenePhase phase, const std::string& name, ProgrammingScenePart part)
{
    auto& parts = Parts();
    auto found = std::find_if(parts.begin(), parts.end(), [&](const NamedPart& entry) { return entry.name == name; });
    // A replacement takes over the old slot, so adding A, B and then A again still runs A before B
    // when they share a phase.
    if (found != parts.end())
        *found = { phase, name, std::move(part) };
    else
        parts.push_back({ phase, name, std::move(part) });
}

ProgrammingScene BuildProgrammingScene(World& world)
{
    RegisterContent(); // templates and the content's parts, before any part runs
    ProgrammingScene scene { .world = &world };
    scene.spacecraft = &MakeSpacecraft(world);
    RunParts(ProgrammingScenePhase::Spacecraft, scene);

    // A canvas unit is never less than a pixel: a small window gets a smaller canvas, which the
    // layout adapts to, instead of shrunken buttons and text.
    scene.canvas = &MakeCanvas(world, { .name = "Canvas", .referenceResolution = kProgrammingCanvasResolution,
                                          .screenMatch = ScreenMatchMode::Expand, .minScaleFactor = 1 })
                        .Owner();
    MakeEventSystem(world);
    // The default must be in place before the Canvas parts run, since setting it later would undo
    // the parent that one of them chose.
    scene.environmentParent = scene.canvas;
    RunParts(ProgrammingScenePhase::Canvas, scene);

    scene.programmingEnv = &MakeProgrammingEnv(*scene.environmentParent, *scene.spacecraft);
    RunParts(ProgrammingScenePhase::Managers, scene);
    RunParts(ProgrammingScenePhase::Editor, scene);
    return scene;
}

void RegisterProgrammingScene()
{
    SceneRegistry::Register("QX5SampleScene", [](World& world) { (void)BuildProgrammingScene(world); });
}
