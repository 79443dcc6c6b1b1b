// The canvases drawn offscreen (Mesa's llvmpipe through EGL, no display) and checked on
// the image: text ink where the labels are and nowhere else, right-to-left text aligned
// right, text alignment in both directions, overflow cut or left out, best fit, image
// fills, raw images of textures made in code, masks, sibling and canvas order (also
// across kinds of widget), button tints, the focus outline, every sprite, world-space
// canvases, a few draw calls for a whole screen, unchanged screens not sent again, the
// glyph atlas growing. The images are kept in <build>/tests/render/ui/ for people to
// look at.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 960; // pixels: half the reference canvas, so one pixel is two canvas units
// The picture keeps the 16:9 shape of the 1920 x 1080 canvas, so one factor serves both axes.
// Several tests below use positions worked out from these two numbers, so changing the size moves
// their samples.
constexpr int kHeight = 540;

const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// The weights add up to 1, so white gives 1, pure green 0.7152, pure red 0.2126 and pure blue
// 0.0722. With the ink threshold of 0.3 used below, white and green therefore count as ink while
// plain red and blue do not.
float Luminance(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

// Pixels of an image, rows from the top: [x0, x1) x [y0, y1).
struct PixelBox {
    // The right and bottom edges are exclusive: a box from 0 to 10 holds columns 0 to 9. Tests
    // that measure a gap to those edges subtract 1, so ink in the last column gives a gap of 0. A
    // default box is empty and contains no pixel.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The member order matters, since tests build this as an aggregate: size first, then pixels. A
// picture with a size and no pixels is enough for BoxOf, which reads just the height; At and
// AtFraction need the pixels filled in.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // Reads four bytes a pixel, row by row from the top, and drops alpha. There is no range check,
    // so x and y must lie inside the picture. In a picture 960 wide, pixel (480, 270) starts at
    // byte (270 * 960 + 480) * 4 = 1038720.
    glm::vec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // The box of a canvas rectangle (canvas units, y up) drawn at `scale` pixels a unit.
    PixelBox BoxOf(const UiRect& rect, float scale) const {
        // Canvas y runs up and picture rows run down, so the rectangle's top edge becomes y0.
        // Rounding goes outward, which keeps partly covered edge pixels inside the box. At scale
        // 0.5 in a picture 540 high, a rectangle from (110, 690) to (1010, 830) becomes columns 55
        // to 505 and rows 125 to 195.
        return {static_cast<int>(std::floor(rect.min.x * scale)), static_cast<int>(std::floor(height - rect.max.y * scale)),
                static_cast<int>(std::ceil(rect.max.x * scale)), static_cast<int>(std::ceil(height - rect.min.y * scale))};
    }
    // The pixel at a fraction (0..1, y up) of a canvas rectangle.
    glm::vec3 AtFraction(const UiRect& rect, glm::vec2 f, float scale) const {
        // Fractions below 0 or above 1 are allowed and look just outside the rectangle; the clamp
        // then keeps the pixel in the picture. For a rectangle from (660, 340) to (1260, 740) at
        // scale 0.5, the fraction (0.25, 0.1) is canvas point (810, 380), which is pixel (405,
        // 350).
        const glm::vec2 p = rect.min + rect.Size() * f;
        return At(std::clamp(static_cast<int>(p.x * scale), 0, width - 1),
                  std::clamp(static_cast<int>(height - p.y * scale), 0, height - 1));
    }
};

// Where the ink (pixels brighter than `threshold`) of a picture lies.
struct Ink {
    // The two counts cover different areas, and minX and maxX follow the inside pixels alone. They
    // start crossed over so that the first inside pixel replaces both; with no ink inside, maxX
    // stays below minX.
    int inside = 0, outside = 0;
    int minX = 1 << 30, maxX = -1;
};

// The bounds of the pixels brighter than `threshold` (empty: maxX < minX).
struct InkBounds {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1, count = 0;
};

// Scans the whole picture, so whatever else is bright widens the bounds. It suits tests with a
// single label on the black screen. The maxima are the last ink pixels themselves, not one past
// them.
InkBounds BoundsOfInk(const Picture& picture, float threshold) {
    InkBounds b;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (Luminance(picture.At(x, y)) <= threshold) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
            ++b.count;
        }
    return b;
}

// Sorts each bright pixel in this order: in `box` it counts as inside, in one of the `allowed`
// boxes it is ignored, and elsewhere it counts as outside. Where `box` and an allowed box overlap,
// the pixel is therefore inside. With no allowed boxes, all ink beyond `box` is outside.
Ink InkIn(const Picture& picture, const PixelBox& box, float threshold, const std::vector<PixelBox>& allowed = {}) {
    Ink ink;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (Luminance(picture.At(x, y)) <= threshold) continue;
            if (box.Contains(x, y)) {
                ++ink.inside;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            } else if (std::none_of(allowed.begin(), allowed.end(), [&](const PixelBox& b) { return b.Contains(x, y); })) {
                ++ink.outside;
            }
        }
    return ink;
}

// GoogleTest builds a new fixture for each test, so scenes and renderer counters do not carry
// over. A test puts widgets together with the Make helpers, calls Render, and then compares pixels
// with the rectangles that RectOf reports, using Scale to get from canvas units to pixels.
class UiRender : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test's body, so no test goes on to read
    // pixels from a renderer that did not start.
    void SetUp() override {
        std::string error;
        // No context here is a broken test machine, not a reason to skip.
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
    }

    // The canvas object is a root of the scene, and the creation order of canvases decides which
    // paints last when their sorting orders are equal. The stretched rectangle makes it cover the
    // whole screen, so child positions are screen positions in canvas units.
    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = engine.Get().CreateObject(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        object.AddComponent<RectTransform>().Stretch();
        return object;
    }
    // A widget of `size` centred at `centre` (canvas units from the parent's bottom left).
    static GameObject& MakeWidget(GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        // With a nested parent the centre is measured from that parent's corner, not the screen's.
        // A child at (350, 150) in a widget whose bottom left is (600, 610) is centred at (950,
        // 760) on the canvas.
        GameObject& object = parent.CreateChild(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f); // from the parent's bottom left
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return object;
    }
    // Siblings paint in the order they are made, so the order of the calls to this helper is part
    // of what a test sets up.
    static Image& MakeImage(GameObject& parent, const std::string& name, const std::string& sprite, const Color& color,
                            glm::vec2 centre, glm::vec2 size) {
        Image& image = MakeWidget(parent, name, centre, size).AddComponent<Image>();
        image.sprite = sprite;
        image.color = color;
        return image;
    }
    // A black screen under everything, so ink is whatever is bright.
    void MakeBlackScreen() {
        // The order of -100 lies below those the tests give their own canvases, so this one paints
        // first whenever it is made. Black has luminance 0, under all the ink thresholds, and the
        // stretched rectangle covers the picture at whatever size it is captured.
        GameObject& canvas = MakeCanvas("Background", -100);
        Image& black = canvas.CreateChild("Black").AddComponent<Image>();
        black.GetGameObject().AddComponent<RectTransform>().Stretch();
        black.color = kBlack;
    }
    // White text on the black screen gives luminance near 1 within a stroke and less along its
    // smoothed edges, which is what the 0.3 threshold in the ink helpers separates. The default
    // alignment and wrapping stay as they are; tests that depend on them set them afterwards.
    static Text& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 centre,
                           glm::vec2 size, float fontSize) {
        Text& label = MakeWidget(parent, name, centre, size).AddComponent<Text>();
        label.text = text;
        label.fontSize = fontSize;
        label.color = kWhite;
        return label;
    }

    // Every call captures the scene as it stands, so a test can change a widget and call again to
    // see the difference. Failures use EXPECT because GoogleTest's ASSERT macros need a function
    // that returns void. With no name to keep the picture under, nothing is written to disk.
    Picture Render(const std::string& keepAs = {}, int width = kWidth, int height = kHeight) {
        Picture picture{width, height, {}};
        std::string error;
        EXPECT_TRUE(renderer.Capture(engine.Get(), width, height, picture.rgba, error)) << error;
        if (!keepAs.empty()) {
            const std::filesystem::path dir = std::filesystem::path(VORNASK_TEST_BINARY_DIR) / "render" / "ui";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(PngWriter::Write((dir / keepAs).string(), width, height, picture.rgba, error)) << error;
        }
        return picture;
    }
    // The object must have a RectTransform, as the component pointer is used without a check.
    // Objects from MakeCanvas and MakeWidget have one.
    static UiRect RectOf(const GameObject& object) { return object.GetComponent<RectTransform>()->WorldRect(); }
    // The factor comes from the picture's own size, so a box or sample taken with it fits that
    // picture and not one captured at another size.
    static float Scale(const Picture& picture) { return Canvas::ScaleFactor(picture.width, picture.height); }

    // Members are destroyed in reverse order, so the renderer goes before the engine whose scenes
    // it drew.
    TestEngine engine;
    OffscreenRenderer renderer;
};

