// The audio system's outputs: a headless run mixes into the null output and says so
// once; a run where OpenAL cannot start is silent but its sources keep their state;
// the listener's settings start fresh with each run.
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask::test {
namespace {

TEST(AudioSystem, AHeadlessRunUsesTheNullOutputAndSaysSoOnce) {
    TestEngine t;
    std::vector<std::string> lines;
    Log::SetCapture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    AudioSystem& audio = AudioSystem::Install(t.Get()); // the output left to the system
    AudioSystem& again = AudioSystem::Install(t.Get());
    t.Step(3);
    Log::SetCapture(nullptr);

    EXPECT_EQ(&audio, &again);
    EXPECT_EQ(audio.Output(), AudioOutput::Null);
    int told = 0;
    for (const std::string& line : lines) told += line.find("null output") != std::string::npos;
    EXPECT_EQ(told, 1);
}

TEST(AudioSystem, TheNullOutputMixesEachFramesRealStep) {
    AudioRig rig;
    rig.t.GetTime().SetTimeScale(0.0f); // a paused game still mixes: sound runs on real time
    for (float step : {0.05f, 0.1f, 1.0f / 60.0f}) {
        SCOPED_TRACE(step);
        EXPECT_NEAR(static_cast<float>(rig.Mix(step).size() / 2), step * kMixRate, 1.0f);
    }
}

TEST(AudioSystem, ASilentRunKeepsTheSourcesState) {
    AudioRig rig(AudioOutputChoice::Silent);
    EXPECT_EQ(rig.audio.Output(), AudioOutput::Silent);
    AudioSource& horn = rig.AddSource("Horn", Sine(440.0f, 0.3f), false);
    AudioSource& radio = rig.AddSource("Radio", Sine(440.0f, 0.3f), true);
    horn.Play();
    radio.Play();
    rig.Mix();
    EXPECT_TRUE(horn.isPlaying);
    horn.Pause();
    rig.MixFor(1.0f); // a paused clip does not run out
    EXPECT_FALSE(horn.isPlaying);
    horn.UnPause();
    EXPECT_TRUE(horn.isPlaying);

    rig.MixFor(0.4f);
    EXPECT_FALSE(horn.isPlaying); // its 0.3 s ran out
    EXPECT_TRUE(radio.isPlaying); // loops
    EXPECT_EQ(rig.audio.VoiceCount(), 2u);
    EXPECT_TRUE(rig.audio.LastMix().empty());
}

TEST(AudioSystem, WithoutASystemSourcesKeepTheirStateQuietly) {
    TestEngine t;
    auto& source = t.Get().CreateObject("Radio").AddComponent<AudioSource>();
    source.clip = Sine();
    source.Play();
    t.Step(2);
    EXPECT_TRUE(source.isPlaying);
    source.PlayOneShot(Sine());
    source.Stop();
    EXPECT_FALSE(source.isPlaying);
    EXPECT_TRUE(t.Problems().empty());
}

TEST(AudioListener, SettingsStartFreshWithEachRun) {
    {
        AudioRig rig;
        AudioListener::volume = 0.2f;
        AudioListener::pause = true;
    }
    AudioRig next;
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
}

} // namespace
} // namespace vornask::test
