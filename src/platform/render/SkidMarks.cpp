/*
 * Keeps skid sections in a ring and links each to the one it continues by index. AddSkidMark
 * either leaves the ring alone, when the wheel has barely moved, or writes one section at the next
 * slot and bumps the revision. Overwriting a slot also cuts the links that pointed to it, so a
 * strip never joins onto an unrelated newer section.
 */
#include "platform/render/SkidMarks.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

int SkidMarks::AddSkidMark(const glm::vec3& position, const glm::vec3& normal, float opacity, int lastIndex) {
    State& s = *mState;
    // With at least two slots, the next slot differs from the one just written.
    const int capacity = std::max(maxMarks, 2);
    const bool continues = lastIndex >= 0 && lastIndex < static_cast<int>(s.sections.size());
    SkidSection section;
    section.position = position + normal * groundOffset;
    section.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    section.opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (continues) {
        SkidSection& last = s.sections[static_cast<std::size_t>(lastIndex)];
        glm::vec3 along = section.position - last.position;
        // Nothing is stored here, so small steps add up against the same section until they reach
        // minDistance.
        if (glm::length(along) < minDistance) return lastIndex;
        // The cross product is level with the ground and square to the travel; a width of 0.25
        // makes it 0.125 long.
        section.right = glm::normalize(glm::cross(along, section.normal)) * (width * 0.5f);
        section.previous = lastIndex;
        if (last.previous < 0) last.right = section.right; // a strip's first section faces its way
    } else {
        section.right = glm::vec3(width * 0.5f, 0, 0);
    }
    // Lowering maxMarks while running drops the sections past the new end.
    if (static_cast<int>(s.sections.size()) > capacity) s.sections.resize(static_cast<std::size_t>(capacity));
    const int index = s.next % capacity;
    if (index < static_cast<int>(s.sections.size())) {
        s.sections[static_cast<std::size_t>(index)] = section;
        // A section that continued the one just overwritten now starts a strip.
        for (SkidSection& other : s.sections)
            if (other.previous == index && &other != &s.sections[static_cast<std::size_t>(index)]) other.previous = -1;
    } else {
        s.sections.push_back(section);
    }
    s.next = (index + 1) % capacity;
    ++s.revision;
    return index;
}

void SkidMarks::Clear() {
    mState->sections.clear();
    mState->next = 0;
    ++mState->revision;
}

void SkidMarks::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).skidMarks, this); }
void SkidMarks::OnDisable() { mEntry.Leave(); }

} // namespace vornask
