#pragma once
// DriveInfoHud: the HUD's read-outs of where the drive stands, kept up from the run
// recorder, the gate tracker and the scorer: "Gate 7 / 18" (or the armed finish), the lap
// timer and, once the track has a best lap, the live difference to it (green ahead, red
// behind); the drift's live angle and a gauge of the way to the next multiplier
// rung; a minimap with the car's arrow, the next gate (or the finish) marked and the
// traffic as dots, north up or (`turning`) turned so the car heads up, by swapping between
// the pictures of a TurningMap made from `turnSource` the first time it turns; and an arrow at the screen's edge towards the next gate while it is
// off screen, slid along that edge clear of the HUD's cards there (`keepClear`: the
// minimap, the total, ...). Texts are English or Arabic (shaped, Eastern digits) as `arabic` says. A text
// is only rewritten when what it shows changes, so a frame costs a few comparisons.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask {

class HeadingArrows;
class Texture;
class TurningMap;

// Where the pointer to an off-screen point goes.
struct EdgePointer {
    bool visible = false;    // false: the point is on screen
    glm::vec2 position{0.0f}; // canvas units from the canvas's centre
    float degrees = 0.0f;    // clockwise from up the screen
};

class DriveInfoHud : public Component {
    VORNASK_COMPONENT(DriveInfoHud, arabic, gateText, timerText, differenceText, angleText, rungGauge, angleGauge,
                      map, carMarker, gateMarker, pointer, drift, turning, shownGate, shownGates, shownTenths, shownTurn)
public:
    // Plain store: 1 turns the minimap with the car (north up by default).
    static constexpr const char* kMapSettingKey = "MinimapTurns";

    bool arabic = false;
    bool turning = false; // the minimap turns with the car
    Ref<Text> gateText;
    Ref<Text> timerText;
    Ref<Text> differenceText;
    Ref<Text> angleText;
    Ref<Image> rungGauge;  // fill: the way to the next multiplier rung
    Ref<Image> angleGauge; // fill: the slide's angle of 90 degrees
    Ref<GameObject> drift; // the gauges' group: shown while the drift panel is
    Ref<GameObject> driftPanel;
    // The minimap: the map picture's widget, and markers placed in its rectangle.
    Ref<RectTransform> map;
    Ref<RawImage> carMarker;
    Ref<RectTransform> gateMarker;
    Ref<GameObject> trafficDots; // children: one dot a traffic car
    Ref<RawImage> pointer;
    std::vector<Ref<RectTransform>> keepClear; // what the pointer never covers (while shown)
    std::vector<glm::vec3> gates; // world positions, gate n at n - 1
    glm::vec3 finish{0.0f};
    // The map picture's frame (TrackMapFrame): world x, z to picture pixels.
    glm::vec2 mapLow{0.0f}, mapOffset{0.0f};
    float mapScale = 1.0f;
    glm::vec2 mapPixels{256.0f};
    // The turning map's source (at most TurningMap::kSourcePixels a side) and its frame.
    std::shared_ptr<const Texture> turnSource;
    glm::vec2 turnLow{0.0f}, turnOffset{0.0f};
    float turnScale = 1.0f;
    std::vector<Ref<GameObject>> traffic;
    std::shared_ptr<const HeadingArrows> carArrows, pointerArrows;

    std::int32_t shownGate = -1;  // read-outs for scripts: the gate number shown (19: the finish)
    std::vector<std::int32_t> shownGates; // each gate number as it was shown, in order
    std::int32_t shownTenths = -1; // the timer's tenths of a second
    std::int32_t shownTurn = -1;   // the turning map's picture shown; -1: north up

    void Start() override;
    void LateUpdate() override;

    // The pointer for a point at `clip` (the camera's clip space) on a canvas of `canvas`
    // units, kept `margin` units inside its edges.
    static EdgePointer PointAt(const glm::vec4& clip, glm::vec2 canvas, float margin);
    // The pointer moved along the edge it sits on (`half`: the edge rectangle's half
    // size) to the nearest place where a square of `radius` about it covers none of
    // `cards` (canvas units from the canvas's centre); as it was when nothing is in the
    // way or no place along its edge is clear. Its direction is kept.
    static EdgePointer ClearOf(EdgePointer at, glm::vec2 half, float radius, const std::vector<UiRect>& cards);
    // "1:23.4"; "--:--.-" for a time that is not finite or negative.
    static std::string LapClock(float seconds);
    // "+1.2" or "-0.8" (U+2212 minus), tenths, rounded.
    static std::string Difference(float seconds);
    // The same for an Arabic line, still in logical order for the Arabic shaper: the
    // Arabic decimal separator (U+066B, which an Eastern zero cannot be mistaken for) and
    // the whole isolated left to right (U+2066 ... U+2069), so that inside a right-to-left
    // line the digits, the colon, the point and the sign keep their left-to-right order.
    static std::string ArabicLapClock(float seconds);
    static std::string ArabicDifference(float seconds);
    // Any such number ("3.2", a date "2026-12-25") made ready for an Arabic line the
    // same way.
    static std::string ArabicNumber(std::string number);

private:
    void Gate();
    void Timer();
    void Drift();
    void Minimap();
    void Pointer();
    glm::vec2 OnMap(const glm::vec3& world) const; // canvas units in the map widget, from its centre
    void TurnMap(float heading);                    // degrees clockwise from north
    glm::vec3 NextTarget() const;
    void Write(Text& text, const std::string& english, const std::string& arabicText);

    std::int32_t mShownDifference = 1 << 30; // tenths
    std::int32_t mShownAngle = -1;
    std::vector<RectTransform*> mDots;
    std::vector<UiRect> mCards; // keepClear's rectangles this frame, kept to spare an allocation
    std::shared_ptr<const TurningMap> mTurning;
    std::shared_ptr<Texture> mNorthPicture;
};

} // namespace vornask
