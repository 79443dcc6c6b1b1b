/*
 * Shows one message at a time and takes it away by the real-time clock. Show fills the pill, makes
 * it visible and sets the deadline in mUntil; Tick fades and finally hides it, so without regular
 * ticks a message would stay. A second Show reuses the same widgets and restarts the time.
 */
#include "platform/services/ScreenToast.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/ServiceWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vornask {

bool ScreenToast::Built() const { return mRoot && !mRoot->IsDestroyed() && mPill && mText; }

void ScreenToast::Build() {
    // A root that lost its pill or text is cleared away before a new one is made.
    if (mRoot && !mRoot->IsDestroyed()) mEngine.Destroy(*mRoot);
    GameObject& root = ServiceWidgets::MakeCanvas(mEngine, kName, kSortingOrder);
    // Below the top bars of the game's screens, clear of the banner strip at the bottom.
    GameObject& pill = ServiceWidgets::Place(root, "Pill", {0.5f, 1.0f}, {0.0f, -280.0f}, {1100.0f, 104.0f});
    ServiceWidgets::AddCard(pill, ServiceWidgets::kCard, false);
    Text& text = ServiceWidgets::MakeText(pill, "Text", {0.0f, 0.0f}, {1040.0f, 90.0f}, 38.0f);
    text.wrap = false;
    text.bestFit = true;
    text.minFontSize = 22.0f;
    text.maxFontSize = 38.0f;
    pill.SetActive(false);
    mRoot = &root;
    mPill = pill.GetComponent<Image>();
    mText = &text;
}

void ScreenToast::Show(const std::string& english, const std::string& arabic, bool inArabic) {
    if (!Built()) Build();
    ServiceWidgets::Write(*mText, english, arabic, inArabic);
    // Tick may have left both colours partly faded from the message before, so full alpha is
    // restored.
    mPill->color = ServiceWidgets::kCard;
    mText->color = ServiceWidgets::kInk;
    mPill->GetGameObject().SetActive(true);
    mUntil = mEngine.GetTime().RealtimeSinceStartup() + kSeconds;
}

bool ScreenToast::Showing() const { return Built() && mPill->GetGameObject().ActiveSelf(); }

std::string ScreenToast::ShownText() const { return Showing() ? mText->text : std::string(); }

void ScreenToast::Tick() {
    if (!mUntil) return;
    // The canvas was destroyed while a message was up; the deadline is dropped, and the next Show
    // builds again.
    if (!Built()) {
        mUntil.reset();
        return;
    }
    const double left = *mUntil - mEngine.GetTime().RealtimeSinceStartup();
    if (left <= 0.0) {
        mPill->GetGameObject().SetActive(false);
        mUntil.reset();
        return;
    }
    // Stays at 1 until the last 0.3 seconds, then falls in a line: with 0.15 left it is 0.5, and
    // the card's alpha goes from 0.95 to 0.475.
    const float fade = static_cast<float>(std::min(left / kFadeSeconds, 1.0));
    const Color card = ServiceWidgets::kCard, ink = ServiceWidgets::kInk;
    mPill->color = {card.r, card.g, card.b, card.a * fade};
    mText->color = {ink.r, ink.g, ink.b, ink.a * fade};
}

} // namespace vornask
