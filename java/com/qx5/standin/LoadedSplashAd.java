package com.qx5.standin;

import com.bytedance.sdk.openadsdk.TTSplashAd;

/** A splash ad as the Pangle SDK hands it over once loaded. */
public final class LoadedSplashAd implements TTSplashAd {
}
