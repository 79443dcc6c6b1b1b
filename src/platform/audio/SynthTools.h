#pragma once
// Building blocks for the clip synthesis: oscillators, filters and mixing on plain
// sample buffers (mono floats at ClipSynth::kSampleRate). The "Circular" filters treat
// the buffer as one period of an endless loop (they run twice and keep the settled
// second pass), and AddWrapped lets a sound's tail wrap to the start: together they make
// loops that join without a click.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Units.h"

namespace vornask::synth {

using units::kTwoPi; // radians in a turn

float MidiToHz(float note);

// Sum of the first `count` harmonics of a wave at `phase` (radians), harmonic k weighted
// weights[k-1]: one sine and one cosine per call, the rest by recurrence.
float Harmonics(double phase, std::span<const float> weights);
// The same from the sine and cosine of the phase.
float Harmonics(float sin1, float cos1, std::span<const float> weights);

// Adds `sound` into `out` from `start` on, wrapping past the end.
void AddWrapped(std::vector<float>& out, std::size_t start, std::span<const float> sound, float gain = 1.0f);
void AddScaled(std::vector<float>& out, std::span<const float> in, float gain);

void CircularLowpass(std::vector<float>& samples, float cutoffHz, int sampleRate);  // one pole
void CircularHighpass(std::vector<float>& samples, float cutoffHz, int sampleRate); // one pole
void CircularBandpass(std::vector<float>& samples, float centreHz, float q, int sampleRate);
// A feedback echo over the loop: y[n] = x[n] + feedback · y[n - delay].
void CircularEcho(std::vector<float>& samples, std::size_t delay, float feedback);

void Lowpass(std::vector<float>& samples, float cutoffHz, int sampleRate);  // one pole, from silence
void Highpass(std::vector<float>& samples, float cutoffHz, int sampleRate); // one pole, from silence
void SoftClip(std::vector<float>& samples, float drive);                    // tanh, gain kept at 1
void Normalize(std::vector<float>& samples, float peak);
// Linear fade in over the first `in` samples and out over the last `out`.
void FadeEdges(std::vector<float>& samples, std::size_t in, std::size_t out);

} // namespace vornask::synth
