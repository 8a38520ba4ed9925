#pragma once
// The shell's scenes, the app's chain: "SplashScene" (the window's first scene: the root is
// made, the consent dialog asked for) → "MainScene" (the game's name, Start, Quit, the
// parental-gated links) → "QX5SampleScene" (the programming scene, which gets its shell
// component here) → Back → "MainScene".
//
// Object names that tests and tools find: "PrivacyDialog" with its button "Confirm" (shown by the
// dialog manager over the splash), "Start" and "Quit" on the main scene's canvas, the gate's
// popup "ParentGatePopup".

inline constexpr const char* kSplashSceneName = "SplashScene";
inline constexpr const char* kMainSceneName = "MainScene";

// Registers both scenes and the programming scene's shell part (once).
void RegisterShellScenes();
