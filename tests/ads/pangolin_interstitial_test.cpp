/*
 * Covers the PangolinInterstitial wrapper: a delivered ad is held without being shown, and a show
 * presents it in the fixture's activity. Closing only logs, so the same ad can be shown again
 * until the next load request drops it.
 */
#include "ads_fixture.h"

#include "ads/pangolin_interstitial.h"

using namespace qx5;

namespace {

class PangolinInterstitialTest : public AdsTest {
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        interstitial = std::make_shared<PangolinInterstitial>(sdk->CreateAdNative(), activity, "inter-unit");
    }

    std::shared_ptr<PangolinInterstitial> interstitial;
};

TEST_F(PangolinInterstitialTest, LoadedAdIsHeldUntilShown)
{
    interstitial->LoadExpressInterstitialAd();
    ASSERT_EQ(sdk->requests.size(), 1u);
    // No orientation is named here, unlike in the banner, full screen and reward slots, so the
    // slot must keep its default.
    EXPECT_EQ(sdk->requests[0].slot,
        (AdSlot { .codeId = "inter-unit", .imageWidthPx = 1080, .imageHeightPx = 1920, .expressWidthDp = 300, .expressHeightDp = 200,
            .supportDeepLink = true, .adCount = 1, .downloadType = 1, .callbackOnMainThread = true }));
    auto ad = sdk->DeliverAd(AdKind::ExpressInterstitial);
    EXPECT_EQ(Logged(), std::vector<std::string> { "inter OnExpressAdLoad" });
    EXPECT_TRUE(ad->shownIn.empty());

    interstitial->ShowExpressInterstitialAd();
    EXPECT_EQ(ad->shownIn, std::vector<JavaObject> { activity });
    // Two listeners are attached; an interstitial has no dislike handling, unlike the banner.
    EXPECT_TRUE(ad->Listens(AdListenerSlot::Interaction));
    EXPECT_TRUE(ad->Listens(AdListenerSlot::Download));
    EXPECT_FALSE(ad->Listens(AdListenerSlot::Dislike));
}

TEST_F(PangolinInterstitialTest, ClosedAdIsKeptUntilTheNextLoad)
{
    interstitial->LoadExpressInterstitialAd();
    auto ad = sdk->DeliverAd(AdKind::ExpressInterstitial);
    interstitial->ShowExpressInterstitialAd();
    Log::ClearHistory();
    ad->Fire(AdEventType::Closed);
    EXPECT_EQ(Logged(), std::vector<std::string> { "inter express OnAdClose,type:1" });
    EXPECT_TRUE(interstitial->IsInterstitialAdLoaded());
    EXPECT_FALSE(ad->disposed);
    // The closed ad is neither disposed nor dropped, so it is shown a second time without a load.
    interstitial->ShowExpressInterstitialAd();
    EXPECT_EQ(ad->shownIn.size(), 2u);

    interstitial->LoadExpressInterstitialAd();
    // The request alone empties the wrapper; no answer has arrived yet.
    EXPECT_FALSE(interstitial->IsInterstitialAdLoaded());
}

TEST_F(PangolinInterstitialTest, ShowWithoutAnAdAndLoadErrorsOnlyLog)
{
    interstitial->ShowExpressInterstitialAd();
    interstitial->LoadExpressInterstitialAd();
    sdk->DeliverError(AdKind::ExpressInterstitial, 1, "timeout");
    // The first line comes from the show with nothing held, the second from the error; the load
    // between them is silent.
    EXPECT_EQ(Logged(), (std::vector<std::string> { "请先加载广告", "inter onExpressAdError: timeout" }));
}

} // namespace
