#pragma once
// RateEngine: asks the user to rate the app at most once every dayInterval days, with the rate
// dialog on the shell panel, and counts launches for the platform's own review request.
// All times are shell milliseconds (TimeHelper), stored as decimal text.
#include "engine/component.h"

#include <cstdint>
#include <string>

namespace qx5 {
class Button;
}

class RateEngine : public qx5::Component {
public:
    QX5_COMPONENT(RateEngine)

    void OnFirstFrame() override;

    // Shows the dialog when it is due.
    void checkShowTime();
    // Activates the dialog and records the showing time.
    void showRateDlg();
    void dismissRateDlg();
    // The launch counter: a review request at 5, 10, ..., 1000, then it starts over.
    static void checkNativeReview();
    // A review request when more than 30 days passed since the last explicit one.
    static void RequestNativeReview();

    std::string googleUrl;
    bool autoCheck { false };
    bool showAgainAfterReview { false };
    std::int32_t dayInterval { 3 };
    bool autoRate { true };
    qx5::Ref<qx5::GameObject> rateDlg;
    qx5::Ref<qx5::Button> okBtn;
    qx5::Ref<qx5::Button> noBtn;
    std::int64_t lastShowTime { 0 };
    bool isInited { false };

    static qx5::Ref<RateEngine> sInstance;
    static constexpr std::int64_t sDayInMillySecond = 86400000;
    static constexpr std::int64_t kNativeReviewIntervalMs = 2592000000;

private:
    void setLastShowTime();
    void FetchDialog();
};
