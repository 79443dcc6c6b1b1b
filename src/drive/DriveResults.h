#pragma once
// DriveResults: the end of a drive in cash, part of MiniGameController. The drive's total
// pays a hundredth of itself into the profile (which keeps the best score), and its
// score, cash and best show on the results screen a second later; a "DOUBLE CASH" video
// pays the same cash once more, once however many rewards arrive. Then the drive's
// counters start over, and the interstitial's turn is asked for.
namespace vornask {

class MiniGameController;

class DriveResults {
public:
    void Show(MiniGameController& owner);
    static void AskForDoubleCash();
    void PayDoubleCash(MiniGameController& owner);

private:
    static void ResetDriveValues();

    bool mCashDoubled = false; // the "DOUBLE CASH" reward has paid these results
};

} // namespace vornask
