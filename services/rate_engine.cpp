/*
 * Decides on the engine's first frame whether the rate dialog is due and whether to ask for the
 * platform's review, keeping the state in qx5::Settings so that it survives restarts. The dialog
 * comes from UIEngine when it is first due and stays in rateDlg; its buttons reach this engine
 * through sInstance. The two review paths are independent: checkNativeReview goes by a launch
 * count, RequestNativeReview by a stored time, and neither touches the other's setting.
 */
#include "rate_engine.h"

#include "native_review_request.h"
#include "stored_time.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "shell/time_helper.h"
#include "shell/ui_engine.h"
#include "ui/button.h"

#include <exception>

qx5::Ref<RateEngine> RateEngine::sInstance;

namespace {

constexpr std::string_view kIsRated = "is_rated";
constexpr std::string_view kLastShowTime = "last_show_time";
constexpr std::string_view kNativeReview = "native_review";
constexpr std::string_view kLastNativeReviewTime = "last_native_review_time";
constexpr int kNativeReviewEvery = 5;
constexpr int kNativeReviewCounterMax = 1000;

// Asks for a review; what the request throws is swallowed, and then nothing is stored.
void RequestAndStamp()
{
    try {
        NativeReviewRequest::RequestReview();
    } catch (const std::exception&) {
        return;
    }
    qx5::Settings::SetString(kLastNativeReviewTime, std::to_string(TimeHelper::getCurTimeInMillySecond()));
}

} // namespace

void RateEngine::OnFirstFrame()
{
    // Registered before the checks: the desktop's answer to a review request reads googleUrl
    // through sInstance.
    sInstance = this;
    if (autoCheck)
        checkShowTime();
    if (autoRate)
        checkNativeReview();
}

void RateEngine::checkShowTime()
{
    if (qx5::Settings::GetInt(kIsRated, 0) == 1 && !showAgainAfterReview)
        return;
    std::int64_t now = TimeHelper::getCurTimeInMillySecond();
    std::string stored = qx5::Settings::GetString(kLastShowTime);
    // With nothing stored, a new engine's lastShowTime is still 0, so the whole of now counts as
    // elapsed time.
    if (!stored.empty()) {
        if (std::optional<std::int64_t> parsed = ParseStoredTime(stored)) {
            lastShowTime = *parsed;
            qx5::Log::Message("getLastShowTime:" + std::to_string(lastShowTime));
        } else {
            qx5::Log::Error("getLastShowTime: expected decimal milliseconds, got \"" + stored + "\"");
        }
        // A stored 0, or unreadable text on a new engine, restarts the wait from the present: the
        // difference below is then not positive, and the dialog stays away for a full interval.
        if (lastShowTime == 0)
            setLastShowTime();
    }
    // With dayInterval 3 the limit is 259200000 ms; exactly three days is still too early, one
    // millisecond more is due.
    if (now - lastShowTime <= std::int64_t(dayInterval) * sDayInMillySecond)
        return;
    if (!isInited)
        FetchDialog();
    showRateDlg();
}

void RateEngine::FetchDialog()
{
    if (UIEngine::sInstance)
        rateDlg = UIEngine::sInstance->setupRateDialog();
    std::vector<qx5::Button*> buttons;
    if (rateDlg)
        buttons = rateDlg->GetComponentsInChildren<qx5::Button>(qx5::IncludeInactive::Yes);
    // The same order RateBtnCallback binds by: first OK, second No.
    okBtn = buttons.size() > 0 ? buttons[0] : nullptr;
    noBtn = buttons.size() > 1 ? buttons[1] : nullptr;
    if (!rateDlg)
        qx5::Log::Exception("RateEngine: expected a rate dialog from the UI host, got none", "");
    if (!okBtn)
        qx5::Log::Exception("RateEngine: expected an OK button (the first) in the rate dialog", "");
    if (!noBtn)
        qx5::Log::Exception("RateEngine: expected a No button (the second) in the rate dialog", "");
    isInited = true;
}

void RateEngine::showRateDlg()
{
    if (rateDlg)
        rateDlg->SetActive(true);
    setLastShowTime();
}

void RateEngine::dismissRateDlg()
{
    if (rateDlg)
        rateDlg->SetActive(false);
}

void RateEngine::setLastShowTime()
{
    lastShowTime = TimeHelper::getCurTimeInMillySecond();
    qx5::Settings::SetString(kLastShowTime, std::to_string(lastShowTime));
}

void RateEngine::checkNativeReview()
{
    int count = qx5::Settings::GetInt(kNativeReview, 0);
    // count is the value before this launch is added: starting from 0, the sixth launch reads 5
    // and makes the first request.
    if (count >= 1 && count % kNativeReviewEvery == 0) {
        try {
            NativeReviewRequest::RequestReview();
        } catch (const std::exception&) {
        }
    }
    // At 1000 the request above is still made, then 1001 exceeds the maximum and 0 is stored.
    qx5::Settings::SetInt(kNativeReview, count + 1 > kNativeReviewCounterMax ? 0 : count + 1);
}

void RateEngine::RequestNativeReview()
{
    std::int64_t now = TimeHelper::getCurTimeInMillySecond();
    std::string stored = qx5::Settings::GetString(kLastNativeReviewTime);
    if (stored.empty()) {
        RequestAndStamp();
        return;
    }
    std::optional<std::int64_t> last = ParseStoredTime(stored);
    if (!last)
        qx5::Log::Error("RequestNativeReview: expected decimal milliseconds, got \"" + stored + "\"");
    // An unreadable time counts as 0 here. Exactly 30 days is still too soon.
    if (now - last.value_or(0) <= kNativeReviewIntervalMs)
        return;
    RequestAndStamp();
}
