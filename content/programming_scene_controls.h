#pragma once
// The programming scene's controls and screen layout, the last Editor part ("Scene controls"):
//
//   | palette (455) | programming area (stretches) | stage (kStageWidth)                    |
//   |               |                              |  Toolbar  Back  Play  Stop  Files Clear |
//   |               |                              |  Stage3D  the 3D view of the spacecraft  |
//   |               |                              |  Controls the virtual joystick          |
//
// Canvas units of the 1280 x 720 reference canvas; the stage keeps its width and the whole
// height as the window changes, the programming area takes the rest. The 3D view follows the
// "WorldView" rect through its WorldViewport.
//
// Buttons (object names): "Play" and "Stop" (the execution manager), "Back" (the manager's
// Back to "MainScene", then a full-screen ad), "SaveLoad" (the context menu
// manager's menu 1 on the programming environment), "ClearAll" (ClearBlocks after a second
// tap). The part also dresses the ghost block and the joystick the other parts built.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace qx5 {
class Graphic;
class GameObject;
class WorldViewport;
}
class QX5_ProgrammingEnv;

// Adds the part (again: a second call replaces it).
void AddSceneControlsPart();

// On the stage camera: keeps it behind and above the spacecraft as the ship flies, so the ship
// stays in the view while the grid stays put under it. Only the position follows, with a lag
// that smooths each step; the camera never turns, so left and right on the screen stay the
// grid's and not the ship's.
//   first frame   straight to the ship plus offset
//   late frame    the rest of the way shrinks by the fraction 1 - exp(-dt / lagSeconds); the
//                 view's grid reaches kGridHalfExtent past the ship (and no less than that)
class StageCameraFollow : public qx5::Component {
public:
    QX5_COMPONENT(StageCameraFollow)

    void OnFirstFrame() override { Snap(); }
    void OnLateFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Moves the camera to where it follows the target to, at once.
    void Snap();
    // Where the camera is headed: the target's position plus the offset.
    [[nodiscard]] qx5::Vector3 Goal() const;

    // World units: how far the grid reaches at the start, and past the ship as it flies.
    static constexpr int kGridHalfExtent = 8;

    qx5::Ref<qx5::GameObject> target;
    // The 3D view whose grid grows with the flight; none leaves the grid alone.
    qx5::Ref<qx5::WorldViewport> grid;
    // From the target to the camera, world units.
    qx5::Vector3 offset;
    // Seconds for the camera to close about two thirds of the distance to its goal.
    float lagSeconds { 0.4f };
};

// Width of the stage column on the right edge, canvas units.
inline constexpr float kStageWidth = 420;

// The clear-all button's guard, so one stray tap does not wipe a child's work:
//   tap 1        armed: the button turns red and the hint shows
//   tap 2        within kConfirmSeconds of tap 1: the environment's blocks are cleared
//   no tap 2     disarmed kConfirmSeconds after tap 1; the next tap arms again
class ClearAllButton : public qx5::Component {
public:
    QX5_COMPONENT(ClearAllButton)

    void OnFrame() override;

    // Seconds of frame time a first tap stays armed.
    static constexpr float kConfirmSeconds = 3;

    // The button's click.
    void Tap();
    [[nodiscard]] bool IsArmed() const { return _armedSecondsLeft > 0; }

    // Set in the scene.
    qx5::Ref<QX5_ProgrammingEnv> programmingEnv;
    qx5::Ref<qx5::Graphic> background;
    qx5::Ref<qx5::GameObject> hint;

private:
    void SetArmed(bool armed);

    float _armedSecondsLeft { 0 };
};
