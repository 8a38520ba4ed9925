// The shell's consent components and the ad providers, unchanged, on the JNI bridge against the
// Java stand-ins: the calls reach Java in order, and callbacks from a Java thread are delivered
// on the next frame.
#include "test_jvm.h"

#include "ads/ad_sdk.h"
#include "ads/huawei_ad_engine.h"
#include "ads/pangolin_splash.h"
#include "ads/scripted_ad_sdk.h"
#include "engine/jni_bridge.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "shell/privacy_engine.h"
#include "shell/splash_control.h"
#include "shell/time_helper.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace qx5;

// Puts a real JNI bridge in place as the process-wide current one, so components find it by
// themselves. Settings, log, events, clock and bridge are global, which is why they are reset on
// both sides of a test.
class JniShellTest : public ::testing::Test {
protected:
    JniShellTest()
    {
        Settings::Close();
        Log::ClearHistory();
        auto jni = std::make_unique<JniBridge>(test::TestJvm());
        // The raw pointer is taken before ownership moves to `NativeBridge`; afterwards `jni` is
        // empty.
        bridge = jni.get();
        NativeBridge::SetCurrent(std::move(jni));
        bridge->CallStatic("com.qx5.standin.CallLog", "clear");
        // These events are static, so a subscriber left by another test would still be called,
        // with references to locals that are gone.
        SplashControl::onPrivacyCallback.Reset();
        PrivacyEngine::onPrivacyConfirm.Reset();
    }
    ~JniShellTest() override
    {
        SplashControl::onPrivacyCallback.Reset();
        PrivacyEngine::onPrivacyConfirm.Reset();
        // Takes back the fixed time that the Huawei test sets, so that later tests do not run in
        // 2020.
        TimeHelper::SetNowForTests(std::nullopt);
        // Ends the life of `bridge`. The harness is a member and is destroyed only after this
        // body, so its world goes down with no bridge current.
        NativeBridge::SetCurrent(nullptr);
        Settings::Close();
    }

    std::vector<std::string> JavaCalls()
    {
        std::vector<std::string> lines;
        std::istringstream stream(std::get<std::string>(bridge->CallStatic("com.qx5.standin.CallLog", "text")));
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    // Matches the whole message, at whatever level it was logged, not a part of it.
    static bool Logged(std::string_view text)
    {
        for (const auto& entry : Log::History())
            if (entry.message == text)
                return true;
        return false;
    }
    static std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        for (const auto& entry : Log::History())
            if (entry.level == LogLevel::Error)
                errors.push_back(entry.message);
        return errors;
    }

    test::Harness harness;
    // Not owned: valid from the constructor until the current bridge is replaced.
    JniBridge* bridge { nullptr };
};

// Both consent components must make exactly these calls in this order, with the listener set
// before the dialog can be answered.
const std::vector<std::string> kConsentCalls {
    "SplashDialogManager.getManager()",
    "SplashDialogManager.setListener(proxy of com.zelt.lib.PrivacyListener)",
    "SplashDialogManager.showSplashDialog(com.qx5.player.PlayerActivity)",
};

