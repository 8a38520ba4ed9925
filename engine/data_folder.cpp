/*
 * Works out the persistent data folder afresh on each request, from an explicit path, then the
 * environment, then the home folder, and creates it when the choice differs from the last one
 * handled. The command-line parser supplies the explicit path, so it has to run before the first
 * request for the option to govern them all. One mutex guards both the explicit path and the
 * remembered folder.
 */
#include "data_folder.h"

#include "log.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace qx5 {
namespace {

constexpr std::string_view FolderName = "qx5";
constexpr std::string_view Option = "--data-dir";

struct FolderState {
    std::mutex mutex;
    std::filesystem::path explicitPath;
    std::filesystem::path created; // the last folder made sure of, so each is created once
};

FolderState& State()
{
    static FolderState state;
    return state;
}

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable becomes an empty view, since a string_view must not be built from null.
    return value ? value : "";
}

// $HOME wins over the password database, as the shell itself does.
std::string HomeFolder()
{
    if (auto home = Environment("HOME"); !home.empty())
        return std::string(home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

std::filesystem::path DefaultFolder(const std::filesystem::path& explicitPath)
{
    auto chosen = DataFolder::Choose(explicitPath, Environment("XDG_DATA_HOME"), HomeFolder());
    if (!chosen.empty())
        return chosen;
    Log::Error("DataFolder: expected $XDG_DATA_HOME or a home folder; using \"qx5-data\" in the current folder");
    return "qx5-data";
}

} // namespace

void DataFolder::Set(std::filesystem::path path)
{
    std::lock_guard lock(State().mutex);
    State().explicitPath = std::move(path);
}

std::filesystem::path DataFolder::Path()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::filesystem::path folder = DefaultFolder(state.explicitPath);
    if (folder == state.created)
        return folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Error("DataFolder: could not create \"" + folder.string() + "\": " + error.message());
    // Recorded even after a failure, so the same folder is not retried and logged again on the
    // next call.
    state.created = folder;
    return folder;
}

std::filesystem::path DataFolder::Choose(const std::filesystem::path& explicitPath, std::string_view xdgDataHome,
    std::string_view home)
{
    if (!explicitPath.empty())
        return explicitPath;
    // An unset variable gives an empty path, which is not absolute, so it falls through just as a
    // relative one does; "/data" gives "/data/qx5".
    if (std::filesystem::path xdg(xdgDataHome); xdg.is_absolute())
        return xdg / FolderName;
    if (!home.empty())
        return std::filesystem::path(home) / ".local" / "share" / FolderName;
    return {};
}

DataDirOption ParseDataDirOption(int& argc, char** argv)
{
    DataDirOption result;
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == Option) {
            if (i + 1 >= argc)
                result.error = "Expected a folder after --data-dir";
            else if (result.folder = argv[++i]; result.folder.empty())
                // It would quietly mean the default folder: the opposite of what was asked.
                result.error = "Expected a folder after --data-dir, got an empty name";
        } else if (argument.starts_with(Option) && argument[Option.size()] == '=') {
            // The exact option was matched above, so this argument is longer and the index of '='
            // was in range.
            result.folder = argument.substr(Option.size() + 1);
            if (result.folder.empty())
                result.error = "Expected a folder after --data-dir=";
        } else {
            // kept never passes i, so this overwrites only slots already read: "app --data-dir /d
            // x" becomes "app x" with argc 2.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    // One malformed occurrence leaves DataFolder untouched, even when another named a folder.
    if (result.error.empty() && !result.folder.empty())
        DataFolder::Set(result.folder);
    return result;
}

} // namespace qx5
