// slides: scripted corner slides on the real tracks, keys only. The bot drives the
// player's car round each drive scene and, at every corner it drifts, slides with keys
// (fully on or off) from the flick to the recovery. On keys it picks its corners as a good
// keyboard player does (AutoDriverTuning::KeyboardPlayer): only curves that last at least
// 2.2 s at drift speed (a long corner, or two run together), the slide held 0.3 s past
// the corner's end onto the straight, and given up 2.8 m off the line rather than run
// wide into the pavement. The finish is taken away, so the drive goes on lap after lap.
// A slide counts as held when the drift scorer sees it drifting for 3 s in all (the
// scorer carries a drift over short breaks), and keeps its points when no collision or
// damage wipes the drift in progress. Prints, per track, the mean drifting time of a
// slide, the longest unbroken stretch on average, the shares of the first 20 slides held
// 3 s, kept, and both, and how many slides brushed the road's edges (kerbs, pavements:
// not collisions) or struck an obstacle.
// scripts/handling --slides builds and runs it.
//   slides [--car N] [--slides N] [--analog] [--verbose] [--trace] [--frames] [--tune NAME=VALUE] [--set NAME=VALUE] [scene ...]
// --tune sets one of the bot's tuning fields (after the keyboard player's choices);
// --set changes one assist strength, drivetrain or tyre setting of the car (TuningOverrides.h);
// --trace prints each change of the bot's mode with the car's speed, slip and offset;
// --frames adds the car's speed, slip, gear, engine speed and inputs every 0.1 s of a slide.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../BenchRun.h"
#include "TuningOverrides.h"
#include "content/cars/CarLineup.h"
#include "drive/RoadContact.h"
#include "drive/ScoreManager.h"
#include "flow/SharedObject.h"
#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/AutoDriver.h"
#include "platform/vehicle/BotControl.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

constexpr float kStep = 1.0f / 60.0f;  // seconds a frame
constexpr float kHeld = 3.0f;          // seconds of unbroken drifting that hold a slide
constexpr float kTail = 1.0f;          // seconds after the recovery at least counted to the slide
constexpr float kMaxDrive = 600.0f;    // seconds of driving at most per track

// The bot's tuning fields the command line may set (--tune NAME=VALUE).
struct TuningField {
    const char* name;
    float AutoDriverTuning::*field;
};
constexpr TuningField kTuningFields[] = {
    {"driftCurvature", &AutoDriverTuning::driftCurvature},   {"driftEntryDistance", &AutoDriverTuning::driftEntryDistance},
    {"driftSpeedMin", &AutoDriverTuning::driftSpeedMin},     {"driftGrip", &AutoDriverTuning::driftGrip},
    {"driftSpeedMax", &AutoDriverTuning::driftSpeedMax},     {"flickTime", &AutoDriverTuning::flickTime},
    {"flickAngle", &AutoDriverTuning::flickAngle},           {"flickSpeedLoss", &AutoDriverTuning::flickSpeedLoss},
    {"driftAngle", &AutoDriverTuning::driftAngle},           {"driftAngleMin", &AutoDriverTuning::driftAngleMin},
    {"driftAngleMax", &AutoDriverTuning::driftAngleMax},     {"driftAbortOffset", &AutoDriverTuning::driftAbortOffset},
    {"driftExitLead", &AutoDriverTuning::driftExitLead},     {"keySteer", &AutoDriverTuning::keySteer},
    {"keyAngleBand", &AutoDriverTuning::keyAngleBand},       {"driftMinCornerTime", &AutoDriverTuning::driftMinCornerTime},
};

// Counts what the player car touches: the road (kerbs, pavement edges) or obstacles.
class ContactCount : public Component {
    VORNASK_COMPONENT(ContactCount)
public:
    int road = 0, obstacles = 0;
    std::string last; // what was struck last
    void OnCollisionEnter(const Collision& collision) override {
        if (RoadContact::IsRoad(collision)) ++road;
        else {
            ++obstacles;
            last = collision.gameObject ? collision.gameObject->Name() : std::string("?");
        }
    }
};

struct Options {
    std::vector<std::pair<const TuningField*, float>> tune;
    bool trace = false; // --trace: the bot's mode changes
    bool frames = false; // --frames: the car every 0.1 s of a slide
    int slides = 20;
    int car = 0;
    bool keys = true;     // --analog: the bot's own fine inputs instead
    bool verbose = false; // --verbose: one line a slide
    bench::TuningOverrides overrides; // --set NAME=VALUE: a strength of the car's assist level
    std::vector<std::string> scenes;
};

