/*
 * Runs picks and image decodes as pending work that Poll completes through callbacks. A pick keeps
 * its request and callback as members, so it can move from the desktop dialog to the in-game
 * prompt without the caller noticing; both routes end in FinishPick. Decodes are independent of
 * the pick and of each other, each held as a future with its callback.
 */
#include "platform/services/GalleryPicker.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/PathPrompt.h"
#include "platform/services/PngFileLoader.h"
#include "platform/services/ZenityDialog.h"

namespace vornask {

GalleryPicker::GalleryPicker(Engine& engine, std::function<bool()> arabic)
    : mArabic(std::move(arabic)), mPrompt(std::make_unique<PathPrompt>(engine)) {}

GalleryPicker::~GalleryPicker() {
    // A decode still running finishes on its own thread; its result is dropped.
    for (PendingLoad& load : mLoads) load.result.wait();
}

const char* GalleryPicker::PermissionName(Permission permission) {
    return permission == Permission::Granted ? "Granted" : "Denied";
}

std::string GalleryPicker::FilterFor(const std::string& mimeType) {
    if (mimeType == "image/png") return "PNG image | *.png *.PNG";
    return "All files | *";
}

bool GalleryPicker::Pick(const GalleryRequest& request, PickDone done) {
    if (Picking()) {
        Log::Warning("Gallery: a pick is already open");
        return false;
    }
    // Stored before either route starts: the request is needed again if the dialog fails later,
    // and a stored callback is what marks the pick as open.
    mRequest = request;
    mPickDone = std::move(done);
    if (ZenityDialog::Available()) {
        mDialog = std::make_unique<ZenityDialog>();
        if (mDialog->Start(request.title, FilterFor(request.mimeType))) {
            mMethod = Method::Dialog;
            return true;
        }
        mDialog.reset();
    }
    OpenPrompt();
    return true;
}

void GalleryPicker::OpenPrompt() {
    mMethod = Method::Prompt;
    mPrompt->Open(mRequest.title, mRequest.titleArabic, mArabic && mArabic(),
                  [this](const std::string& path) { FinishPick(path); });
}

void GalleryPicker::FinishPick(const std::string& path) {
    // The callback is moved out and the member cleared before the call, so Picking() is already
    // false and the callback may start another pick.
    PickDone done = std::move(mPickDone);
    mPickDone = nullptr;
    if (done) done(path);
}

void GalleryPicker::LoadImage(const std::string& path, int maxSide, LoadDone done) {
    PendingLoad load;
    // Captures copies and not `this`, so the worker shares no picker state.
    load.result = std::async(std::launch::async, [path, maxSide] {
        std::string error;
        std::shared_ptr<Texture> texture = PngFileLoader::Load(path, maxSide, error);
        return std::make_pair(std::move(texture), std::move(error));
    });
    load.done = std::move(done);
    mLoads.push_back(std::move(load));
}

void GalleryPicker::Poll() {
    if (mDialog) {
        switch (mDialog->Poll()) {
        case ZenityDialog::State::Picked: {
            // Copied before the dialog is destroyed. The dialog goes before the callback runs,
            // because that callback may create a new one through Pick.
            const std::string path = mDialog->Path();
            mDialog.reset();
            FinishPick(path);
            break;
        }
        case ZenityDialog::State::Cancelled:
            mDialog.reset();
            FinishPick({});
            break;
        case ZenityDialog::State::Failed:
            // The chooser could not ask; the player types the path instead.
            mDialog.reset();
            OpenPrompt();
            break;
        default: break;
        }
    }
    // Comes after the dialog check, so a prompt opened by a failed dialog is ticked in the same
    // Poll.
    mPrompt->Tick();
    // Finished decodes, in the order they were asked for; a callback may ask for more.
    std::vector<PendingLoad> ready;
    // Ready loads leave mLoads before any callback runs, since LoadImage called from a callback
    // appends to mLoads and could invalidate the iterators. A zero wait only asks whether the
    // result is there.
    for (auto it = mLoads.begin(); it != mLoads.end();) {
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(std::move(*it));
            it = mLoads.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : ready) {
        auto [texture, error] = load.result.get();
        if (load.done) load.done(std::move(texture), error);
    }
}

} // namespace vornask
