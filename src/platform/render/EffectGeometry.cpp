/*
 * Rebuilds one vertex array and a list of batches from the world's skid marks, trails and
 * particles. Each Add method opens a batch with Begin, appends quads of six vertices and closes it
 * with End, so a batch is a contiguous run of the array and only one is open at a time. Trails and
 * particles are turned to the given view, so the result fits that view alone, while skid marks lie
 * as they were recorded. Authored colours become linear before any interpolation.
 */
#include "platform/render/EffectGeometry.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>

#include "platform/render/ColorSpace.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkidMarks.h"
#include "platform/render/TrailRenderer.h"

namespace vornask {

void EffectGeometry::Build(const RenderWorld& world, const EffectView& view) {
    mVertices.clear();
    mBatches.clear();
    // Batches keep this order: marks on the ground first, then trails, then particles.
    for (const SkidMarks* marks : world.skidMarks.Items()) AddSkidMarks(*marks);
    for (const TrailRenderer* trail : world.trails.Items()) AddTrail(*trail, view);
    for (const ParticleSystem* system : world.particles.Items()) AddParticles(*system, view);
}

void EffectGeometry::Begin(EffectShape shape, bool additive, bool lit, bool groundDecal) {
    EffectBatch batch;
    batch.first = static_cast<int>(mVertices.size());
    batch.shape = shape;
    batch.additive = additive;
    batch.lit = lit;
    batch.groundDecal = groundDecal;
    mBatches.push_back(batch);
}

void EffectGeometry::End() {
    EffectBatch& batch = mBatches.back();
    batch.count = static_cast<int>(mVertices.size()) - batch.first;
    // An empty batch is dropped, as when no skid section has a predecessor to join to.
    if (batch.count == 0) mBatches.pop_back();
}

// a b on one side, d c on the other: a-b-c and a-c-d.
void EffectGeometry::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                          const glm::vec4& ca, const glm::vec4& cb, const glm::vec4& cc, const glm::vec4& cd,
                          glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 ground) {
    // The corners a, b, c, d take the texture corners in turn from uvMin around to uvMax, and each
    // carries its own colour and ground value.
    const EffectVertex va{a, {uvMin.x, uvMin.y}, ca, ground.x}, vb{b, {uvMax.x, uvMin.y}, cb, ground.y};
    const EffectVertex vc{c, {uvMax.x, uvMax.y}, cc, ground.z}, vd{d, {uvMin.x, uvMax.y}, cd, ground.w};
    mVertices.insert(mVertices.end(), {va, vb, vc, va, vc, vd});
}

void EffectGeometry::AddParticles(const ParticleSystem& system, const EffectView& view) {
    const auto& particles = system.Particles();
    if (particles.empty()) return;
    const bool additive = system.blend == ParticleBlend::Additive;
    Begin(system.renderMode == ParticleRenderMode::Stretched ? EffectShape::Flat : EffectShape::Puff, additive, !additive,
          false);
    // Far to near, so blended puffs cover each other properly.
    std::vector<std::size_t> order(particles.size());
    std::iota(order.begin(), order.end(), 0);
    // Additive light sums to the same result in any order, so only blended particles pay for the
    // sort. Depths are worked out once per particle rather than in every comparison.
    if (!additive) {
        std::vector<float> depth(particles.size());
        for (std::size_t i = 0; i < particles.size(); ++i) depth[i] = glm::distance(particles[i].position, view.eye);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    }
    const glm::vec4 start = SrgbToLinear(system.startColor), end = SrgbToLinear(system.endColor);
    for (std::size_t index : order) {
        const Particle& p = particles[index];
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = (system.startSize + (system.endSize - system.startSize) * t) * p.size;
        glm::vec4 color = start + (end - start) * t;
        // Full alpha is reached a tenth of the way through life: with a lifetime of 2 s, a
        // particle aged 0.1 s has t = 0.05 and half its alpha.
        color.a *= std::min(1.0f, t * 10.0f); // fades in: no puff pops into view
        glm::vec3 right = view.right * (size * 0.5f), up = view.up * (size * 0.5f);
        if (system.renderMode == ParticleRenderMode::Stretched) {
            // A streak along the motion, as wide as the particle and as long as its speed.
            glm::vec3 along = p.velocity * 0.04f + glm::normalize(p.velocity + glm::vec3(1e-5f)) * size * 0.5f;
            // The cross product turns the streak's width towards the eye. It vanishes when the
            // streak points straight at the eye, and the camera's right vector then stands in. The
            // quad reaches `along` both ways from the centre: at speed 10 and size 0.1 that is 0.4
            // + 0.05, or 0.9 in total length.
            glm::vec3 side = glm::cross(along, p.position - view.eye);
            side = glm::length(side) > 1e-6f ? glm::normalize(side) * (size * 0.15f) : right;
            right = side;
            up = along;
        }
        const glm::vec3 c = p.position;
        const glm::vec3 a = c - right - up, b = c + right - up, cc = c + right + up, d = c - right + up;
        // A value far above 1 leaves alpha untouched where the system has no ground fade.
        glm::vec4 ground(1e4f);
        if (system.groundFade > 0.0f) {
            // Linear in the height, so the interpolated value is exact across the quad.
            const float per = 1.0f / system.groundFade;
            // With a groundFade of 0.5, a corner 0.25 above the particle's ground gets 0.5;
            // corners below the ground go negative and fade out fully.
            ground = glm::vec4(a.y - p.groundY, b.y - p.groundY, cc.y - p.groundY, d.y - p.groundY) * per;
        }
        Quad(a, b, cc, d, color, color, color, color, {0, 0}, {1, 1}, ground);
    }
    End();
}

