#pragma once
// HandlingSheet: how a car drives, in the terms its engineer would give: mass and weight
// distribution, engine, gearing, top speed, tyres and springs. CarBlueprint::Apply works
// the rest out from them: the torque curve (the reference shape, scaled to `torque` and
// stretched to `redline`), the gear ratios (a geometric spread), the final drive and the
// air drag (the top speed comes in the top gear at 90 % of the redline, against the air),
// the springs' preloads (each spring sits `restCompression` down at rest), dampers and
// brakes for the mass, and the tyres' grip. The defaults are the reference coupé, the
// test car (CarBlueprint::TestCar) and the line-up's first car.
namespace vornask {

struct HandlingSheet {
    float mass = 1200.0f;          // kg
    float maxspeed = 150.0f;       // km/h, reached in the top gear against the air
    float torque = 300.0f;         // N·m at the engine's peak
    float redline = 7200.0f;       // rpm
    int gears = 6;                 // forward gears
    float gearSpread = 3.6f;       // first gear's ratio over the top gear's
    float shiftTime = 0.15f;       // seconds without drive in a shift
    float frontWeight = 0.5f;      // share of the weight on the front wheels
    float comHeight = -0.2f;       // metres, the centre of mass above the car's origin (about 0.47 m above the road)
    float grip = 1.0f;             // the tyres' grip, times the reference tyres'
    float rearGrip = 1.0f;         // the rear tyres' cornering grip, times the fronts'
    float spring = 22000.0f;       // N/m at each front wheel
    float rearSpring = 1.0f;       // the rear springs, times the fronts'
    float restCompression = 0.05f; // metres each spring sits compressed at rest
};

} // namespace vornask
