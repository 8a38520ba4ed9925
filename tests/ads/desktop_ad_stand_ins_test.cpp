#include "ads_fixture.h"

#include "ads/ad_hooks.h"
#include "ads/desktop_ad_stand_ins.h"
#include "ads/huawei_ad_engine.h"

using namespace qx5;

namespace {

// The desktop as the game runs it: the desktop bridge and the SDK stand-in.
class DesktopAdsTest : public AdsTest {
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        NativeBridge::SetCurrent(nullptr);
        AdSdk::SetCurrent(nullptr);
        InstallAdHooks();
        Log::ClearHistory();
    }
    static std::vector<std::string> Warnings()
    {
        std::vector<std::string> warnings;
        for (const auto& entry : Log::History())
            if (entry.level != LogLevel::Message)
                warnings.push_back(entry.message);
        return warnings;
    }
};

TEST_F(DesktopAdsTest, NoPangleAdIsRequestedOrShownAndTheLogSaysWhyOnce)
{
    Spawn<PangolinAd>();
    ShellHooks::pangolinInitSDK();
    ShellHooks::pangolinShowFullScreen();
    ShellHooks::pangolinInitSDK();
    PangolinAd::loadBanner();
    PangolinAd::showBanner();

    const auto failed = std::string(17, '`') + "初始化" + std::string(6, '`') + "False-----" + std::string(DesktopAdSdk::kNoSdkMessage);
    auto why = "Ads: " + std::string(DesktopAdSdk::kNoSdkMessage) + "; no ad is requested or shown";
    auto logged = Logged();
    // The reason is told once per process; this suite may not be the first to start the stand-in.
    EXPECT_LE(CountLogged(why), 1);
    std::erase(logged, why);
    EXPECT_EQ(logged, (std::vector<std::string> { failed, failed }));
    EXPECT_FALSE(PangolinAd::sInited);
    EXPECT_FALSE(PangolinAd::isRewardLoaded());
}

TEST_F(DesktopAdsTest, TheHuaweiManagerAnswersAndNeverCallsBack)
{
    SetNow(2020, 1, 1, 0, 0, 0); // before the gate date, so the splash is requested too
    auto& engine = Spawn<HuaweiAdEngine>();
    engine.loadRewardAd();
    engine.showRewardAd();
    harness.Step();
    EXPECT_FALSE(engine.isRewardAdLoaded());
    EXPECT_FALSE(engine.GetNativeManager().IsNull());
    EXPECT_TRUE(Warnings().empty()) << "every call is answered";
    EXPECT_TRUE(Logged().empty()) << "no listener call";
}

} // namespace
