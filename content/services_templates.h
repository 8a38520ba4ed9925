#pragma once
// The services' parts of the shell's templates, built in code:
//   AddServiceEngines            fills the root's engine objects (ConfigEngine, PromoteEngine,
//                                RateEngine, AnalysticEngine, CrashEngine, ShareEngine,
//                                WebviewEngine) from the shell settings in use
//   BuildPromoteIconTemplate     "Velkor/Prefabs/UI/PromoteIconRightBottom": icon, name, tap
//   BuildRateDialogTemplate      "Velkor/Prefabs/UI/RateDialog": question, OK, Not now
#include <memory>

namespace qx5 {
class GameObject;
}

void AddServiceEngines(qx5::GameObject& root);
[[nodiscard]] std::unique_ptr<qx5::GameObject> BuildPromoteIconTemplate();
[[nodiscard]] std::unique_ptr<qx5::GameObject> BuildRateDialogTemplate();

// Installs the services' hooks, the packaged configuration document and the root part (once).
void RegisterServiceContent();
