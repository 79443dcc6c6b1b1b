#pragma once
// AudioEmitter: the part of a sound-making component that the AudioSystem sees. While
// linked, the system brings the emitter's voices up to date once a frame (frame step
// 8: after LateUpdate, so what game code set this frame is heard this frame).
// Components link in OnEnable (or when they first play) and unlink in OnDisable; the
// link is cut from either side, so neither may outlive the other unsafely.
namespace vornask {

class AudioSystem;
class Engine;

class AudioEmitter {
public:
    virtual void SyncAudio(AudioSystem& system) = 0;

protected:
    AudioEmitter() = default;
    AudioEmitter(const AudioEmitter&) {} // a copy starts unlinked
    AudioEmitter& operator=(const AudioEmitter&) = delete;
    ~AudioEmitter();

    // The run's audio system, linking this emitter to it first; null when the run has none.
    AudioSystem* LinkAudio(Engine& engine);
    void UnlinkAudio();
    AudioSystem* LinkedAudio() const { return mAudio; }

private:
    friend class AudioSystem;
    AudioSystem* mAudio = nullptr;
};

} // namespace vornask
