#pragma once
// PngFileLoader: a PNG picture from a file the player chose into an RGBA8 Texture (rows
// from the top, sRGB) no larger than a limit a side. Only PNG is taken, known by its
// signature. Before any pixel is decoded the file must be a regular file of at most
// kMaxFileBytes, and the picture's size, read from its header, at most kMaxSide a side
// and kMaxPixels in all, so a small file that claims a huge picture costs nothing. A
// picture larger than the limit is scaled down to fit it, keeping its proportions. A
// chunk that claims more bytes than the file holds is refused before decoding (the
// decoder would reserve them first); empty image data chunks (which hold nothing) are
// left out. The
// renderer gives every texture its mipmaps when it uploads it. Any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vornask {

class Texture;

class PngFileLoader {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20; // 32 MiB
    static constexpr int kMaxSide = 8192;                      // pixels
    static constexpr std::int64_t kMaxPixels = 4096 * 4096;

    // Null, with the reason in `error`, when the file is not a PNG we take.
    static std::shared_ptr<Texture> Load(const std::string& path, int maxSide, std::string& error);
    // The same for the bytes of a file.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, int maxSide, std::string& error);
    static bool HasPngSignature(std::string_view bytes);
};

} // namespace vornask
