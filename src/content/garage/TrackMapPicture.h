#pragma once
// TrackMapPicture: a picture of a track's road seen from above, drawn in code from its
// track file for the garage TV: the road as a light band on a transparent background,
// fitted into the picture with its shape kept, and the start as a gold dot. Made on any
// thread; a track file that cannot be read gives no picture (and a logged warning).
#include <memory>
#include <string>

namespace vornask {

class Texture;

class TrackMapPicture {
public:
    static std::shared_ptr<Texture> Make(const std::string& trackPath, int width, int height); // pixels
};

} // namespace vornask
