// The drive's HUD read-outs and the results' plot as the player sees them: the drift
// park rendered offscreen at 1280x720, in English and in Arabic, and each read-out looked
// for on the picture where its widget is (text drawn in the gate and timer boxes, the
// road and the car's arrow on the minimap, the arrow to an off-screen gate, the ghost car
// see-through, the plot's two lines). The pictures are kept
// in the test's build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/matrix.hpp>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "drive/CarsHolder.h"
#include "drive/DriveInfoHud.h"
#include "drive/GhostCar.h"
#include "drive/RunReport.h"
#include "drive/RunReportCard.h"
#include "drive/checkpoint.h"
#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicShaper.h"
#include "platform/ui/text/Utf8.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kScale = kWidth / 1920.0f; // pixels a canvas unit

struct Picture {
    std::vector<std::uint8_t> rgba; // rows from the top
    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

struct Box {
    int x0, y0, x1, y1; // pixels, rows from the top
};

class DriveInfoPictureTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        std::string error;
        ASSERT_TRUE(renderer.Start(error)) << error;
    }
    // The drift park in the player's language (0 Arabic, 1 English), a little after the start.
    void Drive(int language) {
        PlayerInventory::Instance()->SetLanguage(language);
        run->LoadNow("MainGameScene");
        run->Step();
        run->StepSeconds(1.5f);
    }
    Picture Take(const std::string& keepAs) {
        Picture picture;
        std::string error;
        EXPECT_TRUE(renderer.Capture(E(), kWidth, kHeight, picture.rgba, error)) << error;
        EXPECT_TRUE(PngWriter::Write((std::filesystem::path(VORNASK_TEST_BINARY_DIR) / keepAs).string(), kWidth, kHeight,
                                     picture.rgba, error))
            << error;
        return picture;
    }
    // Where a widget is drawn on the picture.
    Box Where(const std::string& path) {
        const UiRect rect = At(path).GetComponent<RectTransform>()->WorldRect();
        return {static_cast<int>(rect.min.x * kScale), static_cast<int>(kHeight - rect.max.y * kScale),
                static_cast<int>(rect.max.x * kScale), static_cast<int>(kHeight - rect.min.y * kScale)};
    }
    template <class F> static int Count(const Picture& picture, Box box, F&& is) {
        int count = 0;
        for (int y = std::max(0, box.y0); y < std::min(kHeight, box.y1); ++y)
            for (int x = std::max(0, box.x0); x < std::min(kWidth, box.x1); ++x) count += is(picture.At(x, y)) ? 1 : 0;
        return count;
    }
    static bool White(glm::ivec3 c) { return c.r > 215 && c.g > 215 && c.b > 215; }
    static int Differing(const Picture& a, const Picture& b, Box box) {
        int count = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                glm::ivec3 p = a.At(x, y), q = b.At(x, y);
                count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
            }
        return count;
    }
    static std::string Arabic(const std::string& raw) { return ArabicShaper::Shape(raw, {true, true}); }

    OffscreenRenderer renderer;
};

