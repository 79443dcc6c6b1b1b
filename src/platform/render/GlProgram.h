#pragma once
// GlProgram: a linked GL program and its uniform locations, looked up once per name.
// Names are string literals (their addresses key the cache). Owns the program (move-only):
// destroyed or released, it deletes it (see GlHandle for when that happens).
#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/GlHandle.h"

namespace vornask {

class GlProgram {
public:
    GlProgram() = default;
    explicit GlProgram(unsigned id) : mProgram(id) {}

    unsigned Id() const { return mProgram.Id(); }
    void Use() const;
    void Release(); // deletes the program now (context current)

    int Location(const char* name);
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GlProgramHandle mProgram;
    std::unordered_map<const char*, int> mLocations;
};

} // namespace vornask
