/*
 * Swaps a standing figure for a ragdoll when the player enters the trigger, and prepares the next
 * hit when the object is enabled again. State passes between Switch and ResetRagdollAndObjects
 * through RagdollClone.
 */
#include "drive/RagdollSwitcher.h"

#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace vornask {

void RagdollSwitcher::OnEnable() { ResetRagdollAndObjects(); }

void RagdollSwitcher::OnTriggerEnter(Collider& other) {
    if (DriveUtil::IsPlayer(other)) Switch();
}

void RagdollSwitcher::Switch() {
    DriveUtil::SetActive(NoramlPed, false);
    if (GameObject* ragdoll = RagdollPed.Get()) {
        // The copy keeps the ragdoll's inactive state: it is the spare for the next hit.
        const Transform& pose = ragdoll->GetTransform();
        // The copy must be made before the ragdoll is activated, while it still has its resting
        // pose.
        GameObject& spare = GetEngine().Instantiate(*ragdoll, pose.Position(), pose.Rotation(), &GetGameObject());
        RagdollClone = &spare;
        ragdoll->SetActive(true);
    }
    SetTriggerEnabled(false);
}

void RagdollSwitcher::ResetRagdollAndObjects() {
    // Without a clone there is no hit to undo.
    if (!RagdollClone) return;
    RagdollPed = RagdollClone;
    DriveUtil::SetActive(NoramlPed, true);
    SetTriggerEnabled(true);
}

void RagdollSwitcher::SetTriggerEnabled(bool enabled) {
    if (BoxCollider* trigger = GetComponent<BoxCollider>()) trigger->SetEnabled(enabled);
}

} // namespace vornask
