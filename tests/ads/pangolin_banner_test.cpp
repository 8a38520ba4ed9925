/*
 * Exercises the PangolinBanner wrapper through its load, show and event handling. A load request
 * drops the held banner; the delivered one gets its slide interval and listeners and is shown at
 * once in the fixture's activity. After that, choosing a dislike reason disposes and drops it,
 * while the interaction events leave it held. Results are read from the log and from what the
 * scripted ad recorded.
 */
#include "ads_fixture.h"

#include "ads/pangolin_banner.h"

using namespace qx5;

namespace {

class PangolinBannerTest : public AdsTest {
protected:
    // The base set-up runs first because the SDK and the activity used here come from the fixture.
    void SetUp() override
    {
        AdsTest::SetUp();
        banner = std::make_shared<PangolinBanner>(sdk->CreateAdNative(), activity, "banner-unit");
    }
    std::shared_ptr<ScriptedAd> LoadAndDeliver()
    {
        banner->LoadExpressBannerAd();
        return sdk->DeliverAd(AdKind::ExpressBanner);
    }

    std::shared_ptr<PangolinBanner> banner;
};

TEST_F(PangolinBannerTest, LoadRequestsTheBannerSlotAndShowsTheFirstAdAtOnce)
{
    banner->LoadExpressBannerAd();
    ASSERT_EQ(sdk->requests.size(), 1u);
    EXPECT_EQ(sdk->requests[0].kind, AdKind::ExpressBanner);
    EXPECT_EQ(sdk->requests[0].slot,
        (AdSlot { .codeId = "banner-unit", .imageWidthPx = 1080, .imageHeightPx = 1920, .expressWidthDp = 250, .expressHeightDp = 45,
            .supportDeepLink = true, .adCount = 1, .orientation = AdOrientation::Horizontal, .downloadType = 1, .callbackOnMainThread = true }));
    // The log gives the slide time in seconds; the ad receives it in milliseconds, 60 * 1000 =
    // 60000, as checked below.
    EXPECT_EQ(Logged(), std::vector<std::string> { "轮播时间--60" });

    Log::ClearHistory();
    auto first = std::make_shared<ScriptedAd>();
    auto second = std::make_shared<ScriptedAd>();
    // Two ads answer a request for one. The first is set up and shown, and the second is left
    // untouched.
    sdk->DeliverLoad(AdKind::ExpressBanner, { first, second });
    EXPECT_EQ(Logged(), (std::vector<std::string> { "banner OnExpressAdLoad", "banner show" }));
    EXPECT_EQ(first->shownIn, std::vector<JavaObject> { activity });
    EXPECT_EQ(first->slideIntervalMs, 60000);
    for (auto slot : { AdListenerSlot::Interaction, AdListenerSlot::Dislike, AdListenerSlot::Download })
        EXPECT_TRUE(first->Listens(slot));
    EXPECT_TRUE(second->shownIn.empty());
}

TEST_F(PangolinBannerTest, ShowWithoutABannerOnlyLogs)
{
    banner->ShowExpressBannerAd();
    // The wrapper logs the attempt before it checks for a banner, so both lines appear.
    EXPECT_EQ(Logged(), (std::vector<std::string> { "banner show", "请先加载广告" }));
}

TEST_F(PangolinBannerTest, NextLoadDropsTheHeldBanner)
{
    LoadAndDeliver();
    ASSERT_TRUE(banner->IsBannerAdLoaded());
    // The held banner goes when the request is made, not when its answer arrives, so none is held
    // in between.
    banner->LoadExpressBannerAd();
    EXPECT_FALSE(banner->IsBannerAdLoaded());
}

TEST_F(PangolinBannerTest, DislikeDestroysAndDropsTheBanner)
{
    auto ad = LoadAndDeliver();
    Log::ClearHistory();
    // Cancelling or merely opening the dislike dialog keeps the banner; a selected reason disposes
    // it, and the reason's text ends up in the log.
    ad->Fire(AdEvent { .type = AdEventType::DislikeCancelled });
    ad->Fire(AdEvent { .type = AdEventType::DislikeShown });
    EXPECT_FALSE(ad->disposed);
    ad->Fire(AdEvent { .type = AdEventType::DislikeSelected, .text = "not interested" });
    EXPECT_EQ(Logged(), (std::vector<std::string> { "express dislike OnCancel", "express dislike OnShow", "express dislike OnSelected:not interested" }));
    EXPECT_TRUE(ad->disposed);
    EXPECT_FALSE(banner->IsBannerAdLoaded());
}

TEST_F(PangolinBannerTest, InteractionEventsOnlyLogWithTheListenerType)
{
    // None of these releases the banner, not even a failed render or a close, so one ad can serve
    // the whole table.
    const std::pair<AdEventType, const char*> cases[] {
        { AdEventType::Clicked, "banner express OnAdClicked,type:1" },
        { AdEventType::Shown, "banner express OnAdShow,type:1" },
        { AdEventType::RenderFailed, "banner express OnAdViewRenderError,type:1" },
        { AdEventType::RenderSucceeded, "banner express OnAdViewRenderSucc,type:1" },
        { AdEventType::Closed, "banner express OnAdClose,type:1" },
        { AdEventType::Removed, "banner express onAdRemoved,type:1" },
    };
    auto ad = LoadAndDeliver();
    for (auto [type, text] : cases) {
        SCOPED_TRACE(text);
        Log::ClearHistory();
        ad->Fire(type);
        EXPECT_EQ(Logged(), std::vector<std::string> { text });
    }
    EXPECT_TRUE(banner->IsBannerAdLoaded()) << "a closed banner stays held";
}

TEST_F(PangolinBannerTest, LoadErrorIsLogged)
{
    banner->LoadExpressBannerAd();
    // Removes the slide time line logged by the load, leaving the error alone.
    Log::ClearHistory();
    sdk->DeliverError(AdKind::ExpressBanner, 20001, "no ad");
    EXPECT_EQ(Logged(), std::vector<std::string> { "banner onExpressAdError: no ad" });
}

} // namespace
