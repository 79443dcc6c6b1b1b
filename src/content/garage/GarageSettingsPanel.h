#pragma once
// GarageSettingsPanel: the settings screen of the main menu: graphics quality (Low,
// Medium, High), sound on or off, the steering method (wheel, tilt, arrows), the drift
// assist (Off, Low, High), the ghost car (On, Off), the minimap (North up, Turns with car),
// the HD and slow-motion toggles and the language button. Every
// choice is a button with two looks, selected and unselected, drawn by GR_GraphicSetting
// (the drift assist's by DriftAssistSetting); both sit on their own object, which is
// always active, so the stored quality, sound and assist apply when the garage opens even
// if the screen is never shown (the ghost's and the map's TwoWaySettings, on "GhostSetting"
// and "MapSetting", only keep the choice for the drives).
#include "content/garage/GarageTexts.h"

namespace vornask {

class DriftAssistSetting;
class GR_GraphicSetting;
class LanguageManager;
class UIManager;

class GarageSettingsPanel {
public:
    static GameObject& Build(GameObject& canvas, UIManager& garage, LanguageManager& language, GarageTexts& texts);

private:
    static void Choices(GameObject& panel, GR_GraphicSetting& settings, GarageTexts& texts);
    static void Assist(GameObject& panel, DriftAssistSetting& setting, GarageTexts& texts);
    static void DriveInfo(GameObject& panel, GarageTexts& texts);
    static void Toggles(GameObject& panel, UIManager& garage, GarageTexts& texts);
    static void Languages(GameObject& panel, LanguageManager& language);
};

} // namespace vornask
