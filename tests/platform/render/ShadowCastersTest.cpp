// The cached shadow map's bookkeeping, with no GL: the window a cached map covers (what
// it holds as the eye moves, texels that line up when it is re-centred) and which casters
// count as still (drawn into the cached map) or moving (drawn every frame), and when a
// cached map no longer shows what is there.
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TestEngine.h"
#include "platform/core/Transform.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShadowCasters.h"
#include "platform/render/ShadowWindow.h"

namespace vornask::test {
namespace {

const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.5f));
constexpr float kReach = 80.0f;  // metres
constexpr float kMargin = 24.0f; // metres
constexpr int kResolution = 2048;

glm::vec3 MapCoordinate(const ShadowWindow& window, const glm::vec3& world) {
    return glm::vec3(window.TextureMatrix() * glm::vec4(world, 1.0f));
}

struct MoveCase {
    const char* name;
    glm::vec3 move; // metres, world, from where the window was centred
    bool holds;     // whether the window still holds the eye's surroundings
};

class ShadowWindowMoves : public ::testing::TestWithParam<MoveCase> {};

// While it holds the eye, every point within the reach lies on the map, in front of the
// light's far plane and behind its near one.
TEST_P(ShadowWindowMoves, HoldsTheReachWhileTheEyeStaysWithinTheMargin) {
    const glm::vec3 start(120.0f, 2.0f, -40.0f);
    const ShadowWindow window = ShadowWindow::Around(start, kTowardsSun, kReach, kMargin, kResolution);
    const glm::vec3 eye = start + GetParam().move;
    EXPECT_EQ(window.Holds(eye, kMargin), GetParam().holds);
    if (!GetParam().holds) return;
    const glm::vec3 ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1},
                              glm::normalize(glm::vec3(1, 1, 1)), glm::normalize(glm::vec3(-1, -0.3f, 1))};
    for (const glm::vec3& way : ways) {
        const glm::vec3 c = MapCoordinate(window, eye + way * kReach);
        EXPECT_GE(c.x, 0.0f);
        EXPECT_LE(c.x, 1.0f);
        EXPECT_GE(c.y, 0.0f);
        EXPECT_LE(c.y, 1.0f);
        EXPECT_GT(c.z, 0.0f);
        EXPECT_LT(c.z, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShadowWindowMoves,
                         ::testing::Values(MoveCase{"Stays", {0, 0, 0}, true},
                                           MoveCase{"DrivesTenMetres", {7, 0, 7}, true},
                                           MoveCase{"ClimbsAHill", {0, 12, 0}, true},
                                           MoveCase{"DrivesFortyMetres", {40, 0, 0}, false},
                                           MoveCase{"OutrunsTheMarginSideways", {0, 0, -60}, false}),
                         CaseName{});

TEST(ShadowWindow, ReCentredMapsLineTheirTexelsUp) {
    const ShadowWindow a = ShadowWindow::Around({3.0f, 1.0f, 4.0f}, kTowardsSun, kReach, kMargin, kResolution);
    const ShadowWindow b = ShadowWindow::Around({17.3f, 1.4f, -9.1f}, kTowardsSun, kReach, kMargin, kResolution);
    ASSERT_FLOAT_EQ(a.TexelWorldSize(), b.TexelWorldSize());
    for (const glm::vec3& point : {glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(-4.5f, 6.0f, 12.25f)}) {
        const glm::vec2 ta = glm::vec2(MapCoordinate(a, point)) * static_cast<float>(kResolution);
        const glm::vec2 tb = glm::vec2(MapCoordinate(b, point)) * static_cast<float>(kResolution);
        const glm::vec2 shift = ta - tb; // whole texels
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f);
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f);
    }
}

TEST(ShadowWindow, AnotherSunOrSizeIsAnotherLayout) {
    const ShadowWindow window = ShadowWindow::Around({0, 0, 0}, kTowardsSun, kReach, kMargin, kResolution);
    EXPECT_TRUE(window.SameLayout(kTowardsSun * 3.0f, kReach, kMargin, kResolution));
    EXPECT_FALSE(window.SameLayout(glm::normalize(kTowardsSun + glm::vec3(0.01f, 0, 0)), kReach, kMargin, kResolution));
    EXPECT_FALSE(window.SameLayout(kTowardsSun, 40.0f, kMargin, kResolution));
    EXPECT_FALSE(window.SameLayout(kTowardsSun, kReach, kMargin, 512));
    EXPECT_FALSE(ShadowWindow{}.Valid());
    EXPECT_FALSE(ShadowWindow{}.Holds({0, 0, 0}, kMargin));
}