void EffectGeometry::AddTrail(const TrailRenderer& trail, const EffectView& view) {
    const auto& points = trail.Points();
    // A strip needs two points, and the age below divides by the trail's time.
    if (points.size() < 2 || trail.time <= 0.0f) return;
    Begin(EffectShape::Strip, trail.additive, !trail.additive, false);
    const double now = trail.Now();
    const glm::vec4 start = SrgbToLinear(trail.startColor), end = SrgbToLinear(trail.endColor);
    // Computes the two border points and the colour at point i. The tangent runs between the
    // neighbours on both sides, or from the point itself at either end, which smooths the bends.
    // Age drives width and colour: with a time of 2 s, a point born 0.5 s ago is a quarter of the
    // way from start to end.
    auto edge = [&](std::size_t i, glm::vec3& left, glm::vec3& right, glm::vec4& color) {
        const std::size_t a = i == 0 ? 0 : i - 1, b = std::min(i + 1, points.size() - 1);
        glm::vec3 tangent = points[b].position - points[a].position;
        glm::vec3 side = glm::cross(tangent, points[i].position - view.eye);
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : view.right;
        const float age = std::clamp(static_cast<float>((now - points[i].birth) / trail.time), 0.0f, 1.0f);
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        left = points[i].position - side * (width * 0.5f);
        right = points[i].position + side * (width * 0.5f);
        color = start + (end - start) * age;
    };
    glm::vec3 l0, r0, l1, r1;
    glm::vec4 c0, c1;
    edge(0, l0, r0, c0);
    // Each quad starts on the border its predecessor ended on, so the strip has no gaps at bends.
    for (std::size_t i = 1; i < points.size(); ++i) {
        edge(i, l1, r1, c1);
        Quad(l0, r0, r1, l1, c0, c0, c1, c1);
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
    End();
}

void EffectGeometry::AddSkidMarks(const SkidMarks& marks) {
    const auto& sections = marks.Sections();
    if (sections.empty()) return;
    Begin(EffectShape::Strip, false, true, true);
    const glm::vec4 color = SrgbToLinear(marks.color);
    for (const SkidSection& s : sections) {
        // `previous` is an index into the same sections. A negative one starts a new strip, so it
        // draws nothing itself and serves only as the near edge of its successor.
        if (s.previous < 0 || s.previous >= static_cast<int>(sections.size())) continue;
        const SkidSection& p = sections[static_cast<std::size_t>(s.previous)];
        const glm::vec4 cp(color.r, color.g, color.b, color.a * p.opacity), cs(color.r, color.g, color.b, color.a * s.opacity);
        // The opacity of each end goes to that end's two corners, so a mark fades smoothly along
        // its length.
        Quad(p.position - p.right, p.position + p.right, s.position + s.right, s.position - s.right, cp, cp, cs, cs);
    }
    End();
}

} // namespace vornask
