#pragma once
// Java classes of the app's Java side that the ad code calls.
#include <string_view>

inline constexpr std::string_view kHuaweiAdManagerClass = "com.zelt.lib.HuaweiAdManager";
inline constexpr std::string_view kHuaweiAdListenerInterface = "com.zelt.lib.HuaweiAdListener";
inline constexpr std::string_view kSplashAdManagerClass = "com.bytedance.android.SplashAdManager";
