/*
 * Binds a GL program and sets its uniforms by name. Each Set finds its location through Location,
 * which asks GL once and then answers from the map. The glUniform calls write to the program in
 * use, so Use must come before Set.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace vornask {

void GlProgram::Use() const { glUseProgram(mProgram.Id()); }

void GlProgram::Release() {
    mProgram.Reset();
    // Locations hold only for the program that gave them.
    mLocations.clear();
}

int GlProgram::Location(const char* name) {
    auto it = mLocations.find(name);
    if (it != mLocations.end()) return it->second;
    int location = glGetUniformLocation(mProgram.Id(), name);
    // A name the program lacks is cached as -1, which glUniform silently ignores.
    mLocations.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, const glm::vec2& value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec3& value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec4& value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace vornask
