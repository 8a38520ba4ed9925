package com.bytedance.android;

import android.app.Activity;
import com.qx5.standin.CallLog;
import com.qx5.standin.Callbacks;
import com.zelt.lib.PrivacyListener;

/** Stand-in of the app's privacy dialog manager: records its calls; a test confirms for the user. */
public final class SplashDialogManager {
    private static final SplashDialogManager manager = new SplashDialogManager();
    private PrivacyListener listener;

    public static SplashDialogManager getManager() {
        CallLog.add("SplashDialogManager.getManager()");
        return manager;
    }

    public void setListener(PrivacyListener listener) {
        CallLog.add("SplashDialogManager.setListener(" + CallLog.describe(listener) + ")");
        this.listener = listener;
    }

    public void showSplashDialog(Activity activity) {
        CallLog.add("SplashDialogManager.showSplashDialog(" + CallLog.describe(activity) + ")");
    }

    /** The user confirms: the listener hears of it, here or from a thread of the dialog's own. */
    public void confirm(boolean onAnotherThread) {
        PrivacyListener current = listener;
        if (current != null)
            Callbacks.call(current::onPrivacyConfirm, onAnotherThread);
    }
}
