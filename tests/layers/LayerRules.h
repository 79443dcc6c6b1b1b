#pragma once
// LayerRules: reads every #include of a source tree (src/, tests/) and reports the ones
// that cross the tree's layers:
// - platform code (src/platform/**) includes a game folder (flow/, drive/, garage/,
//   rewards/, settings/, content/, app/);
// - a platform test (tests/platform/**) includes a game folder (content/ most of all);
// - game code (src/<game folder>/**, tests/<game folder>/**) includes a third-party
//   library's header: the platform wraps them all. glm and nlohmann/json are the
//   vocabulary of the platform's own headers and stay allowed, as do the standard and
//   system headers and the test frameworks;
// - a third-party header is included outside the platform folder that owns the library
//   (SDL in input and render, Bullet in physics, ...; see kLibraries in the .cpp).
// Only directives at the start of a line count: `#include` in comments or strings is
// text. An include through a macro (`#include FT_FREETYPE_H`) counts as FreeType's.
#include <filesystem>
#include <string>
#include <vector>

namespace vornask::test {

struct LayerProblem {
    std::string file;   // relative to the tree's root, '/'-separated
    int line = 0;       // 1-based
    std::string header; // as written between the quotes or brackets (or the macro's name)
    std::string rule;   // what it breaks, in words
};

// Every problem in `root`'s src/ and tests/ (files ending .h, .hpp, .cpp, .cc, .inl),
// in file then line order. A missing folder has no problems.
std::vector<LayerProblem> CheckLayers(const std::filesystem::path& root);

// One line per problem: "file:line: header: rule".
std::string Describe(const std::vector<LayerProblem>& problems);

} // namespace vornask::test
