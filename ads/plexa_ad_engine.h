#pragma once
// PlexaAdEngine: the slot of a rewarded-video provider. No provider is attached, so it reports
// that it is not available and shows nothing.
#include "engine/component.h"

#include <functional>
#include <string>

class PlexaAdEngine final : public qx5::Component {
public:
    QX5_COMPONENT(PlexaAdEngine)

    // What showRewardAd would call once the video has finished.
    using onRewardFinish = std::function<void()>;

    [[nodiscard]] bool isAvailable() const { return false; }
    void showInterstitial() { }
    // Never calls the callback.
    void showRewardAd(onRewardFinish callback) { }

    // The provider's game identifiers; settings of the build.
    std::string androidId;
    std::string iosId;
};
