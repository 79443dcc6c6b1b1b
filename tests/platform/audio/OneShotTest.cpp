// One-shots and copies: sounds played over a source's clip, and sources copied by
// Instantiate, each on OpenAL voices of their own.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/core/Engine.h"

namespace vornask::test {
namespace {

// Plays one-shots and copied sources through an AudioRig and judges them by what comes out: the
// level or pitch of a mixed block, next to the one-shot and voice counts. A one-shot needs no clip
// on its source, holds a voice until it ends, and follows the source's settings while it sounds.
// After a setting changes or an object is destroyed, one block is mixed and dropped before the
// measured one.
TEST(OneShot, PlaysOnceAndEndsByItself) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Car", nullptr);
    source.PlayOneShot(Sine(900.0f, 0.25f));
    std::span<const float> mix = rig.Mix();
    EXPECT_TRUE(IsTone(mix, 900.0f)) << ToneHz(mix);
    EXPECT_EQ(source.OneShotCount(), 1u);
    EXPECT_FALSE(source.isPlaying); // the clip itself is not playing

    // 0.3 s is longer than the 0.25 s sound, so by now it has ended and must have given up both
    // its count and its voice.
    rig.MixFor(0.3f);
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_EQ(rig.audio.VoiceCount(), 0u);
}

TEST(OneShot, PlaysOverTheClipWithoutInterruptingIt) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Car", Sine(300.0f));
    source.Play();
    const float clipAlone = Rms(rig.Mix());
    source.PlayOneShot(Sine(900.0f, 0.25f));
    // Two tones of different pitch and equal level add up to about 1.41 times the RMS of one, so
    // 1.2 tells the sum from the clip alone with room on both sides.
    EXPECT_GT(Rms(rig.Mix()), clipAlone * 1.2f);

    rig.MixFor(0.3f);
    std::span<const float> mix = rig.Mix();
    EXPECT_TRUE(IsTone(mix, 300.0f)) << ToneHz(mix);
    EXPECT_TRUE(source.isPlaying);
}

TEST(OneShot, TakesTheSourceSettings) {
    struct Row {
        std::string name;
        float volumeScale;
        std::function<void(AudioSource&)> set;
        float level; // relative to a one-shot at scale 1 on a plain source
    };
    const Row rows[] = {
        {"plain", 1.0f, [](AudioSource&) {}, 1.0f},
        {"half scale", 0.5f, [](AudioSource&) {}, 0.5f},
        {"half volume, half scale", 0.5f, [](AudioSource& s) { s.volume = 0.5f; }, 0.25f},
        {"muted source", 1.0f, [](AudioSource& s) { s.mute = true; }, 0.0f},
        {"listener pause", 1.0f, [](AudioSource&) { AudioListener::pause = true; }, 0.0f},
        {"master volume", 1.0f, [](AudioSource&) { AudioListener::volume = 0.5f; }, 0.5f},
    };
    float plain = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AudioRig rig;
        AudioSource& source = rig.AddSource("Car", nullptr);
        source.PlayOneShot(Sine(440.0f, 2.0f), row.volumeScale);
        row.set(source); // after the start: settings follow the one-shot while it plays
        rig.Mix();
        const float level = Rms(rig.Mix());
        // The first row sets the baseline, so "plain" has to stay at the top. Later rows are
        // ratios to it: volume 0.5 at scale 0.5 gives 0.5 * 0.5 = 0.25.
        if (plain == 0.0f) plain = level;
        EXPECT_NEAR(level / plain, row.level, 0.01f);
        EXPECT_EQ(source.OneShotCount(), 1u); // a held or muted one-shot has not ended
    }
}

TEST(OneShot, StopEndsThemAndTheirNumberIsCapped) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Car", nullptr);
    // Three more than the cap are started, each long enough not to end before Stop. The 0.1 scale
    // holds down the sum of many equal tones.
    for (std::size_t i = 0; i < AudioSource::kMaxOneShots + 3; ++i) source.PlayOneShot(Sine(440.0f, 2.0f), 0.1f);
    EXPECT_EQ(source.OneShotCount(), AudioSource::kMaxOneShots);
    EXPECT_EQ(rig.audio.VoiceCount(), AudioSource::kMaxOneShots);
    EXPECT_GT(Rms(rig.Mix()), kAudible);

    source.Stop();
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_LE(Rms(rig.Mix()), kSilent);
}

TEST(OneShot, ADestroyedSourceEndsItsOneShots) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Crate", nullptr);
    source.PlayOneShot(Sine(440.0f, 2.0f));
    rig.t.Get().Destroy(source.GetGameObject());
    rig.Mix();
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    EXPECT_EQ(rig.audio.VoiceCount(), 0u);
}

TEST(AudioSourceCopies, InstantiatedCopiesPlayOnVoicesOfTheirOwn) {
    AudioRig rig;
    Engine& engine = rig.t.Get();
    GameObject& prefab = engine.CreateTemplate("Siren");
    auto& original = prefab.AddComponent<AudioSource>();
    original.clip = Sine(440.0f);
    original.loop = true;
    original.volume = 0.8f; // playOnAwake: each copy starts by itself

    Ref<AudioSource> a = engine.Instantiate(prefab).GetComponent<AudioSource>();
    Ref<AudioSource> b = engine.Instantiate(prefab).GetComponent<AudioSource>();
    // Two voices for two copies; a third would mean that the template had started playing too.
    EXPECT_EQ(rig.audio.VoiceCount(), 2u);
    EXPECT_TRUE(a->isPlaying && b->isPlaying);
    EXPECT_FLOAT_EQ(b->volume, 0.8f);
    const float both = Rms(rig.Mix());

    a->mute = true;
    rig.Mix();
    // Both copies play the same tone from the same moment, so their waves add to twice one copy's
    // level, and muting one leaves half.
    EXPECT_NEAR(Rms(rig.Mix()) / both, 0.5f, 0.01f); // b alone

    engine.Destroy(b->GetGameObject());
    rig.Mix();
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    EXPECT_EQ(rig.audio.VoiceCount(), 1u);
    EXPECT_TRUE(a->isPlaying); // a only muted
}

TEST(AudioSourceCopies, ACopyOfAPlayingSourceIsIndependent) {
    AudioRig rig;
    AudioSource& original = rig.AddSource("Radio", Sine(440.0f));
    original.Play();
    rig.Mix();
    // Set after Play, so that the copy starts through its own Awake while the original is already
    // sounding.
    original.playOnAwake = true;
    AudioSource& copy = *rig.t.Get().Instantiate(original.GetGameObject()).GetComponent<AudioSource>();
    EXPECT_EQ(rig.audio.VoiceCount(), 2u);

    original.Stop();
    EXPECT_TRUE(copy.isPlaying);
    rig.Mix();
    EXPECT_GT(Rms(rig.Mix()), kAudible);
}

} // namespace
} // namespace vornask::test
