/*
 * Walks the src and tests folders under a root, pulls the include directives out of each source
 * file line by line, and turns each one that breaks a layer rule into a LayerProblem. CheckLayers
 * collects and sorts the files, then CheckFile works out where a file sits once and asks ProblemOf
 * about each of its includes. An empty string from ProblemOf means the include is allowed;
 * otherwise the text is the rule that was broken. The folder list and the library table are the
 * whole configuration, and nothing else is kept between calls.
 */
#include "LayerRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

// Both sides of an include are matched against this list: the folder a file sits in and the folder
// its header names. A new game folder that is not added here escapes the game rules.
constexpr std::array<std::string_view, 7> kGameFolders{"flow",     "drive",   "garage", "rewards",
                                                       "settings", "content", "app"};

// A third-party library: how its headers are named and the platform folders that may
// include them (its wrapper). Tests of an owning folder may include them too.
struct Library {
    const char* name;
    std::regex headers; // over the header as written
    // Empty owners mean that no platform folder may include the library, which leaves it to
    // tests/support.
    std::vector<std::string_view> owners;
};

const std::vector<Library>& Libraries() {
    // Built on the first call and then reused, because compiling the expressions is costly. The
    // table is searched from the top and the first match wins, so patterns should not overlap.
    static const std::vector<Library> kLibraries{
        {"SDL", std::regex(R"(SDL2/.*|SDL(_\w+)?\.h)"), {"platform/input", "platform/render"}},
        {"OpenGL", std::regex(R"((epoxy|GL|GLES\d?|EGL|KHR)/.*)"), {"platform/render"}},
        {"Bullet",
         std::regex(R"(bt[A-Z]\w*\.h|(BulletCollision|BulletDynamics|BulletSoftBody|LinearMath|bullet)/.*)"),
         {"platform/physics"}},
        {"Recast/Detour", std::regex(R"((Recast|Detour)\w*\.h|recastnavigation/.*)"), {"platform/nav"}},
        {"OpenAL", std::regex(R"(AL/.*|(al|alc|alext|efx)\.h)"), {"platform/audio"}},
        {"curl", std::regex(R"(curl/.*)"), {"platform/net"}},
        {"SQLite", std::regex(R"(sqlite3(ext)?\.h)"), {"platform/prefs"}},
        {"libsodium", std::regex(R"(sodium\.h|sodium/.*)"), {"platform/prefs"}},
        {"HarfBuzz", std::regex(R"(hb(-[\w-]+)?\.h|harfbuzz/.*)"), {"platform/ui"}},
        {"FreeType", std::regex(R"(ft2build\.h|freetype/.*|FT_\w+)"), {"platform/ui"}},
        {"FriBidi", std::regex(R"(fribidi(-[\w-]+)?\.h|fribidi/.*)"), {"platform/ui"}},
        {"Fontconfig", std::regex(R"(fontconfig/.*)"), {"platform/ui"}},
        {"stb", std::regex(R"(stb_\w+\.h|stb/.*)"), {"platform/render", "platform/net", "platform/services"}},
        {"toml++", std::regex(R"(toml\+\+/.*)"), {"platform/services"}},
        {"meshoptimizer", std::regex(R"(meshoptimizer\.h)"), {"platform/render"}},
        {"cpp-httplib", std::regex(R"(httplib\.h)"), {}},
    };
    return kLibraries;
}

const Library* LibraryOf(const std::string& header) {
    for (const Library& library : Libraries())
        if (std::regex_match(header, library.headers)) return &library;
    return nullptr;
}

// The folder an include names: "platform/render" for platform headers, else its first part.
std::string FolderOfHeader(const std::string& header) {
    const std::size_t first = header.find('/');
    // A header with no folder, like "AdTestKit.h", gives "", which is no game folder.
    // "platform/X.h" gives "" as well, as it names no subfolder.
    if (first == std::string::npos) return "";
    if (header.compare(0, first, "platform") != 0) return header.substr(0, first);
    const std::size_t second = header.find('/', first + 1);
    return second == std::string::npos ? "" : header.substr(0, second);
}

