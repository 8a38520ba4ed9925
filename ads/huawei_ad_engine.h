#pragma once
// HuaweiAdEngine: splash and rewarded ads of the Huawei ad service, reached through the app's
// Java ad manager over the native bridge.
//
// First frame: init the manager with the activity, hand it our listener proxy, and request the
// splash ad while AdEngine's date gate is still closed (the gate's sense is the reverse of the
// Pangle one). The listener may be called on a Java thread: a reward only sets a flag, which
// the next frame clears.
#include "engine/component.h"
#include "engine/native_bridge.h"
#include "engine/ref.h"

#include <atomic>
#include <memory>
#include <string>

// What the Huawei ad manager reports about rewarded ads, in the Java interface's slot order.
class IHuaweiAdListener {
public:
    virtual ~IHuaweiAdListener() = default;
    virtual void onRewardedLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onRewarded() = 0;
};

// Logs each report; a reward sets the running engine's flag.
class RewardAdListener final : public IHuaweiAdListener {
public:
    void onRewardedLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onRewarded() override;
};

// The proxy implementing "com.zelt.lib.HuaweiAdListener": forwards its three calls to listener.
class ListenerAdapter final : public qx5::JavaProxy {
public:
    explicit ListenerAdapter(std::shared_ptr<IHuaweiAdListener> wrapped);

    std::shared_ptr<IHuaweiAdListener> listener;
};

class HuaweiAdEngine final : public qx5::Component {
public:
    QX5_COMPONENT(HuaweiAdEngine)

    HuaweiAdEngine() = default;
    // A copy keeps the settings (there are none per instance), none of the bridge state.
    HuaweiAdEngine(const HuaweiAdEngine& other)
        : Component(other)
    {
    }

    void OnFirstFrame() override;
    void OnFrame() override;

    static qx5::Ref<HuaweiAdEngine> sInstance;
    // Ad-slot identifiers of the Huawei ad service (10 characters each); settings of the build.
    static std::string SPLASH_AD_ID;
    static std::string REWARD_AD_ID;

    void loadSplashAd();
    void loadRewardAd();
    [[nodiscard]] bool isRewardAdLoaded();
    void showRewardAd();

    // The cached Java objects, fetched on first use.
    [[nodiscard]] qx5::JavaObject GetActivity();
    [[nodiscard]] qx5::JavaObject GetNativeManager();

    // Set by the listener (possibly on a Java thread), cleared by the next frame.
    std::atomic<bool> needRewardCallback { false };

private:
    qx5::JavaObject activity;
    qx5::JavaObject mAdManager;
    // The proxy's handle; null until made.
    qx5::JavaObject listenerAdapter;
};
