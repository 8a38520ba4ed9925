package com.zelt.lib;

public interface HuaweiAdListener {
    void onRewardedLoaded();

    void onRewardAdFailedToLoad();

    void onRewarded();
}