TEST_F(UiRender, LabelsDrawInkInsideTheirRectanglesAndArabicAlignsRight) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    Text& english = MakeLabel(canvas, "English", "Drift score 1234", {560, 760}, {900, 140}, 64);
    Text& arabic = MakeLabel(canvas, "Arabic", "جرب هذي اللعبة مرة حلوة", {1100, 320}, {1400, 160}, 64);
    english.alignment = arabic.alignment = TextAlignment::Auto;
    Picture picture = Render("labels.png");
    const float scale = Scale(picture);
    const PixelBox englishBox = picture.BoxOf(RectOf(english.GetGameObject()), scale);
    const PixelBox arabicBox = picture.BoxOf(RectOf(arabic.GetGameObject()), scale);

    // Each label's box is the other's allowed area, so `outside` counts ink that is in neither. It
    // comes out the same in both results, which is why one check of it is enough.
    const Ink englishInk = InkIn(picture, englishBox, 0.3f, {arabicBox});
    const Ink arabicInk = InkIn(picture, arabicBox, 0.3f, {englishBox});
    EXPECT_GT(englishInk.inside, 300);
    EXPECT_GT(arabicInk.inside, 300);
    EXPECT_EQ(englishInk.outside, 0) << "ink outside both labels";
    // Auto alignment: the English line starts at its left edge, the Arabic one ends at its right.
    EXPECT_LT(englishInk.minX - englishBox.x0, 12);
    // The small gap on one side and the large gap on the other belong together: a centred line
    // would have about equal gaps and fail one of the two. The same pair of limits, mirrored,
    // holds for the Arabic line.
    EXPECT_GT(englishBox.x1 - englishInk.maxX, 100);
    EXPECT_LT(arabicBox.x1 - arabicInk.maxX, 12);
    EXPECT_GT(arabicInk.minX - arabicBox.x0, 100);
}

// One row of the fill table. The sample points are fractions of the image's rectangle, so they do
// not depend on its size. The direction comes last with a default, so rows that fill clockwise or
// along a line can leave it out.
struct FillCase {
    const char* name;
    const char* sprite;
    FillMethod method;
    int origin;
    float amount;
    std::vector<glm::vec2> lit;  // fractions of the rectangle (y up) that show the sprite
    std::vector<glm::vec2> dark; // and that do not
    bool clockwise = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing case would be reported as raw bytes instead of by name.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// Takes the scene helpers from UiRender and GetParam from the parameter interface, so each row of
// the table runs as a test with its own engine and renderer.
class UiFill : public UiRender, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFill, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(canvas, "Fill", c.sprite, kWhite, {960, 540}, {600, 400});
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    image.fillClockwise = c.clockwise;
    Picture picture = Render(std::string("fill_") + c.name + ".png");
    const UiRect rect = RectOf(image.GetGameObject());
    // Lit needs more than 0.6 and dark less than 0.05, so a half-bright sample fails whichever
    // list it is in. A case may leave a list empty, as the zero fill does: it has nothing to show
    // and is checked at dark points alone.
    for (glm::vec2 f : c.lit)
        EXPECT_GT(Luminance(picture.AtFraction(rect, f, Scale(picture))), 0.6f) << "lit at " << f.x << ", " << f.y;
    for (glm::vec2 f : c.dark)
        EXPECT_LT(Luminance(picture.AtFraction(rect, f, Scale(picture))), 0.05f) << "dark at " << f.x << ", " << f.y;
}

