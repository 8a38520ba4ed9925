package com.zelt.lib;

public interface PrivacyListener {
    void onPrivacyConfirm();
}
