#pragma once
// The game's side of the Java interface "com.zelt.lib.PrivacyListener": a proxy whose
// "onPrivacyConfirm" forwards to a listener of the consent component that made it.
#include "engine/native_bridge.h"

#include <memory>

inline constexpr const char* kPrivacyListenerInterface = "com.zelt.lib.PrivacyListener";
inline constexpr const char* kSplashDialogManagerClass = "com.bytedance.android.SplashDialogManager";

// One operation, called when the user confirms.
class PrivacyConfirmListener {
public:
    virtual ~PrivacyConfirmListener() = default;
    virtual void onPrivacyConfirm() = 0;
};

// A proxy implementing the Java interface around a listener.
class PrivacyListenerProxy : public qx5::JavaProxy {
public:
    explicit PrivacyListenerProxy(std::shared_ptr<PrivacyConfirmListener> listener);

    std::shared_ptr<PrivacyConfirmListener> listener;
};

// The Java objects a consent component fetches once and keeps.
struct PrivacyBridgeObjects {
    qx5::JavaObject activity;
    qx5::JavaObject manager;
    qx5::JavaObject listener;
};

// Fetches what is missing (activity, manager, the proxy makeProxy makes), then calls
// "setListener" and "showSplashDialog" on the manager.
void RequestPrivacyDialog(PrivacyBridgeObjects& objects, const std::function<std::shared_ptr<qx5::JavaProxy>()>& makeProxy);