TEST_F(DriveInfoPictureTest, TheHudShowsTheGateTheTimerAndTheMinimapInBothLanguages) {
    Drive(1);
    const Picture english = Take("hud-english.png");
    const Box gate = Where("GameplayCanvas/DriveInfo/GateProgress");
    const Box timer = Where("GameplayCanvas/DriveInfo/LapTimer");
    const Box map = Where("GameplayCanvas/DriveInfo/Minimap/Map");
    const Box car = Where("GameplayCanvas/DriveInfo/Minimap/Map/Car");
    EXPECT_EQ(At("GameplayCanvas/DriveInfo/GateProgress").GetComponent<Text>()->text, "Gate 1 / 18");
    EXPECT_GT(Count(english, gate, White), 150) << "no text in the gate's box";
    EXPECT_GT(Count(english, timer, White), 150) << "no text in the timer's box";
    // The road: the map picture's light blue, well inside the map's box.
    const int road = Count(english, map, [](glm::ivec3 c) { return c.b > 140 && c.b > c.r + 35; });
    EXPECT_GT(road, 400) << "no road on the minimap";
    EXPECT_GT(Count(english, car, White), 20) << "no car arrow on the minimap";
    EXPECT_GT(car.x0, map.x0);
    EXPECT_LT(car.x1, map.x1);

    Drive(0);
    const Picture arabic = Take("hud-arabic.png");
    const Text& gateText = *At("GameplayCanvas/DriveInfo/GateProgress").GetComponent<Text>();
    EXPECT_TRUE(gateText.displayOrder);
    EXPECT_EQ(gateText.text, Arabic("البوابة 1 / 18"));
    EXPECT_GT(Count(arabic, gate, White), 150) << "no Arabic text in the gate's box";
    EXPECT_GT(Differing(english, arabic, gate), 100) << "the gate's box reads the same in both languages";
    EXPECT_GT(Count(arabic, map, [](glm::ivec3 c) { return c.b > 140 && c.b > c.r + 35; }), 400);
}

// The HUD's captions in the profile's language: the English captions, or their Arabic
// twins drawn in their place; and the lap timer in Arabic with its Eastern digits in left
// to right order and the Arabic decimal point.
TEST_F(DriveInfoPictureTest, TheHudsCaptionsReadInThePlayersLanguage) {
    // Drawn while driving on the keys, then the pedals' (shown after a touch).
    const std::vector<std::string> shown = {"DriftPanel/DriftCard/DriftLabel", "TotalCard/TotalLabel", "HealthBar/Caption",
                                            "NitroBar/Caption", "Speed/Unit"};
    const std::vector<std::string> pedals = {"Pedals/Gas/Text", "Pedals/Brake/Text", "Pedals/Handbrake/Text", "Pedals/Nitro/Text"};
    Drive(1);
    const Picture english = Take("hud-captions-english.png");
    for (const std::vector<std::string>* list : {&shown, &pedals})
        for (const std::string& caption : *list) {
            const std::string path = "GameplayCanvas/" + caption;
            EXPECT_TRUE(At(path).ActiveSelf()) << path;
            EXPECT_FALSE(At(path + "Ar").ActiveSelf()) << path;
        }
    Drive(0);
    const Picture arabic = Take("hud-captions-arabic.png");
    for (const std::vector<std::string>* list : {&shown, &pedals})
        for (const std::string& caption : *list) {
            const std::string path = "GameplayCanvas/" + caption;
            EXPECT_FALSE(At(path).ActiveSelf()) << path;
            EXPECT_TRUE(At(path + "Ar").ActiveSelf()) << path;
            EXPECT_TRUE(At(path + "Ar").GetComponent<Text>()->displayOrder) << path;
        }
    for (const std::string& caption : shown) {
        const std::string path = "GameplayCanvas/" + caption + "Ar";
        EXPECT_GT(Count(arabic, Where(path), [](glm::ivec3 c) { return c.r > 200 || c.r < 40; }), 20) << "nothing drawn: " << path;
        EXPECT_GT(Differing(english, arabic, Where(path)), 20) << "reads the same in both languages: " << path;
    }
    const std::u32string timer =
        Utf8::Decode(At("GameplayCanvas/DriveInfo/LapTimer").GetComponent<Text>()->text).codePoints;
    EXPECT_EQ(timer.substr(0, 5), U"\u0660:\u0660\u0661\u066B") << "1.5 s in, left to right, Arabic point";
}