bool IsGameFolder(const std::string& folder) {
    return std::find(kGameFolders.begin(), kGameFolders.end(), folder) != kGameFolders.end();
}

// Where a file sits: "src" or "tests", and its folder in the source's terms
// ("platform/ui" for src/platform/ui/text/X.cpp, "drive", "support", ...).
struct Place {
    std::string side;
    std::string folder;
};

Place PlaceOf(const std::string& relative) {
    std::vector<std::string> parts;
    std::stringstream in(relative);
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    // The last part is the file name, so a folder needs at least three parts: "src/Main.cpp" has
    // none, "src/drive/Gate.cpp" gives "drive". An empty folder counts as neither platform nor
    // game, yet third-party headers are still reported there because no library lists it as an
    // owner.
    if (parts.size() < 3) return {parts.empty() ? "" : parts[0], ""};
    if (parts[1] == "platform") return {parts[0], parts.size() > 3 ? "platform/" + parts[2] : ""};
    return {parts[0], parts[1]};
}

std::string ProblemOf(const Place& place, const std::string& header, bool macro) {
    const bool platform = place.folder.starts_with("platform/");
    const bool game = IsGameFolder(place.folder);
    // A macro name has no path to judge, so it skips the folder rules and is tested against the
    // libraries alone.
    if (!macro && IsGameFolder(FolderOfHeader(header))) {
        if (platform && place.side == "src") return "platform code includes a game folder";
        if (platform) return "a platform test includes a game folder";
        if (place.folder == "support") return "the shared test support (used by platform tests) includes a game folder";
    }
    const Library* library = LibraryOf(header);
    if (!library) return "";
    // Comes before the owner check and does not look at the side, so tests/garage is held to the
    // same rule as src/garage.
    if (game) return std::string("game code includes a third-party header (") + library->name + "); use the platform";
    if (place.side == "tests" && place.folder == "support") return ""; // the test tools' own needs
    if (std::find(library->owners.begin(), library->owners.end(), place.folder) != library->owners.end()) return "";
    std::string owners;
    for (std::string_view owner : library->owners) owners += (owners.empty() ? "" : ", ") + std::string(owner);
    return std::string(library->name) + " belongs to " + (owners.empty() ? "the test support only" : owners);
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

void CheckFile(const fs::path& root, const fs::path& path, std::vector<LayerProblem>& problems) {
    static const std::regex kNamed(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    static const std::regex kMacro(R"(^\s*#\s*include\s+([A-Za-z_]\w*))");
    // The generic form uses '/' on every platform, which PlaceOf splits on and the reports
    // promise.
    const std::string relative = path.lexically_relative(root).generic_string();
    const Place place = PlaceOf(relative);
    std::ifstream in(path);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before any skip, so the number stays the line's real position in the file.
        ++number;
        std::smatch match;
        bool macro = false;
        if (!std::regex_search(line, match, kNamed)) {
            if (!std::regex_search(line, match, kMacro)) continue;
            macro = true;
        }
        const std::string header = match[1];
        const std::string rule = ProblemOf(place, header, macro);
        if (!rule.empty()) problems.push_back({relative, number, header, rule});
    }
}

} // namespace

std::vector<LayerProblem> CheckLayers(const fs::path& root) {
    std::vector<LayerProblem> problems;
    std::vector<fs::path> files;
    for (const char* side : {"src", "tests"}) {
        const fs::path dir = root / side;
        // Iterating over a missing directory would throw; skipping it gives the promised empty
        // result.
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no specified order, so sorting is what makes reports repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) CheckFile(root, file, problems);
    return problems;
}

std::string Describe(const std::vector<LayerProblem>& problems) {
    std::string text;
    for (const LayerProblem& p : problems)
        text += p.file + ":" + std::to_string(p.line) + ": " + p.header + ": " + p.rule + "\n";
    return text;
}

} // namespace vornask::test
