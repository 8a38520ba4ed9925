// Drawing costs with the software renderer, the slowest target (no GPU, as in CI).
//   SoftwareFrame200Blocks   - a 1280x720 frame: the 3D view in the right part and 200
//                              block-like widgets (sliced panel, shadow, label, input slot).
//                              Goal: at most 16 ms.
//   StageFrameShipAt/D       - a 1280x720 frame of the programming scene with the ship D units
//                              out (the camera caught up): costs the same at 10,000,000 as at 0.
//   LoadAndDraw10MBInput     - a code file whose move block holds 10 MB of text: load it into
//                              the programming scene, settle and draw a frame. Goal: under 1 s,
//                              peak memory (max_rss_mb) under 200 MB.
//   Redraw1000UnchangedLabels - drawing the same 1,000 labels again allocates nothing; the
//                              counters report allocations and text-cache misses per frame.
#include "content/content_registry.h"
#include "content/programming_scene.h"
#include "content/spacecraft_mesh.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "render/ui_renderer.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/shadow.h"
#include "ui/text_widget.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

namespace {
// Its constant initialiser means it is ready before any dynamic initialisation, so allocations
// made by other static objects before main can already count here.
std::atomic<std::size_t> gAllocations { 0 };
} // namespace

// Every allocation of the process counts, so a benchmark reads the difference over its loop.
void* operator new(std::size_t size)
{
    // Relaxed order is enough because only the total matters; no other data is published through
    // the counter.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
    // asks for 1.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Replaced together with operator new: the memory comes from malloc, so it has to go back through
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qx5 {
namespace {

constexpr int kWidthPx = 1280;
constexpr int kHeightPx = 720;

// A 16x16 white square with corners of radius 4. dx and dy are the distances into the corner zones
// and are 0 for 4 to 11: texel (1,1) gives 3*3 + 3*3 = 18, above 16, so it is transparent, while
// (1,2) gives 9 + 4 = 13 and is opaque. The border of 6 contains the whole curve, so slicing
// stretches only straight edges and the 4x4 centre.
std::shared_ptr<const Sprite> RoundedPanel()
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int dx = std::max({ 0, 4 - x, x - 11 }), dy = std::max({ 0, 4 - y, y - 11 });
            std::uint8_t alpha = dx * dx + dy * dy <= 16 ? 255 : 0;
            rgba.insert(rgba.end(), { 255, 255, 255, alpha });
        }
    return Sprite::Make({ .texture = Texture::FromPixels(16, 16, rgba), .border = { 6, 6, 6, 6 } });
}

// Anchors and pivot all sit at (0,0), so rect is a plain offset and size from that corner of the
// parent and does not change when the parent is resized.
GameObject& Place(GameObject& parent, const std::string& name, Rect rect)
{
    GameObject& object = parent.CreateChild(name);
    auto& transform = object.AddComponent<RectTransform>();
    transform.SetAnchors({ 0, 0 }, { 0, 0 });
    transform.SetPivot({ 0, 0 });
    transform.SetAnchoredPosition({ rect.x, rect.y });
    transform.SetSize({ rect.width, rect.height });
    return object;
}

// Returns the label so that a caller can override the white, as the black digits in the input
// slots do.
Text& AddLabel(GameObject& parent, Rect rect, const std::string& text, float sizePx)
{
    auto& label = Place(parent, "Label", rect).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(sizePx);
    label.SetColor(Color::White());
    return label;
}

GameObject& AddCanvas(World& world)
{
    auto canvas = GameObject::Make("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // The world takes ownership; the returned reference is what the callers hang their widgets on.
    return world.Spawn(std::move(canvas));
}

void AddSpacecraftScene(World& world)
{
    auto camera = GameObject::Make("Main Camera");
    camera->AddComponent<Camera>();
    camera->SetPosition({ 0, 4.5f, -6.5f });
    // The direction runs from the camera at (0, 4.5, -6.5) to (0, 0, 2), a point just ahead of the
    // ship, which stays at the origin.
    camera->SetRotation(Quaternion::LookRotation({ 0, -4.5f, 8.5f }));
    world.Spawn(std::move(camera));
    auto light = GameObject::Make("Light");
    light->AddComponent<Light>();
    light->SetRotation(Quaternion::Euler(50, 30, 0));
    world.Spawn(std::move(light));
    auto ship = GameObject::Make("Spacecraft");
    AddSpacecraftModel(*ship);
    world.Spawn(std::move(ship));
}

void SoftwareFrame200Blocks(benchmark::State& state)
{
    Screen::SetSize({ float(kWidthPx), float(kHeightPx) });
    World world;
    AddSpacecraftScene(world);
    GameObject& canvas = AddCanvas(world);
    auto panel = RoundedPanel();
    const char* labels[] = { "move forward", "turn right", "repeat", "when key pressed", "shoot", "change colour to" };
    for (int i = 0; i < 200; ++i) {
        // Five columns 148 apart: the last starts at 604 and ends at 744, just left of the 3D view
        // at 760. The 40 rows are 17.6 apart but 30 high, so neighbouring rows overlap and the
        // renderer also pays for overdraw.
        Rect rect { 12 + float(i % 5) * 148, 8 + float(i / 5) * 17.6f, 140, 30 };
        GameObject& block = Place(canvas, "Block", rect);
        auto& image = block.AddComponent<Image>();
        image.SetSprite(panel);
        image.SetType(ImageType::Sliced);
        image.SetColor({ 0.25f + 0.1f * float(i % 6), 0.45f, 0.85f, 1 });
        block.AddComponent<Shadow>().SetEffectDistance({ 2, -2 });
        AddLabel(block, { 8, 4, 90, 22 }, labels[i % 6], 13);
        auto& slot = Place(block, "Input", { 100, 6, 34, 18 }).AddComponent<Image>();
        slot.SetSprite(panel);
        slot.SetType(ImageType::Sliced);
        // The digits repeat every 10 blocks and the block labels every 6, so the 400 labels show
        // only 16 different texts.
        AddLabel(slot.Owner(), { 4, 0, 30, 18 }, std::to_string(i % 10), 12).SetColor(Color::Black());
    }
    std::string error;
    auto renderer = Renderer::InMemory(kWidthPx, kHeightPx, error);
    SceneRenderer drawer;
    drawer.GetWorldView().SetViewport({ 760, 0, 520, 720 });
    // The world is stepped once, outside the loop, so the timing holds drawing and presenting but
    // no simulation.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        drawer.Draw(*renderer, world);
        renderer->Present();
    }
    state.counters["triangles"] = drawer.GetWorldView().Stats().trianglesDrawn;
}
BENCHMARK(SoftwareFrame200Blocks)->Unit(benchmark::kMillisecond);

// Run with 0 and 10,000,000 as the ship's z. Both runs do the same setup, so a difference in time
// or in the counters comes from the distance alone.
void StageFrameShipAt(benchmark::State& state)
{
    Log::SetQuiet(true);
    Screen::SetSize({ float(kWidthPx), float(kHeightPx) });
    RegisterContent();
    World world;
    ProgrammingScene scene = BuildProgrammingScene(world);
    world.Step(1.0f / 60.0f);
    // 10,000,000 is below 2^24 and so exact as a float, but neighbouring floats are a whole unit
    // apart there, which makes it a hard case for anything computed in world coordinates.
    scene.spacecraft->SetPosition({ 0, 0, float(state.range(0)) });
    // 180 steps of 1/60 s give the camera three simulated seconds to catch up. They run before the
    // loop and are not timed.
    for (int frame = 0; frame < 180; ++frame)
        world.Step(1.0f / 60.0f);
    std::string error;
    auto renderer = Renderer::InMemory(kWidthPx, kHeightPx, error);
    SceneRenderer drawer;
    for (auto _ : state) {
        drawer.Draw(*renderer, world);
        renderer->Present();
    }
    // Comparable between the two distances: similar counts mean that the far frame draws as much
    // as the near one, rather than being quick because it is empty.
    state.counters["grid_segments"] = drawer.GetWorldView().Stats().gridSegments;
    state.counters["triangles"] = drawer.GetWorldView().Stats().trianglesDrawn;
}
BENCHMARK(StageFrameShipAt)->Arg(0)->Arg(10000000)->Unit(benchmark::kMillisecond);

void LoadAndDraw10MBInput(benchmark::State& state)
{
    Log::SetQuiet(true);
    Screen::SetSize({ float(kWidthPx), float(kHeightPx) });
    RegisterContent();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qx5_bench_10mb_input.QX5";
    {
        // Scoped so that the string is freed before the loop. 1,666,666 repeats of 6 characters
        // make 9,999,996 bytes.
        std::string text;
        for (int i = 0; i < 10 * 1000 * 1000 / 6; ++i)
            text += "ab cd ";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadCode opens the file.
        std::ofstream(file, std::ios::binary)
            << "<Block><blockName>Block Ins WhenPlayClicked</blockName><position>(60.0, 660.0, 0.0)</position><isVariable>false"
               "</isVariable><varName /><sections><Section><childBlocks><Block><blockName>Block Ins MoveForward</blockName>"
               "<position>(0.0, 0.0, 0.0)</position><isVariable>false</isVariable><varName /><sections><Section><childBlocks />"
               "<inputs><Input><isOperation>false</isOperation><value>"
            << text << "</value></Input></inputs></Section></sections></Block></childBlocks><inputs /></Section></sections></Block>\n#\n";
    }
    std::string error;
    auto renderer = Renderer::InMemory(kWidthPx, kHeightPx, error);
    for (auto _ : state) {
        // World and scene are made anew in each iteration, so the time covers building the scene,
        // loading, settling, drawing and tearing down; only the renderer is shared.
        World world;
        ProgrammingScene scene = BuildProgrammingScene(world);
        world.Step(1.0f / 60.0f);
        (void)QX5_BlocksSerializer::LoadCode(file, *scene.programmingEnv);
        // LoadCode can return with restores still pending, which are finished over later steps.
        // Drawing before the count reaches 0 would measure a partly loaded program.
        while (QX5_BlocksSerializer::PendingRestores() > 0)
            world.Step(1.0f / 60.0f);
        // One more frame after the last restore, so that what it created is settled before
        // drawing.
        world.Step(1.0f / 60.0f);
        SceneRenderer drawer;
        drawer.Draw(*renderer, world);
        renderer->Present();
    }
    // Removed only after the loop, as every iteration reads the file again.
    std::filesystem::remove(file);
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is the peak of the whole process and never falls,
    // so it includes making the file above and any benchmark run earlier; filter to this one for
    // its own figure.
    state.counters["max_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(LoadAndDraw10MBInput)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list is built once: what is measured is the renderer's own share of a frame.
void Redraw1000UnchangedLabels(benchmark::State& state)
{
    Screen::SetSize({ float(kWidthPx), float(kHeightPx) });
    World world;
    GameObject& canvas = AddCanvas(world);
    // Ten columns of 128 fill the width and 100 rows of 7.2 the height. With i % 250 each text
    // appears four times, so there are 250 different texts for 1,000 labels.
    for (int i = 0; i < 1000; ++i)
        AddLabel(canvas, { float(i % 10) * 128, float(i / 10) * 7.2f, 128, 16 }, "label " + std::to_string(i % 250), 12);
    std::string error;
    auto renderer = Renderer::InMemory(kWidthPx, kHeightPx, error);
    UiRenderer ui;
    world.Step(1.0f / 60.0f);
    DrawList list;
    BuildDrawList(world, list);
    ui.Draw(*renderer, list); // the first frame rasterises and uploads
    renderer->Present();
    // The baselines are read after the warm-up frame, so its misses and allocations stay out of
    // the per-frame figures.
    const std::size_t missesBefore = renderer->Text().Misses();
    const std::size_t hitsBefore = renderer->Text().Hits();
    const std::size_t allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        ui.Draw(*renderer, list);
        renderer->Present();
    }
    const double frames = double(state.iterations());
    // The right side is evaluated before the counter's entry is created, so the allocations for
    // that entry are not counted.
    state.counters["allocs_per_frame"] = double(gAllocations.load() - allocationsBefore) / frames;
    state.counters["cache_misses_per_frame"] = double(renderer->Text().Misses() - missesBefore) / frames;
    state.counters["cache_hits_per_frame"] = double(renderer->Text().Hits() - hitsBefore) / frames;
}
BENCHMARK(Redraw1000UnchangedLabels)->Unit(benchmark::kMillisecond);

// The same with the UI's draw list rebuilt every frame, as the game does: the toolkit's share
// of the allocations shows here.
void Rebuild1000UnchangedLabels(benchmark::State& state)
{
    Screen::SetSize({ float(kWidthPx), float(kHeightPx) });
    World world;
    GameObject& canvas = AddCanvas(world);
    for (int i = 0; i < 1000; ++i)
        AddLabel(canvas, { float(i % 10) * 128, float(i / 10) * 7.2f, 128, 16 }, "label " + std::to_string(i % 250), 12);
    std::string error;
    auto renderer = Renderer::InMemory(kWidthPx, kHeightPx, error);
    UiRenderer ui;
    world.Step(1.0f / 60.0f);
    // This overload takes the world instead of a finished list. The first call fills the text
    // cache before the baseline is read.
    ui.Draw(*renderer, world);
    const std::size_t allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        ui.Draw(*renderer, world);
        renderer->Present();
    }
    state.counters["allocs_per_frame"] = double(gAllocations.load() - allocationsBefore) / double(state.iterations());
}
BENCHMARK(Rebuild1000UnchangedLabels)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qx5
