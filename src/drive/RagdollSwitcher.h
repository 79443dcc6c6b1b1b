#pragma once
// RagdollSwitcher: a pedestrian. The player's car entering its box trigger turns it into
// a ragdoll: the standing figure goes, a spare copy of the ragdoll is kept beside it, and
// the ragdoll itself falls under physics; the trigger is off until the pedestrian stands
// again. Each time the pedestrian's object becomes active (its group switched back on)
// a pedestrian that was hit stands up again, with the spare copy as its ragdoll.
#include "platform/core/Component.h"

namespace vornask {

class RagdollSwitcher : public Component {
    VORNASK_COMPONENT(RagdollSwitcher, NoramlPed, RagdollPed, RagdollClone)
public:
    Ref<GameObject> NoramlPed;    // the standing, animated figure
    Ref<GameObject> RagdollPed;   // the physics ragdoll, inactive until hit
    Ref<GameObject> RagdollClone; // the spare, untouched copy made at the first hit

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

    void Switch();
    void ResetRagdollAndObjects();

private:
    void SetTriggerEnabled(bool enabled);
};

} // namespace vornask
