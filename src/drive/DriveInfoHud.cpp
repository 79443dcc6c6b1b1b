/*
 * Keeps the drive's on-screen readouts up to date: gate count, lap clock, drift gauges, minimap
 * and the arrow at the screen's edge toward the next target. LateUpdate runs the five parts in
 * turn, each reading the shared trackers (checkpoint, RunRecorder, ScoreManager) and doing without
 * those that are absent. Texts are rewritten only when the shown value changes, which the shown...
 * and mShown... fields remember. The minimap and the arrow both aim at NextTarget, and whatever is
 * drawn on the map is placed through OnMap.
 */
#include "drive/DriveInfoHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "drive/CustomAI.h"
#include "drive/HeadingArrows.h"
#include "drive/RunRecorder.h"
#include "drive/ScoreManager.h"
#include "drive/TurningMap.h"
#include "drive/checkpoint.h"
#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/services/ServiceWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

constexpr std::int32_t kPointsPerRung = 5000; // the scorer's ladder
const Color kAhead{0.3f, 0.95f, 0.4f, 1.0f};
const Color kBehind{1.0f, 0.35f, 0.3f, 1.0f};
const Color kSliding{1.0f, 0.75f, 0.2f, 1.0f};
const Color kStraight{1.0f, 1.0f, 1.0f, 0.6f};
const Color kTraffic{0.85f, 0.85f, 0.9f, 0.9f};

// Acts only on a change, so it can be called every frame without switching the object again.
void SetActive(GameObject& object, bool on) {
    if (object.ActiveSelf() != on) object.SetActive(on);
}

} // namespace

// Takes a point in clip space and finds where an arrow toward it sits on the canvas edge, inset by
// margin and measured from the centre. A point that is on screen or not finite returns the default
// result, which callers read as no arrow.
EdgePointer DriveInfoHud::PointAt(const glm::vec4& clip, glm::vec2 canvas, float margin) {
    EdgePointer result;
    if (!std::isfinite(clip.x) || !std::isfinite(clip.y) || !std::isfinite(clip.w)) return result;
    // Depth is not tested, so a target straight ahead counts as on screen however far away it is.
    if (clip.w > 1e-4f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w) return result; // on screen
    // In front: the direction of the point on the screen plane; behind the camera the
    // projection is mirrored, so the direction turns round.
    glm::vec2 direction = clip.w > 1e-4f ? glm::vec2(clip.x, clip.y) : -glm::vec2(clip.x, clip.y);
    if (glm::length(direction) < 1e-6f) direction = {0.0f, -1.0f}; // straight behind: point down
    // The floor of 1 keeps the half extents positive on a canvas smaller than two margins.
    const glm::vec2 half = glm::max(canvas * 0.5f - glm::vec2(margin), glm::vec2(1.0f));
    // The smaller ratio belongs to the edge the ray meets first; a component near zero never
    // reaches its edge, hence 1e30. On a 1920 x 1080 canvas with margin 70 the half extents are
    // 890 and 470, so direction (3, 1) gives reach 296.7 and position (890, 296.7).
    const float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f,
                                 std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f);
    result.visible = true;
    result.position = direction * reach;
    // With x as the first argument, 0 degrees is up and 90 is right, so the angle grows clockwise.
    result.degrees = std::atan2(direction.x, direction.y) * units::kDegreesPerRadian;
    return result;
}