struct TrackTally {
    int slides = 0;
    float drifting = 0.0f; // seconds the scorer saw drifting, all slides
    float longest = 0.0f;  // seconds, the longest unbroken stretches added up
    int held = 0;      // held 3 s
    int kept = 0;      // kept their points
    int both = 0;      // held 3 s with their points
    int kerbs = 0;     // brushed the road's edges
    int struck = 0;    // struck an obstacle
    float drive = 0.0f; // seconds driven
};

// One slide in progress.
struct Slide {
    bool active = false;
    float run = 0.0f, longest = 0.0f, total = 0.0f, tail = 0.0f;
    bool lost = false, scored = false;
    int road = 0, obstacles = 0; // contacts at the start of the slide
};

TrackTally DriveTrack(const std::string& scene, const Options& options, std::string& error) {
    TrackTally tally;
    bench::GameRun run;
    // The garage's record of the chosen car, with the car's own ride height.
    if (SharedObject* record = SharedObject::Instance()) {
        record->CarIndex = options.car;
        record->CarSuspension = CarLineup::Designs()[static_cast<std::size_t>(options.car)].garage.defaultSuspension;
    }
    run.engine.Scenes().LoadScene(scene);
    run.engine.Frame(kStep);
    run.engine.Frame(kStep);
    if (!BotControl::Set(run.engine, kPlayerTag, true, error)) return tally;
    // No finish: the drive goes on lap after lap, and no finish banks a slide half-way.
    if (GameObject* finish = run.engine.Find("Finish")) finish->SetActive(false);
    GameObject* player = run.engine.FindWithTag("Player");
    VehicleController* car = player ? player->GetComponentInChildren<VehicleController>() : nullptr;
    AutoDriver* bot = car ? car->GetComponent<AutoDriver>() : nullptr;
    ScoreManager* scorer = ScoreManager::instance->Get();
    if (!bot || !scorer) {
        error = "no bot or no drift scorer in " + scene;
        return tally;
    }
    if (options.keys) bot->tuning = AutoDriverTuning::KeyboardPlayer();
    if (std::optional<DriftAssist> level = bot->Assist()) options.overrides.Apply(car->tuning, *level);
    options.overrides.ApplyTyres(*car);
    for (const auto& [field, value] : options.tune) bot->tuning.*(field->field) = value;
    bot->SetPath(bot->Path()); // the speed plan follows the tuning
    ContactCount& contacts = player->AddComponent<ContactCount>();
    Slide slide;
    AutoDriver::Mode lastMode = AutoDriver::Mode::Grip;
    std::int32_t lastScore = 0, lastTotal = scorer->TotalScoreCounter;
    auto finish = [&] {
        ++tally.slides;
        bool held = slide.total >= kHeld, kept = slide.scored && !slide.lost;
        tally.drifting += slide.total;
        tally.longest += slide.longest;
        const int road = contacts.road - slide.road, obstacles = contacts.obstacles - slide.obstacles;
        if (options.verbose)
            std::printf("  slide %2d at %5.1f s: drifting %.1f s, longest %.1f s%s%s%s%s\n", tally.slides, tally.drive,
                        slide.total, slide.longest, slide.lost ? ", points lost" : "", slide.scored ? "" : ", no points",
                        road ? ", brushed the road's edge" : "", obstacles ? (", struck " + contacts.last).c_str() : "");
        tally.kerbs += road > 0;
        tally.struck += obstacles > 0;
        tally.held += held;
        tally.kept += kept;
        tally.both += held && kept;
        slide = Slide{};
    };
    for (; tally.drive < kMaxDrive && tally.slides < options.slides; tally.drive += kStep) {
        const int roadBefore = contacts.road, obstaclesBefore = contacts.obstacles;
        run.engine.Frame(kStep);
        const bool sliding = bot->CurrentMode() != AutoDriver::Mode::Grip;
        if (options.trace && bot->CurrentMode() != lastMode) {
            static const char* const kModes[] = {"grip", "entry", "drift", "recover"};
            std::printf("    %6.2f s %-7s %5.1f km/h, slip %6.1f deg, curvature %.4f 1/m, %5.2f m off the line%s\n", tally.drive,
                        kModes[static_cast<int>(bot->CurrentMode())], car->speed, car->SlipAngle(),
                        bot->Path().CurvatureAt(bot->Progress()),
                        bot->Path().LateralOffset(car->GetTransform().Position(), bot->Progress()),
                        scorer->isDrifting ? ", drifting" : "");
            lastMode = bot->CurrentMode();
        }
        if (options.frames && sliding && static_cast<int>(tally.drive / kStep) % 6 == 0)
            std::printf("      %6.2f s %5.1f km/h slip %6.1f deg gear %d rpm %5.0f in %.0f/%+.0f/%.0f %5.2f m off%s\n", tally.drive,
                        car->speed, car->SlipAngle(), car->CurrentGear(), car->EngineRpm(), car->Inputs().throttle,
                        car->Inputs().steer, car->Inputs().handbrake,
                        bot->Path().LateralOffset(car->GetTransform().Position(), bot->Progress()),
                        scorer->isDrifting ? ", drifting" : "");
        if (sliding && !slide.active) {
            slide.active = true;
            slide.road = roadBefore; // what the first frame of the slide touched counts to it
            slide.obstacles = obstaclesBefore;
        }
        if (!slide.active) {
            lastScore = scorer->ScoreCounter;
            lastTotal = scorer->TotalScoreCounter;
            continue;
        }
        slide.run = scorer->isDrifting ? slide.run + kStep : 0.0f;
        slide.total += scorer->isDrifting ? kStep : 0.0f;
        slide.longest = std::max(slide.longest, slide.run);
        slide.scored = slide.scored || scorer->ScoreCounter > 0;
        // The drift's points gone without being banked: a collision or damage wiped them.
        if (scorer->ScoreCounter < lastScore && scorer->TotalScoreCounter == lastTotal) slide.lost = true;
        lastScore = scorer->ScoreCounter;
        lastTotal = scorer->TotalScoreCounter;
        slide.tail = sliding ? 0.0f : slide.tail + kStep;
        // Over once the drift is banked or lost: a knock before the bank costs this slide.
        if (slide.tail > kTail && !scorer->isDrifting && scorer->ScoreCounter == 0) finish();
    }
    return tally;
}

