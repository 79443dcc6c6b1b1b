// laps: what a lap of a track pays. The bot drives the player's car round a drive scene
// until the finish panel shows, once per lap (each lap a fresh drive, as a restart); the
// tool prints each lap's drift total, the cash it paid and its time, and how many such
// laps buy a car of a given price from the starting cash.
//   laps [--car N] [--laps N] [--keys] [--eager] [--verbose] [--price CASH] [scene]
// --keys drives with keys only (fully on or off); --eager drives as a player who drifts
// well (tests/support/GoodDrifter.h: every corner drifted and held to its end).
// scripts/laps builds and runs it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../BenchRun.h"
#include "content/cars/CarLineup.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/vehicle/AutoDriver.h"
#include "platform/vehicle/BotControl.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GoodDrifter.h"

namespace vornask {
namespace {

constexpr float kStep = 1.0f / 60.0f; // seconds a frame
constexpr float kMaxLap = 400.0f;     // seconds of driving at most per lap

struct Options {
    int car = 0;
    int laps = 3;
    bool keys = false;
    bool eager = false;
    bool verbose = false; // --verbose: one line a banked drift
    int price = 3000;
    std::string scene = "MainGameSceneCityBig";
};

struct Lap {
    bool finished = false;
    std::int32_t total = 0; // drift points
    std::int32_t cash = 0;
    std::int32_t divider = 0;
    std::int32_t startCash = 0; // a fresh profile's
    float seconds = 0.0f;
};


Lap DriveLap(const Options& options, std::string& error) {
    Lap lap;
    bench::GameRun run;
    if (SharedObject* record = SharedObject::Instance()) {
        record->CarIndex = options.car;
        record->CarSuspension = CarLineup::Designs()[static_cast<std::size_t>(options.car)].garage.defaultSuspension;
    }
    run.engine.Scenes().LoadScene(options.scene);
    run.engine.Frame(kStep);
    run.engine.Frame(kStep);
    if (!BotControl::Set(run.engine, kPlayerTag, true, error)) return lap;
    GameObject* player = run.engine.FindWithTag("Player");
    VehicleController* car = player ? player->GetComponentInChildren<VehicleController>() : nullptr;
    AutoDriver* bot = car ? car->GetComponent<AutoDriver>() : nullptr;
    ScoreManager* scorer = ScoreManager::instance->Get();
    if (!bot || !scorer) {
        error = "no bot or no drift scorer in " + options.scene;
        return lap;
    }
    bot->tuning.keys = options.keys;
    if (options.eager) test::DriftEveryCorner(bot->tuning);
    lap.divider = scorer->coinsdivider;
    if (PlayerInventory* profile = PlayerInventory::Instance()) lap.startCash = profile->GetCash();
    std::int32_t banked = scorer->TotalScoreCounter;
    float drifting = 0.0f;
    for (; lap.seconds < kMaxLap; lap.seconds += kStep) {
        run.engine.Frame(kStep);
        if (scorer->isDrifting) drifting += kStep;
        if (options.verbose && scorer->TotalScoreCounter != banked)
            std::printf("  at %5.1f s banked %6d (%.1f s drifting so far)\n", lap.seconds,
                        scorer->TotalScoreCounter - banked, drifting);
        banked = scorer->TotalScoreCounter;
        GameObject* panel = scorer->levelcomplete.Get();
        if (panel && panel->ActiveSelf()) {
            lap.finished = true;
            break;
        }
    }
    lap.total = scorer->TotalScoreCounter;
    lap.cash = scorer->coinscollected;
    return lap;
}

int Main(int argc, char** argv) {
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Error);
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--car" && i + 1 < argc) options.car = std::clamp(std::atoi(argv[++i]), 0, std::max(CarLineup::Count() - 1, 0));
        else if (arg == "--laps" && i + 1 < argc) options.laps = std::max(std::atoi(argv[++i]), 1);
        else if (arg == "--price" && i + 1 < argc) options.price = std::max(std::atoi(argv[++i]), 0);
        else if (arg == "--keys") options.keys = true;
        else if (arg == "--eager") options.eager = true;
        else if (arg == "--verbose") options.verbose = true;
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "laps: unknown option %s\nusage: laps [--car N] [--laps N] [--keys] [--eager] "
                                 "[--verbose] [--price CASH] [scene]\n", argv[i]);
            return 2;
        } else options.scene = arg;
    }
    std::printf("%-22s %4s %8s %6s %7s\n", "track", "lap", "total", "cash", "time/s");
    std::int32_t cash = 0, start = 0;
    int finished = 0;
    for (int i = 0; i < options.laps; ++i) {
        std::string error;
        Lap lap = DriveLap(options, error);
        if (!error.empty()) {
            std::fprintf(stderr, "laps: %s: %s\n", options.scene.c_str(), error.c_str());
            return 1;
        }
        std::printf("%-22s %4d %8d %6d %7.1f%s\n", options.scene.c_str(), i + 1, lap.total, lap.cash, lap.seconds,
                    lap.finished ? "" : "  (no finish)");
        std::fflush(stdout);
        if (!lap.finished) continue;
        cash += lap.cash;
        start = lap.startCash;
        ++finished;
    }
    if (finished == 0) return 1;
    const float perLap = static_cast<float>(cash) / static_cast<float>(finished);
    const float needed = perLap > 0.0f ? std::ceil(static_cast<float>(options.price - start) / perLap) : 0.0f;
    std::printf("mean %.0f cash a lap: %s laps buy a %d car from %d cash\n", perLap,
                perLap > 0.0f ? std::to_string(static_cast<int>(needed)).c_str() : "no number of", options.price, start);
    return 0;
}

} // namespace
} // namespace vornask

int main(int argc, char** argv) { return vornask::Main(argc, argv); }
