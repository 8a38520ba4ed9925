/*
 * Drives the static entry points of PangolinAd against a scripted SDK and a recorded Java bridge,
 * checking when they start the SDK, request ads and show them. Most tests register an ad, call
 * initSDK and answer it with FinishInit; a successful answer past the gate date requests a splash
 * and a full screen ad. The registered ad, the sInited flag and the clock are shared by the entry
 * points, so some tests reset or move them partway. Answers go to the oldest pending load of a
 * kind, so leftover loads must be answered first.
 */
#include "ads_fixture.h"

#include "ads/ad_hooks.h"

using namespace qx5;

namespace {

// Expected log line of an initialisation: 17 backticks, the word, 6 backticks, the success flag as
// True or False, then the message that the test gave to FinishInit.
const std::string kInitFailed = std::string(17, '`') + "初始化" + std::string(6, '`') + "False-----no network";
const std::string kInitDone = std::string(17, '`') + "初始化" + std::string(6, '`') + "True-----ok";

class PangolinAdTest : public AdsTest {
protected:
    // Registering does not start the SDK, so a test can still change the clock or the bridge
    // answers before it calls initSDK.
    PangolinAd& Register()
    {
        auto& ad = Spawn<PangolinAd>();
        ad.settings = { .appId = "app", .splashCodeId = "splash", .bannerCodeId = "banner", .interstitialCodeId = "inter",
            .fullScreenCodeId = "full", .rewardCodeId = "reward" };
        return ad;
    }
    // Registered, initialised, and the loads of the initialisation answered with nothing.
    PangolinAd& Ready()
    {
        // Needs a clock past the gate date: with the gate closed no loads would be requested, and
        // the two DeliverError calls would record failures.
        auto& ad = Register();
        PangolinAd::initSDK();
        sdk->FinishInit(true, "ok");
        // Clearing the request record does not empty the queue of pending loads. Answering both
        // here makes a later delivery in a test reach that test's own request.
        sdk->DeliverError(AdKind::Splash, 1, "none");
        sdk->DeliverError(AdKind::FullScreenVideo, 1, "none");
        sdk->requests.clear();
        Log::ClearHistory();
        return ad;
    }
    // Kinds in the order requested since the record was last cleared, whether answered or not.
    std::vector<AdKind> RequestedKinds() const
    {
        std::vector<AdKind> kinds;
        for (const auto& request : sdk->requests)
            kinds.push_back(request.kind);
        return kinds;
    }
};

TEST_F(PangolinAdTest, DateGateOpensStrictlyAfterMidnightOfFebruaryFifteenth)
{
    struct Case {
        const char* name;
        int day;
        std::int64_t extraMs;
        bool open;
    };
    // The comparison is strict: at 15 February 2022 00:00:00.000 the gate is still closed, and 1
    // ms later it is open.
    const Case cases[] {
        { "day before", 14, 0, false },
        { "the instant itself", 15, 0, false },
        { "one millisecond later", 15, 1, true },
        { "next day", 16, 0, true },
    };
    Ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(2022, 2, c.day, 0, 0, 0, c.extraMs);
        // Cleared for each case, so the size counts this case alone: 2 when the full screen and
        // reward loads both pass, 0 when both are held back.
        sdk->requests.clear();
        EXPECT_EQ(PangolinAd::canShowAd(), c.open);
        PangolinAd::loadFullScreen();
        PangolinAd::loadReward();
        EXPECT_EQ(sdk->requests.size(), c.open ? 2u : 0u);
    }
}

TEST_F(PangolinAdTest, NothingHappensBeforeAPangolinAdRegisters)
{
    PangolinAd::initSDK();
    PangolinAd::showFullScreen();
    // An empty config list shows that initSDK never reached the SDK. The empty log shows that
    // showFullScreen stopped before the wrapper, which logs a line when it holds no ad.
    EXPECT_TRUE(sdk->initConfigs.empty());
    EXPECT_FALSE(PangolinAd::isRewardLoaded());
    EXPECT_TRUE(Logged().empty());
}

