/*
 * Gives each object, copies included, its own shared handle and nulls the handle's target on
 * destruction.
 */
#include "platform/core/Object.h"

namespace vornask {

Object::Object() : mHandle(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { mHandle->target = nullptr; }

} // namespace vornask
