// handling: the line-up on the handling pad. Prints, for each car (or the cars named on
// the command line, "Car_3"), its launch, braking, cornering, power-slide and drift-map
// figures, then one summary line a car. scripts/handling builds and runs it.
// The car drives at one assist level throughout (Low, the gamepad default, unless told).
// The drift map's driver holds the throttle; a steering into the turn or centred is held
// as given, a counter-steer column (-1..0) is the share of the way the driver points the
// front wheels along the car's travel (-1: all the way), so the lock eases off as the
// slide straightens, as a driver's hands do: no assist and no angle aimed at.
// The counter-steer columns are printed twice: with those fixed inputs, and caught by the
// slip rate (SlideCatcher: the wheels lead the slide by --catch seconds of its slip rate,
// 0.3 unless told, seen through a --reaction lag, 0.1 s; zero on a steady slide). A cell
// marked * settled (DriftCell::Settled: past 30° at the end, swinging less than 6° over the
// last second, the catch steering less than 0.05 of the lock); a caught cell ends with the
// catch's mean share of the steering over its last second.
// --hold prints the angle-hold map instead: for each throttle, the band of target slip
// angles (15° to 60°) a driver holds 3 s with the steering (AngleHolder: the hands answer
// the angle with a --lag reaction, 0.12 s, inside the lock), the steering at its middle, or
// "spin" / "straight" where no target is held because the car rotates past the full lock
// or straightens with no counter-steer; then a summary table of the bands.
// --trace prints one drift-map cell step by step instead (caught, with the catch's lines,
// unless --catch 0); with --hold, one angle-hold cell (its STEER read as the target angle,
// walked up unless --walk 0).
//   handling [--assist Off|Low|High] [--set NAME=VALUE] [--no-map] [--catch S] [--reaction S] [--hold] [--lag S] [--hands P,D,TRIM] [--walk D] [--trace THROTTLE STEER] [Car_N ...]
// --set changes one assist strength, drivetrain or tyre setting for the run (bench/tools/TuningOverrides.h).
// --trace also prints the rear wheels' mean forward and sideways slip and the rear axle's load,
// the drive's power into the rear wheels and each axle's tyre power along the travel.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "TuningOverrides.h"
#include "content/cars/CarLineup.h"
#include "platform/core/Log.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/HandlingPad.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vornask {
namespace {

struct Options {
    bool map = true;
    bool hold = false;          // --hold: the angle-hold map instead
    float holdWalk = 5.0f;      // --walk DEG_PER_S: the target walked up from 20° at that rate
    AngleHolderSettings hands;  // --lag SECONDS, --hands P,D,TRIM: the hands in it
    bool trace = false;         // --trace THROTTLE STEER: one drift-map cell, step by step
    float traceThrottle = 0.0f, traceSteer = 0.0f;
    DriftAssist assist = DriftAssist::Low;
    float catchGain = 0.3f;       // --catch SECONDS: the counter columns again, caught by the slip rate (0: not)
    float catchReaction = 0.1f;   // --reaction SECONDS: the lag that driver sees the rate through
    bench::TuningOverrides overrides; // --set NAME=VALUE: a strength of the assist level
    std::vector<std::string> cars;
};

// A drift map's table: a row a throttle, a column a steering.
void PrintMap(const std::vector<DriftCell>& map, bool caught) {
    std::printf("    throttle");
    std::vector<float> steers;
    for (const DriftCell& c : map)
        if (std::find(steers.begin(), steers.end(), c.steer) == steers.end()) steers.push_back(c.steer);
    for (float s : steers) std::printf("   steer %+4.2f             ", s);
    std::printf("\n");
    float throttle = -1.0f;
    for (const DriftCell& c : map) {
        if (c.throttle != throttle) {
            if (throttle >= 0.0f) std::printf("\n");
            throttle = c.throttle;
            std::printf("    %5.2f   ", throttle);
        }
        if (c.spunAt >= 0.0f) std::printf("  spin@%-4.1f                 ", c.spunAt);
        else if (caught) std::printf("  %c%3.0f°±%-3.0f/ %3.1f s %3.0f %+4.2f", c.Settled() ? '*' : ' ', c.angle, 0.5f * c.swing, c.held, c.endSpeed, c.lastCatch);
        else std::printf("  %c%3.0f°±%-3.0f/ %3.1f s %3.0f      ", c.Settled() ? '*' : ' ', c.angle, 0.5f * c.swing, c.held, c.endSpeed);
    }
    std::printf("\n");
}

void PrintCar(const CarDesign& design, const HandlingReport& r, bool map) {
    const LaunchResult& l = r.launch;
    std::printf("%s \"%s\"  %.0f kg, %.0f kW, stated top %.0f km/h\n", r.name.c_str(), design.model.c_str(), r.mass,
                r.peakPower, design.handling.maxspeed);
    std::printf("  launch   0-100 %.2f s   top %.1f km/h in gear %d of %d   0-97%% %.1f s   a@95%% %.2f m/s²  a@99%% %.2f m/s²\n",
                l.zeroToHundred, l.topSpeed, l.topGear, l.gears, l.zeroToTop, l.accelAt95, l.accelAt99);
    std::printf("  braking  100-0 %.1f m   %.2f g   dive %.1f°\n", r.braking.distance, r.braking.deceleration, r.braking.dive);
    for (const CorneringResult& c : r.cornering)
        std::printf("  corner %3.0f km/h  peak %.2f g at steer %.2f   full lock %.2f g   roll@0.9g %.1f°   transfer@0.9g %2.0f %%%s\n",
                    c.speed, c.peakG, c.peakSteer, c.fullLockG, c.rollAt09, c.transferAt09 * 100.0f, c.spun ? "   SPUN" : "");
    std::printf("  weight   lifting mid-corner tightens the line %+.0f %%, a third of the brake turns it in %+.1f°\n",
                r.weight.liftOff * 100.0f, r.weight.trailBrake);
    std::printf("  power    steady %.0f km/h circle, full throttle: %.0f° slip (gear %d)   flick yaw rate %.0f°/s\n",
                r.powerSlideSpeed, r.powerSlide, r.powerSlideGear, r.flickYawRate);
    if (!map || r.driftMap.empty()) return;
    std::printf("  drift map, fixed inputs (mean angle °±half its swing over the last second / seconds scoring, of 6 s,"
                " km/h at the end; spin@s)\n    steer: -1 full counter (the share of the way along the travel) .. + into the turn\n");
    PrintMap(r.driftMap, false);
    if (r.caughtMap.empty()) return;
    std::printf("  drift map, counter-steer caught by the slip rate (same columns; last: the catch's mean share of the"
                " steering over the last second)\n");
    PrintMap(r.caughtMap, true);
}

void PrintSummary(const std::vector<const CarDesign*>& designs, const std::vector<HandlingReport>& reports) {
    // hold: the drift map's mean seconds scoring a cell on 0.7 throttle or more, where every
    // car slides (a spin counts what it scored first).
    std::printf("\n%-7s %-14s %6s %5s %5s %6s %7s %6s %6s %6s %6s %6s %6s %6s %6s %5s\n", "car", "model", "kg", "wb", "kW", "0-100",
                "top", "gear", "100-0", "g@70", "roll", "dive", "LLT", "power", "yaw/s", "hold");
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const HandlingReport& r = reports[i];
        const CorneringResult* mid = r.cornering.size() > 1 ? &r.cornering[1] : (r.cornering.empty() ? nullptr : &r.cornering[0]);
        float hold = 0.0f;
        int cells = 0;
        for (const DriftCell& c : r.driftMap)
            if (c.throttle >= 0.7f) hold += c.held, ++cells;
        hold /= std::max(cells, 1);
        std::printf("%-7s %-14s %6.0f %5.2f %5.0f %6.2f %7.1f %3d/%-2d %6.1f %6.2f %6.1f %6.1f %5.0f%% %5.0f° %6.0f %5.2f\n",
                    r.name.c_str(), designs[i]->model.c_str(), r.mass, r.wheelbase, r.peakPower, r.launch.zeroToHundred,
                    r.launch.topSpeed, r.launch.topGear, r.launch.gears, r.braking.distance, mid ? mid->peakG : 0.0f,
                    mid ? mid->rollAt09 : 0.0f, r.braking.dive, mid ? mid->transferAt09 * 100.0f : 0.0f, r.powerSlide,
                    r.flickYawRate, hold);
    }
}

