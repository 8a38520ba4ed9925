#include "content/ads_engines.h"

#include "ads/ad_engine.h"
#include "ads/ad_hooks.h"
#include "ads/ad_sdk.h"
#include "ads/desktop_ad_stand_ins.h"
#include "ads/huawei_ad_engine.h"
#include "ads/pangolin_ad.h"
#include "content/content_registry.h"
#include "content/shell_scenes.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "shell/velkor.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

// The desktop game from the splash to the main scene: the root carries the ad engines, the
// Pangle stand-in fails its start, and no ad call goes unanswered or reaches the screen.
TEST(AdsContentTest, RootCarriesTheAdEnginesAndTheDesktopGameShowsNoAd)
{
    test::Harness harness;
    RegisterContent();
    InstallAdHooks(); // another suite may have emptied the shell's hooks
    NativeBridge::SetCurrent(nullptr); // a fresh desktop bridge, with every layer's setup
    AdSdk::SetCurrent(nullptr);
    Log::ClearHistory();
    World& world = harness.GetWorld();
    ASSERT_TRUE(world.LoadSceneNow(kSplashSceneName));
    harness.Step(3);
    // The full root, with its engines, is made by the main scene.
    ASSERT_TRUE(world.LoadSceneNow(kMainSceneName));
    harness.Step(3);

    GameObject* adObject = world.Find("Velkor/AdEngine");
    ASSERT_NE(adObject, nullptr);
    auto* adEngine = adObject->GetComponent<AdEngine>();
    ASSERT_NE(adEngine, nullptr);
    EXPECT_NE(adObject->GetComponent<HuaweiAdEngine>(), nullptr);
    EXPECT_EQ(PangolinAd::sInstance.Get(), adObject->GetComponent<PangolinAd>());
    ASSERT_TRUE(Velkor::sInstance);
    EXPECT_EQ(Velkor::sInstance->getEngine(Velkor::TYPE_ADENGINE), static_cast<Engine*>(adEngine));

    const auto failed = std::string(17, '`') + "初始化" + std::string(6, '`') + "False-----" + std::string(DesktopAdSdk::kNoSdkMessage);
    int failures = 0;
    for (const auto& entry : Log::History()) {
        failures += entry.message == failed;
        if (entry.level == LogLevel::Warning)
            EXPECT_EQ(entry.message.find("Ad"), std::string::npos) << "unanswered ad call: " << entry.message;
    }
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(PangolinAd::sInited);

    // Coming back to the main scene makes a fresh root; the SDK is started through its
    // PangolinAd, not through the one of the root it replaces.
    ASSERT_TRUE(world.LoadSceneNow(kMainSceneName));
    harness.Step(3);
    failures = 0;
    for (const auto& entry : Log::History())
        failures += entry.message == failed;
    EXPECT_EQ(failures, 2) << "the start was asked again on the second visit";
    ASSERT_NE(world.Find("Velkor/AdEngine"), nullptr);
    EXPECT_EQ(PangolinAd::sInstance.Get(), world.Find("Velkor/AdEngine")->GetComponent<PangolinAd>());

    PangolinAd::ResetForTests();
    NativeBridge::SetCurrent(nullptr);
}

} // namespace
