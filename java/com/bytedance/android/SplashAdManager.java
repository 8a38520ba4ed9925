package com.bytedance.android;

import android.app.Activity;
import android.content.Context;
import com.bytedance.sdk.openadsdk.TTSplashAd;
import com.qx5.standin.CallLog;

/** Stand-in of the app's splash display manager: records what it is asked to show and close. */
public final class SplashAdManager {
    private static final SplashAdManager manager = new SplashAdManager();

    public static SplashAdManager getSplashAdManager() {
        CallLog.add("SplashAdManager.getSplashAdManager()");
        return manager;
    }

    public void showSplashAd(Context context, TTSplashAd ad) {
        CallLog.add("SplashAdManager.showSplashAd(" + CallLog.describe(context) + ", " + CallLog.describe(ad) + ")");
    }

    public void destorySplashView(Activity activity) {
        CallLog.add("SplashAdManager.destorySplashView(" + CallLog.describe(activity) + ")");
    }
}
