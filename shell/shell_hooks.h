#pragma once
// Calls from the shell up into the services and ads layers, which sit above it. Those layers
// install the hooks at start-up (content calls their Install...Hooks functions); an empty hook
// does nothing, so the shell runs alone in its own tests.
#include <functional>
#include <string>

namespace qx5 {
class Component;
class GameObject;
}

struct ShellHooks {
    // Adds the game-service component to the root; answers it (none when not installed).
    static inline std::function<qx5::Component*(qx5::GameObject& root)> addGameCenter;
    // Adds the analytics component to the root; answers it (none when not installed).
    static inline std::function<qx5::Component*(qx5::GameObject& root)> addUmengEngine;
    // Hands the analytics component its app key and channel name.
    static inline std::function<void(qx5::Component& umeng, std::string appKey, std::string channel)> configureUmeng;
    // Starts the analytics SDK (UmengEngine.init).
    static inline std::function<void()> umengInit;
    // Starts the ad SDK (PangolinAd.initSDK).
    static inline std::function<void()> pangolinInitSDK;
    // Shows a full-screen ad (PangolinAd.showFullScreen).
    static inline std::function<void()> pangolinShowFullScreen;
    // The gate's promotion action: opens the store page of the promoted app; no effect without
    // a registered promotion engine.
    static inline std::function<void()> openAppStoreUrl;
    // The gate's web-view action.
    static inline std::function<void()> openWebview;

    // Calls a hook when it is installed.
    template<class Hook, class... Args>
    static auto Call(const Hook& hook, Args&&... args)
    {
        using Result = decltype(hook(std::forward<Args>(args)...));
        if (!hook)
            return Result();
        return hook(std::forward<Args>(args)...);
    }

    // Empties every hook.
    static void ResetForTests();
};