// Samples sit on both sides of the expected edge. For the anticlockwise case, 0.66 of a turn is
// about 238 degrees: from the left through the bottom and the right, then some 58 degrees on
// towards the top. So (0.75, 0.6) is lit while (0.45, 0.9), past the top, is dark. Points such as
// 1.05 and -0.05 check that nothing spills over the sides. The names become test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, UiFill,
    ::testing::Values(
        FillCase{"HorizontalHalf", "", FillMethod::Horizontal, Image::kOriginLeft, 0.5f,
                 {{0.05f, 0.5f}, {0.25f, 0.1f}, {0.45f, 0.9f}},
                 {{0.55f, 0.5f}, {0.75f, 0.1f}, {0.95f, 0.9f}, {1.05f, 0.5f}, {-0.05f, 0.5f}}},
        FillCase{"HorizontalHalfFromTheRight", "", FillMethod::Horizontal, Image::kOriginRight, 0.5f,
                 {{0.55f, 0.5f}, {0.95f, 0.9f}}, {{0.05f, 0.5f}, {0.45f, 0.1f}}},
        FillCase{"VerticalQuarter", "", FillMethod::Vertical, Image::kOriginBottom, 0.25f,
                 {{0.5f, 0.05f}, {0.1f, 0.2f}}, {{0.5f, 0.3f}, {0.5f, 0.9f}}},
        FillCase{"RadialQuarterFromTheTop", "", FillMethod::Radial360, Image::kRadialTop, 0.25f,
                 {{0.75f, 0.75f}, {0.55f, 0.95f}}, {{0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}}},
        FillCase{"RadialTwoThirdsAnticlockwiseFromTheLeft", "", FillMethod::Radial360, Image::kRadialLeft, 0.66f,
                 {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.6f}}, {{0.25f, 0.75f}, {0.45f, 0.9f}}, false},
        FillCase{"BarHalf", "bar-fill", FillMethod::Horizontal, Image::kOriginLeft, 0.5f, {{0.1f, 0.5f}, {0.4f, 0.5f}},
                 {{0.55f, 0.5f}, {0.8f, 0.5f}, {1.02f, 0.5f}}},
        FillCase{"Empty", "", FillMethod::Horizontal, Image::kOriginLeft, 0.0f, {}, {{0.05f, 0.5f}, {0.5f, 0.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRender, LaterSiblingsDrawOverEarlierOnesAndTheirChildren) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    // Red then blue at the top; blue then red below: the later one wins either way.
    Image& topFirst = MakeImage(canvas, "TopFirst", "", kRed, {800, 760}, {400, 300});
    MakeImage(canvas, "TopSecond", "", kBlue, {1100, 760}, {400, 300});
    MakeImage(canvas, "BottomFirst", "", kBlue, {800, 320}, {400, 300});
    MakeImage(canvas, "BottomSecond", "", kRed, {1100, 320}, {400, 300});
    // A child of the earlier sibling goes under the later sibling with its parent.
    MakeImage(topFirst.GetGameObject(), "Child", "", kGreen, {350, 150}, {100, 100});
    Picture picture = Render("siblings.png");
    const float s = Scale(picture);
    // Takes canvas units with y up and turns them into a pixel. At scale 0.5, at(950, 760) reads
    // column 475 of row 540 - 380 = 160.
    auto at = [&](int x, int y) { return picture.At(static_cast<int>(x * s), static_cast<int>(kHeight - y * s)); };
    // The top images share canvas x from 900 to 1000, and (950, 760) is also the centre of the
    // green child. Blue there means the later sibling covers both the earlier one and its child.
    // The lower pair has the colours swapped, so a fixed preference for one colour could not pass.
    EXPECT_GT(at(950, 760).b, 0.9f) << "top overlap";
    EXPECT_LT(at(950, 760).r, 0.1f);
    EXPECT_GT(at(950, 320).r, 0.9f) << "bottom overlap";
    EXPECT_LT(at(950, 320).b, 0.1f);
    EXPECT_GT(at(650, 760).r, 0.9f) << "the earlier one shows where it is not covered";
    EXPECT_LT(at(1000, 760).g, 0.1f) << "the child is under the later sibling";
    EXPECT_GT(at(1000, 760).b, 0.9f);
}

TEST_F(UiRender, HigherSortingOrderCanvasesDrawOverLowerOnesAndTiesKeepSceneOrder) {
    MakeBlackScreen();
    // The canvas with the higher order is made first. If creation order alone decided, the red one
    // made after it would cover it and the test would fail. The tied pair has equal orders, so
    // there the later canvas has to win.
    MakeImage(MakeCanvas("High", 5), "Green", "", kGreen, {600, 540}, {400, 400});
    MakeImage(MakeCanvas("Low", 0), "Red", "", kRed, {600, 540}, {400, 400});
    MakeImage(MakeCanvas("TieFirst", 1), "Red", "", kRed, {1300, 540}, {400, 400});
    MakeImage(MakeCanvas("TieSecond", 1), "Blue", "", kBlue, {1300, 540}, {400, 400});
    Picture picture = Render("sorting_order.png");
    const float s = Scale(picture);
    // Both pairs are centred at canvas y 540, which is the middle row of the picture, so one row
    // serves both samples: column 300 for the sorted pair and column 650 for the tie.
    const glm::vec3 high = picture.At(static_cast<int>(600 * s), kHeight / 2);
    const glm::vec3 tie = picture.At(static_cast<int>(1300 * s), kHeight / 2);
    EXPECT_GT(high.g, 0.9f);
    EXPECT_LT(high.r, 0.1f);
    EXPECT_GT(tie.b, 0.9f);
    EXPECT_LT(tie.r, 0.1f);
}

TEST_F(UiRender, ButtonsShowPressedAndDisabledTints) {
    GameObject& canvas = MakeCanvas("Canvas");
    // A grey backdrop takes the place of the black screen here. The button is pure red, so green
    // in the middle of the button can come from nothing but what shows through it, and on black
    // that would stay hidden. It is the first child, so the button paints over it.
    Image& grey = canvas.CreateChild("Grey").AddComponent<Image>();
    grey.GetGameObject().AddComponent<RectTransform>().Stretch();
    grey.color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    Image& face = MakeImage(canvas, "Button", "", kRed, {960, 540}, {400, 160});
    Button& button = face.GetGameObject().AddComponent<Button>();
    // Renders again on each call, so the sample shows the button's state at that moment. The flags
    // must be set before the call.
    auto centre = [&](const std::string& keepAs) { return Render(keepAs).At(kWidth / 2, kHeight / 2); };

    const glm::vec3 normal = centre("button_normal.png");
    button.pressed = true;
    const glm::vec3 pressed = centre("button_pressed.png");
    // Pressed is cleared before the button is disabled, so the third picture shows the disabled
    // tint by itself and not a mix of two states.
    button.pressed = false;
    button.interactable = false;
    const glm::vec3 disabled = centre("button_disabled.png");

    EXPECT_GT(normal.r, 0.95f);
    EXPECT_LT(normal.g, 0.05f);
    EXPECT_LT(pressed.r, normal.r * 0.9f) << "pressed is darker";
    EXPECT_LT(pressed.g, 0.05f) << "and still red";
    // Disabled: the grey behind shows through and the red is muted.
    EXPECT_LT(disabled.r, 0.75f);
    EXPECT_GT(disabled.g, 0.2f);
    // The distance between red and green measures how red the button still is. If the tint did
    // nothing but lower the opacity to 0.4 over the 0.5 grey, red would be 0.7 and green 0.3,
    // leaving 0.4 of the original distance of 1, which is below the limit of half.
    EXPECT_LT(disabled.r - disabled.g, (normal.r - normal.g) * 0.5f);
}

TEST_F(UiRender, TheFocusedWidgetHasAnOutline) {
    auto input = std::make_shared<Input>();
    // The engine owns the navigator from here on; the test keeps a reference to move the focus by
    // hand. The input object is shared with it and gets no key presses.
    FocusNavigator& navigator = engine.Get().AddSystem(std::make_unique<FocusNavigator>(input));
    GameObject& canvas = MakeCanvas("Canvas");
    Image& face = MakeImage(canvas, "Button", "rounded-panel", Color{0.2f, 0.25f, 0.35f, 1.0f}, {960, 540}, {400, 160});
    face.GetGameObject().AddComponent<Button>();
    // This picture has no pixels and serves to place the box before anything is rendered. The
    // button spans canvas x 760 to 1160, so at 0.5 its columns run from 380 to 580, and the sample
    // beside it is column 583.
    const PixelBox box = Picture{kWidth, kHeight, {}}.BoxOf(RectOf(face.GetGameObject()), 0.5f);
    const int beside = box.x1 + 3; // pixels: just right of the button, where the outline runs

    const glm::vec3 before = Render("focus_none.png").At(beside, kHeight / 2);
    navigator.Move(engine.Get(), {1.0f, 0.0f}); // the first move shows the focus
    ASSERT_NE(navigator.Focused(), nullptr);
    const glm::vec3 after = Render("focus_outline.png").At(beside, kHeight / 2);
    // The same pixel is compared without and with the focus, so the bright colour has to come from
    // the focus and not from the button or the background. Asking for red well above blue also
    // pins down the hue and not just the brightness.
    EXPECT_LT(Luminance(before), 0.3f);
    EXPECT_GT(after.r, 0.7f) << "a warm, bright outline";
    EXPECT_GT(after.r, after.b + 0.3f);
}

TEST_F(UiRender, EverySpriteDrawsItsOwnShapeAndUnknownNamesFallBackToThePanel) {
    // The first name must stay the rounded panel, because the unknown sprite is later compared
    // with cell 0. The order also ties a signature's index to its name in the failure message.
    const std::vector<std::string> sprites = {"rounded-panel", "bar-fill",   "bar-frame",   "circle", "lock",
                                              "coin",          "music",      "music-off",   "sound",  "sound-off",
                                              "gear",          "arrow-left", "arrow-right", "pause",  "play",
                                              "check",         "loading-background", "splash-background", "dim-overlay"};
    // A middling grey lets both lighter and darker sprites stand out, which neither a black nor a
    // white backdrop would.
    const glm::vec3 grey(0.35f);
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Grey", "", Color{grey.r, grey.g, grey.b, 1.0f}, {960, 540}, {1920, 1080});
    std::vector<Image*> cells;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Six cells a row, 320 units apart, with rows 260 units apart going down; the division `i
        // / 6` is a whole-number one. Sprite 18, the last, lands at (160, 140).
        const glm::vec2 centre{160.0f + 320.0f * static_cast<float>(i % 6), 920.0f - 260.0f * static_cast<float>(i / 6)};
        cells.push_back(&MakeImage(canvas, sprites[i], sprites[i], kWhite, centre, {200, 200}));
    }
    // Sits in the last column of the fourth row, the place index 23 would take. The list can grow
    // to 23 names before a cell lands on it.
    Image& unknown = MakeImage(canvas, "Unknown", "no-such-sprite", kWhite, {1760, 140}, {200, 200});
    Picture picture = Render("sprites.png");
    Render(); // a second frame: the fallback is still reported only once
    const float s = Scale(picture);

    // Each sprite draws something inside its cell, and no two look the same.
    std::vector<std::vector<float>> signatures;
    for (Image* cell : cells) {
        const UiRect rect = RectOf(cell->GetGameObject());
        // The signature is the colour at the centres of a 12 x 12 grid, 144 samples of three
        // channels or 432 numbers. `ink` adds up how far the samples are from the backdrop, so a
        // total of 6 means about 0.04 a sample on average.
        std::vector<float> signature;
        float ink = 0.0f;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const glm::vec3 c = picture.AtFraction(rect, {(x + 0.5f) / 12.0f, (y + 0.5f) / 12.0f}, s);
                signature.insert(signature.end(), {c.r, c.g, c.b});
                ink += glm::length(c - grey);
            }
        EXPECT_GT(ink, 6.0f) << cell->sprite << " draws next to nothing";
        // Compares with the cells before this one, and the signature is stored after the loop. So
        // each pair is compared once and no sprite is compared with itself.
        for (std::size_t other = 0; other < signatures.size(); ++other) {
            float difference = 0.0f;
            for (std::size_t k = 0; k < signature.size(); ++k) difference += std::abs(signature[k] - signatures[other][k]);
            EXPECT_GT(difference, 4.0f) << cell->sprite << " looks like " << sprites[other];
        }
        signatures.push_back(signature);
    }
    // The unknown name is drawn as the rounded panel, and the log says so once.
    const UiRect panel = RectOf(cells[0]->GetGameObject()), fallback = RectOf(unknown.GetGameObject());
    // The centre, a point near a corner and one near the top edge: a plain rectangle in place of
    // the panel would show at the corner, where the panel is rounded. The corner point is 4 units
    // in from both sides, about 2 pixels.
    for (glm::vec2 f : {glm::vec2(0.5f, 0.5f), glm::vec2(0.02f, 0.02f), glm::vec2(0.5f, 0.98f)})
        EXPECT_LT(glm::length(picture.AtFraction(panel, f, s) - picture.AtFraction(fallback, f, s)), 0.02f);
    // Adds 1 for each log line that has the name. Two frames were rendered, so a report per frame
    // would give 2 and a silent fallback 0.
    int reports = 0;
    for (const std::string& line : engine.Problems()) reports += line.find("no-such-sprite") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// Icons come from distances baked at one size, so a big one must keep a sharp edge.
