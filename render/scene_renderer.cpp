#include "scene_renderer.h"

#include "renderer.h"

namespace qx5 {

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(Renderer& renderer, World& world)
{
    renderer.Clear(Color::Black());
    _worldView.Draw(renderer, world);
    _ui.Draw(renderer, world);
}

} // namespace qx5