char OutcomeLetter(AngleHoldCell::Outcome outcome) {
    switch (outcome) {
    case AngleHoldCell::Outcome::Held: return 'H';
    case AngleHoldCell::Outcome::Spun: return 's';
    case AngleHoldCell::Outcome::Straightened: return 't';
    case AngleHoldCell::Outcome::Wandered: return 'w';
    }
    return '?';
}

// One throttle's verdict: the band of held targets (~: not every target inside it held)
// and the steering at its middle, or why none is held; with `reach`, also the seconds
// after the flick the middle target was first reached.
std::string HoldVerdict(const std::vector<AngleHoldCell>& row, bool reach) {
    std::vector<const AngleHoldCell*> held;
    int spun = 0, straight = 0;
    for (const AngleHoldCell& c : row) {
        if (c.Held()) held.push_back(&c);
        spun += c.outcome == AngleHoldCell::Outcome::Spun;
        straight += c.outcome == AngleHoldCell::Outcome::Straightened;
    }
    char text[64];
    if (!held.empty()) {
        const AngleHoldCell& mid = *held[held.size() / 2];
        const auto first = std::find_if(row.begin(), row.end(), [&](const AngleHoldCell& c) { return &c == held.front(); });
        const auto last = std::find_if(row.begin(), row.end(), [&](const AngleHoldCell& c) { return &c == held.back(); });
        const bool gaps = static_cast<std::size_t>(last - first) + 1 != held.size();
        if (reach)
            std::snprintf(text, sizeof text, "%2.0f-%2.0f°%c %+4.2f @%3.1fs lift %3.1fs", held.front()->target, held.back()->target,
                          gaps ? '~' : ' ', mid.steer, mid.reachedAt, mid.liftHold);
        else
            std::snprintf(text, sizeof text, "%2.0f-%2.0f°%c %+4.2f", held.front()->target, held.back()->target, gaps ? '~' : ' ',
                          mid.steer);
    } else if (spun > 0 && straight == 0) std::snprintf(text, sizeof text, "spin");
    else if (straight > 0 && spun == 0) std::snprintf(text, sizeof text, "straight");
    else std::snprintf(text, sizeof text, "none %dt/%ds", straight, spun);
    return text;
}

