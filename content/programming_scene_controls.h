#pragma once
// The programming scene's controls and screen layout, the last Editor part ("Scene controls"):
//
//   | palette (455) | programming area (stretches) | stage (kStageWidth)                    |
//   |               |                              |  Toolbar  Back  Play  Stop  Files Clear |
//   |               |                              |  Stage3D  the 3D view of the spacecraft  |
//   |               |                              |  Controls the virtual joystick          |
//
// Canvas units of the 1280 x 720 reference canvas; ProgrammingSceneLayout places the columns
// for the window's size and shape (programming_scene_layout.h). The 3D view follows the
// "WorldView" rect through its WorldViewport.
//
// Buttons (object names): "Play" and "Stop" (the execution manager), "Back" (after a second
// tap, the manager's Back to "MainScene", then a full-screen ad), "SaveLoad" (the context menu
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
//   late frame    the rest of the way shrinks by the fraction 1 - exp(-dt / lagSeconds), and
//                 is never more than kMaxTrail (a jump far away lands the camera near the
//                 ship, not an empty flight behind it); the view's grid reaches
//                 kGridHalfExtent past the ship (and no less than that), the view tracks the
//                 ship and learns the camera's place from it
// The camera's place is kept relative to the ship: far out, where floats are coarse, the ship
// plus its offset rounds to a place that no longer looks at the ship, but the view, given the
// offset, still draws it.
class StageCameraFollow : public qx5::Component {
public:
    QX5_COMPONENT(StageCameraFollow)

    void OnFirstFrame() override { Snap(); }
    void OnLateFrame() override;
    // The view goes back to the camera's own place and tracks nothing.
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Moves the camera to where it follows the target to, at once.
    void Snap();
    // Where the camera is headed: the target's position plus the offset.
    [[nodiscard]] qx5::Vector3 Goal() const;

    // World units: how far the grid reaches at the start, and past the ship as it flies.
    static constexpr double kGridHalfExtent = 8;
    // World units: the farthest the camera trails its goal.
    static constexpr float kMaxTrail = 24;

    qx5::Ref<qx5::GameObject> target;
    // The 3D view whose grid grows with the flight and that tracks the ship; none leaves it alone.
    qx5::Ref<qx5::WorldViewport> grid;
    // From the target to the camera, world units.
    qx5::Vector3 offset;
    // Seconds for the camera to close about two thirds of the distance to its goal.
    float lagSeconds { 0.4f };

private:
    void Publish();

    // The camera's place from the target, and where the target was when it was set.
    qx5::Vector3 _fromTarget;
    qx5::Vector3 _targetWas;
};

// Width of the stage column on the right edge at full size, canvas units (the scene's layout
// narrows it on a small canvas).
inline constexpr float kStageWidth = 420;
// Canvas units: the toolbar across the stage's top and its buttons; the joystick panel under
// the 3D view and its keys (arrows, and the two round action keys).
inline constexpr float kToolbarHeight = 88;
inline constexpr float kToolButtonHeight = 64;
inline constexpr float kControlsHeight = 196;
inline constexpr float kPadKeySize = 54;
inline constexpr float kRoundKeySize = 72;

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

protected:
    // The second tap: clears the environment's blocks.
    virtual void Confirmed();

private:
    void SetArmed(bool armed);

    float _armedSecondsLeft { 0 };
};

// The back button's guard: the same two taps as the bin, since leaving the scene loses the
// program. The second tap goes back.
class BackButton final : public ClearAllButton {
public:
    QX5_COMPONENT(BackButton)

protected:
    void Confirmed() override;
};