TEST_F(UiRender, IconsStayCrispFarAboveTheirBakedSize) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Big", "circle", kWhite, {960, 540}, {1000, 1000}); // 500 pixels across
    MakeImage(canvas, "Gear", "gear", kWhite, {200, 540}, {300, 300});
    Picture picture = Render("big_icon.png");
    // Counts along the middle row, where the circle covers columns 230 to 730 and the gear's
    // rectangle 25 to 175. Pixels between 0.1 and 0.9 are the soft edges. A blurred edge would add
    // many of them wherever the row crosses an outline, so the total limit of 12 keeps all the
    // crossings sharp together.
    int partial = 0, lit = 0;
    for (int x = 0; x < kWidth; ++x) {
        const float l = Luminance(picture.At(x, kHeight / 2));
        partial += l > 0.1f && l < 0.9f;
        lit += l >= 0.9f;
    }
    EXPECT_GT(lit, 480) << "the circle and the gear across the middle row";
    EXPECT_LE(partial, 12) << "edges blur over more than a pixel or two";
}

TEST_F(UiRender, ASliderWithNoImageShowsItsValue) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    Slider& slider = MakeWidget(canvas, "Volume", {960, 540}, {800, 80}).AddComponent<Slider>();
    // Sets the value without telling listeners, as the test is about the drawing alone. The widget
    // has no Image, so what shows comes from the slider.
    slider.SetValueWithoutNotify(0.25f);
    Picture picture = Render("slider.png");
    const UiRect rect = RectOf(slider.GetGameObject());
    // The three samples lie on the slider's middle line, before, after and at the value. The
    // slider spans canvas x 560 to 1360, so they are at x 656, 1120 and 760. The filled part is
    // compared with the empty one by ratio, which leaves the exact shade of the track open.
    const glm::vec3 filled = picture.AtFraction(rect, {0.12f, 0.5f}, Scale(picture));
    const glm::vec3 empty = picture.AtFraction(rect, {0.7f, 0.5f}, Scale(picture));
    const glm::vec3 handle = picture.AtFraction(rect, {0.25f, 0.5f}, Scale(picture));
    EXPECT_GT(filled.r, filled.b + 0.3f) << "the filled part takes the accent colour";
    EXPECT_LT(empty.r, filled.r * 0.5f);
    EXPECT_GT(Luminance(handle), 0.8f) << "the handle sits at the value";
}

