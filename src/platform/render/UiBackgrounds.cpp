/*
 * Paints backgrounds as a grid of quads coloured at their corners, leaving the blend between
 * corners to the GPU. Add samples ColorAt once per grid point, multiplies by the tint and sends
 * the cells to the batch, then lays streaks over the Loading and Splash kinds. Positions are
 * worked out in canvas units and scaled only when written into a quad.
 */
#include "platform/render/UiBackgrounds.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/UiBatch.h"

namespace vornask {
namespace {

constexpr int kColumns = 24; // cells across a background
constexpr int kRows = 14;
constexpr float kStreakSlope = 0.55f; // streaks lean right by this much per unit up
constexpr float kLanes = 5.0f;        // streak lanes per background height

// Gaussian falloff: 1 at the centre and about 0.37 one radius away along an axis. Multiplying x by
// the aspect measures both axes in background heights, so a glow keeps its shape on wide and
// narrow screens.
float Glow(glm::vec2 uv, float aspect, glm::vec2 at, glm::vec2 radius) {
    const glm::vec2 d = (glm::vec2(uv.x * aspect, uv.y) - at) / radius;
    return std::exp(-glm::dot(d, d));
}

// A repeatable scatter of values between 0 and 1: the same input gives the same result, with no
// stored state.
float Hash(float x) {
    const float v = std::sin(x * 127.1f + 2181.9f) * 43758.5453f;
    return v - std::floor(v);
}

} // namespace

glm::vec4 UiBackgrounds::ColorAt(UiBackground background, glm::vec2 uv, float aspect) {
    glm::vec3 c;
    switch (background) {
    case UiBackground::Backdrop:
        c = glm::mix(glm::vec3(0.04f, 0.05f, 0.09f), glm::vec3(0.12f, 0.16f, 0.26f), uv.y);
        c += glm::vec3(0.16f, 0.26f, 0.45f) * 0.35f * Glow(uv, aspect, {0.5f * aspect, 1.05f}, {0.9f, 0.6f});
        return {c, 1.0f};
    case UiBackground::Loading:
        c = glm::mix(glm::vec3(0.02f, 0.03f, 0.07f), glm::vec3(0.09f, 0.12f, 0.22f), uv.y);
        c += glm::vec3(0.91f, 0.35f, 0.12f) * 0.22f * Glow(uv, aspect, {0.5f * aspect, -0.1f}, {1.0f, 0.45f});
        return {c, 1.0f};
    case UiBackground::Splash:
        c = glm::mix(glm::vec3(0.03f, 0.02f, 0.07f), glm::vec3(0.15f, 0.08f, 0.22f), uv.y);
        c += glm::vec3(0.95f, 0.38f, 0.14f) * 0.3f * Glow(uv, aspect, {0.5f * aspect, -0.05f}, {1.1f, 0.5f});
        c += glm::vec3(0.55f, 0.12f, 0.45f) * 0.2f * Glow(uv, aspect, {0.85f * aspect, 1.0f}, {0.8f, 0.5f});
        return {c, 1.0f};
    case UiBackground::Dim: { // darker at the edges
        const glm::vec2 fromCentre = (uv - 0.5f) * glm::vec2(aspect, 1.0f);
        // At 16:9 a corner is about 1.02 from the centre, past the 0.9 limit, so its alpha is
        // 0.86, while the middle has 0.6.
        const float edge = glm::smoothstep(0.2f, 0.9f, glm::length(fromCentre));
        return {0.02f, 0.03f, 0.06f, glm::mix(0.6f, 0.86f, edge)};
    }
    }
    // A value that no case handles gives white, which leaves the tint alone.
    return glm::vec4(1.0f);
}

void UiBackgrounds::Add(UiBackground background, const UiRect& rect, const glm::vec4& tint, float scale, UiBatch& batch) {
    const glm::vec2 size = rect.Size();
    // An empty rect would also make the aspect division below meaningless.
    if (size.x <= 0.0f || size.y <= 0.0f || tint.a <= 0.0f) return;
    const float aspect = size.x / size.y;
    // Neighbouring cells share these 25 by 15 colours, so their edges match exactly and ColorAt
    // runs 375 times instead of 1344.
    glm::vec4 corners[kRows + 1][kColumns + 1];
    for (int y = 0; y <= kRows; ++y)
        for (int x = 0; x <= kColumns; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / kColumns, static_cast<float>(y) / kRows);
            corners[y][x] = ColorAt(background, uv, aspect) * tint;
        }
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const glm::vec2 lo = rect.min + size * glm::vec2(static_cast<float>(x) / kColumns, static_cast<float>(y) / kRows);
            // The same formula as lo, one step on, so a cell ends exactly where the next begins
            // and no seam shows.
            const glm::vec2 hi =
                rect.min + size * glm::vec2(static_cast<float>(x + 1) / kColumns, static_cast<float>(y + 1) / kRows);
            UiQuad cell = UiQuad::Axis(lo * scale, hi * scale, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec4(1.0f));
            // Corners go round from lo, the order UiQuad::Axis uses; swapping two would twist the
            // gradient.
            cell.color[0] = corners[y][x];
            cell.color[1] = corners[y][x + 1];
            cell.color[2] = corners[y + 1][x + 1];
            cell.color[3] = corners[y + 1][x];
            batch.AddQuad(cell, UiPass::Flat);
        }
    // Streaks are added after the cells so that they lie on top of them.
    if (background == UiBackground::Loading) AddStreaks(rect, tint, 0.035f, scale, batch);
    if (background == UiBackground::Splash) AddStreaks(rect, tint, 0.045f, scale, batch);
}

