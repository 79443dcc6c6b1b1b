#pragma once
// TestDriveClock: the timed test drive of a locked car, part of MiniGameController. The
// drive has no pause button and no drift scoring; a countdown from 60 seconds shows on
// the countdown label, one step at once and then every second (the controller's
// repeating call "second11"), and at 0 the loading screen takes the player back to the
// garage.
#include <cstdint>

namespace vornask {

class MiniGameController;

class TestDriveClock {
public:
    void Begin(MiniGameController& owner);
    void Tick(MiniGameController& owner); // one second of the countdown

private:
    std::int32_t mSecondsLeft = 60;
};

} // namespace vornask
