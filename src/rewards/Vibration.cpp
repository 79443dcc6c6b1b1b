/*
 * Rumble comes first and ends the call; otherwise the notice is given a NoticeShake on first use,
 * so the scene need not carry one.
 */
#include "rewards/Vibration.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "rewards/NoticeShake.h"

namespace vornask {

void Vibration::Vibrate(Engine& engine, GameObject* notice) {
    Input* input = engine.GetServices().Get<Input>();
    if (input && input->GamepadConnected()) {
        input->Rumble(kLowMotor, kHighMotor, kRumbleMilliseconds);
        return;
    }
    // Tested before the component is added, so a hidden notice stays unchanged.
    if (!notice || !notice->ActiveInHierarchy()) return;
    NoticeShake* shake = notice->GetComponent<NoticeShake>();
    if (!shake) shake = &notice->AddComponent<NoticeShake>();
    shake->Shake();
}

} // namespace vornask
