// AudioDevice: OpenAL device, context, voices and clip uploads.
//
// Index
//   Placement      where OpenAL hears a voice (distance law, 2D/3D blend, handedness)
//   Impl           opening the outputs, OpenAL errors, uploads, voice state
//   AudioDevice    the public operations, each forwarding to Impl
#include "platform/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Units.h"

namespace vornask {

namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
constexpr float kMaxBlock = 0.25f;  // seconds mixed at most by one Advance
constexpr int kPurgeEvery = 120;    // Advances between sweeps of uploads whose clip is gone
constexpr int kMaxErrorLogs = 10;   // OpenAL errors logged per run

// std::clamp lets NaN through, so parameters pass here before they are clamped.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// ---------------------------------------------------------------- Placement

struct Placement {
    float gain = 0.0f;
    glm::vec3 position{0.0f}; // OpenAL, relative to the listener
    float radius = 0.0f;      // OpenAL source radius: how wide the sound spreads
};

// OpenAL's listener stays at its origin facing -Z (OpenAL is right-handed). Our world is
// left-handed with +Z forward and +X right, so a listener-local point maps to OpenAL
// with Z flipped. A voice is placed on the unit sphere in its direction; the 2D part of
// the blend widens it (OpenAL Soft spreads a source by its radius) until at 2D it is
// heard from everywhere alike; the gain blends our distance law with none.
Placement Place(const VoiceParams& p, const ListenerPose& listener) {
    const float blend = std::clamp(Finite(p.spatialBlend, 0.0f), 0.0f, 1.0f);
    // The inverse rotation turns the world offset into the listener's own axes, so +Z is ahead
    // whichever way it faces.
    glm::vec3 local = glm::inverse(listener.rotation) * (p.position - listener.position);
    // A position that is not finite counts as being at the listener: attenuation 1, heard from
    // straight ahead.
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) local = glm::vec3(0.0f);
    const float distance = glm::length(local);
    // The 0.001 floor keeps the division below off zero, and far is never less than near because
    // std::clamp needs ordered bounds.
    const float nearDistance = std::max(Finite(p.minDistance, 1.0f), 0.001f);
    const float farDistance = std::max(Finite(p.maxDistance, nearDistance), nearDistance);
    // With near 1 and far 50, a voice at 4 gets 1/4 = 0.25, and one at 200 stays at 1/50 = 0.02
    // instead of fading out.
    const float attenuation = nearDistance / std::clamp(distance, nearDistance, farDistance);

    Placement out;
    // At blend 0.5 and attenuation 0.25 the factor is 0.5 + 0.5 * 0.25 = 0.625; at blend 0
    // distance has no effect.
    out.gain = std::clamp(Finite(p.gain, 0.0f), 0.0f, 1.0f) * (1.0f - blend + blend * attenuation);
    // A voice at the listener is heard from straight ahead.
    const glm::vec3 direction = distance < 1e-4f ? glm::vec3(0.0f, 0.0f, 1.0f) : local / distance;
    out.position = glm::vec3(direction.x, direction.y, -direction.z);
    // Blend 1 gives spread 0 and radius 0, a point. Blend 0.5 gives spread pi and radius 1, where
    // the two formulas meet. At blend 0 the divisor would be 0, so the 1e-6 floor yields a very
    // large finite radius instead.
    const float spread = (1.0f - blend) * units::kTwoPi; // radians
    out.radius = spread <= units::kPi ? std::sin(spread * 0.5f) : units::kPi / std::max(units::kTwoPi - spread, 1e-6f);
    return out;
}

// What was last written to an OpenAL source, so unchanged values are not sent again.
struct AppliedValues {
    // These starting values are ones Place and Apply never produce, and NaN compares unequal to
    // everything, so the first WriteValues sends every supported property.
    float gain = -1.0f;
    float pitch = -1.0f;
    float radius = -1.0f;
    int looping = -1;
    glm::vec3 position{std::numeric_limits<float>::quiet_NaN()};
};

} // namespace

// ---------------------------------------------------------------- Impl