int Main(int argc, char** argv) {
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Error);
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--slides" && i + 1 < argc) options.slides = std::atoi(argv[++i]);
        else if (arg == "--car" && i + 1 < argc) options.car = std::clamp(std::atoi(argv[++i]), 0, std::max(CarLineup::Count() - 1, 0));
        else if (arg == "--analog") options.keys = false;
        else if (arg == "--verbose") options.verbose = true;
        else if (arg == "--trace") options.trace = true;
        else if (arg == "--frames") options.frames = options.trace = true;
        else if (arg == "--tune" && i + 1 < argc) {
            std::string pair = argv[++i];
            std::size_t eq = pair.find('=');
            const TuningField* found = nullptr;
            for (const TuningField& f : kTuningFields)
                if (eq != std::string::npos && pair.compare(0, eq, f.name) == 0 && eq == std::strlen(f.name)) found = &f;
            if (!found) {
                std::fprintf(stderr, "slides: --tune %s: not a tuning field of the bot\n", pair.c_str());
                return 2;
            }
            options.tune.emplace_back(found, std::strtof(pair.c_str() + eq + 1, nullptr));
        } else if (arg == "--set" && i + 1 < argc) {
            std::string error;
            if (!options.overrides.Parse(argv[++i], error)) {
                std::fprintf(stderr, "slides: %s\n", error.c_str());
                return 2;
            }
        }
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "slides: unknown option %s\nusage: slides [--car N] [--slides N] [--analog] [--verbose] [--trace] [--frames] [--tune NAME=VALUE] [--set NAME=VALUE] [scene ...]\n", argv[i]);
            return 2;
        } else options.scenes.push_back(arg);
    }
    if (options.scenes.empty()) options.scenes = {"MainGameScene", "MainGameSceneCity", "MainGameSceneCityBig"};
    std::printf("%-22s %6s %9s %9s %7s %6s %10s %7s %7s %6s %7s\n", "track", "slides", "drift/s", "longest/s", "held3s", "kept",
                "held+kept", "share", "driven", "kerbs", "struck");
    int failures = 0;
    for (const std::string& scene : options.scenes) {
        std::string error;
        TrackTally t = DriveTrack(scene, options, error);
        if (!error.empty()) {
            std::fprintf(stderr, "slides: %s: %s\n", scene.c_str(), error.c_str());
            ++failures;
            continue;
        }
        const float n = static_cast<float>(std::max(t.slides, 1));
        std::printf("%-22s %6d %9.2f %9.2f %7d %6d %10d %6.0f%% %6.0fs %6d %7d\n", scene.c_str(), t.slides, t.drifting / n,
                    t.longest / n, t.held, t.kept, t.both, 100.0f * t.both / n, t.drive, t.kerbs, t.struck);
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}

} // namespace
} // namespace vornask

int main(int argc, char** argv) { return vornask::Main(argc, argv); }
