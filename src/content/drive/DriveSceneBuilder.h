#pragma once
// DriveSceneBuilder: a drive scene from its prepared track and cars. Besides the track
// (TrackBuilder), its traffic (TrafficBuilder), its pedestrians (PedestrianBuilder), the
// HUD (DriveHud) and the panels (DriveMenus) it makes:
//   GameplayCamera   tagged "VHCCam", the chase camera (VehicleCamera); its child
//                    "Main Camera" (tagged "MainCamera") renders and listens
//   GameController   MiniGameController with the line-up's CarsHolder
//   ScenesController the spawn of the chosen car at CarPos
//   ScoreManager     the drift scorer, paying the track's coinsdivider
//   HealthManager, Checkpoints (checkpoint from gate 1), NosController,
//   SceneSounds (CarAudioSourcesManager), HUDColor (HUDColorApplier)
// and binds every button of the HUD and the panels to its operation.
namespace vornask {

class Scene;
struct DrivePrepared;
struct DriveHud;
struct DriveMenus;
struct DriveRig;

class DriveSceneBuilder {
public:
    static void Build(Scene& scene, const DrivePrepared& prepared);
    // What a drive whose track could not be read shows instead: the reason and a way back.
    static void BuildUnavailable(Scene& scene, const DrivePrepared& prepared);

private:
    static DriveRig Controllers(Scene& scene, const DrivePrepared& prepared, const DriveHud& hud, const DriveMenus& menus);
    static void BindHud(const DriveRig& rig, const DriveHud& hud);
    static void BindMenus(const DriveRig& rig, const DriveMenus& menus);
};

} // namespace vornask
