#pragma once
// RunRecorder: watches a drive without changing it and keeps what the HUD, the results
// and the next drives need. From the first frame the player car exists it counts the lap
// time (game time, so a pause stops it), the distance driven, the gates passed (the gate
// tracker's count) with the time of each, the drifts (a drift is the scorer's live drift
// from its first point to its bank; one that banks nothing does not count) and, every
// kGhostStep seconds, the car's pose for the ghost (not past kMaxGhostTime: a longer lap
// is not recorded). The finish (the finish panel showing with the finish armed) or the
// wreck's results end the run once: the report is made, the profile's personal bests of
// the track are updated (best lap time and its date; the best total is kept by the
// leaderboard), and a new best lap of at most kMaxGhostTime is saved as the track's ghost
// (GhostFile) with the car and its paint. At the start it reads the stored bests, so "new
// best" compares with what was there before this drive, and the stored ghost, whose gate
// times give the live difference to the best lap; unless the player turned it off, that
// lap's car is replayed as a GhostCar. Given the gates' places, the difference is kept up
// between gates too: the best lap's time at the car is its time at the last gate passed
// plus the share of the way to the next gate (the car projected on the line between the
// two) of its time between them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "drive/GhostLap.h"
#include "drive/RunReport.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class ScoreManager;
class checkpoint;

class RunRecorder : public Component {
    VORNASK_COMPONENT(RunRecorder, track, gateCount, finishPanel, resultPanel, elapsed, distance, gatesPassed, ghostPoses,
                      drifts, ended, ghostShown)
public:
    static inline RunStatic<Ref<RunRecorder>> instance;
    static constexpr float kGhostStep = 0.05f;     // seconds between ghost poses (20 Hz)
    static constexpr float kPlotStep = 0.25f;      // seconds between plot points
    static constexpr float kMaxGhostTime = 600.0f; // seconds: a longer lap is not recorded
    // Plain store: 0 turns the ghost car off (it is on by default).
    static constexpr const char* kGhostSettingKey = "GhostCar";

    std::string track;              // the drive scene's name
    std::int32_t gateCount = 18;
    Ref<GameObject> finishPanel;    // shows when the finish is crossed
    Ref<GameObject> resultPanel;    // shows after a wreck
    std::string dataDirectory;      // where the ghost is kept; empty: the run's profile directory
    // The gates' places in order and the finish line's (world); without them the difference
    // changes only at the gates.
    std::vector<glm::vec3> gatePositions;
    glm::vec3 finishPosition{0.0f};

    // Read-outs (the inspector lists them for scripts).
    float elapsed = 0.0f;           // seconds of the lap so far
    float distance = 0.0f;          // metres
    std::int32_t gatesPassed = 0;
    std::int32_t ghostPoses = 0;    // poses recorded so far
    std::int32_t drifts = 0;
    bool ended = false;
    bool ghostShown = false;        // a GhostCar replays the stored best lap

    void Awake() override;
    void Start() override;
    void Update() override;

    bool Running() const { return mStarted && !ended; }
    bool FinishArmed() const;
    float DriftAngle() const { return mAngle; } // degrees, the car's slide this frame
    // Seconds ahead (negative) or behind (positive) the best lap: with the gates' places,
    // where the car is now; otherwise at the last gate passed (nothing before the first).
    // Nothing without a stored best lap or past its gates.
    std::optional<float> Difference() const;
    // The time into a lap at `car` by `times` at `waypoints` (the start, each gate, the
    // finish), `passed` of them behind the car: the time at the last one passed plus the
    // share of the way to the next one (the car projected on the line between them, 0 to
    // 1) of the time between them. The last time once every waypoint is passed.
    static float TimeAt(const std::vector<glm::vec3>& waypoints, const std::vector<float>& times, std::size_t passed,
                        const glm::vec3& car);
    // Shows or hides the stored lap's ghost (building it if the drive started without it).
    void ShowGhost(bool on);
    bool HasBestTime() const { return mBestTimeBefore > 0.0f; }
    float BestTimeBefore() const { return mBestTimeBefore; }
    const RunReport& Report() const { return mReport; }
    const GhostLap& Recording() const { return mGhost; }
    // The stored best lap loaded at the start (the ghost replays it); null when none.
    std::shared_ptr<const GhostLap> StoredGhost() const { return mStored; }

private:
    void SpawnGhost(bool asked);
    void Begin(GameObject& car);
    void Sample(GameObject& car, float step);
    void TrackDrifts(const ScoreManager& scorer, float step);
    void TrackGates();
    void End(bool finished);
    void KeepBests();
    std::string DataDirectory() const;

    bool mStarted = false;
    Ref<GameObject> mCar;
    Ref<GameObject> mGhostCar;
    glm::vec3 mStart{0.0f};
    glm::vec3 mLastPosition{0.0f};
    float mNextGhost = 0.0f, mNextPlot = 0.0f;
    float mAngle = 0.0f;
    float mSpeed = 0.0f;
    GhostLap mGhost;
    bool mGhostComplete = true; // false once the lap ran past kMaxGhostTime
    std::vector<float> mGateTimes;
    std::shared_ptr<const GhostLap> mStored;
    RunReport mReport;
    // The drift in progress.
    bool mInDrift = false;
    DriftSummary mDrift;
    std::int32_t mLastTotal = 0;
    // The bests stored before this drive.
    float mBestTimeBefore = 0.0f;
    bool mHadBestTotal = false;
    std::int32_t mBestTotalBefore = 0;
};

} // namespace vornask
