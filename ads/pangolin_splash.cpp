#include "pangolin_splash.h"

#include "pangolin_listeners.h"

#include "engine/log.h"
#include "ui/screen.h"

using namespace qx5;

namespace {

constexpr int kAppDownload = 4;
constexpr int kDownloadBarButton = 2;
constexpr int kFullScreenButton = 1;

constexpr AdEventText kClosingEvents[] {
    { AdEventType::Skipped, "splash Ad OnAdSkip" },
    { AdEventType::TimeOver, "splash Ad OnAdTimeOver" },
    { AdEventType::Closed, "splash Ad OnAdClose" },
};

} // namespace

PangolinSplash::PangolinSplash(std::shared_ptr<AdLoader> adNative, JavaObject activity, JavaObject splashAdManager, std::string codeId)
    : _adNative(std::move(adNative))
    , _activity(activity)
    , _splashAdManager(splashAdManager)
    , _codeId(std::move(codeId))
{
}

AdSlot PangolinSplash::BuildSlot() const
{
    return {
        .codeId = _codeId,
        .imageWidthPx = 1080,
        .imageHeightPx = 1920,
        .splashButtonType = splashClickByDownloadBar ? kDownloadBarButton : kFullScreenButton,
        .downloadType = DownloadTypeFor(showDownloadConfirmDialog),
        .callbackOnMainThread = true,
    };
}

void PangolinSplash::LoadSplashAd() { Load(BuildSlot(), SPLASH_TIME_OUT); }

void PangolinSplash::LoadExpressSplashAd()
{
    auto slot = BuildSlot();
    slot.expressWidthDp = Screen::Width();
    slot.expressHeightDp = Screen::Height();
    Load(slot, 0);
}

void PangolinSplash::Load(AdSlot slot, int timeoutMs)
{
    Log::Message("splashClickByDownloadBar=" + std::string(BoolText(splashClickByDownloadBar)));
    auto self = shared_from_this();
    _adNative->Load({ .kind = AdKind::Splash, .slot = std::move(slot), .timeoutMs = timeoutMs },
        { .onLoaded = WhileAlive(self, &PangolinSplash::OnSplashAdLoad),
            .onError = WhileAlive(self, &PangolinSplash::OnError),
            .onTimeout = WhileAlive(self, &PangolinSplash::OnTimeout) });
}

void PangolinSplash::OnSplashAdLoad(std::vector<AdHandlePtr> ads)
{
    if (ads.empty() || !ads.front())
        return;
    _splashAd = ads.front();
    Log::Message("splash load OnSuccess:");
    _splashAd->SetListener(AdListenerSlot::Interaction, WhileAlive(shared_from_this(), &PangolinSplash::OnInteraction));
    if (_splashAd->InteractionType() == kAppDownload) {
        Log::Message("splash is download type ");
        _splashAd->SetListener(AdListenerSlot::Download, LogDownloadEvent);
    }
    if (ManagerKnown())
        ShowThroughManager();
}

void PangolinSplash::OnError(int code, std::string message)
{
    Log::Message("splash load OnError:" + std::to_string(code) + ":" + message);
    _splashAd = nullptr;
}

void PangolinSplash::OnTimeout() { Log::Message("splash OnTimeout "); }

void PangolinSplash::OnInteraction(const AdEvent& event)
{
    if (event.type == AdEventType::Clicked) {
        Log::Message("splash Ad OnAdClicked type " + std::to_string(event.code));
        // A download ad stays up: its download bar goes on reporting the download.
        if (event.code != kAppDownload)
            DestorySplash();
    } else if (event.type == AdEventType::Shown) {
        Log::Message("splash Ad OnAdShow");
    } else if (LogEventText(kClosingEvents, event)) {
        DestorySplash();
    }
}

void PangolinSplash::ShowThroughManager()
{
    auto& bridge = NativeBridge::Current();
    auto method = bridge.GetMethodId(_splashAdManager, kShowMethod, kShowSignature);
    bridge.CallById(_splashAdManager, method, { _activity, _splashAd->JavaAd() });
}

void PangolinSplash::DestorySplash()
{
    Log::Message("Destory Splash ");
    if (ManagerKnown())
        NativeBridge::Current().Call(_splashAdManager, "destorySplashView", { _activity });
}
