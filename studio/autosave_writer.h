#pragma once
// AutosaveWriter: writes autosave records on a thread of its own, so a frame only hands over
// the text it captured. Records that arrive while one is being written are merged: only the
// newest is written next. The destructor writes what is still waiting, then stops.
#include "studio/autosave_file.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class AutosaveWriter {
public:
    explicit AutosaveWriter(std::filesystem::path path);
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;
    ~AutosaveWriter();

    void Submit(AutosaveRecord record);
    // Blocks until every record submitted so far is written (or failed).
    void Flush();
    // The last write's failure; empty after a success.
    [[nodiscard]] std::string LastError() const;
    // Records written since the writer started.
    [[nodiscard]] int Written() const;

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    void Run();

    std::filesystem::path _path;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::optional<AutosaveRecord> _pending;
    bool _busy { false };
    bool _stopping { false };
    std::string _lastError;
    int _written { 0 };
    std::thread _thread;
};
