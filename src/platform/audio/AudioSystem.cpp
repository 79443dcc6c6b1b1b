/*
 * Picks and opens the run's audio output, then on each poll feeds it the listener, the emitters'
 * settings and the elapsed time, in that order. Emitters and listeners register through Add and
 * leave through Remove, and each holds a back pointer, mAudio, that matches its entry in the lists
 * here. The lists own nothing, so a component must leave before it dies, and the destructor clears
 * the pointers of those still registered.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {
namespace {

// OpenAL Soft's own switch for "no sound card" (CI, headless tests).
bool NullDriverRequested() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (!drivers) return false;
    std::string_view list(drivers);
    while (!list.empty() && (list.back() == ',' || list.back() == ' ')) list.remove_suffix(1);
    // The whole trimmed list must be this one word: "null, " loses its space and comma and
    // matches, while "null,wave" does not.
    return list == "null";
}

AudioOutput Wanted(const Engine& engine, AudioOutputChoice choice) {
    switch (choice) {
    case AudioOutputChoice::Speakers: return AudioOutput::Speakers;
    case AudioOutputChoice::Null: return AudioOutput::Null;
    case AudioOutputChoice::Silent: return AudioOutput::Silent;
    case AudioOutputChoice::Auto: break;
    }
    // Reached for Auto; an explicit choice has already returned, so asking for Speakers in a
    // headless run is not overridden here.
    return engine.Headless() || NullDriverRequested() ? AudioOutput::Null : AudioOutput::Speakers;
}

} // namespace

AudioSystem::AudioSystem(Engine& engine, AudioConfig config) {
    const AudioOutput wanted = Wanted(engine, config.output);
    mDevice = AudioDevice::Open(wanted, config.mixRate);
    LogOutput(wanted);
}

AudioSystem::~AudioSystem() {
    for (AudioEmitter* emitter : mEmitters)
        if (emitter) emitter->mAudio = nullptr;
    for (AudioListener* listener : mListeners) listener->mAudio = nullptr;
}

void AudioSystem::LogOutput(AudioOutput wanted) const {
    const AudioOutput got = mDevice->Output();
    // What opened can fall short of what was wanted: Speakers wanted but Null opened is the
    // warning, and Silent without being asked for is the error.
    if (got == AudioOutput::Speakers) {
        Log::Info("Audio: playing on the sound card at ", mDevice->MixRate(), " Hz");
    } else if (got == AudioOutput::Null && wanted == AudioOutput::Null) {
        Log::Info("Audio: null output (headless run or ALSOFT_DRIVERS=null): sound is mixed and discarded, "
                  "no sound card is used");
    } else if (got == AudioOutput::Null) {
        Log::Warning("Audio: no sound device could be opened; using the null output, the game runs without sound");
    } else if (wanted == AudioOutput::Silent) {
        Log::Info("Audio: silent output, as asked");
    } else {
        Log::Error("Audio: OpenAL could not start, not even its null output; the game runs silent");
    }
}

AudioSystem& AudioSystem::Install(Engine& engine, AudioConfig config) {
    // An existing system wins, and the config passed in is then ignored.
    if (AudioSystem* system = Find(engine)) return *system;
    return engine.AddSystem(std::make_unique<AudioSystem>(engine, config));
}

// A clamp alone would let NaN through, since comparisons with it are false. NaN and infinities
// become full gain, while 1.5 becomes 1 and -0.2 becomes 0.
void AudioSystem::SetOutputGain(float gain) { mOutputGain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f; }

AudioSystem* AudioSystem::Find(const Engine& engine) { return engine.GetSystem<AudioSystem>(); }

void AudioSystem::OnPoll(Engine& engine) {
    mDevice->SetListener(CurrentListener(), *AudioListener::volume * mOutputGain);
    // Emitters linking during the pass wait for the next frame; leaving ones read null.
    const std::size_t count = mEmitters.size();
    // Indexing survives an Add during SyncAudio that reallocates the vector; iterators would not.
    for (std::size_t i = 0; i < count; ++i)
        if (AudioEmitter* emitter = mEmitters[i]) emitter->SyncAudio(*this);
    std::erase(mEmitters, nullptr);
    mDevice->Advance(engine.GetTime().UnscaledDeltaTime());
}

ListenerPose AudioSystem::CurrentListener() const {
    ListenerPose pose;
    if (mListeners.empty()) return pose;
    const Transform& transform = mListeners.back()->GetTransform();
    pose.position = transform.Position();
    pose.rotation = transform.Rotation();
    return pose;
}

AudioOutput AudioSystem::Output() const { return mDevice->Output(); }
const ListenerPose& AudioSystem::Listener() const { return mDevice->Listener(); }
std::span<const float> AudioSystem::LastMix() const { return mDevice->LastMix(); }
int AudioSystem::MixRate() const { return mDevice->MixRate(); }
std::size_t AudioSystem::VoiceCount() const { return mDevice->VoiceCount(); }

void AudioSystem::Add(AudioEmitter& emitter) {
    if (emitter.mAudio == this) return;
    if (emitter.mAudio) emitter.mAudio->Remove(emitter);
    emitter.mAudio = this;
    mEmitters.push_back(&emitter);
}

void AudioSystem::Remove(AudioEmitter& emitter) {
    if (emitter.mAudio != this) return;
    emitter.mAudio = nullptr;
    // Blanked, not erased: Remove may run inside OnPoll's loop, and shifting the entries would
    // make it skip one.
    std::replace(mEmitters.begin(), mEmitters.end(), &emitter, static_cast<AudioEmitter*>(nullptr));
}

// Adding a listener again moves it to the back, which makes it the current one; when it leaves,
// the one before it takes over.
void AudioSystem::Add(AudioListener& listener) {
    if (listener.mAudio) listener.mAudio->Remove(listener);
    listener.mAudio = this;
    mListeners.push_back(&listener);
}

void AudioSystem::Remove(AudioListener& listener) {
    if (listener.mAudio != this) return;
    listener.mAudio = nullptr;
    std::erase(mListeners, &listener);
}

} // namespace vornask
