#pragma once
// The shell's build settings: one JSON file packaged with the app (content/data/
// shell_settings.json, compiled into the binary) or named with `--settings FILE`, read with the
// strict JSON reader: an unknown key or a value of the wrong type fails the whole file, an
// absent key keeps the default below.
//
//   {
//     "channel": "HUAWEI",               a TargetChannel name
//     "analyticsAppKey": "",
//     "links": { "facebook": "", "twitter": "", "google": "" },
//     "enableGameCenter": true, "enablePromote": false, "enableAd": true,
//     "configUrl": "",                   the configuration server's base URL, ending in "/"
//     "appId": "", "packageName": "",    the app at that server
//     "loginUrl": "",                    the login beacon's endpoint
//     "appVersion": ""
//   }
// Empty URLs send nothing: the packaged settings leave them empty.
#include "engine/strict_json.h"
#include "shell/target_channel.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct ShellLinks {
    std::optional<std::string> facebook;
    std::optional<std::string> twitter;
    std::optional<std::string> google;

    static void Describe(qx5::JsonSchema<ShellLinks>& schema);
};

struct ShellSettings {
    std::optional<std::string> channel;
    std::optional<std::string> analyticsAppKey;
    std::optional<ShellLinks> links;
    bool enableGameCenter { true };
    bool enablePromote { false };
    bool enableAd { true };
    // The remote services (configuration, promotion, login beacon).
    std::optional<std::string> configUrl;
    std::optional<std::string> appId;
    std::optional<std::string> packageName;
    std::optional<std::string> loginUrl;
    std::optional<std::string> appVersion;

    static void Describe(qx5::JsonSchema<ShellSettings>& schema);

    // The channel named by "channel"; HUAWEI when absent (checked by the readers below).
    [[nodiscard]] TargetChannel Channel() const;

    // The settings in use: the packaged ones until SetCurrent.
    [[nodiscard]] static const ShellSettings& Current();
    static void SetCurrent(ShellSettings settings);
};

// The outcome of reading a settings file: the settings when ok, else the error text.
struct ShellSettingsResult {
    bool ok { false };
    ShellSettings settings;
    std::string error;
};

// Reads settings from JSON text; source names the text in the error.
[[nodiscard]] ShellSettingsResult ParseShellSettings(std::string_view text, std::string_view source);
// Reads the file at path.
[[nodiscard]] ShellSettingsResult ReadShellSettings(const std::filesystem::path& path);
// The settings packaged with the app (set by content at start-up).
void SetPackagedShellSettingsText(std::string_view text);
