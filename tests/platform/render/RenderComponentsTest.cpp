// The render components as game code uses them, in a headless engine with no GL at
// all: the main camera, shared and own materials, trails, particles under the quality
// budget, skid strips, which boxes cast shadows into the view, and what the main view
// leaves out (beyond a draw distance, under a pixel) or draws without shadow lookups, and
// which mesh a renderer with a far mesh draws.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TestEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkidMarks.h"
#include "platform/render/TrailRenderer.h"

namespace vornask::test {
namespace {

class RenderComponents : public ::testing::Test {
protected:
    GameObject& Make(const std::string& name) { return engine.Get().CreateObject(name); }
    TestEngine engine;
};

TEST_F(RenderComponents, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Make("Other").AddComponent<Camera>();
    GameObject& tagged = Make("Tagged");
    tagged.SetTag(Camera::kMainCameraTag);
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine.Get()), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine.Get()), nullptr);
    main.SetEnabled(true);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(engine.Get()), nullptr);
}

TEST_F(RenderComponents, CopiesShareTheMaterialUntilOneAsksForItsOwn) {
    GameObject& car = engine.Get().CreateTemplate("Car");
    auto paint = Material::Standard({1, 0, 0, 1});
    car.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box(glm::vec3(1.0f))), paint);
    GameObject& a = engine.Get().Instantiate(car);
    GameObject& b = engine.Get().Instantiate(car);
    auto* ra = a.GetComponent<MeshRenderer>();
    auto* rb = b.GetComponent<MeshRenderer>();
    EXPECT_EQ(ra->sharedMaterial, paint);
    EXPECT_EQ(rb->sharedMaterial, paint);
    ra->GetMaterial().SetColor(glm::vec4(0, 0, 1, 1)); // a paint job on one car only
    EXPECT_NE(ra->sharedMaterial, paint);
    EXPECT_EQ(paint->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(rb->sharedMaterial->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(&ra->GetMaterial(), &ra->GetMaterial()) << "asked twice, still one own material";
    // Both are in the renderer's list while active, and leave it when disabled.
    const auto& listed = RenderWorld::Of(engine.Get()).meshes.Items();
    EXPECT_EQ(listed.size(), 2u);
    b.SetActive(false);
    EXPECT_EQ(listed.size(), 1u);
}

// Sunlight travels +x. A box left of the view throws its shadow into it and casts; one
// right of the view throws it away and does not; one in view casts.
TEST_F(RenderComponents, ShadowCastersAreTheBoxesWhoseShadowReachesTheView) {
    std::shared_ptr<Mesh> box = Mesh::Make(MeshBuilder::Box(glm::vec3(1.0f)));
    struct Placed {
        glm::vec3 at;
        bool casts;
        std::shared_ptr<Material> material = Material::Standard(glm::vec4(1.0f));
    };
    std::vector<Placed> boxes = {{{-30.0f, 1.0f, 20.0f}, true}, {{30.0f, 1.0f, 20.0f}, false}, {{0.0f, 1.0f, 20.0f}, true}};
    for (Placed& b : boxes) Make("Box").AddComponent<MeshRenderer>(box, b.material).GetTransform().SetPosition(b.at);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 1.0f), glm::vec3(0, 1, 0));
    const Frustum shaded(glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 40.0f) * view);
    const glm::mat4 wholeWorld = glm::orthoLH_NO(-500.0f, 500.0f, -500.0f, 500.0f, -500.0f, 500.0f);
    DrawList casters;
    casters.CollectCasters(RenderWorld::Of(engine.Get()), wholeWorld, glm::vec3(0.0f), shaded, {100.0f, 0.0f, 0.0f});
    for (const Placed& b : boxes) {
        const bool listed = std::any_of(casters.Opaque().begin(), casters.Opaque().end(),
                                        [&](const DrawItem& item) { return item.material == b.material.get(); });
        EXPECT_EQ(listed, b.casts) << "box at x " << b.at.x;
    }
}

