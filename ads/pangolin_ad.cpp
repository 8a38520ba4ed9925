/*
 * Forwards static ad calls to five wrapper objects held by the registered PangolinAd. initSDK
 * builds the wrappers and starts the SDK, whose success report sets sInited and requests the first
 * ads. After that, Gated() hands out the instance only once the date has passed, and the callers
 * also check that their wrapper exists. sInited is static and outlives a change of root, while the
 * wrappers, loader and Java objects belong to one instance.
 */
#include "pangolin_ad.h"

#include "ad_class_names.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "shell/time_helper.h"

using namespace qx5;

Ref<PangolinAd> PangolinAd::sInstance;
bool PangolinAd::sInited = false;
bool PangolinAd::sInitPending = false;

PangolinAd::PangolinAd(const PangolinAd& other)
    : Component(other)
    , settings(other.settings)
{
}

void PangolinAd::OnFirstFrame()
{
    sInstance = this;
    if (sInitPending) {
        // Cleared before the call because initSDK sets it again when this instance is itself
        // leaving; clearing it afterwards would lose that request.
        sInitPending = false;
        initSDK();
    }
}

bool PangolinAd::canShowAd()
{
    // The comparison is strict: at exactly midnight the gate is still closed.
    return TimeHelper::getCurTimeInMillySecond() > TimeHelper::LocalMillisFromDate(2022, 2, 15, 0, 0, 0);
}

PangolinAd* PangolinAd::Registered() { return sInstance.Get(); }

namespace {

// A root being replaced answers until the frame ends; its engine is not the one to start.
bool Leaving(const qx5::Component& component)
{
    // Walks up through the parents because the destroyed mark may sit on an ancestor and not on
    // the component's own object.
    for (const qx5::GameObject* object = &component.Owner(); object; object = object->Parent())
        if (object->IsDestroyed())
            return true;
    return false;
}

} // namespace

PangolinAd* PangolinAd::Gated() { return sInited && canShowAd() ? Registered() : nullptr; }

void PangolinAd::initSDK()
{
    auto* self = Registered();
    if (!self || Leaving(*self)) {
        // Kept for the next instance to register; starting here would give the wrappers to an
        // object about to go.
        sInitPending = true;
        return;
    }
    if (sInited) {
        // A root made again after the SDK came up has no wrappers yet; the SDK needs no new start.
        if (!self->mFullScreen)
            self->MakeWrappers();
        loadFullScreen();
        return;
    }
    // The wrappers come first: an SDK that is already up may report success before
    // its initialisation call returns, and that report loads through them.
    self->MakeWrappers();
    // The callback is a static function and holds no instance, so if the root is replaced before
    // the SDK answers, the loads go to whichever instance is registered by then.
    AdSdk::Current().Initialize(
        { .appId = self->settings.appId, .canUseWifiState = false, .macAddress = std::string(kFakeMacAddress) }, callbackmethod);
}

// The wrappers share the one loader that AdNative caches. Calling this again replaces the wrappers
// held before.
void PangolinAd::MakeWrappers()
{
    auto activityObject = GetActivity();
    mBanner = std::make_shared<PangolinBanner>(AdNative(), activityObject, settings.bannerCodeId);
    mSplash = std::make_shared<PangolinSplash>(AdNative(), activityObject, GetSplashAdManager(), settings.splashCodeId);
    mReward = std::make_shared<PangolinReward>(AdNative(), settings.rewardCodeId);
    mFullScreen = std::make_shared<PangolinFullscreen>(AdNative(), settings.fullScreenCodeId);
    mInterstitial = std::make_shared<PangolinInterstitial>(AdNative(), activityObject, settings.interstitialCodeId);
}

void PangolinAd::callbackmethod(bool success, std::string message)
{
    Log::Message(std::string(17, '`') + "初始化" + std::string(6, '`') + (success ? "True" : "False") + "-----" + message);
    // A failure leaves sInited unset, so gated calls keep doing nothing and a later initSDK starts
    // the SDK again.
    if (!success)
        return;
    // Must come before the two loads: Gated() returns null while this is false, and both would do
    // nothing.
    sInited = true;
    loadSplash();
    loadFullScreen();
}

void PangolinAd::loadSplash()
{
    if (auto* self = Gated(); self && self->mSplash)
        self->mSplash->LoadSplashAd();
}

void PangolinAd::loadBanner()
{
    if (auto* self = Gated(); self && self->mBanner)
        self->mBanner->LoadExpressBannerAd();
}

void PangolinAd::showBanner()
{
    auto* self = Registered();
    if (self && sInited && self->mBanner && self->mBanner->IsBannerAdLoaded())
        self->mBanner->ShowExpressBannerAd();
}

void PangolinAd::loadInstitial()
{
    if (auto* self = Gated(); self && self->mInterstitial)
        self->mInterstitial->LoadExpressInterstitialAd();
}

void PangolinAd::showInstitial()
{
    if (auto* self = Gated(); self && self->mInterstitial)
        self->mInterstitial->ShowExpressInterstitialAd();
}

void PangolinAd::loadFullScreen()
{
    if (auto* self = Gated(); self && self->mFullScreen)
        self->mFullScreen->LoadExpressFullScreenVideoAd();
}

void PangolinAd::showFullScreen()
{
    if (auto* self = Gated(); self && self->mFullScreen)
        self->mFullScreen->ShowExpressFullScreenVideoAd();
}

void PangolinAd::loadReward()
{
    if (auto* self = Gated(); self && self->mReward)
        self->mReward->LoadExpressRewardAd();
}

void PangolinAd::showReward()
{
    if (auto* self = Gated(); self && self->mReward)
        self->mReward->ShowExpressRewardAd();
}

bool PangolinAd::isRewardLoaded()
{
    auto* self = Gated();
    return self && self->mReward && self->mReward->IsExpressRewardLoaded();
}

JavaObject PangolinAd::GetActivity()
{
    if (activity.IsNull())
        activity = NativeBridge::Current().CurrentActivity();
    return activity;
}

JavaObject PangolinAd::GetSplashAdManager()
{
    if (mSplashAdManager.IsNull()) {
        auto answer = NativeBridge::Current().CallStatic(kSplashAdManagerClass, "getSplashAdManager");
        // If the answer holds no object the handle stays null, and the next call asks again.
        if (const auto* manager = std::get_if<JavaObject>(&answer))
            mSplashAdManager = *manager;
    }
    return mSplashAdManager;
}

const std::shared_ptr<AdLoader>& PangolinAd::AdNative()
{
    auto& sdk = AdSdk::Current();
    if (!adNative)
        adNative = sdk.CreateAdNative();
    sdk.RequestPermissionIfNecessary();
    return adNative;
}

// Resets the static state alone; an existing instance keeps its wrappers and loader.
void PangolinAd::ResetForTests()
{
    sInstance = nullptr;
    sInited = false;
    sInitPending = false;
}
