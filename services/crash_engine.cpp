#include "crash_engine.h"

#include "stored_time.h"

#include "engine/data_folder.h"
#include "engine/settings.h"
#include "shell/time_helper.h"

namespace {

// The record's type names; messages and warnings have none and are not recorded.
std::string_view RecordTypeName(qx5::LogLevel level)
{
    switch (level) {
    case qx5::LogLevel::Error: return "Error";
    case qx5::LogLevel::Assertion: return "Assert";
    case qx5::LogLevel::Exception: return "Exception";
    default: return {};
    }
}

} // namespace

void CrashEngine::OnCreated()
{
    qx5::Ref<CrashEngine> self(this);
    _callbackId = qx5::Log::AddCallback([self](const qx5::LogEntry& entry) {
        if (self)
            self->HandleException(entry.message, entry.stackText, entry.level);
    });
    std::filesystem::path path = qx5::DataFolder::Path() / kFileName;
    mWriter = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*mWriter) {
        mWriter.reset();
        qx5::Log::Warning("CrashEngine: could not open \"" + path.string() + "\"; errors are not recorded");
    }
}

void CrashEngine::OnDestroyed()
{
    mWriter.reset();
    qx5::Log::RemoveCallback(_callbackId);
    _callbackId = -1;
}

void CrashEngine::HandleException(std::string_view condition, std::string_view stackTrace, qx5::LogLevel type)
{
    std::string_view typeName = RecordTypeName(type);
    if (typeName.empty())
        return;
    ++mExceptionCount;
    if (mWriter) {
        *mWriter << typeName << ": " << condition << "\n" << stackTrace << "\n";
        mWriter->flush();
    }
    if (!_handling)
        checkUpload();
}

void CrashEngine::checkUpload()
{
    _handling = true;
    std::int64_t now = TimeHelper::getCurTimeInMillySecond();
    std::int64_t last = getLastTime();
    _handling = false;
    if (now - last > UPLOAD_TIME_INTERVAL || mExceptionCount > 5)
        qx5::Settings::SetString(KEY_UPLOAD_TIME, std::to_string(now));
}

std::int64_t CrashEngine::getLastTime() const
{
    std::string stored = qx5::Settings::GetString(KEY_UPLOAD_TIME, "0");
    if (std::optional<std::int64_t> value = ParseStoredTime(stored))
        return *value;
    qx5::Log::Error("getLastTime: expected decimal milliseconds in \"upload_time\", got \"" + stored + "\"");
    return 0;
}
