#pragma once
// GarageRewardPanels: the garage's time-gated and video rewards and the two buttons of
// the top bar that open them. "Daily" opens the daily panel: the seven-day calendar with
// its countdown label, the hourly free bonus and the chain of five video buttons. "Free
// cash" opens the ladder of five video offers. Every text in English and Arabic; what
// the panels pay comes through the advertising controller's reward table.
//
// Objects (stable names; scripts click them by path):
//   GarageCanvas/BaseUI/TopBar/DailyButton, .../FreeCashButton
//   GarageCanvas/DailyRewards          the daily panel over a dim backdrop; Close
//     Calendar                         daily_reward1: Day1..Day7, each with the children
//                                      Claimable (first) and Claimed (second)
//     Calendar/NextTime                dailyrewardtime ("COLLECT" or h:mm); NextTimeAr
//     Hourly                           daily_reward: FreeBonus (first child Wait, the
//                                      minutes to wait), Video1..Video5 (children Amount
//                                      and Countdown)
//     Inconvenience, AdsUnavailable, YouHave   the notices (hidden)
//   GarageCanvas/FreeCash              VideoAd: Offer1..Offer5; Close
//   GarageCanvas/CashStore/FreeCashVideos   the cash store's way to the offers
//   RewardOffersWatch                  VideoAdWatcher, a root object of its own
// The panels keep clear of the banner strip along the bottom edge.
#include "content/garage/GarageTexts.h"

namespace vornask {

class Scene;

class GarageRewardPanels {
public:
    // Builds the panels under `canvas` (after its BaseUI) and the watcher in `scene`.
    static void Build(Scene& scene, GameObject& canvas, GarageTexts& texts);

private:
    static GameObject& DailyPanel(GameObject& canvas, GarageTexts& texts);
    static void Calendar(GameObject& panel, GarageTexts& texts);
    static void Hourly(GameObject& panel, GarageTexts& texts);
    static GameObject& FreeCashPanel(GameObject& canvas, GarageTexts& texts);
};

} // namespace vornask
