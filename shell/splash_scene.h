#pragma once
// SplashScene: waits for the consent and loads "MainScene" 1.5 s of frame time later.
//   first frame   subscribes to SplashControl::onPrivacyCallback (until destroyed)
//   callback      StartMainScene scheduled in kWaitSeconds
#include "engine/component.h"

#include <string>

class SplashScene : public qx5::Component {
public:
    QX5_COMPONENT(SplashScene)

    void OnFirstFrame() override;
    void OnDestroyed() override;

    static constexpr float kWaitSeconds = 1.5f;

    void OnPrivacyCallback();
    void StartMainScene();
};

// Splash: the configurable form: loads sceneName waitTime seconds after the consent.
class Splash : public qx5::Component {
public:
    QX5_COMPONENT(Splash)

    void OnFirstFrame() override;
    void OnDestroyed() override;

    // Logs "onPrivacyCallback" and schedules StartScene.
    void onPrivacyCallback();
    void StartScene();

    std::string sceneName;
    // Seconds.
    int waitTime { 0 };
};
