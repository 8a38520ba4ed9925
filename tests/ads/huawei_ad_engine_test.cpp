/*
 * Tests the Huawei ad engine against a recording bridge in place of the Java side. The fixture
 * scripts the manager object that getInstance returns, and the tests compare the texts of the
 * recorded calls. To play the Java side calling back, they take the listener proxy out of those
 * recorded calls and invoke its methods by name.
 */
#include "ads_fixture.h"

#include "ads/huawei_ad_engine.h"

using namespace qx5;

namespace {

constexpr std::string_view kManagerClass = "com.zelt.lib.HuaweiAdManager";

class HuaweiAdEngineTest : public AdsTest {
protected:
    // The base set-up creates the bridge, so it has to run first. The answer must be in place
    // before an engine is spawned, because the engine fetches its manager in its first frame.
    void SetUp() override
    {
        AdsTest::SetUp();
        manager = bridge->MakeObject(kManagerClass);
        bridge->Answer(kManagerClass, "getInstance", manager);
    }
    // The proxy handed to "setHuaweiAdListener".
    JavaObject Listener() const
    {
        // Returns the earliest match, so with two engines in one test the calls must be cleared
        // between them.
        for (const auto& call : bridge->Calls())
            if (call.member == "setHuaweiAdListener")
                return std::get<JavaObject>(call.args.at(0));
        // Marks the test as failed but lets it run on with a null object.
        ADD_FAILURE() << "no listener was set";
        return {};
    }

    JavaObject manager;
};

TEST_F(HuaweiAdEngineTest, StartsTheManagerAndRequestsTheSplashOnlyBeforeTheGateDate)
{
    struct Case {
        const char* name;
        int year;
        bool splash;
    };
    const Case cases[] { { "before the gate date", 2020, true }, { "after it", 2022, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the second case would see the first case's calls and get its listener.
        bridge->ClearCalls();
        SetNow(c.year, 6, 1, 0, 0, 0);
        Spawn<HuaweiAdEngine>();
        // The whole list is compared, so order counts and an extra call fails the test. Listener()
        // can be used here only because Spawn has already run the first frame.
        std::vector<std::string> expected {
            "GetStatic com.qx5.player.PlayerActivity.currentActivity",
            "CallStatic com.zelt.lib.HuaweiAdManager.getInstance()",
            "Call com.zelt.lib.HuaweiAdManager.init(" + ToString(activity) + ") on " + ToString(manager),
            "Call com.zelt.lib.HuaweiAdManager.setHuaweiAdListener(" + ToString(Listener()) + ") on " + ToString(manager),
        };
        if (c.splash)
            expected.push_back("Call com.zelt.lib.HuaweiAdManager.loadSplashAd(" + ToString(activity) + ", \"" + HuaweiAdEngine::SPLASH_AD_ID
                + "\") on " + ToString(manager));
        EXPECT_EQ(bridge->CallTexts(), expected);
        EXPECT_EQ(bridge->ClassOf(Listener()), "com.zelt.lib.HuaweiAdListener");
    }
}

TEST_F(HuaweiAdEngineTest, ListenerLogsAndARewardSetsTheFlagUntilTheNextFrame)
{
    auto& engine = Spawn<HuaweiAdEngine>();
    auto listener = Listener();
    // Removes what was logged at start, so that the exact list below holds only the listener's
    // lines.
    Log::ClearHistory();
    bridge->CallProxy(listener, "onRewardedLoaded");
    bridge->CallProxy(listener, "onRewardAdFailedToLoad");
    // Neither a loaded ad nor a failed load may count as a reward.
    EXPECT_FALSE(engine.needRewardCallback);
    bridge->CallProxy(listener, "onRewarded");
    EXPECT_EQ(Logged(), (std::vector<std::string> { "onRewardedLoaded", "onRewardAdFailedToLoad", "onRewarded" }));
    EXPECT_TRUE(engine.needRewardCallback);
    // The flag is raised by the callback and taken down by the engine's next frame, so one step is
    // enough to clear it.
    harness.Step();
    EXPECT_FALSE(engine.needRewardCallback);
}

TEST_F(HuaweiAdEngineTest, RewardCallsUseTheManagerFromTheFirstFrame)
{
    auto& engine = Spawn<HuaweiAdEngine>();
    // Drops the start-up calls. The list below then also shows that neither getInstance nor
    // currentActivity is asked again, so both objects are kept from the first frame.
    bridge->ClearCalls();
    engine.loadRewardAd();
    engine.showRewardAd();
    auto on = " on " + ToString(manager);
    EXPECT_EQ(bridge->CallTexts(), (std::vector<std::string> {
                                       "Call com.zelt.lib.HuaweiAdManager.loadRewardAd(" + ToString(activity) + ", \"" + HuaweiAdEngine::REWARD_AD_ID + "\")" + on,
                                       "Call com.zelt.lib.HuaweiAdManager.showRewardAd(" + ToString(activity) + ")" + on }));

    // An empty answer must read as not loaded, the same as an explicit false.
    const std::pair<JavaValue, bool> answers[] { { JavaValue {}, false }, { JavaValue { false }, false }, { JavaValue { true }, true } };
    for (const auto& [answer, loaded] : answers) {
        SCOPED_TRACE(ToString(answer));
        bridge->Answer(kManagerClass, "isRewardLoaded", answer);
        EXPECT_EQ(engine.isRewardAdLoaded(), loaded);
    }
}

} // namespace
