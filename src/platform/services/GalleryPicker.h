#pragma once
// GalleryPicker: the system gallery picker as a desktop has it. A pick opens the
// desktop's file chooser (zenity, ZenityDialog.h) when there is one and a display to
// show it on, and the in-game path prompt (PathPrompt.h) otherwise, or when the chooser
// fails. LoadImage decodes the chosen PNG (PngFileLoader.h) on a worker thread. Both
// finish from Poll, once a frame on the main thread (ServicePollSystem), never inside
// the call that started them and never blocking a frame.
//
// Permission: a desktop's files need none, so it is always granted.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace vornask {

class Engine;
class PathPrompt;
class Texture;
class ZenityDialog;

struct GalleryRequest {
    std::string title;       // the chooser's title
    std::string titleArabic; // the in-game prompt's title for an Arabic reader (logical order)
    std::string mimeType;    // "image/png": the files offered
};

class GalleryPicker {
public:
    enum class Permission { Denied = 0, Granted = 1 };
    enum class Method { None, Dialog, Prompt };
    using PickDone = std::function<void(const std::string& path)>; // empty: cancelled
    using LoadDone = std::function<void(std::shared_ptr<Texture> texture, const std::string& error)>;

    // `arabic` answers whether the player reads Arabic (empty: English).
    GalleryPicker(Engine& engine, std::function<bool()> arabic);
    virtual ~GalleryPicker();
    GalleryPicker(const GalleryPicker&) = delete;

    Permission RequestPermission() const { return Permission::Granted; }
    static const char* PermissionName(Permission permission); // "Granted", "Denied"

    // Starts a pick; false (and `done` never runs) while another pick is open.
    bool Pick(const GalleryRequest& request, PickDone done);
    bool Picking() const { return static_cast<bool>(mPickDone); }
    Method PickMethod() const { return mMethod; } // of the pick open or last made
    PathPrompt& Prompt() { return *mPrompt; }

    // Decodes a PNG of at most `maxSide` pixels a side (larger ones are scaled down).
    void LoadImage(const std::string& path, int maxSide, LoadDone done);
    bool Loading() const { return !mLoads.empty(); }

    void Poll();

    // The file filter zenity gets for a MIME type ("PNG image | *.png *.PNG").
    static std::string FilterFor(const std::string& mimeType);

private:
    struct PendingLoad {
        std::future<std::pair<std::shared_ptr<Texture>, std::string>> result;
        LoadDone done;
    };
    void OpenPrompt();
    void FinishPick(const std::string& path);

    std::function<bool()> mArabic;
    std::unique_ptr<ZenityDialog> mDialog;
    std::unique_ptr<PathPrompt> mPrompt;
    GalleryRequest mRequest;
    PickDone mPickDone;
    Method mMethod = Method::None;
    std::vector<PendingLoad> mLoads;
};

} // namespace vornask
