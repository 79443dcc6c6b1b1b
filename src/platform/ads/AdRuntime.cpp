/*
 * Runs the local ads: delayed loads, one full-screen show at a time, and notices. RequestLoad
 * queues a task that Poll later runs, which answers with an ad or an error. ShowFullScreen creates
 * the show, fills its card, covers the screen and begins the pause; Poll then refreshes the card
 * until EndShow undoes all of this and tells the game. mShow is both the current show and the mark
 * that the screen is taken, so it must be cleared before outside handlers run.
 */
#include "platform/ads/AdRuntime.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/HouseAdIcon.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/LinkOpener.h"

namespace vornask {
namespace {

constexpr float kLongestWait = 600.0f; // real seconds; a longer (or bad) latency is cut to this

// Negative, infinite and NaN waits become 0, and 900 becomes 600, so a bad setting cannot keep a
// task from ever coming due.
float Wait(float seconds) { return std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kLongestWait) : 0.0f; }

AdCard::Kind CardKind(FullScreenKind kind) {
    return kind == FullScreenKind::Interstitial ? AdCard::Kind::Interstitial : AdCard::Kind::Rewarded;
}

} // namespace

AdRuntime::AdRuntime(Engine& engine, std::shared_ptr<AdSimulation> simulation, HouseAdCatalogue catalogue,
                     std::function<bool()> arabic)
    : mEngine(engine), mSimulation(simulation ? std::move(simulation) : std::make_shared<AdSimulation>()),
      mCatalogue(std::move(catalogue)), mArabic(std::move(arabic)), mPause(engine.GetTime()) {}

AdRuntime::~AdRuntime() = default;

double AdRuntime::Now() const { return mEngine.GetTime().RealtimeSinceStartup(); }

bool AdRuntime::Arabic() const { return mArabic && mArabic(); }

AdOverlay& AdRuntime::Overlay() {
    if (!mOverlay) {
        // The overlay is owned by the runtime, so a strong pointer in its callbacks would form a
        // cycle and keep both alive.
        std::weak_ptr<AdRuntime> self = weak_from_this();
        mOverlay = std::make_unique<AdOverlay>(
            mEngine,
            [self] {
                if (auto runtime = self.lock()) runtime->CloseFullScreen();
            },
            [self] {
                if (auto runtime = self.lock()) runtime->OpenLink();
            });
    }
    return *mOverlay;
}

void AdRuntime::After(float seconds, AdScheduler::Task task) { mScheduler.At(Now() + Wait(seconds), std::move(task)); }

const HouseAd& AdRuntime::NextAd() { return mCatalogue.At(mNextAd++); }

void AdRuntime::RequestLoad(const std::string& unitId, LoadDone done) {
    if (unitId.empty()) {
        // Even this error arrives from a later poll, never inside RequestLoad, so callers meet one
        // order of events.
        After(0.0f, [done = std::move(done)] { done(nullptr, kNoUnit); });
        return;
    }
    std::weak_ptr<AdRuntime> self = weak_from_this();
    After(mSimulation->loadLatency, [self, done = std::move(done)] {
        auto runtime = self.lock();
        if (!runtime) return;
        // Drawn when the latency has passed, not at the request, so the order in which loads
        // finish decides which draw each gets. An unfilled load does not advance the catalogue.
        if (!runtime->mFill.Draw(*runtime->mSimulation)) {
            done(nullptr, kNoFill);
            return;
        }
        const HouseAd ad = runtime->NextAd(); // a copy: the handler may load again
        done(&ad, {});
    });
}

std::shared_ptr<Texture> AdRuntime::IconOf(const HouseAd& ad) {
    // A reference to the map's slot, so the icon drawn on first use is kept for later shows of the
    // same ad id.
    std::shared_ptr<Texture>& icon = mIcons[ad.id];
    if (!icon) icon = HouseAdIcon::Draw(ad);
    return icon;
}