EdgePointer DriveInfoHud::ClearOf(EdgePointer at, glm::vec2 half, float radius, const std::vector<UiRect>& cards) {
    if (!at.visible) return at;
    // Treats the arrow as a square of half side radius. The comparisons are strict, so merely
    // touching a card counts as clear, which the places tried below rely on.
    auto covers = [&](glm::vec2 p) {
        for (const UiRect& card : cards)
            if (p.x + radius > card.min.x && p.x - radius < card.max.x && p.y + radius > card.min.y && p.y - radius < card.max.y)
                return true;
        return false;
    };
    if (!covers(at.position)) return at;
    // Along a side edge it moves up or down, along the top or bottom edge sideways (in a
    // corner either way); the places to try are just past each card's ends, the nearest
    // clear one wins.
    bool found = false;
    // If no place turns out clear, the arrow stays where it was, over the card.
    glm::vec2 best = at.position;
    for (int axis : {0, 1}) {
        // Moving along one axis is allowed only if the other coordinate lies on its edge: to slide
        // sideways, y must be at the top or bottom. Half a unit of slack absorbs rounding.
        if (std::abs(std::abs(at.position[1 - axis]) - half[1 - axis]) > 0.5f) continue; // not on that edge
        for (const UiRect& card : cards)
            for (float place : {card.min[axis] - radius, card.max[axis] + radius}) {
                glm::vec2 moved = at.position;
                moved[axis] = place;
                if (std::abs(place) > half[axis] || covers(moved)) continue;
                // Keeps the shorter move, and the earlier one on a tie. For a card from x -100 to
                // 100, radius 30 and an arrow at x 40, the places are -130 and 130; 130 wins with
                // a move of 90 against 170.
                if (found && std::abs(place - at.position[axis]) >= glm::length(best - at.position)) continue;
                found = true;
                best = moved;
            }
    }
    at.position = best;
    return at;
}

