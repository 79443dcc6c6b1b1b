#pragma once
// GarageFixture: a headless run with a real profile (FlowFixture) and a small garage: car
// templates "Car_0".."Car_N" with their CarAttributes, controller, body, four wheels and
// wheel mounts; the garage controller with its car list, rim list, labels, bars, buttons
// and panels; the main camera with its orbit; the run's survivors (profile, cross-scene
// record, effects holder, ad controller) and the music player. Build() makes it all; a
// test changes the car attributes first when it needs other cars. Restart() relaunches
// on the same data directory and builds again. The survivors exist from the set-up on, so
// a test can prepare the profile before it builds.
#include <memory>
#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "platform/render/Material.h"

namespace vornask {
class AdCalls;
class CarAttributes;
class GameObject;
class Image;
class Input;
class PlayerInventory;
class SharedObject;
class Text;
class UIManager;
} // namespace vornask

namespace vornask::test {

// What a test car is made of; Build() makes one template per entry.
struct CarSetup {
    int price = 0;
    int health = 10;
    float maxSpeed = 200.0f; // km/h
    bool unlockedByDefault = false;
    bool canPurchaseWithShare = false;
    int videos = 3; // rewarded videos that unlock the car
    bool canCustomizeColor = true;
    float minSuspension = 0.01f, maxSuspension = 0.5f, defaultSuspension = 0.14f;
    float minCamber = 3.0f, maxCamber = 6.0f;
};

class GarageFixture : public FlowFixture {
protected:
    void SetUp() override;

    // Builds the garage (the controller starts in the next frame). Call Step() after.
    void Build();
    void Step(int frames = 1) { run->Step(frames); }
    void StepSeconds(float seconds) { run->StepSeconds(seconds); }
    // Ends the run, begins a new one on the same data directory and builds again.
    void Relaunch();

    PlayerInventory& Profile();
    SharedObject& Record();
    UIManager& Garage() { return *garage; }
    GameObject& Car();               // the car on the stand
    std::string CarName();           // its copy name
    CarAttributes& Attributes();     // of the car on the stand
    std::string TextOf(const std::string& label); // a label under "Garage/"
    bool Shown(const std::string& object) { return Active("Garage/" + object); }
    Input& Pointer();                // installs the input state on first use
    bool Logged(const std::string& line);

    std::vector<CarSetup> cars{CarSetup{0, 10, 200.0f, true}, CarSetup{500, 20, 150.0f}, CarSetup{1000, 5, 250.0f}};
    int rimCount = 3;
    // The shared paint of each car template (the same materials every copy wears).
    std::vector<std::shared_ptr<Material>> bodyMaterials, damagedMaterials;
    std::vector<std::shared_ptr<Material>> finishes;
    std::vector<GameObject*> templates;

    UIManager* garage = nullptr;
    GameObject* camera = nullptr;
    AdCalls* ads = nullptr;

private:
    void BuildSurvivors();
    void BuildCars();
    void BuildController();
    void BuildCamera();
    std::shared_ptr<Input> mInput;
};

} // namespace vornask::test
