#pragma once
// CrashEngine: writes every error, assertion and exception of the log to "plexaexception.txt"
// in the data folder (a fresh file per engine, flushed after each record) and keeps the
// "upload_time" stamp: refreshed when more than 12 hours old, or on every error after the fifth.
#include "engine/component.h"
#include "engine/log.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>

class CrashEngine : public qx5::Component {
public:
    QX5_COMPONENT(CrashEngine)

    // Copies share nothing: each live engine opens its own file.
    CrashEngine() = default;
    CrashEngine(const CrashEngine& other) : Component(other) { }

    void OnCreated() override;
    void OnFirstFrame() override { checkUpload(); }
    void OnDestroyed() override;

    // The log callback: records errors, assertions and exceptions; ignores the rest.
    void HandleException(std::string_view condition, std::string_view stackTrace, qx5::LogLevel type);
    void checkUpload();
    // Stored "upload_time" (default "0"); unreadable text is logged and taken as 0.
    [[nodiscard]] std::int64_t getLastTime() const;

    std::unique_ptr<std::ofstream> mWriter;
    std::int32_t mExceptionCount { 0 };

    static constexpr std::string_view KEY_UPLOAD_TIME = "upload_time";
    static constexpr std::int64_t UPLOAD_TIME_INTERVAL = 43200000;
    static constexpr std::string_view kFileName = "plexaexception.txt";

private:
    int _callbackId { -1 };
    // An error logged while the stamp is read (an unreadable stamp) is written, not handled again.
    bool _handling { false };
};
