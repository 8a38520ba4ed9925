#pragma once
// PangolinReward: loads a rewarded video and plays it when asked. A verified (or refused) reward
// is passed on to onRewardEvent; a closed ad is disposed and dropped, so the next show needs a
// new load. A replay of the same ad reports to a second listener that only logs.
#include "ad_sdk.h"
#include "callback_list.h"

#include <memory>
#include <string>

class PangolinReward : public std::enable_shared_from_this<PangolinReward> {
public:
    PangolinReward(std::shared_ptr<AdLoader> adNative, std::string codeId);

    // Raised when the SDK reports the reward of a played video, whatever its verification.
    static CallbackList<> onRewardEvent;

    void LoadExpressRewardAd();
    // Plays the held ad; without one it only logs.
    void ShowExpressRewardAd();
    [[nodiscard]] bool IsExpressRewardLoaded() const { return _rewardAd != nullptr; }
    [[nodiscard]] AdSlot BuildSlot() const;

    bool showDownloadConfirmDialog { true };

private:
    void OnRewardVideoAdLoad(std::vector<AdHandlePtr> ads);
    void OnError(int code, std::string message);
    void OnInteraction(const AdEvent& event);
    void OnAgainInteraction(const AdEvent& event);

    std::shared_ptr<AdLoader> _adNative;
    std::string _codeId;
    AdHandlePtr _rewardAd;
};
