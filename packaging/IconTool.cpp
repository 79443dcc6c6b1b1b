// vornask-icon OUTDIR: writes the game's icon theme files under OUTDIR
// (hicolor/NxN/apps/org.vornask.Drift.png for each theme size, hicolor/scalable/apps/...svg).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "content/icon/GameIcon.h"
#include "platform/render/PngWriter.h"

// Returns 2 for a wrong argument count and 1 for a file that cannot be written; the first failure
// stops the run and leaves the icons already written in place.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::cerr << "usage: vornask-icon OUTDIR\n";
        return 2;
    }
    const fs::path theme = fs::path(argv[1]) / "hicolor";
    const std::string name = "org.vornask.Drift";
    for (int size : vornask::GameIcon::ThemeSizes()) {
        const fs::path dir = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        // Creates missing parents too, and an existing directory is no error, so a second run into
        // the same OUTDIR works.
        fs::create_directories(dir);
        std::string error;
        if (!vornask::PngWriter::Write((dir / (name + ".png")).string(), size, size, vornask::GameIcon::Pixels(size),
                                       error)) {
            std::cerr << "vornask-icon: " << error << "\n";
            return 1;
        }
    }
    const fs::path scalable = theme / "scalable" / "apps";
    fs::create_directories(scalable);
    std::ofstream svg(scalable / (name + ".svg"));
    svg << vornask::GameIcon::Svg();
    // Closing before the test flushes the buffer, so a full disk shows up in the stream's state
    // just as a failed open does.
    svg.close();
    if (!svg) {
        std::cerr << "vornask-icon: cannot write the SVG icon\n";
        return 1;
    }
    return 0;
}
