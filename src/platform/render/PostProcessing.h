#pragma once
// PostProcessing: the HD look (bloom, vignette, colour grading). It applies while its
// object is active and the component enabled, and the quality preset allows
// post-processing; the first such one wins.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace vornask {

class PostProcessing : public Component {
    VORNASK_COMPONENT(PostProcessing, bloom, bloomIntensity, bloomThreshold, vignette, vignetteIntensity,
                      postExposure, contrast, saturation, colorFilter)
public:
    bool bloom = true;
    float bloomIntensity = 0.6f;   // share of the blurred highlights added back
    float bloomThreshold = 1.0f;   // linear HDR brightness where bloom starts
    bool vignette = true;
    float vignetteIntensity = 0.3f; // 0..1 darkening at the corners
    float postExposure = 0.0f;     // EV stops
    float contrast = 1.05f;        // 1 = unchanged
    float saturation = 1.1f;       // 1 = unchanged
    glm::vec4 colorFilter{1.0f};   // multiplies the image (sRGB)

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderListEntry<PostProcessing> mEntry;
};

} // namespace vornask
