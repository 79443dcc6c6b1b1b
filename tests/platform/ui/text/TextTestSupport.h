#pragma once
// Shared pieces of the text tests: the game's font chain (loaded once), the characters
// a shaped text shows in visual order, and a capture of warning lines.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/ShapedText.h"
#include "platform/ui/text/Utf8.h"

namespace vornask::test {

// The game's chain; every test of this folder expects all three fonts installed.
inline const FontLibrary& GameFonts() {
    static FontLibrary* fonts = [] {
        auto* library = new FontLibrary();
        library->LoadGameFonts();
        return library;
    }();
    return *fonts;
}

inline int FontIndex(const std::string& name) { return GameFonts().IndexOf(name); }

// The source characters shown by each glyph, left to right (one per glyph: the first
// character of its cluster).
inline std::u32string VisualCharacters(const ShapedText& shaped, std::string_view source) {
    std::u32string shown;
    for (const ShapedLine& line : shaped.lines)
        for (const GlyphRun& run : line.runs)
            for (const ShapedGlyph& glyph : run.glyphs)
                shown.push_back(Utf8::ToCodePoints(source.substr(glyph.cluster))[0]);
    return shown;
}

inline std::vector<const GlyphRun*> AllRuns(const ShapedText& shaped) {
    std::vector<const GlyphRun*> runs;
    for (const ShapedLine& line : shaped.lines)
        for (const GlyphRun& run : line.runs) runs.push_back(&run);
    return runs;
}

// Warning and error lines written while it lives.
class WarningCapture {
public:
    WarningCapture() {
        Log::SetStderr(false);
        Log::SetCapture([this](LogLevel level, std::string_view line) {
            if (level < LogLevel::Warning) return;
            std::lock_guard lock(mMutex);
            mLines.emplace_back(line);
        });
    }
    ~WarningCapture() {
        Log::SetCapture(nullptr);
        Log::SetStderr(true);
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mMutex);
        return mLines;
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};

} // namespace vornask::test
