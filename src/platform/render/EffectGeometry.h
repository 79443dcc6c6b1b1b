#pragma once
// EffectGeometry: the triangles of particles, trails and skid marks, made on the CPU
// each frame facing the camera, and drawn from one streamed vertex buffer.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vornask {

class ParticleSystem;
class TrailRenderer;
class SkidMarks;
class RenderWorld;

struct EffectVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;     // linear, alpha
    float ground = 1e4f; // height above the ground fade's foot in fade heights: alpha × smoothstep(0, 1, ground)
};

enum class EffectShape { Flat = 0, Puff = 1, Strip = 2 };

struct EffectBatch {
    int first = 0; // vertex
    int count = 0; // vertices
    EffectShape shape = EffectShape::Flat;
    bool additive = false;
    bool lit = true; // takes the scene's light (smoke, marks) rather than glowing
    bool groundDecal = false;
};

struct EffectView {
    glm::vec3 eye;
    glm::vec3 right; // the camera's, world
    glm::vec3 up;
};

class EffectGeometry {
public:
    // Rebuilds every batch for this view; particleBudget is the preset's share.
    void Build(const RenderWorld& world, const EffectView& view);
    const std::vector<EffectVertex>& Vertices() const { return mVertices; }
    const std::vector<EffectBatch>& Batches() const { return mBatches; }

    void AddParticles(const ParticleSystem& system, const EffectView& view);
    void AddTrail(const TrailRenderer& trail, const EffectView& view);
    void AddSkidMarks(const SkidMarks& marks);

private:
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& ca,
              const glm::vec4& cb, const glm::vec4& cc, const glm::vec4& cd, glm::vec2 uvMin = {0, 0},
              glm::vec2 uvMax = {1, 1}, glm::vec4 ground = glm::vec4(1e4f));
    void Begin(EffectShape shape, bool additive, bool lit, bool groundDecal);
    void End();

    std::vector<EffectVertex> mVertices;
    std::vector<EffectBatch> mBatches;
};

} // namespace vornask
