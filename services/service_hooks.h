#pragma once
// Connects the services to the shell's hooks (analytics, game service, the gate's store and
// web-view actions) and serves the services' Java calls on the desktop bridge. Content calls it
// once while it registers the app's content.
#include <filesystem>
#include <functional>

void InstallServiceHooks();

namespace qx5 {
class DesktopBridge;
}

// The desktop's answers to the share intent and the review request (InstallServiceHooks adds
// them to every desktop bridge made from then on): a share opens MyImage.png with the system's
// handler; a review request opens the rate engine's store link behind the parental gate.
void RegisterServiceDesktopHandlers(qx5::DesktopBridge& bridge);

// How the desktop opens the shared picture: the system's handler, or (tests) a recorder.
using DesktopFileOpener = std::function<bool(const std::filesystem::path& file)>;
void SetDesktopFileOpener(DesktopFileOpener opener);
