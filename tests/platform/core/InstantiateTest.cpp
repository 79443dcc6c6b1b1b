// Templates and Instantiate: copy names, re-pointed references, shared data, the
// copy's lifecycle, and the copy's pose.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Copies objects with Engine::Instantiate and checks what the copy shares with its original and
// what it gets for itself. BuildCar makes the same small hierarchy as a template or as a scene
// object, and the tests that use it run once for each. References to parts inside the hierarchy
// must lead to the copy's parts, while outside references and shared data stay the same. Later
// tests cover the silence of templates and the copy's place in the world, which must be settled
// before its Awake runs.
struct Paint {
    glm::vec3 colour{1.0f, 0.0f, 0.0f};
};

class CarBody : public Component {
    // paint is not in this list, yet the copy is still expected to hold the same pointer.
    VORNASK_COMPONENT(CarBody, speed, wheel, wheelRecorder, garage, self, wheels)
public:
    int speed = 0;
    Ref<GameObject> wheel;       // inside the copied hierarchy
    Ref<Recorder> wheelRecorder; // a component inside it
    Ref<GameObject> garage;      // outside it
    Ref<CarBody> self;
    std::vector<Ref<GameObject>> wheels;
    std::shared_ptr<Paint> paint = std::make_shared<Paint>(); // shared by every copy
};

// Builds "Car" (body + recorder) with a "Wheel" child, as a template or a scene object.
GameObject& BuildCar(Engine& engine, bool asTemplate, GameObject& garage) {
    GameObject& car = asTemplate ? engine.CreateTemplate("Car") : engine.CreateObject("Car");
    AddRecorder(car);
    GameObject& wheel = car.CreateChild("Wheel");
    Recorder& wheelRecorder = AddRecorder(wheel);
    // Added after the wheel and its recorder, since the references below need them to exist.
    CarBody& body = car.AddComponent<CarBody>();
    body.speed = 5;
    body.wheel = Ref<GameObject>(wheel);
    body.wheelRecorder = Ref<Recorder>(wheelRecorder);
    body.garage = Ref<GameObject>(garage);
    body.self = Ref<CarBody>(body);
    body.wheels = {Ref<GameObject>(wheel)};
    return car;
}

class InstantiateCopy : public ::testing::TestWithParam<bool> {}; // true: from a template

TEST_P(InstantiateCopy, CopyIsRenamedRepointedAndSharesData) {
    TestEngine t;
    Engine& engine = t.Get();
    GameObject& garage = engine.CreateObject("Garage");
    GameObject& original = BuildCar(engine, GetParam(), garage);
    CarBody& originalBody = *original.GetComponent<CarBody>();
    t.Step(1);

    GameObject& copy = engine.Instantiate(original);

    EXPECT_EQ(copy.Name(), "Car(Clone)");
    EXPECT_FALSE(copy.IsTemplate());
    // A template belongs to no scene, so the copy cannot take its scene from there: it goes into
    // the active one.
    EXPECT_EQ(copy.GetScene(), t.Scenes().ActiveScene());
    ASSERT_EQ(copy.ChildCount(), 1u);
    GameObject& copyWheel = copy.Child(0);
    EXPECT_EQ(copyWheel.Name(), "Wheel");
    CarBody* body = copy.GetComponent<CarBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, &originalBody);
    EXPECT_EQ(body->speed, 5);
    // wheel, wheelRecorder, self and the entry of wheels all lie inside the copied tree, so each
    // must lead to its counterpart in the copy; garage lies outside and keeps its target.
    EXPECT_EQ(body->wheel.Get(), &copyWheel);
    EXPECT_EQ(body->wheelRecorder.Get(), copyWheel.GetComponent<Recorder>());
    EXPECT_EQ(body->self.Get(), body);
    ASSERT_EQ(body->wheels.size(), 1u);
    EXPECT_EQ(body->wheels[0].Get(), &copyWheel);
    EXPECT_EQ(body->garage.Get(), &garage);
    EXPECT_EQ(body->paint.get(), originalBody.paint.get());
    // The original still points at its own parts.
    EXPECT_EQ(originalBody.wheel.Get(), &original.Child(0));
    EXPECT_EQ(originalBody.self.Get(), &originalBody);
}

