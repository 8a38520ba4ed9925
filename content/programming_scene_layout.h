#pragma once
// Places the programming scene's columns for the canvas it has, and again whenever the window
// changes size. A canvas unit is at least a screen pixel (the canvas scaler's floor), so every
// size below is also a least size in pixels: buttons and joystick keys keep 48 or more, text 14
// or more, and a small window gets a smaller canvas that the columns share.
//
//   landscape (wider than tall)              portrait (taller than wide)
//   | palette | programming | stage |        | toolbar                    |
//   |         |   area      |toolbar|        | 3D view        | joystick  |
//   |         |             |3D view|        | palette | programming area |
//   |         |             |joystick|
//
// Landscape: the palette and the stage narrow together from their full widths at a canvas
// 1280 wide down to kNarrowPaletteWidth and kNarrowStageWidth at 800; Play and Stop drop
// their captions once the stage is too narrow for them.
#include "engine/component.h"
#include "engine/math.h"

namespace qx5 {
class GameObject;
}

// Canvas units.
inline constexpr float kNarrowPaletteWidth = 300;
inline constexpr float kNarrowStageWidth = 320;

class ProgrammingSceneLayout : public qx5::Component {
public:
    QX5_COMPONENT(ProgrammingSceneLayout)

    // Follows the window: places everything again after a resize.
    void OnFrame() override;

    // Places everything for the canvas's current size (canvas units).
    void Apply();
    [[nodiscard]] bool IsPortrait() const { return _portrait; }

private:
    unsigned _screenVersion { ~0u };
    bool _portrait { false };
};

// Adds the layout to the scene's canvas and applies it once.
void AddProgrammingSceneLayout(qx5::GameObject& canvas);
