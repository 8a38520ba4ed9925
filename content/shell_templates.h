#pragma once
// The shell's templates, built in code:
//   "Velkor"                               the root: the Velkor component with the build
//                                          settings, and one child object per engine, named
//                                          after it (UIEngine, PrivacyEngine, ConfigEngine,
//                                          PromoteEngine, RateEngine, AnalysticEngine,
//                                          CrashEngine, ShareEngine, WebviewEngine, AdEngine)
//   "Velkor/Prefabs/UI/VelkorPanel"        the shell panel, spanning the overlay canvas, with a
//                                          hidden gate "ParentGatePopup"
//   "Velkor/Prefabs/UI/PromoteIconRightBottom"  the promotion icon panel (bottom right)
//   "Velkor/Prefabs/UI/RateDialog"         the rate dialog
//   "Velkor/Prefabs/UI/ParentGatePopup"    the parental gate, hidden
//   "Velkor/Prefabs/UI/PrivacyDialog"      the desktop consent dialog, a canvas tree
// Every label carries its Chinese and English text (Localize).
#include <functional>

namespace qx5 {
class GameObject;
}

inline constexpr const char* kParentGatePopupPath = "Velkor/Prefabs/UI/ParentGatePopup";

// Registers the templates (once).
void RegisterShellTemplates();

// Adds a function that fills engine objects of the root template; the services and ads layers
// register AddServiceEngines and AddAdEngines here. They run in the order added while the
// template is built, so add them before the first scene loads.
void AddRootTemplatePart(std::function<void(qx5::GameObject& root)> part);
