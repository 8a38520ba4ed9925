/*
 * Checks when RateEngine shows its dialog, what the OK and No buttons store, and when a native
 * review is requested. SetUp freezes the clock, so each interval can be tested to the millisecond.
 * What the engine remembers between calls lives in Settings, which the tests fill beforehand and
 * read back afterwards. Review requests are counted from the calls a RecordingBridge has captured,
 * so looped tests clear those calls and reset the stored keys before each case.
 */
#include "service_fixture.h"

#include "engine/native_bridge.h"
#include "services/native_review_request.h"
#include "services/rate_btn_callback.h"
#include "services/rate_engine.h"
#include "shell/time_helper.h"
#include "ui/button.h"

namespace qx5::test {
namespace {

// One day in milliseconds: 24 * 60 * 60 * 1000. The 64-bit type matters, as 30 * kDay is
// 2,592,000,000 and would overflow a 32-bit int.
constexpr std::int64_t kDay = 86400000;

class RateEngineTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        auto recording = std::make_unique<RecordingBridge>();
        // The raw pointer is taken before ownership moves to NativeBridge, and must not be used
        // once TearDown has replaced the bridge.
        bridge = recording.get();
        NativeBridge::SetCurrent(std::move(recording));
        now = TimeHelper::LocalMillisFromDate(2026, 6, 1, 12, 0, 0);
        TimeHelper::SetNowForTests(now);
    }
    void TearDown() override
    {
        // The clock override and the bridge are shared by the whole process, so both are undone to
        // keep them from leaking into the next test.
        TimeHelper::SetNowForTests(std::nullopt);
        NativeBridge::SetCurrent(nullptr);
        ServiceTest::TearDown();
    }

    // An engine whose dialog is an object of its own with OK and No buttons (no UI host needed).
    RateEngine& Spawn(Harness& where, bool showAgain = false)
    {
        auto object = GameObject::Make("RateEngine");
        auto& engine = object->AddComponent<RateEngine>();
        engine.autoRate = false;
        engine.showAgainAfterReview = showAgain;
        engine.googleUrl = "https://store.example/qx5";
        where.GetWorld().Spawn(std::move(object));
        auto dialog = GameObject::Make("RateDialog");
        // The order of the children counts: Child(0) is wired as OK and Child(1) as No below.
        dialog->CreateChild("OK").AddComponent<Button>();
        dialog->CreateChild("No").AddComponent<Button>();
        dialog->AddComponent<RateBtnCallback>();
        GameObject& live = where.GetWorld().Spawn(std::move(dialog));
        // The dialog starts inactive, so finding it active later shows that checkShowTime opened
        // it.
        live.SetActive(false);
        where.Step();
        // The references are wired by hand after the step, and the engine is then marked as
        // initialised with this dialog.
        engine.rateDlg = &live;
        engine.okBtn = live.Child(0).GetComponent<Button>();
        engine.noBtn = live.Child(1).GetComponent<Button>();
        engine.isInited = true;
        return engine;
    }

    [[nodiscard]] int ReviewRequests() const
    {
        // Adds one for each call where both class and method match; other bridge calls do not
        // count.
        int count = 0;
        for (const JavaCall& call : bridge->Calls())
            count += call.className == NativeReviewRequest::kClass && call.member == NativeReviewRequest::kMethod;
        return count;
    }

    RecordingBridge* bridge { nullptr };
    std::int64_t now { 0 };
};

