// AudioSource on the null output: what is heard as sources play, pause, mute, change
// pitch and volume, end, and what silences them.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldJson.h"

namespace vornask::test {
namespace {

using ::testing::IsEmpty;

// Plays generated tones through AudioSource and judges the result from the mixed samples: loudness
// by Rms, pitch by IsTone. A test builds an AudioRig, adds a source, changes its state and then
// mixes blocks, which moves playback on and carries the changes to OpenAL. Since a change can fade
// over one block, many tests mix one block and measure the next. The isPlaying flag is checked
// apart from the sound, because a muted or held source is silent and still counts as playing.
TEST(AudioSource, APlayingLoopIsHeardAndReachesOpenAl) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Radio", Sine(440.0f));
    // Silence before Play shows that the sound measured later comes from the source.
    EXPECT_LE(Rms(rig.Mix()), kSilent);

    source.Play();
    std::span<const float> mix = rig.Mix(kLongBlock);

    EXPECT_GT(Rms(mix), kAudible);
    EXPECT_TRUE(IsTone(mix, 440.0f)) << ToneHz(mix);
    EXPECT_TRUE(source.isPlaying);
    EXPECT_TRUE(source.Probe().alPlaying);
    EXPECT_THAT(rig.t.Problems(), IsEmpty());
}

// Playing and Stopped are read from isPlaying; Gone means that the Ref to the source has become
// empty.
enum class Afterwards { Playing, Stopped, Gone };

struct Silencer {
    std::string name;
    std::function<void(AudioSource&)> silence;
    std::function<void(AudioSource&)> undo; // null when it cannot be undone
    Afterwards afterwards;                   // the source while silenced
    // Muting, pausing and Stop keep the voice for a later start, while disabling, deactivating and
    // destroying give it back.
    bool releasesVoice;                      // the OpenAL source is given back
};

// The source is on "Car/Radio" so that its parent can be switched off.
std::vector<Silencer> Silencers() {
    // The rows copy this lambda with [=], because they are called after Silencers has returned.
    auto parent = [](AudioSource& s) -> GameObject& { return *s.GetGameObject().Parent(); };
    return {
        {"mute", [](AudioSource& s) { s.mute = true; }, [](AudioSource& s) { s.mute = false; }, Afterwards::Playing,
         false},
        {"volume 0", [](AudioSource& s) { s.volume = 0.0f; }, [](AudioSource& s) { s.volume = 1.0f; },
         Afterwards::Playing, false},
        {"master volume 0", [](AudioSource&) { AudioListener::volume = 0.0f; },
         [](AudioSource&) { AudioListener::volume = 1.0f; }, Afterwards::Playing, false},
        {"listener pause", [](AudioSource&) { AudioListener::pause = true; },
         [](AudioSource&) { AudioListener::pause = false; }, Afterwards::Playing, false},
        {"Pause", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }, Afterwards::Stopped, false},
        {"Stop", [](AudioSource& s) { s.Stop(); }, [](AudioSource& s) { s.Play(); }, Afterwards::Stopped, false},
        {"source disabled", [](AudioSource& s) { s.SetEnabled(false); },
         [](AudioSource& s) {
             // Switching the source off stopped it, so this undo enables it first and then calls
             // Play; Play on a disabled source is refused.
             s.SetEnabled(true);
             s.Play();
         },
         Afterwards::Stopped, true},
        {"object deactivated", [](AudioSource& s) { s.GetGameObject().SetActive(false); },
         [](AudioSource& s) {
             s.GetGameObject().SetActive(true);
             s.Play();
         },
         Afterwards::Stopped, true},
        {"parent deactivated", [=](AudioSource& s) { parent(s).SetActive(false); },
         [=](AudioSource& s) {
             // The source stops with its parent although its own object was not switched off, and
             // the parent must be active again before Play can work.
             parent(s).SetActive(true);
             s.Play();
         },
         Afterwards::Stopped, true},
        {"object destroyed", [](AudioSource& s) { s.GetEngine().Destroy(s.GetGameObject()); }, nullptr,
         Afterwards::Gone, true},
        {"parent destroyed", [=](AudioSource& s) { s.GetEngine().Destroy(parent(s)); }, nullptr, Afterwards::Gone,
         true},
    };
}

