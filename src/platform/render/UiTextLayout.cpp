#include "platform/render/UiTextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiBatch.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

TextAlign ToAlign(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left: return TextAlign::Left;
    case TextAlignment::Center: return TextAlign::Centre;
    case TextAlignment::Right: return TextAlign::Right;
    default: return TextAlign::Auto;
    }
}

// Left edge (output units) of a box `width` wide aligned in [left, right].
float BoxLeft(TextAlign align, bool rightToLeft, float left, float right, float width) {
    if (align == TextAlign::Auto) align = rightToLeft ? TextAlign::Right : TextAlign::Left;
    switch (align) {
    case TextAlign::Centre: return (left + right - width) * 0.5f;
    case TextAlign::Right: return right - width;
    default: return left;
    }
}

} // namespace

UiTextLayout::UiTextLayout()
    : mFonts(std::make_unique<FontLibrary>()) {
    mFonts->LoadGameFonts();
    mShaper = std::make_unique<TextShaper>(*mFonts);
    mAtlas = std::make_unique<GlyphAtlas>(*mFonts, 1024, 1024);
}

void UiTextLayout::Add(const Text& text, const UiRect& rect, const glm::vec4& color, float scale, bool snap,
                       UiBatch& batch) {
    if (text.text.empty() || mFonts->Count() == 0 || color.a <= 0.0f || text.fontSize <= 0.0f) return;
    const float left = rect.min.x * scale, right = rect.max.x * scale; // output units
    TextOptions options;
    options.pixelSize = std::max(1.0f, std::round(text.fontSize * scale));
    options.maxWidth = text.wrap ? std::max(right - left, 1.0f) : 0.0f;
    options.align = ToAlign(text.alignment);
    // Display-order text (the Arabic shaper's presentation forms) is shaped as it stands.
    options.presentationFormsAreVisual = true;
    std::shared_ptr<const ShapedText> shaped = mShaper->Shape(text.text, options);
    if (shaped->lines.empty()) return;

    const bool firstRightToLeft = shaped->lines.front().rightToLeft;
    float boxLeft = text.wrap ? left : BoxLeft(options.align, firstRightToLeft, left, right, shaped->width);
    float boxTop = rect.Center().y * scale + shaped->height * 0.5f; // y up
    auto place = [snap](float v) { return snap ? std::round(v) : v; };
    boxLeft = place(boxLeft);
    boxTop = place(boxTop);

    for (const ShapedLine& line : shaped->lines)
        for (const GlyphRun& run : line.runs) {
            float penX = run.x, penY = line.baseline; // pixels, y down from the box top
            for (const ShapedGlyph& glyph : run.glyphs) {
                AtlasGlyph placed = mAtlas->Get(run.font, glyph.glyphId, options.pixelSize);
                if (placed.valid && placed.rect.width > 0 && placed.rect.height > 0) {
                    const float x = place(boxLeft + penX + glyph.xOffset) + static_cast<float>(placed.bearingX);
                    const float top = place(boxTop - (penY + glyph.yOffset)) + static_cast<float>(placed.bearingY);
                    const auto w = static_cast<float>(placed.rect.width), h = static_cast<float>(placed.rect.height);
                    UiQuad quad = UiQuad::Axis({x, top - h}, {x + w, top}, glm::vec2(0.0f), glm::vec2(0.0f), color);
                    // Atlas rows run top down: the quad's bottom edge is the glyph's last row.
                    const glm::vec2 atlasTopLeft(static_cast<float>(placed.rect.x), static_cast<float>(placed.rect.y));
                    quad.SetUv(atlasTopLeft + glm::vec2(0.0f, h), atlasTopLeft + glm::vec2(w, 0.0f));
                    quad.shape = glm::vec4(1.0f, 1.0f, 0.0f, 0.0f); // unused, but finite
                    quad.kind = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
                    batch.AddQuad(quad);
                }
                penX += glyph.xAdvance;
                penY += glyph.yAdvance;
            }
        }
}

} // namespace vornask
