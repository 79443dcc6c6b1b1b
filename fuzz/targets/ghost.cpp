// A ghost lap file: any bytes are read as a lap of the drift park or refused, never a
// crash. The input's last four bytes are replaced by the checksum of the rest, so the
// fuzzer reaches the reading of every field and not only the checksum test; a lap that
// is read writes back to the same lap.
#include <cstring>
#include <vector>

#include "FuzzTarget.h"
#include "drive/GhostFile.h"

VORNASK_FUZZ_TARGET(ghost) {
    using namespace vornask;
    std::vector<unsigned char> bytes(input.begin(), input.end());
    if (bytes.size() >= 4) {
        const std::uint32_t crc = GhostFile::Crc32(std::span<const unsigned char>(bytes.data(), bytes.size() - 4));
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<unsigned char>(crc >> (8 * i));
    }
    std::string why;
    std::optional<GhostLap> lap = GhostFile::Decode(bytes, "MainGameScene", why);
    if (!lap) {
        FuzzCheck(!why.empty());
        return;
    }
    FuzzCheck(lap->track == "MainGameScene");
    const std::vector<unsigned char> again = GhostFile::Encode(*lap);
    std::optional<GhostLap> reread = GhostFile::Decode(again, "MainGameScene", why);
    FuzzCheck(reread.has_value());
    FuzzCheck(reread->poses.size() == lap->poses.size() && reread->gateTimes.size() == lap->gateTimes.size());
}
