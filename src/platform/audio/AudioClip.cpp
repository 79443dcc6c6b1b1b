/*
 * Builds immutable mono clips around one of two sample vectors; mFormat decides which one the
 * length and sample queries read.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Inspector.h"

namespace vornask {
namespace {
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    // fetch_add returns the value before the increment, so ids start at 1 and threads making clips
    // at once never share one.
    return next.fetch_add(1);
}
// Length divides by the rate, so a rate of 0 or less becomes 1 Hz.
int ValidRate(int sampleRate) { return std::max(sampleRate, 1); }
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : mName(std::move(name)), mSampleRate(ValidRate(sampleRate)), mFormat(SampleFormat::Float32),
      mFloat(std::move(samples)), mId(NextClipId()) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : mName(std::move(name)), mSampleRate(ValidRate(sampleRate)), mFormat(SampleFormat::Int16),
      mInt16(std::move(samples)), mId(NextClipId()) {}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::size_t AudioClip::Frames() const { return mFormat == SampleFormat::Float32 ? mFloat.size() : mInt16.size(); }

float AudioClip::Length() const { return static_cast<float>(Frames()) / static_cast<float>(mSampleRate); }

float AudioClip::Sample(std::size_t index) const {
    // Past the end reads as silence.
    if (index >= Frames()) return 0.0f;
    if (mFormat == SampleFormat::Float32) return mFloat[index];
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    return static_cast<float>(mInt16[index]) / 32768.0f;
}

void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<const AudioClip>& clip) {
    if (clip) sink.String(name, clip->Name());
    else sink.Null(name);
}

} // namespace vornask
