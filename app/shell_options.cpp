// The shell's options of the game and of qx5 screenshot: `--lang zh|en` (the device language)
// and `--settings FILE` (the shell's build settings instead of the packaged ones). Taken out of
// the arguments before the command sees them.
#include "commands.h"

#include "engine/data_folder.h"
#include "engine/settings.h"
#include "shell/device_language.h"
#include "shell/shell_settings.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qx5::app {
namespace {

// Removes argv[index] and, with value, argv[index + 1].
void Remove(int& argc, char** argv, int index, int count)
{
    for (int i = index; i + count <= argc; ++i)
        argv[i] = argv[i + count];
    argc -= count;
}

// The value of `--flag VALUE` or `--flag=VALUE` at argv[i], none when argv[i] is not the flag;
// error when the value is missing.
bool TakeFlag(int& argc, char** argv, int i, std::string_view flag, std::string& value, std::string& error)
{
    std::string_view argument = argv[i];
    if (argument == flag) {
        if (i + 1 >= argc) {
            error = "expected a value after " + std::string(flag);
            return false;
        }
        value = argv[i + 1];
        Remove(argc, argv, i, 2);
        return true;
    }
    if (argument.size() > flag.size() && argument.starts_with(flag) && argument[flag.size()] == '=') {
        value = std::string(argument.substr(flag.size() + 1));
        Remove(argc, argv, i, 1);
        return true;
    }
    return false;
}

std::string ApplyLanguage(const std::string& value)
{
    if (value == "zh")
        SetDeviceLanguageOverride(true);
    else if (value == "en")
        SetDeviceLanguageOverride(false);
    else
        return "expected --lang to be zh or en, got \"" + value + "\"";
    return {};
}

std::string ApplySettingsFile(const std::string& path)
{
    ShellSettingsResult read = ReadShellSettings(path);
    if (!read.ok)
        return read.error;
    ShellSettings::SetCurrent(std::move(read.settings));
    return {};
}

} // namespace

int ApplyShellOptions(int& argc, char** argv, std::string_view command)
{
    for (int i = 1; i < argc;) {
        std::string value, error;
        if (TakeFlag(argc, argv, i, "--lang", value, error))
            error = ApplyLanguage(value);
        else if (error.empty() && TakeFlag(argc, argv, i, "--settings", value, error))
            error = ApplySettingsFile(value);
        else if (error.empty()) {
            ++i;
            continue;
        }
        if (!error.empty()) {
            std::fprintf(stderr, "qx5 %.*s: %s\n", int(command.size()), command.data(), error.c_str());
            return kExitUsage;
        }
    }
    return kExitOk;
}

void OpenStoredSettings() { Settings::Open(DataFolder::Path()); }

} // namespace qx5::app