TEST(AudioSource, EachWayOfSilencingASourceSilencesItUntilUndone) {
    for (const Silencer& row : Silencers()) {
        SCOPED_TRACE(row.name);
        // A new rig for each row keeps one way of silencing from affecting the next.
        AudioRig rig;
        GameObject& car = rig.t.Get().CreateObject("Car");
        // Held as a Ref and not a plain reference, since the destroying rows remove the source and
        // the test must still be able to ask whether it exists.
        Ref<AudioSource> source = rig.AddSource("Radio", Sine(440.0f), true, &car);
        source->Play();
        ASSERT_GT(Rms(rig.Mix()), kAudible);

        row.silence(*source);
        rig.Mix(); // a change may fade out over one block
        EXPECT_LE(Rms(rig.Mix()), kSilent);

        if (row.afterwards == Afterwards::Gone) {
            EXPECT_FALSE(source);
        } else {
            EXPECT_EQ(source->isPlaying, row.afterwards == Afterwards::Playing);
        }
        EXPECT_EQ(rig.audio.VoiceCount(), row.releasesVoice ? 0u : 1u);
        // Only the destroying rows have no undo. The rows that change the shared AudioListener do
        // have one, so they put its value back.
        if (!row.undo) continue;

        row.undo(*source);
        // This block takes the return to sound; the next one is measured.
        rig.Mix();
        EXPECT_GT(Rms(rig.Mix()), kAudible);
        EXPECT_TRUE(source->isPlaying);
    }
}

TEST(AudioSource, PitchSetsTheHeardFrequency) {
    for (float pitch : {0.5f, 1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(pitch);
        AudioRig rig;
        AudioSource& source = rig.AddSource("Siren", Sine(440.0f));
        source.Play();
        rig.Mix();
        source.pitch = pitch; // while playing: it reaches OpenAL with the frame
        rig.Mix();
        std::span<const float> mix = rig.Mix(kLongBlock);
        // The heard frequency is proportional to pitch: 440 Hz at 0.5 is 220 Hz, and at 2.0 it is
        // 880 Hz.
        EXPECT_TRUE(IsTone(mix, 440.0f * pitch)) << ToneHz(mix);
        EXPECT_FLOAT_EQ(source.Probe().alPitch, pitch);
    }
}

TEST(AudioSource, VolumeMasterVolumeAndTheDesktopGainScaleTheLevel) {
    struct Row {
        float volume, master, level; // level relative to all at 1
        float desktop = 1.0f;        // the window's gain: its volume setting, 0 without focus
    };
    // The three gains multiply, each held to 0..1 first: 0.5 times 0.5 gives 0.25, volume 1.5
    // counts as 1 and -1 as 0, and a desktop gain of 3 stays at 1. Rows without a fourth number
    // use the default desktop gain of 1.
    const Row rows[] = {{0.5f, 1.0f, 0.5f},  {1.0f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.25f},       {1.5f, 1.0f, 1.0f},
                        {-1.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f},  {1.0f, 1.0f, 0.5f, 0.5f}, {1.0f, 0.5f, 0.0f, 0.0f},
                        {1.0f, 1.0f, 1.0f, 3.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "volume " << row.volume << ", master " << row.master << ", desktop "
                                        << row.desktop);
        AudioRig rig;
        AudioSource& source = rig.AddSource("Radio", Sine(440.0f));
        source.Play();
        rig.Mix();
        // The level with every gain at 1 is measured on the same source, so the ratio below does
        // not depend on the clip's own amplitude.
        const float full = Rms(rig.Mix());
        source.volume = row.volume;
        AudioListener::volume = row.master;
        rig.audio.SetOutputGain(row.desktop);
        rig.Mix();
        EXPECT_NEAR(Rms(rig.Mix()) / full, row.level, 0.01f);
    }
}

// The clip is 0.5 s of 300 Hz then 900 Hz: which one is heard after a hold tells
// whether playback went on from where it was or started over.
TEST(AudioSource, HoldingKeepsThePlaceAndStopStartsOver) {
    struct Row {
        std::string name;
        std::function<void(AudioSource&)> hold, release;
        float heardHz; // 0.1 s past the switch to 900 Hz, had it gone on
    };
    // Play after Pause goes on from the same place, just as UnPause does; only Stop sends the
    // source back to the start.
    const Row rows[] = {
        {"Pause, UnPause", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }, 900.0f},
        {"Pause, Play", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.Play(); }, 900.0f},
        {"listener pause", [](AudioSource&) { AudioListener::pause = true; },
         [](AudioSource&) { AudioListener::pause = false; }, 900.0f},
        {"Stop, Play", [](AudioSource& s) { s.Stop(); }, [](AudioSource& s) { s.Play(); }, 300.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AudioRig rig;
        AudioSource& source = rig.AddSource("Radio", Tones({{300.0f, 0.5f}, {900.0f, 2.0f}}), false);
        source.Play();
        // Stops 0.1 s before the switch at 0.5 s, so the hold begins while 300 Hz is still heard.
        rig.MixFor(0.4f);
        row.hold(source);
        EXPECT_LE(Rms(rig.MixFor(0.5f)), kSilent);
        row.release(source);
        // Lets playback that resumed at 0.4 s pass the switch before measuring. A source that
        // started over is still well inside its 300 Hz part.
        rig.Mix();
        std::span<const float> mix = rig.Mix();
        EXPECT_TRUE(IsTone(mix, row.heardHz)) << ToneHz(mix);
    }
}