TEST_F(JniShellTest, SplashControlShowsTheDialogAndDeliversAConfirmationFromAJavaThreadOnTheNextFrame)
{
    auto& control = harness.GetWorld().SceneRoot().CreateChild("Splash").AddComponent<SplashControl>();
    // The first frame starts the component, which then gets the manager, sets its listener and
    // shows the dialog.
    harness.Step();
    EXPECT_EQ(JavaCalls(), kConsentCalls);
    int delivered = 0;
    SplashControl::onPrivacyCallback.Subscribe(this, [&] { ++delivered; });

    // Uses the handle the component itself holds, so the confirmation reaches the listener it
    // registered. True sends it from another Java thread.
    bridge->Call(control.mSplashDialogManager, "confirm", { true });
    EXPECT_TRUE(Logged("onPrivacyConfirm"));
    EXPECT_TRUE(control.needCallback.IsSet());
    EXPECT_EQ(delivered, 0) << "the Java thread only sets the flag";
    // The frame turns the flag into the event on the game's thread and lowers it, so a later frame
    // does not deliver the same confirmation again.
    harness.Step();
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(control.needCallback.IsSet());
    // The handler refers to the local `delivered` and the event is static, so it must not outlive
    // this test.
    SplashControl::onPrivacyCallback.Unsubscribe(this);
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(JniShellTest, PrivacyEngineStoresTheConsentOnTheFrameAfterAJavaThreadConfirms)
{
    harness.GetWorld().SceneRoot().CreateChild("PrivacyEngine").AddComponent<PrivacyEngine>();
    harness.Step();
    EXPECT_EQ(JavaCalls(), kConsentCalls);
    bool grantedForSubscriber = false;
    // Reads the consent inside the event, which shows that it is stored before subscribers are
    // told, not merely by the end of the frame.
    PrivacyEngine::onPrivacyConfirm.Subscribe(this, [&] { grantedForSubscriber = PrivacyEngine::hasGranted(); });

    bridge->Call(PrivacyEngine::sInstance->mSplashDialogManager, "confirm", { true });
    EXPECT_FALSE(PrivacyEngine::hasGranted()) << "nothing before the next frame";
    harness.Step();
    EXPECT_TRUE(grantedForSubscriber);
    EXPECT_FALSE(PrivacyEngine::sInstance->mPrivacyClicked.IsSet());
    PrivacyEngine::onPrivacyConfirm.Unsubscribe(this);
}

TEST_F(JniShellTest, HuaweiAdEngineDrivesTheJavaManagerAndHearsItsThreeCallbacks)
{
    // Before the ad gate's date the engine asks for the splash ad.
    TimeHelper::SetNowForTests(TimeHelper::LocalMillisFromDate(2020, 6, 1, 12, 0, 0));
    // The date above has to be set before the component starts, because the splash request is
    // decided on the first frame.
    auto& engine = harness.GetWorld().Spawn(GameObject::Make("AdEngine")).AddComponent<HuaweiAdEngine>();
    harness.Step();
    engine.loadRewardAd();
    // Each question goes through to Java rather than to a flag kept in the engine, hence the two
    // `isRewardLoaded` entries in the list below.
    EXPECT_FALSE(engine.isRewardAdLoaded());
    auto manager = engine.GetNativeManager();
    bridge->Call(manager, "reportLoad", { true, true });
    EXPECT_TRUE(engine.isRewardAdLoaded());
    engine.showRewardAd();
    bridge->Call(manager, "reportLoad", { false, true });
    bridge->Call(manager, "reportRewarded", { true });
    const std::string activity = "com.qx5.player.PlayerActivity";
    // The first four calls come from the first frame, the others from the engine calls above.
    // `loadSplashAd` is there only because of the early date.
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> {
                               "HuaweiAdManager.getInstance()",
                               "HuaweiAdManager.init(" + activity + ")",
                               "HuaweiAdManager.setHuaweiAdListener(proxy of com.zelt.lib.HuaweiAdListener)",
                               "HuaweiAdManager.loadSplashAd(" + activity + ", \"" + HuaweiAdEngine::SPLASH_AD_ID + "\")",
                               "HuaweiAdManager.loadRewardAd(" + activity + ", \"" + HuaweiAdEngine::REWARD_AD_ID + "\")",
                               "HuaweiAdManager.isRewardLoaded()",
                               "HuaweiAdManager.isRewardLoaded()",
                               "HuaweiAdManager.showRewardAd(" + activity + ")",
                           }));
    EXPECT_TRUE(Logged("onRewardedLoaded"));
    EXPECT_TRUE(Logged("onRewardAdFailedToLoad"));
    EXPECT_TRUE(Logged("onRewarded"));
    // The reward callback only raises this flag; the next frame handles it and lowers it, as with
    // the consent.
    EXPECT_TRUE(engine.needRewardCallback);
    harness.Step();
    EXPECT_FALSE(engine.needRewardCallback);
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(JniShellTest, PangolinSplashShowsAndClosesItsAdThroughTheJavaSplashManager)
{
    ScriptedAdSdk sdk;
    auto activity = bridge->CurrentActivity();
    auto manager = std::get<JavaObject>(bridge->CallStatic("com.bytedance.android.SplashAdManager", "getSplashAdManager"));
    // The native ad side is scripted, while showing and closing go through the real bridge to the
    // Java manager.
    auto splash = std::make_shared<PangolinSplash>(sdk.CreateAdNative(), activity, manager, "splash-unit");
    splash->LoadSplashAd();
    // Wraps a real Java object, since `showSplashAd` takes the ad itself as an argument.
    auto ad = std::make_shared<ScriptedAd>(0, bridge->New("com.qx5.standin.LoadedSplashAd"));
    // Answers the request made by `LoadSplashAd`, so that call has to come first. The delivery
    // leads to `showSplashAd`, and the `Closed` event after it to `destorySplashView`.
    sdk.DeliverLoad(AdKind::Splash, { ad });
    ad->Fire({ .type = AdEventType::Closed });
    // The first entry comes from the test's own look-up of the manager, not from `PangolinSplash`.
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> {
                               "SplashAdManager.getSplashAdManager()",
                               "SplashAdManager.showSplashAd(com.qx5.player.PlayerActivity, com.qx5.standin.LoadedSplashAd)",
                               "SplashAdManager.destorySplashView(com.qx5.player.PlayerActivity)",
                           }));
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

} // namespace
