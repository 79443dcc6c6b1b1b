/*
 * Moves the pitch of the shared music source a little each frame, first down and then up, as two
 * flags direct. From pitch 1 each leg takes about 1.2 real seconds.
 */
#include "drive/SlowMoMusic.h"

#include "drive/MiniGameController.h"
#include "platform/audio/AudioSource.h"
#include "settings/MusicPlayers.h"

namespace vornask {
namespace {

constexpr float kBendRate = 0.5f; // pitch per real second
constexpr float kPitchLow = 0.4f;

AudioSource* Music() {
    MusicPlayers* music = MusicPlayers::Instance();
    return music ? music->Music() : nullptr;
}

} // namespace

void SlowMoMusic::Start(MiniGameController& owner) {
    mBendingDown = true;
    // The last upward step can overshoot 1 slightly; this delayed call sets the pitch to exactly
    // 1.
    owner.Invoke("ReturnMusic", 2.0f, [] {
        if (AudioSource* music = Music()) music->pitch = 1.0f;
    });
}

void SlowMoMusic::Update(float realStep) {
    AudioSource* music = Music();
    if (!music) return;
    if (mBendingDown) {
        music->pitch += -kBendRate * realStep;
        if (music->pitch <= kPitchLow) {
            mBendingDown = false;
            mBendingUp = true;
        }
    }
    if (mBendingUp) {
        music->pitch += kBendRate * realStep;
        if (music->pitch >= 1.0f) mBendingUp = false;
    }
}

} // namespace vornask
