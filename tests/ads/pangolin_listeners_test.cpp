/*
 * Feeds download events straight to LogDownloadEvent, without an ad or a load, and checks the text
 * and level of each line.
 */
#include "ads_fixture.h"

#include "ads/pangolin_listeners.h"

using namespace qx5;

namespace {

TEST_F(AdsTest, DownloadListenerLogsEachStateAtItsLevel)
{
    struct Case {
        AdEventType type;
        const char* text;
        LogLevel level;
    };
    const Case cases[] {
        { AdEventType::DownloadActive, "下载中，点击下载区域暂停", LogLevel::Message },
        { AdEventType::DownloadPaused, "下载暂停，点击下载区域继续", LogLevel::Message },
        { AdEventType::DownloadFailed, "下载失败，点击下载区域重新下载", LogLevel::Error },
        { AdEventType::DownloadFinished, "下载完成", LogLevel::Message },
        { AdEventType::Installed, "安装完成，点击下载区域打开", LogLevel::Message },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Log::ClearHistory();
        LogDownloadEvent({ .type = c.type });
        // Has to be an ASSERT: the lines below index the first entry, which would not exist if
        // nothing had been logged.
        ASSERT_EQ(Log::History().size(), 1u);
        EXPECT_EQ(Log::History()[0].message, c.text);
        EXPECT_EQ(Log::History()[0].level, c.level);
    }
    Log::ClearHistory();
    // An idle download is the silent state: it adds no line at any level.
    LogDownloadEvent({ .type = AdEventType::DownloadIdle });
    EXPECT_TRUE(Log::History().empty());
}

} // namespace