// Cuts down to whole tenths before splitting, so the clock never runs ahead and the seconds never
// show as 60: 83.47 becomes 834 tenths and reads 1:23.4.
std::string DriveInfoHud::LapClock(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return "--:--.-";
    const auto tenths = static_cast<long long>(std::floor(seconds * 10.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return text;
}

// Rounds to the nearest tenth and picks the sign afterwards, so -1.26 reads as minus 1.3 while
// -0.04 reads +0.0 and not minus zero.
std::string DriveInfoHud::Difference(float seconds) {
    const auto tenths = static_cast<long long>(std::lround(std::abs(seconds) * 10.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%lld", seconds < 0.0f && tenths > 0 ? "\u2212" : "+", tenths / 10, tenths % 10);
    return text;
}

// Wraps the number in a left-to-right isolate (U+2066 to U+2069), so right-to-left text around it
// cannot reorder its parts. The dot becomes the Arabic decimal separator; digits pass through
// unchanged.
std::string DriveInfoHud::ArabicNumber(std::string number) {
    // Eastern digits are Arabic numbers to the bidi algorithm: a colon between two keeps
    // their order, a hyphen or a slash would not, so those are held between
    // left-to-right marks.
    std::string out = "\u2066";
    // Going byte by byte is fine for the multi-byte minus sign from Difference: none of its bytes
    // equals a character tested here, so it is copied whole.
    for (char c : number) {
        if (c == '.') out += "\u066B";
        else if (c == ':' || c == '-' || c == '/') out += std::string("\u200E") + c + "\u200E";
        else out += c;
    }
    return out + "\u2069";
}

std::string DriveInfoHud::ArabicLapClock(float seconds) { return ArabicNumber(LapClock(seconds)); }

std::string DriveInfoHud::ArabicDifference(float seconds) { return ArabicNumber(Difference(seconds)); }

// One dot on the minimap for each traffic car of the scene (none without traffic).
void DriveInfoHud::Start() {
    GameObject* holder = trafficDots.Get();
    if (!holder) return;
    traffic.clear();
    for (CustomAI* car : GetEngine().FindObjectsOfType<CustomAI>(true)) traffic.emplace_back(car->GetGameObject());
    for (std::size_t i = 0; i < traffic.size(); ++i) {
        GameObject& dot = holder->CreateChild("Dot" + std::to_string(i));
        RectTransform& place = dot.AddComponent<RectTransform>();
        place.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {12.0f, 12.0f});
        Image& image = dot.AddComponent<Image>();
        image.sprite = "circle";
        image.color = kTraffic;
        image.raycastTarget = false;
        // Dot i stands for traffic[i]; Minimap pairs them by index, so the two lists have to stay
        // in step.
        mDots.push_back(&place);
    }
}

void DriveInfoHud::LateUpdate() {
    Gate();
    Timer();
    Drift();
    Minimap();
    Pointer();
}

void DriveInfoHud::Write(Text& text, const std::string& english, const std::string& arabicText) { ServiceWidgets::Write(text, english, arabicText, arabic); }

void DriveInfoHud::Gate() {
    const checkpoint* tracker = checkpoint::instance->Get();
    Text* text = gateText.Get();
    if (!tracker || !text) return;
    const std::int32_t total = static_cast<std::int32_t>(gates.size());
    // One past the last gate stands for an open finish. With 8 gates, collidernum 3 shows 3 / 8
    // and canfinish gives 9. The inner max keeps the clamp's upper bound at 1 or more when there
    // are no gates, as std::clamp needs ordered bounds.
    const std::int32_t next = tracker->canfinish ? total + 1 : std::clamp(tracker->collidernum, 1, std::max(total, 1));
    if (next == shownGate) return;
    shownGate = next;
    shownGates.push_back(next);
    if (tracker->canfinish) {
        Write(*text, "Finish open: cross the line!", "خط النهاية مفتوح: اعبره!");
        text->color = kAhead;
    } else {
        const std::string count = std::to_string(next) + " / " + std::to_string(total);
        Write(*text, "Gate " + count, "البوابة " + count);
    }
}

void DriveInfoHud::Timer() {
    const RunRecorder* recorder = RunRecorder::instance->Get();
    if (!recorder) return;
    if (Text* text = timerText.Get()) {
        // Rounds down just as LapClock does, so the stored tenth changes exactly when the text
        // would.
        const auto tenths = static_cast<std::int32_t>(std::floor(recorder->elapsed * 10.0f));
        if (tenths != shownTenths) {
            shownTenths = tenths;
            Write(*text, LapClock(recorder->elapsed), ArabicLapClock(recorder->elapsed));
        }
    }
    Text* difference = differenceText.Get();
    if (!difference) return;
    const auto ahead = recorder->Difference();
    // The value 1 << 30 stands for no difference, far from any real one, so a difference that
    // appears or goes counts as a change and switches the text on or off.
    const std::int32_t tenths = ahead ? static_cast<std::int32_t>(std::lround(*ahead * 10.0f)) : (1 << 30);
    if (tenths == mShownDifference) return;
    mShownDifference = tenths;
    SetActive(difference->GetGameObject(), ahead.has_value());
    if (!ahead) return;
    Write(*difference, Difference(*ahead), ArabicDifference(*ahead));
    // Zero or less counts as ahead. The colour is set along with the text, so it too waits for the
    // rounded tenth to change.
    difference->color = *ahead <= 0.0f ? kAhead : kBehind;
}

void DriveInfoHud::Drift() {
    if (GameObject* group = drift.Get(); group && driftPanel) SetActive(*group, driftPanel->ActiveSelf());
    const RunRecorder* recorder = RunRecorder::instance->Get();
    const ScoreManager* scorer = ScoreManager::instance->Get();
    const float angle = recorder ? std::min(recorder->DriftAngle(), 180.0f) : 0.0f;
    const bool sliding = scorer && scorer->isDrifting;
    if (Text* text = angleText.Get()) {
        const auto degrees = static_cast<std::int32_t>(std::lround(angle));
        if (degrees != mShownAngle) {
            mShownAngle = degrees;
            const std::string shown = std::to_string(degrees) + "\u00B0";
            Write(*text, shown, shown);
        }
        text->color = sliding ? kSliding : kStraight;
    }
    if (Image* gauge = angleGauge.Get()) {
        // The gauge is full at 90 degrees (45 fills half), while the text goes on up to 180.
        gauge->SetFillAmount(std::clamp(angle / 90.0f, 0.0f, 1.0f));
        gauge->color = sliding ? kSliding : kStraight;
    }
    if (Image* gauge = rungGauge.Get(); gauge && scorer) {
        // The multiplier climbs at 5000 points per rung it has: rung m is reached at m x 5000.
        const float from = static_cast<float>(kPointsPerRung * (scorer->ScoreMultiplier - 1));
        const float to = static_cast<float>(kPointsPerRung * scorer->ScoreMultiplier);
        // With ScoreMultiplier 3 and 12500 points, the rung runs from 10000 to 15000 and the gauge
        // is half full. From multiplier 10 the share is fixed at full.
        const float share = scorer->ScoreMultiplier >= 10 ? 1.0f : (static_cast<float>(scorer->ScoreCounter) - from) / (to - from);
        // A count of zero empties the gauge whatever the multiplier.
        gauge->SetFillAmount(scorer->ScoreCounter > 0 ? std::clamp(share, 0.0f, 1.0f) : 0.0f);
    }
}

// Maps a world position to a place on the map widget, measured from its centre with y up; height
// is ignored. It goes by way of a picture pixel, whose rows count from the top, hence the flip of
// z. It must use the layout of the picture on show, which shownTurn tells.
glm::vec2 DriveInfoHud::OnMap(const glm::vec3& world) const {
    const RectTransform* widget = map.Get();
    const glm::vec2 size = widget ? widget->sizeDelta : glm::vec2(1.0f);
    // The source of the turned pictures has its own offset and scale. Place turns the pixel along
    // with the picture and gives a share of the widget, which size scales up.
    if (shownTurn >= 0 && mTurning && turnSource) {
        const glm::vec2 pixels{static_cast<float>(turnSource->Width()), static_cast<float>(turnSource->Height())};
        const glm::vec2 pixel{turnOffset.x + (world.x - turnLow.x) * turnScale, pixels.y - (turnOffset.y + (world.z - turnLow.y) * turnScale)};
        return mTurning->Place(pixel, pixels, shownTurn) * size;
    }
    // For a 512 x 512 picture with no offset, low corner 0 and scale 1, world x 128, z 384 is
    // pixel (128, 128); on a 200 x 200 widget that is (-50, 50), left of and above the centre.
    const glm::vec2 pixel{mapOffset.x + (world.x - mapLow.x) * mapScale, mapPixels.y - (mapOffset.y + (world.z - mapLow.y) * mapScale)};
    return {(pixel.x / mapPixels.x - 0.5f) * size.x, (0.5f - pixel.y / mapPixels.y) * size.y};
}

// collidernum counts from 1 and the list from 0, so 1 aims at gates[0]. Without a tracker, with
// the finish open or with a number outside the list, the target is the finish.
glm::vec3 DriveInfoHud::NextTarget() const {
    const checkpoint* tracker = checkpoint::instance->Get();
    if (!tracker || tracker->canfinish) return finish;
    const std::int32_t next = tracker->collidernum;
    if (next < 1 || static_cast<std::size_t>(next) > gates.size()) return finish;
    return gates[static_cast<std::size_t>(next - 1)];
}

// North up: the picture made for the drive. Turning: the TurningMap's picture turned
// nearest to the car's heading (made the first time), so the car heads up the map.
void DriveInfoHud::TurnMap(float heading) {
    std::int32_t turn = -1;
    if (turning && turnSource) {
        if (!mTurning) mTurning = std::make_shared<const TurningMap>(*turnSource);
        turn = TurningMap::Index(heading);
    }
    if (turn == shownTurn) return;
    RawImage* picture = map->GetGameObject().GetComponent<RawImage>();
    // Leaves before shownTurn changes, so OnMap goes on matching the picture on show and the next
    // frame tries again.
    if (!picture) return;
    // Saved only when leaving the north-up picture; later the texture is a turned one, and saving
    // that would lose the way back.
    if (shownTurn < 0) mNorthPicture = picture->texture;
    shownTurn = turn;
    picture->texture = turn < 0 ? mNorthPicture : mTurning->Picture(turn);
}

void DriveInfoHud::Minimap() {
    if (!map) return;
    const GameObject* car = GetEngine().FindWithTag("Player");
    const glm::vec3 forward = car ? car->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    // Zero degrees is +Z and 90 is +X; without a player's car the heading is 0.
    const float heading = std::atan2(forward.x, forward.z) * units::kDegreesPerRadian;
    // Has to come before anything is placed, since OnMap reads the shownTurn it sets; otherwise
    // the markers would lag a frame behind the picture.
    TurnMap(heading);
    if (RectTransform* marker = gateMarker.Get()) marker->anchoredPosition = OnMap(NextTarget());
    if (RawImage* arrow = carMarker.Get(); arrow && car) {
        if (auto* place = arrow->GetGameObject().GetComponent<RectTransform>()) place->anchoredPosition = OnMap(car->GetTransform().Position());
        // The arrow shows only the turn the map has not already made: a heading of 100 on a map
        // turned by 90 leaves it at 10.
        const float mapTurn = shownTurn >= 0 ? TurningMap::Degrees(shownTurn) : 0.0f;
        if (carArrows) arrow->texture = carArrows->Pointing(heading - mapTurn);
    }
    for (std::size_t i = 0; i < mDots.size(); ++i) {
        const GameObject* other = i < traffic.size() ? traffic[i].Get() : nullptr;
        // A car that is gone or switched off hides its dot; one that is switched on again gets it
        // back.
        const bool shown = other && other->ActiveInHierarchy();
        SetActive(mDots[i]->GetGameObject(), shown);
        if (shown) mDots[i]->anchoredPosition = OnMap(other->GetTransform().Position());
    }
}

void DriveInfoHud::Pointer() {
    RawImage* arrow = pointer.Get();
    if (!arrow) return;
    const Camera* camera = Camera::Main(GetEngine());
    const Screen* screen = GetEngine().GetServices().Get<Screen>();
    RectTransform* place = arrow->GetGameObject().GetComponent<RectTransform>();
    const GameObject* parent = arrow->GetGameObject().Parent();
    const RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!camera || !place || !area) return;
    const float aspect = screen && screen->height > 0 ? static_cast<float>(screen->width) / static_cast<float>(screen->height) : 16.0f / 9.0f;
    // Left undivided by w, because PointAt needs the sign of w to tell a target in front from one
    // behind.
    const glm::vec4 clip = camera->ProjectionMatrix(aspect) * camera->ViewMatrix() * glm::vec4(NextTarget(), 1.0f);
    const UiRect areaRect = area->WorldRect();
    constexpr float kMargin = 70.0f; // canvas units from the screen's edges to the pointer's centre
    mCards.clear();
    for (const Ref<RectTransform>& card : keepClear)
        if (card && card->GetGameObject().ActiveInHierarchy()) {
            const UiRect r = card->WorldRect();
            // Shifted to be measured from the area's centre, the origin PointAt's positions use.
            mCards.push_back({r.min - areaRect.Center(), r.max - areaRect.Center()});
        }
    // Has to match the inset PointAt works out from the same size and margin, or ClearOf could not
    // tell which edge the arrow lies on.
    const glm::vec2 half = glm::max(areaRect.Size() * 0.5f - glm::vec2(kMargin), glm::vec2(1.0f));
    const EdgePointer at = ClearOf(PointAt(clip, areaRect.Size(), kMargin), half, place->sizeDelta.x * 0.5f, mCards);
    SetActive(arrow->GetGameObject(), at.visible);
    if (!at.visible) return;
    place->anchoredPosition = at.position;
    if (pointerArrows) arrow->texture = pointerArrows->Pointing(at.degrees);
}

} // namespace vornask
