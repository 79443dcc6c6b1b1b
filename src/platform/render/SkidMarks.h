#pragma once
// SkidMarks: the strips wheels lay on the road while they slide. One component per
// scene holds every strip in a ring of `maxMarks` sections (the oldest are reused).
// A wheel calls AddSkidMark each step it slides, passing back the index it got last
// time (-1 to start a new strip); the strip runs from that section to the new one.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/FreshOnCopy.h"
#include "platform/render/RenderList.h"

namespace vornask {

struct SkidSection {
    glm::vec3 position{0.0f}; // metres, world, on the ground
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f}; // half width, across the strip
    float opacity = 0.0f;              // 0..1
    int previous = -1;                 // section this one continues, -1 for a strip start
};

class SkidMarks : public Component {
    VORNASK_COMPONENT(SkidMarks, maxMarks, width, color, groundOffset, minDistance)
public:
    int maxMarks = 2048;
    float width = 0.25f;        // metres
    glm::vec4 color{0.05f, 0.05f, 0.05f, 0.85f}; // sRGB; alpha scales each mark's opacity
    float groundOffset = 0.02f; // metres above the ground
    float minDistance = 0.1f;   // metres between sections of a strip

    // Returns the new section's index, or lastIndex when the wheel has not moved far
    // enough for a new section.
    int AddSkidMark(const glm::vec3& position, const glm::vec3& normal, float opacity, int lastIndex);
    void Clear();
    const std::vector<SkidSection>& Sections() const { return mState->sections; }
    // Bumped on every change, so the renderer rebuilds the strips only when needed.
    unsigned Revision() const { return mState->revision; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::vector<SkidSection> sections;
        int next = 0;
        unsigned revision = 0;
    };
    FreshOnCopy<State> mState;
    RenderListEntry<SkidMarks> mEntry;
};

} // namespace vornask