TEST_P(InstantiateCopy, CopyGetsItsOwnLifecycle) {
    TestEngine t;
    Engine& engine = t.Get();
    GameObject& garage = engine.CreateObject("Garage");
    GameObject& original = BuildCar(engine, GetParam(), garage);
    t.Step(3);
    if (GetParam()) {
        EXPECT_THAT(t.Hooks(), IsEmpty()); // template components get no calls
    }
    // Drops the calls the scene object got while starting, so that the list below holds the copy's
    // alone.
    t.Hooks().clear();
    // The first Awake of the copy already sees the whole copy, references re-pointed.
    bool completeInAwake = false;
    // The handler is set on the original and travels with the copied Recorder, so self is the copy
    // here. A scene original has already woken and will not run it.
    original.GetComponent<Recorder>()->onAwake = [&](Recorder& self) {
        GameObject& copy = self.GetGameObject();
        CarBody* body = copy.GetComponent<CarBody>();
        completeInAwake = body && copy.ChildCount() == 1 && body->wheel.Get() == &copy.Child(0) &&
                          copy.Child(0).GetComponent<Recorder>() != nullptr;
    };

    engine.Instantiate(original);
    t.Step(1);

    EXPECT_TRUE(completeInAwake);
    // Awake and OnEnable come parent first during Instantiate; the Starts follow in the next
    // frame, once the whole copy is awake.
    EXPECT_THAT(t.Hooks(), ElementsAre("Car(Clone).Awake", "Car(Clone).OnEnable", "Wheel.Awake", "Wheel.OnEnable",
                                       "Car(Clone).Start", "Wheel.Start"));
}

INSTANTIATE_TEST_SUITE_P(Sources, InstantiateCopy, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Template" : "SceneObject"; });

TEST(Instantiate, TemplateComponentsGetNoCallsEvenWhenToggled) {
    TestEngine t;
    GameObject& crate = t.Get().CreateTemplate("Crate");
    // The true flag makes the recorder note its per-frame calls as well, so an empty list after
    // three frames rules those out too.
    Recorder& recorder = AddRecorder(crate, true);
    crate.SetActive(false);
    crate.SetActive(true);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    t.Get().Destroy(crate); // ignored for templates
    t.Step(3);

    EXPECT_THAT(t.Hooks(), IsEmpty());
    EXPECT_FALSE(crate.IsDestroyed());
    EXPECT_EQ(crate.GetScene(), nullptr);
    EXPECT_EQ(t.Get().Find("Crate"), nullptr); // templates are outside every scene
}

TEST(Instantiate, PositionAndRotationAreSetBeforeTheCopyWakes) {
    TestEngine t;
    GameObject& cone = t.Get().CreateTemplate("Cone");
    cone.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Recorder& recorder = AddRecorder(cone);
    glm::vec3 positionInAwake{0.0f};
    glm::vec3 forwardInAwake{0.0f};
    recorder.onAwake = [&](Recorder& self) {
        positionInAwake = self.GetTransform().Position();
        forwardInAwake = self.GetTransform().Forward();
    };
    const glm::quat yaw90 = Transform::EulerToQuat({0.0f, 90.0f, 0.0f});

    // The given pose replaces the template's local (1, 2, 3) instead of adding to it.
    GameObject& copy = t.Get().Instantiate(cone, glm::vec3(10.0f, 0.0f, 5.0f), yaw90);

    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(10.0f, 0.0f, 5.0f));
    EXPECT_EQ(positionInAwake, glm::vec3(10.0f, 0.0f, 5.0f));
    // A yaw of 90 degrees leaves forward along +X. The tolerance covers rounding in the rotation,
    // which the position does not go through.
    EXPECT_NEAR(forwardInAwake.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forwardInAwake.z, 0.0f, 1e-5f);
    EXPECT_EQ(cone.GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

struct PoseCase {
    const char* name;
    bool fromTemplate;
    bool underParent; // the copy goes under a parent at (10, 0, 0)
    // Where the copy must end up: under the stand, 10 + 1 = 11 on x. A scene original already
    // stands at 11 as the stand's child, and keeps that when copied without a parent.
    glm::vec3 worldPosition;
};

class InstantiatePose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(InstantiatePose, CopyPlacement) {
    const PoseCase& c = GetParam();
    TestEngine t;
    Engine& engine = t.Get();
    GameObject& stand = engine.CreateObject("Stand");
    stand.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // The original sits at local (1, 2, 3): a template root, or a child of the stand.
    GameObject& original = c.fromTemplate ? engine.CreateTemplate("Trophy") : stand.CreateChild("Trophy");
    original.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});

    // A null parent puts the copy at the root; it does not fall back to the original's own parent.
    GameObject& copy = engine.Instantiate(original, c.underParent ? &stand : nullptr);

    EXPECT_EQ(copy.Parent(), c.underParent ? &stand : nullptr);
    EXPECT_EQ(copy.GetTransform().Position(), c.worldPosition);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstantiatePose,
                         ::testing::Values(PoseCase{"TemplateAtRoot", true, false, {1.0f, 2.0f, 3.0f}},
                                           PoseCase{"TemplateUnderParent", true, true, {11.0f, 2.0f, 3.0f}},
                                           PoseCase{"SceneObjectKeepsWorldPose", false, false, {11.0f, 2.0f, 3.0f}}),
                         CaseName{});

} // namespace
} // namespace vornask::test
