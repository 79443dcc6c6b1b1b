#pragma once
// Renderer: draws the run's scene through its main camera. Forward shading into an HDR
// target (multisampled per the quality preset), the sun's shadow map, the procedural
// sky, world-space canvases, effects (skid marks, trails, particles), then bloom, ACES
// tone mapping, grading, vignette and sRGB output, the screen canvases (not tone-mapped
// or bloomed; over a backdrop when no camera draws) and the F3 overlay. While it draws,
// the run's Screen service holds the output's size, so the canvases lay out for it. It reads RenderWorld, RenderSettings
// and QualitySettings afresh every frame, so changes show on the next frame.
// Needs its GL context current for every call; Shutdown frees the GL objects while it is.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/EffectGeometry.h"
#include "platform/render/FrameTargets.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/OverlayText.h"
#include "platform/render/RenderOutput.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/UiRenderer.h"

namespace vornask {

class Engine;
class Camera;
class Light;
class Material;
class RenderSettings;
class RenderWorld;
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

    Camera* FindCamera(Engine& engine, RenderWorld& world) const;
    Sun FindSun(RenderWorld& world, RenderSettings& settings) const;
    void EnsureOverlayObject(Engine& engine, RenderWorld& world);
    void RenderShadowMap(RenderWorld& world, const View& view, const Sun& sun, const QualityPreset& preset);
    void SetSceneUniforms(GlProgram& program, const View& view, const Sun& sun, RenderSettings& settings);
    void SetStandardUniforms(RenderWorld& world, const View& view, const Sun& sun, RenderSettings& settings,
                             const QualityPreset& preset, bool shadows);
    void DrawMeshes(const std::vector<DrawItem>& items);
    void BindMaterial(const Material& material);
    void DrawSky(const View& view, const Sun& sun, RenderSettings& settings);
    void DrawEffects(RenderWorld& world, const View& view, const Sun& sun, RenderSettings& settings);
    void PostProcessAndPresent(RenderWorld& world, const QualityPreset& preset, const RenderOutput& output);
    void DrawOverlay(RenderWorld& world, const QualityPreset& preset, int qualityLevel, const RenderOutput& output);
    void RenderFrame(Engine& engine, const RenderOutput& output);
    void ClearOutput(const RenderOutput& output);
    void CountDraw(int vertices) {
        ++mStats.drawCalls;
        mStats.triangles += vertices / 3;
    }

    bool mReady = false;
    GlProgram mStandard, mSky, mShadow, mEffect, mBright, mBlur, mFinal, mOverlay;
    GpuCache mCache;
    FrameTargets mTargets;
    ShadowMap mShadowMap;
    DrawList mDraws;
    DrawList mCasters;
    EffectGeometry mEffects;
    OverlayText mOverlayText;
    UiRenderer mUi;
    unsigned mEmptyVao = 0;
    unsigned mEffectVao = 0, mEffectBuffer = 0;
    unsigned mOverlayVao = 0, mOverlayBuffer = 0;
    unsigned mWhiteTexture = 0;
    glm::mat4 mShadowMatrix{1.0f};
    float mShadowNormalOffset = 0.0f;
    RenderStats mStats;
    std::chrono::steady_clock::time_point mLastFrame{};
    const Material* mBoundMaterial = nullptr;
};

} // namespace vornask
