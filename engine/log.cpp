#include "log.h"

#include <cstddef>
#include <cstdio>
#include <utility>

namespace qx5 {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Callback>> callbacks;
    std::vector<LogEntry> history;
    int nextId { 1 };
    bool quiet { false };
    bool dispatching { false };
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Message: return "message";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Assertion: return "assertion";
    case LogLevel::Exception: return "exception";
    }
    return "unknown";
}

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Assertion(std::string_view text) { Write(LogLevel::Assertion, text); }
void Log::Exception(std::string_view text, std::string_view stackText) { Write(LogLevel::Exception, text, stackText); }

void Log::Write(LogLevel level, std::string_view text, std::string_view stackText)
{
    auto& state = State();
    LogEntry entry { level, std::string(text), std::string(stackText) };
    if (!state.quiet)
        std::fprintf(stderr, "[%.*s] %.*s\n", int(LogLevelName(level).size()), LogLevelName(level).data(), int(text.size()), text.data());
    // A program that warns every frame (a refused move in a loop) must not grow memory for as
    // long as it runs: past the cap, the older half goes.
    if (state.history.size() >= kMaxHistory)
        state.history.erase(state.history.begin(), state.history.begin() + std::ptrdiff_t(kMaxHistory / 2));
    state.history.push_back(entry);
    // A callback that logs must not recurse into the callbacks again.
    if (state.dispatching)
        return;
    state.dispatching = true;
    auto callbacks = state.callbacks;
    for (auto& [id, callback] : callbacks)
        callback(entry);
    state.dispatching = false;
}

int Log::AddCallback(Callback callback)
{
    auto& state = State();
    state.callbacks.emplace_back(state.nextId, std::move(callback));
    return state.nextId++;
}

void Log::RemoveCallback(int id)
{
    auto& callbacks = State().callbacks;
    std::erase_if(callbacks, [id](auto& entry) { return entry.first == id; });
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
const std::vector<LogEntry>& Log::History() { return State().history; }
void Log::ClearHistory() { State().history.clear(); }

} // namespace qx5
