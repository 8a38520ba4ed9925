/*
 * Loads a JSON configuration, keeps it in mConfig and hands it on to the config parser and the
 * promotion icon. The text comes from the network when an address is set, otherwise from the copy
 * in the settings or the packaged document. Both ways meet in updateConfig and then handleConfig,
 * which reads what updateConfig has just stored.
 */
#include "config_engine.h"

#include "config_parser_manager.h"
#include "promote_engine.h"
#include "weighted_pick.h"

#include "engine/http.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "shell/target_channel.h"
#include "shell/velkor.h"

qx5::Ref<ConfigEngine> ConfigEngine::sInstance;

namespace {

// Held in a function-local static, so it is constructed at first use, however early
// SetLocalResource is called.
std::string& PackagedDocument()
{
    static std::string text;
    return text;
}

// A body that is the JSON literal null (with blanks around it) maps onto no document.
bool IsJsonNull(std::string_view text)
{
    // For " null\n" first is 1 and last is 4, so the four characters between them are compared.
    // All-blank text gives npos and is not null.
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    return first != std::string_view::npos && text.substr(first, last - first + 1) == "null";
}

} // namespace

// The quoted names are the JSON keys; changing one also affects copies already saved in the
// settings.
void ConfigEngine::Game::Describe(qx5::JsonSchema<Game>& schema)
{
    schema.Name("ConfigEngine.Game");
    schema.Field("type", &Game::type);
    schema.Field("name", &Game::name);
    schema.Field("pic_url", &Game::pic_url);
    schema.Field("store_url", &Game::store_url);
    schema.Field("weight", &Game::weight);
}

void ConfigEngine::CommonCfg::Describe(qx5::JsonSchema<CommonCfg>& schema)
{
    schema.Name("ConfigEngine.CommonCfg");
    schema.Field("key", &CommonCfg::key);
    schema.Field("value", &CommonCfg::value);
}

void ConfigEngine::Config::Describe(qx5::JsonSchema<Config>& schema)
{
    schema.Name("ConfigEngine.Config");
    schema.Field("version", &Config::version);
    schema.Field("games", &Config::games);
    schema.Field("configs", &Config::configs);
}

void ConfigEngine::OnFirstFrame()
{
    sInstance = this;
    mCfgUrl = getConfigUrlForChannel();
    // Must precede fetchCfg, since a local load reaches parseConfig before that call returns.
    ConfigParserManager::getInstance().initConfigTable(customConfigKeys);
    if (autoLoadCfg)
        fetchCfg();
}

std::string ConfigEngine::getConfigUrlForChannel() const
{
    // Without a Velkor instance at this moment the gp address is chosen.
    bool vivo = Velkor::sInstance && Velkor::sInstance->mChannel == TargetChannel::VIVO;
    return vivo ? json_vivo_url : json_gp_url;
}

void ConfigEngine::fetchCfg()
{
    if (mCfgUrl.empty())
        loadLocalConfig();
    else
        StartRoutine(loadNetworkConfig(mCfgUrl));
    // Does not wait for a network load; the icon's data follows later through handleConfig.
    if (PromoteEngine::sInstance)
        PromoteEngine::sInstance->setupIconPanel();
}

qx5::Routine ConfigEngine::loadNetworkConfig(std::string url)
{
    std::shared_ptr<qx5::HttpRequest> request = qx5::Http::Get(url);
    while (!request->IsDone())
        co_await qx5::EndOfFrame {};
    // Only a failed request falls back to the local copy; a null or unparsable body leaves mConfig
    // as it was.
    if (!request->Succeeded()) {
        qx5::Log::Error(request->Error());
        loadLocalConfig();
        co_return;
    }
    std::string text = request->Text();
    if (IsJsonNull(text))
        co_return;
    qx5::JsonResult<Config> parsed = qx5::ReadJson<Config>(text);
    if (!parsed.ok) {
        qx5::Log::Message("loadNetworkConfig exception:" + parsed.error);
        co_return;
    }
    int version = parsed.value.version;
    updateConfig(qx5::Settings::GetInt(KEY_VERSION, -1), text, std::move(parsed.value));
    qx5::Log::Message("loadNetworkConfig version:" + std::to_string(version));
    handleConfig();
}

void ConfigEngine::loadLocalConfig()
{
    // Any stored version, 0 included, selects the stored copy; only an absent one the packaged.
    int storedVersion = qx5::Settings::GetInt(KEY_VERSION, -1);
    std::string text = storedVersion != -1 ? qx5::Settings::GetString(KEY_TEXT) : LocalResource();
    qx5::JsonResult<Config> parsed = qx5::ReadJson<Config>(text);
    if (!parsed.ok) {
        qx5::Log::Message("loadLocalConfig exception:" + parsed.error);
        return;
    }
    // Packaged text arrives here with -1, so a document of version 0 or higher is saved on its
    // first load; a stored copy normally matches its own version and is not rewritten.
    updateConfig(storedVersion, text, std::move(parsed.value));
    qx5::Log::Message("loadLocalConfig version:" + std::to_string(storedVersion));
    handleConfig();
}

// The new configuration always takes effect, but the saved copy only moves forward: with 3 stored,
// version 5 is used and saved, while version 2 is used for this run only.
void ConfigEngine::updateConfig(int old_version, const std::string& strText, Config config)
{
    int version = config.version;
    mConfig = std::move(config);
    if (old_version < version) {
        qx5::Settings::SetInt(KEY_VERSION, version);
        qx5::Settings::SetString(KEY_TEXT, strText);
    }
}

void ConfigEngine::parseConfigs()
{
    if (mConfig && mConfig->configs)
        ConfigParserManager::getInstance().parseConfig(*mConfig);
}

void ConfigEngine::handleConfig()
{
    parseConfigs();
    if (!mConfig || !mConfig->games)
        return;
    const std::vector<Game>& games = *mConfig->games;
    // Weights keep the order of games, so the chosen index is valid in both lists. With no choice
    // the icon is left alone.
    std::vector<std::int32_t> weights;
    for (const Game& game : games)
        weights.push_back(game.weight);
    std::optional<std::size_t> chosen = PickWeighted(weights);
    if (!chosen)
        return;
    const Game& game = games[*chosen];
    if (PromoteEngine::sInstance)
        PromoteEngine::sInstance->onLoadIconConfig(game.pic_url.value_or(""), game.store_url.value_or(""), game.name.value_or(""));
    else
        qx5::Log::Message("promote engine is null");
}

void ConfigEngine::SetLocalResource(std::string text) { PackagedDocument() = std::move(text); }

const std::string& ConfigEngine::LocalResource() { return PackagedDocument(); }
