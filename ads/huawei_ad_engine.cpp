/*
 * Drives splash and rewarded ads by calling named methods on a Java manager through the native
 * bridge. The first frame starts the manager, gives it a listener proxy and may request a splash
 * ad. Reports travel back through ListenerAdapter to RewardAdListener, which finds the engine
 * through sInstance and sets an atomic flag for OnFrame to clear.
 */
#include "huawei_ad_engine.h"

#include "ad_class_names.h"
#include "ad_engine.h"

#include "engine/log.h"

using namespace qx5;

Ref<HuaweiAdEngine> HuaweiAdEngine::sInstance;
// FIXME: placeholders until the Huawei ad slots of the release build are registered.
std::string HuaweiAdEngine::SPLASH_AD_ID = "splashslot";
std::string HuaweiAdEngine::REWARD_AD_ID = "rewardslot";

void RewardAdListener::onRewardedLoaded() { Log::Message("onRewardedLoaded"); }

void RewardAdListener::onRewardAdFailedToLoad() { Log::Message("onRewardAdFailedToLoad"); }

void RewardAdListener::onRewarded()
{
    Log::Message("onRewarded");
    // With no engine registered, the reward is logged and nothing else happens.
    if (auto* engine = HuaweiAdEngine::sInstance.Get())
        engine->needRewardCallback = true;
}

ListenerAdapter::ListenerAdapter(std::shared_ptr<IHuaweiAdListener> wrapped)
    : JavaProxy(std::string(kHuaweiAdListenerInterface))
    , listener(std::move(wrapped))
{
    using Report = void (IHuaweiAdListener::*)();
    const std::pair<const char*, Report> methods[] {
        { "onRewardedLoaded", &IHuaweiAdListener::onRewardedLoaded },
        { "onRewardAdFailedToLoad", &IHuaweiAdListener::onRewardAdFailedToLoad },
        { "onRewarded", &IHuaweiAdListener::onRewarded },
    };
    // Each method name is paired with a member pointer, so one lambda body serves them all. It
    // captures a bare this, so the methods may be called only while the adapter is alive.
    for (auto [name, report] : methods)
        AddMethod(name, [this, report](std::span<const JavaValue>) {
            (listener.get()->*report)();
            return JavaValue {};
        });
}

void HuaweiAdEngine::OnFirstFrame()
{
    sInstance = this;
    auto& bridge = NativeBridge::Current();
    auto manager = GetNativeManager();
    bridge.Call(manager, "init", { GetActivity() });
    // The handle is kept per engine, so running this again reuses the proxy; a copied engine
    // starts with none and makes its own.
    if (listenerAdapter.IsNull())
        listenerAdapter = bridge.MakeProxy(std::make_shared<ListenerAdapter>(std::make_shared<RewardAdListener>()));
    bridge.Call(manager, "setHuaweiAdListener", { listenerAdapter });
    if (!AdEngine::canShowAd())
        loadSplashAd();
}

void HuaweiAdEngine::OnFrame()
{
    // No reward is passed on from here yet; the flag only marks that one arrived.
    if (needRewardCallback)
        needRewardCallback = false;
}

void HuaweiAdEngine::loadSplashAd() { NativeBridge::Current().Call(GetNativeManager(), "loadSplashAd", { GetActivity(), SPLASH_AD_ID }); }

void HuaweiAdEngine::loadRewardAd() { NativeBridge::Current().Call(GetNativeManager(), "loadRewardAd", { GetActivity(), REWARD_AD_ID }); }

bool HuaweiAdEngine::isRewardAdLoaded()
{
    auto answer = NativeBridge::Current().Call(GetNativeManager(), "isRewardLoaded");
    // An answer that holds no bool, such as an empty value, counts as not loaded.
    const auto* loaded = std::get_if<bool>(&answer);
    return loaded && *loaded;
}

void HuaweiAdEngine::showRewardAd() { NativeBridge::Current().Call(GetNativeManager(), "showRewardAd", { GetActivity() }); }

JavaObject HuaweiAdEngine::GetActivity()
{
    if (activity.IsNull())
        activity = NativeBridge::Current().CurrentActivity();
    return activity;
}

JavaObject HuaweiAdEngine::GetNativeManager()
{
    if (mAdManager.IsNull()) {
        (void)GetActivity();
        auto answer = NativeBridge::Current().CallStatic(kHuaweiAdManagerClass, "getInstance");
        // An answer without an object leaves the cache null, so the next call asks Java again.
        if (const auto* manager = std::get_if<JavaObject>(&answer))
            mAdManager = *manager;
    }
    return mAdManager;
}