// What the main view leaves out or draws without shadow lookups, for one renderer on the
// view's axis: its size, distance, draw distance; the view's pixels per radian (600 is a
// 720-line picture's) and the distance shadows reach.
struct ViewListCase {
    const char* name;
    float size;          // metres, a cube's side
    float distance;      // metres from the eye to its centre
    float drawDistance;  // the renderer's, metres
    float pixels;        // the view's pixels per radian; 0 keeps every size
    bool listed;
    bool receives;       // takes shadow lookups (it lets them)
};

class ViewList : public RenderComponents, public ::testing::WithParamInterface<ViewListCase> {};

TEST_P(ViewList, LeavesOutWhatIsTooFarOrTooSmall) {
    const ViewListCase& c = GetParam();
    constexpr float kShadowed = 80.0f; // metres
    Make("Thing")
        .AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box(glm::vec3(c.size))), Material::Standard(glm::vec4(1.0f)))
        .GetTransform()
        .SetPosition({0.0f, 0.0f, c.distance});
    RenderWorld::Of(engine.Get()).meshes.Items().back()->drawDistance = c.drawDistance;
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0, 1, 0));
    const glm::mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 2000.0f) * view;
    DrawList list;
    list.Collect(RenderWorld::Of(engine.Get()), viewProjection, glm::vec3(0.0f), false, nullptr, c.pixels, kShadowed);
    ASSERT_EQ(list.Count(), c.listed ? 1u : 0u);
    if (c.listed) {
        EXPECT_EQ(list.Opaque().front().receiveShadows, c.receives);
    }
}

std::string ViewListName(const ::testing::TestParamInfo<ViewListCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Table, ViewList,
    ::testing::Values(
        // Draw distances count to the nearest point of the bounds.
        ViewListCase{"InsideItsDrawDistance", 1.0f, 90.0f, 100.0f, 0.0f, true, false},
        ViewListCase{"BeyondItsDrawDistance", 1.0f, 120.0f, 100.0f, 0.0f, false, false},
        ViewListCase{"CentreBeyondButEdgeInside", 40.0f, 120.0f, 100.0f, 0.0f, true, false},
        ViewListCase{"NoDrawDistanceAnyDistance", 1.0f, 1500.0f, 0.0f, 0.0f, true, false},
        // A 20 cm post is 0.2 px across at 600 m, a 2 m box 2 px.
        ViewListCase{"UnderAPixelLeftOut", 0.2f, 600.0f, 0.0f, 600.0f, false, false},
        ViewListCase{"AFewPixelsKept", 2.0f, 600.0f, 0.0f, 600.0f, true, false},
        ViewListCase{"SmallButNearKept", 0.2f, 20.0f, 0.0f, 600.0f, true, true},
        ViewListCase{"UnderAPixelKeptWithoutPixels", 0.2f, 600.0f, 0.0f, 0.0f, true, false},
        // Shadows reach 80 m: anything reaching inside takes them, what lies wholly beyond not.
        ViewListCase{"WithinShadowsReceives", 1.0f, 50.0f, 0.0f, 600.0f, true, true},
        ViewListCase{"StraddlingTheShadowEdgeReceives", 20.0f, 90.0f, 0.0f, 600.0f, true, true},
        ViewListCase{"BeyondShadowsNoLookups", 1.0f, 100.0f, 0.0f, 600.0f, true, false}),
    ViewListName);

// Which mesh a renderer with a far mesh draws, in the main view and in the shadow pass
// seen from the same eye: a 1 m cube on the view's axis, its far copy a coarser sphere.
struct FarMeshCase {
    const char* name;
    float distance;    // metres from the eye to the cube's centre
    float farDistance; // the renderer's, metres; 0: never the far mesh
    bool hasFarMesh;
    bool drawsFar;
};

class FarMeshChoice : public RenderComponents, public ::testing::WithParamInterface<FarMeshCase> {};

