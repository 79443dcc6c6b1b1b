// What fills the drive scenes' streets, as built: the traffic cars (tagged, kinematic,
// solid, on their lanes heading +Z, several models, copies sharing their template's
// meshes and materials, apart from one another), the lanes' ends, the zones' spawn
// points on lanes, the pedestrians in the zones' groups on the pavements (only the group
// of the start awake), the car pool with its parked cars and the spawn points that never
// spawn.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <glm/geometric.hpp>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "content/traffic/LaneEnd.h"
#include "content/traffic/TrafficMeshes.h"
#include "content/traffic/TrafficPlanner.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"
#include "drive/Detector.h"
#include "drive/RagdollSwitcher.h"
#include "drive/SpawningManager.h"
#include "drive/StopperPosHolder.h"
#include "flow/FlowFixture.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// One row of the table at the end of this file. The scene and the track file must belong together,
// because the tests measure what stands in the loaded scene against a plan worked out from the
// file. The car bounds are inclusive, so 3 cars pass a row of 3 to 8; a least of 0 pedestrians
// asks for none.
struct StreetCase {
    const char* name; // the scene
    const char* file;
    int leastCars, mostCars;
    int leastPedestrians;
};

class StreetLifeTest : public FlowFixture, public ::testing::WithParamInterface<StreetCase> {
protected:
    // The scenes must be registered before one can be loaded by name. The plan is worked out here
    // a second time, straight from the track file, so the tests have figures to compare with that
    // are not read back from the scene's own objects.
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        run->LoadNow(GetParam().name);
        run->Step();
        plan = TrackMesher::Plan(TrackLoader::LoadFile(TrackLoader::TrackFile(GetParam().file)), GetParam().file);
    }
    // Collects the direct children of the Traffic group. With no such group the list is empty
    // rather than an error, so a caller that needs cars has to check for them.
    std::vector<GameObject*> TrafficCars() {
        std::vector<GameObject*> cars;
        GameObject* group = E().FindByPath("Traffic");
        for (std::size_t i = 0; group && i < group->ChildCount(); ++i) cars.push_back(&group->Child(i));
        return cars;
    }
    // Every mesh a car draws, in order.
    static std::vector<std::shared_ptr<Mesh>> Meshes(const GameObject& car) {
        std::vector<std::shared_ptr<Mesh>> meshes;
        for (MeshRenderer* part : car.GetComponentsInChildren<MeshRenderer>(true)) meshes.push_back(part->mesh);
        return meshes;
    }
    TrackPlan plan;
};

TEST_P(StreetLifeTest, TrafficCarsAreSolidKinematicAndDriveTheLanesTowardPlusZ) {
    std::vector<GameObject*> cars = TrafficCars();
    EXPECT_GE(static_cast<int>(cars.size()), GetParam().leastCars);
    EXPECT_LE(static_cast<int>(cars.size()), GetParam().mostCars);
    // Every car in the group is checked for the tag below, so equal counts mean no other active
    // object carries it.
    EXPECT_EQ(E().FindAllWithTag("Traffic").size(), cars.size()); // the pool's parked cars are inactive
    std::map<std::size_t, std::vector<float>> onLane;
    for (GameObject* car : cars) {
        SCOPED_TRACE(car->Name());
        EXPECT_TRUE(car->CompareTag("Traffic"));
        auto* body = car->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        // Trigger boxes add nothing to this count; a car needs at least two boxes that really
        // collide.
        int solid = 0;
        for (BoxCollider* box : car->GetComponentsInChildren<BoxCollider>()) solid += box->isTrigger ? 0 : 1;
        EXPECT_GE(solid, 2);
        // For a unit vector this allows a heading of about 2.5 degrees off +Z.
        EXPECT_GT(car->GetTransform().Forward().z, 0.999f);
        auto spot = TrafficLanes::Nearest(plan.lanes, car->GetTransform().Position(), 0.0f, 0.0f);
        ASSERT_TRUE(spot);
        EXPECT_LT(spot->distance, 0.05f);
        onLane[spot->lane].push_back(spot->along);
        EXPECT_GE(car->GetComponentsInChildren<MeshRenderer>().size(), 6u);
    }
    // Cars arrive in child order, not road order. Once sorted, checking neighbours is enough for
    // all pairs: 40, 8, 24 becomes 8, 24, 40 with gaps of 16 and 16, which pass. A lane with a
    // single car has no gap to check.
    for (auto& [lane, along] : onLane) {
        std::sort(along.begin(), along.end());
        for (std::size_t i = 1; i < along.size(); ++i) EXPECT_GE(along[i] - along[i - 1], 15.9f) << "lane " << lane;
    }
}

