/*
 * Tags the buttons named in a fixed path table with a BackButton component. Mark walks the table,
 * resolves each path against the scene's roots through Find and counts the hits, so it has to run
 * once the canvases it names have been built.
 */
#include "content/garage/GarageBackButtons.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/BackButton.h"

namespace vornask {
namespace {

// Splits at the first slash: "TvCanvas/TvView/Back" looks for the root "TvCanvas", then asks it
// for "TvView/Back". The first root with a matching name settles the answer, so a second root of
// that name is not tried.
GameObject* Find(Scene& scene, const std::string& path) {
    const std::size_t slash = path.find('/');
    // Without a slash this takes the whole path, and the root itself is the answer.
    const std::string root = path.substr(0, slash);
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        if (GameObject& object = scene.Root(i); object.Name() == root)
            return slash == std::string::npos ? &object : object.FindChild(path.substr(slash + 1));
    return nullptr;
}

} // namespace

const std::vector<GarageBackButtons::Entry>& GarageBackButtons::Entries() {
    static const std::vector<Entry> entries{
        {"CanvasMainmenu/MainMenu/Column/Exit", "the main menu: asks before quitting"},
        {"CanvasMainmenu/QuitConfirm/Card/No", "the quit question"},
        {"CanvasMainmenu/SettingsPanel/Close", "the settings"},
        {"GarageCanvas/BaseUI/TopBar/MenuButton", "the garage: back to the main menu"},
        {"GarageCanvas/ColorPicker/Done", "the paint panel"},
        {"GarageCanvas/RimsSettingsMenu/Done", "the rims panel"},
        {"GarageCanvas/CarSettingsMenu/Done", "the tuning panel"},
        {"GarageCanvas/CashStore/Close", "the cash store"},
        {"GarageCanvas/DailyRewards/Close", "the daily rewards"},
        {"GarageCanvas/FreeCash/Close", "the free cash offers"},
        {"GarageCanvas/Leaderboard/Card/Close", "the leaderboard"},
        {"TvCanvas/TvView/Back", "the TV: back to the car"},
        {"CrossPromotion/Popup/Card/Close", "the other games"},
    };
    return entries;
}

int GarageBackButtons::Mark(Scene& scene) {
    int found = 0;
    for (const Entry& entry : Entries()) {
        GameObject* object = Find(scene, entry.path);
        if (!object) {
            Log::Warning("Garage: no back button at ", entry.path, " (", entry.what, ")");
            continue;
        }
        // The check keeps a repeated Mark from stacking components; an object already tagged still
        // counts as found.
        if (!object->GetComponent<BackButton>()) object->AddComponent<BackButton>();
        ++found;
    }
    return found;
}

} // namespace vornask
