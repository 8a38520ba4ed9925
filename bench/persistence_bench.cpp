// Code files: saving and loading (until settled) a 1,000-block program, and a headless run of
// a 100-block program for 10,000 frames, as `qx5 run` does it.
// Goals: save <= 5 ms, load <= 10 ms, the whole run <= 1 s.
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/engine.h"
#include "model/i_qx5_block.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "runtime/qx5_execution_manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace qx5;

namespace {

// Times saving, loading and running block programs in a complete programming scene. BenchScene
// builds the scene, and the build functions fill it through ProgramBuilder. The load and run
// benchmarks save a program from one scene to a temporary file, then read it into another scene.
// Loading can leave restore routines pending, so frames are stepped until none remain before the
// program is played or cleared.
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct BenchScene {
    BenchScene()
    {
        Log::SetQuiet(true);
        RegisterContent();
        AddInstructionsSceneParts();
        AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", [](ProgrammingScene&) { });
        AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Drag and drop for loading", [](ProgrammingScene& s) {
            // Several BenchScenes are built in one process and each registers this part again, so
            // the part first looks for a manager, inactive ones included, and adds one just when
            // the scene has none.
            if (s.world->FindObjectOfType<QX5_DragDropManager>(IncludeInactive::Yes))
                return;
            auto manager = GameObject::Make("DragDropManager");
            manager->AddComponent<QX5_DragDropManager>();
            s.world->Spawn(std::move(manager));
        });
        scene = BuildProgrammingScene(world);
        world.Step(kFrameSeconds);
    }
    void Settle()
    {
        // There is no frame limit here: the loop ends when the pending count reaches zero, so it
        // relies on each step moving the restores forward.
        while (QX5_BlocksSerializer::PendingRestores() > 0)
            world.Step(kFrameSeconds);
    }
    void Clear()
    {
        scene.programmingEnv->ClearBlocks();
        // Callers get the scene back one frame after the clear. The load benchmark calls this with
        // the timer paused, so neither the clear nor the frame is measured.
        world.Step(kFrameSeconds);
    }

    // Declared before scene, so it is constructed first and destroyed last; scene holds pointers
    // to objects living in this world.
    World world;
    ProgrammingScene scene;
};

// `triggers` play triggers, each with a repeat holding `perLoop` move blocks whose input holds
// a sum operation: 2 + perLoop * 2 blocks a stack.
void BuildProgram(BenchScene& bench, int triggers, int perLoop)
{
    ProgramBuilder program(bench.scene);
    for (int t = 0; t < triggers; ++t) {
        GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
        GameObject& repeat = program.PlaceInBody(trigger, 0, "Block Ins RepeatForever");
        for (int i = 0; i < perLoop; ++i) {
            GameObject& move = program.PlaceInBody(repeat, 0, "Block Ins MoveForward");
            GameObject& sum = program.PlaceInInput(move, 0, "Block Op Sum");
            program.SetInput(sum, 0, "0.001");
            program.SetInput(sum, 1, "0.001");
        }
    }
    bench.world.Step(kFrameSeconds);
    program.Release();
    bench.world.Step(kFrameSeconds);
}

// Each benchmark passes its own file name, so one does not overwrite another's file in the shared
// temporary directory.
std::filesystem::path BenchFile(const char* name)
{
    return std::filesystem::temp_directory_path() / name;
}

// 10 stacks of 2 + 2 * 48 blocks make 980; a trigger with 19 moves makes 1,000.
void BuildThousandBlocks(BenchScene& bench)
{
    BuildProgram(bench, 10, 48);
    ProgramBuilder program(bench.scene);
    GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
    for (int i = 0; i < 19; ++i)
        program.PlaceInBody(trigger, 0, "Block Ins MoveForward");
    bench.world.Step(kFrameSeconds);
    program.Release();
    bench.world.Step(kFrameSeconds);
}

void BM_SaveThousandBlocks(benchmark::State& state)
{
    BenchScene bench;
    BuildThousandBlocks(bench);
    std::filesystem::path path = BenchFile("qx5_bench_save.QX5");
    // Every iteration writes the same unchanged program to the same path, so the file left after
    // the loop is the one whose size is reported.
    for (auto _ : state)
        benchmark::DoNotOptimize(QX5_BlocksSerializer::SaveCode(path, *bench.scene.programmingEnv));
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    // Inactive blocks are counted too, so the figure covers the whole program and can be checked
    // against the intended 1,000.
    state.counters["blocks"] = double(bench.world.FindObjectsOfType<I_QX5_Block>(IncludeInactive::Yes).size());
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveThousandBlocks)->Unit(benchmark::kMillisecond);

// Kept out of line, so a profiler can collect one load and nothing else
// (valgrind --tool=callgrind --toggle-collect='*LoadUntilSettled*').
__attribute__((noinline)) void LoadUntilSettled(const std::filesystem::path& path, BenchScene& bench)
{
    benchmark::DoNotOptimize(QX5_BlocksSerializer::LoadCode(path, *bench.scene.programmingEnv));
    bench.Settle();
}

void BM_LoadThousandBlocksUntilSettled(benchmark::State& state)
{
    std::filesystem::path path = BenchFile("qx5_bench_load.QX5");
    {
        // The inner scope destroys the source scene before the measured one is built, so the two
        // worlds do not exist together and the file is what carries the program across.
        BenchScene source;
        BuildThousandBlocks(source);
        (void)QX5_BlocksSerializer::SaveCode(path, *source.scene.programmingEnv);
    }
    BenchScene bench;
    for (auto _ : state) {
        LoadUntilSettled(path, bench);
        state.PauseTiming();
        // Removes the loaded program, so the next iteration does not start with the previous one's
        // blocks in the environment.
        bench.Clear();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadThousandBlocksUntilSettled)->Unit(benchmark::kMillisecond);

// What `qx5 run FILE --frames 10000` does for a 100-block program: build the scene, load,
// settle, Play, 10,000 frames.
void BM_RunHundredBlocksTenThousandFrames(benchmark::State& state)
{
    std::filesystem::path path = BenchFile("qx5_bench_run.QX5");
    {
        BenchScene source;
        BuildProgram(source, 2, 24); // 2 * (2 + 48) = 100 blocks
        (void)QX5_BlocksSerializer::SaveCode(path, *source.scene.programmingEnv);
    }
    for (auto _ : state) {
        // Built inside the loop, so constructing and destroying the scene count towards the time,
        // as they would for a separate run.
        BenchScene bench;
        (void)QX5_BlocksSerializer::LoadCode(path, *bench.scene.programmingEnv);
        // Must come before Play: until the restores have ended, the program may still be
        // incomplete.
        bench.Settle();
        QX5_ExecutionManager::instance->Play();
        // At 1/60 s a frame, 10,000 frames simulate about 167 seconds of play.
        for (int frame = 0; frame < 10000; ++frame)
            bench.world.Step(kFrameSeconds);
        benchmark::DoNotOptimize(bench.scene.spacecraft->Position());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_RunHundredBlocksTenThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
