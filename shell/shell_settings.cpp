/*
 * Holds two function-local values, the packaged JSON text and the settings in use, and turns JSON
 * into ShellSettings. Current() parses the packaged text the first time it is asked and caches the
 * outcome; SetCurrent replaces that cache, and SetPackagedShellSettingsText empties it. Settings
 * files go through the same parser as the packaged text, so both obey the same checks.
 */
#include "shell/shell_settings.h"

#include <fstream>
#include <sstream>

namespace {

std::string& PackagedText()
{
    static std::string text;
    return text;
}

// Empty means not resolved yet: Current() fills it on the next call.
std::optional<ShellSettings>& CurrentSlot()
{
    static std::optional<ShellSettings> current;
    return current;
}

ShellSettingsResult Failed(std::string error) { return { .ok = false, .settings = {}, .error = std::move(error) }; }

ShellSettingsResult Read(ShellSettings settings) { return { .ok = true, .settings = std::move(settings), .error = {} }; }

} // namespace

void ShellLinks::Describe(qx5::JsonSchema<ShellLinks>& schema)
{
    schema.Name("ShellSettings.links");
    schema.Field("facebook", &ShellLinks::facebook);
    schema.Field("twitter", &ShellLinks::twitter);
    schema.Field("google", &ShellLinks::google);
}

void ShellSettings::Describe(qx5::JsonSchema<ShellSettings>& schema)
{
    schema.Name("ShellSettings");
    schema.Field("channel", &ShellSettings::channel);
    schema.Field("analyticsAppKey", &ShellSettings::analyticsAppKey);
    schema.Field("links", &ShellSettings::links);
    schema.Field("enableGameCenter", &ShellSettings::enableGameCenter);
    schema.Field("enablePromote", &ShellSettings::enablePromote);
    schema.Field("enableAd", &ShellSettings::enableAd);
    schema.Field("configUrl", &ShellSettings::configUrl);
    schema.Field("appId", &ShellSettings::appId);
    schema.Field("packageName", &ShellSettings::packageName);
    schema.Field("loginUrl", &ShellSettings::loginUrl);
    schema.Field("appVersion", &ShellSettings::appVersion);
}

TargetChannel ShellSettings::Channel() const
{
    if (!channel)
        return TargetChannel::HUAWEI;
    // The fallback also covers settings filled in by code, whose channel name never passed the
    // parser's check.
    return TargetChannelFromName(*channel).value_or(TargetChannel::HUAWEI);
}

// The reference points into the cache, so do not keep it across SetPackagedShellSettingsText,
// which destroys the object.
const ShellSettings& ShellSettings::Current()
{
    auto& current = CurrentSlot();
    if (!current) {
        ShellSettingsResult packaged = ParseShellSettings(PackagedText(), "the packaged settings");
        // Text that fails to parse gives the defaults, cached like a good result, so it is not
        // parsed again on each call.
        current = packaged.ok ? packaged.settings : ShellSettings {};
    }
    return *current;
}

void ShellSettings::SetCurrent(ShellSettings settings) { CurrentSlot() = std::move(settings); }

ShellSettingsResult ParseShellSettings(std::string_view text, std::string_view source)
{
    // Empty text is a success with the defaults, which is what Current() gets before any packaged
    // text is set.
    if (text.empty())
        return Read({});
    qx5::JsonResult<ShellSettings> read = qx5::ReadJson<ShellSettings>(text);
    if (!read.ok)
        return Failed(std::string(source) + ": " + read.error);
    // Checked here because Channel() would silently turn an unknown name into HUAWEI.
    if (read.value.channel && !TargetChannelFromName(*read.value.channel))
        return Failed(std::string(source) + ": \"channel\" must name a channel (HUAWEI, VIVO, XIAOMI, TENCENT, OPPO, SANLIULING, BAIDU, "
                                            "ALI), got \"" + *read.value.channel + "\"");
    return Read(std::move(read.value));
}

ShellSettingsResult ReadShellSettings(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Failed("cannot read the settings file \"" + path.string() + "\"");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return ParseShellSettings(buffer.str(), "settings file \"" + path.string() + "\"");
}

void SetPackagedShellSettingsText(std::string_view text)
{
    PackagedText() = std::string(text);
    // Makes the next Current() parse the new text. This also discards settings given to
    // SetCurrent, so call that one afterwards.
    CurrentSlot().reset();
}
