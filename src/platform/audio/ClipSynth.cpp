// ClipSynth: the engine loops, the tyre squeal, impacts and the click.
//
// Index
//   Pulse, Firings, Rasp, EngineLoop   combustion pulses wrapped round a loop of whole firings
//   SquealLoop                         frequency-wobbled tone over band-passed hiss, whole cycles per second
//   Impact                             thud, crunch, clang, knock
//   Click                              a short bright blip
//   Music                              MenuMusic / DriveMusic through MusicSynth
#include "platform/audio/ClipSynth.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "platform/audio/MusicStyle.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SynthNoise.h"
#include "platform/audio/SynthTools.h"

namespace vornask {
namespace {

using synth::kTwoPi;
constexpr int kRate = ClipSynth::kSampleRate;

float Seconds(std::size_t sample) { return static_cast<float>(sample) / static_cast<float>(kRate); }
std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * static_cast<float>(kRate)); }

// A ringing mode: frequency, level and decay time constant (seconds).
struct Mode {
    float hz;
    float level;
    float decay;
};

void AddModes(std::vector<float>& out, std::span<const Mode> modes, float gain = 1.0f) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        float sum = 0.0f;
        for (const Mode& m : modes) sum += m.level * std::exp(-t / m.decay) * std::sin(kTwoPi * m.hz * t);
        out[i] += gain * sum;
    }
}

// Noise shaped by an exponential decay (time constant in seconds), starting at `start`.
void AddNoiseBurst(std::vector<float>& out, SynthNoise& noise, std::size_t start, float level, float decay) {
    for (std::size_t i = start; i < out.size(); ++i)
        out[i] += level * std::exp(-Seconds(i - start) / decay) * noise.Next();
}

// A sine whose pitch falls from startHz + dropHz to startHz (time constant sweep).
void AddSweep(std::vector<float>& out, float startHz, float dropHz, float sweep, float level, float decay) {
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        phase += kTwoPi * (startHz + dropHz * std::exp(-t / sweep)) / kRate;
        out[i] += level * std::exp(-t / decay) * static_cast<float>(std::sin(phase));
    }
}

ClipSynth::ClipPtr Finish(const char* name, std::vector<float> samples, float peak) {
    synth::Normalize(samples, peak);
    return AudioClip::Make(name, kRate, std::move(samples));
}

// ---------------------------------------------------------------- engine

// One combustion: the exhaust and the block ring briefly.
std::vector<float> Pulse(std::span<const Mode> modes, std::size_t length) {
    std::vector<float> pulse(length, 0.0f);
    AddModes(pulse, modes);
    synth::FadeEdges(pulse, 0, length / 4);
    return pulse;
}

struct Firing {
    std::size_t start; // sample
    float level;
};

// Where the loop's firings fall and how strong each is. The cylinders are not quite
// equal (that unevenness is the burble) and each firing is a little early or late. Both
// tones share this timing, so cross-fading them stays in phase; the firings sit half a
// period off the loop's start, so the seam falls between two.
std::vector<Firing> Firings(std::size_t period, std::size_t frames) {
    constexpr std::array<float, 4> kCylinderLevel = {1.0f, 0.86f, 0.95f, 0.8f};
    constexpr float kJitterSamples = 5.0f;
    SynthNoise timing(17u);
    std::vector<Firing> firings;
    for (int k = 0; k < ClipSynth::kEngineLoopFirings; ++k) {
        const auto jitter = static_cast<long>(timing.Next() * kJitterSamples);
        const auto at = static_cast<long>(frames + static_cast<std::size_t>(k) * period + period / 2) + jitter;
        const float level = kCylinderLevel[static_cast<std::size_t>(k) % 4] * (1.0f + 0.06f * timing.Next());
        firings.push_back({static_cast<std::size_t>(at) % frames, level});
    }
    return firings;
}

// The intake and exhaust rasp of a working engine: a noise burst with each firing.
std::vector<float> Rasp(const std::vector<Firing>& firings, std::size_t period, std::size_t frames) {
    std::vector<float> rasp(frames, 0.0f);
    SynthNoise noise(71u);
    for (const Firing& firing : firings) {
        std::vector<float> burst(period, 0.0f);
        AddNoiseBurst(burst, noise, 0, firing.level, 0.002f);
        synth::FadeEdges(burst, 0, period / 4);
        synth::AddWrapped(rasp, firing.start, burst);
    }
    synth::CircularBandpass(rasp, 2200.0f, 0.8f, kRate);
    return rasp;
}

ClipSynth::ClipPtr MakeEngineLoop(EngineTone tone) {
    const bool high = tone == EngineTone::High;
    const auto period = static_cast<std::size_t>(std::lround(kRate / ClipSynth::EngineFiringHz()));
    const std::size_t frames = period * ClipSynth::kEngineLoopFirings;
    static constexpr Mode kLowModes[] = {{95.0f, 1.0f, 0.009f}, {240.0f, 0.45f, 0.005f}, {480.0f, 0.18f, 0.003f}};
    static constexpr Mode kHighModes[] = {{130.0f, 1.0f, 0.006f},  {370.0f, 0.8f, 0.004f},    {820.0f, 0.55f, 0.0025f},
                                          {1650.0f, 0.35f, 0.0015f}, {3100.0f, 0.15f, 0.001f}};
    const std::span<const Mode> modes = high ? std::span<const Mode>(kHighModes) : std::span<const Mode>(kLowModes);
    const std::vector<float> pulse = Pulse(modes, period * 3);
    const std::vector<Firing> firings = Firings(period, frames);
    std::vector<float> out(frames, 0.0f);
    for (const Firing& firing : firings) synth::AddWrapped(out, firing.start, pulse, firing.level);
    if (high) synth::AddScaled(out, Rasp(firings, period, frames), 0.35f);
    synth::CircularHighpass(out, 25.0f, kRate); // no DC
    synth::CircularLowpass(out, high ? 6000.0f : 1100.0f, kRate);
    if (high) synth::SoftClip(out, 2.0f);
    return Finish(high ? "EngineHigh" : "EngineLow", std::move(out), 0.9f);
}

