#pragma once
// PangolinBanner: loads an express banner and shows it at once; the SDK rotates its ads every
// 60 s. The banner is dropped when the user dislikes it and before the next load.
#include "ad_sdk.h"

#include <memory>
#include <string>

class PangolinBanner : public std::enable_shared_from_this<PangolinBanner> {
public:
    // How often the SDK rotates the banner's ads, in seconds.
    static constexpr int kRotationSeconds = 60;

    PangolinBanner(std::shared_ptr<AdLoader> adNative, qx5::JavaObject activity, std::string codeId);

    void LoadExpressBannerAd();
    // Shows the held banner in the activity; without one it only logs.
    void ShowExpressBannerAd();
    [[nodiscard]] bool IsBannerAdLoaded() const { return _bannerAd != nullptr; }
    [[nodiscard]] AdSlot BuildSlot() const;

    bool showDownloadConfirmDialog { true };

private:
    void OnExpressAdLoad(std::vector<AdHandlePtr> ads);
    void OnError(int code, std::string message);
    void OnInteraction(const AdEvent& event);
    void OnDislike(const AdEvent& event);

    std::shared_ptr<AdLoader> _adNative;
    qx5::JavaObject _activity;
    std::string _codeId;
    AdHandlePtr _bannerAd;
};