// Widgets that do not overlap share their kind's call: a few calls for a whole screen,
// however many widgets it has.
TEST_F(UiRender, ScreenCanvasesShareAFewDrawCallsWhateverTheirWidgetCount) {
    // Panels are 260 wide and 300 apart, so neighbours leave a gap of 40 and do not overlap; a
    // label overlaps just its own panel. That is the condition for sharing calls, so wider panels
    // or closer rows would change the counts below.
    auto addRow = [&](GameObject& canvas, float y, int count) {
        for (int i = 0; i < count; ++i) {
            const glm::vec2 centre{200.0f + 300.0f * static_cast<float>(i), y};
            MakeImage(canvas, "Panel", "rounded-panel", kBlue, centre, {260, 120});
            MakeLabel(canvas, "Label", "Item " + std::to_string(i), centre, {260, 120}, 40);
        }
    };
    // The canvases get orders 2, 1 and 0, so they paint in the reverse of the order they are made
    // in. Their rows at y 200, 450 and 700 stay clear of each other.
    for (int c = 0; c < 3; ++c) addRow(MakeCanvas("Canvas" + std::to_string(c), 2 - c), 200.0f + 250.0f * c, 3);
    Render("draw_calls_few.png");
    // Copied out before the next capture, since the statistics are read again for the larger
    // screen.
    const int few = renderer.GetRenderer().Stats().drawCalls;
    addRow(MakeCanvas("More"), 950.0f, 6);
    Render("draw_calls_more.png");
    // The two sets of rows hold 15 panels, far fewer than 60, so the glyph quads of the labels
    // must be in the batch too. This guards against a low call count that comes from text not
    // being drawn.
    EXPECT_GT(renderer.GetRenderer().Ui().Batch().QuadCount(), 60u);
    // No camera: the backdrop's cells, then the panels, then the labels on them.
    EXPECT_EQ(few, 3);
    EXPECT_EQ(renderer.GetRenderer().Stats().drawCalls, few);
}

// Kinds drawn by different programs still paint in widget order where they overlap: a
// panel hides the label under it, and an icon shows on the panel.
TEST_F(UiRender, WidgetsOfDifferentKindsKeepTheirOrderWhereTheyOverlap) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    // The label's rectangle runs from canvas x 200 to 1200 and the cover from 800 to 1200. The
    // text starts at the left, so part of it stays in the open and the rest runs towards the
    // cover. The dot is made last and belongs on top of both.
    MakeLabel(canvas, "Under", "MMMMMMMM", {700, 540}, {1000, 200}, 120).alignment = TextAlignment::Left;
    Image& cover = MakeImage(canvas, "Cover", "", kRed, {1000, 540}, {400, 300});
    MakeImage(canvas, "Dot", "circle", kGreen, {1000, 540}, {120, 120});
    Picture picture = Render("kinds_order.png");
    const float s = Scale(picture);
    const PixelBox covered = picture.BoxOf(RectOf(cover.GetGameObject()), s);
    int whiteUnder = 0, whiteBeside = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const glm::vec3 c = picture.At(x, y);
            // A pixel counts as the label's white when its weakest channel is at least 0.6. The
            // red panel and the green dot each have channels at 0, so they do not count even
            // though they are bright.
            if (glm::min(c.r, glm::min(c.g, c.b)) < 0.6f) continue;
            (covered.Contains(x, y) ? whiteUnder : whiteBeside)++;
        }
    EXPECT_GT(whiteBeside, 300) << "the label shows where nothing covers it";
    EXPECT_EQ(whiteUnder, 0) << "the label shows through the panel drawn after it";
    // The centre of the cover is also the centre of the dot. The second sample is canvas point
    // (840, 420), clear of the dot, which spans 940 to 1060 in x.
    const glm::vec3 dot = picture.AtFraction(RectOf(cover.GetGameObject()), {0.5f, 0.5f}, s);
    const glm::vec3 panel = picture.AtFraction(RectOf(cover.GetGameObject()), {0.1f, 0.1f}, s);
    EXPECT_GT(dot.g, 0.9f) << "the icon is on the panel";
    EXPECT_GT(panel.r, 0.9f);
}

// A batch equal to the last one drawn is not sent to the GPU again.
TEST_F(UiRender, AnUnchangedScreenIsNotSentAgain) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Panel", "rounded-panel", kBlue, {960, 540}, {600, 300});
    Text& label = MakeLabel(canvas, "Label", "Score 10", {960, 540}, {600, 300}, 60);
    const UiRenderer& ui = renderer.GetRenderer().Ui();
    Render();
    // The baseline is taken after a first frame, when the screen has been sent once. The checks
    // that follow compare with it, so how many uploads the first frame takes does not matter.
    const long long first = ui.Uploads();
    Render();
    Render();
    EXPECT_EQ(ui.Uploads(), first);
    label.text = "Score 20";
    const Picture changed = Render();
    EXPECT_EQ(ui.Uploads(), first + 1);
    // This text was drawn before, but the last batch drawn now holds the other one, so going back
    // to it must count as a change and add another upload.
    label.text = "Score 10";
    const Picture back = Render();
    EXPECT_EQ(ui.Uploads(), first + 2);
    // Guards against a counter that rises while the picture stays the same.
    EXPECT_NE(changed.rgba, back.rgba) << "what is drawn follows the label";
}

// Pixels of a box that differ between two pictures, and the ink the first has there.
std::pair<int, int> ChangedAndInk(const Picture& a, const Picture& b, const PixelBox& box) {
    // The box must lie within both pictures, as At does not check its range. The ink count is
    // there so that a result of no changes means something: an empty box would have no changes
    // either.
    int changed = 0, ink = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            ink += Luminance(a.At(x, y)) > 0.3f;
            changed += glm::length(a.At(x, y) - b.At(x, y)) > 0.05f;
        }
    return {changed, ink};
}

// New glyphs reach the GPU as the atlas's changed part; after the atlas grows, as the
// whole atlas. Either way every label keeps its look.
TEST_F(UiRender, GlyphsStayRightAsTheAtlasFillsAndGrows) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    Text& first = MakeLabel(canvas, "First", "Vornask 0123", {400, 200}, {700, 160}, 72);
    // Gives the labels' pixel boxes without rendering. The first label takes columns 25 to 375 and
    // the second 450 to 850, so what is drawn for one does not fall in the other's box.
    const Picture sizing{kWidth, kHeight, {}};
    const PixelBox firstBox = sizing.BoxOf(RectOf(first.GetGameObject()), 0.5f);
    Picture one = Render("atlas_1.png");
    Text& second = MakeLabel(canvas, "Second", "Quick jumps 789", {1300, 200}, {800, 160}, 72); // new glyphs
    const PixelBox secondBox = sizing.BoxOf(RectOf(second.GetGameObject()), 0.5f);
    Picture two = Render("atlas_2.png");
    // The atlas is held by reference and shows its size after later frames, while the area is
    // copied as a number. That lets the check after the third picture compare old with new.
    const GlyphAtlas& atlas = renderer.GetRenderer().Ui().Builder().TextLayout().Atlas();
    const int areaBefore = atlas.Width() * atlas.Height();

    // Big labels, off the right edge, that need far more atlas than there is.
    for (int i = 0; i < 3; ++i) {
        // The left edge is at 7000 - 5000 = canvas x 2000, past the 1920 the screen shows. The
        // labels make the atlas take in many large glyphs without putting ink into the boxes being
        // compared.
        Text& big = MakeLabel(canvas, "Big", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                              {7000, 900 + 60.0f * i}, {10000, 400}, 300.0f + 40.0f * i);
        big.wrap = false;
        big.alignment = TextAlignment::Left; // from x = 2000 on: off the screen
    }
    Picture three = Render("atlas_3.png");
    ASSERT_GT(atlas.Width() * atlas.Height(), areaBefore) << "the atlas did not grow; the test needs bigger labels";

    // The first label is compared across the growth, from picture one to three, and the second
    // from two to three. If the glyphs had moved in the atlas while quads kept their old places,
    // pixels would change here. The 300 pixels of ink rule out two blank pictures that agree.
    const auto [firstChanged, firstInk] = ChangedAndInk(one, three, firstBox);
    EXPECT_GT(firstInk, 300);
    EXPECT_EQ(firstChanged, 0) << "the first label after the atlas grew";
    EXPECT_EQ(ChangedAndInk(one, two, firstBox).first, 0) << "the first label after new glyphs came";
    const auto [secondChanged, secondInk] = ChangedAndInk(two, three, secondBox);
    EXPECT_GT(secondInk, 300);
    EXPECT_EQ(secondChanged, 0) << "the glyphs sent as a changed part look as when the whole atlas is sent";
    EXPECT_EQ(InkIn(two, secondBox, 0.3f, {firstBox}).outside, 0);
}

