#pragma once
// PhotoLoader: a picture from the player's files shown in the scene for a moment.
// PickImageDelayed asks the gallery picker (permission, then a pick titled "Select a
// PNG image" for "image/png"), loads the chosen file as a texture of at most kMaxSize
// pixels a side and shows it on a quad kDistance in front of the main camera, facing
// the way the camera faces and scaled to (1, height / width, 1). The quad and its
// texture go kShowSeconds later. A cancelled pick ends after its log line; a file that
// cannot be loaded (missing, not a PNG, truncated, too large, an odd path) ends with
// "Couldn't load texture from <path>" and shows nothing.
//
// Log lines (debug): "Picked", "Permission result: <result>", "Image path: <path>";
// warning: "Couldn't load texture from <path>" (control characters in the path written
// as \xNN, so a path cannot forge log lines).
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace vornask {

class Texture;

class PhotoLoader : public Component {
    VORNASK_COMPONENT(PhotoLoader)
public:
    static constexpr int kMaxSize = 512;          // pixels a side
    static constexpr float kDistance = 2.5f;      // metres in front of the camera
    static constexpr float kShowSeconds = 5.0f;   // game time
    static constexpr const char* kTitle = "Select a PNG image";
    static constexpr const char* kMimeType = "image/png";
    static constexpr const char* kQuadName = "Quad";

    void PickImageDelayed();

private:
    void Picked(const std::string& path);
    void Loaded(const std::string& path, std::shared_ptr<Texture> texture);
    void ShowOnQuad(std::shared_ptr<Texture> texture);
};

} // namespace vornask
