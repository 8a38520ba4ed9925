#pragma once
// Provider and service engines a build may carry on its root: they hold their settings and do
// nothing yet. Only FirebaseEngine records itself, as the others' callers would find it.
#include "engine/component.h"
#include "engine/ref.h"

#include <string>

class AdmobEngine final : public qx5::Component {
public:
    QX5_COMPONENT(AdmobEngine)

    // Ad-unit identifiers per platform.
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidRewardId;
    std::string iosBannerId;
    std::string iosInterstitialId;
    std::string iosRewardId;
};

class AmazonAdEngine final : public qx5::Component {
public:
    QX5_COMPONENT(AmazonAdEngine)
};

class ChartboostEngine final : public qx5::Component {
public:
    QX5_COMPONENT(ChartboostEngine)
};

class FBAdEngine final : public qx5::Component {
public:
    QX5_COMPONENT(FBAdEngine)
};

class VungleEngine final : public qx5::Component {
public:
    QX5_COMPONENT(VungleEngine)

    // App and placement identifiers per platform.
    std::string androidAppId;
    std::string androidPlacementId;
    std::string iosAppId;
    std::string iosPlacementId;
    std::string windowsAppId;
    std::string windowsPlacementId;
    std::string appId;
    bool adInited { false };
};

class AmazonEngine final : public qx5::Component {
public:
    QX5_COMPONENT(AmazonEngine)
};

class FacebookEngine final : public qx5::Component {
public:
    QX5_COMPONENT(FacebookEngine)

    bool LoginEnable { false };
};

class FirebaseEngine final : public qx5::Component {
public:
    QX5_COMPONENT(FirebaseEngine)

    void OnFirstFrame() override { sInstance = this; }

    static inline qx5::Ref<FirebaseEngine> sInstance;
};

class PushEngine final : public qx5::Component {
public:
    QX5_COMPONENT(PushEngine)
};

class SocialEngine final : public qx5::Component {
public:
    QX5_COMPONENT(SocialEngine)
};