TEST_P(FarMeshChoice, DrawsTheFarMeshOnlyBeyondItsDistance) {
    const FarMeshCase& c = GetParam();
    auto near = Mesh::Make(MeshBuilder::Box(glm::vec3(1.0f)));
    auto far = Mesh::Make(MeshBuilder::Sphere(0.5f, 6, 4));
    auto& renderer = Make("Wheel").AddComponent<MeshRenderer>(near, Material::Standard(glm::vec4(1.0f)));
    renderer.GetTransform().SetPosition({0.0f, 0.0f, c.distance});
    if (c.hasFarMesh) renderer.farMesh = far;
    renderer.farDistance = c.farDistance;
    const Mesh* expected = c.drawsFar ? far.get() : near.get();

    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0, 1, 0));
    const glm::mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 200.0f) * view;
    DrawList list;
    list.Collect(RenderWorld::Of(engine.Get()), viewProjection, glm::vec3(0.0f), false);
    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_EQ(list.Opaque().front().mesh->get(), expected) << "main view";

    const Frustum shaded(viewProjection);
    const glm::mat4 wholeWorld = glm::orthoLH_NO(-500.0f, 500.0f, -500.0f, 500.0f, -500.0f, 500.0f);
    DrawList casters;
    casters.CollectCasters(RenderWorld::Of(engine.Get()), wholeWorld, glm::vec3(0.0f), shaded, {0.0f, -10.0f, 0.0f});
    ASSERT_EQ(casters.Opaque().size(), 1u);
    EXPECT_EQ(casters.Opaque().front().mesh->get(), expected) << "shadow pass";

    // A copy (as Instantiate makes) keeps the choice.
    MeshRenderer copy(renderer);
    EXPECT_EQ(copy.MeshAt(c.distance - 1.0f).get(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FarMeshChoice,
    ::testing::Values(
        // The distance counts to the nearest point of the bounds (the cube's is 0.87 m from its centre).
        FarMeshCase{"WithinItsDistanceClose", 4.0f, 4.5f, true, false},
        FarMeshCase{"CentreBeyondButEdgeWithinClose", 5.0f, 4.5f, true, false},
        FarMeshCase{"BeyondItsDistanceFar", 6.0f, 4.5f, true, true},
        FarMeshCase{"FarAwayFar", 150.0f, 4.5f, true, true},
        FarMeshCase{"NoDistanceNeverFar", 150.0f, 0.0f, true, false},
        FarMeshCase{"NoFarMeshTheMesh", 150.0f, 4.5f, false, false}),
    CaseName());

TEST_F(RenderComponents, AnOwnNoShadowsStaysSoWithinTheShadows) {
    auto& renderer = Make("Thing").AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box(glm::vec3(1.0f))),
                                                              Material::Standard(glm::vec4(1.0f)));
    renderer.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    renderer.receiveShadows = false;
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0, 1, 0));
    DrawList list;
    list.Collect(RenderWorld::Of(engine.Get()), glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) * view,
                 glm::vec3(0.0f), false, nullptr, 600.0f, 80.0f);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_FALSE(list.Opaque().front().receiveShadows);
}

TEST_F(RenderComponents, TrailDropsPointsWhileEmittingAndLetsThemFade) {
    GameObject& car = Make("Car");
    TrailRenderer& trail = car.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 30; ++i) {
        car.GetTransform().Translate({0.0f, 0.0f, 0.2f}, true);
        engine.Step();
    }
    // Points from the last half second only, one per 0.2 m moved.
    EXPECT_NEAR(static_cast<double>(trail.Points().size()), 0.5 * 60.0, 2.0);
    trail.emitting = false;
    const std::size_t before = trail.Points().size();
    engine.Step(10);
    EXPECT_LT(trail.Points().size(), before) << "old points fade while nothing new comes";
    engine.StepSeconds(0.6f);
    EXPECT_TRUE(trail.Points().empty());
}

struct BudgetCase {
    int level;
    int expectedCap; // of maxParticles = 100
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << "preset " << c.level; }

