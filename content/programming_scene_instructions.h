#pragma once
// The instruction library's parts of the programming scene, each a separate scene part:
//   Spacecraft  "Spacecraft shooting"   the target becomes a QX5_TargetObjectSpacecraft3D with
//                                       an inactive projectile template as its last child
//   Managers    "Variable store"        QX5_VariablesManager
//   Managers    "Sound player"          QX5_AudioManager with the app's clips
//   Editor      "Virtual joystick"      six buttons ("Up", "Down", "Left", "Right", "A", "B")
//   Editor      "Variable panels"       the new-variable panel, linked to the store
// and the block templates of operations, variables, actions and input.
#include <memory>

namespace qx5 {
class SdlAudio;
}

// Registers the block templates and adds the scene parts (again: a second call replaces them).
void AddInstructionsSceneParts();

// The audio output of scenes built from now on; none (the default) records requested clips
// without playing them, as headless runs do.
void SetInstructionsSceneAudio(std::shared_ptr<qx5::SdlAudio> audio);
