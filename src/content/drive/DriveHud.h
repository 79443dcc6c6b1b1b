#pragma once
// DriveHud: the drive's heads-up display, "GameplayCanvas" (inactive until the car is
// spawned): the drift panel (current drift and multiplier), the total, the health and
// nitro bars, the speed, the pause button, the test drive's countdown, the touch controls (gas,
// brake, handbrake, nitro, arrow buttons or the steering wheel) and the wreck's flash.
// It makes the widgets; DriveSceneBuilder wires them to the drive's components. Its
// captions (the bars', the cards', the pedals', the speed's unit) are English with an
// Arabic twin each; the canvas's ProfileLanguageTexts shows the profile's language.
#include <vector>

#include "content/garage/GarageTexts.h"
#include "platform/vehicle/VehicleButton.h"

namespace vornask {

class Animator;
class GameObject;
class Image;
class PointerEvents;
class ProfileLanguageTexts;
class Scene;
class Text;
class Button;

struct DriveHud {
    GameObject* canvas = nullptr;
    GameObject* driftPanel = nullptr; // off for a test drive
    Text* score = nullptr;
    Text* multiplier = nullptr;
    Text* total = nullptr;
    Text* speed = nullptr; // km/h, with a Speedometer
    Image* health = nullptr; // with an Animator trigger "Red"
    Image* nitro = nullptr;
    Button* pause = nullptr;
    GameObject* countdown = nullptr; // inactive; the test drive shows it
    VehicleButton* gas = nullptr;
    VehicleButton* brake = nullptr;
    VehicleButton* handbrake = nullptr;
    VehicleButton* nitroButton = nullptr;
    PointerEvents* gasEvents = nullptr;
    PointerEvents* nitroEvents = nullptr;
    GameObject* arrows = nullptr;
    GameObject* steeringWheel = nullptr;
    GameObject* flash = nullptr; // inactive
    std::vector<Image*> tinted;  // painted in the car's colour

    static DriveHud Build(Scene& scene);

private:
    void DriftPanel();
    void Bars();
    void Speed();
    void Pedals();
    void Steering();
    VehicleButton& Pedal(GameObject& parent, const char* name, Words label, VehicleButton::ButtonType type, float x, float y, float w, float h);
    Text& Caption(GameObject& parent, const char* name, const char* english, const char* arabic, UiPlace place, float size,
                  const Color& color);

    ProfileLanguageTexts* languages = nullptr; // on the canvas: the captions' two languages
};

} // namespace vornask