TEST_F(UiRender, CapturesLayOutForTheirOwnSizeAndLeaveTheScreenAsItWas) {
    engine.Get().GetServices().Set<Screen>(std::make_shared<Screen>());
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& corner = canvas.CreateChild("Corner");
    corner.AddComponent<RectTransform>().Place({1.0f, 1.0f}, {0, 0}, {200, 200}); // the top right corner
    corner.AddComponent<Image>().color = kGreen;
    Picture picture = Render("corner_4x3.png", 800, 600);
    // Read after a capture of 800 x 600. The service still has to report 1920 x 1080, so the
    // capture's size must not stay behind in it.
    const Screen* screen = engine.Get().GetServices().Get<Screen>();
    EXPECT_EQ(screen->width, 1920);
    EXPECT_EQ(screen->height, 1080);
    // The samples are counted in canvas units from the capture's right edge. The widget is 200
    // wide, so 100 units in is inside it and 260 is past its left side. Were the layout made for
    // another shape, the widget would not sit where the first sample looks.
    const float s = Canvas::ScaleFactor(800, 600);
    const glm::vec3 inside = picture.At(800 - static_cast<int>(100 * s), static_cast<int>(100 * s));
    const glm::vec3 left = picture.At(800 - static_cast<int>(260 * s), static_cast<int>(100 * s));
    EXPECT_GT(inside.g, 0.9f) << "the corner widget sits in the capture's own corner";
    EXPECT_LT(left.g, 0.5f);
}

TEST_F(UiRender, WorldSpaceCanvasesStandInTheSceneBehindNearerGeometry) {
    GameObject& eye = engine.Get().CreateObject("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    Camera& camera = eye.AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
    eye.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    // A 1.92 x 1.08 m sign (a canvas of 1920 x 1080 units at 0.01 m, scaled by 0.1) facing the camera.
    GameObject& sign = MakeCanvas("Sign");
    // Set before rendering, this takes the canvas out of the screen pass and into the scene, where
    // the camera and the depth of other objects decide what shows of it.
    sign.GetComponent<Canvas>()->worldSpace = true;
    sign.GetTransform().SetLocalScale(glm::vec3(0.1f));
    Image& face = sign.CreateChild("Face").AddComponent<Image>();
    face.GetGameObject().AddComponent<RectTransform>().Stretch();
    face.color = kGreen;
    // A red box between the camera and the left part of the sign.
    auto red = Material::Make("Unlit");
    red->SetColor(glm::vec4(1, 0, 0, 1));
    GameObject& box = engine.Get().CreateObject("Box");
    // Centred 1 m nearer the camera than the sign and 0.4 m wide, it covers a patch of the sign's
    // left half. The samples on the right half stay clear of it.
    box.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box(glm::vec3(0.4f))), red);
    box.GetTransform().SetPosition({-0.5f, 0.0f, -1.0f});

    Picture picture = Render("world_canvas.png");
    auto pixelOf = [&](glm::vec3 world) {
        // Takes a world point to the pixel the camera shows it at; the point must be in front of
        // the camera, so that w is positive. The width is made a float first, because 960 / 540 in
        // whole numbers would be 1. A point on the camera's axis has ndc (0, 0) and lands on pixel
        // (480, 270); y is turned over because rows run down.
        glm::vec4 clip = camera.ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * camera.ViewMatrix() *
                         glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return picture.At(static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight));
    };
    const glm::vec3 onSign = pixelOf({0.5f, 0.2f, 0.0f});
    const glm::vec3 covered = pixelOf({-0.5f, 0.0f, -1.0f});
    // The sign's half width is 0.96 m, so 1.3 m to the right is beyond its edge while 0.5 m is on
    // it.
    const glm::vec3 outside = pixelOf({1.3f, 0.0f, 0.0f});
    EXPECT_GT(onSign.g, 0.4f) << "the sign shows in the world";
    EXPECT_GT(onSign.g, onSign.r + 0.3f); // tone mapping warms pure green a little
    EXPECT_GT(covered.r, 0.4f) << "the nearer box hides the sign";
    EXPECT_LT(covered.g, 0.1f);
    EXPECT_LT(Luminance(outside), 0.05f) << "nothing beyond the sign's edge";
    // Nothing of the sign on the screen pass: the screen would be green all over.
    EXPECT_LT(Luminance(picture.At(4, 4)), 0.05f);
}

// A 4 x 4 texture made in code, rows from the top: red over blue on its left half,
// green over white on its right half.
std::shared_ptr<Texture> QuadrantTexture() {
    const std::uint8_t quadrant[2][2][4] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},      // top: red, green
                                            {{0, 0, 255, 255}, {255, 255, 255, 255}}}; // bottom: blue, white
    std::vector<std::uint8_t> rgba;
    // Halving the coordinates maps each 2 x 2 block of pixels to one quadrant: x 3, y 1 gives row
    // 0, column 1, which is green. A quadrant two pixels wide lets a sample in its middle fall
    // between pixels of one colour, so smoothing does not mix in another.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), quadrant[y / 2][x / 2], quadrant[y / 2][x / 2] + 4);
    return std::make_shared<Texture>(4, 4, std::move(rgba));
}