// The angle-hold map of every car, aimed at from the flick and, with a walk, walked up.
int PrintHoldMaps(const std::vector<const CarDesign*>& designs, const Options& options) {
    std::vector<float> walks{0.0f};
    if (options.holdWalk > 0.0f) walks.push_back(options.holdWalk);
    std::vector<std::vector<std::vector<std::vector<AngleHoldCell>>>> rows(walks.size()); // a walk, a car, a throttle, a target
    std::vector<float> throttles;
    for (const CarDesign* design : designs) {
        for (std::size_t w = 0; w < walks.size(); ++w) {
            HandlingPadSettings settings;
            settings.holdHands = options.hands;
            settings.holdWalk = walks[w];
            settings.prepare = [&options](VehicleController& car) {
                car.assist = options.assist;
                options.overrides.Apply(car.tuning, options.assist);
                options.overrides.ApplyTyres(car);
            };
            throttles = settings.throttles;
            const std::vector<AngleHoldCell> map = HandlingPad(CarLineup::Blueprint(*design), settings).HoldMap();
            std::printf("%s \"%s\"  angle hold, assist %s, %s (throttle: held band, steering at its middle, when it was"
                        " reached, how long it stayed after a lift; a target: H held, s spun, t straightened, w wandered; angle °±half swing, steering)\n",
                        design->name.c_str(), design->model.c_str(), VehicleSettings::Name(options.assist),
                        walks[w] > 0.0f ? "walked up" : "aimed at");
            rows[w].emplace_back();
            for (float throttle : throttles) {
                std::vector<AngleHoldCell> row;
                for (const AngleHoldCell& c : map)
                    if (c.throttle == throttle) row.push_back(c);
                std::printf("  %4.2f  %-34s", throttle, HoldVerdict(row, true).c_str());
                for (const AngleHoldCell& c : row)
                    std::printf(" %2.0f%c%3.0f±%-2.0f%+5.2f", c.target, OutcomeLetter(c.outcome), c.angle, 0.5f * c.swing, c.steer);
                std::printf("\n");
                rows[w].back().push_back(std::move(row));
            }
            std::fflush(stdout);
        }
    }
    for (std::size_t w = 0; w < walks.size(); ++w) {
        std::printf("\nangle hold, assist %s, the target ", VehicleSettings::Name(options.assist));
        if (walks[w] > 0.0f) std::printf("walked up from 20° at %.0f°/s", walks[w]);
        else std::printf("aimed at from the flick");
        std::printf(": the band of targets held 3 s, the steering at its middle\n%-7s", "car");
        for (float throttle : throttles) std::printf(" %-15.2f", throttle);
        std::printf("\n");
        for (std::size_t i = 0; i < designs.size(); ++i) {
            std::printf("%-7s", designs[i]->name.c_str());
            for (const std::vector<AngleHoldCell>& row : rows[w][i]) std::printf(" %-15s", HoldVerdict(row, false).c_str());
            std::printf("\n");
        }
    }
    return 0;
}

