/*
 * Tests the PangolinSplash wrapper, which loads through the SDK but shows and removes the splash
 * by calling a Java splash manager over the bridge. A delivered ad is held, given its listeners
 * and shown at once through that manager. Later interaction events are logged, and those that end
 * the splash ask the manager to destroy its view. The tests clear the log and the bridge calls
 * before the step they check, since both add up over the whole test.
 */
#include "ads_fixture.h"

#include "ads/pangolin_splash.h"
#include "ui/screen.h"

using namespace qx5;

namespace {

class PangolinSplashTest : public AdsTest {
protected:
    // The manager is a parameter so that a test can pass an empty object and cover the case
    // without one.
    std::shared_ptr<PangolinSplash> MakeSplash(JavaObject manager)
    {
        return std::make_shared<PangolinSplash>(sdk->CreateAdNative(), activity, manager, "splash-unit");
    }
    // The splash manager calls recorded, as text.
    std::vector<std::string> ManagerCalls() const
    {
        // Calls on other Java objects are left out, so the result compares directly with the
        // expected manager calls.
        std::vector<std::string> calls;
        for (const auto& call : bridge->Calls())
            if (call.target == splashManager)
                calls.push_back(call.member);
        return calls;
    }
};

TEST_F(PangolinSplashTest, RequestsTheSplashSlotWithItsTimeOut)
{
    struct Case {
        const char* name;
        bool clickByDownloadBar;
        int buttonType;
        const char* logged;
    };
    // The flag picks the button type in the slot: true gives 2, false gives 1. The load also logs
    // the flag.
    const Case cases[] {
        { "download bar", true, 2, "splashClickByDownloadBar=True" },
        { "anywhere", false, 1, "splashClickByDownloadBar=False" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes requests[0] below the request of the current case, not of the one before.
        sdk->requests.clear();
        Log::ClearHistory();
        auto splash = MakeSplash(splashManager);
        // Must be set before the load, which reads it to build the slot.
        splash->splashClickByDownloadBar = c.clickByDownloadBar;
        splash->LoadSplashAd();
        ASSERT_EQ(sdk->requests.size(), 1u);
        const auto& request = sdk->requests[0];
        EXPECT_EQ(request.kind, AdKind::Splash);
        EXPECT_EQ(request.timeoutMs, 3000);
        EXPECT_EQ(request.slot, (AdSlot { .codeId = "splash-unit", .imageWidthPx = 1080, .imageHeightPx = 1920,
                                    .splashButtonType = c.buttonType, .downloadType = 1, .callbackOnMainThread = true }));
        EXPECT_EQ(Logged(), std::vector<std::string> { c.logged });
        // Answers the load, so no case leaves a pending splash request behind.
        sdk->DeliverTimeout(AdKind::Splash);
    }
}

TEST_F(PangolinSplashTest, ExpressVariantSizesTheViewToTheScreenWithoutTimeOut)
{
    // The slot takes the screen size unchanged, 1280 by 720, with no conversion to dp.
    Screen::SetSize({ 1280, 720 });
    // The temporary wrapper is gone after this statement, which is fine here: the request is
    // already recorded and is never answered.
    MakeSplash(splashManager)->LoadExpressSplashAd();
    ASSERT_EQ(sdk->requests.size(), 1u);
    EXPECT_EQ(sdk->requests[0].timeoutMs, 0);
    EXPECT_EQ(sdk->requests[0].slot.expressWidthDp, 1280);
    EXPECT_EQ(sdk->requests[0].slot.expressHeightDp, 720);
}

TEST_F(PangolinSplashTest, LoadedSplashIsShownThroughTheManagerByMethodId)
{
    auto splash = MakeSplash(splashManager);
    splash->LoadSplashAd();
    // Interaction type 2 is not a download type, and the Java object is what must turn up in the
    // arguments of the bridge call.
    auto ad = std::make_shared<ScriptedAd>(2, bridge->MakeObject("com.bytedance.sdk.openadsdk.TTSplashAd"));
    Log::ClearHistory();
    // Drops whatever was recorded while the wrapper was made and loaded, so the show must be the
    // single call left.
    bridge->ClearCalls();
    sdk->DeliverLoad(AdKind::Splash, { ad });

    EXPECT_EQ(splash->SplashAd(), ad);
    EXPECT_EQ(Logged(), std::vector<std::string> { "splash load OnSuccess:" });
    EXPECT_TRUE(ad->Listens(AdListenerSlot::Interaction));
    EXPECT_FALSE(ad->Listens(AdListenerSlot::Download)) << "only download ads get a download listener";
    ASSERT_EQ(bridge->Calls().size(), 1u);
    const auto& call = bridge->Calls()[0];
    EXPECT_EQ(call.kind, JavaCallKind::CallById);
    EXPECT_EQ(call.member, "showSplashAd");
    EXPECT_EQ(call.signature, "(Landroid.content.Context;Lcom.bytedance.sdk.openadsdk.TTSplashAd;)V");
    EXPECT_EQ(call.target, splashManager);
    // The argument order follows the signature: the activity as the context, then the Java side of
    // the ad.
    EXPECT_EQ(call.args, (JavaArgs { activity, ad->javaAd }));
}

TEST_F(PangolinSplashTest, DownloadSplashGetsADownloadListener)
{
    auto splash = MakeSplash(splashManager);
    splash->LoadSplashAd();
    Log::ClearHistory();
    // Interaction type 4 marks a download ad and adds the second log line together with the
    // download listener.
    auto ad = sdk->DeliverAd(AdKind::Splash, 4);
    EXPECT_EQ(Logged(), (std::vector<std::string> { "splash load OnSuccess:", "splash is download type " }));
    // The event goes to the download slot, so this text appears only if a listener was attached
    // there.
    ad->Fire(AdEventType::DownloadFinished);
    EXPECT_TRUE(WasLogged("下载完成"));
}

TEST_F(PangolinSplashTest, WithoutAManagerNothingIsCalledOnTheJavaSide)
{
    // An empty object stands for a manager that could not be obtained.
    auto splash = MakeSplash({});
    splash->LoadSplashAd();
    bridge->ClearCalls();
    auto ad = sdk->DeliverAd(AdKind::Splash);
    ad->Fire(AdEventType::Closed);
    EXPECT_TRUE(bridge->Calls().empty());
    // Closing still logs the removal line even though there is no manager to call.
    EXPECT_TRUE(WasLogged("Destory Splash "));
}

TEST_F(PangolinSplashTest, InteractionsLogAndCloseTheSplashViewExceptForDownloadClicks)
{
    struct Case {
        const char* name;
        AdEvent event;
        const char* logged;
        bool closes;
    };
    // For a click the code decides: 3 ends the splash, 4 is a download click and leaves it up.
    // Being shown does not end it either.
    const Case cases[] {
        { "click", { .type = AdEventType::Clicked, .code = 3 }, "splash Ad OnAdClicked type 3", true },
        { "download click", { .type = AdEventType::Clicked, .code = 4 }, "splash Ad OnAdClicked type 4", false },
        { "skip", { .type = AdEventType::Skipped }, "splash Ad OnAdSkip", true },
        { "time over", { .type = AdEventType::TimeOver }, "splash Ad OnAdTimeOver", true },
        { "close", { .type = AdEventType::Closed }, "splash Ad OnAdClose", true },
        { "show", { .type = AdEventType::Shown, .code = 3 }, "splash Ad OnAdShow", false },
    };
    // One ad serves the whole table: the wrapper keeps no closed state, so each closing event
    // calls the manager again.
    auto splash = MakeSplash(splashManager);
    splash->LoadSplashAd();
    auto ad = sdk->DeliverAd(AdKind::Splash);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearHistory();
        bridge->ClearCalls();
        ad->Fire(c.event);
        // The event's own line comes first, and the removal line follows when the splash is to go.
        std::vector<std::string> expected { c.logged };
        if (c.closes)
            expected.push_back("Destory Splash ");
        EXPECT_EQ(Logged(), expected);
        EXPECT_EQ(ManagerCalls(), c.closes ? std::vector<std::string> { "destorySplashView" } : std::vector<std::string> {});
        if (c.closes)
            EXPECT_EQ(bridge->Calls()[0].args, JavaArgs { activity });
    }
}

TEST_F(PangolinSplashTest, ErrorDropsTheHeldSplashAndTimeOutOnlyLogs)
{
    auto splash = MakeSplash(splashManager);
    splash->LoadSplashAd();
    // Gives the wrapper a splash to hold, so the null check after the failed second load has
    // something to prove.
    sdk->DeliverAd(AdKind::Splash);
    splash->LoadSplashAd();
    Log::ClearHistory();
    sdk->DeliverError(AdKind::Splash, 40018, "no fill");
    EXPECT_EQ(Logged(), std::vector<std::string> { "splash load OnError:40018:no fill" });
    EXPECT_EQ(splash->SplashAd(), nullptr);

    splash->LoadSplashAd();
    Log::ClearHistory();
    sdk->DeliverTimeout(AdKind::Splash);
    // A time-out is reported apart from an error and produces this single line.
    EXPECT_EQ(Logged(), std::vector<std::string> { "splash OnTimeout " });
}

TEST_F(PangolinSplashTest, AnswerAfterTheWrapperIsGoneReachesNothing)
{
    auto splash = MakeSplash(splashManager);
    splash->LoadSplashAd();
    // Drops the test's only reference while the load is still pending. The queued callbacks must
    // not keep the wrapper alive or use it once it is gone; if they did, the delivery below would
    // log or call the bridge.
    splash.reset();
    Log::ClearHistory();
    bridge->ClearCalls();
    sdk->DeliverAd(AdKind::Splash);
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(bridge->Calls().empty());
}

} // namespace
