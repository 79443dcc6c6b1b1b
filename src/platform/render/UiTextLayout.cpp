/*
 * Turns a label into textured quads: shape the string, choose the lines to keep, align the block,
 * then emit a quad for each visible glyph. Add drives the whole path and calls BestFitSize first
 * when the label asks for it. Shaped positions run in pixels with y down from the block's top,
 * while rectangles and quads have y up, and Add converts between the two. The batch's clip is
 * shared state that Add may change while it emits and puts back before returning.
 */
#include "platform/render/UiTextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/UiBatch.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

TextAlign ToAlign(Text::Side side) {
    switch (side) {
    case Text::Side::Left: return TextAlign::Left;
    case Text::Side::Center: return TextAlign::Centre;
    case Text::Side::Right: return TextAlign::Right;
    default: return TextAlign::Auto;
    }
}

// Left edge (output units) of a box `width` wide aligned in [left, right].
float BoxLeft(TextAlign align, bool rightToLeft, float left, float right, float width) {
    // Auto is settled first, so the switch sees a definite side. Centring a box 40 wide between 0
    // and 100 gives (0 + 100 - 40) * 0.5 = 30.
    if (align == TextAlign::Auto) align = rightToLeft ? TextAlign::Right : TextAlign::Left;
    switch (align) {
    case TextAlign::Centre: return (left + right - width) * 0.5f;
    case TextAlign::Right: return right - width;
    default: return left;
    }
}

constexpr float kFitSlack = 0.5f; // pixels a line may pass the rectangle by and still fit

bool Fits(const ShapedText& shaped, glm::vec2 box) {
    return shaped.width <= box.x + kFitSlack && shaped.height <= box.y + kFitSlack;
}

} // namespace

UiTextLayout::UiTextLayout()
    : mFonts(std::make_unique<FontLibrary>()) {
    // The shaper and the atlas are built on this library, so it comes first; mFonts is also
    // declared first, so it is destroyed last.
    mFonts->LoadGameFonts();
    mShaper = std::make_unique<TextShaper>(*mFonts);
    mAtlas = std::make_unique<GlyphAtlas>(*mFonts, 1024, 1024);
}

