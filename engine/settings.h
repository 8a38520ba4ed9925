#pragma once
// Stored settings: integers and strings by key, kept in one SQLite file ("settings.sqlite") in
// the data folder.
//
// Implemented:
//  - every write is its own committed transaction (WAL journal, synchronous=FULL), so a value is
//    on disk when the call returns and survives a killed process;
//  - a file SQLite cannot read is moved aside as "settings.sqlite.corrupt-<UTC time>", the error
//    is logged with the file and SQLite's message, and the app goes on with empty settings;
//  - keys only ever reach SQLite as bound parameters;
//  - before Open (headless tools with no data folder) settings live in memory for the process.
// Not yet:
//  - floats (nothing stores one);
//  - use from more than one thread: call it from the main thread only;
//  - merging values written before Open into the file: Open drops them.
#include <filesystem>
#include <string>
#include <string_view>

namespace qx5 {

// A key holds either an integer or a string. Reading a key as the other type gives the default,
// as if the key were absent; writing it as the other type replaces it.
class Settings {
public:
    // Switches to "settings.sqlite" in `folder` (created when missing), closing what was open
    // before. False when the file cannot be used (logged); settings then stay in memory.
    static bool Open(const std::filesystem::path& folder);
    // Back to an empty in-memory store; the file keeps its contents.
    static void Close();
    // The file in use, or empty while settings are in memory.
    [[nodiscard]] static std::filesystem::path FilePath();

    // The integer under `key`; `defaultValue` when the key is absent or holds a string.
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores and commits; a failure is logged and the old value stays.
    static void SetInt(std::string_view key, int value);
    // The string under `key`; `defaultValue` when the key is absent or holds an integer.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Stores and commits; any bytes, the empty string included, are kept as given.
    static void SetString(std::string_view key, std::string_view value);
    // True for a key of either type.
    [[nodiscard]] static bool HasKey(std::string_view key);
    // Removes one key; an absent key is not an error.
    static void DeleteKey(std::string_view key);
    // Removes every key, in the file too.
    static void DeleteAll();
};

} // namespace qx5
