#pragma once
// ClipSynth: every sound of the game, made in code at start (no sound files). All clips
// are mono floats at kSampleRate, the same on every run.
//
// - EngineLoop(tone): one firing cycle pattern of a four-cylinder engine at
//   kEngineLoopRpm, a seamless loop of kEngineLoopFirings firings. Low is mellow (off
//   load), High is hard and rich in harmonics (on load). Play both at pitch
//   rpm / kEngineLoopRpm and cross-fade them (EngineSound does).
// - SquealLoop(): a one-second seamless tyre squeal (a wavering tone over hiss); drive
//   its volume and pitch from the slip (TyreSqueal does).
// - Impact(variant): kImpactVariants one-shots: thud, crunch, clang, knock.
// - Click(): a short UI button click.
// - MenuMusic(), DriveMusic(): seamless loops of a four-chord progression with pad,
//   bass and drums (MusicSynth).
#include <memory>

#include "platform/audio/AudioClip.h"

namespace vornask {

enum class EngineTone { Low, High };

class ClipSynth {
public:
    using ClipPtr = std::shared_ptr<const AudioClip>;

    static constexpr int kSampleRate = 48000;          // Hz
    static constexpr float kEngineLoopRpm = 2000.0f;   // rev/min the engine loops sound at
    static constexpr int kEngineCylinders = 4;
    static constexpr int kEngineLoopFirings = 64;      // firings in one engine loop
    static constexpr int kImpactVariants = 4;

    // Firings per second at kEngineLoopRpm (a four-stroke fires each cylinder every
    // second revolution): 66.7 Hz, a whole 720 samples apart.
    static constexpr float EngineFiringHz() { return kEngineLoopRpm / 60.0f * kEngineCylinders / 2.0f; }

    static ClipPtr EngineLoop(EngineTone tone);
    static ClipPtr SquealLoop();
    static ClipPtr Impact(int variant); // variant wraps into 0..kImpactVariants-1
    static ClipPtr Click();
    static ClipPtr MenuMusic();
    static ClipPtr DriveMusic();
};

} // namespace vornask
