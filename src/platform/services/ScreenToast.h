#pragma once
// ScreenToast: a short message in a pill near the top of the screen, for the services to
// tell the player what they did (the share sheet: "Copied to the clipboard"). It lives on
// a persistent canvas of its own, "Toast" (its pill "Toast/Pill", the words
// "Toast/Pill/Text"), built on first use and again if something destroyed it; it sits
// under the ad overlay and over every game canvas. A message shows for kSeconds of real
// time (so also while the game is paused), fades out at the end, takes no presses, and a
// new message replaces the one showing. English or Arabic as the caller says.
#include <optional>
#include <string>

#include "platform/core/Ref.h"

namespace vornask {

class Engine;
class GameObject;
class Image;
class Text;

class ScreenToast {
public:
    static constexpr const char* kName = "Toast";
    static constexpr int kSortingOrder = 950;  // the ad overlay is at 1000
    static constexpr float kSeconds = 3.0f;    // real seconds a message shows
    static constexpr float kFadeSeconds = 0.3f; // at its end

    explicit ScreenToast(Engine& engine) : mEngine(engine) {}
    ScreenToast(const ScreenToast&) = delete;

    // `arabic` in logical order.
    void Show(const std::string& english, const std::string& arabic, bool inArabic);
    bool Showing() const;
    // The text on show (in display order for Arabic); empty when nothing shows.
    std::string ShownText() const;
    // Once a frame: the fade, and hiding when the time is up.
    void Tick();

private:
    bool Built() const;
    void Build();

    Engine& mEngine;
    Ref<GameObject> mRoot;
    Ref<Image> mPill;
    Ref<Text> mText;
    std::optional<double> mUntil; // real seconds
};

} // namespace vornask
