/*
 * Changes sample buffers in place or adds one into another. The circular filters share
 * RunCircular, which feeds the buffer through a stateful step twice, so the first sample is
 * filtered with the state the last one left. The plain filters start from a zero state, which
 * suits one-shot sounds. The one-pole filters take their coefficient from OnePoleCoefficient, and
 * a high-pass is the input minus its low-pass.
 */
#include "platform/audio/SynthTools.h"

#include <algorithm>
#include <cmath>

namespace vornask::synth {
namespace {

// The share of the gap to the input closed per sample: 900 Hz at 48000 gives 1 - exp(-0.118),
// about 0.11.
float OnePoleCoefficient(float cutoffHz, int sampleRate) {
    return 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(sampleRate));
}

// Runs `step` over the buffer twice: the first pass settles the filter's state on the
// loop's end, the second writes the output.
template <class Step> void RunCircular(std::vector<float>& samples, Step step) {
    // Writes nothing, so the second pass still reads the unfiltered input.
    for (float x : samples) (void)step(x);
    for (float& x : samples) x = step(x);
}

} // namespace

// Note 69 is 440 Hz and 12 semitones double it: 57 gives 220, 81 gives 880.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Harmonics(double phase, std::span<const float> weights) {
    return Harmonics(static_cast<float>(std::sin(phase)), static_cast<float>(std::cos(phase)), weights);
}

float Harmonics(float sin1, float cos1, std::span<const float> weights) {
    const float c1 = cos1;
    float previous = 0.0f; // sin(0·phase)
    float current = sin1;  // sin(1·phase)
    float sum = 0.0f;
    for (float weight : weights) {
        sum += weight * current;
        // sin((k+1)p) = 2·cos(p)·sin(kp) - sin((k-1)p); for k = 1 that is 2·cos(p)·sin(p), the
        // second harmonic.
        const float next = 2.0f * c1 * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

void AddWrapped(std::vector<float>& out, std::size_t start, std::span<const float> sound, float gain) {
    if (out.empty()) return;
    // A start past the end wraps too, and a sound longer than the loop laps over itself.
    std::size_t index = start % out.size();
    for (float s : sound) {
        out[index] += s * gain;
        if (++index == out.size()) index = 0;
    }
}

void AddScaled(std::vector<float>& out, std::span<const float> in, float gain) {
    const std::size_t count = std::min(out.size(), in.size());
    for (std::size_t i = 0; i < count; ++i) out[i] += in[i] * gain;
}

void CircularLowpass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    const float a = OnePoleCoefficient(cutoffHz, sampleRate);
    float state = 0.0f;
    RunCircular(samples, [&](float x) { return state += a * (x - state); });
}

void CircularHighpass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    const float a = OnePoleCoefficient(cutoffHz, sampleRate);
    float state = 0.0f;
    RunCircular(samples, [&](float x) {
        state += a * (x - state);
        return x - state;
    });
}

void CircularBandpass(std::vector<float>& samples, float centreHz, float q, int sampleRate) {
    // A constant-peak band-pass biquad.
    const float w0 = kTwoPi * centreHz / static_cast<float>(sampleRate);
    // q must not be zero; a larger q narrows the band.
    const float alpha = std::sin(w0) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    const float b0 = alpha / a0, b2 = -alpha / a0;
    const float a1 = -2.0f * std::cos(w0) / a0, a2 = (1.0f - alpha) / a0;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    RunCircular(samples, [&](float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    });
}

void CircularEcho(std::vector<float>& samples, std::size_t delay, float feedback) {
    if (samples.empty() || delay == 0) return;
    // Each pass starts from the untouched input; adding to samples already echoed would pile the
    // echoes up.
    const std::vector<float> dry = samples;
    const std::size_t n = samples.size();
    const std::size_t back = n - delay % n; // index offset of y[n - delay], wrapped
    // Each pass takes the echoes one more time round the loop; four make feedback⁴ small.
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t i = 0, from = back % n; i < n; ++i, from = from + 1 == n ? 0 : from + 1)
            samples[i] = dry[i] + feedback * samples[from];
}

void Lowpass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    const float a = OnePoleCoefficient(cutoffHz, sampleRate);
    float state = 0.0f;
    for (float& x : samples) x = state += a * (x - state);
}

void Highpass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    const float a = OnePoleCoefficient(cutoffHz, sampleRate);
    float state = 0.0f;
    for (float& x : samples) {
        state += a * (x - state);
        x -= state;
    }
}

void SoftClip(std::vector<float>& samples, float drive) {
    // Maps full level back to 1: with drive 1.3 an input of 1 stays 1 and 0.5 rises to about 0.66.
    // A drive of 0 would divide by zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& x : samples) x = std::tanh(drive * x) * norm;
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float x : samples) largest = std::max(largest, std::fabs(x));
    // Silence has no peak to scale by and stays as it is.
    if (largest <= 0.0f) return;
    const float gain = peak / largest;
    for (float& x : samples) x *= gain;
}

void FadeEdges(std::vector<float>& samples, std::size_t in, std::size_t out) {
    const std::size_t n = samples.size();
    in = std::min(in, n);
    out = std::min(out, n);
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Here i counts back from the end, so the last sample becomes exactly 0.
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

} // namespace vornask::synth
