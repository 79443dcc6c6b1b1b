#pragma once
// GarageShowroom: the 3D garage: a closed, lit room (polished floor, walls with light
// strips, ceiling panels, tyre stacks and tool chests), the turntable stand the car is
// shown on, the TV set where tracks are picked, and a world-space sign on the back wall.
// Also the camera rig: a pivot at the stand that the drag orbit turns, the main camera
// under it with its touch orbit, and the camera poses the garage controller glides to.
//
// Coordinates: metres, the stand's centre at the origin, +Y up; the camera's resting
// place is in front of the car to its right, the TV on the left-hand wall.
#include <glm/vec3.hpp>

#include "content/garage/GaragePrepared.h"
#include "platform/render/MeshData.h"

namespace vornask {

class GameObject;
class Scene;

struct GarageRoom {
    GameObject* carHolderPos = nullptr;     // the stand: where copies are spawned
    GameObject* cameraPivot = nullptr;      // turned by OrbitGarage
    GameObject* camera = nullptr;           // "Main Camera"
    GameObject* cameraOriginal = nullptr;   // resting pose (under the pivot)
    GameObject* tvCameraPos = nullptr;
    GameObject* carSettingsCameraPos = nullptr;
    GameObject* rimsCameraPos = nullptr;
    GameObject* colorCameraPos = nullptr;   // beside the paint panel (under the pivot)
    GameObject* worldCanvas = nullptr;      // the sign on the back wall
};

class GarageShowroom {
public:
    static constexpr float kStandTop = 0.14f;                 // metres above the floor
    static constexpr glm::vec3 kCarPosition{0.0f, 0.62f, 0.0f}; // the car's origin on the stand
    static constexpr float kCarYaw = -30.0f;                  // degrees
    static constexpr glm::vec3 kLookAt{0.0f, 0.7f, 0.3f};     // what the resting camera looks at
    static constexpr glm::vec3 kCameraRest{4.6f, 1.75f, 5.6f};
    static constexpr glm::vec3 kTvCentre{-7.4f, 1.75f, 2.2f}; // the TV screen faces +X

    // Worker thread: every mesh of the room.
    static GarageRoomMeshes PrepareMeshes();
    // Main thread: the room's objects, lights, the camera rig and the poses (under
    // `garageRoot`, the garage controller's object).
    static GarageRoom Build(Scene& scene, const GarageRoomMeshes& meshes, GameObject& garageRoot);

private:
    static void BuildGeometry(Scene& scene, const GarageRoomMeshes& meshes);
    static void BuildLights(Scene& scene);
    static void BuildCameraRig(Scene& scene, GarageRoom& room);
    static void BuildPoses(GameObject& garageRoot, GarageRoom& room);
    static void BuildSign(Scene& scene, GarageRoom& room);
};

} // namespace vornask
