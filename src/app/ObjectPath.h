#pragma once
// ObjectPath: finds the object an automation command names.
//   Canvas/Menu/Play   slash-separated names from a scene root, in the loaded scenes and
//                      the persistent one (inactive objects included)
//   @Type              the first active object carrying a component of that type
//   text:LABEL         the active, interactable widget whose own or child text shows LABEL
#include <string>
#include <string_view>

namespace vornask {

class Engine;
class GameObject;

struct ObjectPathResult {
    GameObject* object = nullptr;
    std::string error; // when object is null: what was missing
};

class ObjectPath {
public:
    static ObjectPathResult Resolve(const Engine& engine, std::string_view path);

private:
    static ObjectPathResult ResolveNames(const Engine& engine, std::string_view path);
    static ObjectPathResult ResolveType(const Engine& engine, std::string_view type);
    static ObjectPathResult ResolveLabel(const Engine& engine, std::string_view label);
};

} // namespace vornask
