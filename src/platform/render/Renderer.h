#pragma once
// Renderer: draws the run's scene through its main camera. Forward shading into an HDR
// target (multisampled per the quality preset), the sun's shadow map (the still casters
// from a cached map, see ShadowCache, the moving ones drawn over it), the procedural
// sky after the meshes (only where they left the far plane), world-space canvases,
// effects (skid marks, trails, particles), then quarter-resolution bloom and one final
// pass of edge smoothing (presets without MSAA), ACES tone mapping, grading, vignette
// and sRGB output, the screen canvases (not tone-mapped or bloomed; over a backdrop when
// no camera draws) and the F3 overlay. Mesh programs are ShadingVariants, built the first
// time a frame needs one. Neighbouring draws of one mesh, material and program (one mesh
// alone for the shadow casters) go out as one instanced draw. While it draws, the run's Screen service holds the output's
// size, so the canvases lay out for it. It reads RenderWorld, RenderSettings and
// QualitySettings afresh every frame, so changes show on the next frame. Before the
// passes it brings the environment cube map up to date (a ReflectionProbe's room, else
// the sky; see ReflectionProbe), which only materials that ask for it sample.
// Needs its GL context current for every call; Shutdown frees the GL objects while it is
// (destroyed later, they are left to the context: see GlHandle).
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/EffectGeometry.h"
#include "platform/render/EnvironmentMap.h"
#include "platform/render/FrameTargets.h"
#include "platform/render/GlHandle.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/OverlayText.h"
#include "platform/render/RenderOutput.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/ShadingVariant.h"
#include "platform/render/ShadowCache.h"
#include "platform/render/ShadowCasters.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/UiRenderer.h"

namespace vornask {

class Engine;
class Camera;
class Light;
class Material;
class RenderSettings;
class RenderWorld;
class ReflectionProbe;
struct QualityPreset;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;

    // Builds the shaders; false with the reason when they do not build.
    bool Initialise(GlslDialect dialect, std::string& error);
    bool Ready() const { return mReady; }
    void Shutdown();

