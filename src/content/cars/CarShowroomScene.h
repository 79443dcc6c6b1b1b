#pragma once
// The developer showroom ("CarShowroom", loadable by name): every car of the line-up on
// a floor under the sun, in two rows facing the camera, to look the line-up over
// (`--scene CarShowroom --screenshot FILE`). `--scene CarShowroomWrecked` shows them
// wrecked.
namespace vornask {

class SceneManager;

class CarShowroomScene {
public:
    static constexpr const char* kName = "CarShowroom";
    static constexpr const char* kWreckedName = "CarShowroomWrecked";
    static void Register(SceneManager& scenes);
};

} // namespace vornask
