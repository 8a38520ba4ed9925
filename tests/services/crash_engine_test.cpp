/*
 * Checks how CrashEngine listens to the log: which entries reach its text file, when it renews the
 * stored upload stamp, and that it stops once destroyed. The clock is fixed in SetUp before any
 * engine exists, so ages can be stated to the millisecond. Tests log entries, then read the file,
 * Settings or the engine's counter.
 */
#include "service_fixture.h"

#include "services/crash_engine.h"
#include "shell/time_helper.h"

#include <fstream>
#include <sstream>

namespace qx5::test {
namespace {

class CrashEngineTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        now = TimeHelper::LocalMillisFromDate(2026, 6, 1, 12, 0, 0);
        TimeHelper::SetNowForTests(now);
    }
    void TearDown() override
    {
        // The fixed time is shared state and has to be given up, or later tests would run with a
        // stopped clock.
        TimeHelper::SetNowForTests(std::nullopt);
        ServiceTest::TearDown();
    }

    CrashEngine& Spawn()
    {
        auto object = GameObject::Make("CrashEngine");
        auto& engine = object->AddComponent<CrashEngine>();
        harness.GetWorld().Spawn(std::move(object));
        harness.Step();
        return engine;
    }

    [[nodiscard]] std::string CrashLog() const
    {
        // If the file does not exist the stream copies nothing, so an empty result means either no
        // file or an empty one.
        std::ifstream file(DataPath() / "plexaexception.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::int64_t now { 0 };
};

TEST_F(CrashEngineTest, ErrorsAssertionsAndExceptionsAreRecordedAndNothingElse)
{
    // The engine must start from an empty record: this line may not appear in the expected text
    // below.
    std::ofstream(DataPath() / "plexaexception.txt") << "left from the last run\n";
    CrashEngine& engine = Spawn();
    Log::Message("hello");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Assertion("expected 2");
    Log::Exception("thrown", "at Step\nat Main");
    // Each record is type and message, a newline, the stack, and another newline. Without a stack
    // this leaves a blank line.
    EXPECT_EQ(CrashLog(), "Error: broken\n\nAssert: expected 2\n\nException: thrown\nat Step\nat Main\n");
    EXPECT_EQ(engine.mExceptionCount, 3);
}

TEST_F(CrashEngineTest, TheUploadStampRefreshesAfterTwelveHoursOrAfterTheFifthError)
{
    constexpr std::int64_t kTwelveHours = 43200000;
    struct Case {
        std::string name;
        std::string stored;
        int errors;
        bool refreshed;
    };
    // Both limits are strict: an age of exactly 43200000 ms keeps the stamp and 43200001 renews
    // it; five errors keep it and the sixth renews it.
    const Case cases[] = {
        { "exactly twelve hours old", std::to_string(now - kTwelveHours), 1, false },
        { "a millisecond older", std::to_string(now - kTwelveHours - 1), 1, true },
        { "five errors minutes after a stamp", std::to_string(now - 60000), 5, false },
        { "the sixth error", std::to_string(now - 60000), 6, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetString("upload_time", c.stored);
        Harness local;
        auto object = GameObject::Make("CrashEngine");
        object->AddComponent<CrashEngine>();
        local.GetWorld().Spawn(std::move(object));
        Settings::SetString("upload_time", c.stored); // the first frame's check is not the one tested
        for (int i = 0; i < c.errors; ++i)
            Log::Error("error " + std::to_string(i));
        EXPECT_EQ(Settings::GetString("upload_time"), c.refreshed ? std::to_string(now) : c.stored);
    }
}

TEST_F(CrashEngineTest, AnUnreadableStampIsLoggedTakenAsZeroAndRecordedOnce)
{
    // Taken as zero, the stamp is far older than twelve hours and becomes the current time. The
    // engine hears its own error too, and must record it just once.
    Settings::SetString("upload_time", "yesterday");
    Spawn();
    EXPECT_EQ(Settings::GetString("upload_time"), std::to_string(now));
    EXPECT_EQ(CrashLog(), "Error: getLastTime: expected decimal milliseconds in \"upload_time\", got \"yesterday\"\n\n");
}

TEST_F(CrashEngineTest, ADestroyedEngineStopsListening)
{
    CrashEngine& engine = Spawn();
    DestroyImmediate(engine.Owner());
    Log::Error("after");
    EXPECT_EQ(CrashLog(), "");
}

} // namespace
} // namespace qx5::test
