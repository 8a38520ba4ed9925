/*
 * Checks the PangolinFullscreen wrapper, which separates loading from showing: a delivered ad is
 * logged, given listeners and held until a show is asked for. Closing the ad disposes and drops
 * it, so another show needs another load. A new request, unlike that of the banner and the reward
 * wrapper, leaves the held ad in place.
 */
#include "ads_fixture.h"

#include "ads/pangolin_fullscreen.h"

using namespace qx5;

namespace {

class PangolinFullscreenTest : public AdsTest {
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        fullScreen = std::make_shared<PangolinFullscreen>(sdk->CreateAdNative(), "full-unit");
    }
    // Builds the ad by hand because one made by DeliverAd has no extras, and the info line logged
    // on load would then lack its values.
    std::shared_ptr<ScriptedAd> LoadAndDeliver()
    {
        fullScreen->LoadExpressFullScreenVideoAd();
        auto ad = std::make_shared<ScriptedAd>();
        ad->extras = { { "expireTimestamp", "1700000000" }, { "materialMetaIsFromPreload", "true" } };
        sdk->DeliverLoad(AdKind::FullScreenVideo, { ad });
        return ad;
    }

    std::shared_ptr<PangolinFullscreen> fullScreen;
};

TEST_F(PangolinFullscreenTest, LoadLogsTheAdsInfoAndHoldsIt)
{
    auto ad = LoadAndDeliver();
    ASSERT_EQ(sdk->requests.size(), 1u);
    EXPECT_EQ(sdk->requests[0].slot, (AdSlot { .codeId = "full-unit", .imageWidthPx = 1080, .imageHeightPx = 1920, .supportDeepLink = true,
                                         .orientation = AdOrientation::Horizontal, .downloadType = 1, .callbackOnMainThread = true }));
    // The request itself logs nothing; both lines come from the delivery, the first filled from
    // the ad's extras.
    EXPECT_EQ(Logged(), (std::vector<std::string> {
                            "OnFullScreenAdLoad info:  expireTimestamp=1700000000,materialMetaIsFromPreload=true", "OnFullScreenAdLoad" }));
    EXPECT_TRUE(ad->Listens(AdListenerSlot::Interaction));
    EXPECT_TRUE(ad->Listens(AdListenerSlot::Download));
    // The single show comes from this call, since delivery does not show the ad.
    fullScreen->ShowExpressFullScreenVideoAd();
    EXPECT_EQ(ad->shownIn.size(), 1u);
}

TEST_F(PangolinFullscreenTest, ShowBeforeAnyLoadOnlyLogs)
{
    fullScreen->ShowExpressFullScreenVideoAd();
    EXPECT_EQ(Logged(), std::vector<std::string> { "请先加载广告" });
}

TEST_F(PangolinFullscreenTest, CloseDisposesTheAdSoTheNextShowNeedsANewLoad)
{
    auto ad = LoadAndDeliver();
    fullScreen->ShowExpressFullScreenVideoAd();
    Log::ClearHistory();
    ad->Fire(AdEventType::Closed);
    EXPECT_TRUE(ad->disposed);
    // Nothing is held any more, so this show logs the request to load first and the ad's show
    // count stays at 1.
    fullScreen->ShowExpressFullScreenVideoAd();
    EXPECT_EQ(Logged(), (std::vector<std::string> { "fullScreenVideoAd close", "请先加载广告" }));
    EXPECT_EQ(ad->shownIn.size(), 1u);
}

TEST_F(PangolinFullscreenTest, ALoadDoesNotDropTheHeldAd)
{
    LoadAndDeliver();
    // The second load stays unanswered, so the ad still reported as loaded is the first one.
    fullScreen->LoadExpressFullScreenVideoAd();
    EXPECT_TRUE(fullScreen->IsFullScreenAdLoaded());
}

TEST_F(PangolinFullscreenTest, OtherEventsOnlyLog)
{
    // Completing, skipping or failing the video does not release the ad; in these tests that takes
    // a Closed event.
    const std::pair<AdEventType, const char*> cases[] {
        { AdEventType::Shown, "fullScreenVideoAd show" },
        { AdEventType::VideoBarClicked, "fullScreenVideoAd bar click" },
        { AdEventType::VideoCompleted, "fullScreenVideoAd complete" },
        { AdEventType::VideoFailed, "fullScreenVideoAd OnVideoError" },
        { AdEventType::Skipped, "fullScreenVideoAd OnSkippedVideo" },
    };
    auto ad = LoadAndDeliver();
    for (auto [type, text] : cases) {
        SCOPED_TRACE(text);
        Log::ClearHistory();
        ad->Fire(type);
        EXPECT_EQ(Logged(), std::vector<std::string> { text });
    }
    EXPECT_TRUE(fullScreen->IsFullScreenAdLoaded());
}

TEST_F(PangolinFullscreenTest, LoadErrorIsLogged)
{
    fullScreen->LoadExpressFullScreenVideoAd();
    sdk->DeliverError(AdKind::FullScreenVideo, 3, "no fill");
    // No clearing is needed before this check, as requesting a full screen ad logs nothing.
    EXPECT_EQ(Logged(), std::vector<std::string> { "OnFullScreenError: no fill" });
}

} // namespace
