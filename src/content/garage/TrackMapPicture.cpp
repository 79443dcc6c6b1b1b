#include "content/garage/TrackMapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/tracks/TrackLine.h"
#include "content/tracks/TrackLoader.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/CoverageLayer.h"

namespace vornask {
namespace {

constexpr float kSampleStep = 3.0f;   // metres between the centre-line points drawn
constexpr float kMargin = 0.08f;      // share of the picture left around the road
constexpr glm::vec4 kRoad{0.62f, 0.78f, 1.0f, 0.75f};  // sRGB + alpha
constexpr glm::vec4 kStart{1.0f, 0.82f, 0.25f, 1.0f};

// A canvas of straight alpha coverage per pixel, painted shape by shape with the
// highest coverage kept, so overlapping segments do not darken their joints.
class Canvas {
public:
    Canvas(int width, int height) : mWidth(width), mHeight(height), mRoad(width * height, 0.0f), mStart(width * height, 0.0f) {}

    // A segment of `radius` pixels' half-width, anti-aliased over one pixel.
    void Segment(glm::vec2 a, glm::vec2 b, float radius, std::vector<float>& layer) {
        CoverageLayer::Segment(mWidth, mHeight, a, b, radius, layer);
    }
    std::vector<float>& Road() { return mRoad; }
    std::vector<float>& Start() { return mStart; }

    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(mWidth) * mHeight * 4, 0);
        for (int i = 0; i < mWidth * mHeight; ++i) {
            // The start dot over the road: "over" compositing of two straight-alpha layers.
            float startAlpha = mStart[i] * kStart.a, roadAlpha = mRoad[i] * kRoad.a * (1.0f - startAlpha);
            float alpha = startAlpha + roadAlpha;
            glm::vec3 color = alpha > 0.0f ? (glm::vec3(kStart) * startAlpha + glm::vec3(kRoad) * roadAlpha) / alpha : glm::vec3(0.0f);
            for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = static_cast<std::uint8_t>(std::lround(color[c] * 255.0f));
            rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
        return rgba;
    }

private:
    int mWidth, mHeight;
    std::vector<float> mRoad, mStart; // coverage 0..1 per pixel, rows from the top
};

} // namespace

glm::vec2 TrackMapFrame::ToPixel(const glm::vec3& world) const {
    return {offset.x + (world.x - low.x) * scale, static_cast<float>(height) - (offset.y + (world.z - low.y) * scale)};
}

std::shared_ptr<Texture> TrackMapPicture::Make(const std::string& trackPath, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    try {
        TrackData track = TrackLoader::LoadFile(trackPath);
        TrackLine line(track, trackPath);
        return Make(track, line, width, height);
    } catch (const std::exception& e) {
        Log::Warning("No map of the track for the TV: ", e.what());
        return nullptr;
    }
}

std::shared_ptr<Texture> TrackMapPicture::Make(const TrackData& track, const TrackLine& line, int width, int height,
                                               TrackMapFrame* frame) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<glm::vec2> points; // metres on the ground: x east, y = world z
    for (const glm::vec3& p : line.Stretch(0.0f, line.Length(), 0.0f, 0.0f, kSampleStep)) points.push_back({p.x, p.z});
    const glm::vec3 s = line.At(track.spawn);
    const glm::vec2 start{s.x, s.z};
    const float roadWidth = track.roadWidth;
    if (points.size() < 2) return nullptr;
    points.push_back(points.front()); // the loop closes

    glm::vec2 low = points.front(), high = points.front();
    for (glm::vec2 p : points) low = glm::min(low, p), high = glm::max(high, p);
    const glm::vec2 span = glm::max(high - low, glm::vec2(1.0f));
    const glm::vec2 room = glm::vec2(width, height) * (1.0f - 2.0f * kMargin);
    const float scale = std::min(room.x / span.x, room.y / span.y); // pixels a metre
    const glm::vec2 offset = (glm::vec2(width, height) - span * scale) * 0.5f;
    const TrackMapFrame made{low, offset, scale, width, height};
    if (frame) *frame = made;
    // Seen from above with north up: x to the right, world z up the picture.
    auto toPixel = [&](glm::vec2 p) { return made.ToPixel({p.x, 0.0f, p.y}); };

    Canvas canvas(width, height);
    const float radius = std::max(1.5f, roadWidth * 0.5f * scale);
    for (std::size_t i = 1; i < points.size(); ++i) canvas.Segment(toPixel(points[i - 1]), toPixel(points[i]), radius, canvas.Road());
    const glm::vec2 dot = toPixel(start);
    canvas.Segment(dot, dot, radius * 1.8f + 2.0f, canvas.Start());
    return std::make_shared<Texture>(width, height, canvas.Pixels());
}

} // namespace vornask
