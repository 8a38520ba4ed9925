#pragma once
// The log texts of the express ads' interaction listener (banner and interstitial), without the
// prefix naming the kind ("banner express", "inter express") and the listener's type after them.
#include "pangolin_listeners.h"

// The type that the express ads' interaction listener was made with; it follows every text.
inline constexpr int kExpressListenerType = 1;

inline constexpr AdEventText kExpressInteractionTexts[] {
    { AdEventType::Clicked, " OnAdClicked,type:" },
    { AdEventType::Shown, " OnAdShow,type:" },
    { AdEventType::RenderFailed, " OnAdViewRenderError,type:" },
    { AdEventType::RenderSucceeded, " OnAdViewRenderSucc,type:" },
    { AdEventType::Closed, " OnAdClose,type:" },
    { AdEventType::Removed, " onAdRemoved,type:" },
};

// Logs an interaction event of an express ad: prefix, text, listener type.
inline void LogExpressInteraction(std::string_view prefix, const AdEvent& event)
{
    LogEventText(kExpressInteractionTexts, event, prefix, std::to_string(kExpressListenerType));
}