TEST_P(StreetLifeTest, CopiesOfAModelShareItsMeshesAndEveryLaneEndsInAVolume) {
    // Two cars count as the same model when their Body/Paint parts hold the same mesh object, so
    // that mesh's address serves as the key.
    std::map<std::string, std::vector<std::shared_ptr<Mesh>>> byModel;
    for (GameObject* car : TrafficCars()) {
        const GameObject* paint = car->FindChild("Body/Paint");
        ASSERT_NE(paint, nullptr);
        const std::string model = std::to_string(reinterpret_cast<std::uintptr_t>(paint->GetComponent<MeshRenderer>()->mesh.get()));
        // The first car of a model stores its mesh list; emplace leaves that entry alone for later
        // cars, which are compared with it. The lists hold shared pointers, so equal means the
        // very same mesh objects in the same order, not merely the same shapes.
        auto [it, fresh] = byModel.emplace(model, Meshes(*car));
        if (!fresh) {
            EXPECT_EQ(it->second, Meshes(*car)) << car->Name();
        }
    }
    GameObject& lanes = At("TrafficLanes");
    // The loop below pairs the two by position, so a differing count stops the test here.
    ASSERT_EQ(lanes.ChildCount(), plan.lanes.size());
    for (std::size_t i = 0; i < plan.lanes.size(); ++i) {
        // The scene numbers its lanes from 1 and the plan from 0: plan.lanes[0] is "Lane 1".
        GameObject& lane = At("TrafficLanes/Lane " + std::to_string(i + 1));
        auto* end = lane.FindChild("End") ? lane.FindChild("End")->GetComponent<LaneEnd>() : nullptr;
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(end->laneStart);
        EXPECT_TRUE(end->GetComponent<BoxCollider>()->isTrigger);
        EXPECT_LT(glm::distance(end->laneStart->GetTransform().Position(), plan.lanes[i].start), 3.0f);
        // The volume covers the lane's last metres.
        EXPECT_LT(glm::distance(end->GetTransform().Position() - glm::vec3(0.0f, 2.0f, 0.0f), plan.lanes[i].end), 4.0f);
    }
    for (Detector* zone : E().FindObjectsOfType<Detector>())
        for (const Ref<GameObject>& point : zone->Spawners) {
            auto spot = TrafficLanes::Nearest(plan.lanes, point->GetTransform().Position(), 0.0f, 0.0f);
            ASSERT_TRUE(spot);
            EXPECT_LT(spot->distance, 0.05f) << point->Path();
        }
}

TEST_P(StreetLifeTest, TrafficCarsDrawTheirFarCopiesOnlyBeyondTheFarDistances) {
    struct Part {
        const char* path;
        float farDistance; // metres
    };
    // Paint and wheels each have their own switching distance, so each is tested against its own.
    const Part parts[] = {{"Body/Paint", TrafficModelMeshes::kFarDistance},
                          {"Body/Wheels", TrafficModelMeshes::kFarWheelDistance}};
    // Without this check an empty list would skip the loop and pass.
    const std::vector<GameObject*> cars = TrafficCars();
    ASSERT_FALSE(cars.empty());
    for (GameObject* car : cars)
        for (const Part& part : parts) {
            SCOPED_TRACE(car->Name() + "/" + part.path);
            const GameObject* child = car->FindChild(part.path);
            ASSERT_NE(child, nullptr);
            const auto* renderer = child->GetComponent<MeshRenderer>();
            ASSERT_NE(renderer->farMesh, nullptr);
            EXPECT_LT(renderer->farMesh->TriangleCount(), renderer->mesh->TriangleCount());
            // Probing a metre to either side of the switch leaves open which mesh is drawn exactly
            // at it.
            EXPECT_EQ(renderer->MeshAt(part.farDistance - 1.0f), renderer->mesh);
            EXPECT_EQ(renderer->MeshAt(part.farDistance + 1.0f), renderer->farMesh);
        }
}

