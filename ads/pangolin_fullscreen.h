#pragma once
// PangolinFullscreen: preloads a full-screen video ad and plays it when asked. A closed ad is
// disposed and dropped, so the next show needs a new load (the main scene preloads one each
// time it starts).
#include "ad_sdk.h"

#include <memory>
#include <string>

class PangolinFullscreen : public std::enable_shared_from_this<PangolinFullscreen> {
public:
    PangolinFullscreen(std::shared_ptr<AdLoader> adNative, std::string codeId);

    void LoadExpressFullScreenVideoAd();
    // Plays the held ad; without one it only logs.
    void ShowExpressFullScreenVideoAd();
    [[nodiscard]] bool IsFullScreenAdLoaded() const { return _fullScreenAd != nullptr; }
    [[nodiscard]] AdSlot BuildSlot() const;

    bool showDownloadConfirmDialog { true };

private:
    void OnFullScreenVideoAdLoad(std::vector<AdHandlePtr> ads);
    void OnError(int code, std::string message);
    void OnInteraction(const AdEvent& event);

    std::shared_ptr<AdLoader> _adNative;
    std::string _codeId;
    AdHandlePtr _fullScreenAd;
};