int Main(int argc, char** argv) {
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Error);
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-map") == 0) options.map = false;
        else if (std::strcmp(argv[i], "--hold") == 0) options.hold = true;
        else if ((std::strcmp(argv[i], "--lag") == 0 || std::strcmp(argv[i], "--walk") == 0) && i + 1 < argc) {
            const bool lag = std::strcmp(argv[i], "--lag") == 0;
            char* end = nullptr;
            const float value = std::strtof(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(value >= 0.0f)) {
                std::fprintf(stderr, "handling: %s takes a number of %s, 0 or more, not %s\n", lag ? "--lag" : "--walk",
                             lag ? "seconds" : "degrees a second", argv[i]);
                return 2;
            }
            (lag ? options.hands.lag : options.holdWalk) = value;
        }
        else if (std::strcmp(argv[i], "--hands") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%f,%f,%f", &options.hands.proportional, &options.hands.derivative, &options.hands.trim) != 3) {
                std::fprintf(stderr, "handling: --hands takes P,D,TRIM (three numbers), not %s\n", argv[i]);
                return 2;
            }
        }
        else if (std::strcmp(argv[i], "--trace") == 0 && i + 2 < argc) {
            options.trace = true;
            options.traceThrottle = std::strtof(argv[++i], nullptr);
            options.traceSteer = std::strtof(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--catch") == 0 && i + 1 < argc) {
            options.catchGain = std::strtof(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--reaction") == 0 && i + 1 < argc) {
            options.catchReaction = std::strtof(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--assist") == 0 && i + 1 < argc) {
            std::optional<DriftAssist> level = VehicleSettings::ParseAssist(argv[++i]);
            if (!level) {
                std::fprintf(stderr, "handling: the assist is Off, Low or High, not %s\n", argv[i]);
                return 2;
            }
            options.assist = *level;
        } else if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
            std::string error;
            if (!options.overrides.Parse(argv[++i], error)) {
                std::fprintf(stderr, "handling: %s\n", error.c_str());
                return 2;
            }
        }
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "handling: unknown option %s\nusage: handling [--assist Off|Low|High] [--set NAME=VALUE] [--no-map] [--catch S] [--reaction S] [--hold] [--lag S] [--hands P,D,TRIM] [--walk D] [--trace THROTTLE STEER] [Car_N ...]\n", argv[i]);
            return 2;
        } else options.cars.emplace_back(argv[i]);
    }
    std::vector<const CarDesign*> designs;
    for (const CarDesign& design : CarLineup::Designs())
        if (options.cars.empty() || std::find(options.cars.begin(), options.cars.end(), design.name) != options.cars.end())
            designs.push_back(&design);
    if (designs.empty()) {
        std::fprintf(stderr, "handling: no such car (Car_0 .. Car_%d)\n", CarLineup::Count() - 1);
        return 2;
    }
    if (options.trace) {
        for (const CarDesign* design : designs) {
            HandlingPadSettings settings;
            settings.prepare = [&options](VehicleController& car) {
                car.assist = options.assist;
                options.overrides.Apply(car.tuning, options.assist);
                options.overrides.ApplyTyres(car);
            };
            settings.catchGain = options.catchGain;
            settings.catchReaction = options.catchReaction;
            settings.observeCatch = [](float rate, float correction) {
                std::printf("          catch: slip rate seen %6.1f°/s  steer %+5.2f\n", rate, correction);
            };
            settings.observe = [](const VehicleController& car, float t) {
                if (t < -0.5f) return;
                // The rear wheels' mean slips and the rear axle's load; where the power goes: the
                // drive into the rear wheels, and each axle's tyre forces along the travel (their
                // power on the body's speed: negative is drag).
                float forward = 0.0f, sideways = 0.0f, load = 0.0f;
                float drive = 0.0f, rearPower = 0.0f, frontPower = 0.0f; // W
                for (const WheelCollider* w : car.GetGameObject().GetComponentsInChildren<WheelCollider>(true)) {
                    const bool rear = car.GetTransform().InverseTransformPoint(w->GetTransform().Position()).z < 0.0f;
                    WheelHit hit;
                    const float power = w->GetGroundHit(hit)
                        ? glm::dot(hit.forwardDir * hit.forwardForce + hit.sidewaysDir * hit.sidewaysForce, car.velocity)
                        : 0.0f;
                    if (rear) {
                        forward += 0.5f * w->forwardSlip, sideways += 0.5f * w->sidewaysSlip, load += w->load;
                        drive += w->motorTorque * w->AngularVelocity();
                        rearPower += power;
                    } else {
                        frontPower += power;
                    }
                }
                std::printf("%6.2f s  %5.1f km/h  slip %6.1f°  yaw %6.1f°/s  lat %5.2f g  gear %d  rpm %5.0f  steer %5.2f  in %4.2f/%5.2f"
                            "  rear slip %5.2f/%5.2f  load %5.0f N  drive %5.1f kW  along rear %+5.1f front %+5.1f kW\n", t,
                            car.speed, car.SlipAngle(), car.yawRate, car.lateralG, car.CurrentGear(), car.EngineRpm(),
                            car.SteerInput(), car.Inputs().throttle, car.Inputs().steer, forward, sideways, load,
                            drive / 1000.0f, rearPower / 1000.0f, frontPower / 1000.0f);
            };
            std::printf("%s, throttle %.2f, steer %.2f, assist %s\n", design->name.c_str(), options.traceThrottle,
                        options.traceSteer, VehicleSettings::Name(options.assist));
            HandlingPad pad(CarLineup::Blueprint(*design), settings);
            if (options.hold) {
                settings.observeCatch = nullptr;
                settings.holdHands = options.hands;
        settings.holdWalk = options.holdWalk;
                const AngleHoldCell cell = HandlingPad(CarLineup::Blueprint(*design), settings).HoldAngle(options.traceThrottle, options.traceSteer);
                std::printf("target %.0f°: %c, %.1f°±%.1f, steer %+.2f, pinned %.0f %%, reached at %.2f s\n", cell.target,
                            OutcomeLetter(cell.outcome), cell.angle, 0.5f * cell.swing, cell.steer, cell.pinned * 100.0f, cell.reachedAt);
            } else if (options.catchGain > 0.0f) pad.CaughtDrift(options.traceThrottle, options.traceSteer);
            else pad.Drift(options.traceThrottle, options.traceSteer);
        }
        return 0;
    }
    if (options.hold) return PrintHoldMaps(designs, options);
    std::vector<HandlingReport> reports;
    for (const CarDesign* design : designs) {
        HandlingPadSettings settings;
        if (!options.map) settings.throttles.clear();
        settings.catchGain = options.catchGain;
        settings.catchReaction = options.catchReaction;
        settings.prepare = [&options](VehicleController& car) {
                car.assist = options.assist;
                options.overrides.Apply(car.tuning, options.assist);
                options.overrides.ApplyTyres(car);
            };
        HandlingPad pad(CarLineup::Blueprint(*design), settings);
        reports.push_back(pad.Measure());
        PrintCar(*design, reports.back(), options.map);
        std::fflush(stdout);
    }
    std::printf("\nassist %s\n", VehicleSettings::Name(options.assist));
    PrintSummary(designs, reports);
    return 0;
}

} // namespace
} // namespace vornask

int main(int argc, char** argv) { return vornask::Main(argc, argv); }
