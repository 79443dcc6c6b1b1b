#pragma once
// Where the run's sound goes (see AudioDevice.h for what each output does).

namespace vornask {

enum class AudioOutput {
    Speakers, // the sound card
    Null,     // mixed per frame into memory and discarded (headless, CI, no sound card)
    Silent,   // OpenAL failed to start: nothing is mixed, sources still keep their state
};

inline const char* AudioOutputName(AudioOutput output) {
    switch (output) {
    case AudioOutput::Speakers: return "speakers";
    case AudioOutput::Null: return "null";
    case AudioOutput::Silent: return "silent";
    }
    return "silent";
}

} // namespace vornask
