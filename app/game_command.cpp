// qx5 (or qx5 game): the game in a window, stepped at 60 frames a second, with sound; frames
// that look like the one on the screen are not drawn again.
#include "commands.h"

#include "content/programming_scene_instructions.h"
#include "engine/engine.h"
#include "engine/frame_capture.h"
#include "engine/sdl_audio.h"
#include "engine/sdl_window.h"
#include "render/frame_change_watch.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "ui/screen.h"

#include <cstdio>

namespace qx5::app {

int RunGameCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::fprintf(stderr, "qx5: unknown option \"%s\" for the game\n", argv[i]);
        return kExitUsage;
    }
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(
        WindowDef { .onResize = [](int width, int height) { Screen::SetSize({ float(width), float(height) }); } },
        error);
    if (!window) {
        std::fprintf(stderr, "qx5: %s\n", error.c_str());
        return kExitFailure;
    }
    std::unique_ptr<Renderer> renderer = Renderer::ForWindow(window->Native(), VSync::On, error);
    if (!renderer) {
        std::fprintf(stderr, "qx5: %s\n", error.c_str());
        return kExitFailure;
    }
    // Opened now, not at the first sound; the scene's sound player borrows it, and it outlives
    // every scene, so the handle does not own it.
    SetInstructionsSceneAudio(std::shared_ptr<SdlAudio>(&SdlAudio::Shared(), [](SdlAudio*) { }));
    World world;
    const std::string scene = SceneRegistry::Find(kStartSceneName) ? std::string(kStartSceneName) : DefaultSceneName();
    if (!world.LoadSceneNow(scene)) {
        std::fprintf(stderr, "qx5: could not build the scene \"%s\"\n", scene.c_str());
        return kExitFailure;
    }
    SceneRenderer drawer;
    // Only frames that look new are drawn: an idle editor costs next to nothing.
    FrameChangeWatch watch;
    // Sharing reads back the frame just drawn, at the end of a frame and before it is presented.
    FrameCapture::SetProvider([&renderer] {
        Picture frame = renderer->ReadPixels();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.pixels.data());
        return RgbaImage { .width = frame.width, .height = frame.height, .rgba = { bytes, bytes + frame.pixels.size() * 4 } };
    });
    window->Run(world, [&] { drawer.Draw(*renderer, world); }, [&] { renderer->Present(); }, [&] { return watch.Changed(world); });
    FrameCapture::SetProvider(nullptr);
    return kExitOk;
}

} // namespace qx5::app