TEST(AudioSource, AClipThatEndsStopsItsSource) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Horn", Sine(440.0f, 0.25f), false);
    source.Play();
    // 0.2 s of the 0.25 s clip, so the source is still playing at the next check.
    EXPECT_GT(Rms(rig.MixFor(0.2f)), kAudible);
    EXPECT_TRUE(source.isPlaying);

    rig.Mix(); // the clip ends in this block
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    EXPECT_FALSE(source.isPlaying);
    EXPECT_FALSE(source.Probe().alPlaying);
}

TEST(AudioSource, PlayDuringTheListenerPauseWaitsAtTheStart) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Radio", Tones({{300.0f, 0.5f}, {900.0f, 2.0f}}), false);
    AudioListener::pause = true;
    source.Play();
    // The pause lasts longer than the 0.5 s of 300 Hz. Had the clip run on in silence, 900 Hz
    // would be heard after it.
    EXPECT_LE(Rms(rig.MixFor(0.6f)), kSilent);
    // Play is accepted during the listener pause: the source reports that it plays although
    // nothing is heard yet.
    EXPECT_TRUE(source.isPlaying);

    AudioListener::pause = false;
    std::span<const float> mix = rig.Mix();
    EXPECT_TRUE(IsTone(mix, 300.0f)) << ToneHz(mix); // from the start, not 0.6 s in
}

TEST(AudioSource, IgnoringTheListenerPauseKeepsASourceGoing) {
    AudioRig rig;
    AudioSource& game = rig.AddSource("Engine", Sine(300.0f));
    AudioSource& menu = rig.AddSource("Menu", Sine(900.0f));
    menu.ignoreListenerPause = true;
    game.Play();
    menu.Play();
    AudioListener::pause = true;
    // Lets the paused source fade out, so the next block holds the menu tone alone.
    rig.Mix();
    std::span<const float> mix = rig.Mix();
    EXPECT_TRUE(IsTone(mix, 900.0f)) << ToneHz(mix); // the 300 Hz source is held
    EXPECT_TRUE(game.isPlaying);
}

TEST(AudioSource, ANewClipStopsTheSource) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Radio", Sine(300.0f));
    source.Play();
    rig.Mix();
    source.clip = Sine(900.0f);
    rig.Mix();
    // The new clip does not start by itself; it is heard only after Play is called again below.
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    EXPECT_FALSE(source.isPlaying);

    source.Play();
    std::span<const float> mix = rig.Mix();
    EXPECT_TRUE(IsTone(mix, 900.0f)) << ToneHz(mix);
}

