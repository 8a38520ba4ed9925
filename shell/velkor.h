#pragma once
// Velkor: the shell's root component, on the object "Velkor" that survives scene loads. It
// carries the build settings and activates the engines below it.
//   enabled       preInit: finds the promotion and ad engines below the root and gives their
//                 objects the active state of enablePromote and enableAd
//   first frame   sInstance; the game-service component (when enableGameCenter) and the
//                 analytics component are added to the root; the root survives scene loads
#include "engine/component.h"
#include "engine/ref.h"
#include "shell/engine.h"
#include "shell/target_channel.h"

#include <string>

struct ShellSettings;

class Velkor : public qx5::Component {
public:
    QX5_COMPONENT(Velkor)

    void OnEnabled() override { preInit(); }
    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    static constexpr int TYPE_ADENGINE = 1;

    // Hands the analytics component its app key and channel name, then starts the SDK; without
    // the component it does nothing. The main scene calls it at its first frame.
    void initUmeng();
    // The channel name the analytics SDK receives ("huawei", "360"; "Android" for any value
    // outside the enumeration).
    [[nodiscard]] std::string getChannelName() const;
    // The ad engine for TYPE_ADENGINE, otherwise none.
    [[nodiscard]] Engine* getEngine(int type) const;
    void preInit();
    // Only tests whether the game-service component exists.
    void OpenGameCenter();

    // Copies the build settings onto the fields (the root template does this).
    void ApplySettings(const ShellSettings& settings);

    static inline qx5::Ref<Velkor> sInstance;

    std::string uAppIdAndroid;
    std::string urlFb;
    std::string urlTw;
    std::string urlGp;
    bool enableGameCenter { true };
    bool enablePromote { false };
    bool enableAd { true };
    TargetChannel mChannel { TargetChannel::HUAWEI };
    qx5::Ref<qx5::Component> pEngine;
    qx5::Ref<qx5::Component> adEngine;
    qx5::Ref<qx5::Component> gameCenter;
    qx5::Ref<qx5::Component> umengEngine;
};

// The component implementing Engine with that tag on the object or its active descendants;
// none when there is none.
[[nodiscard]] qx5::Component* FindEngineBelow(const qx5::GameObject& root, std::string_view tag);
