// The car line-up: eleven templates in car-index order, each a complete drivable car
// with the parts the drive and the garage reach for; distinct bodies with a dented,
// darker wreck; prices, health and top speeds as a line-up should have them; and every
// car actually drives on flat ground up to (and not beyond) its top speed. Which parts
// cast shadows and which wheel parts turn coarser seen from afar.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/cars/CarLineup.h"
#include "drive/CarBodiesHolder.h"
#include "drive/CollisionDetectionToughness.h"
#include "drive/carcollide.h"
#include "garage/CarAttributes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDriver.h"
#include "platform/vehicle/VehicleWheel.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

class CarLineupTest : public ::testing::Test {
protected:
    std::vector<GameObject*> Templates() {
        std::vector<GameObject*> cars;
        for (const Ref<GameObject>& car : CarLineup::Templates(run.Get(), CarLineup::Meshes())) cars.push_back(car.Get());
        return cars;
    }

    TestEngine run;
};

// Full throttle, straight ahead.
struct FlatOut : VehicleDriver {
    VehicleInputs DriveInputs(const VehicleController&, float) override {
        VehicleInputs in;
        in.throttle = 1.0f;
        return in;
    }
};

float Luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(CarLineupTest, ElevenTemplatesInCarIndexOrderSharedByTheRun) {
    std::vector<GameObject*> cars = Templates();
    ASSERT_EQ(cars.size(), 11u);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        ASSERT_NE(cars[i], nullptr);
        EXPECT_EQ(cars[i]->Name(), "Car_" + std::to_string(i));
        EXPECT_TRUE(cars[i]->IsTemplate());
    }
    // A second scene of the run gets the same templates, not new ones.
    EXPECT_EQ(Templates(), cars);
}

