#pragma once
// WebImageDecoder: turns the bytes of a downloaded PNG or JPEG into an RGBA8 Texture
// (rows from the top). Other formats are refused, and so is an image wider or taller
// than maxSide: its size is read from the header before any pixel is decoded, so a
// small file that claims a huge picture costs no memory. Any thread.
#include <memory>
#include <string>
#include <string_view>

namespace vornask {

class Texture;

class WebImageDecoder {
public:
    // Null, with the reason in `error`, when the bytes are not an image we take.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, int maxSide, std::string& error);
};

} // namespace vornask
