#pragma once
// PangolinAd: the app's Pangle ads behind one static interface. The main scene initialises the
// SDK at its first frame; once the SDK reports success, a splash ad is requested and a
// full-screen video preloaded, which the programming scene's Back then shows.
//
// Every static call does nothing until a PangolinAd has run its first frame, but for initSDK:
// the main scene makes the root whose PangolinAd registers later in the same frame, so an
// initSDK that finds none is kept and run when one registers. Loads and shows
// (but for showBanner) are also gated: they do nothing until the SDK has initialised and the
// local time is past 2022-02-15 00:00:00. Initialisation itself is not gated.
//
//   initSDK, not inited:  make the five wrappers, start the SDK -> callbackmethod
//   callbackmethod(true): sInited; loadSplash; loadFullScreen
//   initSDK, inited:      loadFullScreen only (each return to the main scene preloads one)
#include "ad_sdk.h"
#include "pangolin_banner.h"
#include "pangolin_fullscreen.h"
#include "pangolin_interstitial.h"
#include "pangolin_reward.h"
#include "pangolin_splash.h"

#include "engine/component.h"
#include "engine/ref.h"

#include <memory>
#include <string>

// Build settings of the Pangle registration: the app and its five ad units.
struct PangleSettings {
    std::string appId;
    std::string splashCodeId;
    std::string bannerCodeId;
    std::string interstitialCodeId;
    std::string fullScreenCodeId;
    std::string rewardCodeId;
};

class PangolinAd final : public qx5::Component {
public:
    QX5_COMPONENT(PangolinAd)

    PangolinAd() = default;
    // A copy keeps the settings, none of the SDK state.
    PangolinAd(const PangolinAd& other);

    void OnFirstFrame() override;

    static qx5::Ref<PangolinAd> sInstance;
    // Set once the SDK has reported a successful initialisation.
    static bool sInited;
    // An initSDK that came before any PangolinAd registered; run at the next registration.
    static bool sInitPending;

    // The SDK's MAC address: the device's own is never handed out.
    static constexpr std::string_view kFakeMacAddress = "fake mac address";

    [[nodiscard]] static bool canShowAd();
    static void initSDK();
    static void loadSplash();
    static void loadBanner();
    // Needs the SDK up and a banner held; not gated by date.
    static void showBanner();
    static void loadInstitial();
    static void showInstitial();
    static void loadFullScreen();
    static void showFullScreen();
    static void loadReward();
    static void showReward();
    [[nodiscard]] static bool isRewardLoaded();
    // The SDK's initialisation callback.
    static void callbackmethod(bool success, std::string message);

    // The current activity and the app's splash manager, fetched once.
    [[nodiscard]] qx5::JavaObject GetActivity();
    [[nodiscard]] qx5::JavaObject GetSplashAdManager();
    // The SDK's ad loader, made on first use; every use asks for the SDK's permissions.
    [[nodiscard]] const std::shared_ptr<AdLoader>& AdNative();

    // Back to no instance and no initialised SDK (tests).
    static void ResetForTests();

    PangleSettings settings;

    // Made at initialisation; none before.
    std::shared_ptr<PangolinSplash> mSplash;
    std::shared_ptr<PangolinBanner> mBanner;
    std::shared_ptr<PangolinReward> mReward;
    std::shared_ptr<PangolinInterstitial> mInterstitial;
    std::shared_ptr<PangolinFullscreen> mFullScreen;

private:
    // The registered instance, or null.
    static PangolinAd* Registered();
    // The registered instance when ads may be loaded and shown now, or null.
    static PangolinAd* Gated();
    void MakeWrappers();

    std::shared_ptr<AdLoader> adNative;
    qx5::JavaObject activity;
    qx5::JavaObject mSplashAdManager;
};