TEST_F(PangolinAdTest, InitialisesWithoutWifiOrMacAndRetriesAfterAFailure)
{
    auto& ad = Register();
    PangolinAd::initSDK();
    ASSERT_EQ(sdk->initConfigs.size(), 1u);
    EXPECT_EQ(sdk->initConfigs[0], (AdSdkConfig { .appId = "app", .canUseWifiState = false, .macAddress = "fake mac address" }));
    // The wrappers already exist while the SDK's answer is outstanding, so a later success can
    // load through them at once.
    EXPECT_TRUE(ad.mSplash && ad.mBanner && ad.mReward && ad.mInterstitial && ad.mFullScreen);
    EXPECT_EQ(sdk->loadersMade, 1) << "one loader, made on first use";
    EXPECT_EQ(sdk->permissionRequests, 5) << "every use of the loader asks for the permissions";

    sdk->FinishInit(false, "no network");
    EXPECT_EQ(Logged(), std::vector<std::string> { kInitFailed });
    EXPECT_FALSE(PangolinAd::sInited);
    // The wrappers were built above, so it is the failed start that holds these calls back, not a
    // missing wrapper.
    PangolinAd::loadSplash();
    PangolinAd::loadBanner();
    PangolinAd::showFullScreen();
    EXPECT_TRUE(sdk->requests.empty()) << "nothing is requested while the SDK is down";

    // The total of 2 is the first start plus this call; the failure does not start a retry by
    // itself.
    PangolinAd::initSDK();
    EXPECT_EQ(sdk->initConfigs.size(), 2u) << "a failed initialisation is tried again";
}

TEST_F(PangolinAdTest, SuccessLoadsTheSplashAndPreloadsAFullScreenAd)
{
    Register();
    PangolinAd::initSDK();
    sdk->FinishInit(true, "ok");
    EXPECT_TRUE(PangolinAd::sInited);
    // The order counts: the splash is requested before the full screen ad. The second log line
    // below comes from the splash load.
    EXPECT_EQ(RequestedKinds(), (std::vector<AdKind> { AdKind::Splash, AdKind::FullScreenVideo }));
    EXPECT_EQ(Logged(), (std::vector<std::string> { kInitDone, "splashClickByDownloadBar=True" }));

    sdk->requests.clear();
    // Once the SDK is up, initSDK acts as a preload: it requests another full screen ad, but
    // neither a start nor a splash.
    PangolinAd::initSDK();
    EXPECT_EQ(sdk->initConfigs.size(), 1u) << "no second initialisation";
    EXPECT_EQ(RequestedKinds(), std::vector<AdKind> { AdKind::FullScreenVideo });
}

TEST_F(PangolinAdTest, SuccessBeforeTheGateDateRequestsNothing)
{
    // This is the gate instant itself, still closed. The gate holds back the loads, not the start,
    // so sInited becomes true all the same.
    SetNow(2022, 2, 15, 0, 0, 0);
    Register();
    PangolinAd::initSDK();
    sdk->FinishInit(true, "ok");
    EXPECT_TRUE(PangolinAd::sInited);
    EXPECT_TRUE(sdk->requests.empty());
}

