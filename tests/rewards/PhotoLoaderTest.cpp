// The gallery photo: a picked 2:1 PNG on a quad in front of the camera for five seconds;
// every kind of bad file ending with its one log line and nothing on screen; a cancelled
// pick ending quietly. The desktop's chooser is a stand-in script that answers a path.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "flow/FlowFixture.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/GalleryPicker.h"
#include "rewards/PhotoLoader.h"
#include "support/CaseName.h"
#include "support/FakeZenity.h"
#include "support/TestPictures.h"

namespace vornask::test {
namespace {

class PhotoLoaderTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        GameObject& camera = E().CreateObject("Main Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.AddComponent<Camera>();
        camera.GetTransform().SetPositionAndRotation({1.0f, 1.5f, -4.0f}, Transform::EulerToQuat({10.0f, 30.0f, 0.0f}));
        view = &camera.GetTransform();
        photos = &E().CreateObject("PhotoLoader").AddComponent<PhotoLoader>();
        run->Step();
    }
    GalleryPicker& Gallery() { return *E().GetServices().Get<GalleryPicker>(); }
    GameObject* Quad() { return E().Find(PhotoLoader::kQuadName); }
    // Picks `path` through the chooser and waits until the pick and its load are over.
    void PickAnswering(const std::string& path) {
        FakeZenity zenity(FakeZenity::Answering(path));
        photos->PickImageDelayed();
        ASSERT_TRUE(run->StepUntil([this] { return !Gallery().Picking() && !Gallery().Loading(); }));
        run->Step();
    }

    Transform* view = nullptr;
    PhotoLoader* photos = nullptr;
    TempFolder folder;
};

TEST_F(PhotoLoaderTest, AWidePictureShowsOnAHalfHighQuadForFiveSeconds) {
    PickAnswering(folder.Write("wide.png", QuartersPng(256, 128)));
    GameObject* quad = Quad();
    ASSERT_NE(quad, nullptr);
    const Transform& place = quad->GetTransform();
    EXPECT_EQ(place.LocalScale(), glm::vec3(1.0f, 0.5f, 1.0f));
    const glm::vec3 expected = view->Position() + view->Forward() * PhotoLoader::kDistance;
    EXPECT_LT(glm::length(place.Position() - expected), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(place.Rotation(), view->Rotation())), 0.9999f); // facing as the camera does
    const MeshRenderer* renderer = quad->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    std::shared_ptr<Texture> texture = renderer->sharedMaterial->GetTexture("_MainTex");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 128);
    EXPECT_TRUE(run->Problems().empty());

    std::weak_ptr<Texture> held = texture;
    texture.reset();
    run->StepSeconds(PhotoLoader::kShowSeconds - 0.2f);
    EXPECT_NE(Quad(), nullptr);
    run->StepSeconds(0.4f);
    EXPECT_EQ(Quad(), nullptr);
    EXPECT_TRUE(held.expired()); // the texture went with it
}

TEST_F(PhotoLoaderTest, ALargePictureComesDownToTheLimit) {
    PickAnswering(folder.Write("large.png", QuartersPng(1600, 800)));
    ASSERT_NE(Quad(), nullptr);
    std::shared_ptr<Texture> texture = Quad()->GetComponent<MeshRenderer>()->sharedMaterial->GetTexture("_MainTex");
    EXPECT_EQ(texture->Width(), PhotoLoader::kMaxSize);
    EXPECT_EQ(texture->Height(), PhotoLoader::kMaxSize / 2);
    EXPECT_EQ(Quad()->GetTransform().LocalScale(), glm::vec3(1.0f, 0.5f, 1.0f));
}

struct BadFileCase {
    std::string name;
    std::function<std::string(const TempFolder&)> make; // the file, and the path the player picks
    std::string logged;                                 // the path as the log writes it; empty: as picked
};

const std::string kGood = QuartersPng(64, 32);

class BadPhoto : public PhotoLoaderTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadPhoto, EndsWithItsLogLineAndShowsNothing) {
    const std::string path = GetParam().make(folder);
    const std::string logged = GetParam().logged.empty() ? path : folder.Path() + GetParam().logged;
    PickAnswering(path);
    EXPECT_EQ(Quad(), nullptr);
    EXPECT_EQ(run->Problems(), (std::vector<std::string>{"Couldn't load texture from " + logged}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhoto,
    ::testing::Values(
        BadFileCase{"Missing", [](const TempFolder& f) { return f.Path() + "/gone.png"; }, ""},
        BadFileCase{"NotAPng", [](const TempFolder& f) { return f.Write("words.png", "hello, this is text"); }, ""},
        BadFileCase{"Truncated", [](const TempFolder& f) { return f.Write("cut.png", kGood.substr(0, kGood.size() - 40)); }, ""},
        BadFileCase{"HugeHeader", [](const TempFolder& f) { return f.Write("huge.png", ClaimingPng(60000, 60000)); }, ""},
        BadFileCase{"AFolder", [](const TempFolder& f) { return f.Path(); }, ""},
        BadFileCase{"ShellCharacters", [](const TempFolder& f) { return f.Path() + "/$(touch x); `y` 'z'.png"; }, ""},
        // A tab in the path: refused, and written so that it cannot break the log's lines.
        BadFileCase{"ControlCharacter", [](const TempFolder& f) { return f.Write("tab\tname.png", kGood); },
                    "/tab\\x09name.png"}),
    CaseName{});

TEST_F(PhotoLoaderTest, ACancelledPickEndsQuietly) {
    FakeZenity zenity("exit 1");
    photos->PickImageDelayed();
    ASSERT_TRUE(run->StepUntil([this] { return !Gallery().Picking(); }));
    run->Step(5);
    EXPECT_EQ(Quad(), nullptr);
    EXPECT_TRUE(run->Problems().empty());
}

TEST_F(PhotoLoaderTest, ThePhotoLoaderGoneBeforeThePickEndsLeavesNothingBehind) {
    FakeZenity zenity(FakeZenity::Answering(folder.Write("wide.png", QuartersPng(64, 32))));
    photos->PickImageDelayed();
    E().Destroy(photos->GetGameObject());
    ASSERT_TRUE(run->StepUntil([this] { return !Gallery().Picking() && !Gallery().Loading(); }));
    run->Step(2);
    EXPECT_EQ(Quad(), nullptr);
    EXPECT_TRUE(run->Problems().empty());
}

} // namespace
} // namespace vornask::test
