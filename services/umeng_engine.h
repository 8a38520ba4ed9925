#pragma once
// UmengEngine: starts the analytics SDK with the app key and channel the root hands it, and
// forwards custom events. The SDK sits behind UmengSdk: Android's goes through the bridge; the
// desktop stand-in writes start and events to the log and sends nothing.
#include "engine/component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// What the app asks of the analytics SDK.
class UmengSdk {
public:
    using Attributes = std::map<std::string, std::string>;

    virtual ~UmengSdk() = default;
    virtual void Start(std::string_view appKey, std::string_view channel) = 0;
    virtual void Event(std::string_view eventId, const Attributes& attributes) = 0;

    // The SDK in use; the desktop stand-in until another is set.
    [[nodiscard]] static UmengSdk& Current();
    // Replaces the SDK; null goes back to the desktop stand-in.
    static void SetCurrent(std::unique_ptr<UmengSdk> sdk);
};

// Desktop: records in the log, sends nothing.
class DesktopUmengSdk final : public UmengSdk {
public:
    void Start(std::string_view appKey, std::string_view channel) override;
    void Event(std::string_view eventId, const Attributes& attributes) override;
};

class UmengEngine : public qx5::Component {
public:
    QX5_COMPONENT(UmengEngine)

    // Registers on creation: the root adds it in the same frame the main scene may call init.
    void OnCreated() override { sInstance = this; }

    // Starts the SDK with the registered instance's key and channel; nothing without one.
    static void init();
    static void postEvent(std::string_view eventId);
    static void postEvent(std::string_view eventId, std::string_view key, std::string_view value);
    static void postEvent(std::string_view eventId, const UmengSdk::Attributes& attributes);

    std::string appKey;
    std::string channel;

    static qx5::Ref<UmengEngine> sInstance;
};
