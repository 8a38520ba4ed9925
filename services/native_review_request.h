#pragma once
// NativeReviewRequest: the platform's in-app review request, through the native bridge.
// Android serves the call with its review flow; the desktop bridge opens the rate engine's store
// link behind the parental gate (see InstallServiceDesktopBridge).
#include <string_view>

class NativeReviewRequest {
public:
    // The Java class and static method the request calls, with the current activity.
    static constexpr std::string_view kClass = "com.qx5.player.ReviewRequest";
    static constexpr std::string_view kMethod = "requestReview";

    static void RequestReview();
};
