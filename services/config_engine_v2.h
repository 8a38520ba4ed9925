#pragma once
// ConfigEngineV2: fetches the remote configuration one second after its first frame, keeps the
// newest copy in stored settings, falls back to that copy (or the packaged "local" document)
// when the server cannot be reached, and hands a weighted pick to the promotion engine.
//
// Frames: first frame F sets sInstance and schedules getRemoteConfig at F + 1 s; the request is
// tested at the end of every frame after that until it is done; nothing waits inside a frame.
#include "engine/component.h"
#include "engine/strict_json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TargetChannel : std::int32_t;

class ConfigEngineV2 : public qx5::Component {
public:
    QX5_COMPONENT(ConfigEngineV2)

    // One promotion candidate of the document.
    struct Data {
        std::optional<std::string> name;    // shown under the icon
        std::optional<std::string> channel; // store link opened on a tap
        std::optional<std::string> icon;    // URL of the icon picture
        int percent { 0 };                  // weight in the pick
        static void Describe(qx5::JsonSchema<Data>& schema);
    };
    // The whole document.
    struct Config {
        int ret_code { 0 };
        int version { 0 };
        std::optional<std::vector<Data>> data;
        static void Describe(qx5::JsonSchema<Config>& schema);
    };

    void OnFirstFrame() override;

    // Builds the URL and starts the load; does nothing without an app id, package or server.
    void getRemoteConfig();
    // True when both appId and packageName are set.
    [[nodiscard]] bool checkValid() const;
    // The channel's path segment: "huawei", "vivio" or "googleplay".
    [[nodiscard]] std::string getChannelDesc() const;
    [[nodiscard]] static std::string ChannelDescOf(TargetChannel channel);
    // Stored "config_version", 0 when absent.
    [[nodiscard]] static int getLocalVersion();
    // The URL getRemoteConfig requests: base, app id, package, channel, cached version.
    [[nodiscard]] std::string BuildUrl() const;

    // The resumable load: logs, requests, falls back on transport or server errors.
    qx5::Routine loadNetworkConfig(std::string url);
    // Applies the stored copy, else the packaged "local" document.
    void loadLocalConfig();
    // Uses the document; stores it only when its version is above old_version.
    void updateConfig(int old_version, const std::string& strText, Config config);
    // The weighted pick over data, handed to the promotion engine.
    void handleConfig();

    // The packaged "local" document (content installs it at start-up).
    static void SetLocalResource(std::string text);
    [[nodiscard]] static const std::string& LocalResource();

    std::string appId;
    std::string packageName;
    std::optional<Config> mConfig;

    static qx5::Ref<ConfigEngineV2> sInstance;
    // The configuration server's base URL, ending in "/"; empty sends nothing.
    static inline std::string CONFIG_URL;
    static constexpr std::string_view KEY_VERSION = "config_version";
    static constexpr std::string_view KEY_TEXT = "config_text";
};
