/*
 * Tests the PangolinReward wrapper from request to reward. A delivered ad gets separate listeners
 * for the first viewing and for play-again. The first one raises the static onRewardEvent and
 * releases the ad on close, while the play-again one does no more than log. A new load request
 * drops the held ad before its answer arrives.
 */
#include "ads_fixture.h"

#include "ads/pangolin_reward.h"

using namespace qx5;

namespace {

class PangolinRewardTest : public AdsTest {
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        reward = std::make_shared<PangolinReward>(sdk->CreateAdNative(), "reward-unit");
    }
    // Delivers an ad with the extras that the load line prints, then clears the log so that a test
    // sees just the lines of its own events.
    std::shared_ptr<ScriptedAd> LoadAndDeliver()
    {
        reward->LoadExpressRewardAd();
        auto ad = std::make_shared<ScriptedAd>();
        ad->extras = { { "expireTimestamp", "42" }, { "materialMetaIsFromPreload", "false" } };
        sdk->DeliverLoad(AdKind::RewardVideo, { ad });
        Log::ClearHistory();
        return ad;
    }
    // A reward event of 5 coin; the log prints the flag as True or False, followed by the amount
    // and the name.
    static AdEvent Verified(bool verified) { return { .type = AdEventType::RewardVerified, .text = "coin", .verified = verified, .amount = 5 }; }

    std::shared_ptr<PangolinReward> reward;
};

TEST_F(PangolinRewardTest, LoadRequestsTheRewardSlotAndAttachesThreeListeners)
{
    reward->LoadExpressRewardAd();
    ASSERT_EQ(sdk->requests.size(), 1u);
    // The user id and media extra are fixed values that the wrapper puts into the slot itself; the
    // test passes in no more than the code id.
    EXPECT_EQ(sdk->requests[0].slot,
        (AdSlot { .codeId = "reward-unit", .imageWidthPx = 1080, .imageHeightPx = 1920, .supportDeepLink = true,
            .orientation = AdOrientation::Horizontal, .downloadType = 1, .userId = "user123", .mediaExtra = "media_extra",
            .callbackOnMainThread = true }));
    auto ad = std::make_shared<ScriptedAd>();
    ad->extras = { { "expireTimestamp", "42" }, { "materialMetaIsFromPreload", "false" } };
    sdk->DeliverLoad(AdKind::RewardVideo, { ad });
    EXPECT_EQ(Logged(), (std::vector<std::string> { "OnRewardVideoAdLoad info:  expireTimestamp=42,materialMetaIsFromPreload=false", "OnRewardVideoAdLoad" }));
    for (auto slot : { AdListenerSlot::Interaction, AdListenerSlot::AgainInteraction, AdListenerSlot::Download })
        EXPECT_TRUE(ad->Listens(slot));
    EXPECT_TRUE(reward->IsExpressRewardLoaded());
    reward->ShowExpressRewardAd();
    EXPECT_EQ(ad->shownIn.size(), 1u);
}

TEST_F(PangolinRewardTest, RewardIsPassedOnWhateverItsVerification)
{
    auto ad = LoadAndDeliver();
    // Fired before anyone subscribes, to show that raising the event without a subscriber does no
    // harm.
    ad->Fire(Verified(false));
    EXPECT_EQ(Logged(), std::vector<std::string> { "rewardVideoAd verify:False amount:5 name:coin" }) << "no subscriber: only the log";

    int rewards = 0;
    PangolinReward::onRewardEvent.Subscribe(this, [&rewards] { ++rewards; });
    ad->Fire(Verified(true));
    ad->Fire(Verified(false));
    // One verified and one unverified event give 2 rewards: the flag is logged but does not hold
    // back the reward.
    EXPECT_EQ(rewards, 2);
    EXPECT_TRUE(WasLogged("rewardVideoAd verify:True amount:5 name:coin"));
}

TEST_F(PangolinRewardTest, CloseDisposesTheAdAndShowThenNeedsANewLoad)
{
    auto ad = LoadAndDeliver();
    ad->Fire(AdEventType::Closed);
    EXPECT_TRUE(ad->disposed);
    // Closing drops the ad at once, so the show below finds nothing and logs the request to load
    // first.
    EXPECT_FALSE(reward->IsExpressRewardLoaded());
    reward->ShowExpressRewardAd();
    EXPECT_EQ(Logged(), (std::vector<std::string> { "rewardVideoAd close", "请先加载广告" }));
}

TEST_F(PangolinRewardTest, EventsLogAndThePlayAgainListenerOnlyLogs)
{
    struct Case {
        AdEventType type;
        const char* text;
        LogLevel level;
    };
    const Case cases[] {
        { AdEventType::Shown, "rewardVideoAd show", LogLevel::Message },
        { AdEventType::VideoBarClicked, "rewardVideoAd bar click", LogLevel::Message },
        { AdEventType::Skipped, "rewardVideoAd skip", LogLevel::Message },
        { AdEventType::VideoCompleted, "rewardVideoAd complete", LogLevel::Message },
        { AdEventType::VideoFailed, "rewardVideoAd error", LogLevel::Error },
    };
    auto ad = LoadAndDeliver();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Log::ClearHistory();
        ad->Fire(AdEvent { .type = c.type });
        // The same event goes to the play-again listener, which logs the same text with "again "
        // in front. Each pass therefore expects exactly two lines, in the order fired.
        ad->Fire(AdEvent { .type = c.type }, AdListenerSlot::AgainInteraction);
        EXPECT_EQ(Logged(), (std::vector<std::string> { c.text, std::string("again ") + c.text }));
        EXPECT_EQ(LevelOf(c.text), c.level);
    }

    int rewards = 0;
    PangolinReward::onRewardEvent.Subscribe(this, [&rewards] { ++rewards; });
    Log::ClearHistory();
    ad->Fire(Verified(true), AdListenerSlot::AgainInteraction);
    // A play-again close is silent: the log holds just the verify line. The ad stays held and
    // undisposed, and the subscriber is not called.
    ad->Fire(AdEvent { .type = AdEventType::Closed }, AdListenerSlot::AgainInteraction);
    EXPECT_EQ(Logged(), std::vector<std::string> { "again rewardVideoAd verify:True amount:5 name:coin" });
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(ad->disposed);
    EXPECT_TRUE(reward->IsExpressRewardLoaded());
}

TEST_F(PangolinRewardTest, NextLoadDropsTheHeldAdAndErrorsAreLogged)
{
    LoadAndDeliver();
    reward->LoadExpressRewardAd();
    EXPECT_FALSE(reward->IsExpressRewardLoaded());
    // The first load was answered by the helper, so this error reaches the second. The request
    // logged nothing, which leaves one line.
    sdk->DeliverError(AdKind::RewardVideo, 9, "network");
    EXPECT_EQ(Logged(), std::vector<std::string> { "OnRewardError: network" });
}

} // namespace
