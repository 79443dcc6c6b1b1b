/*
 * Turns a MusicStyle into a finished loop by laying its parts on a grid of sixteenth-note steps.
 * Render makes the grid first, because the parts size their buffers and place their notes by it.
 * Pad and arpeggio share a buffer that goes through the echo; bass and drums are added afterwards
 * and stay dry. The sum is then high-passed, soft-clipped, normalised and rotated, in that order.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/Phasor.h"
#include "platform/audio/SynthNoise.h"
#include "platform/audio/SynthTools.h"

namespace vornask {
namespace {

using synth::kTwoPi;
constexpr int kRate = ClipSynth::kSampleRate;
constexpr std::size_t kPatternSteps = 16;
constexpr float kSoftHit = 0.55f;

std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * static_cast<float>(kRate)); }
float Seconds(std::size_t sample) { return static_cast<float>(sample) / static_cast<float>(kRate); }

// Where the steps fall: each step a whole number of samples.
struct Grid {
    std::size_t stepSamples = 0;
    std::size_t stepsPerChord = 0;
    std::size_t steps = 0;
    std::size_t frames = 0;
};

Grid MakeGrid(const MusicStyle& style) {
    Grid g;
    const double stepSeconds = 60.0 / (std::max(style.bpm, 1) * 4.0);
    // Rounded once here, and note positions are multiples of it, so rounding errors do not add up
    // along the loop. 100 bpm gives 0.15 s or 7200 samples, 128 bpm gives 5625.
    g.stepSamples = static_cast<std::size_t>(std::lround(stepSeconds * kRate));
    g.stepsPerChord = static_cast<std::size_t>(std::max(style.beatsPerChord, 1)) * 4;
    // With no chords the grid is still one chord long, so bass and drums have room to play.
    g.steps = g.stepsPerChord * std::max<std::size_t>(style.chords.size(), 1);
    g.frames = g.steps * g.stepSamples;
    return g;
}

char PatternAt(const std::string& pattern, std::size_t step) {
    // A pattern shorter than 16 steps repeats at its own length, and steps after the sixteenth are
    // never read. An empty one is all rests, which also avoids a modulo by zero.
    return pattern.empty() ? '.' : pattern[step % std::min(pattern.size(), kPatternSteps)];
}

float HitGain(char hit) { return hit == 'o' ? kSoftHit : 1.0f; }

// Steps from `step` to the next hit of the pattern (at most `limit`).
std::size_t StepsToNextHit(const std::string& pattern, std::size_t step, std::size_t limit) {
    // Looks past the end of the bar, since PatternAt wraps: in Drive's bass the hit on step 15
    // finds the one on step 16, the next bar's first, and gets 1.
    for (std::size_t n = 1; n < limit; ++n)
        if (PatternAt(pattern, step + n) != '.') return n;
    return limit;
}

// A note: harmonics (weights) under an attack, an exponential decay and a release after
// `hold` samples. Two voices detuned by `detune` (ratio) thicken it.
struct NoteShape {
    std::vector<float> weights;
    float attack = 0.005f;  // seconds
    float decay = 1e9f;     // seconds (time constant); huge = sustained
    float release = 0.05f;  // seconds (time constant) after the hold
    float detune = 0.0f;
};

std::vector<float> Note(float hz, std::size_t hold, const NoteShape& shape) {
    // Five time constants bring the release down to e^-5, about 0.7% of its starting level;
    // FadeEdges then takes the last fifth of the tail to zero.
    const std::size_t tail = Samples(shape.release * 5.0f);
    std::vector<float> out(hold + tail);
    const float attackStep = 1.0f / static_cast<float>(std::max<std::size_t>(Samples(shape.attack), 1));
    // For the sustained decay of 1e9 this rounds to exactly 1 as a float, so the level holds.
    const float decayStep = std::exp(-1.0f / (shape.decay * kRate));     // per sample
    const float releaseStep = std::exp(-1.0f / (shape.release * kRate)); // per sample
    Phasor a(kTwoPi * hz * (1.0 + shape.detune) / kRate);
    Phasor b(kTwoPi * hz * (1.0 - shape.detune) / kRate);
    const bool doubled = shape.detune != 0.0f;
    float rise = 0.0f, fall = 1.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        rise = std::min(1.0f, rise + attackStep);
        // One running level serves both stages: the release goes on from wherever the decay got
        // to, without a jump at `hold`.
        fall *= i < hold ? decayStep : releaseStep;
        float wave = synth::Harmonics(a.Sin(), a.Cos(), shape.weights);
        // Averaged, so doubling does not raise the highest possible peak. A detune of 0.003 at 440
        // Hz puts the voices at 441.32 and 438.68 Hz, which beat about 2.6 times a second.
        if (doubled) wave = 0.5f * (wave + synth::Harmonics(b.Sin(), b.Cos(), shape.weights));
        out[i] = rise * fall * wave;
        a.Next();
        b.Next();
    }
    synth::FadeEdges(out, 0, tail / 5);
    return out;
}

// ---------------------------------------------------------------- parts

std::vector<float> Pad(const MusicStyle& style, const Grid& g) {
    std::vector<float> bus(g.frames, 0.0f);
    const NoteShape shape{{1.0f, 0.5f, 0.33f, 0.25f, 0.2f}, style.padAttack, 1e9f, 0.35f, 0.003f};
    for (std::size_t c = 0; c < style.chords.size(); ++c)
        for (int midi : style.chords[c]) {
            // Held for the whole chord; the release sounds on under the next chord, and the last
            // chord's under the first.
            auto note = Note(synth::MidiToHz(static_cast<float>(midi)), g.stepsPerChord * g.stepSamples, shape);
            synth::AddWrapped(bus, c * g.stepsPerChord * g.stepSamples, note, 0.25f);
        }
    synth::CircularLowpass(bus, style.padBrightness, kRate);
    return bus;
}

std::vector<float> Bass(const MusicStyle& style, const Grid& g) {
    std::vector<float> bus(g.frames, 0.0f);
    if (style.bassRoots.empty()) return bus;
    const NoteShape shape{{1.0f, 0.3f, 0.12f}, 0.004f, 0.35f, 0.03f, 0.0f};
    for (std::size_t step = 0; step < g.steps; ++step) {
        const char hit = PatternAt(style.bass, step);
        if (hit == '.') continue;
        const int root = style.bassRoots[(step / g.stepsPerChord) % style.bassRoots.size()];
        const float hz = synth::MidiToHz(static_cast<float>(root + (hit == 'u' ? 12 : 0)));
        // A note is held until the next hit or for four steps, whichever is shorter.
        const std::size_t hold = StepsToNextHit(style.bass, step, 4) * g.stepSamples;
        synth::AddWrapped(bus, step * g.stepSamples, Note(hz, hold, shape), HitGain(hit));
    }
    synth::CircularLowpass(bus, 900.0f, kRate);
    return bus;
}

std::vector<float> Arpeggio(const MusicStyle& style, const Grid& g) {
    std::vector<float> bus(g.frames, 0.0f);
    const NoteShape shape{{1.0f, 0.0f, 0.3f, 0.0f, 0.15f}, 0.003f, 0.15f, 0.06f, 0.0f};
    std::size_t played = 0;
    for (std::size_t step = 0; step < g.steps; ++step) {
        const char hit = PatternAt(style.arp, step);
        if (hit == '.') continue;
        // Needs at least one chord, or the modulo divides by zero; Render checks this before
        // calling.
        std::vector<int> tones = style.chords[(step / g.stepsPerChord) % style.chords.size()];
        if (tones.empty()) continue;
        std::sort(tones.begin(), tones.end());
        // `played` counts hits, not steps, and carries on across chords. Menu has 5 hits a bar
        // over 4 tones, so its second chord starts on the second tone; Drive's 16 hits start each
        // chord on the lowest.
        const int midi = tones[played++ % tones.size()] + 12;
        const float hz = synth::MidiToHz(static_cast<float>(midi));
        synth::AddWrapped(bus, step * g.stepSamples, Note(hz, g.stepSamples, shape), HitGain(hit));
    }
    synth::CircularLowpass(bus, 4000.0f, kRate);
    return bus;
}

// Seeded noise under a decay (time constant, seconds), band-limited to [lowHz, highHz].
std::vector<float> NoiseHit(float seconds, std::uint32_t seed, float decay, float lowHz, float highHz) {
    std::vector<float> out(Samples(seconds), 0.0f);
    SynthNoise noise(seed);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::exp(-Seconds(i) / decay) * noise.Next();
    synth::Highpass(out, lowHz, kRate);
    synth::Lowpass(out, highHz, kRate);
    return out;
}

std::vector<float> Kick() {
    std::vector<float> out = NoiseHit(0.4f, 41u, 0.003f, 200.0f, 3000.0f); // the beater's click
    for (float& s : out) s *= 0.3f;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // The phase is summed sample by sample because the frequency keeps falling, from 130 Hz
        // towards 45 Hz; at 30 ms it is about 76 Hz.
        phase += kTwoPi * (45.0f + 85.0f * std::exp(-t / 0.03f)) / kRate;
        out[i] += std::exp(-t / 0.16f) * static_cast<float>(std::sin(phase));
    }
    return out;
}

std::vector<float> Snare() {
    std::vector<float> out = NoiseHit(0.3f, 43u, 0.11f, 1200.0f, 9000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        out[i] = 1.2f * out[i] + 0.5f * std::exp(-t / 0.06f) * std::sin(kTwoPi * 185.0f * t);
    }
    return out;
}

std::vector<float> Hat() {
    std::vector<float> out = NoiseHit(0.09f, 47u, 0.022f, 6000.0f, 12000.0f);
    for (float& s : out) s *= 0.6f;
    return out;
}

// The sound is rendered once by the caller and added again for each hit; a long one, such as the
// 0.4 s kick, overlaps the steps after it.
void AddDrum(std::vector<float>& bus, const Grid& g, const std::string& pattern, const std::vector<float>& sound) {
    for (std::size_t step = 0; step < g.steps; ++step)
        if (char hit = PatternAt(pattern, step); hit != '.')
            synth::AddWrapped(bus, step * g.stepSamples, sound, HitGain(hit));
}

std::vector<float> Drums(const MusicStyle& style, const Grid& g) {
    std::vector<float> bus(g.frames, 0.0f);
    AddDrum(bus, g, style.kick, Kick());
    AddDrum(bus, g, style.snare, Snare());
    AddDrum(bus, g, style.hat, Hat());
    return bus;
}

} // namespace

std::shared_ptr<const AudioClip> MusicSynth::Render(const MusicStyle& style) {
    const Grid grid = MakeGrid(style);
    std::vector<float> out(grid.frames, 0.0f);
    if (!style.chords.empty()) {
        std::vector<float> lead = Pad(style, grid);
        for (float& s : lead) s *= style.padLevel;
        synth::AddScaled(lead, Arpeggio(style, grid), style.arpLevel);
        synth::CircularEcho(lead, 3 * grid.stepSamples, style.echo); // a dotted-eighth echo
        synth::AddScaled(out, lead, 1.0f);
    }
    synth::AddScaled(out, Bass(style, grid), style.bassLevel);
    synth::AddScaled(out, Drums(style, grid), style.drumLevel);
    // Removes any constant offset first, which would make the soft clip bend one side of the wave
    // more than the other.
    synth::CircularHighpass(out, 20.0f, kRate);
    synth::SoftClip(out, 1.3f);
    // Must follow the clip, which changes the peak: a loop that isn't silent ends up peaking at
    // 0.8 whatever the part levels.
    synth::Normalize(out, 0.8f);
    // Start half a step before the downbeat: the seam falls between notes, not on the
    // moment every instrument strikes at once.
    std::rotate(out.begin(), out.end() - static_cast<long>(grid.stepSamples / 2), out.end());
    return AudioClip::Make(style.name, kRate, std::move(out));
}

} // namespace vornask
