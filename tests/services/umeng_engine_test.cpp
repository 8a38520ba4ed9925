/*
 * Checks that analytics calls reach the current UmengSdk with the right key, channel and
 * attributes, that the desktop SDK writes to the log, and that GameCenter reports its results
 * there too. The fixture installs a RecordingSdk, which turns each call into one line of text in a
 * list the fixture owns, and then installs the service hooks. Order matters in the first test: an
 * event posted before Velkor has started analytics is dropped, while later ones arrive in
 * sequence.
 */
#include "service_fixture.h"

#include "services/game_center.h"
#include "services/service_hooks.h"
#include "services/umeng_engine.h"
#include "shell/shell_hooks.h"
#include "shell/velkor.h"

namespace qx5::test {
namespace {

// Records what the app asks of the analytics SDK.
class RecordingSdk final : public UmengSdk {
public:
    // Keeps a reference, so the list must outlive the SDK. The fixture ensures this by removing
    // the SDK in TearDown while its list still exists.
    explicit RecordingSdk(std::vector<std::string>& calls) : _calls(calls) { }
    void Start(std::string_view appKey, std::string_view channel) override
    {
        _calls.push_back("start " + std::string(appKey) + " " + std::string(channel));
    }
    void Event(std::string_view eventId, const Attributes& attributes) override
    {
        // Attributes follow in their iteration order, so "shop" with a=1 and b=2 becomes "event
        // shop a=1 b=2".
        std::string text = "event " + std::string(eventId);
        for (const auto& [key, value] : attributes)
            text += " " + key + "=" + value;
        _calls.push_back(text);
    }

private:
    std::vector<std::string>& _calls;
};

class AnalyticsSdkTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        UmengSdk::SetCurrent(std::make_unique<RecordingSdk>(calls));
        InstallServiceHooks();
    }
    void TearDown() override
    {
        UmengSdk::SetCurrent(nullptr);
        // The hooks are shared by the process and would otherwise stay installed for later tests.
        ShellHooks::ResetForTests();
        ServiceTest::TearDown();
    }

    std::vector<std::string> calls;
};

TEST_F(AnalyticsSdkTest, TheRootStartsTheSdkWithItsKeyAndChannelAndEventsGoThroughOnceRegistered)
{
    UmengEngine::init();
    // This event is lost, not queued: it is absent from the full list compared at the end.
    UmengEngine::postEvent("early");
    EXPECT_TRUE(calls.empty()) << "nothing before an analytics component registers";

    auto root = GameObject::Make("Velkor");
    auto& velkor = root->AddComponent<Velkor>();
    velkor.uAppIdAndroid = "key-1";
    // This channel reaches the SDK as the text "360".
    velkor.mChannel = TargetChannel::SANLIULING;
    harness.GetWorld().Spawn(std::move(root));
    harness.Step();
    velkor.initUmeng();
    velkor.initUmeng(); // nothing prevents a second start
    UmengEngine::postEvent("level");
    UmengEngine::postEvent("level", "n", "3");
    UmengEngine::postEvent("shop", UmengSdk::Attributes { { "a", "1" }, { "b", "2" } });
    EXPECT_EQ(calls, (std::vector<std::string> { "start key-1 360", "start key-1 360", "event level", "event level n=3", "event shop a=1 b=2" }));
    EXPECT_TRUE(velkor.gameCenter) << "the game-service component is added too";
}

TEST_F(AnalyticsSdkTest, TheDesktopStandInOnlyLogs)
{
    // Called directly and not made current, so the results are read from the log and not from the
    // recorded calls.
    DesktopUmengSdk desktop;
    desktop.Start("key-1", "huawei");
    desktop.Event("level", { { "n", "3" } });
    EXPECT_TRUE(Logged("Umeng start (desktop, nothing sent): appKey=key-1 channel=huawei"));
    EXPECT_TRUE(Logged("Umeng event (desktop, nothing sent): level n=3"));
}

TEST_F(AnalyticsSdkTest, GameCenterLogsItsResults)
{
    auto object = GameObject::Make("GameCenter");
    auto& center = object->AddComponent<GameCenter>();
    harness.GetWorld().Spawn(std::move(object));
    harness.Step();
    EXPECT_TRUE(Logged("False")) << "the desktop has no signed-in game-service user";
    // The flag is static, so it is set explicitly here and put back at the end.
    GameCenter::isAuthent = false;
    center.ShowLeaderboard();
    center.ShowAchievement();
    EXPECT_TRUE(Logged("***** show leaderboard fail because is not authenticated"));
    EXPECT_TRUE(Logged("***** show achievement fail because is not authenticated"));

    int signedIn = 0;
    // The callback adds 0 for a failure and 1 for a success, so the later count of 1 comes from
    // the successful call alone.
    GameCenter::onAuthenticated.push_back([&](bool success) { signedIn += success; });
    center.HandleAuthenticated(false);
    EXPECT_FALSE(GameCenter::isAuthent);
    center.HandleAuthenticated(true);
    center.HandleAchievementReported(true);
    EXPECT_TRUE(Logged("*** HandleAuthenticated: success = False"));
    EXPECT_TRUE(Logged("*** HandleAuthenticated: success = True"));
    EXPECT_TRUE(Logged("*** HandleScoreReported: success = True"));
    EXPECT_TRUE(GameCenter::isAuthent);
    EXPECT_EQ(signedIn, 1);
    // The callback list is static and the lambda refers to a local variable, so it must be removed
    // before this test returns.
    GameCenter::onAuthenticated.pop_back();
    GameCenter::isAuthent = false;
}

} // namespace
} // namespace qx5::test
