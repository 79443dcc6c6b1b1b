// Find: by name and tag (active objects only), by path (inactive too), by component type.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Looks objects up in one small scene that mixes active, inactive and persistent objects, so that
// a lookup can be checked for what it must skip as well as what it must find. The fixture builds
// and loads the scene, then moves Music out of it, and keeps pointers for the tests to compare
// with. Beacon is an empty component that gives the search by type something to find.
class Beacon : public Component {
    VORNASK_COMPONENT(Beacon)
};

// Track: Player (tag Player), Ghost (tag Player, inactive), Pits/Crew (inactive)/Chief,
// and Music (tag Audio) in the persistent scene.
class Find : public ::testing::Test {
protected:
    Find() {
        // The builder runs when the scene loads, so the pointers it fills stay null until LoadNow
        // below.
        t.AddScene("Track", [this](Scene& scene) {
            player = &scene.CreateObject("Player");
            player->SetTag("Player");
            player->AddComponent<Beacon>();
            ghost = &scene.CreateObject("Ghost");
            ghost->SetTag("Player");
            ghost->AddComponent<Beacon>();
            ghost->SetActive(false);
            GameObject& pits = scene.CreateObject("Pits");
            GameObject& crew = pits.CreateChild("Crew");
            // Only Crew is switched off; Chief stays active itself but counts as inactive through
            // its parent.
            crew.SetActive(false);
            chief = &crew.CreateChild("Chief");
            chief->AddComponent<Beacon>();
            music = &scene.CreateObject("Music");
            music->SetTag("Audio");
        });
        t.LoadNow("Track");
        t.Get().MarkPersistent(*music);
    }

    GameObject* ByName(const std::string& name) { return t.Get().Find(name); }

    TestEngine t;
    GameObject* player = nullptr;
    GameObject* ghost = nullptr;
    GameObject* chief = nullptr;
    GameObject* music = nullptr;
};

TEST_F(Find, ByTagSeesActiveObjectsOnly) {
    EXPECT_EQ(t.Get().FindWithTag("Player"), player);
    EXPECT_THAT(t.Get().FindAllWithTag("Player"), ElementsAre(player));
    EXPECT_EQ(t.Get().FindWithTag("Audio"), music);

    player->SetActive(false);
    EXPECT_EQ(t.Get().FindWithTag("Player"), nullptr);
    ghost->SetActive(true);
    // Player is now inactive and Ghost active, so the same tag leads to the other object.
    EXPECT_EQ(t.Get().FindWithTag("Player"), ghost);
}

TEST_F(Find, ByNameSeesActiveObjectsOnly) {
    EXPECT_EQ(ByName("Player"), player);
    EXPECT_EQ(ByName("Music"), music); // in the persistent scene
    EXPECT_EQ(ByName("Ghost"), nullptr);
    EXPECT_EQ(ByName("Chief"), nullptr); // active itself, under an inactive parent
    EXPECT_EQ(ByName("Pits/Crew/Chief"), nullptr);
    EXPECT_EQ(ByName("Nobody"), nullptr);
}

TEST_F(Find, ByPathSeesInactiveObjects) {
    GameObject* pits = t.Get().FindByPath("Pits");
    ASSERT_NE(pits, nullptr);
    EXPECT_EQ(t.Get().FindByPath("Pits/Crew/Chief"), chief);
    // A leading slash makes no difference: the path still starts at a root object.
    EXPECT_EQ(t.Get().FindByPath("/Pits/Crew"), &pits->Child(0));
    EXPECT_EQ(t.Get().FindByPath("Ghost"), ghost);
    EXPECT_EQ(t.Get().FindByPath("Music"), music);
    EXPECT_EQ(t.Get().FindByPath("Crew"), nullptr); // not a root
    EXPECT_EQ(t.Get().FindByPath("Pits/Nobody"), nullptr);
    EXPECT_EQ(chief->Path(), "Pits/Crew/Chief");
}

TEST_F(Find, ByComponentTypeSkipsInactiveUnlessAsked) {
    EXPECT_EQ(t.Get().FindObjectOfType<Beacon>(), player->GetComponent<Beacon>());

    player->SetActive(false);

    EXPECT_EQ(t.Get().FindObjectOfType<Beacon>(), nullptr);
    // Three beacons qualify here and which one comes back is left open, hence the test for
    // non-null and the unordered match below.
    EXPECT_NE(t.Get().FindObjectOfType<Beacon>(true), nullptr);
    EXPECT_THAT(t.Get().FindObjectsOfType<Beacon>(true),
                UnorderedElementsAre(player->GetComponent<Beacon>(), ghost->GetComponent<Beacon>(),
                                     chief->GetComponent<Beacon>()));
    // Chief's beacon is skipped too, since Crew above it is inactive.
    EXPECT_TRUE(t.Get().FindObjectsOfType<Beacon>().empty());
}

} // namespace
} // namespace vornask::test
