/*
 * Measures one drive frame by frame and turns it into a report, personal bests and a ghost file.
 * Start reads the stored bests and ghost. Update waits for an object tagged Player, calls Begin
 * once, then runs Sample, TrackDrifts and TrackGates in that order, because the last two use the
 * time, angle, speed and distance that Sample has just written. End sets the flag that stops
 * Update for good and, after a finish, hands over to KeepBests.
 */
#include "drive/RunRecorder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "drive/CarsHolder.h"
#include "drive/GhostCar.h"
#include "drive/GhostFile.h"
#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "drive/checkpoint.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "garage/CarAttributes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Units.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Material.h"
#include "platform/services/Clock.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

// Prefers the vehicle controller's speed and falls back to the body's, converted to km/h; a car
// with neither reads 0.
float CarSpeed(const GameObject& car) {
    if (const auto* controller = car.GetComponent<VehicleController>()) return controller->speed;
    const auto* body = car.GetComponent<Rigidbody>();
    return body ? units::MsToKmh(body->Speed()) : 0.0f;
}

bool Showing(const Ref<GameObject>& panel) { return panel && panel->ActiveInHierarchy(); }

} // namespace

void RunRecorder::Awake() { ReplaceSingleton(instance, *this); }

void RunRecorder::Start() {
    if (PlayerInventory* profile = PlayerInventory::Instance()) {
        // Laps are stored in whole milliseconds: 83450 becomes 83.45 s. With no stored lap the
        // value stays 0, which HasBestTime takes as none.
        if (profile->HasTrackLap(track)) mBestTimeBefore = static_cast<float>(profile->GetTrackLap(track)) / 1000.0f;
        mHadBestTotal = profile->HasTrackBest(track);
        mBestTotalBefore = mHadBestTotal ? profile->GetTrackBest(track) : 0;
    }
    const std::string directory = DataDirectory();
    if (!directory.empty())
        if (auto stored = GhostFile::Load(directory, track)) mStored = std::make_shared<const GhostLap>(std::move(*stored));
    mGhost.track = track;
    mGhost.sampleStep = kGhostStep;
    if (mStored) SpawnGhost(false);
}

// The stored lap's car, see-through, when the player has the ghost on (the default) or
// `asked` for it.
void RunRecorder::SpawnGhost(bool asked) {
    const PrefStore* plain = GetEngine().GetServices().Get<PrefStore>();
    if (!asked && plain && plain->GetInt(kGhostSettingKey, 1) == 0) return;
    const MiniGameController* game = MiniGameController::Instance();
    const CarsHolder* holder = game ? game->GetComponent<CarsHolder>() : nullptr;
    Scene* scene = GetGameObject().GetScene();
    if (!holder || !scene) return;
    // A negative car index wraps to a huge unsigned value here, so the size check below rejects it
    // too.
    const auto index = static_cast<std::size_t>(mStored->car);
    if (index >= holder->cars.size() || !holder->cars[index]) {
        Log::Warning("The ghost lap's car ", mStored->car, " is not in the line-up; no ghost this drive");
        return;
    }
    mGhostCar = &GhostCar::Build(*scene, *holder->cars[index], mStored).GetGameObject();
    ghostShown = true;
}

void RunRecorder::ShowGhost(bool on) {
    if (GameObject* ghost = mGhostCar.Get()) {
        if (ghost->ActiveSelf() != on) ghost->SetActive(on);
        ghostShown = on;
    } else if (on && mStored) {
        // SpawnGhost sets ghostShown itself, and only once a car has been built.
        SpawnGhost(true);
    }
}

std::string RunRecorder::DataDirectory() const {
    if (!dataDirectory.empty()) return dataDirectory;
    const PrefDatabase* database = GetEngine().GetServices().Get<PrefDatabase>();
    return database ? database->DataDirectory() : std::string();
}

bool RunRecorder::FinishArmed() const {
    const checkpoint* gates = checkpoint::instance->Get();
    return gates && gates->canfinish;
}

