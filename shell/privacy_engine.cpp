/*
 * Carries a confirmation from the native dialog into the frame loop. OnFirstFrame requests the
 * dialog; the listener only raises a flag, and OnFrame then stores the consent and notifies
 * subscribers on the main thread.
 */
#include "shell/privacy_engine.h"

#include "engine/settings.h"

// A missing key reads as 0, so consent counts as absent until it is stored.
bool PrivacyEngine::hasGranted() { return qx5::Settings::GetInt(kGrantedKey, 0) == 1; }

void PrivacyEngine::setGranted() { qx5::Settings::SetInt(kGrantedKey, 1); }

void PrivacyEngine::PrivacyDialogListener::onPrivacyConfirm()
{
    if (PrivacyEngine* engine = sInstance.Get())
        engine->mPrivacyClicked.Set();
}

PrivacyEngine::ListenerProxy::ListenerProxy(std::shared_ptr<PrivacyListener> listener)
    : qx5::JavaProxy(kPrivacyListenerInterface)
    , mListener(std::move(listener))
{
    AddMethod("onPrivacyConfirm", [this](std::span<const qx5::JavaValue>) {
        if (mListener)
            mListener->onPrivacyConfirm();
        return qx5::JavaValue {};
    });
}

void PrivacyEngine::OnFirstFrame()
{
    sInstance.Reset(this);
    // The fields travel through this struct and back, so objects fetched earlier are reused and
    // new ones are kept.
    PrivacyBridgeObjects objects { activity, mSplashDialogManager, _listenerProxy };
    RequestPrivacyDialog(objects, [] { return std::make_shared<ListenerProxy>(std::make_shared<PrivacyDialogListener>()); });
    activity = objects.activity;
    mSplashDialogManager = objects.manager;
    _listenerProxy = objects.listener;
}

void PrivacyEngine::OnFrame()
{
    if (!mPrivacyClicked.IsSet())
        return;
    setGranted();
    onPrivacyConfirm.Invoke();
    mPrivacyClicked.Clear();
}
