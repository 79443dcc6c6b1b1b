#pragma once
// TrackMapPicture: a picture of a track's road seen from above, drawn in code from its
// track file for the garage TV: the road as a light band on a transparent background,
// fitted into the picture with its shape kept, and the start as a gold dot. Made on any
// thread; a track file that cannot be read gives no picture (and a logged warning).
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vornask {

class Texture;
class TrackLine;
struct TrackData;

// Where the ground lands in a map picture: world x to the right, world z up the picture.
struct TrackMapFrame {
    glm::vec2 low{0.0f};    // metres: the world x, z at the picture's offset
    glm::vec2 offset{0.0f}; // pixels
    float scale = 1.0f;     // pixels a metre
    int width = 1, height = 1;
    glm::vec2 ToPixel(const glm::vec3& world) const; // pixels from the top left
};

class TrackMapPicture {
public:
    static std::shared_ptr<Texture> Make(const std::string& trackPath, int width, int height); // pixels
    // The same from a track already read; `frame` (when given) gets the picture's frame.
    static std::shared_ptr<Texture> Make(const TrackData& track, const TrackLine& line, int width, int height,
                                         TrackMapFrame* frame = nullptr);
};

} // namespace vornask
