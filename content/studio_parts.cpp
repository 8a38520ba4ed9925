#include "content/studio_parts.h"

#include "content/programming_scene.h"
#include "engine/game_object.h"
#include "shell/device_language.h"
#include "studio/block_help_tip.h"

void AddStudioSceneParts()
{
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Block help",
        [](ProgrammingScene& scene) { scene.canvas->AddComponent<BlockHelpTip>().chinese = IsChineseDevice(); });
}
