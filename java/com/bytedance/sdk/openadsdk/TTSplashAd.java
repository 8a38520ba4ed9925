package com.bytedance.sdk.openadsdk;

/** Stand-in of the Pangle SDK's loaded splash ad. */
public interface TTSplashAd {
}
