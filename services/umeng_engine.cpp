/*
 * Passes analytics calls from UmengEngine's static methods to the one current UmengSdk. Both init
 * and postEvent need a registered instance; calls made before it exists are dropped, not queued.
 * Set appKey and channel before init, which reads them when called.
 */
#include "umeng_engine.h"

#include "engine/log.h"

qx5::Ref<UmengEngine> UmengEngine::sInstance;

namespace {
std::unique_ptr<UmengSdk>& CurrentSdk()
{
    // Built on first use, so it does not depend on the order of static initialisation across
    // files.
    static std::unique_ptr<UmengSdk> sdk = std::make_unique<DesktopUmengSdk>();
    return sdk;
}
} // namespace

// Use the reference at once: SetCurrent destroys the SDK it refers to.
UmengSdk& UmengSdk::Current() { return *CurrentSdk(); }

void UmengSdk::SetCurrent(std::unique_ptr<UmengSdk> sdk)
{
    CurrentSdk() = sdk ? std::move(sdk) : std::make_unique<DesktopUmengSdk>();
}

void DesktopUmengSdk::Start(std::string_view appKey, std::string_view channel)
{
    qx5::Log::Message("Umeng start (desktop, nothing sent): appKey=" + std::string(appKey) + " channel=" + std::string(channel));
}

void DesktopUmengSdk::Event(std::string_view eventId, const Attributes& attributes)
{
    std::string text = "Umeng event (desktop, nothing sent): " + std::string(eventId);
    // A std::map iterates in key order, so equal attributes give equal log lines.
    for (const auto& [key, value] : attributes)
        text += " " + key + "=" + value;
    qx5::Log::Message(text);
}

void UmengEngine::init()
{
    if (sInstance)
        UmengSdk::Current().Start(sInstance->appKey, sInstance->channel);
}

void UmengEngine::postEvent(std::string_view eventId) { postEvent(eventId, UmengSdk::Attributes {}); }

void UmengEngine::postEvent(std::string_view eventId, std::string_view key, std::string_view value)
{
    postEvent(eventId, UmengSdk::Attributes { { std::string(key), std::string(value) } });
}

void UmengEngine::postEvent(std::string_view eventId, const UmengSdk::Attributes& attributes)
{
    if (sInstance)
        UmengSdk::Current().Event(eventId, attributes);
}
