#pragma once
// The programming scene "QX5SampleScene", shared by the game, the headless runner and the tests.
//
// Built in this order, because components find each other at creation:
//   1. the spacecraft "Spacecraft" at (0, 0, 0), unrotated, with its target object; then the
//      Spacecraft parts (mesh, behaviour)
//   2. the canvas and the event system; then the Canvas parts, which may set
//      environmentParent (a scroll view's content, say)
//   3. the programming environment "ProgrammingEnv", driving the spacecraft
//   4. the Managers parts: the execution manager collects the environments at its creation,
//      the drag-and-drop manager finds the environment, and both must exist before any block
//   5. the Editor parts: palette, menus, joystick and the rest of the screen
#include "engine/world.h"

#include <functional>
#include <string>

class QX5_ProgrammingEnv;

struct ProgrammingScene {
    qx5::World* world { nullptr };
    qx5::GameObject* spacecraft { nullptr };
    qx5::GameObject* canvas { nullptr };
    // Where the environment object is made; the canvas unless a Canvas part changes it.
    qx5::GameObject* environmentParent { nullptr };
    QX5_ProgrammingEnv* programmingEnv { nullptr };
};

enum class ProgrammingScenePhase { Spacecraft, Canvas, Managers, Editor };

using ProgrammingScenePart = std::function<void(ProgrammingScene&)>;

// Adds a part that runs in its phase, in the order added; a part added again under the same
// name replaces the earlier one.
void AddProgrammingScenePart(ProgrammingScenePhase phase, const std::string& name, ProgrammingScenePart part);
// Builds the scene into world now.
ProgrammingScene BuildProgrammingScene(qx5::World& world);
// Registers the scene as "QX5SampleScene".
void RegisterProgrammingScene();

// The canvas's reference resolution, canvas units.
inline constexpr qx5::Vector2 kProgrammingCanvasResolution { 1280, 720 };
