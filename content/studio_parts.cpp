#include "content/studio_parts.h"

#include "content/history_buttons.h"
#include "content/programming_scene.h"
#include "engine/game_object.h"
#include "model/qx5_programming_env.h"
#include "shell/device_language.h"
#include "studio/autosave.h"
#include "studio/block_help_tip.h"
#include "studio/history_recorder.h"

namespace {

// The history, its buttons, and the autosave fed by it.
void AddHistoryParts()
{
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "History", [](ProgrammingScene& scene) {
        auto& recorder = scene.canvas->AddComponent<HistoryRecorder>();
        recorder.programmingEnv = scene.programmingEnv;
        MakeHistoryButtons(scene, recorder);
        if (!Autosave::enabled)
            return;
        auto& autosave = scene.canvas->AddComponent<Autosave>();
        autosave.recorder = &recorder;
        autosave.programmingEnv = scene.programmingEnv;
    });
}

} // namespace

void AddStudioSceneParts()
{
    AddHistoryParts();
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Block help",
        [](ProgrammingScene& scene) { scene.canvas->AddComponent<BlockHelpTip>().chinese = IsChineseDevice(); });
}
