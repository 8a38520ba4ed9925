#pragma once
// The desktop build carries no ad SDK. These stand-ins answer what the ad code asks so that no
// ad is ever requested or shown: the ad SDK reports a failed initialisation (so every gated ad
// call does nothing), and the desktop bridge answers the Huawei ad manager and the splash
// manager without showing anything or calling a listener back.
#include "ad_sdk.h"

namespace qx5 {
class DesktopBridge;
}

class DesktopAdSdk final : public AdSdk {
public:
    // The reason the initialisation reports.
    static constexpr std::string_view kNoSdkMessage = "this desktop build carries no ad SDK";

    // Logs once per process why no ad appears, then reports failure.
    void Initialize(const AdSdkConfig& config, InitCallback done) override;
    // A loader that answers every request with an error (nothing asks while the SDK is not up).
    [[nodiscard]] std::shared_ptr<AdLoader> CreateAdNative() override;
    void RequestPermissionIfNecessary() override { }
};

// Registers the desktop answers of the Huawei ad manager and the splash manager with the bridge.
void RegisterDesktopAdHandlers(qx5::DesktopBridge& bridge);
// Registers them with every desktop bridge made from now on (once per process; later calls do
// nothing). Other bridges (tests, Android) are left alone.
void InstallDesktopAdStandIns();
