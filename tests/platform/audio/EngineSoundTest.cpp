// The car's sounds: the engine follows revs and load in pitch and timbre; the tyre
// squeal follows the slip.
#include <cmath>

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/core/Engine.h"

namespace vornask::test {
namespace {

// Checks the engine and tyre sounds at two levels: the static MixFor functions are fed plain
// numbers and their gains and pitches compared, then the components run in a rig, where the mixed
// block is measured and the voices are probed. Settings such as rpm, load and slip take effect
// when a frame is stepped, so the tests set them, mix, and only then read the result.
TEST(EngineSound, PitchIsTheEngineSpeedOverTheLoopsSpeed) {
    struct Row {
        float rpm, pitch;
    };
    // Pitch is rpm / 2000 held within 0.2 to 4: 900 gives 0.45, while 0 rpm stops at 0.2 and
    // 20000, which would be 10, stops at 4.
    const Row rows[] = {{2000.0f, 1.0f}, {900.0f, 0.45f}, {7000.0f, 3.5f}, {0.0f, 0.2f}, {20000.0f, 4.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rpm);
        EXPECT_FLOAT_EQ(EngineSound::MixFor(row.rpm, 0.5f, 900.0f, 7000.0f).pitch, row.pitch);
    }
}

TEST(EngineSound, TheHardToneRisesWithLoadAndRevsAtEqualPower) {
    auto mix = [](float rpm, float load) { return EngineSound::MixFor(rpm, load, 900.0f, 7000.0f); };
    EXPECT_GT(mix(900.0f, 0.0f).lowGain, 2.0f * mix(900.0f, 0.0f).highGain);  // idling: mellow
    EXPECT_GT(mix(7000.0f, 1.0f).highGain, 2.0f * mix(7000.0f, 1.0f).lowGain); // flat out: hard
    for (float rpm : {1500.0f, 3000.0f, 5000.0f}) {
        SCOPED_TRACE(rpm);
        // Below any expected share, so the first load passes even with harmonics at 0.
        float previous = -1.0f;
        for (float load : {0.0f, 0.3f, 0.6f, 1.0f}) {
            EXPECT_GT(mix(rpm, load).harmonics, previous);
            previous = mix(rpm, load).harmonics;
        }
        // Load stays fixed here so that revs alone account for the rise; the highest speed tried,
        // 6000, is still under the 7000 limit passed to MixFor.
        EXPECT_GT(mix(rpm + 1000.0f, 0.5f).harmonics, mix(rpm, 0.5f).harmonics);
        EXPECT_GT(mix(rpm + 1000.0f, 0.5f).lowGain + mix(rpm + 1000.0f, 0.5f).highGain,
                  mix(rpm, 0.5f).lowGain + mix(rpm, 0.5f).highGain); // and louder
    }
}

struct Car {
    explicit Car(AudioRig& rig) : sound(rig.t.Get().CreateObject("Car").AddComponent<EngineSound>()) {
        // Fully 2D, so the level does not depend on position and the tests need no listener.
        sound.spatialBlend = 0.0f;
    }
    EngineSound& sound;
};

// The engine heard repeats once per firing: 720 samples at the loops' speed.
int HeardFiringPeriod(AudioRig& rig) {
    rig.Mix();
    // The long block holds 12000 frames, over 16 firings at 720 samples. The lag range covers the
    // expected 360 to 720, and stride 2 picks the left channel out of the interleaved mix.
    return RepeatPeriod(rig.Mix(kLongBlock), 150, 1100, 2);
}

TEST(EngineSound, TheHeardEngineFollowsTheRevs) {
    AudioRig rig;
    Car car(rig);
    const int atLoopSpeed = static_cast<int>(std::lround(ClipSynth::kSampleRate / ClipSynth::EngineFiringHz()));
    struct Row {
        float rpm;
        int period; // samples between firings
    };
    // Period is inversely proportional to revs: 720 samples at 2000 rpm become 360 at 4000 and 480
    // at 3000.
    const Row rows[] = {{2000.0f, atLoopSpeed}, {4000.0f, atLoopSpeed / 2}, {3000.0f, atLoopSpeed * 2 / 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rpm);
        car.sound.rpm = row.rpm;
        EXPECT_NEAR(HeardFiringPeriod(rig), row.period, 6);
        EXPECT_FLOAT_EQ(car.sound.Probe(0).alPitch, row.rpm / ClipSynth::kEngineLoopRpm);
        // Both tones must share one pitch, or their firings would drift apart.
        EXPECT_FLOAT_EQ(car.sound.Probe(1).alPitch, row.rpm / ClipSynth::kEngineLoopRpm);
    }
}

TEST(EngineSound, LoadShiftsTheMixToTheHardTone) {
    AudioRig rig;
    Car car(rig);
    car.sound.rpm = 3000.0f;
    car.sound.load = 0.0f;
    // The probed gains are read after a frame, once the new load has been applied.
    rig.Mix();
    const float offLow = car.sound.Probe(0).alGain, offHigh = car.sound.Probe(1).alGain;
    car.sound.load = 1.0f;
    rig.Mix();
    EXPECT_LT(car.sound.Probe(0).alGain, offLow);
    EXPECT_GT(car.sound.Probe(1).alGain, offHigh);
}

TEST(EngineSound, IsSilencedByMuteAndPauseAndStopsWithItsObject) {
    AudioRig rig;
    Car car(rig);
    EXPECT_GT(Rms(rig.Mix()), kAudible);
    EXPECT_TRUE(car.sound.IsSounding());

    car.sound.mute = true;
    rig.Mix();
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    car.sound.mute = false;
    AudioListener::pause = true;
    rig.Mix();
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    AudioListener::pause = false;
    rig.Mix();
    EXPECT_GT(Rms(rig.Mix()), kAudible);

    car.sound.GetGameObject().SetActive(false);
    // Checked before another frame is stepped: deactivating the object must release its voices at
    // once.
    EXPECT_EQ(rig.audio.VoiceCount(), 0u);
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    car.sound.GetGameObject().SetActive(true);
    // No settling frame and no Play call: the engine must be heard again in the first block after
    // reactivation.
    EXPECT_GT(Rms(rig.Mix()), kAudible);
}

TEST(TyreSqueal, VolumeAndPitchFollowTheSlip) {
    struct Row {
        float slip, gain, pitch;
    };
    // Slip is mapped linearly from 0.25..1 to gain 0..1 and pitch 0.85..1.15, and clamped outside:
    // 0.625 gives 0.375 / 0.75 = 0.5, hence pitch 0.85 + 0.5 * 0.3 = 1.
    const Row rows[] = {{0.0f, 0.0f, 0.85f}, {0.25f, 0.0f, 0.85f}, {0.625f, 0.5f, 1.0f}, {1.0f, 1.0f, 1.15f},
                        {3.0f, 1.0f, 1.15f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slip);
        const TyreSqueal::Mix mix = TyreSqueal::MixFor(row.slip, 0.25f, 1.0f);
        EXPECT_NEAR(mix.gain, row.gain, 1e-5f);
        EXPECT_NEAR(mix.pitch, row.pitch, 1e-5f);
    }
}

TEST(TyreSqueal, IsHeardOnlyWhileTheTyresSlide) {
    AudioRig rig;
    auto& squeal = rig.t.Get().CreateObject("RearWheels").AddComponent<TyreSqueal>();
    squeal.spatialBlend = 0.0f;
    EXPECT_LE(Rms(rig.MixFor(0.3f)), kSilent);
    EXPECT_FALSE(squeal.IsSounding());

    squeal.slip = 1.0f;
    rig.Mix();
    EXPECT_GT(Rms(rig.Mix()), kAudible);
    EXPECT_TRUE(squeal.IsSounding());
    EXPECT_FLOAT_EQ(squeal.Probe().alPitch, 1.15f);

    // Small but not zero, to show that slight slip is silent too.
    squeal.slip = 0.1f;
    rig.Mix();
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    EXPECT_TRUE(squeal.Probe().alPaused); // rests where it was
}

} // namespace
} // namespace vornask::test
