/*
 * Stores one best lap per track in a small binary file. Encode writes the mark, version, track
 * name, car, paint, times, poses and gate times, then a checksum over all of that; Decode reads
 * the same fields in the same order, so the two must change together. Save and Load wrap them with
 * the file work, and a file that is there but cannot be used is moved out of the way.
 */
#include "drive/GhostFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/prefs/PrefFiles.h"

namespace vornask {
namespace {

constexpr std::array<unsigned char, 4> kMagic{'V', 'D', 'G', 'H'};
// 20 bytes: three 4-byte floats for the position and four 2-byte parts for the rotation. Decode
// checks sizes with it, so it has to match what Encode writes for a pose.
constexpr std::size_t kPoseBytes = 3 * 4 + 4 * 2;
// The largest 16-bit signed value, so parts from -1 to 1 fit: 0.5 is stored as 16384 and read back
// as about 0.50002.
constexpr float kQuatScale = 32767.0f;

class Writer {
public:
    std::vector<unsigned char> bytes;
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) { Raw(&v, 2); }
    void U32(std::uint32_t v) { Raw(&v, 4); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    void I16(std::int16_t v) { Raw(&v, 2); }
    void F32(float v) { Raw(&v, 4); }

private:
    // The game runs on little-endian machines only (x86-64, aarch64), so values go as they are in memory.
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
};

// Walks over bytes it does not own, which must outlive it. A read that asks for more than is left
// returns false and changes neither the output nor the position, so mAt never passes the end and
// Left() cannot wrap below zero.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : mBytes(bytes) {}
    bool U8(std::uint8_t& v) { return Raw(&v, 1); }
    bool U16(std::uint16_t& v) { return Raw(&v, 2); }
    bool U32(std::uint32_t& v) { return Raw(&v, 4); }
    bool I32(std::int32_t& v) { return Raw(&v, 4); }
    bool I16(std::int16_t& v) { return Raw(&v, 2); }
    bool F32(float& v) { return Raw(&v, 4); }
    bool Text(std::size_t size, std::string& out) {
        if (Left() < size) return false;
        out.assign(reinterpret_cast<const char*>(mBytes.data() + mAt), size);
        mAt += size;
        return true;
    }
    std::size_t Left() const { return mBytes.size() - mAt; }

private:
    bool Raw(void* out, std::size_t size) {
        if (Left() < size) return false;
        std::memcpy(out, mBytes.data() + mAt, size);
        mAt += size;
        return true;
    }
    std::span<const unsigned char> mBytes;
    std::size_t mAt = 0;
};

// Rounds to the nearest step, so 0.5 becomes 128. Without the clamp a channel of 1.2 would make
// 306, which does not fit a byte.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Looks at the position only: the rotation is read from integers, which cannot hold a NaN or an
// infinity.
bool Finite(const GhostPose& pose) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(pose.position[i])) return false;
    return true;
}

} // namespace

// The common table-driven CRC-32, as zlib computes it; the table is built on the first call. Files
// already saved depend on it: with another result Decode would refuse them.
std::uint32_t GhostFile::Crc32(std::span<const unsigned char> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string GhostFile::PathFor(const std::string& dataDirectory, const std::string& track) {
    std::string safe = track;
    // "Bay Road/2" becomes "Bay_Road_2", so a slash in a name cannot lead into another folder.
    // Different names can end up the same, which is why the file also holds the track's real name
    // for Decode to compare. The cast is needed because std::isalnum is undefined for negative
    // chars.
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return dataDirectory + "/ghost-" + safe + ".bin";
}

std::vector<unsigned char> GhostFile::Encode(const GhostLap& lap) {
    Writer out;
    out.bytes.reserve(64 + lap.track.size() + lap.poses.size() * kPoseBytes);
    for (unsigned char c : kMagic) out.U8(c);
    out.U16(kVersion);
    const std::size_t nameLength = std::min<std::size_t>(lap.track.size(), 255);
    out.U8(static_cast<std::uint8_t>(nameLength));
    for (std::size_t i = 0; i < nameLength; ++i) out.U8(static_cast<std::uint8_t>(lap.track[i]));
    out.I32(lap.car);
    for (float channel : {lap.paint.r, lap.paint.g, lap.paint.b, lap.paint.a}) out.U8(Byte(channel));
    out.F32(lap.lapTime);
    out.F32(lap.sampleStep);
    out.U32(static_cast<std::uint32_t>(lap.poses.size()));
    for (const GhostPose& pose : lap.poses) {
        for (int i = 0; i < 3; ++i) out.F32(pose.position[i]);
        // Normalized first, so that each part lies within -1 to 1. The clamp catches a rounding
        // error just above 1, which could pass the 16-bit limit.
        glm::quat q = glm::normalize(pose.rotation);
        for (float c : {q.w, q.x, q.y, q.z}) out.I16(static_cast<std::int16_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * kQuatScale)));
    }
    const std::size_t gates = std::min<std::size_t>(lap.gateTimes.size(), 255);
    out.U8(static_cast<std::uint8_t>(gates));
    for (std::size_t i = 0; i < gates; ++i) out.F32(lap.gateTimes[i]);
    // Has to be the last field: the checksum is worked out over the bytes so far, before its own
    // four are appended.
    out.U32(Crc32(out.bytes));
    // A member of a local object is not moved on return by itself; without std::move the whole
    // buffer would be copied.
    return std::move(out.bytes);
}

