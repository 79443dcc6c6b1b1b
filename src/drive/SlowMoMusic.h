#pragma once
// SlowMoMusic: the music's pitch in slow motion, part of MiniGameController. When slow
// motion starts the pitch bends down at 0.5 a real second to 0.4, then back up at the
// same rate to 1; 2 s of game time after the start (the controller's delayed call
// "ReturnMusic") it is set to 1 whatever the bend reached. No music, no bend.
namespace vornask {

class MiniGameController;

class SlowMoMusic {
public:
    void Start(MiniGameController& owner);
    void Update(float realStep); // real seconds

private:
    bool mBendingDown = false;
    bool mBendingUp = false;
};

} // namespace vornask
