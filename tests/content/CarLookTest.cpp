// A line-up car as the picture shows it: its windows are tinted glass that lets the
// cabin show (not black panes), its tail lamps burn brighter while it brakes and its
// reversing lamps light while it reverses, each car with its own lamps. The car stands
// on a ground box under the sun; rendered offscreen (llvmpipe) from behind and the side.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "content/cars/CarLights.h"
#include "content/cars/CarLineup.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDriver.h"
#include "support/CaseName.h"
#include "support/RenderedPicture.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 480, kHeight = 270;

// Pedals set by the test, steering straight.
struct Pedals : VehicleDriver {
    VehicleInputs DriveInputs(const VehicleController&, float) override { return inputs; }
    VehicleInputs inputs;
};

class CarLook : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
        Engine& e = engine.Get();
        QualitySettings::Of(e).SetQualityLevel(1); // no bloom: the lamps' own pixels are compared
        GameObject& ground = e.CreateObject("Ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box({200.0f, 1.0f, 200.0f})),
                                          Material::Standard({0.3f, 0.3f, 0.3f, 1.0f}, 0.0f, 0.2f));
        ground.AddComponent<BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));
        GameObject& sun = e.CreateObject("Sun");
        sun.GetTransform().LookAt(glm::normalize(glm::vec3(0.3f, -0.8f, 0.4f)));
        sun.AddComponent<Light>().shadows = LightShadows::None;
        GameObject& camera = e.CreateObject("Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.AddComponent<Camera>().fieldOfView = 40.0f;
        this->camera = &camera;

        const std::vector<Ref<GameObject>> templates = CarLineup::Templates(e, CarLineup::Meshes());
        car = &e.Instantiate(*templates.at(0).Get(), glm::vec3(0.0f, 0.6f, 0.0f), glm::quat(1, 0, 0, 0));
        controller = car->GetComponent<VehicleController>();
        ASSERT_NE(controller, nullptr);
        controller->SetDriver(&pedals);
        // Tyre smoke from a launch would lighten the lamps' pixels: these pictures are of the
        // lamps alone.
        for (ParticleSystem* smoke : car->GetComponentsInChildren<ParticleSystem>(true)) smoke->SetEnabled(false);
        engine.StepSeconds(1.0f); // settles on its wheels
    }

    MeshRenderer& Part(const char* path) {
        GameObject* part = car->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part->GetComponent<MeshRenderer>();
    }
    // A point on a part, in the car's frame from the part's bounds: `share` -1..1 of the
    // way from its centre to its faces along each axis.
    glm::vec3 OnPart(const char* path, glm::vec3 share) {
        MeshRenderer& part = Part(path);
        const Bounds& bounds = part.mesh->LocalBounds();
        const glm::vec3 local = bounds.Center() + bounds.Extents() * share;
        return glm::vec3(part.GetTransform().LocalToWorld() * glm::vec4(local, 1.0f));
    }
    // The camera `distance` metres from the car along the car's `direction` (its frame).
    void LookFrom(glm::vec3 direction, float distance) {
        const Transform& t = car->GetTransform();
        const glm::vec3 centre = t.Position() + glm::vec3(0.0f, 0.6f, 0.0f);
        const glm::vec3 way = glm::normalize(t.TransformDirection(direction));
        camera->GetTransform().SetPosition(centre + way * distance);
        camera->GetTransform().LookAt(centre);
    }
    glm::vec3 Seen(glm::vec3 world, const std::string& keepAs) {
        RenderedPicture picture = RenderedPicture::Take(renderer, engine.Get(), kWidth, kHeight);
        picture.Keep(VORNASK_TEST_BINARY_DIR, keepAs);
        return picture.Patch(picture.PixelOf(engine.Get(), world), 1);
    }

    TestEngine engine;
    OffscreenRenderer renderer;
    Pedals pedals;
    GameObject* car = nullptr;
    GameObject* camera = nullptr;
    VehicleController* controller = nullptr;
};

