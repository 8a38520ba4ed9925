/*
 * Starts the analytics and ad SDKs and switches scenes for the main screen and the demo. MainScene
 * reaches analytics through the root, while Demo calls the hook directly.
 */
#include "shell/main_scene.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "shell/shell_hooks.h"
#include "shell/velkor.h"

void MainScene::OnFirstFrame()
{
    if (Velkor* root = Velkor::sInstance.Get())
        root->initUmeng();
    else
        qx5::Log::Warning("MainScene: no Velkor root; analytics not started");
    // Runs even when the root is absent, since this hook takes nothing from it.
    ShellHooks::Call(ShellHooks::pangolinInitSDK);
}

void MainScene::onStartClick() { Owner().GetWorld()->LoadScene("QX5SampleScene"); }

void Demo::OnFirstFrame() { Invoke([this] { initUmeng(); }, kUmengDelaySeconds); }

void Demo::initUmeng()
{
    qx5::Log::Message("Demo init umeng");
    ShellHooks::Call(ShellHooks::umengInit);
}

void Demo::OnStartBtn() { Owner().GetWorld()->LoadScene("Level"); }

void Demo::OnBackBtn() { Owner().GetWorld()->LoadScene("Demo"); }
