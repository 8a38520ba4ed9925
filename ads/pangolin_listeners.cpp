#include "pangolin_listeners.h"

#include "engine/log.h"

#include <algorithm>
#include <array>

using namespace qx5;

namespace {

struct DownloadText {
    AdEventType type;
    std::string_view text;
    LogLevel level;
};

constexpr std::array kDownloadTexts {
    DownloadText { AdEventType::DownloadActive, "下载中，点击下载区域暂停", LogLevel::Message },
    DownloadText { AdEventType::DownloadPaused, "下载暂停，点击下载区域继续", LogLevel::Message },
    DownloadText { AdEventType::DownloadFailed, "下载失败，点击下载区域重新下载", LogLevel::Error },
    DownloadText { AdEventType::DownloadFinished, "下载完成", LogLevel::Message },
    DownloadText { AdEventType::Installed, "安装完成，点击下载区域打开", LogLevel::Message },
};

} // namespace

void LogDownloadEvent(const AdEvent& event)
{
    auto found = std::ranges::find(kDownloadTexts, event.type, &DownloadText::type);
    if (found != kDownloadTexts.end())
        Log::Write(found->level, found->text);
}

std::string_view BoolText(bool value) { return value ? "True" : "False"; }

bool LogEventText(std::span<const AdEventText> table, const AdEvent& event, std::string_view prefix, std::string_view suffix)
{
    auto found = std::ranges::find(table, event.type, &AdEventText::type);
    if (found == table.end())
        return false;
    Log::Write(found->level, std::string(prefix) + std::string(found->text) + std::string(suffix));
    return true;
}
