#pragma once
// SplashControl: asks the native dialog manager to show the privacy dialog and turns its
// confirmation into a callback on the main thread.
//   first frame        sInstance; manager, activity and listener fetched or made once;
//                      "setListener", then "showSplashDialog"
//   native confirm     the listener logs "onPrivacyConfirm" and sets needCallback, nothing more
//   next frame         needCallback cleared, then onPrivacyCallback invoked once (however many
//                      confirmations came in between)
#include "engine/component.h"
#include "engine/ref.h"
#include "shell/multicast_callback.h"
#include "shell/native_flag.h"
#include "shell/privacy_listener.h"

class SplashControl : public qx5::Component {
public:
    QX5_COMPONENT(SplashControl)

    void OnFirstFrame() override;
    void OnFrame() override;

    using IPrivacyListener = PrivacyConfirmListener;
    // Sets needCallback on sInstance.
    class PrivacyDialogListener final : public IPrivacyListener {
    public:
        void onPrivacyConfirm() override;
    };
    using ListenerAdapter = PrivacyListenerProxy;
    using Callback = MulticastCallback;

    static inline qx5::Ref<SplashControl> sInstance;
    // Subscribers run on the main thread, the frame after the confirmation.
    static inline Callback onPrivacyCallback;

    qx5::JavaObject activity;
    qx5::JavaObject mSplashDialogManager;
    qx5::JavaObject listenerAdapter;
    NativeFlag needCallback;
};
