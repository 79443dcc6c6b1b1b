#pragma once
// GlProgram: a linked GL program and its uniform locations, looked up once per name.
// Names are string literals (their addresses key the cache).
#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vornask {

class GlProgram {
public:
    GlProgram() = default;
    explicit GlProgram(unsigned id) : mId(id) {}

    unsigned Id() const { return mId; }
    void Use() const;
    void Release();

    int Location(const char* name);
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    unsigned mId = 0;
    std::unordered_map<const char*, int> mLocations;
};

} // namespace vornask
