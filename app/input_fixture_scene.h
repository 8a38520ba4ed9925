#pragma once
// A scene of editable widgets for end-to-end tests of scripted input (input_fixture_scene.cpp
// lists its layout).

namespace qx5::app {

inline constexpr const char* kInputFixtureSceneName = "QX5InputFixtureScene";

// Registers the scene (once).
void RegisterInputFixtureScene();

} // namespace qx5::app
