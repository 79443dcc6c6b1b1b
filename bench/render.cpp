// Renderer budgets: the CPU cost of submitting 2,000 mesh renderers a frame (goal under
// 2 ms), and a software-rendered 1280x720 frame of the test scene at quality preset 4
// on Mesa's llvmpipe with 2 threads (goal under 16 ms). Both render offscreen.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/RenderWorld.h"

namespace vornask {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// 2,000 small props over a 50 x 40 grid in view, 8 materials and 4 meshes, a sun.
struct PropField {
    PropField() {
        QualitySettings::Of(engine).SetQualityLevel(4);
        std::shared_ptr<Mesh> meshes[4] = {Mesh::Make(MeshBuilder::Box(glm::vec3(0.8f))),
                                          Mesh::Make(MeshBuilder::Box({0.5f, 1.2f, 0.5f})),
                                          Mesh::Make(MeshBuilder::Cylinder(0.4f, 0.8f, 8)),
                                          Mesh::Make(MeshBuilder::BevelledBox(glm::vec3(0.8f), 0.1f, 1))};
        std::shared_ptr<Material> materials[8];
        for (int i = 0; i < 8; ++i)
            materials[i] = Material::Standard({0.2f + 0.1f * static_cast<float>(i), 0.5f, 0.4f, 1.0f}, (i % 2) ? 1.0f : 0.0f, 0.6f);
        for (int i = 0; i < 2000; ++i) {
            GameObject& prop = engine.CreateObject("Prop");
            prop.GetTransform().SetPosition({static_cast<float>(i % 50) * 1.5f - 37.0f, 0.4f, static_cast<float>(i / 50) * 1.5f + 5.0f});
            prop.AddComponent<MeshRenderer>(meshes[i % 4], materials[i % 8]);
        }
        GameObject& camera = engine.CreateObject("Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.GetTransform().SetPosition({0.0f, 25.0f, -20.0f});
        camera.GetTransform().LookAt({0.0f, 0.0f, 30.0f});
        camera.AddComponent<Camera>().farClipPlane = 300.0f;
        GameObject& sun = engine.CreateObject("Sun");
        sun.GetTransform().LookAt({0.4f, -0.8f, 0.4f});
        sun.AddComponent<Light>().shadows = LightShadows::Soft;
        engine.Frame(kStep);
    }
    Engine engine;
};

void StartOrSkip(benchmark::State& state, OffscreenRenderer& renderer) {
    std::string error;
    if (!renderer.Start(error)) state.SkipWithError(error.c_str());
}

// Gathering, culling and sorting the draws (no GL).
void BM_CollectDraws2000(benchmark::State& state) {
    PropField field;
    Camera* camera = Camera::Main(field.engine);
    const glm::mat4 viewProjection = camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix();
    DrawList draws;
    for (auto _ : state) {
        draws.Collect(RenderWorld::Of(field.engine), viewProjection, camera->GetTransform().Position(), false);
        benchmark::DoNotOptimize(draws.Count());
    }
    state.counters["draws"] = static_cast<double>(draws.Count());
}
BENCHMARK(BM_CollectDraws2000)->Unit(benchmark::kMillisecond);

// The renderer's whole CPU side of a frame (shadow and main passes: 2,000 renderers each,
// as instanced runs of one mesh and material, or one call per renderer) at a tiny
// output, so the GPU side costs next to nothing.
void RunSubmission2000(benchmark::State& state, bool instancing) {
    PropField field;
    OffscreenRenderer renderer;
    StartOrSkip(state, renderer);
    renderer.GetRenderer().SetInstancing(instancing);
    std::string error;
    renderer.Frame(field.engine, 64, 36, error); // first frame uploads the meshes
    for (auto _ : state) {
        renderer.Frame(field.engine, 64, 36, error);
        state.SetIterationTime(renderer.GetRenderer().Stats().cpuTimeMs / 1000.0);
    }
    state.counters["drawCalls"] = renderer.GetRenderer().Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.GetRenderer().Stats().triangles);
}
void BM_Submission2000(benchmark::State& state) { RunSubmission2000(state, true); }
BENCHMARK(BM_Submission2000)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_Submission2000OneCallEach(benchmark::State& state) { RunSubmission2000(state, false); }
BENCHMARK(BM_Submission2000OneCallEach)->UseManualTime()->Unit(benchmark::kMillisecond);

// A finished 1280x720 frame of the test scene at preset 4.
void BM_TestSceneFrame(benchmark::State& state) {
    Engine engine;
    RenderTestScene::Register(engine.Scenes());
    engine.Scenes().LoadScene(RenderTestScene::kName);
    engine.Frame(kStep);
    QualitySettings::Of(engine).SetQualityLevel(static_cast<int>(state.range(0)));
    OffscreenRenderer renderer;
    StartOrSkip(state, renderer);
    std::string error;
    renderer.Frame(engine, 1280, 720, error);
    for (auto _ : state) {
        engine.Frame(kStep);
        if (!renderer.Frame(engine, 1280, 720, error)) state.SkipWithError(error.c_str());
    }
    state.counters["drawCalls"] = renderer.GetRenderer().Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.GetRenderer().Stats().triangles);
}
BENCHMARK(BM_TestSceneFrame)
    ->Arg(4)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime() // llvmpipe renders on threads of its own
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace vornask

// Before any GL context exists: llvmpipe with two threads unless told otherwise, and
// only warnings in the log.
const bool kSetUp = [] {
    setenv("LP_NUM_THREADS", "2", 0);
    vornask::Log::SetLevel(vornask::LogLevel::Warning);
    return true;
}();

BENCHMARK_MAIN();
