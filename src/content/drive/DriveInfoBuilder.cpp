/*
 * Adds the run's information to a drive whose HUD and menus already exist: a recorder, a layer of
 * readouts with a minimap, and a report card on each of the two end panels. Build feeds the
 * recorder and the readouts from the same track plan, so both see the gates in the same order. The
 * readouts go under the HUD's canvas and are placed around its widgets, so sizes and names there
 * matter here. Most texts and gauges start empty or hidden, and the components that receive their
 * pointers are left to fill them.
 */
#include "content/drive/DriveInfoBuilder.h"

#include "content/drive/DriveHud.h"
#include "content/drive/DriveMenus.h"
#include "content/drive/DrivePrepared.h"
#include "content/garage/GarageTexts.h"
#include "content/garage/TrackMapPicture.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "drive/DriveInfoHud.h"
#include "drive/HeadingArrows.h"
#include "drive/RunRecorder.h"
#include "drive/RunReportCard.h"
#include "drive/TurningMap.h"
#include "settings/TwoWaySetting.h"
#include "platform/core/Scene.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "settings/ProfileLanguageTexts.h"

namespace vornask {
namespace {

// Pixels and canvas units are separate: the picture is stretched over the map's 284 units, about
// 1.11 units to a pixel.
constexpr int kMapPixels = 256;         // the minimap picture, a side
constexpr float kMapSize = 300.0f;      // canvas units, a side
const Color kHudCard{0.06f, 0.07f, 0.1f, 0.55f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kGate{1.0f, 0.45f, 0.15f, 1.0f};

UiPlace Corner(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) { return {anchor, offset, size, false}; }

// Makes an empty readout. It is no raycast target, so presses on it reach whatever lies beneath.
Text& Label(GameObject& parent, const char* name, UiPlace place, float size, TextAlignment alignment) {
    Text& label = UiBuilder::MakeText(parent, name, "", place);
    label.fontSize = size;
    label.color = kWhite;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

Image& Card(GameObject& parent, const char* name, UiPlace place, const Color& color) {
    Image& card = UiBuilder::MakeImage(parent, name, "rounded-panel", place);
    card.color = color;
    card.raycastTarget = false;
    return card;
}

// Returns the fill, not the group, because fillAmount is what moves a gauge. It starts at 0, so
// the gauge is empty until its first update.
Image& Bar(GameObject& parent, const char* name, UiPlace place, const Color& color) {
    GameObject& group = UiBuilder::MakeGroup(parent, name);
    UiBuilder::PlaceWidget(group, place);
    Image& frame = UiBuilder::MakeImage(group, "Frame", "bar-frame", UiPlace::Fill());
    frame.raycastTarget = false;
    Image& fill = UiBuilder::MakeImage(group, "Fill", "bar-fill", UiPlace::Fill());
    fill.color = color;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    return fill;
}

// A caption in both languages; the profile's language shows.
void Caption(GameObject& parent, const char* name, Words words, UiPlace place, float size, ProfileLanguageTexts& texts) {
    Text& en = UiBuilder::MakeText(parent, name, words.english, place);
    Text& ar = GarageTexts::ArabicLabel(parent, std::string(name) + "Ar", words.arabic, place);
    // Styling both languages in one loop keeps the pair alike.
    for (Text* text : {&en, &ar}) {
        text->fontSize = size;
        text->color = UiPalette::kBodyText;
        text->raycastTarget = false;
    }
    // The pair goes to the component passed in, not to the HUD canvas's one, so each report card
    // switches its own captions.
    texts.english.emplace_back(en.GetGameObject());
    texts.arabic.emplace_back(ar.GetGameObject());
}

} // namespace

// Needs the finished HUD and menus. The ghost and map settings may be null and are then skipped,
// but the finish and results panels are dereferenced and must exist.
void DriveInfoBuilder::Build(Scene& scene, const DrivePrepared& prepared, const DriveHud& hud, const DriveMenus& menus) {
    RunRecorder& recorder = scene.CreateObject("RunRecorder").AddComponent<RunRecorder>();
    recorder.track = prepared.scene;
    recorder.gateCount = static_cast<std::int32_t>(prepared.track->gates.size());
    recorder.finishPanel = menus.finish;
    recorder.resultPanel = menus.results;
    // Copied in track order, so position i belongs to gate i and the list's length matches
    // gateCount. The finish is kept apart and is not counted as a gate.
    for (const TrackVolume& gate : prepared.track->gates) recorder.gatePositions.push_back(gate.pose.position);
    recorder.finishPosition = prepared.track->finish.pose.position;
    DriveInfoHud& info = Hud(prepared, hud);
    // The pause menu's choices apply at once: the ghost shows or goes, the map turns or not.
    if (menus.ghost)
        menus.ghost->AddListener([ref = Ref<RunRecorder>(recorder)](bool on) {
            // The listener holds a Ref rather than a plain reference, so a toggle that comes after
            // the recorder is gone does nothing.
            if (RunRecorder* shown = ref.Get()) shown->ShowGhost(on);
        });
    if (menus.mapTurns)
        menus.mapTurns->AddListener([ref = Ref<DriveInfoHud>(info)](bool on) {
            // Guarded the same way; it only sets a flag, which the HUD component reads for itself.
            if (DriveInfoHud* shown = ref.Get()) shown->turning = on;
        });
    // Each panel gets a card of its own, with its own texts and chart.
    ReportCard(*menus.finish);
    ReportCard(*menus.results);
}

// Builds the layer from the top left round to the gate pointer and stores every widget in the
// DriveInfoHud it returns. The keep-clear list comes last because it looks up widgets by path
// under the canvas, including the minimap and progress card made here. A path that finds nothing
// is skipped silently, so renaming a widget, here or in the HUD, lets the pointer slide over it
// without any error.
DriveInfoHud& DriveInfoBuilder::Hud(const DrivePrepared& prepared, const DriveHud& hud) {
    const TrackPlan& plan = *prepared.track;
    GameObject& group = UiBuilder::MakeGroup(*hud.canvas, "DriveInfo");
    DriveInfoHud& info = group.AddComponent<DriveInfoHud>();
    info.arabic = ProfileLanguageTexts::ProfileIsArabic();
    for (const TrackVolume& gate : plan.gates) info.gates.push_back(gate.pose.position);
    info.finish = plan.finish.pose.position;

    // Top left, under the health and nitro bars: the gate and the lap timer.
    Card(group, "ProgressCard", Corner({0.0f, 1.0f}, {24.0f, -160.0f}, {560.0f, 150.0f}), kHudCard);
    // The texts are siblings of the card, not its children, so their offsets count from the
    // screen's corner: 44 is 20 units inside the card's edge at 24. The timer ends at 304, just
    // before the difference at 310.
    info.gateText = &Label(group, "GateProgress", Corner({0.0f, 1.0f}, {44.0f, -168.0f}, {530.0f, 64.0f}), 46.0f, TextAlignment::Left);
    info.timerText = &Label(group, "LapTimer", Corner({0.0f, 1.0f}, {44.0f, -236.0f}, {260.0f, 66.0f}), 52.0f, TextAlignment::Left);
    Text& difference = Label(group, "LapDifference", Corner({0.0f, 1.0f}, {310.0f, -240.0f}, {250.0f, 60.0f}), 44.0f, TextAlignment::Left);
    // Hidden until there is a difference to show.
    difference.GetGameObject().SetActive(false);
    info.differenceText = &difference;

    // Under the drift card: the slide's angle and the way to the next multiplier rung.
    GameObject& gauges = UiBuilder::MakeGroup(group, "DriftGauges");
    // The drift card ends 174 units below the top (24 + 150), so 182 leaves a gap of 8. The width
    // matches the card's 600.
    UiBuilder::PlaceWidget(gauges, Corner({0.5f, 1.0f}, {0.0f, -182.0f}, {600.0f, 64.0f}));
    Card(gauges, "Back", UiPlace::Fill(), kHudCard);
    info.angleText = &Label(gauges, "DriftAngle", Corner({0.0f, 0.5f}, {12.0f, 0.0f}, {120.0f, 56.0f}), 40.0f, TextAlignment::Center);
    info.angleGauge = &Bar(gauges, "AngleGauge", Corner({0.0f, 0.5f}, {140.0f, 0.0f}, {210.0f, 24.0f}), kWhite);
    // Anchored to the right end, it starts 364 units from the left (600 - 16 - 220), 14 past the
    // end of the angle gauge at 350.
    info.rungGauge = &Bar(gauges, "RungGauge", Corner({1.0f, 0.5f}, {-16.0f, 0.0f}, {220.0f, 24.0f}), kGold);
    info.drift = &gauges;
    info.driftPanel = hud.driftPanel;

    // Top right, under the total: the minimap, north up.
    Image& mapCard = Card(group, "Minimap", Corner({1.0f, 1.0f}, {-24.0f, -150.0f}, {kMapSize, kMapSize}), kHudCard);
    // The total card ends at 134 and the minimap starts at 150. The map is 16 units smaller than
    // its card, which leaves a rim of 8 on each side.
    GameObject& mapObject = mapCard.GetGameObject().CreateChild("Map");
    UiBuilder::PlaceWidget(mapObject, UiPlace::At({0.0f, 0.0f}, {kMapSize - 16.0f, kMapSize - 16.0f}));
    RawImage& picture = mapObject.AddComponent<RawImage>();
    picture.raycastTarget = false;
    TrackMapFrame frame;
    // Make also fills in the frame, so its values are copied only after this call. They describe
    // this one picture: a change to its size or source has to go through here for the markers to
    // stay in step.
    picture.texture = TrackMapPicture::Make(plan.data, plan.line, kMapPixels, kMapPixels, &frame);
    info.map = mapObject.GetComponent<RectTransform>();
    info.mapLow = frame.low;
    info.mapOffset = frame.offset;
    info.mapScale = frame.scale;
    info.mapPixels = {static_cast<float>(frame.width), static_cast<float>(frame.height)};
    // The turning map's source: smaller, so that turned it keeps its corners.
    TrackMapFrame turnFrame;
    // A second picture with a frame of its own. The turn values belong to this texture and must
    // not be mixed with the map values above.
    info.turnSource = TrackMapPicture::Make(plan.data, plan.line, TurningMap::kSourcePixels, TurningMap::kSourcePixels, &turnFrame);
    info.turnLow = turnFrame.low;
    info.turnOffset = turnFrame.offset;
    info.turnScale = turnFrame.scale;
    // Dots, gate and car are children of the map, so their positions are offsets from its centre
    // and they move along with it.
    GameObject& dots = UiBuilder::MakeGroup(mapObject, "Traffic");
    info.trafficDots = &dots;
    Image& gate = UiBuilder::MakeImage(mapObject, "NextGate", "circle", UiPlace::At({0.0f, 0.0f}, {22.0f, 22.0f}));
    gate.color = kGate;
    gate.raycastTarget = false;
    info.gateMarker = gate.GetGameObject().GetComponent<RectTransform>();
    GameObject& car = mapObject.CreateChild("Car");
    UiBuilder::PlaceWidget(car, UiPlace::At({0.0f, 0.0f}, {34.0f, 34.0f}));
    info.carMarker = &car.AddComponent<RawImage>();
    info.carMarker->raycastTarget = false;
    // The car's image gets no texture here; the white arrows are handed over beside it. The edge
    // pointer below is set up the same way in the gate colour, so it matches the gate's dot on the
    // map.
    info.carArrows = std::make_shared<HeadingArrows>(kWhite);

    // The pointer to the next gate at the screen's edge.
    GameObject& edge = UiBuilder::MakeGroup(group, "GatePointer");
    GameObject& pointer = edge.CreateChild("Pointer");
    UiBuilder::PlaceWidget(pointer, UiPlace::At({0.0f, 0.0f}, {84.0f, 84.0f}));
    info.pointer = &pointer.AddComponent<RawImage>();
    info.pointer->raycastTarget = false;
    info.pointerArrows = std::make_shared<HeadingArrows>(kGate);
    // Starts hidden, so no arrow shows before a direction has been worked out.
    pointer.SetActive(false);
    // The cards along the screen's edges, which the pointer slides past, and the
    // on-screen controls while they show.
    for (const char* card : {"DriveInfo/Minimap", "DriveInfo/ProgressCard", "TotalCard", "DriftPanel/DriftCard", "PauseButton",
                             "HealthBar", "NitroBar", "Pedals/Gas", "Pedals/Nitro", "Pedals/Brake", "Pedals/Handbrake",
                             "Steering/Arrows/Left", "Steering/Arrows/Right", "Steering/SteeringWheel"})
        if (GameObject* object = hud.canvas->FindChild(card))
            if (RectTransform* place = object->GetComponent<RectTransform>()) info.keepClear.emplace_back(*place);
    return info;
}

void DriveInfoBuilder::ReportCard(GameObject& panel) {
    // Left of the panel's own card (900 wide, centred), inside the dimmed screen.
    Image& card = Card(panel, "RunReport", UiPlace::At({-706.0f, 0.0f}, {480.0f, 860.0f}), UiPalette::kCard);
    // The card spans -946 to -466 from the centre, and the panel's own card begins at -450, which
    // leaves 16 units between them.
    GameObject& object = card.GetGameObject();
    RunReportCard& report = object.AddComponent<RunReportCard>();
    ProfileLanguageTexts& texts = object.AddComponent<ProfileLanguageTexts>();
    report.arabic = ProfileLanguageTexts::ProfileIsArabic();
    Caption(object, "Title", {"THIS RUN", "هذه الجولة"}, UiPlace::At({0.0f, 370.0f}, {440.0f, 80.0f}), 48.0f, texts);
    // Adds one caption with its value below and returns the value's text, still empty. The caption
    // sits 36 above y and the value 8 below: for y = 270 they are centred at 306 and 262. Rows are
    // 110 apart, so a new row needs that much room.
    auto row = [&](const char* name, Words words, float y) -> Text& {
        Caption(object, (std::string(name) + "Label").c_str(), words, UiPlace::At({0.0f, y + 36.0f}, {440.0f, 44.0f}), 30.0f, texts);
        Text& value = Label(object, name, UiPlace::At({0.0f, y - 8.0f}, {440.0f, 52.0f}), 38.0f, TextAlignment::Center);
        value.color = kGold;
        return value;
    };
    report.time = &row("LapTime", {"Time", "الزمن"}, 270.0f);
    report.bestDrift = &row("BestDrift", {"Best drift", "أفضل انجراف"}, 160.0f);
    report.drifts = &row("Drifts", {"Drifts", "عدد الانجرافات"}, 50.0f);
    Text& best = Label(object, "NewBest", UiPlace::At({0.0f, -40.0f}, {440.0f, 56.0f}), 40.0f, TextAlignment::Center);
    best.color = Color{0.35f, 1.0f, 0.45f, 1.0f};
    // Hidden by default, so an ordinary run shows no record line.
    best.GetGameObject().SetActive(false);
    report.newBest = &best;
    GameObject& plot = object.CreateChild("Plot");
    UiBuilder::PlaceWidget(plot, UiPlace::At({0.0f, -210.0f}, {440.0f, 220.0f}));
    report.plot = &plot.AddComponent<RawImage>();
    report.plot->raycastTarget = false;
    // The chart and the image that displays it share one object, and the report keeps a pointer to
    // each.
    report.chart = &plot.AddComponent<LineChart>();
    // The colours are named in the text itself, so a change to the chart's line colours has to be
    // made in both languages here.
    Caption(object, "Legend", {"gold: drift score   blue: speed", "الذهبي: نقاط الانجراف   الأزرق: السرعة"},
            UiPlace::At({0.0f, -360.0f}, {440.0f, 40.0f}), 26.0f, texts);
}

} // namespace vornask
