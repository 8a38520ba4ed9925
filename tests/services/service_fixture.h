#pragma once
// What every services test starts from: an empty in-memory settings store, a fresh data folder,
// an empty log, links recorded instead of opened, and a world stepped at 60 frames a second.
#include "support/harness.h"

#include "engine/data_folder.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/url_handler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

namespace qx5::test {

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::Close();
        Settings::DeleteAll();
        _dataFolder = std::filesystem::temp_directory_path()
            / ("qx5_services_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        DataFolder::Set(_dataFolder);
        Log::SetQuiet(true);
        Log::ClearHistory();
        auto recorder = std::make_unique<RecordingUrlHandler>();
        links = recorder.get();
        UrlHandler::SetCurrent(std::move(recorder));
    }

    void TearDown() override
    {
        UrlHandler::SetCurrent(nullptr);
        DataFolder::Set({});
        std::filesystem::remove_all(_dataFolder);
    }

    [[nodiscard]] std::filesystem::path DataPath() const { return _dataFolder; }

    // True when a log entry's message equals text (at any level, or at the one given).
    [[nodiscard]] static bool Logged(std::string_view text)
    {
        for (const LogEntry& entry : Log::History())
            if (entry.message == text)
                return true;
        return false;
    }
    [[nodiscard]] static bool LoggedStartingWith(std::string_view prefix, LogLevel level)
    {
        for (const LogEntry& entry : Log::History())
            if (entry.level == level && entry.message.starts_with(prefix))
                return true;
        return false;
    }

    // Steps frames until done() or `seconds` of wall time pass, with a short sleep between frames
    // so the server's threads get their turn; true when done() held.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) { return StepUntil(harness, done, seconds); }
    static bool StepUntil(Harness& harness, const std::function<bool()>& done, double seconds = 10)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps until no request is running any more.
    static bool StepUntilIdle(Harness& harness, double seconds = 10)
    {
        return StepUntil(harness, [] { return Http::RunningCount() == 0; }, seconds);
    }
    bool StepUntilIdle(double seconds = 10) { return StepUntilIdle(harness, seconds); }

    Harness harness;
    RecordingUrlHandler* links { nullptr };

private:
    std::filesystem::path _dataFolder;
};

} // namespace qx5::test
