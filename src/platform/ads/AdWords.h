#pragma once
// AdWords: the ad overlay's own words in English and Arabic ("Ad", "Close", "Reward in
// 12 s", ...) and the one way they, and a house ad's texts, are put into a Text: English
// as it is, Arabic shaped into display order (contextual forms, Eastern Arabic digits)
// with the Text marked as being in display order, as the game's Arabic labels are.
#include <string>

#include "platform/ads/HouseAd.h"

namespace vornask {

class Text;

struct Words {
    std::string english;
    std::string arabic; // logical order
};

class AdWords {
public:
    static Words Ad();
    static Words Close();
    static Words CloseIn(int seconds);
    static Words Skip();
    static Words RewardIn(int seconds);
    static Words RewardEarned();
    static Words LearnMore();
    // What kind of house ad it is, under an interstitial's texts.
    static Words Caption(HouseAdKind kind);

    // Writes the words in the chosen language into `text`.
    static void Write(Text& text, const Words& words, bool arabic);
};

} // namespace vornask
