// Runtime: the hand-over chain, the stack build, and one frame of many stacks.
#include "tests/runtime/runtime_fixture.h"

#include <benchmark/benchmark.h>

using namespace qx5;
using namespace qx5::test;

namespace {

// Runs at every turn and hands on at once, like a wait of 0 without an input to read.
class YieldEveryTurn final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(YieldEveryTurn)
    [[nodiscard]] bool ExecuteInUpdate() const override { return true; }
    void Function() override { ExecuteNextInstruction(); }
};

// A stack of 10,000 break blocks outside any loop (each hands on at once), run turn after turn;
// a turn chains 101 instructions. Reported per executed instruction.
void BM_Runtime_HandOnChain(benchmark::State& state)
{
    const int count = 10000;
    RuntimeScene scene;
    std::vector<BlockDef> body(std::size_t(count), Break());
    GameObject& trigger = scene.Add(Trigger(body));
    scene.Start();
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    scene.Play();
    const int length = int(stack.InstructionsArray().size());
    std::int64_t executed = 0;
    for (auto _ : state) {
        while (stack.Pointer() < length)
            stack.Execute();
        stack.SetPointer(0);
        executed += length;
    }
    // An inverted rate is seconds per item; counting items in billions makes it nanoseconds.
    state.counters["ns_per_instruction"] = benchmark::Counter(double(executed) / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Runtime_HandOnChain)->Unit(benchmark::kMicrosecond);

// 100 repeat blocks, each holding an if that holds 8 break blocks: 1 + 100 * 10 = 1,001 blocks.
void BM_Runtime_PopulateStack(benchmark::State& state)
{
    std::vector<BlockDef> body;
    for (int i = 0; i < 100; ++i)
        body.push_back(Repeat("2", { If("1", std::vector<BlockDef>(8, Break())), Break() }));
    RuntimeScene scene;
    GameObject& trigger = scene.Add(Trigger(body));
    scene.Start();
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    for (auto _ : state) {
        stack.PopulateStack();
        benchmark::DoNotOptimize(stack.InstructionsArray().data());
    }
    state.counters["array_length"] = double(stack.InstructionsArray().size());
}
BENCHMARK(BM_Runtime_PopulateStack)->Unit(benchmark::kMicrosecond);

// 1,000 registered stacks, each a forever loop around an instruction that runs every turn: each
// turn calls that instruction and the loop's closing entry. One manager frame per iteration.
void BM_Runtime_FrameOf1000Stacks(benchmark::State& state)
{
    RuntimeScene scene;
    for (int i = 0; i < 1000; ++i)
        scene.Add(Trigger({ Forever({ BlockDef { .name = "Y", .instruction = Make<YieldEveryTurn>() } }) }));
    scene.Start();
    scene.Play();
    scene.manager->ExecuteInstructions(); // every stack reaches its loop
    for (auto _ : state)
        scene.manager->ExecuteInstructions();
    state.counters["stacks"] = double(scene.manager->BlocksStacksArray().size());
}
BENCHMARK(BM_Runtime_FrameOf1000Stacks)->Unit(benchmark::kMicrosecond);

} // namespace
