#include "pangolin_reward.h"

#include "pangolin_listeners.h"

#include "engine/log.h"

#include <utility>

using namespace qx5;

namespace {

constexpr AdEventText kInteractionTexts[] {
    { AdEventType::Shown, "rewardVideoAd show" },
    { AdEventType::VideoBarClicked, "rewardVideoAd bar click" },
    { AdEventType::Skipped, "rewardVideoAd skip" },
    { AdEventType::VideoCompleted, "rewardVideoAd complete" },
    { AdEventType::VideoFailed, "rewardVideoAd error", LogLevel::Error },
};

std::string VerifyText(const AdEvent& event)
{
    return "rewardVideoAd verify:" + std::string(BoolText(event.verified)) + " amount:" + std::to_string(event.amount)
        + " name:" + event.text;
}

} // namespace

CallbackList<> PangolinReward::onRewardEvent;

PangolinReward::PangolinReward(std::shared_ptr<AdLoader> adNative, std::string codeId)
    : _adNative(std::move(adNative))
    , _codeId(std::move(codeId))
{
}

AdSlot PangolinReward::BuildSlot() const
{
    return {
        .codeId = _codeId,
        .imageWidthPx = 1080,
        .imageHeightPx = 1920,
        .supportDeepLink = true,
        .orientation = AdOrientation::Horizontal,
        .downloadType = DownloadTypeFor(showDownloadConfirmDialog),
        .userId = "user123",
        .mediaExtra = "media_extra",
        .callbackOnMainThread = true,
    };
}

void PangolinReward::LoadExpressRewardAd()
{
    _rewardAd = nullptr;
    auto self = shared_from_this();
    _adNative->Load({ .kind = AdKind::RewardVideo, .slot = BuildSlot() },
        { .onLoaded = WhileAlive(self, &PangolinReward::OnRewardVideoAdLoad), .onError = WhileAlive(self, &PangolinReward::OnError) });
}

void PangolinReward::OnRewardVideoAdLoad(std::vector<AdHandlePtr> ads)
{
    if (ads.empty() || !ads.front())
        return;
    auto& ad = ads.front();
    Log::Message("OnRewardVideoAdLoad info:  expireTimestamp=" + ad->MediaExtraInfo("expireTimestamp")
        + ",materialMetaIsFromPreload=" + ad->MediaExtraInfo("materialMetaIsFromPreload"));
    Log::Message("OnRewardVideoAdLoad");
    auto self = shared_from_this();
    ad->SetListener(AdListenerSlot::Interaction, WhileAlive(self, &PangolinReward::OnInteraction));
    ad->SetListener(AdListenerSlot::AgainInteraction, WhileAlive(self, &PangolinReward::OnAgainInteraction));
    ad->SetListener(AdListenerSlot::Download, LogDownloadEvent);
    _rewardAd = ad;
}

void PangolinReward::OnError(int, std::string message) { Log::Message("OnRewardError: " + message); }

void PangolinReward::ShowExpressRewardAd()
{
    if (!_rewardAd) {
        Log::Message("请先加载广告");
        return;
    }
    _rewardAd->Show({});
}

void PangolinReward::OnInteraction(const AdEvent& event)
{
    if (event.type == AdEventType::RewardVerified) {
        Log::Message(VerifyText(event));
        onRewardEvent.Invoke();
    } else if (event.type == AdEventType::Closed) {
        Log::Message("rewardVideoAd close");
        // Keep the ad alive until Dispose returns: the SDK may be inside this very callback.
        if (auto closed = std::exchange(_rewardAd, nullptr))
            closed->Dispose();
    } else {
        LogEventText(kInteractionTexts, event);
    }
}

void PangolinReward::OnAgainInteraction(const AdEvent& event)
{
    if (event.type == AdEventType::RewardVerified)
        Log::Message("again " + VerifyText(event));
    else
        LogEventText(kInteractionTexts, event, "again ");
}
