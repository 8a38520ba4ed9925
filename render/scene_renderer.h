#pragma once
// One frame of the game as the player sees it: the 3D view behind, the UI canvases in front.
// The window and the screenshot command draw through the same object, so a screenshot shows
// exactly what the window shows.
#include "ui_renderer.h"
#include "world_view.h"

namespace qx5 {

class Renderer;
class World;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();

    // Clears the target and draws the world view and the UI of world.
    void Draw(Renderer& renderer, World& world);

    // Where the 3D view sits; a scene's WorldViewport, when it has one, sets the viewport (and
    // the grid's size, when it asks for one) at every Draw.
    [[nodiscard]] WorldView& GetWorldView() { return _worldView; }

private:
    WorldView _worldView;
    UiRenderer _ui;
};

} // namespace qx5
