/*
 * Each update first ages and moves the living particles and drops the expired ones, then spawns
 * what the emission rate owes. That order frees places under the limit before new particles claim
 * them, and leaves a new particle at age 0 until the next update. Stopping emission only ends the
 * spawning; particles already alive play out.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

// Atomic, so systems made on different threads still draw different seeds: 12345, then 20264, and
// so on.
unsigned ParticleSystem::NextSeed() {
    static std::atomic<unsigned> next{12345u};
    return next.fetch_add(7919u);
}

int ParticleSystem::ParticleLimit() const {
    const QualityPreset& preset = QualitySettings::Of(GetEngine()).Current();
    // With maxParticles 200 and a budget of 0.75 the limit is 150. A lower limit removes no living
    // particle, it only holds back new ones.
    return std::max(0, static_cast<int>(std::lround(static_cast<float>(maxParticles) * preset.particleBudget)));
}

void ParticleSystem::Emit(int count) {
    const int limit = ParticleLimit();
    for (int i = 0; i < count && static_cast<int>(mState->particles.size()) < limit; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto& rng = mState->rng;
    // A direction inside the cone around +Z, spread evenly over the cap.
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Equal steps of the cosine cover equal areas of a sphere; an even angle would crowd the axis.
    // A spread of 25 degrees gives cosines from about 0.906 to 1, and 180 gives the whole sphere.
    const float cosTheta = 1.0f - unit(rng) * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = units::kTwoPi * unit(rng);
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Particle p;
    p.position = GetTransform().Position();
    p.velocity = GetTransform().TransformDirection(local) * startSpeed * (0.75f + 0.5f * unit(rng));
    // Varies by a fifth either way (1.5 s gives 1.2 to 1.8 s); the floor keeps it positive when
    // startLifetime is 0 or less.
    p.lifetime = std::max(0.01f, startLifetime * (0.8f + 0.4f * unit(rng)));
    p.size = 0.8f + 0.4f * unit(rng);
    p.groundY = p.position.y - groundOffset;
    mState->particles.push_back(p);
}

void ParticleSystem::Simulate(float step) {
    auto& particles = mState->particles;
    // Exponential, so two half steps damp as much as one whole step and drag does not depend on
    // the frame rate.
    const float damping = std::exp(-std::max(drag, 0.0f) * step);
    for (Particle& p : particles) {
        p.age += step;
        p.velocity = (p.velocity + gravity * step) * damping;
        p.position += p.velocity * step;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
}

void ParticleSystem::Update() {
    const float step = GetEngine().GetTime().DeltaTime();
    Simulate(step);
    if (!emitting) {
        mState->emitDebt = 0.0f;
        return;
    }
    mState->emitDebt += std::max(emissionRate, 0.0f) * step;
    // Only whole particles spawn and the fraction carries over: 20 a second at 60 frames a second
    // adds a third a frame, about one particle every third frame. Those refused by the limit are
    // not owed later.
    const int due = static_cast<int>(mState->emitDebt);
    mState->emitDebt -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).particles, this); }
void ParticleSystem::OnDisable() { mEntry.Leave(); }

} // namespace vornask