// A few boxes in a headless engine, and the caster bookkeeping as the renderer runs it.
class ShadowCastersFixture : public ::testing::Test {
protected:
    GameObject& Box(const std::string& name, const glm::vec3& at) {
        GameObject& object = engine.Get().CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box(glm::vec3(1.0f))), Material::Standard({1, 1, 1, 1}));
        return object;
    }
    void Frames(int count) {
        engine.Step(); // the new renderers join the world
        for (int i = 0; i < count; ++i) casters.Update(RenderWorld::Of(engine.Get()));
    }
    // The names of what a map around the origin would hold, as slot 0.
    std::vector<std::string> CollectStill() {
        StillCasters still;
        casters.CollectStill(0, window.ViewProjection(), {0, 0, 0}, still);
        return Names(still.items);
    }
    std::vector<std::string> Moving(int slot) {
        std::vector<DrawItem> moving;
        const Frustum everywhere(window.ViewProjection());
        casters.CollectMoving(slot, window.ViewProjection(), {0, 0, 0}, everywhere, kTowardsSun, window.Depth(), moving);
        return Names(moving);
    }
    std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> names;
        for (const DrawItem& item : items)
            for (MeshRenderer* r : RenderWorld::Of(engine.Get()).meshes.Items())
                if (&r->mesh == item.mesh || r->mesh.get() == item.mesh->get()) names.push_back(r->GetGameObject().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Move(GameObject& object, const glm::vec3& by) {
        object.GetTransform().SetPosition(object.GetTransform().Position() + by);
    }

    TestEngine engine;
    ShadowCasters casters;
    ShadowWindow window = ShadowWindow::Around({0, 0, 0}, kTowardsSun, 40.0f, 12.0f, 512);
    using Names_ = std::vector<std::string>;
};

TEST_F(ShadowCastersFixture, ANewCasterIsMovingUntilItHasKeptStill) {
    Box("Rock", {2, 0.5f, 3});
    Frames(ShadowCasters::kStillFrames - 1);
    EXPECT_FALSE(casters.NewStill());
    EXPECT_EQ(CollectStill(), Names_{});
    EXPECT_EQ(Moving(0), Names_{"Rock"}) << "not in a map yet: drawn every frame";
    Frames(1);
    EXPECT_TRUE(casters.NewStill()) << "a new map would hold it";
    EXPECT_EQ(CollectStill(), Names_{"Rock"});
    EXPECT_FALSE(casters.NewStill());
    EXPECT_EQ(Moving(0), Names_{}) << "the map holds it";
    EXPECT_EQ(Moving(1), Names_{"Rock"}) << "the other slot's map does not";
    EXPECT_EQ(Moving(-1), Names_{"Rock"});
}

TEST_F(ShadowCastersFixture, ACasterThatMovedOnceStaysMoving) {
    GameObject& car = Box("Car", {0, 0.5f, 0});
    Frames(1);
    Move(car, {0.5f, 0, 0});
    Frames(ShadowCasters::kStillFrames * 3); // parked for a while
    EXPECT_FALSE(casters.NewStill());
    EXPECT_EQ(CollectStill(), Names_{});
    EXPECT_EQ(Moving(0), Names_{"Car"});
}

TEST_F(ShadowCastersFixture, OnlyCastersOnTheMapAreCollected) {
    Box("Near", {5, 0.5f, 5});
    Box("Far", {300, 0.5f, 0});
    Box("Shadowless", {1, 0.5f, 1}).GetComponent<MeshRenderer>()->castShadows = false;
    Frames(ShadowCasters::kStillFrames);
    EXPECT_EQ(CollectStill(), Names_{"Near"});
    EXPECT_EQ(casters.Count(), 2u);
}

TEST_F(ShadowCastersFixture, AMapIsMostlyStaleOnceMostOfItsCastersWent) {
    GameObject& a = Box("A", {3, 0.5f, 0});
    GameObject& b = Box("B", {-3, 0.5f, 0});
    Box("C", {0, 0.5f, 3});
    Box("D", {0, 0.5f, -3});
    Frames(ShadowCasters::kStillFrames);
    ASSERT_EQ(CollectStill().size(), 4u);
    engine.Get().Destroy(a);
    engine.Step();
    Frames(1);
    EXPECT_TRUE(casters.Stale(0));
    EXPECT_FALSE(casters.MostlyStale(0)) << "one knocked-over cone: the map is still of use";
    engine.Get().Destroy(b);
    engine.Step();
    Frames(1);
    EXPECT_TRUE(casters.MostlyStale(0)) << "half of its casters went";
}

