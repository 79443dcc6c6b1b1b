#pragma once
// PedestrianMotion: brings a standing pedestrian figure to life. On the figure (the
// pedestrian's NoramlPed), it swings the figure's bones every frame: an idle (breathing,
// weight shifting, looking round) while it stands, a walk cycle (legs, knees, arms,
// elbows, a bob of the hips) while it walks. A pedestrian whose stroll has two distinct
// ends walks its own object (the pedestrian, which carries the trigger) from one end to
// the other and back, pausing and turning at each end. Once the pedestrian has been hit
// it stands where it was put back up (its fallen ragdoll lies beside it and must not be
// dragged along). Turned off with the figure: a fallen pedestrian's figure is inactive.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace vornask {

class PedestrianMotion : public Component {
    VORNASK_COMPONENT(PedestrianMotion, bones, height, walkSpeed, strollFrom, strollTo, cycleOffset, walking)
public:
    // The figure's bones, in this order.
    enum Bone { Pelvis, Chest, Head, UpperArmL, LowerArmL, UpperArmR, LowerArmR, UpperLegL, LowerLegL, UpperLegR, LowerLegR, kBoneCount };

    std::vector<Ref<GameObject>> bones;
    float height = 1.75f;     // metres, the figure's
    float walkSpeed = 1.3f;   // m/s
    glm::vec3 strollFrom{0.0f}; // world: the ends of its stroll; the same place when it stands
    glm::vec3 strollTo{0.0f};
    float cycleOffset = 0.0f; // seconds: neighbours do not move in step
    bool walking = false;     // walking at the moment (read)

    static constexpr float kPause = 2.0f;     // seconds standing at each end of a stroll
    static constexpr float kTurnRate = 240.0f; // degrees a second

    void Update() override;

    bool Strolls() const;

private:
    bool WasHit() const;
    void Walk(float step);
    void PoseIdle(float time);
    void PoseWalk(float phase);
    void Turn(GameObject* bone, const glm::vec3& eulerDegrees);

    float mClock = 0.0f;      // seconds of game time
    float mPhase = 0.0f;      // walk cycle, radians
    float mPaused = 0.0f;     // seconds left standing at an end
    bool mTowardEnd = true;   // heading for strollTo
};

} // namespace vornask
