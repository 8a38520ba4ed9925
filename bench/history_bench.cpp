// The undo history and the autosave on a 1,000-block program.
//   History100Steps   (time: all 100 recorded) 100 changes a child could make (a stack moved, a number typed, a block
//                     taken out), each captured and recorded as the scene's recorder does:
//                     memory of the 100 steps (goal: 20 MB at most), time of a step
//   History100WholeProgramSteps  the same for 100 steps that each replace the whole program
//   HistoryCapture    capturing the program (what each input that may change it costs a frame)
//   HistoryUndo       one undo and one redo of such a step (the history's own work; putting the
//                     program back then costs a load)
//   AutosaveHandOver  what a frame spends on the autosave at a change: handing the state to the
//                     writer thread (goal: well under 2 ms); the writer's own time (formatting,
//                     writing, two flushes to the disk) is reported as writeMs
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "engine/engine.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "studio/autosave_file.h"
#include "studio/autosave_writer.h"
#include "studio/history.h"
#include "studio/history_program.h"
#include "ui/rect_transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

using namespace qx5;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kStacks = 10;
constexpr int kMovesPerStack = 49; // 2 + 2 * 49 = 100 blocks a stack

struct LargeProgram {
    LargeProgram()
    {
        Log::SetQuiet(true);
        RegisterContent();
        AddInstructionsSceneParts();
        AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", [](ProgrammingScene&) { });
        scene = BuildProgrammingScene(world);
        world.Step(kFrameSeconds);
        ProgramBuilder program(scene);
        for (int t = 0; t < kStacks; ++t) {
            GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
            RectTransform::Of(trigger)->SetAnchoredPosition({ 60.0f + 400.0f * float(t % 5), -60.0f - 2500.0f * float(t / 5) });
            triggers.push_back(&trigger);
            GameObject& repeat = program.PlaceInBody(trigger, 0, "Block Ins RepeatForever");
            for (int i = 0; i < kMovesPerStack; ++i) {
                GameObject& move = program.PlaceInBody(repeat, 0, "Block Ins MoveForward");
                GameObject& sum = program.PlaceInInput(move, 0, "Block Op Sum");
                program.SetInput(sum, 0, "1");
                program.SetInput(sum, 1, "2");
                sums.push_back(&sum);
                moves.push_back(&move);
            }
        }
        world.Step(kFrameSeconds);
        program.Release();
        world.Step(kFrameSeconds);
    }

    // Change number i: a stack moved, a number typed, or a block taken out of its stack.
    void Change(int i)
    {
        ProgramBuilder program(scene);
        switch (i % 3) {
        case 0: {
            RectTransform& rect = *RectTransform::Of(*triggers[std::size_t(i / 3) % triggers.size()]);
            rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2 { 13, -7 });
            break;
        }
        case 1: program.SetInput(*sums[std::size_t(i * 37) % sums.size()], 0, std::to_string(100 + i)); break;
        default: {
            std::size_t index = std::size_t(i * 53) % moves.size();
            DestroyImmediate(*moves[index]);
            moves.erase(moves.begin() + std::ptrdiff_t(index));
            sums.erase(sums.begin() + std::ptrdiff_t(index));
        }
        }
        program.Release();
        world.Step(kFrameSeconds);
    }

    World world;
    ProgrammingScene scene;
    std::vector<GameObject*> triggers, moves, sums;
};

void History100Steps(benchmark::State& state)
{
    LargeProgram program;
    ProgramState start = CaptureProgram(*program.scene.programmingEnv);
    History history;
    std::vector<ProgramState> states;
    for (int i = 0; i < 100; ++i) {
        program.Change(i);
        states.push_back(CaptureProgram(*program.scene.programmingEnv));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        history.Reset(start);
        for (ProgramState& next : states)
            history.Record(next);
        bytes = history.MemoryBytes();
    }
    state.counters["programBytes"] = double(start.code.size());
    state.counters["historyMB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["steps"] = double(history.UndoCount());
}
BENCHMARK(History100Steps)->Unit(benchmark::kMillisecond);

// The worst case for the stored differences: every step replaces the whole program (clear all,
// then a load of it again, 50 times).
void History100WholeProgramSteps(benchmark::State& state)
{
    LargeProgram program;
    const ProgramState whole = CaptureProgram(*program.scene.programmingEnv);
    History history;
    std::size_t bytes = 0;
    for (auto _ : state) {
        history.Reset(whole);
        for (int i = 0; i < 100; ++i)
            history.Record(i % 2 ? whole : ProgramState {});
        bytes = history.MemoryBytes();
    }
    state.counters["historyMB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["steps"] = double(history.UndoCount());
}
BENCHMARK(History100WholeProgramSteps)->Unit(benchmark::kMillisecond);

void HistoryCapture(benchmark::State& state)
{
    LargeProgram program;
    for (auto _ : state)
        benchmark::DoNotOptimize(CaptureProgram(*program.scene.programmingEnv));
}
BENCHMARK(HistoryCapture)->Unit(benchmark::kMillisecond);

void HistoryUndo(benchmark::State& state)
{
    LargeProgram program;
    History history;
    history.Reset(CaptureProgram(*program.scene.programmingEnv));
    program.Change(0);
    history.Record(CaptureProgram(*program.scene.programmingEnv));
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Undo());
        benchmark::DoNotOptimize(history.Redo());
    }
}
BENCHMARK(HistoryUndo)->Unit(benchmark::kMillisecond);

void AutosaveHandOver(benchmark::State& state)
{
    LargeProgram program;
    const ProgramState captured = CaptureProgram(*program.scene.programmingEnv);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qx5_bench_autosave" / "program.json";
    AutosaveWriter writer(path);
    for (auto _ : state) {
        writer.Submit({ .program = captured, .change = 1 });
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
    auto begin = std::chrono::steady_clock::now();
    std::string error;
    WriteFileAtomically(path, FormatAutosave({ .program = captured }), error);
    state.counters["writeMs"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(AutosaveHandOver)->Unit(benchmark::kMicrosecond);

} // namespace
