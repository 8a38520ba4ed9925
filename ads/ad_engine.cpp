/*
 * Picks which provider an ad request goes to by a weighted random draw; interstitial requests must
 * first get past a sampling draw.
 */
#include "ad_engine.h"

#include "engine/random.h"
#include "shell/time_helper.h"

#include <algorithm>

using namespace qx5;

Ref<AdEngine> AdEngine::sInstance;
CallbackList<bool> AdEngine::onCompleteReward;

int TotalAdWeight(std::span<const WeightedAdProvider> providers)
{
    int total = 0;
    // Negative weights count as 0 because PickAdProvider skips them; the total then matches the
    // ranges a draw can land in.
    for (const auto& entry : providers)
        total += std::max(entry.weight, 0);
    return total;
}

AdProvider PickAdProvider(std::span<const WeightedAdProvider> providers, int draw)
{
    for (const auto& entry : providers) {
        if (entry.weight <= 0)
            continue;
        if (draw < entry.weight)
            return entry.provider;
        // Shifts the draw into the next entry's range: with weights 2 and 3, a draw of 4 misses
        // the first, becomes 2, and picks the second.
        draw -= entry.weight;
    }
    return AdProvider::None;
}

bool AdEngine::canShowAd()
{
    return TimeHelper::getCurTimeInMillySecond() > TimeHelper::LocalMillisFromDate(2021, 1, 5, 0, 0, 0);
}

std::array<WeightedAdProvider, 1> AdEngine::Providers() const { return { { { AdProvider::Admob, admobWeight } } }; }

AdProvider AdEngine::PickProvider(int draw) const { return PickAdProvider(Providers(), draw); }

AdProvider AdEngine::ChooseProvider() const { return PickProvider(Random::Range(0, TotalAdWeight(Providers()))); }

AdProvider AdEngine::ShowInterstitial()
{
    if (DropsInterstitial(Random::Value()))
        return AdProvider::None;
    return ChooseProvider();
}

AdProvider AdEngine::ShowRewardAd() { return ChooseProvider(); }
