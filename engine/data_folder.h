#pragma once
// The app's persistent data folder: settings, saved programs, custom block templates, the crash
// log. Every command takes `--data-dir DIR` so tests and tools can point it at a folder of their own.
//
// Implemented: the folder given on the command line, else `$XDG_DATA_HOME/qx5`, else
// `~/.local/share/qx5` (home from $HOME, else the password database); created on first use.
// Not yet: Android's app-private folder (the bridge will hand it to Set).
#include <filesystem>
#include <string>
#include <string_view>

namespace qx5 {

class DataFolder {
public:
    // Uses `path` from now on; an empty path goes back to the user's default folder.
    static void Set(std::filesystem::path path);
    // The folder in use, created when it is first asked for (a failure to create it is logged once).
    [[nodiscard]] static std::filesystem::path Path();

    // The choice itself, without touching the environment or the disk. Each source counts only
    // when it is set; XDG_DATA_HOME also only when absolute, as the XDG base directory rules say.
    // Empty when no source is usable.
    [[nodiscard]] static std::filesystem::path Choose(const std::filesystem::path& explicitPath,
        std::string_view xdgDataHome, std::string_view home);
};

// What ParseDataDirOption took out of the arguments.
struct DataDirOption {
    std::filesystem::path folder; // empty when the option was not given
    std::string error;            // empty unless the option was malformed
};

// Takes `--data-dir DIR` or `--data-dir=DIR` out of argv (argc shrinks, argv[argc] stays null)
// and hands DIR to DataFolder::Set. The last one given wins.
[[nodiscard]] DataDirOption ParseDataDirOption(int& argc, char** argv);

} // namespace qx5