// ---------------------------------------------------------------- tyres

// Every frequency here is a whole number of hertz, so one second holds whole cycles of
// everything and the loop joins seamlessly.
ClipSynth::ClipPtr MakeSquealLoop() {
    const std::size_t frames = kRate; // one second
    std::vector<float> hiss(frames);
    SynthNoise noise(29u);
    for (float& s : hiss) s = noise.Next();
    synth::CircularBandpass(hiss, 2400.0f, 1.2f, kRate);
    static constexpr float kTone[] = {1.0f, 0.35f, 0.18f};
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = kTwoPi * 1150.0 * t + 9.0 * std::sin(kTwoPi * 6.0 * t) + 2.0 * std::sin(kTwoPi * 11.0 * t);
        const float tone = synth::Harmonics(phase, kTone);
        const auto second = static_cast<float>(0.3 * std::sin(kTwoPi * 1730.0 * t + 5.0 * std::sin(kTwoPi * 7.0 * t)));
        const auto level = static_cast<float>(0.75 + 0.25 * std::sin(kTwoPi * 3.0 * t + 1.0));
        out[i] = level * (tone + second) + 0.25f * hiss[i];
    }
    return Finish("TyreSqueal", std::move(out), 0.8f);
}

// ---------------------------------------------------------------- impacts

std::vector<float> Thud(float seconds, std::uint32_t seed) {
    std::vector<float> out(Samples(seconds), 0.0f);
    AddSweep(out, 40.0f, 70.0f, 0.04f, 1.0f, 0.12f);
    std::vector<float> body(out.size(), 0.0f);
    SynthNoise noise(seed);
    AddNoiseBurst(body, noise, 0, 0.6f, 0.03f);
    synth::Lowpass(body, 600.0f, kRate);
    synth::AddScaled(out, body, 1.0f);
    return out;
}

std::vector<float> Crunch() {
    std::vector<float> out = Thud(0.6f, 5u);
    for (float& s : out) s *= 0.4f;
    std::vector<float> grains(out.size(), 0.0f);
    SynthNoise noise(11u);
    static constexpr float kGrainAt[] = {0.0f, 0.03f, 0.07f, 0.12f, 0.2f}; // seconds
    float level = 1.0f;
    for (float at : kGrainAt) {
        AddNoiseBurst(grains, noise, Samples(at), level, 0.025f);
        level *= 0.7f;
    }
    synth::CircularBandpass(grains, 1800.0f, 0.9f, kRate);
    synth::AddScaled(out, grains, 2.5f);
    return out;
}

std::vector<float> Clang() {
    std::vector<float> out(Samples(0.9f), 0.0f);
    static constexpr Mode kMetal[] = {
        {523.0f, 1.0f, 0.22f},  {1187.0f, 0.6f, 0.16f}, {1971.0f, 0.45f, 0.12f},
        {2803.0f, 0.3f, 0.09f}, {3950.0f, 0.2f, 0.06f}};
    AddModes(out, kMetal);
    SynthNoise noise(23u);
    AddNoiseBurst(out, noise, 0, 0.5f, 0.004f);
    return out;
}

std::vector<float> Knock() {
    std::vector<float> out(Samples(0.25f), 0.0f);
    static constexpr Mode kPlastic[] = {{610.0f, 1.0f, 0.035f}, {1490.0f, 0.5f, 0.02f}, {120.0f, 0.7f, 0.03f}};
    AddModes(out, kPlastic);
    SynthNoise noise(31u);
    AddNoiseBurst(out, noise, 0, 0.4f, 0.001f);
    return out;
}

} // namespace

ClipSynth::ClipPtr ClipSynth::EngineLoop(EngineTone tone) { return MakeEngineLoop(tone); }

ClipSynth::ClipPtr ClipSynth::SquealLoop() { return MakeSquealLoop(); }

ClipSynth::ClipPtr ClipSynth::Impact(int variant) {
    const int v = ((variant % kImpactVariants) + kImpactVariants) % kImpactVariants;
    static constexpr const char* kNames[kImpactVariants] = {"ImpactThud", "ImpactCrunch", "ImpactClang",
                                                            "ImpactKnock"};
    std::vector<float> out;
    switch (v) {
    case 0: out = Thud(0.45f, 3u); break;
    case 1: out = Crunch(); break;
    case 2: out = Clang(); break;
    default: out = Knock(); break;
    }
    synth::FadeEdges(out, Samples(0.0005f), Samples(0.01f));
    return Finish(kNames[v], std::move(out), 0.9f);
}

ClipSynth::ClipPtr ClipSynth::Click() {
    std::vector<float> out(Samples(0.04f), 0.0f);
    static constexpr Mode kBlip[] = {{2200.0f, 0.8f, 0.006f}, {3300.0f, 0.3f, 0.003f}};
    AddModes(out, kBlip);
    SynthNoise noise(7u);
    AddNoiseBurst(out, noise, 0, 0.3f, 0.0007f);
    synth::FadeEdges(out, 8, Samples(0.003f));
    return Finish("UiClick", std::move(out), 0.7f);
}

ClipSynth::ClipPtr ClipSynth::MenuMusic() { return MusicSynth::Render(MusicStyle::Menu()); }

ClipSynth::ClipPtr ClipSynth::DriveMusic() { return MusicSynth::Render(MusicStyle::Drive()); }

} // namespace vornask
