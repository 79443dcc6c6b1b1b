#pragma once
// Vibration: "vibrate the device" for the reward panels. With a gamepad connected, its
// motors rumble for a quarter of a second; otherwise (keyboard and mouse, or a screen
// without a motor) the notice just shown shakes for a moment (NoticeShake), so the
// player still feels the refusal. Without an input state the notice shakes too.
namespace vornask {

class Engine;
class GameObject;

class Vibration {
public:
    static constexpr float kLowMotor = 0.5f;  // 0..1
    static constexpr float kHighMotor = 0.8f; // 0..1
    static constexpr int kRumbleMilliseconds = 250;

    // `notice` (may be null) is the shown object that shakes when no gamepad rumbles.
    static void Vibrate(Engine& engine, GameObject* notice);
};

} // namespace vornask