struct StaleCase {
    const char* name;
    void (*change)(GameObject& caster, Engine& engine);
};

class ShadowCastersStale : public ShadowCastersFixture, public ::testing::WithParamInterface<StaleCase> {};

// The map shows the caster where it was: once it moves, changes or goes, the map is stale
// (the other slot, which does not hold it, is not).
TEST_P(ShadowCastersStale, AMapIsStaleOnceOneOfItsCastersChanges) {
    GameObject& cone = Box("Cone", {3, 0.5f, 0});
    Box("Wall", {-3, 0.5f, 0});
    Frames(ShadowCasters::kStillFrames);
    ASSERT_EQ(CollectStill(), (Names_{"Cone", "Wall"}));
    Frames(3);
    EXPECT_FALSE(casters.Stale(0));
    GetParam().change(cone, engine.Get());
    engine.Step();
    Frames(1);
    EXPECT_TRUE(casters.Stale(0));
    EXPECT_FALSE(casters.Stale(1));
    EXPECT_EQ(CollectStill(), Names_{"Wall"});
    EXPECT_FALSE(casters.Stale(0)) << "a new map is fresh";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShadowCastersStale,
    ::testing::Values(
        StaleCase{"KnockedOver", [](GameObject& c, Engine&) { c.GetTransform().SetPosition({3.4f, 0.3f, 0.2f}); }},
        StaleCase{"Destroyed", [](GameObject& c, Engine& e) { e.Destroy(c); }},
        StaleCase{"Hidden", [](GameObject& c, Engine&) { c.SetActive(false); }},
        StaleCase{"StopsCasting", [](GameObject& c, Engine&) { c.GetComponent<MeshRenderer>()->castShadows = false; }},
        StaleCase{"NewMesh",
                  [](GameObject& c, Engine&) {
                      c.GetComponent<MeshRenderer>()->mesh = Mesh::Make(MeshBuilder::Box(glm::vec3(2.0f)));
                  }}),
    CaseName{});

// The moving casters drawn in a frame are those whose shadow can fall into the view: an
// eye at the origin, 1.5 m up, looking along +z with shadows out to 40 m, over flat
// ground held by the cached map; the sun (kTowardsSun) throws shadows towards +x and +z.
// Each car moved once, so it counts as moving.
struct ViewCase {
    const char* name;
    glm::vec3 at; // metres, the car's centre (1 m boxes)
    bool drawn;
};

class ShadowCastersView : public ShadowCastersFixture, public ::testing::WithParamInterface<ViewCase> {
protected:
    std::vector<std::string> MovingInView() {
        const glm::vec3 eye{0, 1.5f, 0};
        const glm::mat4 slice = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 40.0f) *
                                glm::lookAtLH(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        std::vector<DrawItem> moving;
        casters.CollectMoving(0, window.ViewProjection(), eye, Frustum(slice), kTowardsSun, window.Depth(), moving);
        return Names(moving);
    }
};

TEST_P(ShadowCastersView, OnlyCarsWhoseShadowCanFallIntoTheViewAreDrawn) {
    GameObject& ground = Box("Ground", {0, -0.1f, 0});
    ground.GetComponent<MeshRenderer>()->mesh = Mesh::Make(MeshBuilder::Box({100.0f, 0.2f, 100.0f}));
    GameObject& car = Box("Car", GetParam().at - glm::vec3(0.5f, 0, 0));
    Frames(1);
    Move(car, {0.5f, 0, 0});
    Frames(ShadowCasters::kStillFrames);
    EXPECT_FLOAT_EQ(casters.Floor(), -0.2f) << "the ground's bottom";
    ASSERT_EQ(CollectStill(), Names_{"Ground"}) << "the ground is in the cached map";
    EXPECT_EQ(MovingInView(), GetParam().drawn ? Names_{"Car"} : Names_{});
    // Where the frame's map may differ from the cached one: around the car, or nowhere.
    const glm::vec4& area = casters.MovingArea();
    if (!GetParam().drawn) {
        EXPECT_LT(area.z, area.x);
        return;
    }
    for (const glm::vec3 corner : {glm::vec3(-0.5f, -0.5f, -0.5f), glm::vec3(0.5f, 0.5f, 0.5f)}) {
        const glm::vec4 clip = window.ViewProjection() * glm::vec4(GetParam().at + corner, 1.0f);
        EXPECT_GE(clip.x, area.x - 1e-4f);
        EXPECT_LE(clip.x, area.z + 1e-4f);
        EXPECT_GE(clip.y, area.y - 1e-4f);
        EXPECT_LE(clip.y, area.w + 1e-4f);
    }
    EXPECT_LT(area.z - area.x, 0.1f) << "a car's part of a 104 m window, not the window";
}

