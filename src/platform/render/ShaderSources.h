#pragma once
// ShaderSources: the files of assets/shaders, compiled into the game (the table is
// generated at build time by cmake/EmbedShaders.cmake).
#include <string_view>
#include <vector>

namespace vornask {

struct ShaderSource {
    std::string_view file;
    std::string_view text;
};

const std::vector<ShaderSource>& ShaderSources();

} // namespace vornask