TEST_F(CarLineupTest, EachTemplateCarriesWhatTheDriveAndTheGarageUse) {
    for (GameObject* car : Templates()) {
        SCOPED_TRACE(car->Name());
        EXPECT_EQ(car->Tag(), "Player");
        EXPECT_NE(car->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(car->GetComponent<VehicleController>(), nullptr);
        EXPECT_NE(car->GetComponent<carcollide>(), nullptr);
        EXPECT_NE(car->GetComponent<CollisionDetectionToughness>(), nullptr);
        auto wheels = car->GetComponentsInChildren<WheelCollider>(true);
        ASSERT_EQ(wheels.size(), 4u);
        for (WheelCollider* wheel : wheels) {
            auto* visual = wheel->GetComponent<VehicleWheel>();
            ASSERT_NE(visual, nullptr);
            ASSERT_TRUE(visual->wheelModel);
            EXPECT_NE(visual->wheelModel->FindChild("Tyre"), nullptr);
            EXPECT_NE(visual->wheelModel->FindChild("RimMount/Rim"), nullptr);
        }

        auto* bodies = car->GetComponent<CarBodiesHolder>();
        ASSERT_NE(bodies, nullptr);
        ASSERT_TRUE(bodies->NormalBody && bodies->DamagedBody);
        EXPECT_TRUE(bodies->NormalBody->ActiveSelf());
        EXPECT_FALSE(bodies->DamagedBody->ActiveSelf());
        ASSERT_EQ(bodies->Wheels.size(), 4u);
        for (const Ref<GameObject>& mount : bodies->Wheels) EXPECT_TRUE(mount && mount->Name() == "RimMount");

        GameObject* smokes = car->FindChild("WheelSmokes");
        ASSERT_NE(smokes, nullptr);
        ASSERT_GE(smokes->ChildCount(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NE(smokes->Child(i).GetComponent<ParticleSystem>(), nullptr);
            EXPECT_FALSE(smokes->Child(i).ActiveSelf()); // smoke only while drifting
        }
        int trails = 0;
        for (std::size_t i = 0; i < car->ChildCount(); ++i)
            if (car->Child(i).CompareTag("trials") && car->Child(i).GetComponent<TrailRenderer>()) ++trails;
        EXPECT_EQ(trails, 2);

        GameObject* sounds = car->FindChild("All Audio Sources");
        ASSERT_NE(sounds, nullptr);
        EXPECT_NE(sounds->GetComponentInChildren<EngineSound>(true), nullptr);
        EXPECT_NE(sounds->GetComponentInChildren<TyreSqueal>(true), nullptr);
        EXPECT_NE(sounds->GetComponentInChildren<AudioSource>(true), nullptr);
    }
}

// A part of every car: its path under the car (or, for a wheel part, under the front left
// wheel's model), whether it casts a shadow and whether it has a far mesh.
struct CarPartCase {
    const char* name;
    const char* path;
    bool inWheel;
    bool castsShadow;
    bool turnsCoarse;
};

class CarParts : public CarLineupTest, public ::testing::WithParamInterface<CarPartCase> {};

TEST_P(CarParts, CastShadowsAndTurnCoarseAsTheirSizeCalls) {
    const CarPartCase& c = GetParam();
    int found = 0;
    for (GameObject* car : Templates()) {
        SCOPED_TRACE(car->Name());
        GameObject* holder = car;
        if (c.inWheel) {
            auto* wheel = car->GetComponentInChildren<VehicleWheel>(true);
            ASSERT_TRUE(wheel && wheel->wheelModel);
            holder = wheel->wheelModel.Get();
        }
        GameObject* part = holder->FindChild(c.path);
        if (!part) continue; // a car without chrome, say
        auto* renderer = part->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ++found;
        EXPECT_EQ(renderer->castShadows, c.castsShadow);
        if (!c.turnsCoarse) {
            EXPECT_EQ(renderer->farMesh, nullptr);
            continue;
        }
        ASSERT_NE(renderer->farMesh, nullptr);
        EXPECT_GT(renderer->farDistance, 3.0f) << "the garage's close views keep the close wheel";
        EXPECT_LT(renderer->farDistance, 6.0f) << "the chase camera sees the far wheel";
        EXPECT_LT(renderer->farMesh->TriangleCount(), 0.75 * renderer->mesh->TriangleCount());
        // The same wheel: its bounds within a centimetre of the close one's.
        const Bounds& close = renderer->mesh->LocalBounds();
        const Bounds& far = renderer->farMesh->LocalBounds();
        EXPECT_LT(glm::distance(close.Center(), far.Center()), 0.01f);
        EXPECT_LT(glm::distance(close.Extents(), far.Extents()), 0.01f);
    }
    EXPECT_GT(found, 0) << "no car has " << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarParts,
    ::testing::Values(CarPartCase{"Paint", "Body/Paint", false, true, false},
                      CarPartCase{"Glass", "Body/Glass", false, true, false},
                      CarPartCase{"Trim", "Body/Trim", false, true, false},
                      CarPartCase{"WreckedPaint", "DamagedBody/Paint", false, true, false},
                      // Small parts standing out of the body's outline, and the cabin behind the glass.
                      CarPartCase{"Chrome", "Body/Chrome", false, true, false},
                      CarPartCase{"HeadLamps", "Body/HeadLamps", false, true, false},
                      CarPartCase{"TailLamps", "Body/TailLamps", false, true, false},
                      CarPartCase{"Plates", "Body/Plates", false, true, false},
                      CarPartCase{"Interior", "Body/Interior", false, true, false},
                      // The tyre's shadow covers the rim's and the brake disc's.
                      CarPartCase{"Tyre", "Tyre", true, true, true},
                      CarPartCase{"Rim", "RimMount/Rim", true, false, true},
                      CarPartCase{"Brake", "Brake", true, false, true}),
    CaseName());

TEST_F(CarLineupTest, AttributesRiseInPriceWithOnlyTheFirstCarUnlocked) {
    std::vector<GameObject*> cars = Templates();
    std::int32_t lastPrice = -1;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cars[i]->Name());
        auto* attributes = cars[i]->GetComponent<CarAttributes>();
        ASSERT_NE(attributes, nullptr);
        EXPECT_EQ(attributes->UnlockedByDefault, i == 0);
        EXPECT_GT(attributes->CoinsPrice, lastPrice);
        lastPrice = attributes->CoinsPrice;
        EXPECT_GE(attributes->HealthPoints, 5);
        EXPECT_LE(attributes->HealthPoints, 25);
        EXPECT_LT(attributes->MinSuspensionValue, attributes->MaxSuspensionValue);
        EXPECT_GE(attributes->DefaultSuspensionValue, attributes->MinSuspensionValue);
        EXPECT_LE(attributes->DefaultSuspensionValue, attributes->MaxSuspensionValue);
        EXPECT_LT(attributes->MinCamberValue, attributes->MaxCamberValue);
        float top = cars[i]->GetComponent<VehicleController>()->maxspeed;
        EXPECT_GE(top, 140.0f);
        EXPECT_LE(top, 260.0f);
    }
    EXPECT_EQ(cars.front()->GetComponent<CarAttributes>()->CoinsPrice, 0);
    EXPECT_FLOAT_EQ(cars.front()->GetComponent<VehicleController>()->maxspeed, 150.0f);
    EXPECT_FLOAT_EQ(cars.back()->GetComponent<VehicleController>()->maxspeed, 260.0f);
    // Health spans the whole range over the line-up.
    std::int32_t least = 100, most = 0;
    for (GameObject* car : cars) {
        least = std::min(least, car->GetComponent<CarAttributes>()->HealthPoints);
        most = std::max(most, car->GetComponent<CarAttributes>()->HealthPoints);
    }
    EXPECT_EQ(least, 5);
    EXPECT_EQ(most, 25);
}