// The arrow to an off-screen gate runs along the screen's edges without covering the
// minimap or the total: the gate is put at points off the screen all round the right
// half, from below to above, and the arrow looked for each time.
TEST_F(DriveInfoPictureTest, TheEdgeArrowKeepsClearOfTheMinimapAndTheTotal) {
    Drive(1);
    DriveInfoHud& info = *At("GameplayCanvas/DriveInfo").GetComponent<DriveInfoHud>();
    ASSERT_FALSE(info.gates.empty());
    const UiRect map = At("GameplayCanvas/DriveInfo/Minimap").GetComponent<RectTransform>()->WorldRect();
    const UiRect total = At("GameplayCanvas/TotalCard").GetComponent<RectTransform>()->WorldRect();
    auto apart = [](const UiRect& a, const UiRect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    int besideTheMap = 0; // places where the arrow would have covered the map or the total
    for (float across : {1.4f, 3.0f})
        for (float up = -1.5f; up <= 1.5f; up += 0.05f) {
            const Camera& camera = *Camera::Main(E());
            const glm::mat4 toClip = camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix();
            const glm::vec4 world = glm::inverse(toClip) * glm::vec4(across, up, 0.5f, 1.0f);
            info.gates[0] = glm::vec3(world) / world.w;
            run->Step();
            const std::string where = std::to_string(across) + ", " + std::to_string(up);
            ASSERT_TRUE(Active("GameplayCanvas/DriveInfo/GatePointer/Pointer")) << where;
            RectTransform& pointer = *At("GameplayCanvas/DriveInfo/GatePointer/Pointer").GetComponent<RectTransform>();
            const UiRect arrow = pointer.WorldRect();
            EXPECT_TRUE(apart(arrow, map)) << "over the minimap at " << where;
            EXPECT_TRUE(apart(arrow, total)) << "over the total at " << where;
            EXPECT_TRUE(arrow.min.x >= 0.0f && arrow.max.x <= 1920.0f && arrow.min.y >= 0.0f && arrow.max.y <= 1080.0f) << where;
            const EdgePointer plain = DriveInfoHud::PointAt(toClip * glm::vec4(info.gates[0], 1.0f), {1920.0f, 1080.0f}, 70.0f);
            const glm::vec2 centre = plain.position + glm::vec2(960.0f, 540.0f);
            const UiRect unmoved{centre - pointer.sizeDelta * 0.5f, centre + pointer.sizeDelta * 0.5f};
            if (apart(unmoved, map) && apart(unmoved, total)) continue;
            // Where it slid, the arrow is drawn at its new place, below the map or left of the total.
            if (++besideTheMap == 1) {
                const Picture picture = Take("hud-pointer-clear-of-map.png");
                const Box box = Where("GameplayCanvas/DriveInfo/GatePointer/Pointer");
                const int orange = Count(picture, box, [](glm::ivec3 c) { return c.r > 200 && c.g > 70 && c.g < 170 && c.b < 90; });
                EXPECT_GT(orange, 80) << "no arrow drawn where it slid to, at " << where;
            }
        }
    EXPECT_GT(besideTheMap, 5); // the sweep does pass the cards
}

// A gate far round the lap is out of view at the start: the arrow at the screen's edge
// shows, drawn where its widget is, and turned towards the gate's side of the screen.
TEST_F(DriveInfoPictureTest, AnOffScreenGateGetsAnArrowAtTheEdge) {
    Drive(1);
    checkpoint* gates = checkpoint::instance->Get();
    ASSERT_NE(gates, nullptr);
    gates->collidernum = 9;
    gates->currentcollider = checkpoint::GateName(9);
    run->Step();
    ASSERT_TRUE(Active("GameplayCanvas/DriveInfo/GatePointer/Pointer"));
    const Picture picture = Take("hud-pointer.png");
    const Box arrow = Where("GameplayCanvas/DriveInfo/GatePointer/Pointer");
    const int orange = Count(picture, arrow, [](glm::ivec3 c) { return c.r > 200 && c.g > 70 && c.g < 170 && c.b < 90; });
    EXPECT_GT(orange, 80) << "no arrow drawn at the pointer's place";
    // It sits against an edge of the screen.
    const bool onEdge = arrow.x0 < 80 || arrow.x1 > kWidth - 80 || arrow.y0 < 80 || arrow.y1 > kHeight - 80;
    EXPECT_TRUE(onEdge) << arrow.x0 << "," << arrow.y0 << " " << arrow.x1 << "," << arrow.y1;
    EXPECT_EQ(At("GameplayCanvas/DriveInfo/GateProgress").GetComponent<Text>()->text, "Gate 9 / 18");
}

// The ghost car beside the road ahead, drawn three ways: not at all, see-through, and
// with its materials made opaque. Where its body shows, the see-through picture differs
// from both and stays nearer the bare road than the opaque one: the road shows through.
TEST_F(DriveInfoPictureTest, TheGhostCarIsDrawnSeeThrough) {
    Drive(1);
    GameObject* player = E().FindWithTag("Player");
    auto* holder = E().FindObjectOfType<CarsHolder>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(holder, nullptr);
    const Transform& car = player->GetTransform();
    auto lap = std::make_shared<GhostLap>();
    lap->track = "MainGameScene";
    lap->paint = {1.0f, 0.05f, 0.05f, 1.0f};
    lap->lapTime = 10.0f;
    const glm::vec3 at = car.Position() + car.Forward() * 14.0f + car.Right() * 3.5f;
    lap->poses = {{at, car.Rotation()}};
    GhostCar& ghost = GhostCar::Build(*player->GetScene(), *holder->cars[0], lap);
    run->Step();
    Camera& camera = *Camera::Main(E());
    const glm::vec4 clip = camera.ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * camera.ViewMatrix() *
                           glm::vec4(at + glm::vec3(0.0f, 0.6f, 0.0f), 1.0f); // the car's middle
    ASSERT_GT(clip.w, 0.1f);
    const glm::ivec2 pixel{static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth),
                           static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight)};
    ASSERT_TRUE(pixel.x > 10 && pixel.x < kWidth - 10 && pixel.y > 10 && pixel.y < kHeight - 10);

    const Picture seeThrough = Take("ghost-see-through.png");
    for (MeshRenderer* part : ghost.GetGameObject().GetComponentsInChildren<MeshRenderer>()) {
        glm::vec4 color = part->sharedMaterial->Color();
        color.a = 1.0f;
        part->sharedMaterial->SetColor(color);
    }
    const Picture opaque = Take("ghost-opaque.png");
    ghost.GetGameObject().SetActive(false);
    const Picture none = Take("ghost-none.png");

    // A few pixels round a point, summed so one edge pixel cannot decide.
    auto sum = [&](const Picture& p, glm::ivec2 at) {
        glm::ivec3 total{0};
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) total += p.At(at.x + dx, at.y + dy);
        return total / 25;
    };
    auto apart = [](glm::ivec3 p, glm::ivec3 q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); };
    // Where the opaque car stands out most from the bare road near its middle is its body
    // (the glass, see-through on every car, would say little).
    glm::ivec2 body = pixel;
    for (int dy = -12; dy <= 12; dy += 2)
        for (int dx = -12; dx <= 12; dx += 2) {
            const glm::ivec2 at = pixel + glm::ivec2(dx, dy);
            if (apart(sum(none, at), sum(opaque, at)) > apart(sum(none, body), sum(opaque, body))) body = at;
        }
    const glm::ivec3 a = sum(none, body), b = sum(seeThrough, body), c = sum(opaque, body);
    EXPECT_GT(apart(a, c), 60) << "the opaque ghost does not show";
    auto text = [](glm::ivec3 p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); };
    EXPECT_GT(apart(a, b), 20) << "the see-through ghost does not show: road " << text(a) << ", ghost " << text(b)
                               << ", opaque " << text(c) << " at " << body.x << "," << body.y;
    EXPECT_GT(apart(b, c), 20) << "the ghost is drawn opaque";
    EXPECT_LT(apart(a, b), apart(a, c)) << "the see-through ghost covers the road more than the opaque one";
}

