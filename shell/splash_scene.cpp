/*
 * Two components that wait for the privacy callback and then load a scene after a delay, one with
 * fixed values and one with configured ones.
 */
#include "shell/splash_scene.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "shell/splash_control.h"

void SplashScene::OnFirstFrame() { SplashControl::onPrivacyCallback.Subscribe(this, [this] { OnPrivacyCallback(); }); }

// The callback is static and can outlive this component, so the subscription, whose lambda holds
// this, has to be removed here.
void SplashScene::OnDestroyed() { SplashControl::onPrivacyCallback.Unsubscribe(this); }

void SplashScene::OnPrivacyCallback() { Invoke([this] { StartMainScene(); }, kWaitSeconds); }

void SplashScene::StartMainScene() { Owner().GetWorld()->LoadScene("MainScene"); }

void Splash::OnFirstFrame() { SplashControl::onPrivacyCallback.Subscribe(this, [this] { onPrivacyCallback(); }); }

void Splash::OnDestroyed() { SplashControl::onPrivacyCallback.Unsubscribe(this); }

void Splash::onPrivacyCallback()
{
    qx5::Log::Message("onPrivacyCallback");
    Invoke([this] { StartScene(); }, float(waitTime));
}

void Splash::StartScene() { Owner().GetWorld()->LoadScene(sceneName); }
