/*
 * Keeps one set of window and machine values in memory and mirrors it in a small TOML file. Load
 * starts from the defaults and replaces them only when the whole text parses, so one bad key
 * discards the file's other values too. Update compares against the kept values and goes through
 * Write, which formats them and swaps the new file in by rename. Both directions pass through
 * Clamp, so the kept values are within the class limits whichever way they came.
 */
#include "platform/services/DesktopSettings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <toml++/toml.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

namespace fs = std::filesystem;

// A key of the wrong type is damage; an absent key keeps its default.
template <class T> bool Read(const toml::node_view<const toml::node>& node, T& out, const char* key, std::string& error) {
    if (!node) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (const auto value = node.value_exact<bool>()) {
            out = *value;
            return true;
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (const auto value = node.value<double>()) { // integers count as numbers too
            out = static_cast<float>(*value);
            return true;
        }
    } else {
        if (const auto value = node.value_exact<std::int64_t>()) {
            // Limited while still 64 bits wide, so that a huge number cannot wrap into a plausible
            // int in the cast. The setting's real range is applied later by Clamp.
            out = static_cast<T>(std::clamp<std::int64_t>(*value, -(std::int64_t{1} << 30), std::int64_t{1} << 30));
            return true;
        }
    }
    error = std::string("'") + key + "' has the wrong type";
    return false;
}

void Clamp(DesktopSettingsValues& v) {
    v.frameCap = std::clamp(v.frameCap, 0, DesktopSettings::kMaxFrameCap);
    // NaN would pass through std::clamp unchanged, so non-finite volumes are replaced by full
    // volume first.
    v.masterVolume = std::isfinite(v.masterVolume) ? std::clamp(v.masterVolume, 0.0f, 1.0f) : 1.0f;
    v.windowWidth = std::clamp(v.windowWidth, DesktopSettings::kMinWidth, DesktopSettings::kMaxWidth);
    v.windowHeight = std::clamp(v.windowHeight, DesktopSettings::kMinHeight, DesktopSettings::kMaxHeight);
    v.display = std::clamp(v.display, 0, DesktopSettings::kMaxDisplay);
    // A position needs both coordinates; a lone one is dropped, which leaves the window without a
    // stored position.
    if (!v.windowX || !v.windowY) {
        v.windowX.reset();
        v.windowY.reset();
    } else {
        v.windowX = std::clamp(*v.windowX, -DesktopSettings::kMaxPosition, DesktopSettings::kMaxPosition);
        v.windowY = std::clamp(*v.windowY, -DesktopSettings::kMaxPosition, DesktopSettings::kMaxPosition);
    }
}

// Gives a stamp such as "20240310T150405Z", with no colons or spaces, for use inside a file name.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

std::string DesktopSettings::DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path is accepted; an empty or relative value falls through to HOME, and a
    // missing or empty HOME to /tmp.
    if (config && config[0] == '/') return (fs::path(config) / "vornask" / "settings.toml").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && home[0] ? home : "/tmp") / ".config" / "vornask" / "settings.toml").string();
}

std::optional<DesktopSettingsValues> DesktopSettings::Parse(std::string_view text, std::string& error) {
    toml::table table;
    try {
        table = toml::parse(text);
    } catch (const toml::parse_error& e) {
        std::ostringstream where;
        where << "not TOML (" << e.description() << ", line " << e.source().begin.line << ")";
        error = where.str();
        return std::nullopt;
    }
    DesktopSettingsValues v;
    int x = 0, y = 0;
    // Presence is recorded separately because Read leaves `x` and `y` at 0 for an absent key,
    // which would look the same as a real coordinate of 0.
    const bool hasX = static_cast<bool>(table["window"]["x"]), hasY = static_cast<bool>(table["window"]["y"]);
    const toml::table& root = table;
    // The chain stops at the first failure, so `error` names the first wrong key in this order.
    const bool ok = Read(root["fullscreen"], v.fullscreen, "fullscreen", error) &&
                    Read(root["vsync"], v.vsync, "vsync", error) &&
                    Read(root["frame_cap"], v.frameCap, "frame_cap", error) &&
                    Read(root["master_volume"], v.masterVolume, "master_volume", error) &&
                    Read(root["window"]["width"], v.windowWidth, "window.width", error) &&
                    Read(root["window"]["height"], v.windowHeight, "window.height", error) &&
                    Read(root["window"]["x"], x, "window.x", error) && Read(root["window"]["y"], y, "window.y", error) &&
                    Read(root["window"]["display"], v.display, "window.display", error);
    if (!ok) return std::nullopt;
    // Needed because looking up a key inside a non-table finds nothing: with "window = 5" the
    // reads above all succeed as if the keys were absent.
    if (root["window"] && !root["window"].is_table()) {
        error = "'window' is not a table";
        return std::nullopt;
    }
    if (hasX && hasY) {
        v.windowX = x;
        v.windowY = y;
    }
    Clamp(v);
    return v;
}