struct AudioDevice::Impl {
    // One slot of the voice table. Its state is what was asked for, kept apart from OpenAL's own:
    // a held voice can be Playing here while its source is paused.
    struct Voice {
        bool live = false;
        ALuint source = 0; // 0: no OpenAL source (silent output, or none left)
        std::shared_ptr<const AudioClip> clip;
        VoiceState state = VoiceState::Stopped;
        bool held = false;
        bool loop = false;
        float pitch = 1.0f;
        double clock = 0.0; // seconds into the clip, kept for voices without a source
        AppliedValues applied;
    };
    // The weak pointer lets the clip die while its buffer is still cached; PurgeUploads frees the
    // buffer later.
    struct Upload {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    AudioOutput output = AudioOutput::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int mixRate = 0;
    bool floatBuffers = false;
    bool sourceRadius = false;
    // Fraction of a frame left over from the last block, carried into the next.
    double pendingFrames = 0.0;
    std::vector<float> mix;
    ListenerPose listener;
    // Below any clamped gain, so the first SetListener on an open context writes the volume.
    float masterGain = -1.0f;
    std::vector<Voice> voices; // id = slot + 1
    std::vector<VoiceId> freeIds;
    std::unordered_map<std::uint64_t, Upload> uploads;
    int advances = 0;
    int errorsLogged = 0;
    bool warnedNoSource = false;

    ~Impl() { Close(); }

    bool HasOpenAl() const { return context != nullptr; }

    void CheckAl(const char* what) {
        if (!HasOpenAl()) return;
        // Read before the log limit is tested, because reading clears the error and a stale one
        // would be blamed on a later step.
        ALenum error = alGetError();
        if (error == AL_NO_ERROR || errorsLogged >= kMaxErrorLogs) return;
        ++errorsLogged;
        Log::Error("Audio: OpenAL error 0x", std::hex, error, std::dec, " in ", what);
    }

    bool OpenSpeakers() {
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        context = alcCreateContext(device, nullptr);
        // FinishContext closes everything itself when it fails, so Open can try the null output on
        // the same Impl.
        if (!FinishContext()) return false;
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        mixRate = rate;
        // Set last, so a failed attempt leaves the output at Silent.
        output = AudioOutput::Speakers;
        return true;
    }

    bool OpenNull(int rate) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        if (!device) return false;
        // A loopback context can only be made for a format the device can render, so this is asked
        // first.
        if (!alcIsRenderFormatSupportedSOFT(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            Close();
            return false;
        }
        // Plain linear stereo: no HRTF and no output limiter, so levels are what the voices ask.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate,
                                     ALC_HRTF_SOFT,            ALC_FALSE,       ALC_OUTPUT_LIMITER_SOFT,
                                     ALC_FALSE,                0};
        context = alcCreateContext(device, attributes);
        if (!FinishContext()) return false;
        mixRate = rate;
        output = AudioOutput::Null;
        return true;
    }

    bool FinishContext() {
        if (!context || !alcMakeContextCurrent(context)) {
            Close();
            return false;
        }
        // Drops any older error, so the check below reports only this setup.
        alGetError();
        alDistanceModel(AL_NONE); // distance is ours (see Place)
        alDopplerFactor(0.0f);
        // Extensions are asked for after the context is made current, because the answer is for
        // the current context.
        floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
        sourceRadius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
        CheckAl("context setup");
        return true;
    }

    // Also cleans up after a failed open, so it copes with a missing device or context. Order
    // matters: sources let go of their buffers before those are deleted, since OpenAL refuses to
    // delete a buffer in use, and the context goes before its device.
    void Close() {
        if (context) {
            for (Voice& v : voices)
                if (v.source) {
                    alSourceStop(v.source);
                    alSourcei(v.source, AL_BUFFER, 0);
                    alDeleteSources(1, &v.source);
                }
            for (auto& [id, upload] : uploads) alDeleteBuffers(1, &upload.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        voices.clear();
        freeIds.clear();
        uploads.clear();
        // Nulling both makes a second Close, such as the destructor's, do nothing.
        context = nullptr;
        device = nullptr;
    }

    // Null for id 0, an id past the table or a released slot. The pointer holds only until
    // CreateVoice grows the vector.
    Voice* Find(VoiceId id) {
        if (id == 0 || id > voices.size() || !voices[id - 1].live) return nullptr;
        return &voices[id - 1];
    }
    const Voice* Find(VoiceId id) const { return const_cast<Impl*>(this)->Find(id); }

    ALint AlState(const Voice& v) const {
        ALint state = AL_INITIAL;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state;
    }

    ALuint MakeSource() {
        if (!HasOpenAl()) return 0;
        // Clears an older error, so the test below judges alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            // Warned about once; the voice gets source 0 and runs on its clock alone.
            if (!warnedNoSource) Log::Warning("Audio: out of OpenAL sources; further sounds play silently");
            warnedNoSource = true;
            return 0;
        }
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        CheckAl("source setup");
        return source;
    }

    // Uploads at first use and shares the buffer between the clip's voices. A failure returns 0
    // and caches nothing, so the next bind tries again.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // Clip ids are not reused, so a new clip cannot pick up the buffer of a dead one.
        auto found = uploads.find(clip->Id());
        if (found != uploads.end()) return found->second.buffer;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        Fill(buffer, *clip);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("Audio: cannot upload clip '", clip->Name(), "'");
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        uploads[clip->Id()] = Upload{clip, buffer};
        return buffer;
    }