TEST_F(CarLook, WindowIsTintedGlassThatShowsTheCabin) {
    LookFrom({1.0f, 0.25f, 0.0f}, 6.0f);
    // The side window, a little ahead of the glass's middle, half way up.
    const glm::vec3 window = OnPart("Body/Glass", {0.98f, 0.1f, 0.15f});
    const glm::vec3 plain = Seen(window, "car_window.png");
    EXPECT_GT(Luminance(plain), 0.06f) << "the window is not a black pane";
    // Repainting the cabin shows through the glass.
    Part("Body/Interior").GetMaterial().SetColor(glm::vec4(0.1f, 0.95f, 0.1f, 1.0f));
    const glm::vec3 green = Seen(window, "car_window_green_cabin.png");
    EXPECT_GT(green.g - plain.g, 0.08f) << "plain " << plain.g << " green cabin " << green.g;
}

struct LampCase {
    std::string name;
    VehicleInputs before; // held for a second to get the car going (or stopped)
    VehicleInputs during; // held for a fifth of a second before the picture
    bool braking, reversing;
};
void PrintTo(const LampCase& c, std::ostream* out) { *out << c.name; }

class CarLamps : public CarLook, public ::testing::WithParamInterface<LampCase> {};

VehicleInputs Throttle(float t) {
    VehicleInputs in;
    in.throttle = t;
    return in;
}
VehicleInputs Brake(float b) {
    VehicleInputs in;
    in.brake = b;
    return in;
}

TEST_P(CarLamps, GlowWithTheDriving) {
    const LampCase& c = GetParam();
    pedals.inputs = c.before;
    engine.StepSeconds(1.0f);
    LookFrom({0.0f, 0.3f, -1.0f}, 6.0f);
    const glm::vec3 tailPoint = OnPart("Body/TailLamps", {0.75f, 0.0f, -1.0f});
    const glm::vec3 reversePoint = OnPart("Body/ReverseLamps", {0.8f, 0.0f, -1.0f});
    const glm::vec3 tailBefore = Seen(tailPoint, "car_lamps_" + c.name + "_before.png");
    const glm::vec3 reverseBefore = Seen(reversePoint, "car_lamps_" + c.name + "_before.png");

    pedals.inputs = c.during;
    engine.StepSeconds(0.2f);
    LookFrom({0.0f, 0.3f, -1.0f}, 6.0f);
    const CarLights* lights = car->GetComponent<CarLights>();
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->Braking(), c.braking);
    EXPECT_EQ(lights->Reversing(), c.reversing);
    const glm::vec3 tail = Seen(OnPart("Body/TailLamps", {0.75f, 0.0f, -1.0f}), "car_lamps_" + c.name + ".png");
    const glm::vec3 reverse = Seen(OnPart("Body/ReverseLamps", {0.8f, 0.0f, -1.0f}), "car_lamps_" + c.name + ".png");
    if (c.braking) EXPECT_GT(tail.r, tailBefore.r + 0.12f) << "brake lamps burn brighter";
    else EXPECT_NEAR(tail.r, tailBefore.r, 0.06f);
    if (c.reversing) EXPECT_GT(Luminance(reverse), Luminance(reverseBefore) + 0.15f) << "reversing lamps light";
    else EXPECT_NEAR(Luminance(reverse), Luminance(reverseBefore), 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Driving, CarLamps,
                         ::testing::Values(LampCase{"Braking", Throttle(0.6f), Brake(1.0f), true, false},
                                           // brake held at a standstill engages reverse and drives back
                                           LampCase{"Reversing", VehicleInputs{}, Brake(1.0f), false, true},
                                           // a light, steady throttle: a hard launch squats the car and
                                           // turns its lamps to the light between the pictures
                                           LampCase{"Cruising", Throttle(0.3f), Throttle(0.3f), false, false}),
                         CaseName{});

TEST_F(CarLook, EachCarHasItsOwnBrakeLamps) {
    Engine& e = engine.Get();
    GameObject& other = e.Instantiate(*CarLineup::Templates(e, CarLineup::Meshes()).at(0).Get(),
                                      glm::vec3(5.0f, 0.6f, 0.0f), glm::quat(1, 0, 0, 0));
    pedals.inputs = Throttle(0.6f);
    engine.StepSeconds(1.0f);
    pedals.inputs = Brake(1.0f);
    engine.StepSeconds(0.2f);
    auto emission = [](GameObject& c) {
        return c.FindChild("Body/TailLamps")->GetComponent<MeshRenderer>()->sharedMaterial->GetColor("_EmissionColor");
    };
    EXPECT_GT(emission(*car).r, emission(other).r + 0.3f) << "only the braking car's lamps burn brighter";
}

} // namespace
} // namespace vornask::test
