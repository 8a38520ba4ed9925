#pragma once
// AdEngine: the shell's generic ad engine below the root. It holds the date gate that the Huawei
// provider consults, the hub that passes a finished rewarded ad on to its subscribers, and the
// sampling rate and provider weights of interstitial and rewarded requests. No provider is
// attached to it in this build, so its show operations pick a provider and show nothing.
#include "callback_list.h"

#include "engine/component.h"
#include "engine/ref.h"
#include "shell/engine.h"

#include <array>
#include <span>
#include <string>

// The providers an interstitial or rewarded request can go to.
enum class AdProvider { None, Admob };

struct WeightedAdProvider {
    AdProvider provider;
    int weight;
};

// A weighted pick: draw is uniform in [0, total weight); entries of weight 0 or less never win.
// None when no entry has a positive weight.
[[nodiscard]] AdProvider PickAdProvider(std::span<const WeightedAdProvider> providers, int draw);
[[nodiscard]] int TotalAdWeight(std::span<const WeightedAdProvider> providers);

class AdEngine final : public qx5::Component, public Engine {
public:
    QX5_COMPONENT(AdEngine)

    void OnFirstFrame() override { sInstance = this; }

    static qx5::Ref<AdEngine> sInstance;
    // Receives the `complete` value of every onRewardAdCallback.
    static CallbackList<bool> onCompleteReward;

    // True when the local time is strictly later than 2021-01-05 00:00:00.
    [[nodiscard]] static bool canShowAd();

    // Drops the request when a uniform draw in [0, 1] is below interAdSample, else picks a
    // provider by weight. Returns the provider picked (none when dropped); nothing is shown.
    AdProvider ShowInterstitial();
    // Picks a provider by weight; nothing is shown.
    AdProvider ShowRewardAd();
    void ShowBanner() { }
    void HideBanner() { }
    void RequestInterstitial() { }

    // In memory only, for the engine's lifetime.
    void saveInterAdSample(float sample) { interAdSample = sample; }
    void saveAdmobWeight(int weight) { admobWeight = weight; }
    void saveAmazonWeight(int weight) { amazonWeight = weight; }
    void saveVungleWeight(int weight) { vungleWeight = weight; }
    void savePlexaWeight(int weight) { plexaWeight = weight; }

    // Passes a rewarded ad's end on to onCompleteReward.
    void onRewardAdCallback(bool complete) { onCompleteReward.Invoke(complete); }

    [[nodiscard]] std::string getTag() const override { return "AdEngine"; }

    // Whether a draw in [0, 1] drops an interstitial request.
    [[nodiscard]] bool DropsInterstitial(float draw) const { return draw < interAdSample; }
    // The provider that a draw in [0, total weight) picks.
    [[nodiscard]] AdProvider PickProvider(int draw) const;

    float interAdSample { 0.01f };
    int admobWeight { 1 };
    // The other providers' weights are kept for when they are attached; they take no part yet.
    int amazonWeight { 1 };
    int vungleWeight { 1 };
    int plexaWeight { 1 };

private:
    // The providers that take part in the pick, with their weights.
    [[nodiscard]] std::array<WeightedAdProvider, 1> Providers() const;
    [[nodiscard]] AdProvider ChooseProvider() const;
};
