// What glossy surfaces reflect: a mirror-like panel facing the camera shows the bright
// green wall behind the camera once a reflection probe has captured the room, shows the
// room as captured until the probe is refreshed, and a material that does not ask for
// the environment keeps reflecting the sky's gradient. Rendered offscreen (llvmpipe).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/ReflectionProbe.h"
#include "support/CaseName.h"
#include "support/RenderedPicture.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;
const glm::vec3 kPanel{0.0f, 1.5f, 0.0f};

struct PanelCase {
    std::string name;
    float glossiness;
    bool asksForEnvironment;
    bool reflectsTheWall; // the panel's middle reads green
};
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class ReflectionProbeTest : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
        Engine& e = engine.Get();
        QualitySettings::Of(e).SetQualityLevel(4);
        GameObject& camera = e.CreateObject("Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.GetTransform().SetPosition({0.0f, 1.5f, -4.0f});
        camera.GetTransform().LookAt(kPanel);
        camera.AddComponent<Camera>().fieldOfView = 40.0f;
        GameObject& sun = e.CreateObject("Sun");
        sun.GetTransform().LookAt(glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f)));
        sun.AddComponent<Light>().shadows = LightShadows::None;

        // The room the probe captures: a glowing wall behind the camera.
        GameObject& room = e.CreateObject("Room");
        GameObject& wall = room.CreateChild("Wall");
        wall.GetTransform().SetPosition({0.0f, 1.5f, -12.0f});
        wallMaterial = Material::Make("Unlit");
        wallMaterial->SetColor(glm::vec4(0.1f, 0.9f, 0.15f, 1.0f));
        wall.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box({40.0f, 30.0f, 0.5f})), wallMaterial);
        GameObject& probeObject = room.CreateChild("Probe");
        probeObject.GetTransform().SetPosition({0.0f, 1.5f, -1.0f});
        probe = &probeObject.AddComponent<ReflectionProbe>();
        probe->skybox = true;

        const PanelCase& c = GetParam();
        auto panelMaterial = Material::Standard({0.95f, 0.95f, 0.95f, 1.0f}, 1.0f, c.glossiness);
        if (c.asksForEnvironment) panelMaterial->SetFloat(Material::kEnvironmentMap, 1.0f);
        GameObject& panel = e.CreateObject("Panel");
        panel.GetTransform().SetPosition(kPanel + glm::vec3(0.0f, 0.0f, 0.05f));
        panel.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box({3.0f, 3.0f, 0.1f})), panelMaterial);
        engine.Step();
    }

    glm::vec3 PanelMiddle(const std::string& keepAs) {
        RenderedPicture picture = RenderedPicture::Take(renderer, engine.Get(), kWidth, kHeight);
        picture.Keep(VORNASK_TEST_BINARY_DIR, keepAs);
        return picture.Patch(picture.PixelOf(engine.Get(), kPanel), 3);
    }

    TestEngine engine;
    OffscreenRenderer renderer;
    ReflectionProbe* probe = nullptr;
    std::shared_ptr<Material> wallMaterial;
};

bool Green(const glm::vec3& c) { return c.g > c.r * 1.6f && c.g > c.b * 1.6f; }
bool Red(const glm::vec3& c) { return c.r > c.g * 1.6f && c.r > c.b * 1.6f; }

TEST_P(ReflectionProbeTest, PanelReflectsWhatTheProbeCaptured) {
    const PanelCase& c = GetParam();
    const glm::vec3 first = PanelMiddle("probe_" + c.name + ".png");
    EXPECT_EQ(Green(first), c.reflectsTheWall) << first.r << " " << first.g << " " << first.b;
    if (!c.reflectsTheWall) return;

    // Captured once: the wall turning red shows only after the probe is refreshed.
    wallMaterial->SetColor(glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    const glm::vec3 stale = PanelMiddle("probe_" + c.name + "_stale.png");
    EXPECT_TRUE(Green(stale)) << stale.r << " " << stale.g << " " << stale.b;
    probe->Refresh();
    const glm::vec3 fresh = PanelMiddle("probe_" + c.name + "_fresh.png");
    EXPECT_TRUE(Red(fresh)) << fresh.r << " " << fresh.g << " " << fresh.b;
}

INSTANTIATE_TEST_SUITE_P(Panels, ReflectionProbeTest,
                         ::testing::Values(PanelCase{"Mirror", 1.0f, true, true},
                                           // a satin finish still shows the wall's colour, blurred
                                           PanelCase{"Satin", 0.75f, true, true},
                                           PanelCase{"SkyGradientOnly", 1.0f, false, false}),
                         CaseName{});

} // namespace
} // namespace vornask::test
