#pragma once
// PrivacyEngine: the shell's consent engine, below the root. It shows the same native dialog,
// stores the consent ("PrivacyGranted" = 1 in the stored settings, kept across restarts) and
// tells its subscribers (the analytics engine).
//   first frame        sInstance; manager fetched; a listener proxy passed to "setListener";
//                      "showSplashDialog"
//   native confirm     the listener sets mPrivacyClicked, nothing more
//   next frame         "PrivacyGranted" stored, onPrivacyConfirm invoked, then the flag cleared
#include "engine/component.h"
#include "engine/native_bridge.h"
#include "engine/ref.h"
#include "shell/engine.h"
#include "shell/multicast_callback.h"
#include "shell/native_flag.h"
#include "shell/privacy_listener.h"

class PrivacyEngine : public qx5::Component, public Engine {
public:
    QX5_COMPONENT(PrivacyEngine)

    void OnFirstFrame() override;
    void OnFrame() override;
    [[nodiscard]] std::string getTag() const override { return "PrivacyEngine"; }

    static constexpr const char* kGrantedKey = "PrivacyGranted";

    // True when the stored "PrivacyGranted" is exactly 1.
    [[nodiscard]] static bool hasGranted();
    // Stores "PrivacyGranted" = 1.
    static void setGranted();

    using PrivacyListener = PrivacyConfirmListener;
    // Sets mPrivacyClicked on sInstance.
    class PrivacyDialogListener final : public PrivacyListener {
    public:
        void onPrivacyConfirm() override;
    };
    // Implements "com.zelt.lib.PrivacyListener" around mListener.
    class ListenerProxy final : public qx5::JavaProxy {
    public:
        explicit ListenerProxy(std::shared_ptr<PrivacyListener> listener);
        std::shared_ptr<PrivacyListener> mListener;
    };
    using Action = MulticastCallback;

    static inline qx5::Ref<PrivacyEngine> sInstance;
    // Subscribers find hasGranted() true already.
    static inline Action onPrivacyConfirm;

    qx5::JavaObject activity;
    qx5::JavaObject mSplashDialogManager;
    NativeFlag mPrivacyClicked;

private:
    qx5::JavaObject _listenerProxy;
};
