#pragma once
// RenderWorld: the run's lists of enabled cameras, renderers, lights and effects, kept by
// the components themselves (a service of the engine, made on first use). The renderer
// reads it; game code has no need to.
#include "platform/render/RenderList.h"

namespace vornask {

class Engine;
class Camera;
class MeshRenderer;
class Light;
class TrailRenderer;
class ParticleSystem;
class SkidMarks;
class PostProcessing;
class DebugOverlay;
class ReflectionProbe;

class RenderWorld {
public:
    static RenderWorld& Of(Engine& engine);

    RenderList<Camera> cameras;
    RenderList<MeshRenderer> meshes;
    RenderList<Light> lights;
    RenderList<TrailRenderer> trails;
    RenderList<ParticleSystem> particles;
    RenderList<SkidMarks> skidMarks;
    RenderList<PostProcessing> postProcessing;
    RenderList<DebugOverlay> overlays;
    RenderList<ReflectionProbe> probes;
};

} // namespace vornask
