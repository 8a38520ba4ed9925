/*
 * Requests the native privacy dialog at the first frame and carries its confirmation, through a
 * flag polled each frame, to the onPrivacyCallback subscribers.
 */
#include "shell/splash_control.h"

#include "engine/log.h"

void SplashControl::PrivacyDialogListener::onPrivacyConfirm()
{
    qx5::Log::Message("onPrivacyConfirm");
    // Without a live control the confirmation is dropped.
    if (SplashControl* control = sInstance.Get())
        control->needCallback.Set();
}

void SplashControl::OnFirstFrame()
{
    sInstance.Reset(this);
    PrivacyBridgeObjects objects { activity, mSplashDialogManager, listenerAdapter };
    RequestPrivacyDialog(objects, [] { return std::make_shared<ListenerAdapter>(std::make_shared<PrivacyDialogListener>()); });
    // The request works on the local bundle, so its handles are stored back.
    activity = objects.activity;
    mSplashDialogManager = objects.manager;
    listenerAdapter = objects.listener;
}

void SplashControl::OnFrame()
{
    if (needCallback.Take())
        onPrivacyCallback.Invoke();
}
