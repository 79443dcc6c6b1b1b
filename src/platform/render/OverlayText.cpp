/*
 * Turns each string into stb quads at font size, then scales and shifts them to (x, y) as two
 * triangles a quad. The text is gathered apart because the panel needs the widest line, yet must
 * come first in the list to lie behind the text when drawn in order.
 */
#include "platform/render/OverlayText.h"

#include <algorithm>

#include <stb_easy_font.h>

namespace vornask {

void OverlayText::Build(const std::vector<std::string>& lines, float x, float y, float scale) {
    mVertices.clear();
    struct FontVertex {
        float x, y, z;
        unsigned char color[4];
    };
    // Room for 1024 quads a line, reused for each; stb drops what does not fit.
    std::vector<FontVertex> quads(4096);
    std::vector<OverlayVertex> text;
    float widest = 0.0f;
    const float lineHeight = 12.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // stb takes a non-const char*, hence the copy.
        std::string line = lines[i];
        widest = std::max(widest, static_cast<float>(stb_easy_font_width(line.data())));
        unsigned char white[4] = {235, 240, 245, 255};
        const int count = stb_easy_font_print(0.0f, lineHeight * static_cast<float>(i), line.data(), white, quads.data(),
                                              static_cast<int>(quads.size() * sizeof(FontVertex)));
        for (int q = 0; q < count; ++q) {
            const FontVertex* v = &quads[static_cast<std::size_t>(q) * 4];
            auto at = [&](int k) {
                return OverlayVertex{{x + v[k].x * scale, y + v[k].y * scale}, glm::vec4(0.92f, 0.94f, 0.96f, 1.0f)};
            };
            text.insert(text.end(), {at(0), at(1), at(2), at(0), at(2), at(3)});
        }
    }
    const float pad = 4.0f * scale;
    const glm::vec4 panel(0.0f, 0.0f, 0.0f, 0.6f);
    // At scale 2, two lines give pad 8 and height 12 * 2 * 2 + 8 = 56, from y - 8 to y + 48. With
    // no lines a small empty panel remains.
    const float w = widest * scale + 2 * pad, h = lineHeight * static_cast<float>(lines.size()) * scale + pad;
    const glm::vec2 a(x - pad, y - pad), b(a.x + w, a.y), c(a.x + w, a.y + h), d(a.x, a.y + h);
    mVertices = {{a, panel}, {b, panel}, {c, panel}, {a, panel}, {c, panel}, {d, panel}};
    mVertices.insert(mVertices.end(), text.begin(), text.end());
}

} // namespace vornask
