#pragma once
// The log: levels, message and stack text, and callbacks other parts register
// (the crash log listens here). Messages also go to standard error, except in quiet mode.
//
// Any thread may write (Java calls listeners on threads of its own). The history and the
// callbacks belong to the thread that first used the log, the game's main thread: entries
// from other threads reach them at the main thread's next write, history read or frame.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx5 {

enum class LogLevel { Message, Warning, Error, Assertion, Exception };

// One logged entry as callbacks receive it.
struct LogEntry {
    LogLevel level;
    std::string message;
    std::string stackText;
};

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Callback = std::function<void(const LogEntry&)>;

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Assertion(std::string_view text);
    // A failure caught by the engine: its message and the stack text at the throw.
    static void Exception(std::string_view text, std::string_view stackText);
    static void Write(LogLevel level, std::string_view text, std::string_view stackText = {});
    // On the main thread: hands the entries other threads wrote to the history and callbacks.
    static void DeliverPending();

    // Returns an id for RemoveCallback.
    static int AddCallback(Callback callback);
    static void RemoveCallback(int id);

    // Quiet: nothing is echoed to standard error (the command-line runner reports as JSON).
    static void SetQuiet(bool quiet);
    // The entries since start or the last ClearHistory, oldest first (tests and the runner read
    // it); at most kMaxHistory, the older half dropped when it is full.
    static constexpr std::size_t kMaxHistory = 10000;
    [[nodiscard]] static const std::vector<LogEntry>& History();
    static void ClearHistory();
};

} // namespace qx5
