// 3D sound: a source is heard from its side of the listener, which follows its
// object; distance and the 2D/3D blend set the level and the width.
#include <string>

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/core/Engine.h"

namespace vornask::test {
namespace {

// Plays a looping tone in a headless engine, measures the left and right levels of the mixed
// stereo block, and judges from them where the sound is heard. Most tests build a fresh rig and a
// Scene3D on it, change transforms or source settings, step the engine and measure the block from
// the following step. The listener test places two listeners itself, because the order in which
// they are enabled is what it checks.
enum class Side { Left, Right, Middle };

Side Heard(std::span<const float> mix) {
    const float left = Rms(mix, Channel::Left), right = Rms(mix, Channel::Right);
    if (right > 3.0f * left) return Side::Right;
    if (left > 3.0f * right) return Side::Left;
    // A mix that is neither lopsided nor balanced gives a value outside the enumerators, so it
    // fails against every expected side: levels 0.2 and 0.3 differ by 0.1, more than 5 % of 0.5.
    // Silence reads as Middle, since 0 <= 0.
    return std::fabs(left - right) <= 0.05f * (left + right) ? Side::Middle : Side(-1);
}

struct Scene3D {
    // The references are to objects in the rig's engine, so the rig must be declared first and
    // outlive the scene.
    explicit Scene3D(AudioRig& rig)
        : listener(rig.t.Get().CreateObject("Camera")), source(rig.AddSource("Car", Sine(440.0f))) {
        listener.AddComponent<AudioListener>();
        source.spatialBlend = 1.0f;
        // Needed because AddSource turns playOnAwake off.
        source.Play();
    }
    GameObject& listener;
    AudioSource& source;
};

TEST(AudioSpatial, ASourceIsHeardFromItsSideOfTheListener) {
    struct Row {
        std::string name;
        glm::vec3 listenerAt;
        float listenerYaw; // degrees about Y
        glm::vec3 sourceAt;
        float blend;
        Side side;
    };
    // Yaw 0 faces +Z and positive yaw turns towards +X, so at 90 degrees a source at +X is ahead
    // and one at +Z is on the left.
    const Row rows[] = {
        {"to the right", {0, 0, 0}, 0.0f, {5, 0, 0}, 1.0f, Side::Right},
        {"to the left", {0, 0, 0}, 0.0f, {-5, 0, 0}, 1.0f, Side::Left},
        {"ahead", {0, 0, 0}, 0.0f, {0, 0, 5}, 1.0f, Side::Middle},
        {"behind", {0, 0, 0}, 0.0f, {0, 0, -5}, 1.0f, Side::Middle},
        {"to the right of a listener turned round", {0, 0, 0}, 180.0f, {5, 0, 0}, 1.0f, Side::Left},
        {"ahead of a listener turned right", {0, 0, 0}, 90.0f, {5, 0, 0}, 1.0f, Side::Middle},
        {"ahead, listener turned right", {0, 0, 0}, 90.0f, {0, 0, 5}, 1.0f, Side::Left},
        {"passed by the listener", {10, 0, 0}, 0.0f, {5, 0, 0}, 1.0f, Side::Left},
        {"2D, to the right", {0, 0, 0}, 0.0f, {5, 0, 0}, 0.0f, Side::Middle},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AudioRig rig;
        Scene3D scene(rig);
        scene.listener.GetTransform().SetPosition(row.listenerAt);
        scene.listener.GetTransform().SetEulerAngles({0.0f, row.listenerYaw, 0.0f});
        scene.source.GetTransform().SetPosition(row.sourceAt);
        scene.source.spatialBlend = row.blend;
        rig.Mix();
        EXPECT_EQ(Heard(rig.Mix()), row.side);
    }
}

TEST(AudioSpatial, DistanceAttenuatesBetweenMinAndMaxDistance) {
    struct Row {
        float distance, minDistance, maxDistance;
        float level; // relative to the same source at 1 m
    };
    // The level is minDistance over the distance clamped to [minDistance, maxDistance]: 2 / 8 =
    // 0.25, and 40 m with a maximum of 10 gives 1 / 10.
    const Row rows[] = {{4.0f, 1.0f, 500.0f, 0.25f}, {0.5f, 1.0f, 500.0f, 1.0f}, {8.0f, 2.0f, 500.0f, 0.25f},
                        {40.0f, 1.0f, 10.0f, 0.1f},  {4.0f, 1.0f, 2.0f, 0.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        AudioRig rig;
        Scene3D scene(rig);
        scene.source.GetTransform().SetPosition({0, 0, 1});
        rig.Mix();
        // Taken before the row's distances are set, as the full-volume reference; dividing by it
        // cancels the clip's own level.
        const float near = Rms(rig.Mix());
        // minDistance scales the whole law: at 1 m a larger one is still full volume.
        scene.source.minDistance = row.minDistance;
        scene.source.maxDistance = row.maxDistance;
        scene.source.GetTransform().SetPosition({0, 0, row.distance});
        rig.Mix();
        EXPECT_NEAR(Rms(rig.Mix()) / near, row.level, 0.01f);
    }
}

TEST(AudioSpatial, SpatialBlendWidensASideSoundTowardsTheMiddle) {
    AudioRig rig;
    Scene3D scene(rig);
    scene.source.GetTransform().SetPosition({1, 0, 0});
    float previous = 1e9f;
    for (float blend : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
        SCOPED_TRACE(blend);
        scene.source.spatialBlend = blend;
        rig.Mix();
        std::span<const float> mix = rig.Mix();
        // The floor avoids dividing by zero when the left is silent, and keeps the ratio under the
        // starting 1e9 for a right level below 1.
        const float balance = Rms(mix, Channel::Right) / std::max(Rms(mix, Channel::Left), 1e-9f);
        EXPECT_LT(balance, previous);
        previous = balance;
    }
    EXPECT_NEAR(previous, 1.0f, 0.01f);
}

TEST(AudioListener, TheListenerEnabledLastIsTheOneThatHears) {
    AudioRig rig;
    Engine& engine = rig.t.Get();
    AudioSource& source = rig.AddSource("Car", Sine(440.0f));
    source.spatialBlend = 1.0f;
    source.Play();
    GameObject& west = engine.CreateObject("West");
    west.GetTransform().SetPosition({-10, 0, 0});
    west.AddComponent<AudioListener>();
    GameObject& east = engine.CreateObject("East");
    east.GetTransform().SetPosition({10, 0, 0});
    east.AddComponent<AudioListener>();
    rig.Mix();
    EXPECT_EQ(Heard(rig.Mix()), Side::Left); // from the east the car is to the left

    // The remaining listener is at -10, so the car is now on its right.
    east.SetActive(false);
    rig.Mix();
    EXPECT_EQ(Heard(rig.Mix()), Side::Right);
}

} // namespace
} // namespace vornask::test
