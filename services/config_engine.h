#pragma once
// ConfigEngine: the older configuration engine. Its URL comes from per-channel settings, its
// document lists "games" and optional key-value "configs" (copied into ConfigParserManager),
// and it fetches at once at its first frame when autoLoadCfg is set.
#include "engine/component.h"
#include "engine/strict_json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigEngine : public qx5::Component {
public:
    QX5_COMPONENT(ConfigEngine)

    // One promotion candidate.
    struct Game {
        int type { 0 };
        std::optional<std::string> name;
        std::optional<std::string> pic_url;
        std::optional<std::string> store_url;
        int weight { 0 };
        static void Describe(qx5::JsonSchema<Game>& schema);
    };
    // One key-value setting for the shared key table.
    struct CommonCfg {
        std::optional<std::string> key;
        std::optional<std::string> value;
        static void Describe(qx5::JsonSchema<CommonCfg>& schema);
    };
    struct Config {
        int version { 0 };
        std::optional<std::vector<Game>> games;
        std::optional<std::vector<CommonCfg>> configs;
        static void Describe(qx5::JsonSchema<Config>& schema);
    };

    void OnFirstFrame() override;

    // json_vivo_url for a VIVO build, json_gp_url for every other channel.
    [[nodiscard]] std::string getConfigUrlForChannel() const;
    // Network when mCfgUrl is set, else the local copy; then the promotion icon panel.
    void fetchCfg();
    qx5::Routine loadNetworkConfig(std::string url);
    void loadLocalConfig();
    void updateConfig(int old_version, const std::string& strText, Config config);
    void handleConfig();
    // Copies the document's configs into the shared key table.
    void parseConfigs();

    // The packaged "local" document in this engine's format.
    static void SetLocalResource(std::string text);
    [[nodiscard]] static const std::string& LocalResource();

    std::string json_gp_url;
    std::string json_vivo_url;
    std::string json_ios_url;    // kept for the template; not read
    std::string json_amazon_url; // kept for the template; not read
    std::string mCfgUrl;
    std::vector<std::string> customConfigKeys;
    bool autoLoadCfg { false };
    std::optional<Config> mConfig;

    static qx5::Ref<ConfigEngine> sInstance;
    static constexpr std::string_view KEY_VERSION = "config_version";
    static constexpr std::string_view KEY_TEXT = "config_text";
};
