#pragma once
// ServicePollSystem: advances the services that work across frames (the toast's fade,
// the gallery picker's dialog, prompt and decodes) once a frame, in frame step 8.
#include <memory>

#include "platform/core/EngineSystem.h"

namespace vornask {

class GalleryPicker;
class ScreenToast;

class ServicePollSystem final : public EngineSystem {
public:
    ServicePollSystem(std::shared_ptr<ScreenToast> toast, std::shared_ptr<GalleryPicker> gallery)
        : mToast(std::move(toast)), mGallery(std::move(gallery)) {}
    void OnPoll(Engine&) override;

private:
    std::shared_ptr<ScreenToast> mToast;
    std::shared_ptr<GalleryPicker> mGallery;
};

} // namespace vornask