TEST_F(UiRender, ARawImageShowsItsTextureTintedAndCutToItsUvRect) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    const std::shared_ptr<Texture> texture = QuadrantTexture();
    auto raw = [&](const std::string& name, glm::vec2 centre) -> RawImage& {
        RawImage& image = MakeWidget(canvas, name, centre, {400, 400}).AddComponent<RawImage>();
        image.texture = texture;
        return image;
    };
    RawImage& plain = raw("Plain", {400, 500});
    RawImage& tinted = raw("Tinted", {960, 500});
    // The tint multiplies the texture, so white is expected at 0.5 and red at half its strength.
    tinted.color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    RawImage& rightHalf = raw("RightHalf", {1520, 500});
    // Left, bottom, width and height: the right half of the texture at full height, stretched over
    // the widget. A sample at 0.25 across reads the texture at 0.5 + 0.25 * 0.5 = 0.625, so it
    // finds green or white where the plain image has red or blue.
    rightHalf.uvRect = glm::vec4(0.5f, 0.0f, 0.5f, 1.0f);
    RawImage& empty = raw("Empty", {960, 920});
    // With no texture the widget must leave the black screen as it is, which the last sample
    // expects.
    empty.texture = nullptr;
    Picture picture = Render("raw_image.png");

    const glm::vec3 red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), white(1);
    struct Sample {
        RawImage* image;
        glm::vec2 at; // fraction of the widget, y up
        glm::vec3 color;
    };
    const Sample samples[] = {
        {&plain, {0.25f, 0.75f}, red},           {&plain, {0.75f, 0.75f}, green},
        {&plain, {0.25f, 0.25f}, blue},          {&plain, {0.75f, 0.25f}, white},
        {&tinted, {0.75f, 0.25f}, white * 0.5f}, {&tinted, {0.25f, 0.75f}, red * 0.5f},
        {&rightHalf, {0.25f, 0.75f}, green},     {&rightHalf, {0.25f, 0.25f}, white},
        {&empty, {0.5f, 0.3f}, glm::vec3(0.0f)},
    };
    // The length of the colour difference takes in all three channels, so one limit of 0.06 covers
    // a wrong tint as well as a wrong quadrant.
    for (const Sample& sample : samples) {
        const glm::vec3 c = picture.AtFraction(RectOf(sample.image->GetGameObject()), sample.at, Scale(picture));
        EXPECT_LT(glm::length(c - sample.color), 0.06f)
            << sample.image->GetGameObject().Name() << " at " << sample.at.x << ", " << sample.at.y << ": " << c.r << " "
            << c.g << " " << c.b;
    }
}

