#pragma once
// AudioClip: one mono sound held in memory (PCM: 16-bit integers or floats) with its
// sample rate. Clips are immutable once made and shared between sources through
// std::shared_ptr; the audio device uploads each clip once and keeps the upload for as
// long as the clip lives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vornask {

class FieldSink;

enum class SampleFormat { Int16, Float32 };

class AudioClip {
public:
    // Float samples are expected in [-1, 1]; sampleRate in Hz.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    AudioClip(const AudioClip&) = delete;

    static std::shared_ptr<const AudioClip> Make(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return mName; }
    int SampleRate() const { return mSampleRate; }  // Hz
    SampleFormat Format() const { return mFormat; }
    std::size_t Frames() const;                      // samples (mono)
    float Length() const;                            // seconds
    // One sample as a float in [-1, 1], whatever the stored format.
    float Sample(std::size_t index) const;
    std::span<const float> FloatSamples() const { return mFloat; }      // empty for Int16 clips
    std::span<const std::int16_t> Int16Samples() const { return mInt16; } // empty for Float32 clips
    // Unique for the whole process: the device keys its uploads by it.
    std::uint64_t Id() const { return mId; }

private:
    std::string mName;
    int mSampleRate;
    SampleFormat mFormat;
    std::vector<float> mFloat;
    std::vector<std::int16_t> mInt16;
    std::uint64_t mId;
};

// A clip field reads as the clip's name (null when there is none) in the printed fields.
void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<const AudioClip>& clip);

} // namespace vornask
