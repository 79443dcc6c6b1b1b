/*
 * Turns the program's arguments into one GameOptions value, or into an error message at the first
 * argument that cannot be used. Parse walks the list once from left to right. A flag sets a field,
 * and an option with a value takes the next argument too, then checks it with the number helpers
 * below, Log or SettingCommands. Nothing is applied to the game here: the result is plain data
 * that GameApp acts on later. A repeated option replaces its earlier value, except --ad and
 * --device, which pile up in the order given.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "app/SettingCommands.h"
#include "platform/ads/AdSimulation.h"
#include "platform/services/DeviceInfo.h"

namespace vornask {
namespace {

// Accepts the text only when strtof consumes all of it, so "0.5s" fails because the end pointer
// stops at the "s". The empty text needs its own test, as there the end pointer equals the end of
// the text although no number was read. isfinite refuses "inf", "nan" and values too large for a
// float. `out` is written even when the answer is false.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// from_chars takes digits only, so "-1", "+1" and " 1" all fail, and a number too large for
// unsigned comes back as an error instead of wrapping. "12x" parses as 12 but stops at the "x", so
// the pointer test refuses it; `out` holds 12 by then, so callers must not use it after false.
bool ParseUnsigned(const std::string& text, unsigned& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

// The ranges and defaults quoted in this text are written out by hand and are not tied to the
// checks in Parse: a new limit there, such as the 360000 frames or the presets 0 to 5, has to be
// changed here as well.
std::string CommandLine::Usage() {
    return "Usage: vornask [options]\n"
           "  --headless               run without a window, sound card or GPU\n"
           "  --script FILE            run an automation script (\"-\" reads standard input)\n"
           "  --scene NAME             start at the scene NAME\n"
           "  --data-dir DIR           keep everything of this run in DIR: the profile, the log and\n"
           "                           the window settings. Without it the profile is in\n"
           "                           $XDG_DATA_HOME/vornask (~/.local/share/vornask), the log in\n"
           "                           $XDG_STATE_HOME/vornask (~/.local/state/vornask), the window\n"
           "                           settings in $XDG_CONFIG_HOME/vornask/settings.toml\n"
           "                           (~/.config/vornask/settings.toml)\n"
           "  --asset-dir DIR          read tracks and other game data from DIR (default: assets\n"
           "                           next to the program, ../share/vornask, $XDG_DATA_DIRS/vornask)\n"
           "  --fixed-dt SECONDS       frame step when headless (default 1/60)\n"
           "  --seed N                 seed of the game's random numbers\n"
           "  --log-level LEVEL        debug, info, warning or error (default info)\n"
           "  --fullscreen             start in full screen (F11 toggles; both are remembered)\n"
           "  --fps-cap N              frames a second at most when there is no vsync (default 60,\n"
           "                           0: no cap)\n"
           "  --screenshot FILE        after the run (or --frames N frames) write a PNG of what the\n"
           "                           player sees; headless runs render offscreen\n"
           "  --frames N               run N frames (at most 360000), then exit (default 1 with\n"
           "                           --screenshot)\n"
           "  --quality N              graphics quality preset, 0 (lowest) to 5\n"
           "  --ad KEY=VALUE           how the game's ad networks behave: fill 0..1, latency,\n"
           "                           init, video and close in seconds, fail on|off, seed N\n"
           "  --device KEY=VALUE       what the device reports: os TEXT, memory MB\n"
           "  --clock-offset SECONDS   run the wall clock this far ahead of the system's (negative:\n"
           "                           behind), as if the game started that much later\n"
           "  --ad-switches URL        fetch the remote ad switches from this http(s) server\n"
           "                           (also VORNASK_AD_SWITCHES) and obey them\n"
           "  --no-analytics           keep no analytics file\n"
           "  --version                print the version\n"
           "  --help                   print this help\n";
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
    GameOptions options;
    // A failed parse carries no options at all, so fields already filled in before the bad
    // argument cannot reach the caller.
    auto fail = [](std::string message) { return CommandLineResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop's own ++i then steps past it. The next argument
        // is taken whatever it looks like: "--script --headless" gives a script named "--headless"
        // and does not switch headless on. False means the option was the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") options.headless = true;
        else if (arg == "--fullscreen") options.fullscreen = true;
        else if (arg == "--version") options.showVersion = true;
        else if (arg == "--help" || arg == "-h") options.showHelp = true;
        else if (arg == "--script") {
            if (!value(options.script) || options.script.empty()) return fail("--script needs a file name (or -)");
        } else if (arg == "--scene") {
            if (!value(options.scene) || options.scene.empty()) return fail("--scene needs a scene name");
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (arg == "--asset-dir") {
            if (!value(options.assetDir) || options.assetDir.empty()) return fail("--asset-dir needs a directory");
        } else if (arg == "--fixed-dt") {
            if (!value(text)) return fail("--fixed-dt needs a number of seconds");
            // Zero is refused because headless frames would never advance the game's time; 1
            // itself is allowed. The parsed value lands straight in the options, which is harmless
            // on failure since fail drops them.
            if (!ParseFloat(text, options.fixedDt) || options.fixedDt <= 0.0f || options.fixedDt > 1.0f)
                return fail("--fixed-dt: '" + text + "' is not a number of seconds in (0, 1]");
        } else if (arg == "--seed") {
            if (!value(text)) return fail("--seed needs a number");
            if (!ParseUnsigned(text, options.seed)) return fail("--seed: '" + text + "' is not a whole number");
            // Zero is a valid seed, so a flag tells "--seed 0" from no seed; without the flag
            // GameApp draws a random one.
            options.seedGiven = true;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (arg == "--frames") {
            // Read into an unsigned local because the field is a long long whose -1 means "run
            // on", a value the user cannot type here.
            unsigned frames = 0;
            if (!value(text)) return fail("--frames needs a number");
            if (!ParseUnsigned(text, frames)) return fail("--frames: '" + text + "' is not a whole number");
            // At the default step of 1/60 s, 360000 frames are 6000 s, which is the 100 minutes in
            // the message.
            if (frames > 360000) return fail("--frames: at most 360000 (100 minutes at the default step)");
            options.frames = frames;
        } else if (arg == "--fps-cap") {
            unsigned cap = 0;
            if (!value(text)) return fail("--fps-cap needs a number of frames a second");
            if (!ParseUnsigned(text, cap) || cap > 1000) return fail("--fps-cap: '" + text + "' is not 0 to 1000");
            // Storing 0 is different from leaving the field empty: 0 overrides the stored setting
            // with "no cap", while empty lets the stored setting decide.
            options.fpsCap = static_cast<int>(cap);
        } else if (arg == "--quality") {
            unsigned quality = 0;
            if (!value(text)) return fail("--quality needs a preset from 0 to 5");
            if (!ParseUnsigned(text, quality) || quality > 5) return fail("--quality: '" + text + "' is not 0 to 5");
            options.quality = static_cast<int>(quality);
        } else if (arg == "--ad" || arg == "--device") {
            // The setting is tried on a throwaway object, so a bad key or value stops the program
            // at the command line, before any service exists. Only the original text is kept;
            // GameApp hands it on when it installs the real services.
            std::string key, setting, error;
            if (!value(text) || !SettingCommands::Split(text, key, setting)) return fail(arg + " needs KEY=VALUE");
            bool ok = false;
            if (arg == "--ad") {
                AdSimulation scratch;
                ok = SettingCommands::ApplyAd(scratch, key, setting, error);
                if (ok) options.adSettings.push_back(text);
            } else {
                DeviceInfo scratch("", "");
                ok = SettingCommands::ApplyDevice(scratch, key, setting, error);
                if (ok) options.deviceSettings.push_back(text);
            }
            if (!ok) return fail(arg + ": " + error);
        } else if (arg == "--clock-offset") {
            std::string error;
            if (!value(text)) return fail("--clock-offset needs a number of seconds");
            if (!SettingCommands::ClockSeconds(text, options.clockOffset, error)) return fail("--clock-offset: " + error);
        } else if (arg == "--ad-switches") {
            if (!value(options.adSwitches) ||
                (options.adSwitches.rfind("http://", 0) != 0 && options.adSwitches.rfind("https://", 0) != 0))
                return fail("--ad-switches needs an http or https address");
            while (!options.adSwitches.empty() && options.adSwitches.back() == '/') options.adSwitches.pop_back();
        } else if (arg == "--no-analytics") {
            options.analytics = false;
        } else if (arg == "--log-level") {
            if (!value(text)) return fail("--log-level needs debug, info, warning or error");
            if (!Log::ParseLevel(text, options.logLevel))
                return fail("--log-level: '" + text + "' is not debug, info, warning or error");
        } else {
            // Stray words end up here too: "--fullscreen yes" fails at "yes", because flags take
            // no value.
            return fail("unknown option '" + arg + "'");
        }
    }
    // Done after the loop so that --frames counts whether it comes before or after --screenshot.
    // An explicit "--frames 0" is not negative and stays 0.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return {options, {}};
}

} // namespace vornask
