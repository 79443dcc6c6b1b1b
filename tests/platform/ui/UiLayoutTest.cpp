// The layout direction: a reading row's children mirrored within it while the run lays
// out right to left (and only its direct children, and only then); a bar in such a row
// fills from the right and a slider there runs right to left, dragged and drawn.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ReadingRow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// A 1000-unit row at the canvas's left edge, and in it a label at the left, a choice at
// the right and a group holding one more widget.
class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& rowObject = run.Get().CreateObject("Row");
        row = &rowObject.AddComponent<RectTransform>();
        row->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 100.0f});
        label = &Child(rowObject, "Label", {-350.0f, 0.0f}, {200.0f, 60.0f});
        choice = &Child(rowObject, "Choice", {300.0f, 0.0f}, {240.0f, 60.0f});
        GameObject& group = Child(rowObject, "Group", {0.0f, 0.0f}, {400.0f, 80.0f}).GetGameObject();
        inner = &Child(group, "Inner", {-100.0f, 0.0f}, {100.0f, 40.0f});
    }
    RectTransform& Child(GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
        RectTransform& rect = parent.CreateChild(name).AddComponent<RectTransform>();
        rect.Place({0.5f, 0.5f}, at, size);
        return rect;
    }
    void MakeRow() { row->GetGameObject().AddComponent<ReadingRow>(); }
    void RightToLeft() { UiLayout::SetDirection(run.Get(), LayoutDirection::RightToLeft); }
    TestEngine run;
    RectTransform *row = nullptr, *label = nullptr, *choice = nullptr, *inner = nullptr;
};

struct PlaceCase {
    const char* name;
    bool row;         // the parent carries a ReadingRow
    bool rightToLeft; // the run's direction
    float labelMinX, choiceMinX, innerMinX; // canvas units
};

class LayoutPlaceTest : public UiLayoutTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LayoutPlaceTest, MirrorsOnlyAReadingRowsChildrenRightToLeft) {
    const PlaceCase& c = GetParam();
    if (c.row) MakeRow();
    if (c.rightToLeft) RightToLeft();
    EXPECT_FLOAT_EQ(label->WorldRect().min.x, c.labelMinX);
    EXPECT_FLOAT_EQ(choice->WorldRect().min.x, c.choiceMinX);
    EXPECT_FLOAT_EQ(inner->WorldRect().min.x, c.innerMinX);
    EXPECT_FLOAT_EQ(label->WorldRect().min.y, 510.0f); // heights never change
}

INSTANTIATE_TEST_SUITE_P(
    Ui, LayoutPlaceTest,
    ::testing::Values(
        // Left to right every place is as given: label 50..250, choice 680..920.
        PlaceCase{"RowLeftToRight", true, false, 50.0f, 680.0f, 350.0f},
        // Mirrored across the row's centre (500): label 750..950, choice 80..320; the
        // group is centred, so it stays, and what it holds keeps its own place in it.
        PlaceCase{"RowRightToLeft", true, true, 750.0f, 80.0f, 350.0f},
        // Without a ReadingRow the direction changes nothing.
        PlaceCase{"PlainRightToLeft", false, true, 50.0f, 680.0f, 350.0f}),
    CaseName());

TEST_F(UiLayoutTest, TheDirectionIsTheEnginesAndLeftToRightUntilSet) {
    EXPECT_EQ(UiLayout::DirectionOf(run.Get()), LayoutDirection::LeftToRight);
    RightToLeft();
    EXPECT_EQ(UiLayout::DirectionOf(run.Get()), LayoutDirection::RightToLeft);
    TestEngine other;
    EXPECT_EQ(UiLayout::DirectionOf(other.Get()), LayoutDirection::LeftToRight);
    UiLayout::SetDirection(run.Get(), LayoutDirection::LeftToRight);
    EXPECT_EQ(UiLayout::DirectionOf(run.Get()), LayoutDirection::LeftToRight);
}

TEST_F(UiLayoutTest, ABarInAMirroredRowFillsFromTheOtherSide) {
    MakeRow();
    Image& bar = label->GetGameObject().AddComponent<Image>();
    Image& upright = label->GetGameObject().AddComponent<Image>();
    upright.fillMethod = FillMethod::Vertical;
    upright.fillOrigin = Image::kOriginTop;
    EXPECT_EQ(bar.LaidOutFillOrigin(), Image::kOriginLeft);
    RightToLeft();
    EXPECT_EQ(bar.LaidOutFillOrigin(), Image::kOriginRight);
    bar.fillOrigin = Image::kOriginRight;
    EXPECT_EQ(bar.LaidOutFillOrigin(), Image::kOriginLeft);
    EXPECT_EQ(upright.LaidOutFillOrigin(), Image::kOriginTop); // only horizontal fills turn
}

// A text's side is where its reading starts or ends: mirrored with its row, a label
// against the right of its place leans against the left; centred and Auto stay.
TEST_F(UiLayoutTest, ATextInAMirroredRowSwapsItsSide) {
    MakeRow();
    Text& left = label->GetGameObject().AddComponent<Text>();
    left.alignment = TextAlignment::UpperLeft;
    Text& right = choice->GetGameObject().AddComponent<Text>();
    right.alignment = TextAlignment::Right;
    Text& centred = label->GetGameObject().CreateChild("Centred").AddComponent<Text>();
    Text& outside = inner->GetGameObject().AddComponent<Text>(); // in the group, not a row
    outside.alignment = TextAlignment::Left;
    EXPECT_EQ(left.LaidOutSide(), Text::Side::Left);
    EXPECT_EQ(right.LaidOutSide(), Text::Side::Right);
    RightToLeft();
    EXPECT_EQ(left.LaidOutSide(), Text::Side::Right);
    EXPECT_EQ(right.LaidOutSide(), Text::Side::Left);
    EXPECT_EQ(centred.LaidOutSide(), Text::Side::Center);
    EXPECT_EQ(outside.LaidOutSide(), Text::Side::Left);
    right.alignment = TextAlignment::Auto;
    EXPECT_EQ(right.LaidOutSide(), Text::Side::Auto);
}

TEST_F(UiLayoutTest, ASliderInAMirroredRowRunsRightToLeft) {
    MakeRow();
    Slider& slider = choice->GetGameObject().AddComponent<Slider>();
    slider.SetRange(0.0f, 2.4f);
    EXPECT_FALSE(slider.RunsRightToLeft());
    slider.OnDrag(60.0f, 0.0f); // a quarter of its 240 units, to the right
    EXPECT_FLOAT_EQ(slider.value, 0.6f);
    RightToLeft();
    EXPECT_TRUE(slider.RunsRightToLeft());
    slider.OnDrag(-60.0f, 0.0f); // now a drag to the left raises it
    EXPECT_FLOAT_EQ(slider.value, 1.2f);
    slider.OnDrag(120.0f, 0.0f);
    EXPECT_FLOAT_EQ(slider.value, 0.0f);
}

} // namespace
} // namespace vornask::test
