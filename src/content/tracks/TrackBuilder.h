#pragma once
// TrackBuilder: makes a track's scene objects from its plan, on the main thread:
//   Track/Scenery/...       the static look (one renderer per material and ground cell)
//   Track/Ground, Road, Walls   what the cars drive on and bump into (static)
//   Cones/Cone              loose cones (light bodies)
//   Gates/Collider (1)..(18) trigger volumes with driftmap; Finish with levelcomplete
//   SlowMotion/SlowMo n     volumes with SlowMoViews and SlowMoTrigger; SlowMoCams/...
//                           their viewpoints, tagged "SlowMoCam"
//   Zones/Zone n            volumes with Detector, their Spawners/..., and a pedestrian
//                           group "PedsHolder n" tagged "PedsHolder" for the traffic to fill
//   CarPos                  the spawn marker;  BotRoute  the bot's line
//   Sun, Sky (skyboxchanger), Music (MusicPlayers), Skidmarks
#include <vector>

#include "content/tracks/TrackPlan.h"

namespace vornask {

class GameObject;
class Scene;

struct TrackObjects {
    GameObject* spawnMarker = nullptr;
    std::vector<GameObject*> pedestrianGroups; // each zone's, in the order of the zones
    GameObject* sun = nullptr;
    GameObject* music = nullptr;
};

class TrackBuilder {
public:
    static TrackObjects Build(Scene& scene, const TrackPlan& plan);

private:
    static void Surfaces(Scene& scene, const TrackPlan& plan);
    static void Cones(Scene& scene, const TrackPlan& plan);
    static void RouteVolumes(Scene& scene, const TrackPlan& plan);
    static void Zones(Scene& scene, const TrackPlan& plan, TrackObjects& objects);
    static GameObject& Sky(Scene& scene, const TrackPlan& plan);
    static GameObject& Music(Scene& scene, const TrackPlan& plan);
    static GameObject& Volume(GameObject& parent, const std::string& name, const TrackVolume& volume);
};

} // namespace vornask
