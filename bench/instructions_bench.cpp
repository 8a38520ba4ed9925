// Instructions: a nested operation tree, a stack of move-forward blocks over many turns, and
// the memory of 5,000 move-forward blocks made from the real template.
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "engine/resources.h"
#include "instructions/qx5_ins_move_forward.h"
#include "instructions/qx5_op_sum.h"
#include "model/qx5_programming_env.h"
#include "tests/instructions/instructions_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

using namespace qx5;
using namespace qx5::test;

namespace {

// Sum(Sum(... Sum("1", "1") ...), "1"), depth operations deep.
OperandDef SumChain(int depth)
{
    OperandDef tree { .text = "1" };
    for (int i = 0; i < depth; ++i)
        tree = { .op = Make<QX5_Op_Sum>(), .operands = { std::move(tree), { .text = "1" } } };
    return tree;
}

// One read of the outermost operation's value, as the input holding it reads it. Each
// operation runs its nested operand once per read, so a chain of depth d runs d operations;
// with the typed inputs unchanged each one keeps its result rather than making it again.
void BM_Instructions_NestedSumDepth10(benchmark::State& state)
{
    Harness harness;
    GameObject& root = harness.GetWorld().Spawn(BuildOperand(SumChain(10)));
    harness.Step();
    auto* input = root.GetComponent<I_QX5_BlockSectionHeaderInput>();
    if (input->StringValue() != "11")
        state.SkipWithError("the chain should sum to 11");
    for (auto _ : state)
        benchmark::DoNotOptimize(input->StringValue());
}
BENCHMARK(BM_Instructions_NestedSumDepth10)->Unit(benchmark::kMicrosecond);

// A play stack of 1,000 move-forward blocks, each reading a typed number, run turn after turn
// (101 instructions chain per turn). Reported per executed instruction.
void BM_Instructions_MoveForwardStack(benchmark::State& state)
{
    const int count = 1000;
    InstructionScene scene;
    std::vector<BlockDef> body(std::size_t(count), Statement<QX5_Ins_MoveForward>("Move", { "0.001" }));
    GameObject& trigger = scene.AddPlayStack(body);
    scene.Start();
    scene.Play();
    auto& stack = *trigger.GetComponent<QX5_BlocksStack>();
    const int length = int(stack.InstructionsArray().size());
    std::int64_t executed = 0;
    for (auto _ : state) {
        while (stack.Pointer() < length)
            stack.Execute();
        stack.SetPointer(0);
        executed += length;
    }
    state.counters["ns_per_instruction"] = benchmark::Counter(double(executed) / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Instructions_MoveForwardStack)->Unit(benchmark::kMicrosecond);

// Resident set size of the process, bytes.
double ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// 5,000 copies of "Blocks/Block Ins MoveForward" in the programming scene's environment, with
// their first frame run. Reports the process's growth in resident memory (goal: 40 MB at most).
void BM_Instructions_FiveThousandMoveBlocksMemory(benchmark::State& state)
{
    AddInstructionsSceneParts();
    for (auto _ : state) {
        Harness harness;
        ProgrammingScene scene = BuildProgrammingScene(harness.GetWorld());
        harness.Step();
        const GameObject* prototype = Resources::Load("Blocks/Block Ins MoveForward");
        GameObject& env = scene.programmingEnv->Transform();
        Instantiate(*prototype, &env); // the prototype is built and one copy warms the caches
        harness.Step();
        double before = ResidentBytes();
        for (int i = 0; i < 5000; ++i)
            Instantiate(*prototype, &env);
        harness.Step();
        state.counters["rss_growth_MB"] = (ResidentBytes() - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_Instructions_FiveThousandMoveBlocksMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
