#pragma once
// The autosave file: the program a child is building, kept in the data folder at every change
// so that nothing is lost by Back, a crash or a closed window.
//
// JSON: { "autosave": 1, "change": N, "capturedAtMs": T, "variables": [names], "code": text }
// where "code" is the code-file text, N counts the changes written by the process that wrote
// it, and T is the wall-clock time (ms since 1970) at which the program was in that state.
// A file is replaced whole: the text goes to a temporary file beside it, which is flushed to
// the disk, renamed over it, and the folder is flushed too; a crash at any moment leaves either
// the old file or the new one.
#include "studio/history.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct AutosaveRecord {
    ProgramState program;
    std::int64_t change { 0 };
    std::int64_t capturedAtMs { 0 };
};

// "[data folder]/Qexlo/Autosave/program.json".
[[nodiscard]] std::filesystem::path AutosavePath();

[[nodiscard]] std::string FormatAutosave(const AutosaveRecord& record);
// None for text that is not a whole autosave record.
[[nodiscard]] std::optional<AutosaveRecord> ParseAutosave(std::string_view text);
// The record at path; none when there is no file or it is not a record.
[[nodiscard]] std::optional<AutosaveRecord> ReadAutosave(const std::filesystem::path& path);

// Writes text to path atomically and durably (temporary file, fsync, rename, fsync of the
// folder), creating the folder; false with the system's message in error on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);