// Binary search over sizes, relying on larger text not fitting once a smaller size fails.
// options.pixelSize must already hold the label's normal size, as the scale is recovered from it:
// font size 20 at 40 pixels gives 2, so limits of 10 and 30 become 20 and 60. options is a copy,
// so the sizes tried do not reach the caller.
float UiTextLayout::BestFitSize(const Text& text, TextOptions options, glm::vec2 box) {
    const float scale = options.pixelSize / std::max(text.fontSize, 1e-3f);
    int low = std::max(1, static_cast<int>(std::lround(std::min(text.minFontSize, text.maxFontSize) * scale)));
    int high = std::max(low, static_cast<int>(std::lround(std::max(text.minFontSize, text.maxFontSize) * scale)));
    // Stays at the minimum when nothing fits. With 20 to 60, 40 is tried first; if it fits the
    // range becomes 41 to 60, otherwise 20 to 39.
    int best = low;
    while (low <= high) { // whole pixel sizes, so the shape cache sees few keys
        const int middle = (low + high) / 2;
        options.pixelSize = static_cast<float>(middle);
        if (Fits(*mShaper->Shape(text.text, options), box)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<float>(best);
}

void UiTextLayout::Add(const Text& text, const UiRect& rect, const glm::vec4& color, float scale, bool snap,
                       UiBatch& batch) {
    if (text.text.empty() || mFonts->Count() == 0 || color.a <= 0.0f || text.fontSize <= 0.0f) return;
    const UiRect box{rect.min * scale, rect.max * scale}; // output units
    const glm::vec2 size = box.Size();
    TextOptions options;
    options.pixelSize = std::max(1.0f, std::round(text.fontSize * scale));
    // Zero stands for no wrapping, so a wrapped label in an empty rectangle still gets one pixel.
    options.maxWidth = text.wrap ? std::max(size.x, 1.0f) : 0.0f;
    options.align = ToAlign(text.LaidOutSide());
    // Display-order text (the Arabic shaper's presentation forms) is shaped as it stands.
    options.presentationFormsAreVisual = true;
    if (text.bestFit) options.pixelSize = BestFitSize(text, options, size);
    std::shared_ptr<const ShapedText> shaped = mShaper->Shape(text.text, options);
    if (shaped->lines.empty()) return;

    // Truncate keeps the lines whose whole height fits (always the first); the block
    // aligned is what is kept.
    std::size_t lineCount = shaped->lines.size();
    // With line bottoms at 20, 40 and 60 in a height of 50, the last line goes since 60 > 50.5,
    // and the block is then 40 high.
    if (text.verticalOverflow == TextOverflow::Truncate)
        while (lineCount > 1 && shaped->lines[lineCount - 1].baseline + shaped->lines[lineCount - 1].descent >
                                    size.y + kFitSlack)
            --lineCount;
    const ShapedLine& last = shaped->lines[lineCount - 1];
    const float blockHeight = last.baseline + last.descent;
    const bool truncateWidth = text.horizontalOverflow == TextOverflow::Truncate;

    const bool firstRightToLeft = shaped->lines.front().rightToLeft;
    // A wrapped label was shaped with the rectangle's width and its alignment, so its block starts
    // at the left edge; an unwrapped one is aligned here by its own width.
    float boxLeft = text.wrap ? box.min.x : BoxLeft(options.align, firstRightToLeft, box.min.x, box.max.x, shaped->width);
    const Text::Row row = Text::RowOf(text.alignment);
    float boxTop = row == Text::Row::Upper   ? box.max.y
                   : row == Text::Row::Lower ? box.min.y + blockHeight
                                             : box.Center().y + blockHeight * 0.5f; // y up
    auto place = [snap](float v) { return snap ? std::round(v) : v; };
    boxLeft = place(boxLeft);
    boxTop = place(boxTop);

    // Clip cuts the glyphs at the rectangle's edges, inside any clip already set.
    const std::optional<UiRect> outerClip = batch.Clip();
    const bool clipX = text.horizontalOverflow == TextOverflow::Clip, clipY = text.verticalOverflow == TextOverflow::Clip;
    // An axis that is not clipped gets far limits, so cutting one direction leaves the other open.
    if (clipX || clipY) {
        constexpr float kFar = 1e9f;
        UiRect clip{{clipX ? box.min.x : -kFar, clipY ? box.min.y : -kFar}, {clipX ? box.max.x : kFar, clipY ? box.max.y : kFar}};
        if (outerClip) {
            clip.min = glm::max(clip.min, outerClip->min);
            clip.max = glm::min(clip.max, outerClip->max);
        }
        batch.SetClip(clip);
    }

    for (std::size_t l = 0; l < lineCount; ++l) {
        const ShapedLine& line = shaped->lines[l];
        for (const GlyphRun& run : line.runs) {
            float penX = run.x, penY = line.baseline; // pixels, y down from the box top
            for (const ShapedGlyph& glyph : run.glyphs) {
                AtlasGlyph placed = mAtlas->Get(run.font, glyph.glyphId, options.pixelSize);
                if (placed.valid && placed.rect.width > 0 && placed.rect.height > 0) {
                    const float x = place(boxLeft + penX + glyph.xOffset) + static_cast<float>(placed.bearingX);
                    // Subtracting penY turns y down into y up. With boxTop 100, penY 20, no offset
                    // and bearingY 15, the glyph's top is at 95.
                    const float top = place(boxTop - (penY + glyph.yOffset)) + static_cast<float>(placed.bearingY);
                    const auto w = static_cast<float>(placed.rect.width), h = static_cast<float>(placed.rect.height);
                    const bool inside = x >= box.min.x - kFitSlack && x + w <= box.max.x + kFitSlack;
                    if (!truncateWidth || inside) {
                        UiQuad quad = UiQuad::Axis({x, top - h}, {x + w, top}, glm::vec2(0.0f), glm::vec2(0.0f), color);
                        // Atlas rows run top down: the quad's bottom edge is the glyph's last row.
                        const glm::vec2 atlasTopLeft(static_cast<float>(placed.rect.x), static_cast<float>(placed.rect.y));
                        quad.SetUv(atlasTopLeft + glm::vec2(0.0f, h), atlasTopLeft + glm::vec2(w, 0.0f));
                        quad.shape = glm::vec4(1.0f, 1.0f, 0.0f, 0.0f); // unused, but finite
                        batch.AddQuad(quad, UiPass::Glyph);
                    }
                }
                // The pen also moves on past glyphs that were not drawn, such as spaces or
                // truncated ones; otherwise the rest of the line would close up.
                penX += glyph.xAdvance;
                penY += glyph.yAdvance;
            }
        }
    }
    if (clipX || clipY) batch.SetClip(outerClip);
}

} // namespace vornask
