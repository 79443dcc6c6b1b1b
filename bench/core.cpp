// Engine core budgets: the cost of a frame with 5,000 updating components, of
// instantiating a 60-object template, and of scheduling and firing delayed calls.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f; // seconds

// Per-item time: shown as time per unit of `items` (components, calls).
benchmark::Counter PerItem(benchmark::State& state, double items) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * items,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A component with the smallest real Update: it reads the clock and moves a value.
class Spinner : public Component {
    VORNASK_COMPONENT(Spinner, angle)
public:
    float angle = 0.0f; // degrees
    void Update() override { angle += 90.0f * GetEngine().GetTime().DeltaTime(); }
};

// A component with references into its hierarchy and shared data, as the game's have.
class Linkage : public Component {
    VORNASK_COMPONENT(Linkage, speed, root, neighbour)
public:
    float speed = 1.0f;
    Ref<GameObject> root;
    Ref<Linkage> neighbour;
    std::shared_ptr<std::vector<float>> material = std::make_shared<std::vector<float>>(16, 1.0f);
};

void QuietLog() {
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Error);
}

void BM_FrameWith5000UpdatingComponents(benchmark::State& state) {
    QuietLog();
    constexpr int kComponents = 5000;
    Engine engine;
    for (int i = 0; i < kComponents; ++i) engine.CreateObject("Spinner " + std::to_string(i)).AddComponent<Spinner>();
    engine.Frame(kFrameStep); // every Start runs here
    for (auto _ : state) engine.Frame(kFrameStep);
    state.counters["per_component"] = PerItem(state, kComponents);
}
BENCHMARK(BM_FrameWith5000UpdatingComponents)->Unit(benchmark::kMicrosecond);

// A car-like template: 60 objects (root, 9 groups of 5 parts, 5 more parts) carrying
// 100 components, 40 of which hold references into the hierarchy.
GameObject& BuildTemplate(Engine& engine) {
    GameObject& root = engine.CreateTemplate("Car");
    std::vector<GameObject*> objects{&root};
    for (int g = 0; g < 9; ++g) {
        GameObject& group = root.CreateChild("Group " + std::to_string(g));
        objects.push_back(&group);
        for (int p = 0; p < 5; ++p) objects.push_back(&group.CreateChild("Part " + std::to_string(p)));
    }
    for (int p = 0; p < 5; ++p) objects.push_back(&root.CreateChild("Extra " + std::to_string(p)));
    Linkage* previous = nullptr;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        objects[i]->AddComponent<Spinner>();
        if (i < 40) {
            Linkage& link = objects[i]->AddComponent<Linkage>();
            link.root = Ref<GameObject>(root);
            link.neighbour = Ref<Linkage>(previous);
            previous = &link;
        }
    }
    return root;
}

std::size_t CountComponents(const GameObject& object) {
    std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) count += CountComponents(object.Child(i));
    return count;
}

std::size_t CountObjects(const GameObject& object) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(object.Child(i));
    return count;
}

void BM_Instantiate60ObjectTemplate(benchmark::State& state) {
    QuietLog();
    Engine engine;
    GameObject& car = BuildTemplate(engine);
    if (CountObjects(car) != 60 || CountComponents(car) != 100) {
        state.SkipWithError("the template is not 60 objects with 100 components");
        return;
    }
    for (auto _ : state) {
        GameObject& copy = engine.Instantiate(car);
        state.PauseTiming();
        engine.Destroy(copy);
        engine.Frame(kFrameStep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate60ObjectTemplate)->Unit(benchmark::kMicrosecond);

constexpr int kCalls = 10000;
constexpr int kCallOwners = 100;

std::vector<Component*> MakeCallOwners(Engine& engine) {
    std::vector<Component*> owners;
    for (int i = 0; i < kCallOwners; ++i) owners.push_back(&engine.CreateObject("Timer").AddComponent<Linkage>());
    engine.Frame(kFrameStep);
    return owners;
}

// Schedules kCalls one-off calls, due over `span` seconds of game time.
void ScheduleCalls(const std::vector<Component*>& owners, float span, int& fired) {
    for (int i = 0; i < kCalls; ++i)
        owners[static_cast<std::size_t>(i % kCallOwners)]->Invoke("Tick", span * static_cast<float>(i) / kCalls,
                                                                    [&fired] { ++fired; });
}

void BM_ScheduleDelayedCalls(benchmark::State& state) {
    QuietLog();
    Engine engine;
    std::vector<Component*> owners = MakeCallOwners(engine);
    int fired = 0;
    for (auto _ : state) {
        ScheduleCalls(owners, 1.0f, fired); // 10,000 pending at the end
        state.PauseTiming();
        for (Component* owner : owners) owner->CancelInvoke();
        state.ResumeTiming();
    }
    state.counters["per_call"] = PerItem(state, kCalls);
}
BENCHMARK(BM_ScheduleDelayedCalls)->Unit(benchmark::kMicrosecond);

void BM_FireDelayedCalls(benchmark::State& state) {
    QuietLog();
    Engine engine;
    std::vector<Component*> owners = MakeCallOwners(engine);
    int fired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScheduleCalls(owners, 0.05f, fired); // all due within the next frame
        state.ResumeTiming();
        engine.Frame(0.1f);
    }
    if (fired != static_cast<int>(state.iterations()) * kCalls) state.SkipWithError("not every call fired");
    state.counters["per_call"] = PerItem(state, kCalls);
}
BENCHMARK(BM_FireDelayedCalls)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
