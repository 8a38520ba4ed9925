#include "pangolin_fullscreen.h"

#include "pangolin_listeners.h"

#include "engine/log.h"

#include <utility>

using namespace qx5;

namespace {

constexpr AdEventText kInteractionTexts[] {
    { AdEventType::Shown, "fullScreenVideoAd show" },
    { AdEventType::VideoBarClicked, "fullScreenVideoAd bar click" },
    { AdEventType::VideoCompleted, "fullScreenVideoAd complete" },
    { AdEventType::VideoFailed, "fullScreenVideoAd OnVideoError" },
    { AdEventType::Skipped, "fullScreenVideoAd OnSkippedVideo" },
};

} // namespace

PangolinFullscreen::PangolinFullscreen(std::shared_ptr<AdLoader> adNative, std::string codeId)
    : _adNative(std::move(adNative))
    , _codeId(std::move(codeId))
{
}

AdSlot PangolinFullscreen::BuildSlot() const
{
    return {
        .codeId = _codeId,
        .imageWidthPx = 1080,
        .imageHeightPx = 1920,
        .supportDeepLink = true,
        .orientation = AdOrientation::Horizontal,
        .downloadType = DownloadTypeFor(showDownloadConfirmDialog),
        .callbackOnMainThread = true,
    };
}

void PangolinFullscreen::LoadExpressFullScreenVideoAd()
{
    auto self = shared_from_this();
    _adNative->Load({ .kind = AdKind::FullScreenVideo, .slot = BuildSlot() },
        { .onLoaded = WhileAlive(self, &PangolinFullscreen::OnFullScreenVideoAdLoad),
            .onError = WhileAlive(self, &PangolinFullscreen::OnError) });
}

void PangolinFullscreen::OnFullScreenVideoAdLoad(std::vector<AdHandlePtr> ads)
{
    if (ads.empty() || !ads.front())
        return;
    auto& ad = ads.front();
    Log::Message("OnFullScreenAdLoad info:  expireTimestamp=" + ad->MediaExtraInfo("expireTimestamp")
        + ",materialMetaIsFromPreload=" + ad->MediaExtraInfo("materialMetaIsFromPreload"));
    Log::Message("OnFullScreenAdLoad");
    ad->SetListener(AdListenerSlot::Interaction, WhileAlive(shared_from_this(), &PangolinFullscreen::OnInteraction));
    ad->SetListener(AdListenerSlot::Download, LogDownloadEvent);
    _fullScreenAd = ad;
}

void PangolinFullscreen::OnError(int, std::string message) { Log::Message("OnFullScreenError: " + message); }

void PangolinFullscreen::ShowExpressFullScreenVideoAd()
{
    if (!_fullScreenAd) {
        Log::Message("请先加载广告");
        return;
    }
    _fullScreenAd->Show({});
}

void PangolinFullscreen::OnInteraction(const AdEvent& event)
{
    if (event.type != AdEventType::Closed) {
        LogEventText(kInteractionTexts, event);
        return;
    }
    Log::Message("fullScreenVideoAd close");
    // Keep the ad alive until Dispose returns: the SDK may be inside this very callback.
    if (auto closed = std::exchange(_fullScreenAd, nullptr))
        closed->Dispose();
}