std::string DesktopSettings::Format(const DesktopSettingsValues& v) {
    std::ostringstream out;
    out << "# Vornask Drift: window and machine settings (the profile keeps the game's own)\n";
    out << "fullscreen = " << (v.fullscreen ? "true" : "false") << "\n";
    out << "vsync = " << (v.vsync ? "true" : "false") << "\n";
    out << "frame_cap = " << v.frameCap << "  # frames a second without vsync; 0: none\n";
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.3f", static_cast<double>(v.masterVolume));
    out << "master_volume = " << volume << "  # 0..1\n\n";
    // The top-level keys must be written before this header, since TOML assigns every key after it
    // to the table.
    out << "[window]\n";
    out << "width = " << v.windowWidth << "\n";
    out << "height = " << v.windowHeight << "\n";
    if (v.windowX && v.windowY) out << "x = " << *v.windowX << "\ny = " << *v.windowY << "\n";
    out << "display = " << v.display << "\n";
    return out.str();
}

DesktopSettings::DesktopSettings(std::string path) : mPath(std::move(path)) {}

void DesktopSettings::Load() {
    // Set first, so that each early way out of Load leaves the defaults in place.
    mValues = {};
    std::error_code ec;
    if (!fs::exists(mPath, ec)) return;
    std::string text, error;
    // The size limit is 64 KiB. A failed size query returns the largest possible value, so it is
    // refused here as well.
    if (!fs::is_regular_file(mPath, ec) || fs::file_size(mPath, ec) > 64 * 1024) {
        error = "not a small regular file";
    } else {
        std::ifstream in(mPath);
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
        if (!in && !in.eof()) error = "cannot be read";
    }
    std::optional<DesktopSettingsValues> values;
    if (error.empty()) values = Parse(text, error);
    if (values) {
        mValues = *values;
        return;
    }
    // Renaming keeps the player's edits recoverable and clears the path, so the next Load finds no
    // file instead of the same damage. The call also resets `ec`, which the log line then reads.
    const std::string aside = mPath + ".damaged-" + UtcStamp();
    fs::rename(mPath, aside, ec);
    Log::Warning("Desktop settings ", mPath, ": ", error, "; ", ec ? "could not move it aside" : "moved to " + aside,
                 ", using the defaults");
}

bool DesktopSettings::Update(const DesktopSettingsValues& values) {
    DesktopSettingsValues clamped = values;
    // Clamping comes before the comparison, so asking for a frame cap of 5000 while 1000 is kept
    // counts as no change.
    Clamp(clamped);
    // The existence check lets the file be created even when the values still equal the defaults.
    if (clamped == mValues && fs::exists(mPath)) return true;
    mValues = clamped;
    std::string error;
    if (Write(error)) return true;
    if (!mWarnedWrite) Log::Warning("Desktop settings ", mPath, " cannot be written: ", error);
    mWarnedWrite = true;
    return false;
}

bool DesktopSettings::Write(std::string& error) const {
    std::error_code ec;
    // An error here is not reported by itself; if the directory is unusable, the open below fails
    // and gives the reason.
    fs::create_directories(fs::path(mPath).parent_path(), ec);
    // The temporary file sits beside the target so that the rename stays within one file system
    // and replaces the old file in one step.
    const std::string temporary = mPath + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const std::string text = Format(mValues);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The call stands before `&& ok` so that it runs even after a failed write; the same order
    // below makes sure the descriptor is closed. Syncing before the rename keeps the new name from
    // pointing at data that has not reached the disk.
    ok = ::fsync(fd) == 0 && ok;
    if (!ok) error = std::strerror(errno);
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), mPath.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        if (error.empty()) error = "the write did not complete";
        ::unlink(temporary.c_str());
    }
    return ok;
}

} // namespace vornask