TEST_P(StreetLifeTest, PedestriansStandOnThePavementsInTheZonesGroups) {
    // Zones may share a group; the set keeps it once, so its pedestrians and its awake state are
    // not counted twice. A zone without a group puts a null in the set, which the first assertion
    // in the loop catches.
    std::set<const GameObject*> groups;
    for (Detector* zone : E().FindObjectsOfType<Detector>()) groups.insert(zone->CurrentPedsHolder.Get());
    int pedestrians = 0, awakeGroups = 0;
    for (const GameObject* group : groups) {
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->CompareTag("PedsHolder"));
        awakeGroups += group->ActiveSelf() ? 1 : 0;
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            const GameObject& ped = group->Child(i);
            SCOPED_TRACE(ped.Path());
            auto* switcher = ped.GetComponent<RagdollSwitcher>();
            ASSERT_NE(switcher, nullptr);
            ASSERT_TRUE(switcher->NoramlPed && switcher->RagdollPed);
            // Exactly one of the two figures may be switched on at the start, the normal one.
            EXPECT_TRUE(switcher->NoramlPed->ActiveSelf());
            EXPECT_FALSE(switcher->RagdollPed->ActiveSelf());
            ASSERT_NE(ped.GetComponent<BoxCollider>(), nullptr);
            EXPECT_TRUE(ped.GetComponent<BoxCollider>()->isTrigger);
            // The pavement begins half a road width from the middle line. With a road 10 wide and
            // a sidewalk of 3, a pedestrian must stand more than 5 and less than 8 from the line.
            const float fromMiddle = plan.line.DistanceFrom(ped.GetTransform().Position());
            EXPECT_GT(fromMiddle, 0.5f * plan.data.roadWidth);
            EXPECT_LT(fromMiddle, 0.5f * plan.data.roadWidth + plan.data.sidewalk);
            ++pedestrians;
        }
    }
    EXPECT_GE(pedestrians, GetParam().leastPedestrians);
    EXPECT_EQ(awakeGroups, 1); // the group of the stretch the drive starts on
}

TEST_P(StreetLifeTest, ThePoolKeepsItsParkedCarsAndTheSpawnPointsNeverSpawn) {
    SpawningManager* pool = SpawningManager::instance->Get();
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->Pool);
    // The pool belongs to the persistent scene, not to the track scene that was loaded.
    EXPECT_EQ(pool->GetGameObject().GetScene(), &E().Scenes().PersistentScene());
    ASSERT_EQ(pool->Cars.size(), static_cast<std::size_t>(plan.data.traffic.parked));
    for (const Ref<GameObject>& car : pool->Cars) {
        ASSERT_TRUE(car);
        EXPECT_FALSE(car->ActiveSelf());
        EXPECT_EQ(car->Parent(), pool->Pool.Get());
        EXPECT_TRUE(car->CompareTag("Traffic"));
    }
    auto* points = At("SpawnHolders/StopperPosHolder").GetComponent<StopperPosHolder>();
    ASSERT_NE(points, nullptr);
    // Both lists need points in them, or the two calls below would prove nothing.
    EXPECT_FALSE(points->RDirection.empty());
    EXPECT_FALSE(points->ODirection.empty());
    // Asks for spawning directly, then looks at the pool again: the same number of cars, all still
    // inactive, shows that neither call took or woke one.
    points->InitRSpawn();
    points->InitOSpawn();
    EXPECT_EQ(pool->Cars.size(), static_cast<std::size_t>(plan.data.traffic.parked));
    for (const Ref<GameObject>& car : pool->Cars) EXPECT_FALSE(car->ActiveSelf());
}

// Each TEST_P above runs once for each of these rows, with a freshly loaded scene every time.
INSTANTIATE_TEST_SUITE_P(Tracks, StreetLifeTest,
                         ::testing::Values(StreetCase{"MainGameScene", "drift_park.json", 3, 8, 0},
                                           StreetCase{"MainGameSceneCity", "city_blocks.json", 12, 20, 30},
                                           StreetCase{"MainGameSceneCityBig", "city_loop.json", 12, 24, 30}),
                         CaseName());

// Over the two city tracks the traffic shows at least four models.
TEST(TrafficModelsTest, TheCitiesShowAtLeastFourModels) {
    // Works on the plans alone, with no engine or scene. One set serves both tracks, so a model
    // seen on both counts once: models 0, 1, 2 on one and 1, 2, 3 on the other make four.
    std::set<std::size_t> models;
    for (const char* file : {"city_blocks.json", "city_loop.json"}) {
        TrackPlan plan = TrackMesher::Plan(TrackLoader::LoadFile(TrackLoader::TrackFile(file)), file);
        for (const TrafficCarPlan& car : TrafficPlanner::Place(plan.lanes, plan.data.traffic, TrafficDesign::Table()))
            models.insert(car.model);
    }
    EXPECT_GE(models.size(), 4u);
}

} // namespace
} // namespace vornask::test
