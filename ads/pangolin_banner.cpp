#include "pangolin_banner.h"

#include "pangolin_express_texts.h"
#include "pangolin_listeners.h"

#include "engine/log.h"

#include <utility>

using namespace qx5;

namespace {

constexpr AdEventText kDislikeTexts[] {
    { AdEventType::DislikeCancelled, "express dislike OnCancel" },
    { AdEventType::DislikeShown, "express dislike OnShow" },
};

} // namespace

PangolinBanner::PangolinBanner(std::shared_ptr<AdLoader> adNative, JavaObject activity, std::string codeId)
    : _adNative(std::move(adNative))
    , _activity(activity)
    , _codeId(std::move(codeId))
{
}

AdSlot PangolinBanner::BuildSlot() const
{
    return {
        .codeId = _codeId,
        .imageWidthPx = 1080,
        .imageHeightPx = 1920,
        .expressWidthDp = 250,
        .expressHeightDp = 45,
        .supportDeepLink = true,
        .adCount = 1,
        .orientation = AdOrientation::Horizontal,
        .downloadType = DownloadTypeFor(showDownloadConfirmDialog),
        .callbackOnMainThread = true,
    };
}

void PangolinBanner::LoadExpressBannerAd()
{
    _bannerAd = nullptr;
    Log::Message("轮播时间--" + std::to_string(kRotationSeconds));
    auto self = shared_from_this();
    _adNative->Load({ .kind = AdKind::ExpressBanner, .slot = BuildSlot() },
        { .onLoaded = WhileAlive(self, &PangolinBanner::OnExpressAdLoad), .onError = WhileAlive(self, &PangolinBanner::OnError) });
}

void PangolinBanner::OnExpressAdLoad(std::vector<AdHandlePtr> ads)
{
    Log::Message("banner OnExpressAdLoad");
    if (ads.empty())
        return;
    _bannerAd = ads.front();
    ShowExpressBannerAd();
}

void PangolinBanner::OnError(int, std::string message) { Log::Message("banner onExpressAdError: " + message); }

void PangolinBanner::ShowExpressBannerAd()
{
    Log::Message("banner show");
    if (!_bannerAd) {
        Log::Message("请先加载广告");
        return;
    }
    auto self = shared_from_this();
    _bannerAd->SetSlideIntervalTime(kRotationSeconds * 1000);
    _bannerAd->SetListener(AdListenerSlot::Interaction, WhileAlive(self, &PangolinBanner::OnInteraction));
    _bannerAd->SetListener(AdListenerSlot::Dislike, WhileAlive(self, &PangolinBanner::OnDislike));
    _bannerAd->SetListener(AdListenerSlot::Download, LogDownloadEvent);
    _bannerAd->Show(_activity);
}

void PangolinBanner::OnInteraction(const AdEvent& event) { LogExpressInteraction("banner express", event); }

void PangolinBanner::OnDislike(const AdEvent& event)
{
    if (event.type != AdEventType::DislikeSelected) {
        LogEventText(kDislikeTexts, event);
        return;
    }
    Log::Message("express dislike OnSelected:" + event.text);
    // Keep the ad alive until Dispose returns: the SDK may be inside this very callback.
    if (auto banner = std::exchange(_bannerAd, nullptr))
        banner->Dispose();
}
