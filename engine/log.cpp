#include "log.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

namespace qx5 {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Callback>> callbacks;
    std::vector<LogEntry> history;
    int nextId { 1 };
    std::atomic<bool> quiet { false };
    bool dispatching { false };
    // The log's history and callbacks belong to the thread that first used it (the game's main
    // thread); entries written on other threads (Java listeners) wait here for it.
    std::thread::id mainThread { std::this_thread::get_id() };
    std::mutex pendingLock;
    std::vector<LogEntry> pending;
};

LogState& State()
{
    // Built on first use, so code that logs during static initialisation already finds it ready.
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

namespace {

bool OnMainThread() { return std::this_thread::get_id() == State().mainThread; }

void Record(LogEntry entry)
{
    auto& state = State();
    // A program that warns every frame (a refused move in a loop) must not grow memory for as
    // long as it runs: past the cap, the older half goes.
    if (state.history.size() >= Log::kMaxHistory)
        state.history.erase(state.history.begin(), state.history.begin() + std::ptrdiff_t(Log::kMaxHistory / 2));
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

} // namespace

void Log::DeliverPending()
{
    auto& state = State();
    if (!OnMainThread())
        return;
    std::vector<LogEntry> pending;
    {
        std::lock_guard lock(state.pendingLock);
        pending.swap(state.pending);
    }
    for (LogEntry& entry : pending)
        Record(std::move(entry));
}

void Log::Write(LogLevel level, std::string_view text, std::string_view stackText)
{
    auto& state = State();
    LogEntry entry { level, std::string(text), std::string(stackText) };
    if (!state.quiet)
        std::fprintf(stderr, "[%.*s] %.*s\n", int(LogLevelName(level).size()), LogLevelName(level).data(), int(text.size()), text.data());
    if (!OnMainThread()) {
        std::lock_guard lock(state.pendingLock);
        state.pending.push_back(std::move(entry));
        return;
    }
    DeliverPending();
    Record(std::move(entry));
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
const std::vector<LogEntry>& Log::History()
{
    DeliverPending();
    return State().history;
}
void Log::ClearHistory() { State().history.clear(); }

} // namespace qx5
