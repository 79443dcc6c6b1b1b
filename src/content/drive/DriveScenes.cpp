/*
 * Registers the drives as recipes, each with a prepare step and a build step. Prepare reads and
 * plans the track without touching a Scene and packs everything into a DrivePrepared, which the
 * build step passes to DriveSceneBuilder. A standard exception on the way becomes the struct's
 * error text, so the scene still opens and can show the reason.
 */
#include "content/drive/DriveScenes.h"

#include <filesystem>
#include <future>

#include "content/drive/DrivePrepared.h"
#include "content/drive/DriveSceneBuilder.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"
#include "content/traffic/TrafficBuilder.h"
#include "platform/audio/ClipBank.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace vornask {
namespace {

// The clips a drive plays, made now rather than when the first car starts its engine.
void PreloadSounds(const std::string& music) {
    ClipBank::EngineLoop(EngineTone::Low);
    ClipBank::EngineLoop(EngineTone::High);
    ClipBank::SquealLoop();
    ClipBank::Click();
    for (int v = 0; v < ClipSynth::kImpactVariants; ++v) ClipBank::Impact(v);
    // Any clip name other than "menu", an empty one included, selects the drive music.
    if (music == "menu") ClipBank::MenuMusic();
    else ClipBank::DriveMusic();
}

// The traffic's navigation mesh; a track whose lanes give none drives without traffic.
std::shared_ptr<const NavMeshData> TrafficNavMesh(const std::string& name, const TrackPlan& plan) {
    // Has its own catch so that a failure costs only the traffic; let through, it would reach
    // Prepare's catch and make the whole track unavailable.
    try {
        return TrafficBuilder::NavMesh(plan);
    } catch (const std::exception& e) {
        Log::Error("Traffic of '", name, "' left out: its lanes give no navigation mesh: ", e.what());
        return nullptr;
    }
}

DrivePrepared Prepare(const std::string& name, const std::string& trackPath, AsyncOperation& progress) {
    DrivePrepared prepared;
    prepared.scene = name;
    try {
        TrackData data = TrackLoader::LoadFile(trackPath);
        progress.ReportPrepareProgress(0.1f);
        // The cars and the sounds do not need the track: they are made beside it.
        auto cars = std::async(std::launch::async, [] { return CarLineup::Meshes(); });
        auto traffic = std::async(std::launch::async, [] { return TrafficMeshes::Get(); });
        auto people = std::async(std::launch::async, [] { return PedestrianMeshes::Get(); });
        // The clip's name is copied into the task, so the task shares nothing with `data`, which
        // the planner reads meanwhile.
        auto sounds = std::async(std::launch::async, [clip = data.music.clip] { PreloadSounds(clip); });
        prepared.track = std::make_shared<const TrackPlan>(TrackMesher::Plan(data, std::filesystem::path(trackPath).filename().string()));
        progress.ReportPrepareProgress(0.7f);
        prepared.navMesh = TrafficNavMesh(name, *prepared.track);
        progress.ReportPrepareProgress(0.8f);
        // get() waits for its task and rethrows the task's exception here, inside the try. If
        // planning throws earlier, the futures' destructors still wait for their tasks before the
        // catch runs.
        prepared.cars = cars.get();
        prepared.traffic = traffic.get();
        prepared.people = people.get();
        sounds.get();
        progress.ReportPrepareProgress(1.0f);
    } catch (const std::exception& e) {
        prepared.error = e.what();
        Log::Error("Track of '", name, "' not loaded: ", prepared.error);
    }
    return prepared;
}

} // namespace

SceneRecipe DriveScenes::Recipe(const std::string& name, int buildIndex, const std::string& trackPath) {
    // The strings are captured by copy because the recipe runs after Recipe's reference arguments
    // may be gone.
    return MakeSceneRecipe<DrivePrepared>(
        name, buildIndex, [name, trackPath](AsyncOperation& op) { return Prepare(name, trackPath, op); },
        [](Scene& scene, DrivePrepared& prepared) { DriveSceneBuilder::Build(scene, prepared); });
}

void DriveScenes::Register(SceneManager& scenes) {
    scenes.Register(Recipe("MainGameScene", 4, TrackLoader::TrackFile("drift_park.json")));
    scenes.Register(Recipe("MainGameSceneCity", 5, TrackLoader::TrackFile("city_blocks.json")));
    scenes.Register(Recipe("MainGameSceneCityBig", 6, TrackLoader::TrackFile("city_loop.json")));
}

} // namespace vornask
