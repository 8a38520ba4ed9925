/*
 * Checks the ad engine's date gate, interstitial sampling, weighted choice of provider and reward
 * hub, and that the Plexa engine does nothing. Most tests build an engine directly and call it
 * without a world; the registration test spawns one, because registering happens at the first
 * frame. The clock and the reward hub are shared static state, which the fixture resets after each
 * test.
 */
#include "ads_fixture.h"

#include "ads/plexa_ad_engine.h"

#include "engine/random.h"

using namespace qx5;

namespace {

TEST_F(AdsTest, AdEngineGateOpensStrictlyAfterMidnightOfJanuaryFifth)
{
    struct Case {
        const char* name;
        int day;
        std::int64_t extraMs;
        bool open;
    };
    // The gate instant is 5 January 2021, 00:00:00.000 local time. That instant is still closed
    // and one millisecond more opens it, which pins the comparison as strict.
    const Case cases[] {
        { "the day before", 4, 0, false },
        { "the instant itself", 5, 0, false },
        { "one millisecond later", 5, 1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(2021, 1, c.day, 0, 0, 0, c.extraMs);
        EXPECT_EQ(AdEngine::canShowAd(), c.open);
    }
}

TEST_F(AdsTest, AdEngineRegistersAtItsFirstFrameUnderItsTag)
{
    // Spawn also steps the harness once, so the first frame has run before the checks.
    auto& engine = Spawn<AdEngine>();
    EXPECT_EQ(AdEngine::sInstance.Get(), &engine);
    EXPECT_EQ(engine.getTag(), "AdEngine");
}

TEST_F(AdsTest, InterstitialSamplingDropsDrawsBelowTheSample)
{
    struct Case {
        const char* name;
        float sample;
        float draw;
        bool dropped;
    };
    // A draw is dropped only when it is strictly less than the sample. The equal pairs 0 and 0,
    // and 1 and 1, would fail if the comparison let equality through.
    const Case cases[] {
        { "sample 0 keeps a draw of 0", 0.0f, 0.0f, false },
        { "default keeps 0.5", 0.01f, 0.5f, false },
        { "default drops 0.005", 0.01f, 0.005f, true },
        { "sample 1 drops 0.999", 1.0f, 0.999f, true },
        { "sample 1 keeps exactly 1", 1.0f, 1.0f, false },
    };
    AdEngine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.saveInterAdSample(c.sample);
        EXPECT_EQ(engine.DropsInterstitial(c.draw), c.dropped);
    }
}

TEST_F(AdsTest, WeightedPickFollowsTheWeights)
{
    struct Case {
        const char* name;
        std::vector<WeightedAdProvider> providers;
        int draw;
        AdProvider picked;
    };
    // Draws count from 0 through the weights in list order. With weights 2 and 3, draws 0 and 1
    // belong to the first provider and 2 to 4 to the second, so the cases sit on both sides of
    // that border and at the last valid draw.
    const Case cases[] {
        { "first of two", { { AdProvider::Admob, 2 }, { AdProvider::None, 3 } }, 1, AdProvider::Admob },
        { "second of two", { { AdProvider::None, 2 }, { AdProvider::Admob, 3 } }, 2, AdProvider::Admob },
        { "last draw of the second", { { AdProvider::None, 2 }, { AdProvider::Admob, 3 } }, 4, AdProvider::Admob },
        { "zero weight never wins", { { AdProvider::Admob, 0 }, { AdProvider::None, 1 } }, 0, AdProvider::None },
        { "negative weight never wins", { { AdProvider::Admob, -4 } }, 0, AdProvider::None },
        { "no providers", {}, 0, AdProvider::None },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickAdProvider(c.providers, c.draw), c.picked);
    }
    EXPECT_EQ(TotalAdWeight(cases[0].providers), 5);
    // The single weight of -4 counts as 0 in the total instead of pulling it below zero.
    EXPECT_EQ(TotalAdWeight(cases[4].providers), 0);
}

TEST_F(AdsTest, ShowOperationsPickTheAdmobProviderByItsWeight)
{
    // A fixed seed makes the draws the same in every run.
    Random::Seed(7);
    AdEngine engine;
    engine.saveInterAdSample(0);
    EXPECT_EQ(engine.ShowInterstitial(), AdProvider::Admob);
    EXPECT_EQ(engine.ShowRewardAd(), AdProvider::Admob);
    // Above 1, so even the largest draw falls below it. It affects interstitials only.
    engine.saveInterAdSample(1.5f);
    EXPECT_EQ(engine.ShowInterstitial(), AdProvider::None) << "every draw is below the sample";
    // Sampling is switched off again, so the None results below can come only from the zero
    // weight.
    engine.saveInterAdSample(0);
    engine.saveAdmobWeight(0);
    EXPECT_EQ(engine.ShowInterstitial(), AdProvider::None);
    EXPECT_EQ(engine.ShowRewardAd(), AdProvider::None);
}

TEST_F(AdsTest, RewardHubPassesTheCompletionToSubscribersInOrder)
{
    AdEngine engine;
    engine.onRewardAdCallback(false); // only the no-op entry: harmless

    std::vector<std::string> received;
    int first = 0;
    int second = 0;
    // The address of a local serves as the subscription key. The hub is static and the lambdas
    // refer to locals of this test, so the fixture's Clear in TearDown is needed to keep the
    // second one from outliving them.
    AdEngine::onCompleteReward.Subscribe(&first, [&](bool complete) { received.push_back(complete ? "first true" : "first false"); });
    AdEngine::onCompleteReward.Subscribe(&second, [&](bool complete) { received.push_back(complete ? "second true" : "second false"); });
    engine.onRewardAdCallback(true);
    AdEngine::onCompleteReward.Unsubscribe(&first);
    // Only the second subscriber is left, so this call adds a single entry to the list.
    engine.onRewardAdCallback(false);
    EXPECT_EQ(received, (std::vector<std::string> { "first true", "second true", "second false" }));
}

TEST_F(AdsTest, PlexaIsNeverAvailableAndNeverRewards)
{
    PlexaAdEngine plexa;
    bool rewarded = false;
    // The callback would set the flag if it ran at once, so the flag staying false shows the
    // reward was not given.
    plexa.showRewardAd([&rewarded] { rewarded = true; });
    plexa.showInterstitial();
    EXPECT_FALSE(plexa.isAvailable());
    EXPECT_FALSE(rewarded);
}

} // namespace