TEST_F(RateEngineTest, TheDialogShowsOnlyWhenMoreThanTheIntervalHasPassed)
{
    struct Case {
        std::string name;
        std::optional<std::string> stored; // "last_show_time"; none: absent
        bool shown;
        std::string storedAfter;
    };
    // The comparison is strict: an age of exactly 3 * kDay keeps the dialog closed, and one
    // millisecond more opens it.
    const std::string exactly = std::to_string(now - 3 * kDay);
    const std::string justOver = std::to_string(now - 3 * kDay - 1);
    // An absent key and a stored "0" differ: the first shows the dialog at once, the second only
    // writes the current time. When the interval has not passed, the stored time stays as it was,
    // so the wait still counts from the last showing.
    const Case cases[] = {
        { "fresh install shows at once", std::nullopt, true, std::to_string(now) },
        { "exactly three days ago: not yet", exactly, false, exactly },
        { "one millisecond more: shown", justOver, true, std::to_string(now) },
        { "a stored 0 starts the clock instead", "0", false, std::to_string(now) },
        { "unreadable text on a fresh engine starts the clock too", "soon", false, std::to_string(now) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::DeleteAll();
        // A world and engine per case, so no dialog state or remembered time carries over from the
        // previous one.
        Harness local;
        RateEngine& engine = Spawn(local);
        if (c.stored)
            Settings::SetString("last_show_time", *c.stored);
        engine.checkShowTime();
        EXPECT_EQ(engine.rateDlg->ActiveSelf(), c.shown);
        EXPECT_EQ(Settings::GetString("last_show_time"), c.storedAfter);
    }
    // The log is not cleared between cases, so the error from the "soon" case is still in the
    // history.
    EXPECT_TRUE(LoggedStartingWith("getLastShowTime: expected decimal milliseconds, got \"soon\"", LogLevel::Error));
}

// The store page itself opens behind the parental gate (the main scene's flow test answers it).
TEST_F(RateEngineTest, OkRatesAndStopsThePromptUnlessAskedToShowAgain)
{
    for (bool showAgain : { false, true }) {
        SCOPED_TRACE(showAgain ? "show again after review" : "once rated, never again");
        Settings::DeleteAll();
        Harness local;
        RateEngine& engine = Spawn(local, showAgain);
        engine.checkShowTime();
        ASSERT_TRUE(engine.rateDlg->ActiveSelf());
        engine.okBtn->Press();
        EXPECT_FALSE(engine.rateDlg->ActiveSelf());
        // The rating is stored on the press itself, before the gate has been answered.
        EXPECT_EQ(Settings::GetInt("is_rated"), 1);
        EXPECT_TRUE(links->Opened().empty()) << "not before the gate is answered";
        // One millisecond past the interval, so time alone would allow the dialog and only the
        // earlier rating or the show-again setting decides.
        TimeHelper::SetNowForTests(now + 3 * kDay + 1);
        engine.checkShowTime();
        EXPECT_EQ(engine.rateDlg->ActiveSelf(), showAgain);
        // Sets the clock back for the next pass, which again starts from now.
        TimeHelper::SetNowForTests(now);
    }
}

TEST_F(RateEngineTest, NoClosesTheDialogWithoutRating)
{
    RateEngine& engine = Spawn(harness);
    // SetUp emptied the settings, so this takes the fresh-install path and opens the dialog at
    // once.
    engine.checkShowTime();
    engine.noBtn->Press();
    EXPECT_FALSE(engine.rateDlg->ActiveSelf());
    // Tests for the key and not its value: a stored 0 would fail here too.
    EXPECT_FALSE(Settings::HasKey("is_rated"));
    EXPECT_TRUE(links->Opened().empty());
}

TEST_F(RateEngineTest, TheLaunchCounterRequestsAReviewOnEveryFifthStart)
{
    struct Case {
        int counter;
        bool requested;
        int after;
    };
    // The value before the increment decides: 5 requests a review and becomes 6, while 4 only
    // becomes 5. Zero is a multiple of five but requests nothing. At 1000 a review is requested
    // and the counter returns to 0.
    const Case cases[] = { { 0, false, 1 }, { 4, false, 5 }, { 5, true, 6 }, { 10, true, 11 }, { 999, false, 1000 }, { 1000, true, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter));
        bridge->ClearCalls();
        Settings::SetInt("native_review", c.counter);
        RateEngine::checkNativeReview();
        EXPECT_EQ(ReviewRequests(), c.requested ? 1 : 0);
        EXPECT_EQ(Settings::GetInt("native_review"), c.after);
    }
}

TEST_F(RateEngineTest, ExplicitReviewRequestsAreThirtyDaysApart)
{
    struct Case {
        std::string name;
        std::optional<std::int64_t> last;
        bool requested;
    };
    // Strict again: exactly 30 days is refused, one millisecond more is accepted. A missing time
    // counts as never asked.
    const Case cases[] = {
        { "never asked", std::nullopt, true },
        { "exactly 30 days ago", now - 30 * kDay, false },
        { "30 days and a millisecond ago", now - 30 * kDay - 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge->ClearCalls();
        Settings::DeleteAll();
        if (c.last)
            Settings::SetString("last_native_review_time", std::to_string(*c.last));
        RateEngine::RequestNativeReview();
        EXPECT_EQ(ReviewRequests(), c.requested ? 1 : 0);
        // An accepted request stores the current time, from which the next 30 days are counted.
        if (c.requested)
            EXPECT_EQ(Settings::GetString("last_native_review_time"), std::to_string(now));
    }
}

} // namespace
} // namespace qx5::test
