/*
 * Clears to black, passes the scene's viewport settings to the world view, then draws the world
 * and the UI over it.
 */
#include "scene_renderer.h"

#include "renderer.h"
#include "world_viewport.h"

#include "engine/game_object.h"

namespace qx5 {

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(Renderer& renderer, World& world)
{
    renderer.Clear(Color::Black());
    if (const WorldViewport* viewport = WorldViewport::instance.Get()) {
        _worldView.SetViewport(viewport->ScreenRect());
        // Zero or less keeps the grid size the world view already has.
        if (viewport->gridHalfExtent > 0)
            _worldView.SetGridHalfExtent(viewport->gridHalfExtent);
        const GameObject* tracked = viewport->tracked.Get();
        _worldView.SetTracked(tracked ? std::optional<TrackedObject>({ tracked->Position(), viewport->cameraFromTracked }) : std::nullopt);
    } else {
        // Drops a tracked object left by an earlier Draw; the viewport rect stays as last set.
        _worldView.SetTracked(std::nullopt);
    }
    _worldView.Draw(renderer, world);
    _ui.Draw(renderer, world);
}

} // namespace qx5
