// Quit on the main scene really ends the window's loop, as closing the window does.
#include "content/content_registry.h"
#include "content/shell_scenes.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/sdl_window.h"
#include "ui/button.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

// Presses the main scene's Quit at its third frame.
class PressQuitLater : public Component {
public:
    QX5_COMPONENT(PressQuitLater)
    void OnFrame() override
    {
        if (++frames == 3)
            if (GameObject* quit = Owner().GetWorld()->Find("Canvas/Quit"))
                quit->GetComponent<Button>()->Press();
    }
    int frames { 0 };
};

TEST(ShellQuitTest, QuitEndsTheWindowsLoop)
{
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(WindowDef {}, error);
    if (!window)
        GTEST_SKIP() << "no window here: " << error;
    RegisterContent();
    Application::ResetQuit();
    Screen::SetSize({ 1280, 720 });
    World world;
    ASSERT_TRUE(world.LoadSceneNow(kMainSceneName));
    world.SceneRoot().CreateChild("Presser").AddComponent<PressQuitLater>();
    window->Run(world, nullptr, nullptr);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_LT(world.FrameCount(), 30) << "the loop ended soon after the press";
    Application::ResetQuit();
}

} // namespace
