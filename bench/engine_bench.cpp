// Engine layer: frame dispatch and template instantiation.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

using namespace qx5;

namespace {

// Measures two engine costs: stepping a world full of components that do almost nothing, and
// cloning a template tree. The first benchmark fills a world with Ticker components whose frame
// hook just bumps a counter, so dispatch dominates the time. The second clones a tree from
// MakeTemplate, where some Plain components link to the template's root, so a copy also has
// references to remap.
class Ticker : public Component {
public:
    QX5_COMPONENT(Ticker)
    int ticks { 0 };

protected:
    void OnFrame() override { ticks++; }
};

class Plain : public Component {
public:
    QX5_COMPONENT(Plain)
    Ref<GameObject> link;
    void RemapReferences(const CloneMap& map) override { map.Remap(link); }
};

// One World::Step over 10,000 components with a per-frame step; reported per component call.
void BM_Engine_FrameDispatch(benchmark::State& state)
{
    World world;
    const int count = 10000;
    for (int i = 0; i < count / 10; ++i) {
        auto& object = world.Spawn(GameObject::Make("o"));
        for (int c = 0; c < 10; ++c)
            object.AddComponent<Ticker>();
    }
    world.Step(1.0f / 60);
    for (auto _ : state)
        world.Step(1.0f / 60);
    // Total calls as an inverted rate give seconds per call: a step of 50 µs over 10,000
    // components shows as 5 ns.
    state.counters["ns_per_call"] = benchmark::Counter(double(count) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Engine_FrameDispatch)->Unit(benchmark::kMicrosecond);

std::unique_ptr<GameObject> MakeTemplate(int objects)
{
    auto root = GameObject::Make("root");
    std::vector<GameObject*> all { root.get() };
    // Object i hangs under object i / 3, which already exists because i / 3 < i: 1 and 2 go under
    // the root, 3 to 5 under object 1.
    for (int i = 1; i < objects; ++i)
        all.push_back(&all[i / 3]->CreateChild("child"));
    for (GameObject* object : all) {
        object->AddComponent<Plain>().link = all[0];
        object->AddComponent<Plain>();
        object->AddComponent<Ticker>();
    }
    return root;
}

// Instantiating a 50-object template with 3 components per object, into a live world.
void BM_Engine_Instantiate50(benchmark::State& state)
{
    World world;
    auto prototype = MakeTemplate(50);
    for (auto _ : state) {
        GameObject& copy = Instantiate(*prototype);
        // Untimed, so the measurement is the cloning alone and copies do not pile up in the world.
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Engine_Instantiate50)->Unit(benchmark::kMicrosecond);

} // namespace
