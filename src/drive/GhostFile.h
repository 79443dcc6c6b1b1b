#pragma once
// GhostFile: a track's ghost lap kept as one small file in the data directory,
// "ghost-<track>.bin". Layout (little-endian): the magic "VDGH", a format version (u16),
// the track name (u8 length + bytes), the car (i32), its paint (4 bytes RGBA), the lap
// time and the sample step (f32 seconds), the pose count (u32), then per pose the position
// (3 x f32 metres) and the rotation (4 x i16, components scaled by 32767), the gate times
// (u8 count + f32 seconds each), and last a CRC-32 of everything before it. 20 bytes a pose: a 3-minute lap at 20 Hz is about 70 KiB.
//
// Saving writes a temporary file and renames it over the old one (PrefFiles), so a crash
// leaves the old lap or the new one whole. Loading never fails loudly: a missing file is
// "no ghost"; a file that is too large (over kMaxBytes, checked before it is read), cut
// short, fails its checksum, has another version, holds another track's lap or poses that
// are not finite is moved aside ("<file>.damaged-<UTC time>", logged as a warning) and is
// "no ghost" as well. Main thread or any one thread at a time.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drive/GhostLap.h"

namespace vornask {

class GhostFile {
public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kMaxBytes = 512 * 1024; // a lap of 10 minutes at 20 Hz is about 240 KiB

    static std::string PathFor(const std::string& dataDirectory, const std::string& track);

    static std::vector<unsigned char> Encode(const GhostLap& lap);
    // The lap in `bytes` when they are a whole, intact lap of `track`; otherwise nothing,
    // with the reason in `why`.
    static std::optional<GhostLap> Decode(std::span<const unsigned char> bytes, const std::string& track, std::string& why);

    // Nothing when there is no usable ghost of the track (a damaged file is moved aside).
    static std::optional<GhostLap> Load(const std::string& dataDirectory, const std::string& track);
    // False (logged) when the file could not be written; the old one is then kept.
    static bool Save(const std::string& dataDirectory, const GhostLap& lap);

    static std::uint32_t Crc32(std::span<const unsigned char> bytes);
};

} // namespace vornask
