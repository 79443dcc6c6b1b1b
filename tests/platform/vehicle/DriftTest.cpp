// Holding a drift: from 60 km/h, a steer and handbrake flick, then throttle and
// counter-steer (or the steering left centred) keep the car sliding past 30° at 20 km/h
// or more; with keys as with the axes. Letting go of the throttle ends it.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/vehicle/CarTestScene.h"

namespace vornask::test {
namespace {

struct DriftCase {
    const char* name;
    bool keys;        // keyboard keys instead of the driving axes
    float hold;       // steering while holding: -1 full counter-steer (the flick goes right)
    float throttle;
};
void PrintTo(const DriftCase& c, std::ostream* out) { *out << c.name; }


class VehicleDrift : public ::testing::TestWithParam<DriftCase> {
protected:
    // Flicks the car into a right-hand drift at 60 km/h and returns the longest time (s)
    // the slip angle stays above 30° at 20 km/h or more over the following 5 s.
    float FlickAndHold(CarScene& s, CarParts& car, const DriftCase& c) {
        EXPECT_TRUE(s.SpeedUpTo(*car.controller, 60.0f));
        s.ReleaseAll();
        Steer(s, c.keys, 1.0f);
        Handbrake(s, c.keys, true);
        s.Seconds(0.4f);
        Handbrake(s, c.keys, false);
        Steer(s, c.keys, c.hold);
        Throttle(s, c.keys, c.throttle);
        float run = 0.0f, best = 0.0f;
        for (int i = 0; i < 60 * 5; ++i) {
            s.Frame();
            bool drifting = GroundSlipAngle(*car.body) > 30.0f && car.controller->speed >= 20.0f;
            run = drifting ? run + 1.0f / 60.0f : 0.0f;
            best = std::max(best, run);
        }
        return best;
    }
    static void Steer(CarScene& s, bool keys, float steer) {
        if (!keys) return s.Axis("steer", steer);
        s.Key("D", steer > 0.5f);
        s.Key("A", steer < -0.5f);
    }
    static void Handbrake(CarScene& s, bool keys, bool on) {
        if (keys) s.Key("Space", on);
        else s.Axis("handbrake", on ? 1.0f : 0.0f);
    }
    static void Throttle(CarScene& s, bool keys, float throttle) {
        if (keys) s.Key("W", throttle > 0.5f);
        else s.Axis("throttle", throttle);
    }
};

TEST_P(VehicleDrift, AFlickThenThrottleHoldsTheSlideForThreeSeconds) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car(glm::vec3(0, 0, -600));
    float held = FlickAndHold(s, car, GetParam());
    EXPECT_GE(held, 3.0f);
    EXPECT_EQ(car.controller->Phase(), DriftPhase::Held);
    EXPECT_TRUE(car.controller->IsDrifting());
}

INSTANTIATE_TEST_SUITE_P(Inputs, VehicleDrift,
                         ::testing::Values(DriftCase{"CounterSteerAxes", false, -1.0f, 1.0f},
                                           DriftCase{"CounterSteerKeys", true, -1.0f, 1.0f},
                                           DriftCase{"HalfCounterPartThrottle", false, -0.5f, 0.6f},
                                           DriftCase{"CentredSteering", false, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleDriftEnd, LiftingTheThrottleStraightensTheCar) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car(glm::vec3(0, 0, -600));
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 60.0f));
    s.ReleaseAll();
    s.Axis("steer", 1.0f);
    s.Axis("handbrake", 1.0f);
    s.Seconds(0.4f);
    s.ReleaseAll();
    s.Axis("throttle", 1.0f);
    s.Axis("steer", -1.0f);
    s.Seconds(1.5f);
    ASSERT_GT(GroundSlipAngle(*car.body), 30.0f);
    s.Axis("throttle", 0.0f);
    s.Axis("steer", 0.0f);
    s.Seconds(2.0f);
    EXPECT_LT(GroundSlipAngle(*car.body), 5.0f);
    EXPECT_EQ(car.controller->Phase(), DriftPhase::Grip);
    EXPECT_GT(car.controller->speed, 20.0f); // it straightened, it did not spin to a stop
}

TEST(VehicleDriftEnd, FullThrottleOnAStraightDoesNotStepOut) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car(glm::vec3(0, 0, -600));
    float worst = 0.0f;
    s.Axis("throttle", 1.0f);
    for (int i = 0; i < 60 * 8; ++i) {
        s.Frame();
        worst = std::max(worst, GroundSlipAngle(*car.body) * (car.controller->speed > 10.0f));
    }
    EXPECT_LT(worst, 3.0f);
    EXPECT_EQ(car.controller->Phase(), DriftPhase::Grip);
}

// On keys a quick tap off the throttle trims the angle without ending the drift: caught
// again at once, it keeps the speed it was first caught at (the push of the High assist
// holds it there), though the car's speed has moved on since (a fresh catch would read it).
TEST(VehicleDriftEnd, ATapOffTheThrottleKeepsTheDriftsCaughtSpeed) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car(glm::vec3(0, 0, -600));
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 60.0f));
    s.ReleaseAll();
    s.Key("D", true);
    s.Key("Space", true);
    s.Seconds(0.4f);
    s.Key("Space", false);
    s.Key("D", false);
    s.Key("W", true);
    s.Seconds(1.5f);
    ASSERT_EQ(car.controller->Phase(), DriftPhase::Held);
    const float caught = car.controller->DriftCaughtSpeed();
    EXPECT_GT(caught, 5.0f); // m/s
    s.Key("W", false);
    s.Seconds(0.2f);
    EXPECT_EQ(car.controller->Phase(), DriftPhase::Grip);
    const float lifted = car.controller->Body()->Speed();
    s.Key("W", true);
    s.Seconds(0.3f);
    ASSERT_EQ(car.controller->Phase(), DriftPhase::Held);
    EXPECT_GT(std::abs(lifted - caught), 0.3f);
    EXPECT_FLOAT_EQ(car.controller->DriftCaughtSpeed(), caught);
}

} // namespace
} // namespace vornask::test
