// A picture of a city street: looking up the first stretch of the city blocks from beside
// the road, rendered offscreen with its traffic and pedestrians and again with them
// switched off. Where each traffic car and pedestrian in view stands, the two pictures
// differ (they are drawn, and drawn where they are), and a good share of the picture
// changes. Both pictures are kept in the test's build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/geometric.hpp>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "drive/RagdollSwitcher.h"
#include "flow/FlowFixture.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Picture {
    std::vector<std::uint8_t> rgba; // rows from the top
    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

class StreetPictureTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
    }
    Picture Take(OffscreenRenderer& renderer, const std::string& keepAs) {
        Picture picture;
        std::string error;
        EXPECT_TRUE(renderer.Capture(E(), kWidth, kHeight, picture.rgba, error)) << error;
        EXPECT_TRUE(PngWriter::Write((std::filesystem::path(VORNASK_TEST_BINARY_DIR) / keepAs).string(), kWidth, kHeight,
                                     picture.rgba, error))
            << error;
        return picture;
    }
    // Where a world point shows in the picture; false when it is behind the camera or off it.
    bool OnPicture(const glm::vec3& point, glm::ivec2& pixel) {
        Camera& camera = *Camera::Main(E());
        glm::vec4 clip = camera.ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * camera.ViewMatrix() * glm::vec4(point, 1.0f);
        if (clip.w <= 0.1f) return false;
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        pixel = {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
        return pixel.x > 4 && pixel.x < kWidth - 4 && pixel.y > 4 && pixel.y < kHeight - 4;
    }
};

TEST_F(StreetPictureTest, TrafficAndPedestriansAreDrawnOnTheStreet) {
    run->LoadNow("MainGameSceneCity");
    run->Step();
    run->StepSeconds(0.5f); // the traffic sets off, the pedestrians stroll
    // A fixed view from the pavement's edge up the street, the HUD out of the way.
    GameObject* rig = E().FindWithTag("VHCCam");
    ASSERT_NE(rig, nullptr);
    rig->GetComponent<VehicleCamera>()->SetEnabled(false);
    rig->GetTransform().SetPosition({-2.5f, 2.4f, 20.0f});
    rig->GetTransform().LookAt({5.0f, 1.0f, 75.0f});
    Camera::Main(E())->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    Camera::Main(E())->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    At("GameplayCanvas").SetActive(false);
    run->Step();
    OffscreenRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Start(error)) << error;

    // What stands in view, closer than 80 m: its middle, a metre up for a car, at the
    // chest for a person.
    std::vector<glm::ivec2> shown;
    glm::ivec2 pixel;
    auto note = [&](const glm::vec3& at) {
        if (glm::distance(at, rig->GetTransform().Position()) < 80.0f && OnPicture(at, pixel)) shown.push_back(pixel);
    };
    int cars = 0, people = 0;
    for (GameObject* car : E().FindAllWithTag("Traffic")) {
        const std::size_t before = shown.size();
        note(car->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
        cars += shown.size() > before ? 1 : 0;
    }
    for (GameObject* group : E().FindAllWithTag("PedsHolder"))
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            const std::size_t before = shown.size();
            note(group->Child(i).GetTransform().Position() + glm::vec3(0.0f, 1.2f, 0.0f));
            people += shown.size() > before ? 1 : 0;
        }
    ASSERT_GE(cars, 2);
    ASSERT_GE(people, 2);

    const Picture with = Take(renderer, "street-with-traffic.png");
    for (const char* root : {"Traffic", "TrafficLanes"}) At(root).SetActive(false);
    for (GameObject* group : E().FindAllWithTag("PedsHolder")) group->SetActive(false);
    const Picture without = Take(renderer, "street-without-traffic.png");

    for (const glm::ivec2& p : shown) {
        // Somewhere in the few pixels round the point the picture changed.
        bool changed = false;
        for (int dy = -2; dy <= 2 && !changed; ++dy)
            for (int dx = -2; dx <= 2 && !changed; ++dx) {
                const glm::ivec3 a = with.At(p.x + dx, p.y + dy), b = without.At(p.x + dx, p.y + dy);
                changed = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
        EXPECT_TRUE(changed) << "nothing drawn at (" << p.x << ", " << p.y << ")";
    }
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec3 a = with.At(x, y), b = without.At(x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
        }
    EXPECT_GT(differing, kWidth * kHeight / 200) << "only " << differing << " pixels differ";
}

} // namespace
} // namespace vornask::test
