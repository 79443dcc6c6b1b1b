#pragma once
// DriveInfoBuilder: what a drive shows beyond its gameplay: the RunRecorder (object
// "RunRecorder"), the HUD's read-outs under GameplayCanvas/DriveInfo (DriveInfoHud:
// GateProgress, LapTimer, LapDifference, Minimap with its Car, NextGate and Traffic
// markers, DriftGauges, GatePointer/Pointer), and a report card "RunReport"
// (RunReportCard) beside each result panel (the finish's and the wreck's). The minimap
// sits in the top right corner under the total, the gate and the timer in the top left
// under the bars; the bottom of the screen is left to the controls. The pause menu's
// ghost and map choices are bound to the recorder and the read-outs here.
namespace vornask {

class DriveInfoHud;
class GameObject;
class Scene;
struct DriveHud;
struct DriveMenus;
struct DrivePrepared;

class DriveInfoBuilder {
public:
    static void Build(Scene& scene, const DrivePrepared& prepared, const DriveHud& hud, const DriveMenus& menus);

private:
    static DriveInfoHud& Hud(const DrivePrepared& prepared, const DriveHud& hud);
    static void ReportCard(GameObject& panel);
};

} // namespace vornask
