#pragma once
// PangolinInterstitial: loads an express interstitial and holds it until asked to show it. The
// held ad survives its close (it can be shown again); the next load replaces it.
#include "ad_sdk.h"

#include <memory>
#include <string>

class PangolinInterstitial : public std::enable_shared_from_this<PangolinInterstitial> {
public:
    PangolinInterstitial(std::shared_ptr<AdLoader> adNative, qx5::JavaObject activity, std::string codeId);

    void LoadExpressInterstitialAd();
    // Shows the held interstitial in the activity; without one it only logs.
    void ShowExpressInterstitialAd();
    [[nodiscard]] bool IsInterstitialAdLoaded() const { return _interstitialAd != nullptr; }
    [[nodiscard]] AdSlot BuildSlot() const;

    bool showDownloadConfirmDialog { true };

private:
    void OnExpressAdLoad(std::vector<AdHandlePtr> ads);
    void OnError(int code, std::string message);
    void OnInteraction(const AdEvent& event);

    std::shared_ptr<AdLoader> _adNative;
    qx5::JavaObject _activity;
    std::string _codeId;
    AdHandlePtr _interstitialAd;
};
