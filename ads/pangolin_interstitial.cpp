#include "pangolin_interstitial.h"

#include "pangolin_express_texts.h"
#include "pangolin_listeners.h"

#include "engine/log.h"

using namespace qx5;

PangolinInterstitial::PangolinInterstitial(std::shared_ptr<AdLoader> adNative, JavaObject activity, std::string codeId)
    : _adNative(std::move(adNative))
    , _activity(activity)
    , _codeId(std::move(codeId))
{
}

AdSlot PangolinInterstitial::BuildSlot() const
{
    return {
        .codeId = _codeId,
        .imageWidthPx = 1080,
        .imageHeightPx = 1920,
        .expressWidthDp = 300,
        .expressHeightDp = 200,
        .supportDeepLink = true,
        .adCount = 1,
        .downloadType = DownloadTypeFor(showDownloadConfirmDialog),
        .callbackOnMainThread = true,
    };
}

void PangolinInterstitial::LoadExpressInterstitialAd()
{
    _interstitialAd = nullptr;
    auto self = shared_from_this();
    _adNative->Load({ .kind = AdKind::ExpressInterstitial, .slot = BuildSlot() },
        { .onLoaded = WhileAlive(self, &PangolinInterstitial::OnExpressAdLoad),
            .onError = WhileAlive(self, &PangolinInterstitial::OnError) });
}

void PangolinInterstitial::OnExpressAdLoad(std::vector<AdHandlePtr> ads)
{
    Log::Message("inter OnExpressAdLoad");
    if (!ads.empty())
        _interstitialAd = ads.front();
}

void PangolinInterstitial::OnError(int, std::string message) { Log::Message("inter onExpressAdError: " + message); }

void PangolinInterstitial::ShowExpressInterstitialAd()
{
    if (!_interstitialAd) {
        Log::Message("请先加载广告");
        return;
    }
    _interstitialAd->SetListener(AdListenerSlot::Interaction, WhileAlive(shared_from_this(), &PangolinInterstitial::OnInteraction));
    _interstitialAd->SetListener(AdListenerSlot::Download, LogDownloadEvent);
    _interstitialAd->Show(_activity);
}

void PangolinInterstitial::OnInteraction(const AdEvent& event) { LogExpressInteraction("inter express", event); }