std::optional<float> RunRecorder::Difference() const {
    // More gates passed than the stored lap has would index past its times. Equal counts are fine:
    // the car is then on its way to the finish.
    if (!mStored || mGateTimes.size() > mStored->gateTimes.size()) return std::nullopt;
    const GameObject* car = mCar.Get();
    // Comparing by position needs one stored time per gate place. Stored gates at 10 and 20 s and
    // a lap of 30 s give the times 0, 10, 20, 30 for the start, two gates and the finish.
    if (car && gatePositions.size() == mStored->gateTimes.size()) {
        std::vector<glm::vec3> waypoints{mStart};
        waypoints.insert(waypoints.end(), gatePositions.begin(), gatePositions.end());
        waypoints.push_back(finishPosition);
        std::vector<float> times{0.0f};
        times.insert(times.end(), mStored->gateTimes.begin(), mStored->gateTimes.end());
        // Keeps the times from running backwards if the lap time is below the last gate time.
        times.push_back(std::max(mStored->lapTime, times.back()));
        return elapsed - TimeAt(waypoints, times, mGateTimes.size(), car->GetTransform().Position());
    }
    if (mGateTimes.empty()) return std::nullopt;
    const std::size_t last = mGateTimes.size() - 1;
    return mGateTimes[last] - mStored->gateTimes[last];
}

// With times 0, 10, 20, one gate passed and the car a quarter of the way to the next waypoint, the
// result is 10 + 0.25 * 10 = 12.5 s.
float RunRecorder::TimeAt(const std::vector<glm::vec3>& waypoints, const std::vector<float>& times, std::size_t passed,
                          const glm::vec3& car) {
    const std::size_t count = std::min(waypoints.size(), times.size());
    if (count == 0) return 0.0f;
    if (passed + 1 >= count) return times[count - 1];
    const glm::vec3 from = waypoints[passed], to = waypoints[passed + 1];
    const glm::vec3 way = to - from;
    const float length2 = glm::dot(way, way);
    // The clamp holds a car behind the last gate at that gate's time, and one beyond the next
    // waypoint at that waypoint's time. Waypoints that almost coincide would divide by nearly
    // zero, so they count as fully covered.
    const float share = length2 > 1e-6f ? std::clamp(glm::dot(car - from, way) / length2, 0.0f, 1.0f) : 1.0f;
    return times[passed] + share * (times[passed + 1] - times[passed]);
}

void RunRecorder::Update() {
    if (ended) return;
    GameObject* car = mCar.Get();
    if (!car) {
        if (mStarted) return; // the car is gone: nothing more to record
        car = GetEngine().FindWithTag("Player");
        if (!car) return;
        Begin(*car);
    }
    const float step = GetEngine().GetTime().DeltaTime();
    // A zero step records nothing, but the panels are still checked below, so the run can end in
    // such a frame.
    if (step > 0.0f) {
        Sample(*car, step);
        if (const ScoreManager* scorer = ScoreManager::instance->Get()) TrackDrifts(*scorer, step);
        TrackGates();
    }
    // The finish is tested first, so it wins when both panels show and the finish is armed. An
    // unarmed finish panel ends nothing by itself.
    if (Showing(finishPanel) && FinishArmed()) End(true);
    else if (Showing(resultPanel)) End(false);
}

void RunRecorder::Begin(GameObject& car) {
    mStarted = true;
    mCar = &car;
    mLastPosition = car.GetTransform().Position();
    mStart = mLastPosition;
    if (const SharedObject* record = SharedObject::Instance()) mGhost.car = record->CarIndex;
    if (const auto* looks = car.GetComponent<CarAttributes>(); looks && looks->BodyMaterial) {
        glm::vec4 paint = looks->BodyMaterial->Color();
        mGhost.paint = {paint.r, paint.g, paint.b, 1.0f};
    }
    // This pose and the first plot point stand for time 0, so the next ones are due one step
    // later.
    mGhost.poses.push_back({mLastPosition, car.GetTransform().Rotation()});
    mNextGhost = kGhostStep;
    mReport.plot.push_back({0.0f, CarSpeed(car), 0.0f, false});
    mNextPlot = kPlotStep;
    ghostPoses = 1;
}

void RunRecorder::Sample(GameObject& car, float step) {
    elapsed += step;
    const Transform& pose = car.GetTransform();
    const glm::vec3 position = pose.Position();
    // Only X and Z count, so climbs and bumps add no distance.
    distance += glm::length(glm::vec2(position.x - mLastPosition.x, position.z - mLastPosition.z));
    mLastPosition = position;
    const auto* body = car.GetComponent<Rigidbody>();
    mAngle = ScoreManager::DriftAngle(pose.Forward(), body ? body->Velocity() : glm::vec3(0.0f));
    mSpeed = CarSpeed(car);
    // One pose per step of the ghost's clock; a long frame repeats the pose it ends on.
    while (elapsed >= mNextGhost && mGhostComplete) {
        // mNextGhost is the lap time of the pose about to be stored. Past the limit the poses are
        // freed, and clearing mGhostComplete both stops this loop for good and makes KeepBests
        // skip the save.
        if (mNextGhost > kMaxGhostTime) {
            mGhostComplete = false;
            mGhost.poses.clear();
            mGhost.poses.shrink_to_fit();
            Log::Info("The lap has run past ", kMaxGhostTime / 60.0f, " minutes: it is not kept as a ghost");
            break;
        }
        // A first frame of 0.12 s stores two equal poses, for 0.05 and 0.10 s, and leaves the next
        // one due at 0.15 s.
        mGhost.poses.push_back({position, pose.Rotation()});
        mNextGhost += kGhostStep;
    }
    ghostPoses = static_cast<std::int32_t>(mGhost.poses.size());
}

