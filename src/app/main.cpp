// vornask: the game's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameVersion.h"

int main(int argc, char** argv) {
    // The program's own name in argv[0] is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    vornask::CommandLineResult parsed = vornask::CommandLine::Parse(args);
    // A bad command line exits with 2, which sets it apart from the 1 of a failed run.
    if (!parsed.options) {
        std::cerr << "vornask: " << parsed.error << "\n\n" << vornask::CommandLine::Usage();
        return 2;
    }
    // Help and version are answered before a GameApp exists. Help wins when both are asked for.
    if (parsed.options->showHelp) {
        std::cout << vornask::CommandLine::Usage();
        return 0;
    }
    if (parsed.options->showVersion) {
        std::cout << "vornask " << vornask::GameVersion() << "\n";
        return 0;
    }
    // Covers the constructor as well as Run, so a failed start is reported the same way.
    try {
        vornask::GameApp app(*parsed.options);
        return app.Run();
    } catch (const std::exception& e) {
        std::cerr << "vornask: " << e.what() << "\n";
        return 1;
    }
}
