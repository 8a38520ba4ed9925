#pragma once
// AdSdk: our own interface to an ad SDK (the Pangle SDK on Android). The game's ad wrappers speak
// only to it, so an Android build plugs the real SDK in behind it (AdSdk::SetCurrent) and tests
// plug in a scripted one.
//
// What it models: initialisation with a completion callback; an ad loader that requests one kind
// of ad per call and answers through load callbacks (ads delivered, an error, a time-out); loaded
// ads that are shown, disposed, and report what happens to them through listeners (interaction,
// play-again interaction, dislike, app download). Everything is called and calls back on the main
// thread; a callback may come before the call that caused it returns.
#include "engine/native_bridge.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class AdKind { Splash, ExpressBanner, ExpressInterstitial, FullScreenVideo, RewardVideo };

enum class AdOrientation { Vertical = 1, Horizontal = 2 };

// What an ad request asks for; fields an ad kind does not use keep their defaults.
struct AdSlot {
    // The ad unit, a setting of the build.
    std::string codeId {};
    // Size of the ad's image, in pixels.
    int imageWidthPx { 0 };
    int imageHeightPx { 0 };
    // Size of an express ad's view, in density-independent pixels; 0 x 0 lets the SDK choose.
    float expressWidthDp { 0 };
    float expressHeightDp { 0 };
    bool supportDeepLink { false };
    int adCount { 0 };
    AdOrientation orientation { AdOrientation::Vertical };
    // Splash only: 1 clicks anywhere, 2 clicks through the download bar; 0 lets the SDK choose.
    int splashButtonType { 0 };
    // 1 asks the user before an app download starts, 0 downloads without asking.
    int downloadType { 0 };
    std::string userId {};
    std::string mediaExtra {};
    bool callbackOnMainThread { false };

    friend bool operator==(const AdSlot&, const AdSlot&) = default;
};

// One load call; a time-out of 0 leaves the SDK's own.
struct AdRequest {
    AdKind kind { AdKind::Splash };
    AdSlot slot;
    int timeoutMs { 0 };

    friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

// Everything a loaded ad reports, each to the listener its kind belongs to (AdHandle setters).
enum class AdEventType {
    // Interaction (and play-again interaction) listener.
    Clicked,
    Shown,
    Skipped,
    TimeOver,
    Closed,
    RenderFailed,
    RenderSucceeded,
    Removed,
    VideoBarClicked,
    VideoCompleted,
    VideoFailed,
    RewardVerified,
    // Dislike listener.
    DislikeSelected,
    DislikeCancelled,
    DislikeShown,
    // Download listener.
    DownloadIdle,
    DownloadActive,
    DownloadPaused,
    DownloadFailed,
    DownloadFinished,
    Installed,
};

enum class AdListenerSlot { Interaction, AgainInteraction, Dislike, Download };

// The listener an event type goes to (interaction events may also go to the play-again one).
[[nodiscard]] AdListenerSlot ListenerSlotOf(AdEventType type);

struct AdEvent {
    AdEventType type { AdEventType::Shown };
    // Clicks and shows: the ad's interaction type (4 is an app download); render failures: the code.
    int code { 0 };
    // Render failures: the message; dislike: the reason chosen; reward: the reward's name.
    std::string text {};
    // Reward: whether the server verified it, and the amount.
    bool verified { false };
    int amount { 0 };
};

using AdEventListener = std::function<void(const AdEvent&)>;

// A loaded ad. Released when the last holder drops it.
class AdHandle {
public:
    virtual ~AdHandle() = default;

    // 4 is an app download; other values are the SDK's.
    [[nodiscard]] virtual int InteractionType() const = 0;
    // A value the SDK attached to the ad ("expireTimestamp", "materialMetaIsFromPreload"), as text.
    [[nodiscard]] virtual std::string MediaExtraInfo(std::string_view key) const = 0;
    // The ad's own Java object, for Java code that shows it (the splash manager); null elsewhere.
    [[nodiscard]] virtual qx5::JavaObject JavaAd() const = 0;

    // A later listener replaces the earlier one of its slot.
    virtual void SetListener(AdListenerSlot slot, AdEventListener listener) = 0;
    // Banners: the interval at which the SDK rotates the ads of the banner, in milliseconds.
    virtual void SetSlideIntervalTime(int intervalMs) = 0;
    // Express ads are shown in the activity; videos play full screen and ignore it.
    virtual void Show(qx5::JavaObject activity) = 0;
    // Takes the ad off the screen and frees it; nothing is reported after.
    virtual void Dispose() = 0;
};

using AdHandlePtr = std::shared_ptr<AdHandle>;

// Answers of one load call: exactly one of them is called, once.
struct AdLoadCallbacks {
    // Express loads may deliver several ads; the others deliver one.
    std::function<void(std::vector<AdHandlePtr> ads)> onLoaded {};
    std::function<void(int code, std::string message)> onError {};
    // Only for requests with a time-out.
    std::function<void()> onTimeout {};
};

// The SDK's ad loader ("ad native").
class AdLoader {
public:
    virtual ~AdLoader() = default;
    virtual void Load(const AdRequest& request, AdLoadCallbacks callbacks) = 0;
};

struct AdSdkConfig {
    // The app's registration with the ad service, a setting of the build.
    std::string appId {};
    bool canUseWifiState { true };
    // Given to the SDK instead of the device's own.
    std::string macAddress {};

    friend bool operator==(const AdSdkConfig&, const AdSdkConfig&) = default;
};

class AdSdk {
public:
    using InitCallback = std::function<void(bool success, std::string message)>;

    virtual ~AdSdk() = default;

    // The process-wide SDK. When none is set, the desktop stand-in is installed on first use.
    [[nodiscard]] static AdSdk& Current();
    // Replaces the process-wide SDK; null drops it (the next Current() makes a desktop one).
    static void SetCurrent(std::unique_ptr<AdSdk> sdk);

    // Starts the SDK; done reports once whether it can serve ads.
    virtual void Initialize(const AdSdkConfig& config, InitCallback done) = 0;
    [[nodiscard]] virtual std::shared_ptr<AdLoader> CreateAdNative() = 0;
    // Asks the user for the Android permissions the SDK needs, if not granted yet.
    virtual void RequestPermissionIfNecessary() = 0;
};
