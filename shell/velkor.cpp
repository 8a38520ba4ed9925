/*
 * Copies the build settings onto the root component, switches the engines below it on or off, and
 * adds the game-service and analytics components through ShellHooks. ApplySettings has to come
 * before preInit and the first frame, because those read the enable flags. initUmeng comes after
 * the first frame, which fills umengEngine.
 */
#include "shell/velkor.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "shell/shell_hooks.h"
#include "shell/shell_settings.h"

#include <array>

namespace {

// In the enumeration's order, and separate from the names used in the settings file: SANLIULING,
// at index 5, is "360" here.
constexpr std::array<const char*, 8> kChannelNames { "huawei", "vivo", "xiaomi", "tencent", "oppo", "360", "baidu", "ali" };

// Stores the engine with the tag and gives its object the active state; logs when there is none.
void ActivateEngine(const qx5::GameObject& root, std::string_view tag, bool active, qx5::Ref<qx5::Component>& slot, std::string_view missingLog)
{
    // A search without a match also clears an engine stored earlier.
    slot.Reset(FindEngineBelow(root, tag));
    if (qx5::Component* engine = slot.Get())
        engine->Owner().SetActive(active);
    else
        qx5::Log::Message(missingLog);
}

} // namespace

qx5::Component* FindEngineBelow(const qx5::GameObject& root, std::string_view tag)
{
    // Inactive objects are left out, so an engine's object must be active when the search runs.
    // The first match in the returned order wins.
    for (qx5::Component* component : root.GetComponentsInChildren<qx5::Component>(qx5::IncludeInactive::No))
        if (auto* engine = dynamic_cast<Engine*>(component); engine && engine->getTag() == tag)
            return component;
    return nullptr;
}

void Velkor::OnFirstFrame()
{
    sInstance.Reset(this);
    if (enableGameCenter)
        gameCenter.Reset(ShellHooks::Call(ShellHooks::addGameCenter, Owner()));
    umengEngine.Reset(ShellHooks::Call(ShellHooks::addUmengEngine, Owner()));
    Owner().SetSurvivesSceneLoad(true);
}

void Velkor::RemapReferences(const qx5::CloneMap& map)
{
    // Each reference held by an instance has its line here; a new one needs its own.
    map.Remap(pEngine);
    map.Remap(adEngine);
    map.Remap(gameCenter);
    map.Remap(umengEngine);
}

void Velkor::preInit()
{
    ActivateEngine(Owner(), "PromoteEngine", enablePromote, pEngine, "preInit promote engine is null!");
    ActivateEngine(Owner(), "AdEngine", enableAd, adEngine, "preInit ad engine is null!");
}

void Velkor::initUmeng()
{
    qx5::Component* umeng = umengEngine.Get();
    if (!umeng)
        return;
    // The key and channel go first, since the start call below takes no arguments.
    ShellHooks::Call(ShellHooks::configureUmeng, *umeng, uAppIdAndroid, getChannelName());
    ShellHooks::Call(ShellHooks::umengInit);
}

std::string Velkor::getChannelName() const
{
    const auto index = std::size_t(std::int32_t(mChannel));
    return index < kChannelNames.size() ? kChannelNames[index] : "Android";
}

Engine* Velkor::getEngine(int type) const
{
    if (type != TYPE_ADENGINE)
        return nullptr;
    return dynamic_cast<Engine*>(adEngine.Get());
}

void Velkor::OpenGameCenter()
{
    // Nothing more to do on the desktop: there is no game-service screen to open.
    (void)bool(gameCenter);
}

void Velkor::ApplySettings(const ShellSettings& settings)
{
    mChannel = settings.Channel();
    uAppIdAndroid = settings.analyticsAppKey.value_or("");
    // Without "links" the three URLs keep their values. With it, a missing key clears its URL:
    // only "facebook" given sets urlFb and empties urlTw and urlGp.
    if (settings.links) {
        urlFb = settings.links->facebook.value_or("");
        urlTw = settings.links->twitter.value_or("");
        urlGp = settings.links->google.value_or("");
    }
    enableGameCenter = settings.enableGameCenter;
    enablePromote = settings.enablePromote;
    enableAd = settings.enableAd;
}
