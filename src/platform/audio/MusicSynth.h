#pragma once
// MusicSynth: renders a MusicStyle into one seamless background loop: a pad playing the
// chords, a bass on the roots, an arpeggio over the chord tones, kick, snare and hi-hat,
// an echo on pad and arpeggio. Every note is added round the loop (tails that run past
// the end come in at the start) and the filters run circularly, so the loop joins
// without a seam.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicStyle.h"

namespace vornask {

class MusicSynth {
public:
    // chords.size() × beatsPerChord beats long, at ClipSynth::kSampleRate.
    static std::shared_ptr<const AudioClip> Render(const MusicStyle& style);
};

} // namespace vornask
