// Renderer: one frame. Index:
//   set-up and tear-down ........ Initialise, Shutdown, EnsureOverlayObject
//   the frame ................... Render, RenderFrame, Capture, ClearOutput, FindCamera, FindSun
//   shadows ..................... RenderShadowMap
//   environment ................. UpdateEnvironment, SkyKey, BakeEnvironment
//   meshes ...................... SetSceneUniforms, PrepareLighting, SetLightingUniforms,
//                                 VariantFor, UseShading, BindMaterial, RunEnd, DrawMeshes
//   sky and effects ............. DrawSky, DrawEffects
//   post-processing, overlay .... PostProcessAndPresent, DrawOverlay
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"
#include "platform/render/VertexLayout.h"
#include "platform/ui/Screen.h"

namespace vornask {
namespace {

constexpr long long kSweepEvery = 300; // frames between frees of unused GPU meshes

// Plain alpha blending, or with additive the source, still scaled by its alpha, added to what is
// there. A channel of 0.5 at alpha 0.4 over 0.3 gives 0.2 + 0.18 = 0.38, or 0.2 + 0.3 = 0.5 when
// additive. The alpha factors zero and one keep the target's own alpha, so blended draws do not
// thin out a captured image.
void Blend(bool on, bool additive = false) {
    if (!on) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

} // namespace

// ---------------------------------------------------------------- set-up and tear-down

Renderer::~Renderer() {
    // Only warns: GL objects can be deleted only while their context is current, which a
    // destructor cannot count on. The owner calls Shutdown before the context goes.
    if (mReady) Log::Warning("Renderer destroyed without Shutdown");
}

// Needs a current GL context. A failure fills error, releases what was made so far through
// Shutdown and returns false. mReady is set last, so Render and Capture refuse to run until the
// whole set-up has worked.
bool Renderer::Initialise(GlslDialect dialect, std::string& error) {
    Shutdown();
    struct Slot {
        GlProgram* program;
        const char* name;
    };
    const Slot slots[] = {{&mSky, "sky"},   {&mShadow, "shadow"}, {&mEffect, "effect"},
                          {&mBright, "bright"}, {&mBlur, "blur"}, {&mOverlay, "overlay"}};
    for (const Slot& slot : slots) {
        // Each name must be one the library knows, since the result of FindProgram is dereferenced
        // at once.
        unsigned id = ShaderLibrary::Build(*ShaderLibrary::FindProgram(slot.name), dialect, error);
        if (!id) {
            Shutdown();
            return false;
        }
        *slot.program = GlProgram(id);
    }
    // One present program for each combination of three switches, held as bits of the index: 4 for
    // SAME_SIZE, 2 for SMOOTH_EDGES, 1 for BLOOM. Index 3, for example, has edge smoothing and
    // bloom. PostProcessAndPresent makes its index from the same bits, up to 4 + 2 + 1 = 7, so the
    // two places must change together.
    for (std::size_t i = 0; i < mFinal.size(); ++i) {
        ProgramRecipe recipe = *ShaderLibrary::FindProgram("final");
        if (i & 4) recipe.defines.push_back("SAME_SIZE 1");
        if (i & 2) recipe.defines.push_back("SMOOTH_EDGES 1");
        if (i & 1) recipe.defines.push_back("BLOOM 1");
        unsigned id = ShaderLibrary::Build(recipe, dialect, error);
        if (!id) {
            Shutdown();
            return false;
        }
        mFinal[i] = GlProgram(id);
        mFinal[i].Use();
        mFinal[i].Set("uScene", 0);
        mFinal[i].Set("uBloom", 1);
    }
    // The mesh programs are built when a frame first needs one; this one checks the source.
    mDialect = dialect;
    // Mips of a cube map filter across its faces' edges (always so in GLES 3).
    if (dialect == GlslDialect::Core330) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // These caches are cleared before the first UseShading. Frame -1 matches no frame count, so a
    // new program gets its lighting on first use, and a variant that failed in an earlier set-up
    // is tried again.
    mLighting = Lighting{};
    mShadingFrame.fill(-1);
    mShadingFailed.fill(false);
    mCurrentShading = -1;
    if (!UseShading(ShadingVariant{})) {
        error = "the standard mesh program does not build (see the log)";
        Shutdown();
        return false;
    }
    if (!mUi.Initialise(dialect, error)) {
        Shutdown();
        return false;
    }
    for (GlProgram* p : {&mBright, &mBlur}) {
        p->Use();
        p->Set("uSource", 0);
    }
    // A core profile refuses to draw without a bound vertex array, even when the vertices have no
    // attributes, so the full-screen passes bind this empty one.
    mEmptyVao = GlVertexArrayHandle::Generate();
    mEffectVao = GlVertexArrayHandle::Generate();
    mEffectBuffer = GlBufferHandle::Generate();
    // The vertex array records the attribute layout together with the buffer bound at that moment,
    // so both binds must come before Apply.
    glBindVertexArray(mEffectVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mEffectBuffer.Id());
    VertexLayout::Apply(sizeof(EffectVertex), {{0, 3, offsetof(EffectVertex, position)},
                                               {1, 2, offsetof(EffectVertex, uv)},
                                               {2, 4, offsetof(EffectVertex, color)},
                                               {3, 1, offsetof(EffectVertex, ground)}});
    mOverlayVao = GlVertexArrayHandle::Generate();
    mOverlayBuffer = GlBufferHandle::Generate();
    glBindVertexArray(mOverlayVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mOverlayBuffer.Id());
    VertexLayout::Apply(sizeof(OverlayVertex),
                        {{0, 2, offsetof(OverlayVertex, position)}, {1, 4, offsetof(OverlayVertex, color)}});
    glBindVertexArray(0);
    // One white texel stands in for a missing _MainTex, so a plain material does not sample the
    // picture of the material drawn before it.
    const unsigned char white[4] = {255, 255, 255, 255};
    mWhiteTexture = GlTextureHandle::Generate();
    glBindTexture(GL_TEXTURE_2D, mWhiteTexture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    mReady = true;
    return true;
}

// Works on a full set-up, on a half-finished one and on none. It needs the GL context to be
// current still when there is something to release.
void Renderer::Shutdown() {
    for (GlProgram* p : {&mSky, &mShadow, &mEffect, &mBright, &mBlur, &mOverlay}) p->Release();
    for (GlProgram& p : mShading) p.Release();
    for (GlProgram& p : mFinal) p.Release();
    mCurrentShading = -1;
    mUi.Shutdown();
    // The programs are released ahead of this return because a failed Initialise may have built
    // some before mEmptyVao existed; the objects below are made only after it, or by frames.
    if (!mReady && !mEmptyVao) return;
    mCache.Release();
    mInstances.Release();
    mTargets.Release();
    mShadowMap.Release();
    mShadowCache.Release();
    mShadowTexture = 0;
    mEnvironment.Release();
    // Clearing the failed flag lets the next set-up try the cube map again.
    mEnvironmentReady = mEnvironmentFailed = false;
    mEnvironmentProbe = nullptr;
    mSkyKey.clear();
    mEmptyVao.Reset();
    mEffectVao.Reset();
    mOverlayVao.Reset();
    mEffectBuffer.Reset();
    mOverlayBuffer.Reset();
    mWhiteTexture.Reset();
    mReady = false;
}

// The F3 overlay's object, which also carries the frame figures for automation.
void Renderer::EnsureOverlayObject(Engine& engine, RenderWorld& world) {
    // Called in each drawn frame, but makes an object only while no overlay is listed. The new
    // component enters itself in the list, so later frames stop here.
    if (!world.overlays.Empty()) return;
    GameObject& object = engine.CreateObject(DebugOverlay::kObjectName);
    object.AddComponent<DebugOverlay>();
    engine.MarkPersistent(object);
}

// ---------------------------------------------------------------- the frame

Camera* Renderer::FindCamera(Engine& engine, RenderWorld& world) const {
    // The main camera wins, then the first one listed. Null, when there is none, makes RenderFrame
    // clear the output in place of drawing the world.
    if (Camera* main = Camera::Main(engine)) return main;
    return world.cameras.Empty() ? nullptr : world.cameras.Items().front();
}

Renderer::Sun Renderer::FindSun(RenderWorld& world, RenderSettings& settings) const {
    // The light named in the settings wins if it is enabled. Otherwise the brightest directional
    // light is taken; the strict comparison leaves a tie with the one listed first. With no light
    // at all a default Sun is returned.
    Light* light = settings.sun && settings.sun->IsActiveAndEnabled() ? settings.sun.Get() : nullptr;
    if (!light)
        for (Light* candidate : world.lights.Items())
            if (candidate->type == LightType::Directional && (!light || candidate->intensity > light->intensity))
                light = candidate;
    Sun sun;
    if (!light) return sun;
    // Points towards the sun, against the way its light travels: a lamp facing (0, -1, 0) gives
    // (0, 1, 0).
    sun.direction = -glm::normalize(light->GetTransform().Forward());
    // The colour goes to linear before it is scaled, since intensity multiplies light and not sRGB
    // values. A negative intensity counts as 0, and the black that results also switches the
    // shadow pass off in RenderFrame.
    sun.color = SrgbToLinear(glm::vec3(light->color)) * std::max(light->intensity, 0.0f);
    sun.shadows = light->shadows != LightShadows::None;
    sun.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    return sun;
}

void Renderer::ClearOutput(const RenderOutput& output) {
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    glViewport(0, 0, output.width, output.height);
    glClearColor(0.02f, 0.02f, 0.03f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The Screen service holds the output's size while the frame is drawn (the canvases lay
// out for what is drawn, an offscreen capture included), then what it held before.
void Renderer::Render(Engine& engine, const RenderOutput& output) {
    // A minimised window can be 0 pixels high, and the aspect ratio divides by the height. Such a
    // call leaves the figures and the frame count alone.
    if (!mReady || output.width <= 0 || output.height <= 0) return;
    Screen* screen = engine.GetServices().Get<Screen>();
    const Screen saved = screen ? *screen : Screen{};
    if (screen) *screen = Screen{output.width, output.height};
    RenderFrame(engine, output);
    if (screen) *screen = saved;
}

// Draws in a fixed order: the environment and shadow maps into targets of their own, then the
// world into the scene target at the preset's scale, then post-processing into the output. The
// screen UI and the F3 overlay go on top at full output size, with or without a world.
void Renderer::RenderFrame(Engine& engine, const RenderOutput& output) {
    const auto started = std::chrono::steady_clock::now();
    mStats.drawCalls = 0;
    mStats.triangles = 0;
    RenderWorld& world = RenderWorld::Of(engine);
    RenderSettings& settings = RenderSettings::Of(engine);
    const QualitySettings& quality = QualitySettings::Of(engine);
    const QualityPreset& preset = quality.Current();
    EnsureOverlayObject(engine, world);

    Camera* camera = FindCamera(engine, world);
    // The scene's size is the output's times renderScale, rounded: 1280 at 0.75 gives 960. The
    // floor of 1 keeps a tiny output at a low scale from asking for an empty target.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(output.width) * preset.renderScale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(output.height) * preset.renderScale)));
    const bool drawWorld = camera && mTargets.EnsureScene(width, height, preset.msaa);
    mUi.Prepare(engine, output.width, output.height, !drawWorld);
    if (!drawWorld) {
        ClearOutput(output);
    } else {
        View view;
        // Taken from the output, not from the rounded scene size: 101 x 51 at half scale becomes
        // 51 x 26, whose ratio of 1.96 would stretch a picture meant for 1.98.
        view.aspect = static_cast<float>(output.width) / static_cast<float>(output.height);
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix(view.aspect);
        view.viewProjection = view.projection * view.view;
        view.eye = camera->GetTransform().Position();
        view.forward = camera->GetTransform().Forward();
        view.right = camera->GetTransform().Right();
        view.up = camera->GetTransform().Up();
        view.fovY = glm::radians(camera->fieldOfView);
        const Sun sun = FindSun(world, settings);
        // Ensure stands last so that no shadow map is made when the preset, the sun or its colour
        // already rules shadows out. If it fails, the frame is drawn without shadows.
        const bool shadows = preset.shadows && sun.shadows && preset.shadowDistance > 0.0f &&
                             glm::length(sun.color) > 0.0f && mShadowMap.Ensure(preset.shadowResolution);
        // The cube map and the shadow map come before the scene's framebuffer is bound, because
        // both bind their own and change the viewport. The bake also overwrites mLighting, which
        // PrepareLighting fills again for the main view below.
        UpdateEnvironment(world, settings, sun, preset);
        if (shadows) RenderShadowMap(world, view, sun, preset);

        glBindFramebuffer(GL_FRAMEBUFFER, mTargets.SceneFramebuffer());
        glViewport(0, 0, width, height);
        const glm::vec3 background = camera->clearFlags == CameraClear::SolidColor
                                         ? SrgbToLinear(glm::vec3(camera->backgroundColor))
                                         : glm::vec3(0.0f);
        glClearColor(background.r, background.g, background.b, 1.0f);
        // glClear leaves the depth buffer alone while depth writes are off, so the mask is set
        // first.
        glDepthMask(GL_TRUE);
        // The sky covers every pixel the meshes leave, so a skybox frame clears depth only.
        glClear(camera->clearFlags == CameraClear::Skybox ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW); // outward faces wind clockwise on screen in this left-handed view
        Blend(false);

        // The sizes of the drawn picture: a projection's [1][1] is 1 / tan(fovY / 2).
        const float pixelsPerRadian =
            mDetailCulling ? 0.5f * static_cast<float>(height) * std::abs(view.projection[1][1]) : 0.0f;
        // At 1080 pixels and a 60 degree view, [1][1] is 1.732 and pixelsPerRadian 0.5 * 1080 *
        // 1.732 = 935, so a 1 m object 100 m away covers about 9 pixels. It is 0 when detail
        // culling is off.
        mDraws.Collect(world, view.viewProjection, view.eye, false, nullptr, pixelsPerRadian,
                       shadows ? preset.shadowDistance : 0.0f);
        PrepareLighting(world, view, sun, settings, preset, shadows);
        // Opaque meshes go first so that the sky is shaded only where they left a gap. World UI
        // and effects follow the sky because they blend with what is already behind them.
        DrawMeshes(mDraws.Opaque());
        if (camera->clearFlags == CameraClear::Skybox) DrawSky(view, sun, settings);
        mUi.DrawWorld(view.viewProjection, mStats);
        DrawEffects(world, view, sun, settings);
        // Post-processing reads the scene as a texture, so the drawn samples have to be resolved
        // before it starts.
        mTargets.Resolve();
        PostProcessAndPresent(world, preset, output);
    }
    mUi.DrawScreen(output, mStats);
    DrawOverlay(world, preset, quality.GetQualityLevel(), output);

    const auto finished = std::chrono::steady_clock::now();
    // GL calls mostly queue work, so this is the time spent issuing the frame and not the time the
    // GPU takes to draw it.
    mStats.cpuTimeMs = std::chrono::duration<float, std::milli>(finished - started).count();
    // The first frame has no earlier finish to measure from, so its frame time is left as it was.
    // Captures pass through here too and count as frames.
    if (mStats.frames > 0) mStats.frameTimeMs = std::chrono::duration<float, std::milli>(finished - mLastFrame).count();
    mLastFrame = finished;
    ++mStats.frames;
    mStats.width = output.width;
    mStats.height = output.height;
    for (DebugOverlay* overlay : world.overlays.Items()) overlay->Show(mStats, quality.GetQualityLevel());
    // Runs after the count goes up, so first at frame 300 and then at 600, when this frame's draws
    // have been issued.
    if (mStats.frames % kSweepEvery == 0) mCache.Sweep();
}

// Draws a whole frame of the given size into an offscreen target and, if rgba is given, reads it
// back with the top row first. It counts as a frame in the figures like one shown in the window.
bool Renderer::Capture(Engine& engine, int width, int height, std::vector<std::uint8_t>* rgba, std::string& error) {
    if (!mReady) {
        error = "the renderer is not ready";
        return false;
    }
    if (width <= 0 || height <= 0 || !mTargets.EnsureCapture(width, height)) {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " capture image";
        return false;
    }
    Render(engine, {width, height, mTargets.CaptureFramebuffer()});
    // Without a buffer to fill there is no read-back to wait for the GPU, so glFinish does: the
    // call returns once the drawing is done.
    if (!rgba) {
        glFinish();
        return true;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, mTargets.CaptureFramebuffer());
    // With an alignment of 1 the rows lie packed at width * 4 bytes, the step the copy below
    // counts in. An alignment of 8 would pad the rows of an odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom to top; images top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Resized to fit, whatever it held before. With a height of 4, output row 0 comes from GL row
    // 3 and row 3 from row 0.
    rgba->resize(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row), row,
                    rgba->begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    // Checked after the read-back so that its errors count too. When this returns false, rgba has
    // already been filled.
    if (GLenum glError = glGetError(); glError != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", glError);
        error = std::string("GL error ") + code + " during the frame";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- shadows

// With the cache, the still casters come from a cached map around the eye (see
// ShadowCache) and only the rest are drawn over a copy of it; without, every caster is
// drawn into a map fitted to the view. Either way only casters whose box, swept away
// from the sun as far as the map reaches behind it, can shade the view's shadowed slice
// are drawn each frame.
void Renderer::RenderShadowMap(RenderWorld& world, const View& view, const Sun& sun, const QualityPreset& preset) {
    // The part of the view that can show shadows: the camera's own field of view, cut off at the
    // shadow distance. Casters are tested against this and not against the full view.
    const glm::mat4 slice = glm::perspectiveLH_NO(view.fovY, view.aspect, 0.05f, preset.shadowDistance) * view.view;
    const Frustum shaded(slice);
    mShadowTexture = mShadowMap.Texture();
    if (mShadowCaching && mShadowCache.Ensure(preset.shadowResolution)) {
        mShadowCasters.Update(world);
        // The cache calls back into DrawCasters for the still casters it wants drawn, with the
        // window they belong to; clear is passed on as the cache gives it. The returned slot names
        // the cached map that serves this frame.
        const int slot = mShadowCache.Advance(
            mShadowCasters, view.eye, sun.direction, preset.shadowDistance,
            [this](ShadowMap& target, const ShadowWindow& window, const std::vector<DrawItem>& items, bool clear) {
                DrawCasters(target, window.ViewProjection(), items, clear);
            });
        const ShadowWindow& window = mShadowCache.Window(slot);
        // The matrix and texel size at the end of this method are read from mShadowMap on both
        // paths, so it takes over the cached window even when the cached texture itself is
        // sampled.
        mShadowMap.Use(window);
        mShadowCasters.CollectMoving(slot, window.ViewProjection(), view.eye, shaded, sun.direction, window.Depth(),
                                     mMovingCasters);
        // With nothing moving, the cached map is sampled directly, which saves the copy and a
        // pass.
        if (mMovingCasters.empty()) {
            mShadowTexture = mShadowCache.Map(slot).Texture();
        } else {
            // Only the texels the moving casters cover, now or over the last copy, can differ
            // from the still map (two texels more for the rasteriser's rounding).
            const glm::vec4& area = mShadowCasters.MovingArea();
            const float half = 0.5f * static_cast<float>(mShadowMap.Resolution());
            // Turns a clip coordinate of -1..1 into a texel, clamped to the map. In a map of 2048,
            // clip 0 is texel 1024; the padding makes it 1022 as a lower edge and 1027 as an upper
            // one, where one of the 3 makes up for rounding down.
            const auto texel = [&](float clip, float pad) {
                return std::clamp(static_cast<int>(std::floor((clip + 1.0f) * half + pad)), 0, mShadowMap.Resolution());
            };
            const glm::ivec4 drawn(texel(area.x, -2.0f), texel(area.y, -2.0f), texel(area.z, 3.0f), texel(area.w, 3.0f));
            // A number of its own for each pair of build count and slot, as long as the slot stays
            // below kSlots. A rebuilt map or a change of slot therefore shows as a new version to
            // CopyFrom.
            const long long version = mShadowCache.Builds() * ShadowCasters::kSlots + slot;
            if (mShadowCopyArea) mShadowMap.CopyFrom(mShadowCache.Map(slot), version, drawn);
            else mShadowMap.CopyFrom(mShadowCache.Map(slot));
            // Not cleared: the copy already holds the depth of the still casters, and the moving
            // ones are added to it.
            DrawCasters(mShadowMap, window.ViewProjection(), mMovingCasters, false);
        }
    } else {
        mShadowMap.Fit(view.eye, view.forward, view.fovY, view.aspect, preset.shadowDistance, sun.direction);
        // The last argument is the sweep: it points away from the sun and is as long as the map is
        // deep, so a tower outside the view still counts if its shadow can fall into it.
        mCasters.CollectCasters(world, mShadowMap.ViewProjection(), view.eye, shaded, -sun.direction * mShadowMap.Depth());
        DrawCasters(mShadowMap, mShadowMap.ViewProjection(), mCasters.Opaque(), true);
        // The map was just redrawn from scratch and no longer matches a cached one, so a later
        // partial copy must not build on what it held.
        mShadowMap.ForgetCopy();
    }
    mShadowMatrix = mShadowMap.TextureMatrix();
    // One and a half texels in world units: texels of 0.04 m give an offset of 0.06 m.
    mShadowNormalOffset = mShadowMap.TexelWorldSize() * 1.5f;
}

// Draws depth only, for the cached maps and the frame's own map alike. It leaves the target's
// framebuffer, its viewport and disabled culling behind, so RenderFrame sets these again before
// the scene.
void Renderer::DrawCasters(ShadowMap& target, const glm::mat4& viewProjection, const std::vector<DrawItem>& casters,
                           bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glViewport(0, 0, target.Resolution(), target.Resolution());
    glDepthMask(GL_TRUE);
    // Done before the empty check, so a map without casters is still wiped and keeps no shadows
    // from its last use.
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    if (casters.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE); // single-sided ground and thin props cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more so on slanted faces, so that a lit surface
    // does not shade itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    Blend(false);
    mShadow.Use();
    mShadow.Set("uViewProjection", viewProjection);
    // The whole list is uploaded once, and Point then moves the instance attributes to where each
    // run starts. It must follow the bind, since attribute pointers are stored in the bound vertex
    // array.
    mInstances.Upload(casters);
    for (std::size_t first = 0; first < casters.size();) {
        const std::size_t end = RunEnd(casters, first, true);
        const GpuMesh& gpu = mCache.Get(*casters[first].mesh);
        const auto count = static_cast<GLsizei>(end - first);
        glBindVertexArray(gpu.vao.Id());
        mInstances.Point(first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
        CountDraw(gpu.indexCount, count);
        first = end;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// ---------------------------------------------------------------- environment

// What the sky-only cube map is made from: when none of it changed, neither did the map.
std::vector<float> Renderer::SkyKey(RenderSettings& settings, const Sun& sun) const {
    // The ambient and fog colours belong in the key because SetSceneUniforms falls back on them
    // when the sky material has no tint, horizon or ground colour. The values are compared
    // exactly, so even a slowly turning sun means a new bake in each frame it moves.
    std::vector<float> key = {sun.direction.x, sun.direction.y, sun.direction.z, sun.color.r, sun.color.g, sun.color.b};
    for (const glm::vec4& c : {settings.ambientLight, settings.ambientGroundColor, settings.fogColor})
        key.insert(key.end(), {c.r, c.g, c.b});
    if (const Material* sky = settings.skybox.get()) {
        for (const auto& [name, c] : sky->Colors()) key.insert(key.end(), {c.r, c.g, c.b, c.a});
        for (const auto& [name, f] : sky->Floats()) key.push_back(f);
    }
    return key;
}

// Chooses the source of reflections, the first enabled probe or else the sky alone, and bakes only
// when it changed. A probe is baked again when another one is chosen or its Version differs; the
// sky when its key differs. Moving the sun alone does not refresh a probe.
void Renderer::UpdateEnvironment(RenderWorld& world, RenderSettings& settings, const Sun& sun, const QualityPreset& preset) {
    const ReflectionProbe* probe = nullptr;
    for (const ReflectionProbe* candidate : world.probes.Items())
        if (candidate->IsActiveAndEnabled()) {
            probe = candidate;
            break;
        }
    if (probe) {
        if (mEnvironmentReady && probe == mEnvironmentProbe && probe->Version() == mEnvironmentVersion) return;
    } else {
        std::vector<float> key = SkyKey(settings, sun);
        if (mEnvironmentReady && !mEnvironmentProbe && key == mSkyKey) return;
        mSkyKey = std::move(key);
    }
    mEnvironmentProbe = probe;
    mEnvironmentVersion = probe ? probe->Version() : 0;
    // Cleared before the bake so that the meshes drawn into the cube map do not sample it at the
    // same time.
    mEnvironmentReady = false;
    // One failure lasts until Shutdown, so the warning is logged once and not in each frame.
    if (mEnvironmentFailed) return;
    if (!mEnvironment.Ensure(probe ? probe->resolution : 32)) {
        Log::Warning("No environment cube map can be drawn; glossy paint reflects the sky's gradient");
        mEnvironmentFailed = true;
        return;
    }
    BakeEnvironment(world, settings, sun, preset, probe);
    mEnvironmentReady = true;
}

// Six 90° views from the probe (or of the sky alone), drawn once: the probe's room with
// the frame's sun and point lights but no shadows, then the sky where the room leaves
// the far plane. No culling: the faces' projections mirror the winding.
void Renderer::BakeEnvironment(RenderWorld& world, RenderSettings& settings, const Sun& sun, const QualityPreset& preset,
                               const ReflectionProbe* probe) {
    const glm::vec3 eye = probe ? probe->GetTransform().Position() : glm::vec3(0.0f);
    // Only objects under the probe's parent are captured. A probe without a parent gets just the
    // sky or its background colour.
    const Transform* room = probe ? probe->GetTransform().Parent() : nullptr;
    const glm::vec3 background = probe && !probe->skybox ? SrgbToLinear(glm::vec3(probe->background)) : glm::vec3(0.0f);
    const float far = 200.0f; // metres
    // A capture is not the frame's own drawing: the frame's figures leave it out.
    const int drawCalls = mStats.drawCalls;
    const long long triangles = mStats.triangles;
    for (int face = 0; face < EnvironmentMap::kFaces; ++face) {
        mEnvironment.BindFace(face);
        glDepthMask(GL_TRUE);
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        Blend(false);
        View view;
        // Applied from right to left: the world is first moved so that the eye is at the origin,
        // then turned to the face. The other order would swing the eye's offset round with each
        // face.
        view.view = EnvironmentMap::FaceRotation(face) * glm::translate(glm::mat4(1.0f), -eye);
        view.projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.05f, far);
        view.viewProjection = view.projection * view.view;
        view.eye = eye;
        view.fovY = glm::radians(90.0f);
        if (room) {
            // UseShading sends lighting once per program and frame number, and the six faces share
            // one frame number.
            mShadingFrame.fill(-1); // each face is a view of its own
            mProbeDraws.Collect(world, view.viewProjection, eye, false, room);
            PrepareLighting(world, view, sun, settings, preset, false);
            DrawMeshes(mProbeDraws.Opaque());
        }
        if (!probe || probe->skybox) {
            DrawSky(view, sun, settings);
            glDisable(GL_CULL_FACE);
        }
    }
    mEnvironment.FinishDrawing();
    glEnable(GL_CULL_FACE);
    mStats.drawCalls = drawCalls;
    mStats.triangles = triangles;
    // The programs took this bake's view as the frame's: the main view sets them afresh.
    mShadingFrame.fill(-1);
}

// ---------------------------------------------------------------- meshes

// The sky and fog uniforms that the standard, sky and effect programs share.
void Renderer::SetSceneUniforms(GlProgram& program, const View& view, const Sun& sun, RenderSettings& settings) {
    const Material* sky = settings.skybox.get();
    auto color = [&](const char* name, glm::vec4 fallback) {
        return SrgbToLinear(glm::vec3(sky && sky->HasColor(name) ? sky->GetColor(name) : fallback));
    };
    auto number = [&](const char* name, float fallback) { return sky && sky->HasFloat(name) ? sky->GetFloat(name) : fallback; };
    program.Set("uSkyTint", color("_SkyTint", settings.ambientLight));
    program.Set("uSkyHorizon", color("_HorizonColor", settings.fogColor));
    program.Set("uSkyGround", color("_GroundColor", settings.ambientGroundColor));
    program.Set("uSunDirection", sun.direction);
    program.Set("uSunColor", sun.color);
    // The floors of 0.001 and 1 hold even if the material asks for 0 or less.
    program.Set("uSunSize", std::max(number("_SunSize", 0.04f), 0.001f));
    program.Set("uSunConvergence", std::max(number("_SunSizeConvergence", 5.0f), 1.0f));
    program.Set("uAtmosphere", number("_AtmosphereThickness", 1.0f));
    program.Set("uSkyExposure", number("_Exposure", 1.3f));
    // FogMode starts at 0 for linear fog, so off needs a value outside the enum: -1.
    program.Set("uFogMode", settings.fog ? static_cast<int>(settings.fogMode) : -1);
    program.Set("uFogColor", SrgbToLinear(glm::vec3(settings.fogColor)));
    program.Set("uFogParams", glm::vec3(settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance));
    program.Set("uCameraPosition", view.eye);
    program.Set("uViewProjection", view.viewProjection);
}

// Gathers one view's lighting and binds its shared textures; the uniforms go out later, when
// UseShading first picks each program. It has to run after the shadow map and environment are
// ready and before DrawMeshes.
void Renderer::PrepareLighting(RenderWorld& world, const View& view, const Sun& sun, RenderSettings& settings,
                               const QualityPreset& preset, bool shadows) {
    Lighting& l = mLighting;
    l.view = view;
    l.sun = sun;
    l.settings = &settings;
    // A preset value outside 1..3 is pulled into that range, so a view with shadows does not end
    // up with no filter.
    l.shadows = shadows ? static_cast<ShadowFilter>(std::clamp(preset.shadowFilterTaps, 1, 3)) : ShadowFilter::None;
    l.shadowDistance = preset.shadowDistance;
    l.fog = settings.fog ? static_cast<FogFormula>(static_cast<int>(settings.fogMode) + 1) : FogFormula::Off;
    // Units 1 and 2 match the sampler numbers UseShading gives uShadowMap and uEnvironment. Unit 0
    // is made active again at the end because BindMaterial binds the material's picture to
    // whichever unit is active. Binding 0 drops a map that may be redrawn meanwhile.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? mShadowTexture : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP, mEnvironmentReady ? mEnvironment.Texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    // The point lights nearest the camera that reach into view, up to the preset's count.
    std::vector<std::pair<float, Light*>> points;
    for (Light* light : world.lights.Items())
        if (light->type == LightType::Point && light->intensity > 0.0f)
            points.emplace_back(glm::distance(light->GetTransform().Position(), view.eye) - light->range, light);
    // Sorted by distance less range, which is how far the eye is from the edge of the light's
    // reach: 10 m away with range 8 gives 2 and comes before 5 m away with range 1, which gives 4.
    // A light whose reach includes the eye has a negative value and comes early.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // kMaxPointLights bounds the fixed arrays filled below, whatever the preset asks for.
    l.pointCount = std::min({static_cast<int>(points.size()), preset.maxPointLights, kMaxPointLights});
    for (int i = 0; i < l.pointCount; ++i) {
        const Light& light = *points[static_cast<std::size_t>(i)].second;
        l.pointPositions[i] = light.GetTransform().Position();
        l.pointColors[i] = SrgbToLinear(glm::vec3(light.color)) * light.intensity;
        l.pointRanges[i] = light.range;
    }
    // A material may have been edited since the last view, so the remembered one is dropped and
    // its values are read afresh.
    mCurrentShading = -1;
    mBoundMaterial = nullptr;
    mVariantMaterial = nullptr;
}

// The frame's lighting, on a mesh program the frame has not used yet.
void Renderer::SetLightingUniforms(GlProgram& p) {
    const Lighting& l = mLighting;
    RenderSettings& settings = *l.settings;
    SetSceneUniforms(p, l.view, l.sun, settings);
    const float ambient = std::max(settings.ambientIntensity, 0.0f);
    p.Set("uAmbientSky", SrgbToLinear(glm::vec3(settings.ambientLight)) * ambient);
    p.Set("uAmbientGround", SrgbToLinear(glm::vec3(settings.ambientGroundColor)) * ambient);
    p.Set("uReflectionIntensity", std::clamp(settings.reflectionIntensity, 0.0f, 1.0f));
    p.Set("uShadowMatrix", mShadowMatrix);
    // The size of one texel in texture coordinates: 1/2048 for a map of 2048. The floor of 1
    // avoids a division by zero before a shadow map has been made.
    p.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(mShadowMap.Resolution(), 1)));
    p.Set("uShadowNormalOffset", mShadowNormalOffset);
    p.Set("uShadowStrength", l.sun.shadowStrength);
    p.Set("uShadowDistance", l.shadowDistance);
    p.Set("uEnvironmentLods", mEnvironment.Lods());
    p.Set("uPointCount", l.pointCount);
    // The arrays go out as packed floats, three per light for positions and colours and one for
    // ranges. Entries beyond the count keep old values, so uPointCount is sent even when it is 0.
    if (l.pointCount > 0) {
        glUniform3fv(p.Location("uPointPosition"), l.pointCount, &l.pointPositions[0].x);
        glUniform3fv(p.Location("uPointColor"), l.pointCount, &l.pointColors[0].x);
        glUniform1fv(p.Location("uPointRange"), l.pointCount, l.pointRanges);
    }
}

ShadingVariant Renderer::VariantFor(const DrawItem& item) {
    // Looking up a texture and a float by name costs more than a pointer check, and neighbours in
    // the list often share a material, so the answers are kept until the material changes.
    if (item.material != mVariantMaterial) {
        mVariantMaterial = item.material;
        mVariantTextured = item.material->GetTexture("_MainTex") != nullptr;
        mVariantEnvironment = item.material->GetFloat(Material::kEnvironmentMap) > 0.5f;
    }
    ShadingVariant variant;
    variant.unlit = item.unlit;
    variant.textured = mVariantTextured;
    // An object that takes no shadows gets a program without the shadow lookup, even in a frame
    // that has shadows.
    variant.shadows = item.receiveShadows ? mLighting.shadows : ShadowFilter::None;
    variant.pointLights = mLighting.pointCount > 0;
    variant.fog = mLighting.fog;
    variant.environment = mVariantEnvironment && mEnvironmentReady; // never while it is being drawn
    return variant;
}

// Makes the variant's program current (building it the first time), with this frame's
// lighting; null when it does not build, which is logged once.
GlProgram* Renderer::UseShading(const ShadingVariant& variant) {
    const int index = variant.Index();
    GlProgram& program = mShading[static_cast<std::size_t>(index)];
    // Holds only while no other program has run since; DrawMeshes sets mCurrentShading to -1 for
    // that reason before its first draw.
    if (index == mCurrentShading) return &program;
    if (!program.Id()) {
        // Without this mark a broken variant would be compiled and logged again at each draw.
        if (mShadingFailed[static_cast<std::size_t>(index)]) return nullptr;
        std::string error;
        const ProgramRecipe recipe = variant.Recipe(*ShaderLibrary::FindProgram("standard"));
        const unsigned id = ShaderLibrary::Build(recipe, mDialect, error);
        if (!id) {
            Log::Error("Mesh program ", recipe.name, " does not build; its draws are skipped: ", error);
            mShadingFailed[static_cast<std::size_t>(index)] = true;
            return nullptr;
        }
        program = GlProgram(id);
        program.Use();
        // Sampler numbers are part of the program's own state, so setting them once after the
        // build is enough.
        program.Set("uMainTex", 0);
        program.Set("uShadowMap", 1);
        program.Set("uEnvironment", 2);
    }
    program.Use();
    mCurrentShading = index;
    // Uniforms belong to a program, so the same material has to be sent again after a switch.
    mBoundMaterial = nullptr;
    // Lighting goes out once per program and frame: three programs that take turns over 40 draws
    // get it three times. The settings are null-checked because Initialise calls this before
    // PrepareLighting has supplied any.
    if (mShadingFrame[static_cast<std::size_t>(index)] != mStats.frames && mLighting.settings) {
        mShadingFrame[static_cast<std::size_t>(index)] = mStats.frames;
        SetLightingUniforms(program);
    }
    return &program;
}

void Renderer::BindMaterial(GlProgram& program, const Material& material) {
    // Relies on UseShading and PrepareLighting clearing mBoundMaterial; without that, a new
    // program would draw with the values of its last use.
    if (mBoundMaterial == &material) return;
    mBoundMaterial = &material;
    program.Set("uColor", SrgbToLinear(material.Color()));
    program.Set("uMetallic", material.GetFloat("_Metallic"));
    program.Set("uGlossiness", material.GetFloat("_Glossiness"));
    program.Set("uEmission", material.HasColor("_EmissionColor") ? SrgbToLinear(glm::vec3(material.GetColor("_EmissionColor")))
                                                                  : glm::vec3(0.0f));
    std::shared_ptr<Texture> texture = material.GetTexture("_MainTex");
    glBindTexture(GL_TEXTURE_2D, texture ? mCache.Get(texture) : mWhiteTexture.Id());
}

// Finds the index just past the run that starts at first: in a list A A A B, first 0 gives 3 and
// first 3 gives 4. Equal items that are not neighbours stay separate draws, since the list is not
// reordered here. With instancing off each item is a run of its own.
std::size_t Renderer::RunEnd(const std::vector<DrawItem>& items, std::size_t first, bool shadowPass) const {
    std::size_t end = first + 1;
    if (!mInstancing) return end;
    while (end < items.size() && DrawItem::SameDraw(items[first], items[end], shadowPass)) ++end;
    return end;
}

// Each run of neighbours with one mesh, material and program is one instanced draw; the
// instances keep the list's order, so blended runs still blend far to near.
void Renderer::DrawMeshes(const std::vector<DrawItem>& items) {
    mCurrentShading = -1; // another program may have run since
    mInstances.Upload(items);
    for (std::size_t first = 0; first < items.size();) {
        const DrawItem& item = items[first];
        const std::size_t end = RunEnd(items, first, false);
        const std::size_t runStart = first;
        // Moved on before the program is checked, so that a variant that does not build skips its
        // run and the loop still advances.
        first = end;
        GlProgram* program = UseShading(VariantFor(item));
        if (!program) continue;
        const GpuMesh& gpu = mCache.Get(*item.mesh);
        BindMaterial(*program, *item.material);
        const auto count = static_cast<GLsizei>(end - runStart);
        // A mirrored transform turns the winding round, so the front face is swapped for this
        // draw; otherwise culling would remove the outside and show the inside. It is put back at
        // once for the next run.
        if (item.mirrored) glFrontFace(GL_CCW);
        glBindVertexArray(gpu.vao.Id());
        mInstances.Point(runStart);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
        if (item.mirrored) glFrontFace(GL_CW);
        CountDraw(gpu.indexCount, count);
    }
}

// ---------------------------------------------------------------- sky and effects

void Renderer::DrawSky(const View& view, const Sun& sun, RenderSettings& settings) {
    mSky.Use();
    SetSceneUniforms(mSky, view, sun, settings);
    // Dropping the translation column keeps the sky infinitely far away: turning the camera moves
    // it, walking does not.
    glm::mat4 rotationOnly = view.view;
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    mSky.Set("uInverseViewProjection", glm::inverse(view.projection * rotationOnly));
    // The depth buffer was cleared to 1, the far plane. GL_LEQUAL lets a fragment at just that
    // depth pass, where GL_LESS would reject it. Depth writes are off, and the usual state is
    // restored below.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // the screen triangle winds the other way
    glBindVertexArray(mEmptyVao.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::DrawEffects(RenderWorld& world, const View& view, const Sun& sun, RenderSettings& settings) {
    // Blended surfaces are still tested against the opaque depth but write none, so a near pane of
    // glass or puff of smoke does not cut out what is drawn after it.
    glDepthMask(GL_FALSE);
    // Blended meshes, far to near, lit like the rest.
    if (!mDraws.Blended().empty()) {
        Blend(true);
        DrawMeshes(mDraws.Blended());
    }
    // The eye and the camera's right and up axes are passed in so that the effect geometry can be
    // built to face this view.
    mEffects.Build(world, {view.eye, view.right, view.up});
    if (mEffects.Batches().empty()) {
        glDepthMask(GL_TRUE);
        Blend(false);
        return;
    }
    const auto& vertices = mEffects.Vertices();
    glBindVertexArray(mEffectVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mEffectBuffer.Id());
    // Replaces the whole buffer each frame, so the driver can hand out new storage and need not
    // wait for draws that still read the old vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    mEffect.Use();
    SetSceneUniforms(mEffect, view, sun, settings);
    const glm::vec3 ambient = SrgbToLinear(glm::vec3(settings.ambientLight)) * std::max(settings.ambientIntensity, 0.0f);
    const glm::vec3 sceneLight = ambient + sun.color * 0.6f;
    // Lit puffs are shaded as balls facing the camera: the view's axes give their normals.
    mEffect.Set("uAmbient", ambient);
    mEffect.Set("uViewRight", view.right);
    mEffect.Set("uViewUp", view.up);
    mEffect.Set("uViewBack", -view.forward);
    glDisable(GL_CULL_FACE);
    for (const EffectBatch& batch : mEffects.Batches()) {
        Blend(true, batch.additive);
        mEffect.Set("uShape", static_cast<int>(batch.shape));
        mEffect.Set("uLitPuff", batch.lit && batch.shape == EffectShape::Puff ? 1 : 0);
        // Lit batches take the ambient light plus 0.6 of the sun, with no shadows counted. Unlit
        // ones get a constant: 2 for additive batches, 1 for the rest.
        mEffect.Set("uLight", batch.lit ? sceneLight : glm::vec3(batch.additive ? 2.0f : 1.0f));
        // Marks lie in the plane of the ground, so they are pulled towards the viewer in depth to
        // win the test against it. The offset is switched off after each batch, so it does not
        // reach the next.
        if (batch.groundDecal) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -2.0f);
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        CountDraw(batch.count);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    Blend(false);
}

// ---------------------------------------------------------------- post-processing, overlay

void Renderer::PostProcessAndPresent(RenderWorld& world, const QualityPreset& preset, const RenderOutput& output) {
    // Only the first listed component counts. With none, or with the preset's switch off, post is
    // null and the present pass below gets neutral values: exposure, contrast and saturation 1, a
    // white filter, no vignette.
    const PostProcessing* post = preset.postProcessing && !world.postProcessing.Empty() ? world.postProcessing.Items().front()
                                                                                         : nullptr;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Blend(false);
    glBindVertexArray(mEmptyVao.Id());
    const bool bloom = post && post->bloom && post->bloomIntensity > 0.0f;
    if (bloom) {
        glViewport(0, 0, mTargets.BloomWidth(), mTargets.BloomHeight());
        glBindFramebuffer(GL_FRAMEBUFFER, mTargets.BloomFramebuffer(0));
        mBright.Use();
        // This pass reads the full scene texture, so its texel is the scene's; the blur below
        // reads the smaller bloom texture and has a texel of its own.
        mBright.Set("uTexel", glm::vec2(1.0f / static_cast<float>(mTargets.Width()), 1.0f / static_cast<float>(mTargets.Height())));
        mBright.Set("uThreshold", std::max(post->bloomThreshold, 0.01f));
        glBindTexture(GL_TEXTURE_2D, mTargets.SceneTexture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        CountDraw(3);
        mBlur.Use();
        const glm::vec2 texel(1.0f / static_cast<float>(mTargets.BloomWidth()), 1.0f / static_cast<float>(mTargets.BloomHeight()));
        // Across, then down: one round of the 9-tap kernel (5 filtered taps) at a quarter
        // of the resolution reaches 16 output pixels either way, enough for the glow;
        // a second round cost as much again on a software rasteriser.
        for (int axis = 0; axis < 2; ++axis) {
            // Each step reads one bloom texture and writes the other, since a texture cannot be
            // read while it is drawn into. Axis 0 goes from 0 to 1 and axis 1 back from 1 to 0, so
            // the result ends in texture 0, the one the present pass binds.
            glBindFramebuffer(GL_FRAMEBUFFER, mTargets.BloomFramebuffer(1 - axis));
            glBindTexture(GL_TEXTURE_2D, mTargets.BloomTexture(axis));
            mBlur.Set("uDirection", axis == 0 ? glm::vec2(texel.x, 0) : glm::vec2(0, texel.y));
            glDrawArrays(GL_TRIANGLES, 0, 3);
            CountDraw(3);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    glViewport(0, 0, output.width, output.height);
    // Edges are smoothed in the shader only when multisampling is not already doing it.
    const bool smooth = preset.smoothEdges && mTargets.Samples() <= 1;
    const bool sameSize = mUnfilteredPresent && mTargets.Width() == output.width && mTargets.Height() == output.height;
    // The same bits as in Initialise: equal sizes and bloom without smoothing give 4 + 0 + 1 = 5.
    GlProgram& present = mFinal[(sameSize ? 4u : 0u) + (smooth ? 2u : 0u) + (bloom ? 1u : 0u)];
    present.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mTargets.BloomTexture(0));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mTargets.SceneTexture());
    present.Set("uSceneTexel", glm::vec2(1.0f / static_cast<float>(mTargets.Width()), 1.0f / static_cast<float>(mTargets.Height())));
    present.Set("uBloomIntensity", bloom ? post->bloomIntensity : 0.0f);
    // Exposure is in stops: +1 doubles the light, -1 halves it and 0 leaves it at 1.
    present.Set("uExposure", post ? std::exp2(post->postExposure) : 1.0f);
    present.Set("uContrast", post ? post->contrast : 1.0f);
    present.Set("uSaturation", post ? post->saturation : 1.0f);
    present.Set("uColorFilter", post ? SrgbToLinear(glm::vec3(post->colorFilter)) : glm::vec3(1.0f));
    present.Set("uVignette", post && post->vignette ? std::clamp(post->vignetteIntensity, 0.0f, 1.0f) : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
}

void Renderer::DrawOverlay(RenderWorld& world, const QualityPreset& preset, int qualityLevel, const RenderOutput& output) {
    bool visible = false;
    // One visible overlay is enough, and the panel is drawn once however many are listed.
    for (const DebugOverlay* overlay : world.overlays.Items()) visible = visible || overlay->visible;
    if (!visible) return;
    char lines[4][96];
    // The times are those of the frame before, as this frame's are taken only after the overlay.
    // The draw counts are this frame's so far, without the overlay's own draw. A frame time of 0,
    // as in the first frame, shows 0 fps and avoids the division.
    std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms (%.0f fps)  cpu %.2f ms", static_cast<double>(mStats.frameTimeMs),
                  mStats.frameTimeMs > 0.0f ? 1000.0 / static_cast<double>(mStats.frameTimeMs) : 0.0,
                  static_cast<double>(mStats.cpuTimeMs));
    std::snprintf(lines[1], sizeof lines[1], "draw calls %d  triangles %lld", mStats.drawCalls, mStats.triangles);
    std::snprintf(lines[2], sizeof lines[2], "quality %d %s  %dx%d  msaa %d%s", qualityLevel, preset.name.c_str(),
                  output.width, output.height, mTargets.Samples(),
                  preset.smoothEdges && mTargets.Samples() <= 1 ? " + edge smoothing" : "");
    std::snprintf(lines[3], sizeof lines[3], "F3 hides this");
    // Whole steps keep the text even: 1080 rows give 2, 720 give 1.33 and so 1, and the floor of 1
    // covers very small outputs. At scale 2 the text starts 24 pixels in.
    const float scale = std::max(1.0f, std::round(static_cast<float>(output.height) / 540.0f));
    mOverlayText.Build({lines[0], lines[1], lines[2], lines[3]}, 12.0f * scale, 12.0f * scale, scale * 1.5f);
    const auto& vertices = mOverlayText.Vertices();
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    glViewport(0, 0, output.width, output.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The output's depth test and culling stay off after this; the next world frame turns both on
    // again before its meshes.
    Blend(true);
    mOverlay.Use();
    mOverlay.Set("uScreen", glm::vec2(static_cast<float>(output.width), static_cast<float>(output.height)));
    glBindVertexArray(mOverlayVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mOverlayBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    Blend(false);
}

} // namespace vornask
