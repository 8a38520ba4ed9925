#pragma once
// What the five Pangle wrappers share: the app-download listener, the download type their slots
// ask for, the texts of booleans in their logs, and listeners that reach a wrapper only while it
// lives (the SDK may call back after the component holding the wrapper is gone).
#include "ad_sdk.h"

#include "engine/log.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

// The one download listener of every kind of ad: it only logs.
void LogDownloadEvent(const AdEvent& event);

// 1 asks the user before an app download starts, 0 downloads without asking.
[[nodiscard]] constexpr int DownloadTypeFor(bool showDownloadConfirmDialog) { return showDownloadConfirmDialog ? 1 : 0; }

// "True" or "False", as the ad logs write booleans.
[[nodiscard]] std::string_view BoolText(bool value);

// One row of a wrapper's log table: the text an event type logs, and at which level.
struct AdEventText {
    AdEventType type;
    std::string_view text;
    qx5::LogLevel level { qx5::LogLevel::Message };
};
// Logs prefix, the text of the event's row and suffix; an event missing from the table is
// ignored. Returns whether it logged.
bool LogEventText(std::span<const AdEventText> table, const AdEvent& event, std::string_view prefix = {}, std::string_view suffix = {});

// A listener calling the member of the wrapper while it lives.
template<class Wrapper, class... Args>
[[nodiscard]] auto WhileAlive(const std::shared_ptr<Wrapper>& wrapper, void (Wrapper::*member)(Args...))
{
    return [weak = std::weak_ptr<Wrapper>(wrapper), member](Args... args) {
        if (auto alive = weak.lock())
            ((*alive).*member)(std::forward<Args>(args)...);
    };
}
