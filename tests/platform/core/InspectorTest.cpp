// The inspector: the fields a component lists in VORNASK_COMPONENT, as JSON.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "platform/core/FieldJson.h"

namespace vornask::test {
namespace {

using nlohmann::json;

// Checks how a component's listed fields turn into JSON, both all at once through FieldsToJson and
// one by one through ReadField. Dashboard holds values of many kinds, plus one field that is not
// listed, and the fixture points two of its references at live objects. An enum comes out as its
// number, an object reference as a name, and an empty reference as null.
enum class Gear { Reverse = -1, Neutral = 0, First = 1 };

class Dashboard : public Component {
    VORNASK_COMPONENT(Dashboard, laps, speed, driver, boosting, splits, colour, gear, target, owner, nothing)
public:
    int laps = 3;
    float speed = 12.5f;
    std::string driver = "Mira";
    bool boosting = true;
    std::vector<int> splits{31, 29};
    glm::vec3 colour{0.5f, 1.0f, 0.0f};
    Gear gear = Gear::Reverse;
    Ref<GameObject> target;
    Ref<Component> owner;
    Ref<GameObject> nothing;
    int notListed = 7;
};

class Inspector : public ::testing::Test {
protected:
    Inspector()
        : dash(t.Get().CreateObject("Dash").AddComponent<Dashboard>()), rival(t.Get().CreateObject("Rival")) {
        dash.target = Ref<GameObject>(rival);
        dash.owner = Ref<Component>(dash);
    }
    // Declared first because members are built in this order, and dash and rival are made by t.
    TestEngine t;
    Dashboard& dash;
    GameObject& rival;
};

TEST_F(Inspector, FieldsToJsonPrintsEveryListedField) {
    // The fractions are ones a float holds exactly, such as 12.5, so the comparison needs no
    // tolerance.
    json expected = {{"laps", 3},
                     {"speed", 12.5},
                     {"driver", "Mira"},
                     {"boosting", true},
                     {"splits", {31, 29}},
                     {"colour", {0.5, 1.0, 0.0}},
                     {"gear", -1},
                     {"target", "Rival"},
                     {"owner", "Dash.Dashboard"},
                     {"nothing", nullptr}};

    EXPECT_EQ(FieldsToJson(dash), expected);
}

TEST_F(Inspector, ReadFieldFindsListedFieldsOnly) {
    dash.laps = 4;

    ASSERT_TRUE(ReadField(dash, "laps").has_value());
    EXPECT_EQ(*ReadField(dash, "laps"), json(4));
    EXPECT_EQ(*ReadField(dash, "driver"), json("Mira"));
    // An unlisted name gives no value at all, which is not the same as the JSON null of an empty
    // reference.
    EXPECT_FALSE(ReadField(dash, "notListed").has_value());
    EXPECT_FALSE(ReadField(dash, "Laps").has_value());
}

TEST_F(Inspector, RefReadsNullOnceItsTargetIsFreed) {
    t.Get().Destroy(rival);
    EXPECT_EQ(*ReadField(dash, "target"), json("Rival")); // still there this frame
    t.Step(1);

    EXPECT_EQ(*ReadField(dash, "target"), json(nullptr));
}

} // namespace
} // namespace vornask::test
