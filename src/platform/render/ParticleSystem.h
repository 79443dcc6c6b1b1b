#pragma once
// ParticleSystem: camera-facing billboards (tyre smoke, sparks, dust). While emitting it
// spawns `emissionRate` particles a second at the object, moving along its +Z within a
// cone of `spread` degrees; Emit(n) bursts. The quality preset caps how many live at
// once (maxParticles × the preset's particle budget). Simulated in game time.
//
// Puffs fade in over their first tenth of life, then from startColor to endColor while
// they grow from startSize to endSize. With `groundFade` above 0 each puff also fades out
// toward the ground it was born over (`groundOffset` metres below the emitter then), so a
// puff that sinks into the road shows no hard edge where it meets it. Lit puffs are
// shaded as soft balls by the sun and the ambient light.
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/FreshOnCopy.h"
#include "platform/render/RenderList.h"

namespace vornask {

enum class ParticleRenderMode { Billboard = 0, Stretched = 1 }; // stretched along velocity (sparks)
enum class ParticleBlend { Alpha = 0, Additive = 1 };

struct Particle {
    glm::vec3 position{0.0f}; // metres, world
    glm::vec3 velocity{0.0f}; // metres a second
    float age = 0.0f;         // seconds
    float lifetime = 1.0f;    // seconds
    float size = 1.0f;        // scale on the start/end size
    float groundY = -1e9f;    // metres, world: the ground under the puff's birth
};

class ParticleSystem : public Component {
    VORNASK_COMPONENT(ParticleSystem, emitting, emissionRate, maxParticles, startLifetime, startSpeed, startSize,
                      endSize, startColor, endColor, gravity, drag, spread, renderMode, blend, groundOffset,
                      groundFade)
public:
    bool emitting = true;
    float emissionRate = 20.0f;   // particles a second
    int maxParticles = 200;
    float startLifetime = 1.5f;   // seconds
    float startSpeed = 1.0f;      // metres a second
    float startSize = 0.4f;       // metres
    float endSize = 1.5f;         // metres
    glm::vec4 startColor{0.85f, 0.85f, 0.85f, 0.6f}; // sRGB
    glm::vec4 endColor{0.85f, 0.85f, 0.85f, 0.0f};
    glm::vec3 gravity{0.0f, 0.5f, 0.0f}; // metres a second², world (smoke rises)
    float drag = 1.0f;            // per second
    float spread = 25.0f;         // degrees, cone half angle
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    ParticleBlend blend = ParticleBlend::Alpha;
    float groundOffset = 0.0f;    // metres below the emitter where the ground is
    float groundFade = 0.0f;      // metres above the ground over which puffs fade in; 0 none

    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    void Emit(int count);
    void Clear() { mState->particles.clear(); }
    const std::vector<Particle>& Particles() const { return mState->particles; }
    int ParticleLimit() const; // maxParticles scaled by the quality preset

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::vector<Particle> particles;
        float emitDebt = 0.0f; // particles owed to the emission rate
        std::minstd_rand rng{NextSeed()}; // each system (and copy) its own sequence
    };
    static unsigned NextSeed();
    void Spawn();
    void Simulate(float step);

    FreshOnCopy<State> mState;
    RenderListEntry<ParticleSystem> mEntry;
};

} // namespace vornask
