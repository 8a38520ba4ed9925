/*
 * Answers ad calls on desktop without an ad SDK: initialisation and loads report failure through
 * their callbacks before the call returns. The bridge handlers stand in for the two Java managers,
 * giving back a kept manager object, false or an empty value. They reach a bridge through the
 * setup that InstallDesktopAdStandIns adds.
 */
#include "desktop_ad_stand_ins.h"

#include "ad_class_names.h"

#include "engine/log.h"

using namespace qx5;

namespace {

class NoAdLoader final : public AdLoader {
public:
    void Load(const AdRequest&, AdLoadCallbacks callbacks) override
    {
        if (callbacks.onError)
            callbacks.onError(-1, std::string(DesktopAdSdk::kNoSdkMessage));
    }
};

JavaValue Nothing(DesktopBridge&, const JavaCall&) { return {}; }

// A manager object per class, made on first ask and kept, as the Java singletons are.
DesktopBridge::Handler Singleton(std::string_view className)
{
    // The handler holds this object by shared pointer, so copies of the handler fill and return
    // the same one. Each registration has its own.
    auto object = std::make_shared<JavaObject>();
    return [object, className = std::string(className)](DesktopBridge& bridge, const JavaCall&) {
        if (object->IsNull())
            *object = bridge.MakeObject(className);
        return JavaValue(*object);
    };
}

} // namespace

void DesktopAdSdk::Initialize(const AdSdkConfig&, InitCallback done)
{
    static bool told = false;
    if (!told) {
        told = true;
        Log::Message("Ads: " + std::string(kNoSdkMessage) + "; no ad is requested or shown");
    }
    if (done)
        done(false, std::string(kNoSdkMessage));
}

std::shared_ptr<AdLoader> DesktopAdSdk::CreateAdNative() { return std::make_shared<NoAdLoader>(); }

void RegisterDesktopAdHandlers(DesktopBridge& bridge)
{
    bridge.Register(kHuaweiAdManagerClass, "getInstance", Singleton(kHuaweiAdManagerClass));
    for (auto member : { "init", "setHuaweiAdListener", "loadSplashAd", "loadRewardAd", "showRewardAd" })
        bridge.Register(kHuaweiAdManagerClass, member, Nothing);
    bridge.Register(kHuaweiAdManagerClass, "isRewardLoaded", [](DesktopBridge&, const JavaCall&) { return JavaValue(false); });

    bridge.Register(kSplashAdManagerClass, "getSplashAdManager", Singleton(kSplashAdManagerClass));
    for (auto member : { "showSplashAd", "destorySplashView" })
        bridge.Register(kSplashAdManagerClass, member, Nothing);
}

void InstallDesktopAdStandIns()
{
    // The comma expression runs AddSetup while the static is being initialised, which C++ does
    // once, so repeated calls add no second setup.
    static const bool added = (DesktopBridge::AddSetup(RegisterDesktopAdHandlers), true);
    (void)added;
}