// Swept the whole depth of the map instead of to the ground, the car behind the eye
// would be drawn: its sweep would run far ahead into the view.
INSTANTIATE_TEST_SUITE_P(Table, ShadowCastersView,
                         ::testing::Values(ViewCase{"InView", {0, 0.5f, 10}, true},
                                           ViewCase{"BehindTheEye", {0, 0.5f, -6}, false},
                                           ViewCase{"BesideTheViewShadowReachingIn", {-7, 0.5f, 5}, true},
                                           ViewCase{"BesideTheViewShadowFallingAway", {7, 0.5f, 5}, false},
                                           ViewCase{"BeyondTheShadowDistance", {0, 0.5f, 45}, false}),
                         CaseName{});

// A moving caster with a far mesh casts with its own mesh within the far distance, as the
// main view draws it, unless far meshes are switched on for the shadows; one whose far
// mesh is never drawn (no far distance) casts with its own either way.
TEST_F(ShadowCastersFixture, MovingCastersCastWithTheirFarMeshCloseUpOnlyWhenAsked) {
    GameObject& car = Box("Car", {1, 0.5f, 1});
    MeshRenderer& renderer = *car.GetComponent<MeshRenderer>();
    renderer.farMesh = Mesh::Make(MeshBuilder::Box(glm::vec3(1.0f)));
    renderer.farDistance = 30.0f;
    Frames(1);
    const auto drawn = [&] {
        std::vector<DrawItem> moving;
        const Frustum everywhere(window.ViewProjection());
        casters.CollectMoving(-1, window.ViewProjection(), {0, 0, 0}, everywhere, kTowardsSun, window.Depth(), moving);
        return moving.size() == 1 ? moving.front().mesh->get() : nullptr;
    };
    EXPECT_EQ(drawn(), renderer.mesh.get());
    casters.SetMovingDetail({.farMeshes = true});
    EXPECT_EQ(drawn(), renderer.farMesh.get());
    renderer.farDistance = 0.0f;
    EXPECT_EQ(drawn(), renderer.mesh.get()) << "a far mesh never drawn";
}

// A moving caster of many triangles with no far mesh (a car body) casts with a coarser
// copy, made once; a small one with its own mesh; switched off, each with its own.
TEST_F(ShadowCastersFixture, LargeMovingCastersCastWithACoarserCopy) {
    GameObject& bonnet = Box("Bonnet", {1, 0.5f, 1});
    MeshRenderer& large = *bonnet.GetComponent<MeshRenderer>();
    large.mesh = Mesh::Make(MeshBuilder::Plane(2.0f, 2.0f, 40));
    ASSERT_GT(large.mesh->TriangleCount(), ShadowCasters::kShadowCopyTriangles);
    const MeshRenderer& small = *Box("Box", {-1, 0.5f, 1}).GetComponent<MeshRenderer>();
    Frames(1);
    const auto drawn = [&](const MeshRenderer& renderer) -> const Mesh* {
        std::vector<DrawItem> moving;
        const Frustum everywhere(window.ViewProjection());
        casters.CollectMoving(-1, window.ViewProjection(), {0, 0, 0}, everywhere, kTowardsSun, window.Depth(), moving);
        for (const DrawItem& item : moving)
            if (item.model[3] == renderer.GetTransform().LocalToWorld()[3]) return item.mesh->get();
        return nullptr;
    };
    const Mesh* copy = drawn(large);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, large.mesh.get());
    EXPECT_LT(copy->TriangleCount() * 2, large.mesh->TriangleCount());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(copy->LocalBounds().min[axis], large.mesh->LocalBounds().min[axis], ShadowCasters::kShadowCopyError);
        EXPECT_NEAR(copy->LocalBounds().max[axis], large.mesh->LocalBounds().max[axis], ShadowCasters::kShadowCopyError);
    }
    EXPECT_EQ(drawn(large), copy) << "made once";
    EXPECT_EQ(drawn(small), small.mesh.get());
    casters.SetMovingDetail({.coarserCopies = false});
    EXPECT_EQ(drawn(large), large.mesh.get());
}

} // namespace
} // namespace vornask::test
