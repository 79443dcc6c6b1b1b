#pragma once
// GarageScene: the "Garage" scene, main menu and garage in one. Prepare (worker thread)
// makes the cars', the room's and the rims' meshes and the menu sounds; Build puts
// together:
//   Garage           UIManager with the line-up's CarsHolder and the RimsHolder, and
//                    the stand and camera poses (GarageShowroom)
//   Showroom, lights, CameraPivot/Main Camera, WorldCanvas   (GarageShowroom)
//   Music            the menu music (MusicPlayers); ButtonSounds (GR_SoundManager, kept
//                    for the run once made)
//   LanguageManager, GraphicSettings (GR_GraphicSetting)
//   GarageCanvas     the drag area, BaseUI (GarageCarPanel), the customisation panels,
//                    the switch flash and the popups
//   TvCanvas         the TV view (GarageTv)
//   CanvasMainmenu   main menu, settings screen, language popup (GarageMainMenu)
//   Canvas           the loading screen, over everything
#include "content/garage/GaragePrepared.h"
#include "platform/core/SceneRecipe.h"

namespace vornask {

class AsyncOperation;
class Scene;

class GarageScene {
public:
    static constexpr const char* kName = "Garage";

    static SceneRecipe Recipe(int buildIndex);
    static GaragePrepared Prepare(AsyncOperation& progress);
    static void Build(Scene& scene, GaragePrepared& prepared);
};

} // namespace vornask