// `row` and `side` state where the ink should end up, apart from the alignment being tested. For
// automatic alignment that is what matters: the side then follows from the text.
struct AlignCase {
    const char* name;
    TextAlignment alignment;
    const char* text;
    char row;  // 'U'pper, 'M'iddle, 'L'ower
    char side; // 'L'eft, 'C'entre, 'R'ight
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class UiTextAlign : public UiRender, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(UiTextAlign, PlacesTheLinesInTheirRowAndSide) {
    const AlignCase& c = GetParam();
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    Text& label = MakeLabel(canvas, "Label", c.text, {960, 540}, {1000, 500}, 80);
    label.alignment = c.alignment;
    Picture picture = Render(std::string("align_") + c.name + ".png");
    const PixelBox box = picture.BoxOf(RectOf(label.GetGameObject()), Scale(picture)); // 500 x 250 pixels
    const InkBounds ink = BoundsOfInk(picture, 0.3f);
    // Fatal, because with no ink the bounds still hold their starting values and the middles
    // worked out from them would mean nothing.
    ASSERT_GT(ink.count, 200);
    const float middleY = (ink.minY + ink.maxY) * 0.5f, middleX = (ink.minX + ink.maxX) * 0.5f;
    // The limit of 35 pixels for the top and bottom rows is looser than the 12 for the sides,
    // since a line has room above and below its letters that holds no ink. The bottom check takes
    // 1 off the box edge, which is exclusive.
    switch (c.row) {
    case 'U': EXPECT_LT(ink.minY - box.y0, 35) << "the top line starts at the top"; break;
    case 'L': EXPECT_LT(box.y1 - 1 - ink.maxY, 35) << "the last line ends at the bottom"; break;
    default: EXPECT_NEAR(middleY, (box.y0 + box.y1) * 0.5f, 12.0f) << "centred vertically";
    }
    // Looks at the opposite side too. The box is 250 pixels high, so equal gaps above 120 would
    // need ink less than 10 rows high; a centred line of this size cannot pass as an upper or
    // lower one.
    if (c.row != 'M') {
        EXPECT_GT(c.row == 'U' ? box.y1 - ink.maxY : ink.minY - box.y0, 120);
    }
    switch (c.side) {
    case 'L': EXPECT_LT(ink.minX - box.x0, 12); break;
    case 'R': EXPECT_LT(box.x1 - 1 - ink.maxX, 12); break;
    default: EXPECT_NEAR(middleX, (box.x0 + box.x1) * 0.5f, 8.0f);
    }
    if (c.side != 'C') {
        EXPECT_GT(c.side == 'L' ? box.x1 - ink.maxX : ink.minX - box.x0, 100);
    }
}

// The Arabic case has automatic alignment in the upper row and expects the right side, as its text
// runs from right to left. The other cases name their side outright, so they hold whatever the
// text's direction.
INSTANTIATE_TEST_SUITE_P(Table, UiTextAlign,
                         ::testing::Values(AlignCase{"UpperLeft", TextAlignment::UpperLeft, "Drift", 'U', 'L'},
                                           AlignCase{"Middle", TextAlignment::MiddleCenter, "Drift", 'M', 'C'},
                                           AlignCase{"LowerRight", TextAlignment::LowerRight, "Drift", 'L', 'R'},
                                           AlignCase{"LowerCenter", TextAlignment::LowerCenter, "Drift", 'L', 'C'},
                                           AlignCase{"UpperAutoArabic", TextAlignment::UpperAuto, "جرب هذي", 'U', 'R'}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrapped case is about the vertical setting and an unwrapped one about the horizontal. The gap
// limits are read just for cases that keep their ink inside, so the overflowing rows leave them at
// 0.
struct OverflowCase {
    const char* name;
    bool wrap;
    TextOverflow horizontal, vertical;
    bool inkOutside;
    int minGap, maxGap; // pixels between the last ink and the edge the text runs past (bottom or right)
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class UiTextOverflow : public UiRender, public ::testing::WithParamInterface<OverflowCase> {};

// A paragraph 2.6 lines taller than its rectangle, or a line 1.3 glyphs wider.
TEST_P(UiTextOverflow, CutsOrLeavesOutWhatDoesNotFit) {
    const OverflowCase& c = GetParam();
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    Text& label = c.wrap ? MakeLabel(canvas, "Label", "Drive fast hold the drift bank the score and buy the next car in the garage today",
                                     {960, 540}, {700, 170}, 48)
                         : MakeLabel(canvas, "Label", "MMMMMMMMMMMMMMMMMMMM", {960, 540}, {500, 200}, 60);
    label.wrap = c.wrap;
    label.alignment = TextAlignment::UpperLeft;
    label.horizontalOverflow = c.horizontal;
    label.verticalOverflow = c.vertical;
    Picture picture = Render(std::string("overflow_") + c.name + ".png");
    const PixelBox box = picture.BoxOf(RectOf(label.GetGameObject()), Scale(picture));
    const Ink ink = InkIn(picture, box, 0.3f);
    EXPECT_GT(ink.inside, 400);
    // Ink beyond the rectangle is what these cases expect, and a gap to an edge the text has run
    // past would say nothing, so the test ends here.
    if (c.inkOutside) {
        EXPECT_GT(ink.outside, 100) << "the text runs past its rectangle";
        return;
    }
    EXPECT_EQ(ink.outside, 0);
    const InkBounds bounds = BoundsOfInk(picture, 0.3f);
    // Measured on the side where the text runs out of room: the bottom for a paragraph, the right
    // for a single line. Both edges are exclusive, so ink in the last row or column gives 0.
    const int gap = c.wrap ? box.y1 - 1 - bounds.maxY : box.x1 - 1 - bounds.maxX;
    EXPECT_GE(gap, c.minGap);
    EXPECT_LE(gap, c.maxGap);
}

// The gap is what tells clipping from truncation. Clipped text is cut at the edge, so its ink
// comes within 2 pixels of it. Truncated text drops whole lines or glyphs that do not fit and
// leaves a wider gap, from 5 pixels for the paragraph and 4 for the line. The upper limits catch
// dropping more than needed.
INSTANTIATE_TEST_SUITE_P(
    Table, UiTextOverflow,
    ::testing::Values(
        OverflowCase{"ParagraphOverflows", true, TextOverflow::Overflow, TextOverflow::Overflow, true, 0, 0},
        OverflowCase{"ParagraphClipped", true, TextOverflow::Overflow, TextOverflow::Clip, false, 0, 2},
        OverflowCase{"ParagraphTruncated", true, TextOverflow::Overflow, TextOverflow::Truncate, false, 5, 60},
        OverflowCase{"LineOverflows", false, TextOverflow::Overflow, TextOverflow::Overflow, true, 0, 0},
        OverflowCase{"LineClipped", false, TextOverflow::Clip, TextOverflow::Overflow, false, 0, 2},
        OverflowCase{"LineTruncated", false, TextOverflow::Truncate, TextOverflow::Overflow, false, 4, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRender, BestFitPicksTheLargestSizeThatFits) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    Text& shortLabel = MakeLabel(canvas, "Short", "Go", {960, 800}, {600, 160}, 20);
    Text& longLabel = MakeLabel(canvas, "Long", "Drift score and cash", {960, 300}, {600, 160}, 20);
    for (Text* label : {&shortLabel, &longLabel}) {
        // The size of 20 given above is just a starting value. The upper limit of 400 is far more
        // than the 160-unit height of the rectangles, so it is the rectangle and not the limit
        // that stops the text from growing.
        label->bestFit = true;
        label->minFontSize = 10.0f;
        label->maxFontSize = 400.0f;
        label->wrap = false;
    }
    Picture picture = Render("best_fit.png");
    const float s = Scale(picture);
    const PixelBox shortBox = picture.BoxOf(RectOf(shortLabel.GetGameObject()), s);
    const PixelBox longBox = picture.BoxOf(RectOf(longLabel.GetGameObject()), s);
    EXPECT_EQ(InkIn(picture, shortBox, 0.3f, {longBox}).outside, 0) << "both fit their rectangles";
    // Unlike BoundsOfInk this looks inside one box, so the two labels in the picture can be
    // measured apart.
    auto boundsIn = [&](const PixelBox& box) {
        InkBounds b;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                if (Luminance(picture.At(x, y)) > 0.3f) {
                    b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                    b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
                }
        return b;
    };
    const InkBounds tall = boundsIn(shortBox), wide = boundsIn(longBox);
    // The boxes are 300 x 80 pixels, so the short label must be more than 40 rows high and the
    // long one more than 240 columns wide. Multiplying by 8 before dividing by 10 keeps the
    // whole-number division exact.
    const int boxHeight = shortBox.y1 - shortBox.y0, boxWidth = longBox.x1 - longBox.x0;
    EXPECT_GT(tall.maxY - tall.minY, boxHeight / 2) << "the short label grows to the height";
    EXPECT_GT(wide.maxX - wide.minX, boxWidth * 8 / 10) << "the long label grows to the width";
    // The long label meets its width before its height, so it has to end up lower than the short
    // one. One size shared by both would not pass.
    EXPECT_LT(wide.maxY - wide.minY, tall.maxY - tall.minY);
}

TEST_F(UiRender, AMaskShowsItsChildrenOnlyInsideItsRectangle) {
    MakeBlackScreen();
    GameObject& canvas = MakeCanvas("Canvas");
    // The list's own colour has luminance 0.08, below the ink threshold, so the ink counted is
    // that of its children. It spans canvas x 560 to 1360 and y 340 to 740.
    Image& list = MakeImage(canvas, "List", "", Color{0.08f, 0.08f, 0.08f, 1.0f}, {960, 540}, {800, 400});
    list.GetGameObject().AddComponent<RectMask>();
    // A bar wider than the list, a label past its top, and an inner mask reaching past its right edge.
    MakeImage(list.GetGameObject(), "Bar", "rounded-panel", kWhite, {400, 200}, {1400, 120});
    Text& row = MakeLabel(list.GetGameObject(), "Row", "Lap times and best scores", {400, 380}, {1400, 100}, 80);
    row.wrap = false;
    // Centred on the list's right edge, so its own rectangle, x 1160 to 1560, is half inside the
    // list. Its green child is much larger than both, and what shows of it has to be cut by the
    // two masks together.
    GameObject& inner = MakeWidget(list.GetGameObject(), "Inner", {800, 50}, {400, 80});
    inner.AddComponent<RectMask>();
    MakeImage(inner, "Green", "", kGreen, {200, 40}, {1000, 1000});
    Picture picture = Render("mask.png");
    const float s = Scale(picture);
    const PixelBox listBox = picture.BoxOf(RectOf(list.GetGameObject()), s);
    const Ink ink = InkIn(picture, listBox, 0.3f);
    EXPECT_EQ(ink.outside, 0) << "children drawn outside the mask";
    EXPECT_GT(ink.inside, 2000);
    EXPECT_LT(ink.minX - listBox.x0, 3) << "the bar is cut at the mask's edges, not left out";
    EXPECT_LT(listBox.x1 - 1 - ink.maxX, 3);
    // Green only where both masks show it: from the inner mask's left edge to the list's right.
    const UiRect innerRect = RectOf(inner);
    // Left, top and bottom come from the inner mask and the right edge from the list. That gives
    // columns 580 to 680 and rows 325 to 365, or 4000 pixels, of which more than 3600 must be
    // green; the slack is for the edges.
    const PixelBox both{static_cast<int>(std::floor(innerRect.min.x * s)), static_cast<int>(std::floor(kHeight - innerRect.max.y * s)),
                        listBox.x1, static_cast<int>(std::ceil(kHeight - innerRect.min.y * s))};
    int greenInside = 0, greenOutside = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const glm::vec3 c = picture.At(x, y);
            // Low red keeps the white bar and label out of the count, since they are strong in
            // green as well.
            if (c.g > 0.5f && c.r < 0.3f) (both.Contains(x, y) ? greenInside : greenOutside)++;
        }
    EXPECT_GT(greenInside, (both.x1 - both.x0) * (both.y1 - both.y0) * 9 / 10);
    EXPECT_EQ(greenOutside, 0);
}

// Every ui program, in its screen and its world variant, builds for GLES 3 too.
TEST(UiRendererPrograms, BuildForGles3) {
    // Has its own context instead of the fixture's renderer, as it asks for GLES. The context must
    // exist before the programs are built and outlive the renderer, so it is declared first and
    // the renderer is shut down while the context is still there.
    OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.Create(GlApi::Gles30, error)) << "no GLES 3 context: " << error;
    UiRenderer ui;
    EXPECT_TRUE(ui.Initialise(GlslDialect::Es300, error)) << error;
    ui.Shutdown();
}

} // namespace
} // namespace vornask::test
