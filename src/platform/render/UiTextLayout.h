#pragma once
// UiTextLayout: Text widgets as glyph quads. It owns the UI's one font chain, text shaper
// and glyph atlas: a label is shaped at its size in output pixels (wrapping to its
// rectangle's width when it wraps), its size picked by best fit when asked, the block of
// lines aligned in the rectangle (upper, middle or lower; left, centre, right or Auto:
// right for right-to-left text), what does not fit cut or left out as the label's
// overflow says, and each glyph placed from the atlas. Text in display order is shaped
// as it stands (not reordered again). Main thread only.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/ui/UiRect.h"
#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/text/TextShaper.h"

namespace vornask {

class Text;
class UiBatch;

class UiTextLayout {
public:
    UiTextLayout(); // loads the game's fonts (a missing one is logged)
    UiTextLayout(const UiTextLayout&) = delete;

    // Adds the label's glyphs: `rect` in canvas units, `scale` output units per canvas
    // unit, `snap` rounds glyphs to whole output pixels (screen canvases).
    void Add(const Text& text, const UiRect& rect, const glm::vec4& color, float scale, bool snap, UiBatch& batch);

    GlyphAtlas& Atlas() { return *mAtlas; }
    TextShaper& Shaper() { return *mShaper; }
    const FontLibrary& Fonts() const { return *mFonts; }

private:
    // The output pixel size best fit picks for the label (largest that fits, else the minimum).
    float BestFitSize(const Text& text, TextOptions options, glm::vec2 box);

    std::unique_ptr<FontLibrary> mFonts;
    std::unique_ptr<TextShaper> mShaper;
    std::unique_ptr<GlyphAtlas> mAtlas;
};

} // namespace vornask