bool AdRuntime::ShowFullScreen(FullScreenRequest request) {
    if (mSimulation->failShows) {
        Log::Warning("Ads: the show of '", request.ad.id, "' failed (shows are set to fail)");
        return false;
    }
    if (mShow) {
        Log::Warning("Ads: the show of '", request.ad.id, "' failed: another ad is on the screen");
        return false;
    }
    const double now = Now();
    // The request is moved only after both refusals, whose log lines still read its ad. From here
    // on, ads are read through mShow.
    mShow = std::make_unique<FullScreenShow>(std::move(request), *mSimulation, now);
    AdOverlay& overlay = Overlay();
    AdCard& card = overlay.Card(CardKind(mShow->Kind()));
    card.Present(mShow->Ad(), IconOf(mShow->Ad()), Arabic());
    overlay.SetCovering(true);
    mPause.Begin();
    Log::Info("Ads: showing ", mShow->Kind() == FullScreenKind::Rewarded ? "a rewarded video" : "an interstitial",
              " ('", mShow->Ad().id, "')");
    // Sets the countdown and close label at once, rather than leaving them unset until the next
    // poll.
    Refresh(now);
    return true;
}

void AdRuntime::CloseFullScreen() {
    // Checked here as well as on the button, so a click that comes too early ends nothing.
    if (mShow && mShow->CanClose(Now())) EndShow(true);
}

// Ends the show and gives the game back before anyone hears of it, so a handler that
// shows the next ad finds the screen free.
void AdRuntime::EndShow(bool playerClosed) {
    std::unique_ptr<FullScreenShow> show = std::move(mShow);
    const AdCard::Kind kind = CardKind(show->Kind());
    // Card() would rebuild a lost overlay just to hide a card, hence the Built test. SetCovering
    // needs none, as it records the flag either way.
    if (mOverlay && mOverlay->Built()) mOverlay->Card(kind).Hide();
    if (mOverlay) mOverlay->SetCovering(false);
    mPause.End();
    // A show that ends because its overlay was destroyed never counts as completed, even if the
    // video had reached its end.
    const bool completed = playerClosed && show->Completed();
    if (show->Request().onClosed) show->Request().onClosed(completed); // the show is ours: safe to call
}

void AdRuntime::OpenLink() {
    // Opening the link leaves the show running; the player still has to close the card.
    if (!mShow || mShow->Ad().link.empty()) return;
    if (LinkOpener* opener = mEngine.GetServices().Get<LinkOpener>()) opener->Open(mShow->Ad().link);
    else Log::Warning("Ads: no link opener in this run for ", mShow->Ad().link);
}

void AdRuntime::ShowNotice(const std::string& english, const std::string& arabic) {
    Overlay().ShowNotice({english, arabic}, Arabic(), Now());
    Log::Info("Ads: notice \"", english, "\"");
}

// The card's countdown, close lock and animation at `now`.
void AdRuntime::Refresh(double now) {
    // Needs both a show and an overlay, which ShowFullScreen and Poll make sure of before calling.
    AdCard& card = mOverlay->Card(CardKind(mShow->Kind()));
    if (mShow->Kind() == FullScreenKind::Interstitial) {
        card.SetCloseLock(mShow->SecondsUntilClosable(now));
        return;
    }
    card.SetVideo(mShow->Progress(now), mShow->SecondsLeft(now), mShow->Elapsed(now));
}

void AdRuntime::Poll() {
    const double now = Now();
    // Runs before mShow is tested, because a due task may call back into the game and start a
    // show.
    mScheduler.RunDue(now);
    if (mShow) {
        if (!mOverlay || !mOverlay->Built()) {
            Log::Warning("Ads: the ad overlay was destroyed while an ad showed; the ad is closed");
            EndShow(false);
        } else {
            mPause.Hold();
            Refresh(now);
            if (mShow->ReachesEnd(now)) {
                mOverlay->Card(AdCard::Kind::Rewarded).ShowEarned();
                // Copied because the handler may close the show, which would destroy the stored
                // function while it is still running.
                const std::function<void()> earned = mShow->Request().onEarned;
                if (earned) earned();
            }
        }
    }
    // Outside the show's branch, so a notice also fades when no ad is up.
    if (mOverlay) mOverlay->Tick(now);
}

} // namespace vornask