void RunRecorder::TrackDrifts(const ScoreManager& scorer, float step) {
    const std::int32_t live = scorer.ScoreCounter * scorer.ScoreMultiplier;
    const std::int32_t total = scorer.TotalScoreCounter;
    if (live > 0 && !mInDrift) {
        mInDrift = true;
        mDrift = {};
    }
    if (mInDrift) {
        // The drift stays open as long as the live score is above zero, but seconds and angle
        // count only in frames where the scorer reports sliding.
        if (scorer.isDrifting) {
            mDrift.seconds += step;
            mDrift.angle = std::max(mDrift.angle, mAngle);
        }
        if (live == 0) { // banked, wasted or dropped
            mInDrift = false;
            // The banked points are the rise of the total since the previous call: 1200 to 1750
            // gives 550. This relies on the total rising in the same frame as the live score drops
            // to zero. With no rise, the count and the best drift stay as they were.
            mDrift.points = total > mLastTotal ? total - mLastTotal : 0;
            if (mDrift.points > 0) {
                ++drifts;
                if (mDrift.points > mReport.bestDrift.points) mReport.bestDrift = mDrift;
            }
        }
    }
    mLastTotal = total;
    while (elapsed >= mNextPlot) {
        mReport.plot.push_back({distance, mSpeed, static_cast<float>(live), scorer.isDrifting});
        mNextPlot += kPlotStep;
    }
}

void RunRecorder::TrackGates() {
    const checkpoint* gates = checkpoint::instance->Get();
    if (!gates) return;
    // collidernum runs one ahead of the gates passed: 4 means three are behind the car, 0 or 1
    // means none.
    const std::int32_t passed = std::max(0, gates->collidernum - 1);
    while (gatesPassed < passed) {
        ++gatesPassed;
        // Gates counted in the same frame share one time, so there is still one entry per gate.
        mGateTimes.push_back(elapsed);
    }
}

void RunRecorder::End(bool finished) {
    ended = true;
    mReport.finished = finished;
    mReport.time = elapsed;
    mReport.drifts = drifts;
    if (finished) {
        if (const ScoreManager* scorer = ScoreManager::instance->Get()) mReport.total = scorer->TotalScoreCounter;
    } else if (const MiniGameController* game = MiniGameController::Instance()) {
        mReport.total = game->EndingScore;
    }
    // A total of 0 is not a best even when none is stored, and equalling the old best does not
    // count.
    mReport.newBestTotal = mReport.total > 0 && (!mHadBestTotal || mReport.total > mBestTotalBefore);
    mReport.bestTime = mBestTimeBefore;
    if (finished) KeepBests();
    Log::Info(finished ? "Lap" : "Wrecked after", " ", elapsed, " s, ", drifts, " drifts, total ", mReport.total,
              mReport.newBestTime ? " (best lap)" : "");
}

void RunRecorder::KeepBests() {
    PlayerInventory* profile = PlayerInventory::Instance();
    // The cap of a million seconds limits the result to 1000000000, which fits in 32 bits.
    const auto milliseconds = static_cast<std::int32_t>(std::lround(std::min(elapsed, 1.0e6f) * 1000.0f));
    std::string date;
    if (const Clock* clock = GetEngine().GetServices().Get<Clock>())
        date = Clock::FormatIso8601(clock->UtcNow(), clock->LocalOffset()).substr(0, 10);
    // If the profile does not take the lap, neither the report's best time nor the stored ghost
    // changes.
    if (!profile || !profile->UpdateTrackLap(track, milliseconds, date)) return;
    mReport.newBestTime = true;
    mReport.bestTime = static_cast<float>(milliseconds) / 1000.0f;
    // The best time is kept even when the ghost is not, because its poses were dropped or fewer
    // than two exist.
    if (!mGhostComplete || mGhost.poses.size() < 2) return;
    mGhost.lapTime = elapsed;
    mGhost.gateTimes = mGateTimes;
    const std::string directory = DataDirectory();
    if (!directory.empty()) GhostFile::Save(directory, mGhost);
}

} // namespace vornask
