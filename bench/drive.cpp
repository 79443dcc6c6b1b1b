// Drive scene budgets: the simulation of one frame (everything but rendering) of each
// drive scene with the bot driving the player's car (goal under 1 ms median at 60
// frames a second), the background load of each drive scene (from the request until the
// scene is built), and a software-rendered 1280x720 frame of each drive at the three
// quality presets the settings offer (1, 3, 4) on llvmpipe with 2 threads, timed on the
// wall clock (llvmpipe works on threads of its own), with its triangles, draw calls and
// the processor time of all threads; and the price of each part of that frame (shadows,
// post effects, edge smoothing, render scale, sky, smoke, HUD; and what the car's
// shadowless rims, its far wheels, the far windows' and pavements' draw distances, the
// traffic's far copies, the cached still shadow casters against drawing every caster each
// frame, and the final pass's unfiltered reads) from alternate frames with and without it.
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "content/cars/CarMeshSet.h"
#include "drive/DriveUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/BotControl.h"

namespace vornask {
namespace {

using bench::FrameStatistics;
using bench::kStep;
using bench::Millis;

const char* const kScenes[] = {"MainGameScene", "MainGameSceneCity", "MainGameSceneCityBig"};

struct DriveRun : bench::GameRun {
    // Loads the drive at once, spawns the car and hands it to the bot.
    bool Drive(const std::string& scene, std::string& error) {
        engine.Scenes().LoadScene(scene);
        engine.Frame(kStep);
        engine.Frame(kStep);
        return BotControl::Set(engine, kPlayerTag, true, error);
    }
};

// One frame of the drive at 60 frames a second, after 5 s of driving to get up to speed.
void BM_DriveFrame(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(kScenes[state.range(0)], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 300; ++i) run.engine.Frame(kStep);
    bench::MeasureFrames(state, run.engine);
    state.SetLabel(kScenes[state.range(0)]);
}
// 60 s of driving: well inside the bot's lap, so every frame measured is of a car on the move.
BENCHMARK(BM_DriveFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// A background load, as the loading screen makes it: Prepare on a worker thread while
// frames run, then the scene built on the main thread. The first load of the process
// also builds the car line-up's meshes and the sounds (cold); later loads reuse them.
void BM_DriveSceneLoad(benchmark::State& state) {
    std::vector<double> loads;
    for (auto _ : state) {
        DriveRun run;
        double seconds = run.LoadInBackground(kScenes[state.range(0)]);
        state.SetIterationTime(seconds);
        loads.push_back(seconds * 1000.0);
    }
    // The first load of a process is cold when no drive was loaded before it.
    state.counters["first_ms"] = loads.front();
    state.counters["last_ms"] = loads.back();
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_DriveSceneLoad)->DenseRange(0, 2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A finished 1280x720 frame of a drive, chase camera behind the bot's car; arguments:
// scene index, quality preset.
void BM_DriveRenderFrame(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(kScenes[state.range(0)], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int preset = static_cast<int>(state.range(1));
    bench::MeasureRenderFrames(state, run.engine, 300, preset);
    state.SetLabel(std::string(kScenes[state.range(0)]) + " preset " + std::to_string(preset));
}
BENCHMARK(BM_DriveRenderFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60);

// What each part of the frame costs: the drive frame at a preset, alternately whole and
// with one part left out or made cheaper, two frames at a time (the first after each
// switch is not timed: it may make targets or programs), so both halves see the same
// load on a shared machine. Counters: the median and worst wall time, processor time of
// all threads (work) and triangles of each half, the work the part costs
// (saved_work_ms), and the cached shadow maps made. Arguments: scene index, quality preset, row of kParts.
struct FramePart {
    const char* name;
    void (*cheaper)(QualityPreset& preset);      // the preset without the part, or null
    void (*leaveOut)(Engine& engine, bool out);  // the scene without the part, or null
    void (*switchOff)(Renderer& renderer, bool out) = nullptr; // the renderer without the part, or null
};
template <class T> void EnableAll(Engine& engine, bool on) {
    for (T* component : engine.FindObjectsOfType<T>(true)) component->SetEnabled(on);
}
// Whether a renderer belongs to the player's car (its root is tagged so).
bool OnPlayerCar(const MeshRenderer& renderer) {
    const Transform* top = &renderer.GetTransform();
    while (top->Parent()) top = top->Parent();
    return top->GetGameObject().CompareTag(kPlayerTag);
}
// The wheel parts inside the tyres casting shadows (left out of the shadow pass by the
// car's template) or not.
void RimShadows(Engine& engine, bool out) {
    static const std::string_view kDetails[] = {"Rim", "Brake"};
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>(true))
        if (OnPlayerCar(*renderer) &&
            std::find(std::begin(kDetails), std::end(kDetails), renderer->GetGameObject().Name()) != std::end(kDetails))
            renderer->castShadows = !out;
}
// The wheels drawn in close detail at every distance, or in far detail beyond the wheel
// detail distance as the car's template has them.
void CloseWheelsFar(Engine& engine, bool out) {
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>(true))
        if (renderer->farMesh && OnPlayerCar(*renderer))
            renderer->farDistance = out ? CarMeshSet::wheelDetailDistance : 0.0f;
}
// The traffic's close meshes drawn at every distance, or their far copies beyond the far
// distances the traffic's templates give them.
void CloseTrafficFar(Engine& engine, bool out) {
    static std::map<const MeshRenderer*, float> built; // the templates' far distances, metres
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>(true)) {
        if (!renderer->farMesh || OnPlayerCar(*renderer)) continue;
        auto found = built.try_emplace(renderer, renderer->farDistance).first;
        renderer->farDistance = out ? found->second : 0.0f;
    }
}
// The far window panes and pavements drawn at every distance, or only within the draw
// distances the track's builder gives them.
void FarWindowsAndPavements(Engine& engine, bool out) {
    static std::map<const MeshRenderer*, float> built; // the builder's draw distances, metres
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>(true)) {
        const std::string& name = renderer->GetGameObject().Name();
        if (name != "WindowGlass" && name != "Pavement") continue;
        auto found = built.try_emplace(renderer, renderer->drawDistance).first;
        renderer->drawDistance = out ? found->second : 0.0f;
    }
}
const FramePart kParts[] = {
    {"nothing", [](QualityPreset&) {}, nullptr},
    {"shadows", [](QualityPreset& p) { p.shadows = false; }, nullptr},
    {"shadow map above 512", [](QualityPreset& p) { p.shadowResolution = std::min(p.shadowResolution, 512); }, nullptr},
    {"shadow map above 1536", [](QualityPreset& p) { p.shadowResolution = std::min(p.shadowResolution, 1536); }, nullptr},
    {"shadow filter grid", [](QualityPreset& p) { p.shadowFilterTaps = 1; }, nullptr},
    {"post effects", [](QualityPreset& p) { p.postProcessing = false; }, nullptr},
    {"render scale above 0.8", [](QualityPreset& p) { p.renderScale = std::min(p.renderScale, 0.8f); }, nullptr},
    {"pixels (render scale 0.1)", [](QualityPreset& p) { p.renderScale = 0.1f; }, nullptr},
    {"edge smoothing", [](QualityPreset& p) { p.smoothEdges = false; }, nullptr},
    {"sky", nullptr,
     [](Engine& e, bool out) {
         for (Camera* camera : e.FindObjectsOfType<Camera>())
             camera->clearFlags = out ? CameraClear::SolidColor : CameraClear::Skybox;
     }},
    {"smoke", nullptr, [](Engine& e, bool out) { EnableAll<ParticleSystem>(e, !out); }},
    {"HUD", nullptr, [](Engine& e, bool out) { EnableAll<Canvas>(e, !out); }},
    {"rims and brake discs casting shadows", nullptr, RimShadows},
    {"close wheels far away", nullptr, CloseWheelsFar},
    {"far windows and pavements", nullptr, FarWindowsAndPavements},
    {"all three above", nullptr,
     [](Engine& e, bool out) {
         RimShadows(e, out);
         CloseWheelsFar(e, out);
         FarWindowsAndPavements(e, out);
     }},
    {"cached still shadow casters", nullptr, nullptr, [](Renderer& r, bool out) { r.SetShadowCache(!out); }},
    {"close traffic meshes far away", nullptr, CloseTrafficFar},
    // The frames without it read the scene filtered: a negative saved_work_ms is what it saves.
    {"unfiltered taps at the output's size", nullptr, nullptr,
     [](Renderer& r, bool off) { r.SetUnfilteredPresent(!off); }},
    {"moving shadow casters swept only to the ground", nullptr, nullptr,
     [](Renderer& r, bool out) { r.GetShadowCasters().SetMovingDetail({.sweepToGround = !out}); }},
    // Tried and not kept (off by default): the whole half casts with far meshes close up.
    {"far meshes casting the moving shadows close up (tried)", nullptr, nullptr,
     [](Renderer& r, bool out) { r.GetShadowCasters().SetMovingDetail({.farMeshes = !out}); }},
    {"coarser copies casting the large moving shadows", nullptr, nullptr,
     [](Renderer& r, bool out) { r.GetShadowCasters().SetMovingDetail({.coarserCopies = !out}); }},
    {"both kept moving shadow savings (swept to the ground, coarser copies)", nullptr, nullptr,
     [](Renderer& r, bool out) { r.GetShadowCasters().SetMovingDetail({.sweepToGround = !out, .coarserCopies = !out}); }},
    {"shadow map copied only where the moving casters are", nullptr, nullptr,
     [](Renderer& r, bool out) { r.SetShadowCopyArea(!out); }},
};

void BM_DriveRenderCost(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(kScenes[state.range(0)], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int level = static_cast<int>(state.range(1));
    const FramePart& part = kParts[state.range(2)];
    QualitySettings& quality = QualitySettings::Of(run.engine);
    quality.SetQualityLevel(level);
    for (int i = 0; i < 300; ++i) run.engine.Frame(kStep);
    OffscreenRenderer renderer;
    if (!renderer.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    QualityPreset cheaper = QualitySettings::Preset(level);
    if (part.cheaper) part.cheaper(cheaper);
    std::vector<double> wall[2], work[2], triangles[2]; // by half: whole, without the part
    int frame = 0;
    for (auto _ : state) {
        const int half = (frame++ / 2) % 2;
        if (half) quality.Tune(cheaper);
        else quality.SetQualityLevel(level);
        if (part.leaveOut) part.leaveOut(run.engine, half == 1);
        if (part.switchOff) part.switchOff(renderer.GetRenderer(), half == 1);
        run.engine.Frame(kStep);
        if (!renderer.Frame(run.engine, 1280, 720, error)) state.SkipWithError(error.c_str());
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = bench::ProcessCpuMillis();
        if (!renderer.Frame(run.engine, 1280, 720, error)) state.SkipWithError(error.c_str());
        work[half].push_back(bench::ProcessCpuMillis() - cpuBegin);
        wall[half].push_back(Millis(std::chrono::steady_clock::now() - begin));
        triangles[half].push_back(static_cast<double>(renderer.GetRenderer().Stats().triangles));
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["whole_max_ms"] = wall[0].empty() ? 0.0 : *std::max_element(wall[0].begin(), wall[0].end());
    state.counters["without_max_ms"] = wall[1].empty() ? 0.0 : *std::max_element(wall[1].begin(), wall[1].end());
    state.counters["whole_ms"] = median(wall[0]);
    state.counters["without_ms"] = median(wall[1]);
    state.counters["whole_work_ms"] = median(work[0]);
    state.counters["without_work_ms"] = median(work[1]);
    state.counters["saved_work_ms"] = state.counters["whole_work_ms"] - state.counters["without_work_ms"];
    state.counters["shadow_maps_made"] = static_cast<double>(renderer.GetRenderer().GetShadowCache().Builds());
    state.counters["whole_triangles"] = median(triangles[0]);
    state.counters["without_triangles"] = median(triangles[1]);
    state.SetLabel(std::string(kScenes[state.range(0)]) + " preset " + std::to_string(level) + " without " + part.name);
}
BENCHMARK(BM_DriveRenderCost)
    ->ArgsProduct({{0, 1, 2}, {1, 4}, benchmark::CreateDenseRange(0, std::size(kParts) - 1, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(80);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
