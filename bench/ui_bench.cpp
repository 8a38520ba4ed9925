// UI toolkit benchmarks: hit-testing among many raycast targets and one layout pass over a
// long column, the two costs the block editor and the palette pay every frame.
#include "engine/world.h"
#include "ui/graphic_raycaster.h"
#include "ui/layout_group.h"
#include "ui/layout_rebuilder.h"
#include "ui/screen.h"
#include "ui/ui_builder.h"

#include <benchmark/benchmark.h>

namespace qx5 {
namespace {

// 2,000 targets in a grid of 40 x 50 panels of 4 nested images (500 stacks), like blocks with
// headers and bodies on a programming area.
void UiRaycastAmongTwoThousandTargets(benchmark::State& state)
{
    Screen::SetSize({ 1280, 720 });
    World world;
    Canvas& canvas = MakeCanvas(world, CanvasDef { .scaleMode = ScaleMode::ConstantPixelSize });
    RectTransform& area = MakeRect(canvas.Owner(), FillParent("Area"));
    for (int i = 0; i < 500; ++i) {
        Vector2 position { float(i % 25) * 50 - 600, float(i / 25) * 34 - 340 };
        Image& block = MakeImage(area.Owner(), ImageDef { .rect = { .name = "Block", .anchoredPosition = position, .sizeDelta = { 48, 32 } } });
        Image& header = MakeImage(block.Owner(), ImageDef { .rect = { .name = "Header", .sizeDelta = { 44, 14 } } });
        MakeImage(header.Owner(), ImageDef { .rect = { .name = "Input", .sizeDelta = { 20, 10 } } });
        MakeImage(block.Owner(), ImageDef { .rect = { .name = "Body", .anchoredPosition = { 0, -8 }, .sizeDelta = { 44, 14 } } });
    }
    world.Step(1.0f / 60);
    auto* raycaster = canvas.GetComponent<GraphicRaycaster>();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        hits.clear();
        raycaster->Raycast({ 640, 360 }, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(UiRaycastAmongTwoThousandTargets)->Unit(benchmark::kMicrosecond);

// One layout pass over a vertical group of 500 entries, each an image with a label.
void UiVerticalLayoutOfFiveHundredItems(benchmark::State& state)
{
    Screen::SetSize({ 1280, 720 });
    World world;
    Canvas& canvas = MakeCanvas(world, CanvasDef { .scaleMode = ScaleMode::ConstantPixelSize });
    RectTransform& column = MakeRect(canvas.Owner(), RectDef { .name = "Column", .sizeDelta = { 300, 20000 } });
    auto& group = column.Owner().AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(4);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    for (int i = 0; i < 500; ++i) {
        Image& entry = MakeImage(column.Owner(), ImageDef { .rect = { .name = "Entry", .sizeDelta = { 200, 30 } } });
        MakeText(entry.Owner(), TextDef { .text = "Entry " + std::to_string(i) });
    }
    world.Step(1.0f / 60);
    for (auto _ : state)
        LayoutRebuilder::ForceRebuildLayoutImmediate(column);
}
BENCHMARK(UiVerticalLayoutOfFiveHundredItems)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qx5