// Returns the lap only if the whole file holds together; otherwise `why` gets the rest of a
// sentence for Load's warning. The checks run from the cheapest to the most detailed, and sizes
// are settled before memory is taken for them.
std::optional<GhostLap> GhostFile::Decode(std::span<const unsigned char> bytes, const std::string& track, std::string& why) {
    // At least 8 bytes, so that taking off the checksum and comparing the four-byte mark below
    // stay inside the data.
    if (bytes.size() < kMagic.size() + 4 || bytes.size() > kMaxBytes) {
        why = "its size (" + std::to_string(bytes.size()) + " bytes) is not a ghost's";
        return std::nullopt;
    }
    const auto body = bytes.first(bytes.size() - 4);
    std::uint32_t stored = 0;
    std::memcpy(&stored, bytes.data() + body.size(), 4);
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        why = "it is not a ghost file";
        return std::nullopt;
    }
    if (Crc32(body) != stored) {
        why = "its checksum does not match (damaged or cut short)";
        return std::nullopt;
    }
    Reader in(body.subspan(kMagic.size()));
    std::uint16_t version = 0;
    std::uint8_t nameLength = 0;
    GhostLap lap;
    // When even the two version bytes are missing, `version` stays 0 and the message says so.
    if (!in.U16(version) || version != kVersion) {
        why = "its version is " + std::to_string(version) + ", not " + std::to_string(kVersion);
        return std::nullopt;
    }
    std::array<std::uint8_t, 4> paint{};
    std::uint32_t count = 0;
    bool read = in.U8(nameLength) && in.Text(nameLength, lap.track) && in.I32(lap.car);
    for (std::uint8_t& channel : paint) read = read && in.U8(channel);
    read = read && in.F32(lap.lapTime) && in.F32(lap.sampleStep) && in.U32(count);
    // `count` comes from the file, so it is checked against the bytes really there before the
    // resize. 600 poses need 12,001 bytes: 20 each and one for the gate count. After this the
    // reads in the pose loop cannot run out, so their results are not tested.
    if (!read || in.Left() < static_cast<std::size_t>(count) * kPoseBytes + 1) {
        why = "its layout does not add up";
        return std::nullopt;
    }
    if (lap.track != track) {
        why = "it holds a lap of '" + lap.track + "'";
        return std::nullopt;
    }
    // The isfinite tests are needed besides the comparisons, because NaN <= 0 is false.
    if (!std::isfinite(lap.lapTime) || lap.lapTime <= 0.0f || !std::isfinite(lap.sampleStep) || lap.sampleStep <= 0.0f ||
        lap.car < 0) {
        why = "its lap time, sample step or car is out of range";
        return std::nullopt;
    }
    lap.paint = Color::FromBytes(paint[0], paint[1], paint[2], paint[3]);
    lap.poses.resize(count);
    for (GhostPose& pose : lap.poses) {
        std::array<std::int16_t, 4> q{};
        for (int i = 0; i < 3; ++i) in.F32(pose.position[i]);
        for (std::int16_t& c : q) in.I16(c);
        glm::quat rotation(q[0] / kQuatScale, q[1] / kQuatScale, q[2] / kQuatScale, q[3] / kQuatScale);
        // Encode stores unit rotations, which come back with a length of about 1 after rounding.
        // One below 0.5 is no such rotation, and a zero one has no direction to normalize.
        if (!Finite(pose) || glm::length(rotation) < 0.5f) {
            why = "a pose is out of range";
            return std::nullopt;
        }
        pose.rotation = glm::normalize(rotation);
    }
    std::uint8_t gates = 0;
    // Exactly the gate times must remain: 18 gates need 72 bytes, and one byte more or less is
    // refused. The reads below therefore always succeed.
    if (!in.U8(gates) || in.Left() != gates * 4u) {
        why = "its layout does not add up";
        return std::nullopt;
    }
    lap.gateTimes.resize(gates);
    for (float& time : lap.gateTimes) {
        in.F32(time);
        if (!std::isfinite(time) || time < 0.0f) {
            why = "a gate time is out of range";
            return std::nullopt;
        }
    }
    return lap;
}

// Having no file is the normal case before a first lap and passes without a message. Every other
// failure ends in the move below, so the next Load does not meet the same bad file again.
std::optional<GhostLap> GhostFile::Load(const std::string& dataDirectory, const std::string& track) {
    const std::string path = PathFor(dataDirectory, track);
    std::vector<unsigned char> bytes;
    std::string why;
    switch (PrefFiles::ReadSmall(path, kMaxBytes, bytes, why)) {
    case PrefFiles::ReadStatus::Missing: return std::nullopt;
    case PrefFiles::ReadStatus::Read:
        // On success `why` is not used; on failure Decode has filled it in for the warning.
        if (auto lap = Decode(bytes, track, why)) return lap;
        break;
    case PrefFiles::ReadStatus::TooLarge: why = "it is larger than " + std::to_string(kMaxBytes) + " bytes"; break;
    case PrefFiles::ReadStatus::Special:
    // For these two the reason is whatever ReadSmall left in `why`.
    case PrefFiles::ReadStatus::Failed: break;
    }
    std::string movedTo, error;
    if (PrefFiles::MoveAside(path, "damaged", {}, movedTo, error))
        Log::Warning("The ghost lap '", path, "' is not used (", why, "); moved to '", movedTo, "'");
    else
        Log::Warning("The ghost lap '", path, "' is not used (", why, ") and could not be moved aside: ", error);
    return std::nullopt;
}

// Uses the same PathFor as Load, so a saved lap is found again by its track name. A failed write
// is logged here, and the caller only learns that it failed.
bool GhostFile::Save(const std::string& dataDirectory, const GhostLap& lap) {
    const std::string path = PathFor(dataDirectory, lap.track);
    std::string error;
    if (PrefFiles::WriteAtomically(path, Encode(lap), error)) return true;
    Log::Error("The ghost lap of ", lap.track, " is not saved: ", error);
    return false;
}

} // namespace vornask
