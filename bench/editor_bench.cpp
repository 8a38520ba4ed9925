// Editor costs per frame: the late-phase layout of many nested blocks, and the closest-spot
// search a dragged block runs at the end of each drag frame.
#include "../tests/editor/editor_fixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace editor_test;

// 1,000 blocks in 20 stacks; each stack nests loops five deep, the rest simple blocks.
void PlaceNestedStacks(EditorScene& scene)
{
    for (int s = 0; s < 20; ++s) {
        GameObject* body = &EditorScene::BodyOf(scene.Place(Trigger("T"), { 10.0f + 30 * s, 590 }));
        for (int b = 0; b < 49; ++b) {
            GameObject& block = scene.Place(b % 10 == 0 ? Loop("L") : Simple("S"), {}, body);
            if (b % 10 == 0)
                body = &EditorScene::BodyOf(block);
        }
    }
    scene.harness.Step(5);
}

void LateLayoutOfNestedStacks(benchmark::State& state)
{
    EditorScene scene;
    PlaceNestedStacks(scene);
    for (auto _ : state)
        scene.harness.Step();
    state.SetLabel("one whole frame, layout and placement included");
}
BENCHMARK(LateLayoutOfNestedStacks)->Unit(benchmark::kMicrosecond);

// The late-phase work alone: every block's layout pass, then the placement of every piece.
void LateLayoutPassesAndPlacementOnly(benchmark::State& state)
{
    EditorScene scene;
    PlaceNestedStacks(scene);
    World& world = scene.harness.GetWorld();
    std::vector<QX5_BlockVerticalLayout*> layouts = world.FindObjectsOfType<QX5_BlockVerticalLayout>();
    auto* placement = scene.manager->GetComponent<QX5_BlockPlacement>();
    for (auto _ : state) {
        for (QX5_BlockVerticalLayout* layout : layouts)
            layout->UpdateLayout();
        placement->PlaceAll();
    }
    state.counters["blocks"] = double(layouts.size());
}
BENCHMARK(LateLayoutPassesAndPlacementOnly)->Unit(benchmark::kMicrosecond);

void PlacementOnly(benchmark::State& state)
{
    EditorScene scene;
    PlaceNestedStacks(scene);
    auto* placement = scene.manager->GetComponent<QX5_BlockPlacement>();
    for (auto _ : state)
        placement->PlaceAll();
}
BENCHMARK(PlacementOnly)->Unit(benchmark::kMicrosecond);

// 1,000 loops (body, input and outer area: three spots a block) and a block picked up for
// dragging, far from all of them but the last.
QX5_DragBlock& ThreeThousandSpotsAndADrag(EditorScene& scene)
{
    BlockDef def = Loop("L");
    def.sections[0].itemWidths = { 40, 70 };
    def.sections[0].inputs = { 1 };
    for (int i = 0; i < 1000; ++i)
        scene.Place(def, { float(i % 35) * 20, 100.0f + float(i / 35) * 15 });
    GameObject& dragged = scene.Place(Simple("D"), { 690, 590 });
    scene.harness.Step(3);
    auto* drag = dragged.GetComponent<QX5_DragBlock>();
    drag->OnPointerDown();
    return *drag;
}

// 3,000 registered spots, none within reach but the last: the full scan.
void ClosestSpotAmongThreeThousand(benchmark::State& state)
{
    EditorScene scene;
    QX5_DragBlock& drag = ThreeThousandSpotsAndADrag(scene);
    auto* raycaster = scene.manager->Raycaster();
    for (auto _ : state)
        benchmark::DoNotOptimize(raycaster->FindClosestSpotForBlock(drag, 40));
    state.counters["spots"] = double(scene.manager->SpotsList().size());
}
BENCHMARK(ClosestSpotAmongThreeThousand)->Unit(benchmark::kMicrosecond);

// As above, but the dragged block's container moves before each search, as on a real drag frame:
// the search must notice that no spot moved with it.
void ClosestSpotAfterThePointerMoved(benchmark::State& state)
{
    EditorScene scene;
    QX5_DragBlock& drag = ThreeThousandSpotsAndADrag(scene);
    drag.Owner().SetParent(scene.container);
    auto* raycaster = scene.manager->Raycaster();
    float x = 0;
    for (auto _ : state) {
        x = x > 10 ? 0 : x + 1;
        scene.container->SetPosition({ x, 0, 0 });
        benchmark::DoNotOptimize(raycaster->FindClosestSpotForBlock(drag, 40));
    }
}
BENCHMARK(ClosestSpotAfterThePointerMoved)->Unit(benchmark::kMicrosecond);

} // namespace