    void Render(Engine& engine, const RenderOutput& output);
    // Renders one frame into an image of width x height; RGBA rows from the top. With no
    // `rgba` it only waits until the GPU has finished the frame (benchmarks).
    bool Capture(Engine& engine, int width, int height, std::vector<std::uint8_t>* rgba, std::string& error);
    const RenderStats& Stats() const { return mStats; }
    UiRenderer& Ui() { return mUi; }
    // Off: every mesh renderer is a draw call of its own (to compare pictures and costs
    // with the instanced draws). On by default.
    void SetInstancing(bool on) { mInstancing = on; }
    // Off: renderers under a pixel across are drawn too (to compare pictures and costs).
    // On by default.
    void SetDetailCulling(bool on) { mDetailCulling = on; }
    // Off: every caster is drawn into the shadow map every frame, in a map fitted to the
    // view (to compare pictures and costs with the cached still casters). On by default.
    void SetShadowCache(bool on) { mShadowCaching = on; }
    const ShadowCache& GetShadowCache() const { return mShadowCache; }
    // Off: the final pass reads the scene through filtered taps even when it has the
    // output's size (to compare pictures and costs). On by default.
    void SetUnfilteredPresent(bool on) { mUnfilteredPresent = on; }
    ShadowCasters& GetShadowCasters() { return mShadowCasters; } // to switch its savings off (benchmarks)
    // Whether the frame's shadow map copies only the cached map's texels the moving casters
    // can have changed (on by default; off: the whole map each frame).
    void SetShadowCopyArea(bool on) { mShadowCopyArea = on; }

private:
    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        float fovY = 1.0f; // radians
        float aspect = 1.0f;
    };
    struct Sun {
        glm::vec3 direction{0.3f, 0.8f, 0.2f}; // towards the sun
        glm::vec3 color{0.0f};                 // linear, times intensity
        bool shadows = false;
        float shadowStrength = 1.0f;
    };
    static constexpr int kMaxPointLights = 8;
    // What every mesh program of this frame shares; its uniforms go to each program the
    // first time the frame uses it.
    struct Lighting {
        View view;
        Sun sun;
        RenderSettings* settings = nullptr;
        ShadowFilter shadows = ShadowFilter::None;
        float shadowDistance = 0.0f; // metres
        FogFormula fog = FogFormula::Off;
        int pointCount = 0;
        glm::vec3 pointPositions[kMaxPointLights]{};
        glm::vec3 pointColors[kMaxPointLights]{}; // linear, times intensity
        float pointRanges[kMaxPointLights]{};
    };

    Camera* FindCamera(Engine& engine, RenderWorld& world) const;
    Sun FindSun(RenderWorld& world, RenderSettings& settings) const;
    void EnsureOverlayObject(Engine& engine, RenderWorld& world);
    void RenderShadowMap(RenderWorld& world, const View& view, const Sun& sun, const QualityPreset& preset);
    void DrawCasters(ShadowMap& target, const glm::mat4& viewProjection, const std::vector<DrawItem>& casters, bool clear);
    void UpdateEnvironment(RenderWorld& world, RenderSettings& settings, const Sun& sun, const QualityPreset& preset);
    void BakeEnvironment(RenderWorld& world, RenderSettings& settings, const Sun& sun, const QualityPreset& preset,
                         const ReflectionProbe* probe);
    std::vector<float> SkyKey(RenderSettings& settings, const Sun& sun) const;
    void SetSceneUniforms(GlProgram& program, const View& view, const Sun& sun, RenderSettings& settings);
    void PrepareLighting(RenderWorld& world, const View& view, const Sun& sun, RenderSettings& settings,
                         const QualityPreset& preset, bool shadows);
    void SetLightingUniforms(GlProgram& program);
    ShadingVariant VariantFor(const DrawItem& item);
    GlProgram* UseShading(const ShadingVariant& variant);
    void DrawMeshes(const std::vector<DrawItem>& items);
    // The end of the run of items from `first` that can be one instanced draw.
    std::size_t RunEnd(const std::vector<DrawItem>& items, std::size_t first, bool shadowPass) const;
    void BindMaterial(GlProgram& program, const Material& material);
    void DrawSky(const View& view, const Sun& sun, RenderSettings& settings);
    void DrawEffects(RenderWorld& world, const View& view, const Sun& sun, RenderSettings& settings);
    void PostProcessAndPresent(RenderWorld& world, const QualityPreset& preset, const RenderOutput& output);
    void DrawOverlay(RenderWorld& world, const QualityPreset& preset, int qualityLevel, const RenderOutput& output);
    void RenderFrame(Engine& engine, const RenderOutput& output);
    void ClearOutput(const RenderOutput& output);
    void CountDraw(int vertices, int instances = 1) {
        ++mStats.drawCalls;
        mStats.triangles += static_cast<long long>(vertices / 3) * instances;
    }

    bool mReady = false;
    GlProgram mSky, mShadow, mEffect, mBright, mBlur, mOverlay;
    // The mesh programs by ShadingVariant index, built when first needed, and the frame
    // each last had the frame's lighting uniforms.
    GlslDialect mDialect = GlslDialect::Core330;
    std::array<GlProgram, ShadingVariant::kCount> mShading;
    std::array<long long, ShadingVariant::kCount> mShadingFrame{};
    std::array<bool, ShadingVariant::kCount> mShadingFailed{};
    int mCurrentShading = -1;
    Lighting mLighting;
    // The final pass by (edge smoothing ? 2 : 0) + (bloom ? 1 : 0).
    std::array<GlProgram, 8> mFinal; // by SAME_SIZE 4, SMOOTH_EDGES 2, BLOOM 1
    GpuCache mCache;
    InstanceBuffer mInstances;
    bool mInstancing = true;
    bool mDetailCulling = true;
    bool mUnfilteredPresent = true;
    FrameTargets mTargets;
    // The frame's shadow map (sampled unless the still map serves as it is), the cached
    // still casters' maps and which casters move.
    ShadowMap mShadowMap;
    unsigned mShadowTexture = 0;
    bool mShadowCaching = true;
    bool mShadowCopyArea = true;
    ShadowCache mShadowCache;
    ShadowCasters mShadowCasters;
    std::vector<DrawItem> mMovingCasters;
    // The environment cube map and what it shows: a probe (and the version captured) or,
    // with none, the sky as described by mSkyKey.
    EnvironmentMap mEnvironment;
    bool mEnvironmentReady = false;
    bool mEnvironmentFailed = false; // no cube map can be drawn here: sky gradients only
    const ReflectionProbe* mEnvironmentProbe = nullptr;
    unsigned mEnvironmentVersion = 0;
    std::vector<float> mSkyKey;
    DrawList mProbeDraws;
    DrawList mDraws;
    DrawList mCasters;
    EffectGeometry mEffects;
    OverlayText mOverlayText;
    UiRenderer mUi;
    GlVertexArrayHandle mEmptyVao;
    GlVertexArrayHandle mEffectVao;
    GlBufferHandle mEffectBuffer;
    GlVertexArrayHandle mOverlayVao;
    GlBufferHandle mOverlayBuffer;
    GlTextureHandle mWhiteTexture;
    glm::mat4 mShadowMatrix{1.0f};
    float mShadowNormalOffset = 0.0f;
    RenderStats mStats;
    std::chrono::steady_clock::time_point mLastFrame{};
    const Material* mBoundMaterial = nullptr;
    const Material* mVariantMaterial = nullptr; // the material VariantFor last looked at
    bool mVariantTextured = false;
    bool mVariantEnvironment = false;
};

} // namespace vornask
