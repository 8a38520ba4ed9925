#pragma once
// PangolinSplash: requests the splash ad and hands it to the app's Java splash manager, which
// shows it over the activity; closes the splash view when the ad is done with.
//
// load (3 s time-out) -> held -> the manager shows it -> skip, time-over, close or a click on a
// non-download ad -> "destorySplashView". An error drops the held ad.
#include "ad_sdk.h"

#include <memory>
#include <string>

class PangolinSplash : public std::enable_shared_from_this<PangolinSplash> {
public:
    // How long the SDK may take to deliver the splash ad, in milliseconds.
    static constexpr int SPLASH_TIME_OUT = 3000;
    // The manager's Java method that shows the ad, and its JNI signature.
    static constexpr std::string_view kShowMethod = "showSplashAd";
    static constexpr std::string_view kShowSignature = "(Landroid.content.Context;Lcom.bytedance.sdk.openadsdk.TTSplashAd;)V";

    PangolinSplash(std::shared_ptr<AdLoader> adNative, qx5::JavaObject activity, qx5::JavaObject splashAdManager, std::string codeId);

    // Requests a splash ad of the full image size with the time-out above.
    void LoadSplashAd();
    // The same with the express view sized to the screen and the SDK's own time-out.
    void LoadExpressSplashAd();

    // The loaded splash ad; none before a load and after an error.
    [[nodiscard]] const AdHandlePtr& SplashAd() const { return _splashAd; }
    [[nodiscard]] AdSlot BuildSlot() const;

    // App-download ads ask the user before downloading.
    bool showDownloadConfirmDialog { true };
    // The splash is clicked through its download bar rather than anywhere on it.
    bool splashClickByDownloadBar { true };

private:
    void Load(AdSlot slot, int timeoutMs);
    void OnSplashAdLoad(std::vector<AdHandlePtr> ads);
    void OnError(int code, std::string message);
    void OnTimeout();
    void OnInteraction(const AdEvent& event);
    void ShowThroughManager();
    void DestorySplash();
    [[nodiscard]] bool ManagerKnown() const { return !_splashAdManager.IsNull() && !_activity.IsNull(); }

    std::shared_ptr<AdLoader> _adNative;
    qx5::JavaObject _activity;
    qx5::JavaObject _splashAdManager;
    std::string _codeId;
    AdHandlePtr _splashAd;
};
