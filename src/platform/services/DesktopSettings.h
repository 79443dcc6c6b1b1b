#pragma once
// DesktopSettings: what a desktop player expects a game to remember about its window and
// machine, kept apart from the profile (whose game settings stay there) in
// $XDG_CONFIG_HOME/vornask/settings.toml (~/.config/vornask/settings.toml without it):
//
//     fullscreen = false
//     vsync = true
//     frame_cap = 60        # frames a second when there is no vsync; 0: none
//     master_volume = 1.0   # 0..1, over the game's own sound settings
//     [window]
//     width = 1280          # screen coordinates, of the windowed state
//     height = 720
//     x = 100               # both or neither; none: centred
//     y = 80
//     display = 0
//
// Read at start; a missing file gives the defaults, a damaged one (not TOML, a value of
// the wrong type) is moved aside (settings.toml.damaged-<UTC time>) with one log line and
// the defaults are used; numbers out of range are clamped. Written when a value changes,
// through a temporary file renamed over the old one.
#include <optional>
#include <string>
#include <string_view>

namespace vornask {

struct DesktopSettingsValues {
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 60;          // frames a second without vsync; 0: none
    float masterVolume = 1.0f;  // 0..1
    int windowWidth = 1280;     // screen coordinates
    int windowHeight = 720;     // screen coordinates
    std::optional<int> windowX; // screen coordinates; with windowY, or neither
    std::optional<int> windowY;
    int display = 0;

    bool operator==(const DesktopSettingsValues&) const = default;
};

class DesktopSettings {
public:
    static constexpr int kMinWidth = 320, kMaxWidth = 16384;  // screen coordinates
    static constexpr int kMinHeight = 240, kMaxHeight = 16384; // screen coordinates
    static constexpr int kMaxFrameCap = 1000;                  // frames a second
    static constexpr int kMaxDisplay = 63;
    static constexpr int kMaxPosition = 65536; // |x|, |y| in screen coordinates

    // $XDG_CONFIG_HOME/vornask/settings.toml, else ~/.config/vornask/settings.toml.
    static std::string DefaultPath();
    // The values in `text`; nothing, with the reason in `error`, when it is not TOML or a
    // known key has the wrong type. Unknown keys are ignored.
    static std::optional<DesktopSettingsValues> Parse(std::string_view text, std::string& error);
    static std::string Format(const DesktopSettingsValues& values);

    explicit DesktopSettings(std::string path);
    const std::string& Path() const { return mPath; }
    const DesktopSettingsValues& Values() const { return mValues; }

    // Reads the file (see above); the defaults when there is none or it is damaged.
    void Load();
    // Keeps `values` and writes them when they differ from the kept ones; false (with one
    // warning per run) when the file cannot be written, the values are kept all the same.
    bool Update(const DesktopSettingsValues& values);

private:
    bool Write(std::string& error) const;

    std::string mPath;
    DesktopSettingsValues mValues;
    bool mWarnedWrite = false;
};

} // namespace vornask
