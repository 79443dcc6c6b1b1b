/*
 * Supplies each phrase as an English and Arabic pair and puts the chosen half into a Text. The
 * phrase functions return unshaped strings with Western digits; shaping waits for Write, so a pair
 * can be passed around before the language is known.
 */
#include "platform/ads/AdWords.h"

#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicShaper.h"

namespace vornask {

Words AdWords::Ad() { return {"Ad", "إعلان"}; }
Words AdWords::Close() { return {"Close", "إغلاق"}; }
Words AdWords::CloseIn(int seconds) {
    const std::string n = std::to_string(seconds);
    return {"Close in " + n, "إغلاق بعد " + n};
}
Words AdWords::Skip() { return {"Skip", "تخطي"}; }
Words AdWords::RewardIn(int seconds) {
    const std::string n = std::to_string(seconds);
    return {"Reward in " + n + " s", "المكافأة بعد " + n + " ث"};
}
Words AdWords::RewardEarned() { return {"Reward earned", "حصلت على المكافأة"}; }
Words AdWords::LearnMore() { return {"Learn more", "اعرف المزيد"}; }
Words AdWords::Caption(HouseAdKind kind) {
    switch (kind) {
    case HouseAdKind::Car: return {"Now in the garage", "متوفرة الآن في المرآب"};
    case HouseAdKind::Track: return {"Pick it on the garage TV", "اخترها من تلفاز المرآب"};
    case HouseAdKind::Promo: return {"From our studio", "من استوديونا"};
    }
    // Reached only by a value outside the enumerators.
    return {"", ""};
}

void AdWords::Write(Text& text, const Words& words, bool arabic) {
    if (!arabic) {
        text.text = words.english;
        // A Text that showed Arabic before still has this flag set, so English has to clear it.
        text.displayOrder = false;
        return;
    }
    ArabicShaperOptions options;
    options.keepDiacritics = true;
    options.easternDigits = true;
    text.text = ArabicShaper::Shape(words.arabic, options);
    text.displayOrder = true;
}

} // namespace vornask
