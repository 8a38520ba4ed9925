package com.zelt.lib;

import android.app.Activity;
import com.qx5.standin.CallLog;
import com.qx5.standin.Callbacks;

/** Stand-in of the app's Huawei ad manager: records its calls; a test plays the ad service. */
public final class HuaweiAdManager {
    private static final HuaweiAdManager instance = new HuaweiAdManager();
    private HuaweiAdListener listener;
    private boolean rewardLoaded;

    public static HuaweiAdManager getInstance() {
        CallLog.add("HuaweiAdManager.getInstance()");
        return instance;
    }

    public void init(Activity activity) {
        CallLog.add("HuaweiAdManager.init(" + CallLog.describe(activity) + ")");
    }

    public void setHuaweiAdListener(HuaweiAdListener listener) {
        CallLog.add("HuaweiAdManager.setHuaweiAdListener(" + CallLog.describe(listener) + ")");
        this.listener = listener;
    }

    public void loadSplashAd(Activity activity, String slotId) {
        CallLog.add("HuaweiAdManager.loadSplashAd(" + CallLog.describe(activity) + ", " + CallLog.describe(slotId) + ")");
    }

    public void loadRewardAd(Activity activity, String slotId) {
        CallLog.add("HuaweiAdManager.loadRewardAd(" + CallLog.describe(activity) + ", " + CallLog.describe(slotId) + ")");
    }

    public boolean isRewardLoaded() {
        CallLog.add("HuaweiAdManager.isRewardLoaded()");
        return rewardLoaded;
    }

    public void showRewardAd(Activity activity) {
        CallLog.add("HuaweiAdManager.showRewardAd(" + CallLog.describe(activity) + ")");
    }

    /** The ad service's answer to a load; the listener hears of it here or from another thread. */
    public void reportLoad(boolean loaded, boolean onAnotherThread) {
        rewardLoaded = loaded;
        HuaweiAdListener current = listener;
        if (current != null)
            Callbacks.call(loaded ? current::onRewardedLoaded : current::onRewardAdFailedToLoad, onAnotherThread);
    }

    /** The user watched the rewarded ad to its end. */
    public void reportRewarded(boolean onAnotherThread) {
        HuaweiAdListener current = listener;
        if (current != null)
            Callbacks.call(current::onRewarded, onAnotherThread);
    }
}