class ParticleBudget : public RenderComponents, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(ParticleBudget, QualityPresetCapsLiveParticles) {
    QualitySettings::Of(engine.Get()).SetQualityLevel(GetParam().level);
    ParticleSystem& smoke = Make("Smoke").AddComponent<ParticleSystem>();
    smoke.maxParticles = 100;
    smoke.emissionRate = 1000.0f;
    smoke.startLifetime = 10.0f;
    engine.Step(30);
    EXPECT_EQ(static_cast<int>(smoke.Particles().size()), GetParam().expectedCap);
    smoke.Stop();
    smoke.startLifetime = 0.1f;
    engine.StepSeconds(13.0f);
    EXPECT_TRUE(smoke.Particles().empty()) << "stopped systems run out";
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleBudget,
                         ::testing::Values(BudgetCase{0, 25}, BudgetCase{1, 50}, BudgetCase{4, 100}));

// A tuned preset stands in for the level's own where the components read the preset,
// keeps the level, and goes when the level is set again.
TEST_F(RenderComponents, TunedPresetStandsInUntilTheLevelIsSet) {
    QualitySettings& quality = QualitySettings::Of(engine.Get());
    quality.SetQualityLevel(4);
    QualityPreset tuned = QualitySettings::Preset(4);
    tuned.particleBudget = 0.3f;
    quality.Tune(tuned);
    EXPECT_EQ(quality.GetQualityLevel(), 4);
    ParticleSystem& smoke = Make("Smoke").AddComponent<ParticleSystem>();
    smoke.maxParticles = 100;
    smoke.emissionRate = 1000.0f;
    smoke.startLifetime = 10.0f;
    engine.Step(30);
    EXPECT_EQ(static_cast<int>(smoke.Particles().size()), 30);
    quality.SetQualityLevel(4);
    EXPECT_FLOAT_EQ(quality.Current().particleBudget, QualitySettings::Preset(4).particleBudget);
    engine.Step(30);
    EXPECT_EQ(static_cast<int>(smoke.Particles().size()), 100);
}

TEST_F(RenderComponents, ParticlesLeaveAlongTheEmitterAndRiseAsSmoke) {
    GameObject& emitter = Make("Exhaust");
    emitter.GetTransform().LookAt({1.0f, 0.0f, 0.0f}); // +Z of the emitter points along world +X
    ParticleSystem& smoke = emitter.AddComponent<ParticleSystem>();
    smoke.spread = 0.0f;
    smoke.gravity = {0.0f, 2.0f, 0.0f};
    smoke.drag = 0.0f;
    smoke.emitting = false;
    smoke.Emit(5);
    engine.Step(30);
    ASSERT_EQ(smoke.Particles().size(), 5u);
    for (const Particle& p : smoke.Particles()) {
        EXPECT_GT(p.position.x, 0.2f);
        EXPECT_NEAR(p.position.z, 0.0f, 1e-3f);
        EXPECT_GT(p.position.y, 0.1f);
    }
}

TEST_F(RenderComponents, SkidStripsChainAndReuseTheOldestSections) {
    SkidMarks& marks = Make("Skidmarks").AddComponent<SkidMarks>();
    marks.maxMarks = 8;
    int last = -1;
    last = marks.AddSkidMark({0, 0, 0}, {0, 1, 0}, 1.0f, last);
    EXPECT_EQ(marks.AddSkidMark({0, 0, 0.01f}, {0, 1, 0}, 1.0f, last), last) << "too close for a new section";
    for (int i = 1; i < 12; ++i) last = marks.AddSkidMark({0, 0, 0.5f * static_cast<float>(i)}, {0, 1, 0}, 1.0f, last);
    ASSERT_EQ(marks.Sections().size(), 8u);
    int starts = 0;
    for (const SkidSection& s : marks.Sections()) {
        if (s.previous < 0) ++starts;
        else EXPECT_NEAR(glm::length(s.right), marks.width * 0.5f, 1e-5f);
    }
    EXPECT_EQ(starts, 1) << "the oldest surviving section begins the strip";
    const SkidSection& newest = marks.Sections()[static_cast<std::size_t>(last)];
    EXPECT_NEAR(std::abs(newest.right.x), marks.width * 0.5f, 1e-5f) << "the strip lies across its direction";
}

} // namespace
} // namespace vornask::test
