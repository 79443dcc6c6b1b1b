#pragma once
// Inspector fields as JSON, for automation output and tests.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vornask {

class Component;

nlohmann::json FieldsToJson(const Component& component);
// One field by name; nullopt when the component lists no such field.
std::optional<nlohmann::json> ReadField(const Component& component, std::string_view field);

} // namespace vornask