TEST_F(CarLineupTest, PaintIsTheSharedBodyMaterialOnEveryCopy) {
    GameObject* car = Templates()[2];
    auto* attributes = car->GetComponent<CarAttributes>();
    ASSERT_TRUE(attributes->BodyMaterial && attributes->BodyDestroyedMaterial);
    ASSERT_TRUE(attributes->BodyRenderer && attributes->DestroyedBodyRenderer);
    EXPECT_EQ(attributes->BodyRenderer->sharedMaterial, attributes->BodyMaterial);
    EXPECT_EQ(attributes->DestroyedBodyRenderer->sharedMaterial, attributes->BodyDestroyedMaterial);

    GameObject& a = run.Get().Instantiate(*car);
    GameObject& b = run.Get().Instantiate(*car);
    auto* paintA = a.GetComponent<CarAttributes>()->BodyRenderer.Get();
    auto* paintB = b.GetComponent<CarAttributes>()->BodyRenderer.Get();
    ASSERT_TRUE(paintA && paintB);
    EXPECT_NE(paintA, paintB);                       // each copy its own renderer...
    EXPECT_EQ(&paintA->GetGameObject(), a.FindChild("Body/Paint"));
    EXPECT_EQ(paintA->sharedMaterial, paintB->sharedMaterial); // ...painted with the one material
    EXPECT_EQ(paintA->sharedMaterial, attributes->BodyMaterial);
}

TEST_F(CarLineupTest, BodiesAreDistinctAndTheirWrecksDentedAndDarker) {
    const auto& designs = CarLineup::Designs();
    auto meshes = CarLineup::Meshes();
    ASSERT_EQ(meshes->size(), designs.size());
    for (std::size_t i = 0; i < meshes->size(); ++i) {
        SCOPED_TRACE(designs[i].name);
        const MeshData& intact = (*meshes)[i].intact.paint->Data();
        const MeshData& wreck = (*meshes)[i].damaged.paint->Data();
        ASSERT_GT(intact.TriangleCount(), 200u);
        ASSERT_EQ(wreck.vertices.size(), intact.vertices.size());
        float moved = 0.0f, deepest = 0.0f;
        for (std::size_t v = 0; v < intact.vertices.size(); ++v) {
            float d = glm::distance(intact.vertices[v].position, wreck.vertices[v].position);
            moved += d;
            deepest = std::max(deepest, d);
        }
        EXPECT_GT(moved / static_cast<float>(intact.vertices.size()), 0.01f); // creased all over
        EXPECT_GT(deepest, 0.06f);                                            // and dented somewhere
        // A body's size matches its design; no two cars share a body.
        Bounds b = intact.ComputeBounds();
        EXPECT_NEAR(b.max.z - b.min.z, designs[i].shape.length, 0.15f);
        for (std::size_t j = 0; j < i; ++j) {
            Bounds other = (*meshes)[j].intact.paint->Data().ComputeBounds();
            float difference = glm::length(b.max - other.max) + glm::length(b.min - other.min);
            EXPECT_GT(difference, 0.05f) << "same body as " << designs[j].name;
        }
    }
    for (GameObject* car : Templates()) {
        auto* attributes = car->GetComponent<CarAttributes>();
        EXPECT_LT(Luminance(attributes->BodyDestroyedMaterial->Color()), 0.6f * Luminance(attributes->BodyMaterial->Color()))
            << car->Name();
    }
}

// Every car on a long flat floor, flat out for 40 s: each settles on its four wheels,
// pulls away, and runs up to its limiter without passing it; the fastest car is faster
// than the slowest by about the difference in their top speeds.
TEST_F(CarLineupTest, EveryCarDrivesUpToItsTopSpeed) {
    Engine& engine = run.Get();
    GameObject& floor = engine.CreateObject("Floor");
    floor.AddComponent<BoxCollider>(glm::vec3(400.0f, 1.0f, 4000.0f), glm::vec3(0.0f, -0.5f, 1900.0f));
    std::vector<GameObject*> cars = Templates();
    std::vector<VehicleController*> controllers;
    FlatOut driver;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        GameObject& car = engine.Instantiate(*cars[i], glm::vec3(-150.0f + 30.0f * i, 0.6f, 0.0f), glm::quat(1, 0, 0, 0));
        controllers.push_back(car.GetComponent<VehicleController>());
    }
    run.StepSeconds(1.0f); // settle
    for (VehicleController* c : controllers) {
        EXPECT_EQ(c->GroundedWheels(), 4) << c->GetGameObject().Name();
        c->SetDriver(&driver);
    }
    run.StepSeconds(40.0f, 0.02f);
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        VehicleController* c = controllers[i];
        SCOPED_TRACE(c->GetGameObject().Name());
        EXPECT_GT(c->speed, 0.9f * c->maxspeed);
        EXPECT_LT(c->speed, 1.02f * c->maxspeed);
        EXPECT_NEAR(c->GetTransform().Position().x, -150.0f + 30.0f * i, 2.0f); // it ran straight
    }
    EXPECT_GT(controllers.back()->speed, controllers.front()->speed + 80.0f);
}

} // namespace
} // namespace vornask::test