TEST_F(PangolinAdTest, SplashIsShownThroughTheBridgeOnlyWhenManagerAndActivityAreKnown)
{
    struct Case {
        const char* name;
        bool managerKnown;
        size_t showCalls;
    };
    const Case cases[] { { "manager known", true, 1 }, { "no manager", false, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the start made by the previous case would still count, and FinishInit
        // would find no initialisation pending.
        PangolinAd::ResetForTests();
        if (!c.managerKnown)
            bridge->Answer("com.bytedance.android.SplashAdManager", "getSplashAdManager", JavaValue {});
        Register();
        PangolinAd::initSDK();
        sdk->FinishInit(true, "ok");
        bridge->ClearCalls();
        sdk->DeliverAd(AdKind::Splash);
        // Answers the preload as well, so the first case leaves no pending load behind for the
        // second.
        sdk->DeliverError(AdKind::FullScreenVideo, 1, "none");
        auto shows = std::count_if(bridge->Calls().begin(), bridge->Calls().end(), [](const JavaCall& call) { return call.member == "showSplashAd"; });
        EXPECT_EQ(size_t(shows), c.showCalls);
    }
}

TEST_F(PangolinAdTest, ShowBannerIgnoresTheDateButNeedsTheSdkAndABanner)
{
    Ready();
    PangolinAd::showBanner();
    EXPECT_TRUE(Logged().empty()) << "no banner held: nothing, not even the wrapper's log";

    PangolinAd::loadBanner();
    auto banner = sdk->DeliverAd(AdKind::ExpressBanner);
    // Delivery shows the banner by itself, which is the first show; showBanner adds the second
    // although the clock then stands before the gate.
    ASSERT_EQ(banner->shownIn.size(), 1u);
    SetNow(2022, 1, 1, 0, 0, 0);
    PangolinAd::showBanner();
    EXPECT_EQ(banner->shownIn.size(), 2u);
    PangolinAd::loadBanner();
    // The one request is the load made before the clock moved back; the second loadBanner added
    // none.
    EXPECT_TRUE(sdk->requests.size() == 1u) << "loading stays gated";
}

TEST_F(PangolinAdTest, InterstitialAndRewardGoThroughTheGate)
{
    Ready();
    PangolinAd::loadInstitial();
    auto inter = sdk->DeliverAd(AdKind::ExpressInterstitial);
    PangolinAd::loadReward();
    EXPECT_FALSE(PangolinAd::isRewardLoaded());
    auto reward = sdk->DeliverAd(AdKind::RewardVideo);
    EXPECT_TRUE(PangolinAd::isRewardLoaded());

    SetNow(2022, 2, 15, 0, 0, 0);
    // The reward ad is still held, but a closed gate reports it as not loaded.
    EXPECT_FALSE(PangolinAd::isRewardLoaded());
    PangolinAd::showInstitial();
    PangolinAd::showReward();
    EXPECT_TRUE(inter->shownIn.empty());
    EXPECT_TRUE(reward->shownIn.empty());

    // The same two ads are shown without a new load, so a closed gate blocks the shows without
    // dropping what is held.
    SetNow(2022, 2, 16, 0, 0, 0);
    PangolinAd::showInstitial();
    PangolinAd::showReward();
    EXPECT_EQ(inter->shownIn.size(), 1u);
    EXPECT_EQ(reward->shownIn.size(), 1u);
}

TEST_F(PangolinAdTest, ShellHooksInitialiseTheSdkAndBackShowsTheHeldFullScreenAd)
{
    // The hooks have to be installed before the ShellHooks calls below can reach PangolinAd.
    InstallAdHooks();
    Register();
    ShellHooks::pangolinInitSDK();
    ASSERT_EQ(sdk->initConfigs.size(), 1u);
    sdk->FinishInit(true, "ok");
    sdk->DeliverError(AdKind::Splash, 1, "none");
    auto ad = sdk->DeliverAd(AdKind::FullScreenVideo);

    ShellHooks::pangolinShowFullScreen();
    EXPECT_EQ(ad->shownIn.size(), 1u);
    // Closing releases the ad, so the next show has nothing to present and asks for a load first.
    ad->Fire(AdEventType::Closed);
    Log::ClearHistory();
    ShellHooks::pangolinShowFullScreen();
    EXPECT_EQ(Logged(), std::vector<std::string> { "请先加载广告" });

    // Back in the main scene: the next start preloads the next one.
    ShellHooks::pangolinInitSDK();
    // This delivery would fail the test if the second start had not requested a full screen ad.
    auto next = sdk->DeliverAd(AdKind::FullScreenVideo);
    ShellHooks::pangolinShowFullScreen();
    EXPECT_EQ(next->shownIn.size(), 1u);
}

TEST_F(PangolinAdTest, ANewRootAfterInitialisationGetsWrappersWithoutASecondStart)
{
    Ready();
    // Reset and then marked as started: a fresh root meets an SDK that is already running. The
    // single config is the one from Ready.
    PangolinAd::ResetForTests();
    PangolinAd::sInited = true;
    auto& second = Register();
    PangolinAd::initSDK();
    EXPECT_EQ(sdk->initConfigs.size(), 1u);
    EXPECT_TRUE(second.mFullScreen);
    EXPECT_EQ(RequestedKinds(), std::vector<AdKind> { AdKind::FullScreenVideo });
}

} // namespace