RunReport Report() {
    RunReport report;
    report.finished = true;
    report.time = 83.4f;
    report.total = 4200;
    report.drifts = 3;
    report.bestDrift = {2100, 52.0f, 3.4f};
    report.newBestTime = true;
    for (int i = 0; i <= 200; ++i) {
        const float d = static_cast<float>(i) * 5.0f;
        const bool drifting = (i / 25) % 2 == 1;
        report.plot.push_back({d, 60.0f + 40.0f * std::sin(i * 0.05f), drifting ? static_cast<float>(i % 25) * 80.0f : 0.0f, drifting});
    }
    return report;
}

TEST_F(DriveInfoPictureTest, TheResultsPlotShowsTheDriftScoreAndTheSpeedInBothLanguages) {
    for (int language : {1, 0}) {
        Drive(language);
        GameObject& panel = At("MenusCanvas/LevelComplete");
        panel.SetActive(true);
        auto* card = At("MenusCanvas/LevelComplete/RunReport").GetComponent<RunReportCard>();
        card->Fill(Report());
        run->Step();
        const Picture picture = Take(language == 1 ? "results-english.png" : "results-arabic.png");
        const Box plot = Where("MenusCanvas/LevelComplete/RunReport/Plot");
        const int gold = Count(picture, plot, [](glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.b < 120; });
        const int blue = Count(picture, plot, [](glm::ivec3 c) { return c.b > 200 && c.r < 160; });
        EXPECT_GT(gold, 200) << "no drift score line (language " << language << ")";
        EXPECT_GT(blue, 200) << "no speed line (language " << language << ")";
        // The plot's left and right halves both carry the speed line: it spans the lap.
        const Box left{plot.x0, plot.y0, (plot.x0 + plot.x1) / 2, plot.y1}, right{(plot.x0 + plot.x1) / 2, plot.y0, plot.x1, plot.y1};
        EXPECT_GT(Count(picture, left, [](glm::ivec3 c) { return c.b > 200 && c.r < 160; }), 50);
        EXPECT_GT(Count(picture, right, [](glm::ivec3 c) { return c.b > 200 && c.r < 160; }), 50);
        const Text& time = *At("MenusCanvas/LevelComplete/RunReport/LapTime").GetComponent<Text>();
        const Text& best = *At("MenusCanvas/LevelComplete/RunReport/NewBest").GetComponent<Text>();
        if (language == 1) {
            EXPECT_EQ(time.text, "1:23.4");
            EXPECT_EQ(best.text, "New best time!");
            EXPECT_TRUE(Active("MenusCanvas/LevelComplete/RunReport/Legend"));
        } else {
            EXPECT_EQ(best.text, Arabic("أفضل زمن جديد!"));
            EXPECT_TRUE(best.displayOrder);
            // The time and the drift's seconds in Eastern digits, left to right, with the
            // Arabic decimal point.
            EXPECT_EQ(Utf8::Decode(time.text).codePoints, U"\u0661:\u0662\u0663\u066B\u0664");
            const std::string drift = At("MenusCanvas/LevelComplete/RunReport/BestDrift").GetComponent<Text>()->text;
            EXPECT_NE(Utf8::Decode(drift).codePoints.find(U"\u0663\u066B\u0664"), std::u32string::npos);
            EXPECT_TRUE(Active("MenusCanvas/LevelComplete/RunReport/LegendAr"));
            EXPECT_FALSE(Active("MenusCanvas/LevelComplete/RunReport/Legend"));
        }
        EXPECT_GT(Count(picture, Where("MenusCanvas/LevelComplete/RunReport/NewBest"),
                        [](glm::ivec3 c) { return c.g > 200 && c.r < 150; }),
                  100)
            << "no \"new best\" on the card (language " << language << ")";
    }
}

} // namespace
} // namespace vornask::test
