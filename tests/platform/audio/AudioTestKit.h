#pragma once
// AudioTestKit: a headless test engine whose AudioSystem mixes into the null output, so
// each frame's sound can be read back and measured; test clips; level and pitch
// measurements of a mixed block.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestEngine.h"

namespace vornask::test {

constexpr int kMixRate = 48000;     // Hz
constexpr float kBlock = 0.1f;      // real seconds per measured frame
constexpr float kLongBlock = 0.25f; // real seconds, for pitch measurements
constexpr float kSilent = 1e-5f;    // RMS at or below: nothing heard
constexpr float kAudible = 0.01f;   // RMS above: clearly heard

enum class Channel { Left, Right, Both };

inline float Rms(std::span<const float> mix, Channel channel = Channel::Both) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const bool left = i % 2 == 0;
        if (channel == Channel::Left && !left) continue;
        if (channel == Channel::Right && left) continue;
        sum += static_cast<double>(mix[i]) * mix[i];
        ++count;
    }
    return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

// Upward zero crossings of the left channel per second: the pitch of a pure tone.
inline float ToneHz(std::span<const float> mix, int rate = kMixRate) {
    int crossings = 0;
    for (std::size_t i = 2; i < mix.size(); i += 2)
        if (mix[i - 2] < 0.0f && mix[i] >= 0.0f) ++crossings;
    const float seconds = static_cast<float>(mix.size() / 2) / static_cast<float>(rate);
    return seconds > 0.0f ? static_cast<float>(crossings) / seconds : 0.0f;
}

// Whether a block holds a tone of `hz`: within 2 % and one cycle per block.
inline bool IsTone(std::span<const float> mix, float hz, int rate = kMixRate) {
    const float seconds = static_cast<float>(mix.size() / 2) / static_cast<float>(rate);
    return seconds > 0.0f && std::fabs(ToneHz(mix, rate) - hz) <= 0.02f * hz + 1.0f / seconds;
}

// The period (samples) of a repeating sound: the shortest lag in [minLag, maxLag] at
// which the signal matches itself nearly as well as at its best lag (so a sound that
// also repeats at twice its period reads its period). stride 2 reads the left channel
// of a mix.
inline int RepeatPeriod(std::span<const float> signal, int minLag, int maxLag, std::size_t stride = 1) {
    const std::size_t n = signal.size() / stride;
    std::vector<double> scores;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double dot = 0.0, energy = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < n; ++i) {
            const double a = signal[i * stride], b = signal[(i + static_cast<std::size_t>(lag)) * stride];
            dot += a * b;
            energy += 0.5 * (a * a + b * b);
        }
        scores.push_back(energy > 0.0 ? dot / energy : 0.0);
    }
    double best = -1.0;
    for (double score : scores) best = std::max(best, score);
    for (std::size_t i = 1; i + 1 < scores.size(); ++i)
        if (scores[i] >= 0.9 * best && scores[i] >= scores[i - 1] && scores[i] >= scores[i + 1])
            return minLag + static_cast<int>(i);
    return minLag;
}

// A sine of `hz` for `seconds` (whole cycles make it loop cleanly), or several tones in turn.
inline std::shared_ptr<const AudioClip> Tones(std::vector<std::pair<float, float>> hzAndSeconds, float level = 0.5f) {
    std::vector<float> samples;
    double phase = 0.0;
    for (auto [hz, seconds] : hzAndSeconds) {
        const auto count = static_cast<std::size_t>(seconds * kMixRate);
        for (std::size_t i = 0; i < count; ++i) {
            samples.push_back(level * static_cast<float>(std::sin(phase)));
            phase += 2.0 * 3.14159265358979323846 * hz / kMixRate;
        }
    }
    return AudioClip::Make("Tones", kMixRate, std::move(samples));
}
inline std::shared_ptr<const AudioClip> Sine(float hz = 440.0f, float seconds = 1.0f) { return Tones({{hz, seconds}}); }

// A test engine with the audio system on the null output.
class AudioRig {
public:
    explicit AudioRig(AudioOutputChoice output = AudioOutputChoice::Null)
        : audio(AudioSystem::Install(t.Get(), AudioConfig{output, kMixRate})) {}

    // One frame of `seconds` real time; the block mixed in it.
    std::span<const float> Mix(float seconds = kBlock) {
        t.Step(1, seconds);
        return audio.LastMix();
    }
    // Frames until `seconds` have passed; the last block.
    std::span<const float> MixFor(float seconds) {
        for (float done = kBlock; done < seconds - 1e-4f; done += kBlock) Mix();
        return Mix();
    }

    // A source that does not play by itself, on a new object (or a child of `parent`).
    AudioSource& AddSource(const char* name, std::shared_ptr<const AudioClip> clip, bool loop = true,
                           GameObject* parent = nullptr) {
        GameObject& object = parent ? parent->CreateChild(name) : t.Get().CreateObject(name);
        auto& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }

    TestEngine t; // first: built before the system is installed on it
    AudioSystem& audio;
};

} // namespace vornask::test