    void Fill(ALuint buffer, const AudioClip& clip) {
        if (clip.Format() == SampleFormat::Int16) {
            auto samples = clip.Int16Samples();
            alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                         clip.SampleRate());
        } else if (floatBuffers) {
            auto samples = clip.FloatSamples();
            alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                         clip.SampleRate());
        } else {
            // Without float support the samples become 16-bit. Clamping first keeps 1.5 at 32767
            // instead of overflowing the cast; 0.5 becomes 16383, as the fraction is cut.
            std::vector<std::int16_t> converted(clip.Frames());
            for (std::size_t i = 0; i < converted.size(); ++i)
                converted[i] = static_cast<std::int16_t>(std::clamp(clip.Sample(i), -1.0f, 1.0f) * 32767.0f);
            alBufferData(buffer, AL_FORMAT_MONO16, converted.data(),
                         static_cast<ALsizei>(converted.size() * sizeof(std::int16_t)), clip.SampleRate());
        }
    }

    void PurgeUploads() {
        for (auto it = uploads.begin(); it != uploads.end();) {
            // Voices hold their clips strongly, so an expired clip has no voice bound to its
            // buffer and OpenAL will let it go.
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Voice state --------------------------------------------------------------

    void SetClip(Voice& v, std::shared_ptr<const AudioClip> clip) {
        // OpenAL rejects a buffer change on a playing or paused source, so the stop comes first.
        Stop(v);
        // An empty clip counts as none, which also keeps RunClocks from taking fmod by a zero
        // length.
        v.clip = clip && clip->Frames() > 0 ? std::move(clip) : nullptr;
        if (!v.source) return;
        ALuint buffer = v.clip ? BufferFor(v.clip) : 0;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        CheckAl("binding a clip");
    }

    void Play(Voice& v) {
        if (!v.clip) {
            v.state = VoiceState::Stopped;
            return;
        }
        // Playing even under a hold: Apply starts the source once the hold ends.
        v.state = VoiceState::Playing;
        v.clock = 0.0;
        if (!v.source) return;
        alSourceRewind(v.source); // a held voice waits at the start
        if (!v.held) alSourcePlay(v.source);
        CheckAl("play");
    }

    void Pause(Voice& v) {
        if (v.state != VoiceState::Playing) return;
        v.state = VoiceState::Paused;
        // Under a hold the source is already paused or waiting at the start, so only a sounding
        // one needs the call.
        if (v.source && AlState(v) == AL_PLAYING) alSourcePause(v.source);
    }

    void Resume(Voice& v) {
        if (v.state != VoiceState::Paused) return;
        v.state = VoiceState::Playing;
        // Under a hold only the state changes, and Apply starts the source later.
        if (v.source && !v.held) alSourcePlay(v.source);
    }

    void Stop(Voice& v) {
        v.state = VoiceState::Stopped;
        v.clock = 0.0;
        if (v.source) alSourceStop(v.source);
    }

    // OpenAL stops a source by itself when its clip runs out, so the end is noticed here, on
    // asking. Voices without a source are ended by RunClocks instead.
    VoiceState State(Voice& v) {
        if (v.state == VoiceState::Playing && !v.held && v.source && AlState(v) == AL_STOPPED)
            v.state = VoiceState::Stopped; // the clip ended
        return v.state;
    }

    void Apply(Voice& v, const VoiceParams& params) {
        v.loop = params.loop;
        // Zero and negative pitches become 0.01, so a playing voice still moves forward.
        v.pitch = std::clamp(Finite(params.pitch, 1.0f), kMinPitch, kMaxPitch);
        // Only a change of the hold pauses or starts the source, so the old value is kept for
        // comparison.
        const bool wasHeld = v.held;
        v.held = params.held;
        // Loop, pitch and hold are stored before this return because RunClocks reads them for
        // voices without a source.
        if (!v.source) return;
        WriteValues(v, Place(params, listener));
        if (v.held && !wasHeld && AlState(v) == AL_PLAYING) alSourcePause(v.source);
        // A voice paused or stopped during the hold stays silent when it lifts.
        if (!v.held && wasHeld && v.state == VoiceState::Playing) {
            ALint state = AlState(v);
            // A stopped source has run out its clip; playing it again would start it from the top.
            if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(v.source);
        }
        CheckAl("voice update");
    }

    // Sends only what differs from the last value sent; the assignments inside the calls record
    // the new one.
    void WriteValues(Voice& v, const Placement& place) {
        AppliedValues& a = v.applied;
        if (a.gain != place.gain) alSourcef(v.source, AL_GAIN, a.gain = place.gain);
        if (a.pitch != v.pitch) alSourcef(v.source, AL_PITCH, a.pitch = v.pitch);
        const int looping = v.loop ? 1 : 0;
        if (a.looping != looping) alSourcei(v.source, AL_LOOPING, (a.looping = looping) ? AL_TRUE : AL_FALSE);
        if (a.position != place.position) {
            a.position = place.position;
            alSource3f(v.source, AL_POSITION, a.position.x, a.position.y, a.position.z);
        }
        // Without the radius extension only the gain follows the 2D/3D blend, and the voice keeps
        // its direction.
        if (sourceRadius && a.radius != place.radius) alSourcef(v.source, AL_SOURCE_RADIUS, a.radius = place.radius);
    }

    // The clocks of voices that OpenAL does not play.
    void RunClocks(float seconds) {
        for (Voice& v : voices) {
            if (!v.live || v.source || v.state != VoiceState::Playing || v.held || !v.clip) continue;
            // Pitch scales the clock as it does the sound: at pitch 2 a 3 second clip ends after
            // 1.5 seconds.
            v.clock += static_cast<double>(seconds) * v.pitch;
            const double length = v.clip->Length();
            if (v.clock < length) continue;
            // fmod keeps the overshoot, even across several loops: 7.5 seconds in a 3 second clip
            // becomes 1.5.
            if (v.loop) v.clock = std::fmod(v.clock, length);
            else v.state = VoiceState::Stopped;
        }
    }

    // Renders whole frames and carries the fraction, so short steps do not lose time. At 44100 Hz
    // a step of 0.03125 s is 1378.125 frames: 1378 are mixed and 0.125 waits for the next block.
    void MixBlock(float seconds) {
        pendingFrames += static_cast<double>(seconds) * mixRate;
        // At 48000 Hz the cap is 0.25 * 48000 = 12000 frames.
        const double cap = static_cast<double>(kMaxBlock) * mixRate;
        if (pendingFrames > cap) pendingFrames = cap; // a long stall is not made up
        const auto frames = static_cast<ALCsizei>(pendingFrames);
        pendingFrames -= frames;
        // Two floats per frame. A step too short for one frame empties the mix, so LastMix does
        // not return the old block.
        mix.resize(static_cast<std::size_t>(frames) * 2);
        if (frames > 0) alcRenderSamplesSOFT(device, mix.data(), frames);
    }
};

// ---------------------------------------------------------------- AudioDevice

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
AudioDevice::~AudioDevice() = default;

std::shared_ptr<AudioDevice> AudioDevice::Open(AudioOutput wanted, int mixRate) {
    auto impl = std::make_unique<Impl>();
    bool open = wanted == AudioOutput::Speakers && impl->OpenSpeakers();
    // The result can be ignored: if this fails too, the output is still Silent.
    if (!open && wanted != AudioOutput::Silent) impl->OpenNull(mixRate);
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

AudioOutput AudioDevice::Output() const { return mImpl->output; }
int AudioDevice::MixRate() const { return mImpl->mixRate; }

std::size_t AudioDevice::VoiceCount() const {
    // Released slots stay in the table, so its size is not the count.
    return static_cast<std::size_t>(
        std::count_if(mImpl->voices.begin(), mImpl->voices.end(), [](const Impl::Voice& v) { return v.live; }));
}

AudioDevice::VoiceId AudioDevice::CreateVoice() {
    Impl& m = *mImpl;
    VoiceId id;
    // The slot released last is reused first, so an old id can come to mean another voice and must
    // be dropped once destroyed.
    if (!m.freeIds.empty()) {
        id = m.freeIds.back();
        m.freeIds.pop_back();
    } else {
        m.voices.emplace_back();
        id = static_cast<VoiceId>(m.voices.size());
    }
    Impl::Voice& v = m.voices[id - 1];
    v = Impl::Voice{};
    v.live = true;
    v.source = m.MakeSource();
    return id;
}

void AudioDevice::DestroyVoice(VoiceId id) {
    Impl& m = *mImpl;
    Impl::Voice* v = m.Find(id);
    // An unknown or already released id ends here, so a slot cannot enter the free list twice.
    if (!v) return;
    if (v->source) {
        alSourceStop(v->source);
        alSourcei(v->source, AL_BUFFER, 0);
        alDeleteSources(1, &v->source);
        m.CheckAl("releasing a voice");
    }
    *v = Impl::Voice{};
    m.freeIds.push_back(id);
}

// Like the operations below, this ignores an id that Find does not know.
void AudioDevice::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    if (Impl::Voice* v = mImpl->Find(id)) mImpl->SetClip(*v, std::move(clip));
}
void AudioDevice::Play(VoiceId id) {
    if (Impl::Voice* v = mImpl->Find(id)) mImpl->Play(*v);
}
void AudioDevice::Pause(VoiceId id) {
    if (Impl::Voice* v = mImpl->Find(id)) mImpl->Pause(*v);
}
void AudioDevice::Resume(VoiceId id) {
    if (Impl::Voice* v = mImpl->Find(id)) mImpl->Resume(*v);
}
void AudioDevice::Stop(VoiceId id) {
    if (Impl::Voice* v = mImpl->Find(id)) mImpl->Stop(*v);
}
VoiceState AudioDevice::State(VoiceId id) {
    Impl::Voice* v = mImpl->Find(id);
    return v ? mImpl->State(*v) : VoiceState::Stopped;
}
void AudioDevice::Apply(VoiceId id, const VoiceParams& params) {
    if (Impl::Voice* v = mImpl->Find(id)) mImpl->Apply(*v, params);
}

// Reads OpenAL itself, not the stored state: a voice held while sounding shows alPaused although
// State says Playing. Without a source the probe keeps its defaults.
VoiceProbe AudioDevice::Probe(VoiceId id) const {
    VoiceProbe probe;
    const Impl::Voice* v = mImpl->Find(id);
    if (!v || !v->source) return probe;
    probe.exists = true;
    ALint state = mImpl->AlState(*v);
    probe.alPlaying = state == AL_PLAYING;
    probe.alPaused = state == AL_PAUSED;
    alGetSourcef(v->source, AL_GAIN, &probe.alGain);
    alGetSourcef(v->source, AL_PITCH, &probe.alPitch);
    return probe;
}

void AudioDevice::SetListener(const ListenerPose& pose, float masterGain) {
    Impl& m = *mImpl;
    // Stored before the early return, since Apply places voices against it even when the volume is
    // unchanged. A new pose reaches a voice at its next Apply.
    m.listener = pose;
    const float gain = std::clamp(Finite(masterGain, 1.0f), 0.0f, 1.0f);
    if (gain == m.masterGain || !m.HasOpenAl()) return;
    m.masterGain = gain;
    alListenerf(AL_GAIN, gain);
    m.CheckAl("master volume");
}

const ListenerPose& AudioDevice::Listener() const { return mImpl->listener; }

void AudioDevice::Advance(float seconds) {
    Impl& m = *mImpl;
    // A negative or non-finite step counts as 0, so clocks never run back.
    seconds = std::max(Finite(seconds, 0.0f), 0.0f);
    // Needed for every output, because a device out of sources also has voices that live on their
    // clocks.
    m.RunClocks(seconds);
    if (m.output == AudioOutput::Null) m.MixBlock(seconds);
    // At 60 Advances a second this sweeps every two seconds.
    if (m.HasOpenAl() && ++m.advances % kPurgeEvery == 0) m.PurgeUploads();
}

// The span views the mix buffer itself, so the next Advance of the null output can overwrite or
// invalidate it.
std::span<const float> AudioDevice::LastMix() const { return mImpl->mix; }

} // namespace vornask
