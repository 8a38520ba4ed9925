// Fuzz target for the whole way a code file takes: any bytes are loaded into the headless
// programming scene (as `qx5 run` builds it), the restore routines settle, Play is pressed and
// a few frames run. Nothing may crash, overflow, leak or throw past the engine.
//
// Built with -DQX5_FUZZ=ON (see the README); seeds in fuzz/corpus/scene_load_fuzz/.
#include "content/content_registry.h"
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "instructions/qx5_audio_manager.h"
#include "model/i_qx5_block.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "persistence/qx5_code_file.h"
#include "runtime/qx5_execution_manager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace qx5;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Settling takes a frame per nesting level; the runner gives up at the same bound.
constexpr int kMaxSettleFrames = 1000;
constexpr int kPlayedFrames = 8;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("QX5_HEADLESS", "1", 1);
    Log::SetQuiet(true);
    // The runner's scene: no starting trigger, so only the file's blocks run, and a
    // drag-and-drop manager, through which loading drops operations into inputs.
    RegisterContent();
    AddInstructionsSceneParts();
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", [](ProgrammingScene&) { });
    AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Drag and drop for loading", [](ProgrammingScene& scene) {
        if (scene.world->FindObjectOfType<QX5_DragDropManager>(IncludeInactive::Yes))
            return;
        auto manager = GameObject::Make("DragDropManager");
        manager->AddComponent<QX5_DragDropManager>();
        scene.world->Spawn(std::move(manager));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Log::ClearHistory();
    QX5_AudioManager::ClearHistory();
    {
        World world;
        ProgrammingScene scene = BuildProgrammingScene(world);
        world.Step(kFrameSeconds);
        std::string_view text(reinterpret_cast<const char*>(data), size);
        QX5_LoadResult loaded = QX5_BlocksSerializer::LoadCodeText(text, *scene.programmingEnv);
        (void)loaded; // a malformed file keeps the blocks of the pieces before the bad one: play them too
        for (int i = 0; i < kMaxSettleFrames && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
            world.Step(kFrameSeconds);
        if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
            manager->Play();
        for (int frame = 0; frame < kPlayedFrames; ++frame)
            world.Step(kFrameSeconds);
        // Whatever was loaded and played must turn back into a code file.
        scene.programmingEnv->UpdateBlocksList();
        std::string saved;
        for (const Ref<I_QX5_Block>& block : scene.programmingEnv->BlocksList())
            if (I_QX5_Block* live = block.Get())
                QX5_CodeFile::AppendBlock(saved, QX5_BlocksSerializer::BlockToSerializable(*live));
    }
    return 0;
}
