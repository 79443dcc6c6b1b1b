#pragma once
// ClipBank: the game's synthesized clips, each made on first use and then shared by
// every source for the rest of the process (they come out the same every time, so a
// new Engine run reuses them). Thread-safe: a scene's Prepare step (a worker thread)
// may Preload.
//
//     button.clip = ClipBank::Click();
//     radio.clip = ClipBank::DriveMusic();
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"

namespace vornask {

class ClipBank {
public:
    using ClipPtr = std::shared_ptr<const AudioClip>;

    static ClipPtr EngineLoop(EngineTone tone);
    static ClipPtr SquealLoop();
    static ClipPtr Impact(int variant); // variant wraps into 0..ClipSynth::kImpactVariants-1
    static ClipPtr Click();
    static ClipPtr MenuMusic();
    static ClipPtr DriveMusic();

    // Makes every clip now.
    static void Preload();
};

} // namespace vornask