TEST(AudioSource, ASourceThatIsOffDoesNotPlay) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Radio", Sine(440.0f));
    source.SetEnabled(false);
    // Play on a disabled source does nothing but log one problem; it does not wait for the source
    // to be enabled.
    source.Play();
    EXPECT_FALSE(source.isPlaying);
    EXPECT_LE(Rms(rig.Mix()), kSilent);
    EXPECT_EQ(rig.t.Problems().size(), 1u); // the refusal is logged
}

TEST(AudioSource, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    AudioRig rig;
    GameObject& radio = rig.t.Get().CreateObject("Radio");
    // The object is switched off before the component is added, so the clip and loop are set by
    // the time the source is first enabled. Play on awake is not set here, so it is on by default.
    radio.SetActive(false);
    auto& source = radio.AddComponent<AudioSource>();
    source.clip = Sine(440.0f);
    source.loop = true;
    radio.SetActive(true);
    EXPECT_TRUE(source.isPlaying);
    EXPECT_GT(Rms(rig.Mix()), kAudible);

    // Switching off and on again must start the source a second time, not only on its first
    // enabling.
    radio.SetActive(false);
    radio.SetActive(true);
    EXPECT_TRUE(source.isPlaying);
    rig.Mix();
    EXPECT_GT(Rms(rig.Mix()), kAudible);
}

TEST(AudioSource, ClipsOfEitherFormatAndAnyRatePlayAtTheirPitch) {
    struct Row {
        SampleFormat format;
        int rate; // Hz
    };
    const Row rows[] = {{SampleFormat::Float32, 48000}, {SampleFormat::Int16, 48000}, {SampleFormat::Int16, 22050},
                        {SampleFormat::Float32, 44100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rate);
        // As many samples as the rate make one second. That holds exactly 440 periods, so a loop
        // joins without a click.
        std::vector<float> floats(static_cast<std::size_t>(row.rate));
        std::vector<std::int16_t> ints(floats.size());
        for (std::size_t i = 0; i < floats.size(); ++i) {
            floats[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / row.rate);
            // Scales to the 16-bit range: the peak of 0.5 becomes about 16383, so both formats
            // carry the same loudness.
            ints[i] = static_cast<std::int16_t>(floats[i] * 32767.0f);
        }
        auto clip = row.format == SampleFormat::Int16 ? std::make_shared<const AudioClip>("Pcm", row.rate, ints)
                                                       : std::make_shared<const AudioClip>("Pcm", row.rate, floats);
        AudioRig rig;
        rig.AddSource("Radio", clip).Play();
        rig.Mix();
        std::span<const float> mix = rig.Mix(kLongBlock);
        EXPECT_TRUE(IsTone(mix, 440.0f)) << ToneHz(mix);
        // A sine of amplitude 0.5 has an RMS of about 0.354; times the 0.707 left for a centred
        // source, that gives 0.25.
        EXPECT_NEAR(Rms(mix), 0.25f, 0.01f); // a centred sine of amplitude 0.5
    }
}

TEST(AudioSource, ItsFieldsReadTheClipByNameAndWhetherItPlays) {
    AudioRig rig;
    AudioSource& source = rig.AddSource("Radio", Sine(440.0f));
    // The field gives the clip's name and not its samples; the clip that Sine makes is called
    // 'Tones'.
    EXPECT_EQ(ReadField(source, "clip"), nlohmann::json("Tones"));
    EXPECT_EQ(ReadField(source, "isPlaying"), nlohmann::json(false));
    source.Play();
    rig.Mix();
    EXPECT_EQ(ReadField(source, "isPlaying"), nlohmann::json(true));
    source.clip = nullptr;
    // Without a clip the field reads as JSON null, which differs from a clip with an empty name.
    EXPECT_EQ(ReadField(source, "clip"), nlohmann::json(nullptr));
}

} // namespace
} // namespace vornask::test
