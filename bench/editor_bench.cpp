// Editor costs per frame: the late-phase layout of many nested blocks, and the closest-spot
// search a dragged block runs at the end of each drag frame.
#include "../tests/editor/editor_fixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace editor_test;

// 1,000 blocks in 20 stacks; each stack nests loops five deep, the rest simple blocks.
void LateLayoutOfNestedStacks(benchmark::State& state)
{
    EditorScene scene;
    for (int s = 0; s < 20; ++s) {
        GameObject* body = &EditorScene::BodyOf(scene.Place(Trigger("T"), { 10.0f + 30 * s, 590 }));
        for (int b = 0; b < 49; ++b) {
            GameObject& block = scene.Place(b % 10 == 0 ? Loop("L") : Simple("S"), {}, body);
            if (b % 10 == 0)
                body = &EditorScene::BodyOf(block);
        }
    }
    scene.harness.Step(5);
    for (auto _ : state)
        scene.harness.Step();
    state.SetLabel("one whole frame, layout and placement included");
}
BENCHMARK(LateLayoutOfNestedStacks)->Unit(benchmark::kMicrosecond);

// 3,000 registered spots, none within reach but the last: the full scan.
void ClosestSpotAmongThreeThousand(benchmark::State& state)
{
    EditorScene scene;
    // Body, input and outer area: three spots a block.
    BlockDef def = Loop("L");
    def.sections[0].itemWidths = { 40, 70 };
    def.sections[0].inputs = { 1 };
    for (int i = 0; i < 1000; ++i)
        scene.Place(def, { float(i % 35) * 20, 100.0f + float(i / 35) * 15 });
    GameObject& dragged = scene.Place(Simple("D"), { 690, 590 });
    scene.harness.Step(3);
    auto* drag = dragged.GetComponent<QX5_DragBlock>();
    drag->OnPointerDown();
    auto* raycaster = scene.manager->Raycaster();
    for (auto _ : state)
        benchmark::DoNotOptimize(raycaster->FindClosestSpotForBlock(*drag, 40));
    state.counters["spots"] = double(scene.manager->SpotsList().size());
}
BENCHMARK(ClosestSpotAmongThreeThousand)->Unit(benchmark::kMicrosecond);

} // namespace
