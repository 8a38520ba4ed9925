#pragma once
// The commands of the qx5 executable, one file each, and what they share.
#include <string>
#include <string_view>

namespace qx5::app {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the command ran and failed (a file could not be written)
inline constexpr int kExitUsage = 2;   // bad arguments, or a feature not available yet

// The scene the game opens on, when it is registered.
inline constexpr const char* kSampleSceneName = "QX5SampleScene";
// The spacecraft over its grid, for when the programming scene is not there.
inline constexpr const char* kDemoSceneName = "QX5DemoScene";

// The scene the game's window starts with, when it is registered.
inline constexpr const char* kStartSceneName = "SplashScene";

// Takes `--lang zh|en` and `--settings FILE` out of the arguments and applies them; kExitUsage
// (the error on standard error) for a bad value or a settings file that does not read.
int ApplyShellOptions(int& argc, char** argv, std::string_view command);
// Opens the stored settings in the data folder, so they last from one launch to the next.
void OpenStoredSettings();

// Registers the demo scene (once).
void RegisterDemoScene();
// The sample scene when registered, else the demo scene.
[[nodiscard]] std::string DefaultSceneName();

// argv[0] is the command's name.
int RunGameCommand(int argc, char** argv);
int RunScreenshotCommand(int argc, char** argv);
// qx5 author: the block authoring tool (app/author_command.cpp).
int RunAuthorCommand(int argc, char** argv);

} // namespace qx5::app
