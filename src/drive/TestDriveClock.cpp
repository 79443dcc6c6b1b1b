/*
 * Runs the test drive's countdown on the controller's repeating call, which holds references to
 * this clock and its owner, so both must outlive it.
 */
#include "drive/TestDriveClock.h"

#include <string>

#include "drive/DriveExit.h"
#include "drive/DriveUtil.h"
#include "drive/MiniGameController.h"
#include "platform/ui/Text.h"

namespace vornask {

void TestDriveClock::Begin(MiniGameController& owner) {
    DriveUtil::SetActive(owner.pausebutton, false);
    DriveUtil::SetActive(owner.timetext, true);
    DriveUtil::SetActive(owner.driftscript, false);
    owner.InvokeRepeating("second11", 0.0f, 1.0f, [this, &owner] { Tick(owner); });
}

void TestDriveClock::Tick(MiniGameController& owner) {
    // Counting down before showing makes 59 the first number seen.
    --mSecondsLeft;
    if (GameObject* label = owner.timetext.Get())
        if (Text* text = label->GetComponentInChildren<Text>(true)) text->text = std::to_string(mSecondsLeft);
    if (mSecondsLeft == 0) {
        DriveExit::ShowLoadingScreen(owner, "Garage");
        // Ends the repeating call, so the countdown does not run below 0.
        owner.CancelInvoke();
    }
}

} // namespace vornask
