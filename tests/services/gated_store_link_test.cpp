/*
 * Covers the store link that waits behind the gate. Opening a link only parks it; the
 * openAppStoreUrl hook, called after a right answer, opens the parked link or else the
 * promotion's. SetUp installs the hooks and both engines, and the fixture's link recorder shows
 * what was really opened.
 */
#include "service_fixture.h"

#include "engine/native_bridge.h"
#include "services/gated_store_link.h"
#include "services/promote_engine.h"
#include "services/rate_engine.h"
#include "services/service_hooks.h"
#include "shell/shell_hooks.h"

namespace qx5::test {
namespace {

class GatedStoreLinkTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        InstallServiceHooks();
        auto object = GameObject::Make("Engines");
        promote = &object->AddComponent<PromoteEngine>();
        rate = &object->AddComponent<RateEngine>();
        rate->autoRate = false;
        harness.GetWorld().Spawn(std::move(object));
        harness.Step();
        // The addresses are set after the first frame, so nothing the engines do at their start
        // can replace them.
        promote->mAppUrl = "https://store.example/promoted";
        rate->googleUrl = "https://store.example/this-app";
    }
    void TearDown() override
    {
        ShellHooks::ResetForTests();
        NativeBridge::SetCurrent(nullptr);
        ServiceTest::TearDown();
    }

    // The world owns both components; these pointers only borrow them.
    PromoteEngine* promote { nullptr };
    RateEngine* rate { nullptr };
};

// The gate's promotion action (what a right answer runs) opens the link that waits behind it once,
// then the promotion engine's again.
TEST_F(GatedStoreLinkTest, TheDesktopReviewRequestWaitsBehindTheGateForOneRightAnswer)
{
    NativeBridge::SetCurrent(std::make_unique<DesktopBridge>());
    // The desktop bridge has to be current already, since the cast relies on its type.
    RegisterServiceDesktopHandlers(static_cast<DesktopBridge&>(NativeBridge::Current()));
    RateEngine::RequestNativeReview();
    EXPECT_TRUE(links->Opened().empty()) << "nothing opens before the gate is answered";
    ShellHooks::Call(ShellHooks::openAppStoreUrl);
    // The first call used up the waiting link, so this one falls back to the promotion.
    ShellHooks::Call(ShellHooks::openAppStoreUrl);
    EXPECT_EQ(links->Opened(), (std::vector<std::string> { "https://store.example/this-app", "https://store.example/promoted" }));
}

TEST_F(GatedStoreLinkTest, ATapOnThePromotionForgetsAWaitingReviewLink)
{
    GatedStoreLink::Open("https://store.example/this-app");
    // This replaces the parked review link, so one right answer opens the promotion alone.
    GatedStoreLink::OpenPromotion();
    ShellHooks::Call(ShellHooks::openAppStoreUrl);
    EXPECT_EQ(links->Opened(), std::vector<std::string> { "https://store.example/promoted" });
}

} // namespace
} // namespace qx5::test
