#pragma once
// GarageBackButtons: marks, on a built garage scene, the button that back (Esc, the
// pad's B) presses on each screen: a panel's Close or Done, the TV's Back, the garage's
// Menu (back to the main menu), and on the main menu its Exit, which asks before
// quitting. Paths are from the scene's roots; a missing one is logged and skipped.
#include <vector>

namespace vornask {

class Scene;

class GarageBackButtons {
public:
    struct Entry {
        const char* path; // root name / child / ...
        const char* what; // the screen it closes
    };
    static const std::vector<Entry>& Entries();
    // Adds a BackButton to each entry's object; answers how many were found.
    static int Mark(Scene& scene);
};

} // namespace vornask
