#include "config_engine_v2.h"

#include "promote_engine.h"
#include "weighted_pick.h"

#include "engine/http.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "shell/target_channel.h"
#include "shell/velkor.h"

qx5::Ref<ConfigEngineV2> ConfigEngineV2::sInstance;

namespace {

constexpr float kFetchDelaySeconds = 1.0f;

std::string& PackagedDocument()
{
    static std::string text;
    return text;
}

std::string FirstTwo(const std::optional<std::string>& text) { return text ? text->substr(0, 2) : std::string(); }

} // namespace

void ConfigEngineV2::Data::Describe(qx5::JsonSchema<Data>& schema)
{
    schema.Name("ConfigEngineV2.Data");
    schema.Field("name", &Data::name);
    schema.Field("channel", &Data::channel);
    schema.Field("icon", &Data::icon);
    schema.Field("percent", &Data::percent);
}

void ConfigEngineV2::Config::Describe(qx5::JsonSchema<Config>& schema)
{
    schema.Name("ConfigEngineV2.Config");
    schema.Field("ret_code", &Config::ret_code);
    schema.Field("version", &Config::version);
    schema.Field("data", &Config::data);
}

void ConfigEngineV2::OnFirstFrame()
{
    sInstance = this;
    Invoke([this] { getRemoteConfig(); }, kFetchDelaySeconds);
}

void ConfigEngineV2::getRemoteConfig()
{
    if (!checkValid())
        return;
    // Nothing leaves the computer until the maker names a server.
    if (CONFIG_URL.empty()) {
        qx5::Log::Message("getRemoteConfig: no configuration server set, nothing fetched");
        return;
    }
    StartRoutine(loadNetworkConfig(BuildUrl()));
    if (PromoteEngine::sInstance)
        PromoteEngine::sInstance->setupIconPanel();
}

bool ConfigEngineV2::checkValid() const { return !appId.empty() && !packageName.empty(); }

std::string ConfigEngineV2::ChannelDescOf(TargetChannel channel)
{
    switch (channel) {
    case TargetChannel::HUAWEI: return "huawei";
    case TargetChannel::VIVO: return "vivio";
    default: return "googleplay";
    }
}

std::string ConfigEngineV2::getChannelDesc() const
{
    // Without a root the channel is the root's default.
    return ChannelDescOf(Velkor::sInstance ? Velkor::sInstance->mChannel : TargetChannel {});
}

int ConfigEngineV2::getLocalVersion() { return qx5::Settings::GetInt(KEY_VERSION, 0); }

std::string ConfigEngineV2::BuildUrl() const
{
    return CONFIG_URL + appId + "/" + packageName + "/" + getChannelDesc() + "/" + std::to_string(getLocalVersion());
}

qx5::Routine ConfigEngineV2::loadNetworkConfig(std::string url)
{
    qx5::Log::Message("loadConfig " + url);
    std::shared_ptr<qx5::HttpRequest> request = qx5::Http::Get(url);
    while (!request->IsDone())
        co_await qx5::EndOfFrame {};
    if (!request->Succeeded()) {
        qx5::Log::Error(request->Error());
        loadLocalConfig();
        co_return;
    }
    std::string text = request->Text();
    qx5::JsonResult<Config> parsed = qx5::ReadJson<Config>(text);
    if (!parsed.ok) {
        qx5::Log::Message("loadNetworkConfig exception:" + parsed.error);
        co_return;
    }
    for (const Data& entry : parsed.value.data.value_or(std::vector<Data> {}))
        qx5::Log::Message(" name:" + entry.name.value_or("") + " pic:" + FirstTwo(entry.icon) + " store:"
            + FirstTwo(entry.channel) + " weight:" + std::to_string(entry.percent));
    int version = parsed.value.version;
    updateConfig(qx5::Settings::GetInt(KEY_VERSION, -1), text, std::move(parsed.value));
    qx5::Log::Message("loadNetworkConfig version:" + std::to_string(version));
    handleConfig();
}

void ConfigEngineV2::loadLocalConfig()
{
    int storedVersion = qx5::Settings::GetInt(KEY_VERSION, 0);
    std::string text = storedVersion != 0 ? qx5::Settings::GetString(KEY_TEXT) : LocalResource();
    qx5::JsonResult<Config> parsed = qx5::ReadJson<Config>(text);
    if (!parsed.ok) {
        qx5::Log::Message("loadLocalConfig exception:" + parsed.error);
        return;
    }
    updateConfig(storedVersion, text, std::move(parsed.value));
    qx5::Log::Message("loadLocalConfig version:" + std::to_string(storedVersion));
    handleConfig();
}

void ConfigEngineV2::updateConfig(int old_version, const std::string& strText, Config config)
{
    int version = config.version;
    mConfig = std::move(config);
    if (old_version < version) {
        qx5::Settings::SetInt(KEY_VERSION, version);
        qx5::Settings::SetString(KEY_TEXT, strText);
    }
}

void ConfigEngineV2::handleConfig()
{
    if (!mConfig || !mConfig->data)
        return;
    const std::vector<Data>& entries = *mConfig->data;
    std::vector<std::int32_t> weights;
    for (const Data& entry : entries)
        weights.push_back(entry.percent);
    std::optional<std::size_t> chosen = PickWeighted(weights);
    if (!chosen)
        return;
    const Data& entry = entries[*chosen];
    if (PromoteEngine::sInstance)
        PromoteEngine::sInstance->onLoadIconConfig(entry.icon.value_or(""), entry.channel.value_or(""), entry.name.value_or(""));
    else
        qx5::Log::Message("promote engine is null");
}

void ConfigEngineV2::SetLocalResource(std::string text) { PackagedDocument() = std::move(text); }

const std::string& ConfigEngineV2::LocalResource() { return PackagedDocument(); }
