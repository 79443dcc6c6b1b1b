#pragma once
// TrackData: a track as its JSON file describes it (assets/tracks/*.json, read by
// TrackLoader). The road is a closed loop through `corners`, each corner rounded to its
// radius; everything along the route is placed by a TrackPlace: a share of the lap
// (0..1, counted from where the first corner ends, in driving order), metres to the right
// of the centre line (negative: left) and metres above the road.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vornask {

struct TrackPlace {
    float lap = 0.0f;    // 0..1 of the lap
    float offset = 0.0f; // metres right of the centre line
    float height = 0.0f; // metres above the road
};

struct TrackView {
    TrackPlace at;     // where the viewpoint stands
    TrackPlace lookAt; // what it looks at
};

struct TrackSlowMotion {
    TrackPlace place;
    float length = 14.0f; // metres along the road
    std::vector<TrackView> views;
};

struct TrackZone {
    TrackPlace place;
    float length = 30.0f; // metres along the road
    std::vector<TrackPlace> spawnPoints;
};

// A stretch of the road's side: barriers, run-off areas.
struct TrackSpan {
    float from = 0.0f, to = 0.0f; // lap shares; `to` below `from` runs over the start
    int side = 1;                 // 1 right, -1 left
    float gap = 1.0f;             // metres from the road's edge
    float width = 6.0f;           // metres (run-off)
    std::string kind;             // barriers: "armco", "tyres", "concrete"
};

struct TrackConeRow {
    float from = 0.0f, to = 0.0f; // lap shares
    float offset = 0.0f;          // metres right of the centre line
    float every = 4.0f;           // metres between cones
};

// A side street leaving the circuit (city tracks).
struct TrackJunction {
    float lap = 0.0f;
    int side = 1;          // 1 right, -1 left, 0 both (a crossroads)
    float width = 12.0f;   // metres of road
    float length = 60.0f;  // metres from the circuit's edge
};

struct TrackBuildings {
    bool enabled = false;
    std::uint32_t seed = 1;
    int rows = 1;                        // rows of buildings beside the road
    float setback = 2.0f;                // metres behind the pavement
    float gap = 3.0f;                    // metres between neighbours
    glm::vec2 width{10.0f, 24.0f};       // metres along the road, least and most
    glm::vec2 depth{10.0f, 18.0f};
    glm::vec2 height{8.0f, 36.0f};
};

struct TrackTrees {
    int count = 0;
    std::uint32_t seed = 1;
    float clearance = 12.0f; // metres from the road's edge
};

struct TrackProp {
    std::string kind; // "grandstand", "gantry", "tower", "billboard"
    TrackPlace place;
    float yaw = 0.0f;  // degrees, turned from facing the road
};

// A road beside the circuit that only traffic drives (a park's service roads).
struct TrackServiceRoad {
    float from = 0.0f, to = 0.0f; // lap shares; `to` below `from` runs over the start
    float offset = 0.0f;          // metres right of the centre line, to the road's middle
    float width = 7.0f;           // metres
};

// What fills the streets: traffic cars on one-way lanes heading +Z (worked out from the
// route, its side streets and its service roads) and pedestrians on the pavements.
struct TrackTraffic {
    int cars = 0;        // traffic cars driving the lanes
    int parked = 3;      // cars waiting in the car pool
    int pedestrians = 0; // over all the zones' groups
    std::uint32_t seed = 1;
    float laneInset = 2.6f; // metres from a road's +X edge to its lane's middle
    float speed = 9.0f;     // m/s, the traffic's cruising speed
    std::vector<TrackServiceRoad> serviceRoads;
};

struct TrackSky {
    float sunElevation = 45.0f;  // degrees above the horizon
    float sunAzimuth = 135.0f;   // degrees from +Z toward +X, where the sun stands
    float sunIntensity = 2.2f;
    glm::vec4 sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    glm::vec4 skyTint{0.33f, 0.52f, 0.86f, 1.0f};
    glm::vec4 horizon{0.78f, 0.85f, 0.93f, 1.0f};
    glm::vec4 ground{0.37f, 0.35f, 0.34f, 1.0f};
    float exposure = 1.3f;
    glm::vec4 ambientGround{0.3f, 0.28f, 0.26f, 1.0f};
    float ambientIntensity = 0.75f;
    glm::vec4 fogColor{0.68f, 0.74f, 0.82f, 1.0f};
    float fogDensity = 0.003f; // per metre
};

struct TrackMusic {
    std::string clip = "drive"; // "drive" or "menu"
    float volume = 0.4f;
};

struct TrackData {
    std::string scene;  // the scene it builds
    std::string title;
    std::string style = "park"; // "park" or "city": the ground and the scenery around the road
    std::vector<glm::vec3> corners; // (x, z, radius; radius 0: cornerRadius), metres
    float cornerRadius = 20.0f;
    float roadWidth = 14.0f;
    glm::vec4 roadColor{0.2f, 0.2f, 0.215f, 1.0f}; // sRGB asphalt
    float spacing = 2.0f; // metres between centre-line points

    TrackPlace spawn;
    std::vector<float> gates; // lap shares, in driving order
    float finish = 0.99f;
    std::vector<TrackSlowMotion> slowMotion;
    std::vector<TrackZone> zones;
    float botOffset = 0.0f; // metres right of the centre line the bot drives
    std::int32_t coinsdivider = 100;

    TrackSky sky;
    TrackMusic music;
    glm::vec4 groundColor{0.36f, 0.5f, 0.27f, 1.0f};
    float groundSize = 1200.0f; // metres, a side

    bool kerbs = true;            // red and white kerbs where the road turns
    float kerbRadius = 90.0f;     // metres: corners tighter than this get them
    bool centreLine = false;      // a dashed centre line
    std::vector<TrackSpan> barriers;
    std::vector<TrackSpan> runoffs;
    std::vector<TrackConeRow> cones;
    float sidewalk = 0.0f;        // metres of pavement each side (city)
    float lightSpacing = 0.0f;    // metres between street lights, 0: none
    std::vector<TrackJunction> junctions;
    TrackBuildings buildings;
    TrackTrees trees;
    std::vector<TrackProp> props;
    TrackTraffic traffic;
};

} // namespace vornask