// Thin lines leaning right, in some of the lanes, fading towards the top.
void UiBackgrounds::AddStreaks(const UiRect& rect, const glm::vec4& tint, float strength, float scale, UiBatch& batch) {
    const glm::vec2 size = rect.Size();
    const float lane = size.y / kLanes;                       // canvas units, measured across x
    // The half width is 0.005 of the height measured along x; dividing by the slope's length turns
    // it into the distance square to the streak.
    const float halfWidth = 0.005f * size.y / std::sqrt(1.0f + kStreakSlope * kStreakSlope);
    const glm::vec2 along = glm::normalize(glm::vec2(kStreakSlope, 1.0f));
    const glm::vec2 across(along.y, -along.x);
    // Lines that start left of the rect can lean into it. They drift 0.55 * 5 = 2.75 lanes over
    // the full height, so the count starts at about lane -4.
    const int first = static_cast<int>(std::floor(-kStreakSlope * size.y / lane)) - 1;
    const int last = static_cast<int>(std::ceil(size.x / lane)) + 1;
    for (int k = first; k <= last; ++k) {
        // The choice depends on the lane number alone, so the same lanes are filled at every draw
        // and the streaks do not flicker.
        if (Hash(static_cast<float>(k)) < 0.6f) continue;
        // The line x = offset + slope * y (from the rect's corner), kept inside the rect.
        const float offset = (static_cast<float>(k) + 0.025f) * lane;
        // Heights where the line enters at the left edge and leaves at the right. In a rect 1000
        // high, lane -2 has offset -395 and enters at about 718.
        const float y0 = std::max(0.0f, -offset / kStreakSlope);
        const float y1 = std::min(size.y, (size.x - offset) / kStreakSlope);
        // This also drops lines that miss the rect, where y1 is below y0.
        if (y1 - y0 < 1.0f) continue;
        const glm::vec2 bottom = rect.min + glm::vec2(offset + kStreakSlope * y0, y0);
        const glm::vec2 top = rect.min + glm::vec2(offset + kStreakSlope * y1, y1);
        const float halfLength = glm::length(top - bottom) * 0.5f;
        UiQuad streak;
        const glm::vec2 ends[4] = {bottom - across * halfWidth, bottom + across * halfWidth, top + across * halfWidth,
                                   top - across * halfWidth};
        // The same corners in the streak's own axes, measured from its middle, to go with the half
        // sizes in shape.
        const glm::vec2 locals[4] = {{-halfWidth, -halfLength}, {halfWidth, -halfLength}, {halfWidth, halfLength},
                                     {-halfWidth, halfLength}};
        for (int i = 0; i < 4; ++i) {
            const float height = ((i < 2 ? y0 : y1)) / size.y; // 0 at the bottom, 1 at the top
            streak.position[i] = ends[i] * scale;
            streak.local[i] = locals[i];
            streak.uv[i] = glm::vec2(0.0f);
            // Fading follows the height in the rect, not the length of the streak, so one that
            // enters at 0.718 starts with only 0.282 of the strength.
            streak.color[i] = glm::vec4(glm::vec3(tint), tint.a * strength * (1.0f - height));
        }
        streak.shape = glm::vec4(halfWidth, halfLength, 0.0f, 0.0f);
        batch.AddQuad(streak);
    }
}

} // namespace vornask
