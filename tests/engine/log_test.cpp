// The log takes entries from any thread (Java calls listeners, which log, on threads of its
// own) and hands them to the history and callbacks on the main thread only.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace qx5 {
namespace {

TEST(Log, EntriesOfOtherThreadsReachTheCallbacksOnTheMainThread)
{
    Log::ClearHistory();
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    int id = Log::AddCallback([&](const LogEntry& entry) {
        seen.push_back(entry.message);
        threads.push_back(std::this_thread::get_id());
    });
    std::thread java([] {
        for (int i = 0; i < 1000; ++i)
            Log::Message("from java");
    });
    java.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs on the writing thread";

    Log::DeliverPending();
    Log::RemoveCallback(id);
    ASSERT_EQ(seen.size(), 1000u);
    EXPECT_EQ(seen.front(), "from java");
    for (std::thread::id thread : threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(Log::History().size(), 1000u);
}

} // namespace
} // namespace qx5
