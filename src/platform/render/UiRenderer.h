#pragma once
// UiRenderer: draws the canvases. Each frame Prepare lays them out into one batch (see
// UiBatchBuilder); DrawWorld puts the world-space canvases into the scene target after
// the opaque geometry and the sky (depth tested, linear colour, so they sit in the world
// and are lit by nothing); DrawScreen puts the screen canvases over the finished,
// tone-mapped frame in sRGB. Each kind of quad has its own small program (background
// cells, boxes, icons, glyphs, images); glyphs and icons read one texture (the glyph
// atlas with the icon strip below it). The batch puts what does not overlap into shared
// layers, so a screen costs a few calls per layer of widgets, not one per widget. A
// batch equal to the one drawn before is not sent again; RawImage textures are sent
// once and freed when no widget holds them.
// Needs its GL context current for every call but Prepare.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/GlHandle.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/RenderOutput.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiBatchBuilder.h"
#include "platform/render/UiIconAtlas.h"

namespace vornask {

class Engine;

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;

    // Builds the program, bakes the icons and loads the fonts; false with the reason.
    bool Initialise(GlslDialect dialect, std::string& error);
    void Shutdown(); // frees the GL objects now (context current)
    bool Ready() const { return mPrograms[0][0].Id() != 0; }

    // Lays out every canvas for this frame's output (no GL work); `backdrop` puts the
    // full-screen backdrop under the screen canvases.
    void Prepare(Engine& engine, int width, int height, bool backdrop);
    // Into the bound scene framebuffer, whose viewport is set.
    void DrawWorld(const glm::mat4& viewProjection, RenderStats& stats);
    void DrawScreen(const RenderOutput& output, RenderStats& stats);

    UiBatchBuilder& Builder() { return *mBuilder; }
    const UiBatch& Batch() const { return mBatch; }
    // Batches sent to the GPU so far (an unchanged batch is not sent again).
    long long Uploads() const { return mUploads; }

private:
    static constexpr int kPassCount = 5; // UiPass values
    void UploadGeometry();
    void UploadAtlas();
    void BeginPass();
    void DrawRange(const UiDrawRange& range, const glm::mat4& transform, bool linear, RenderStats& stats);

    GlProgram mPrograms[2][kPassCount]; // screen (sRGB) and world (linear) variants, by UiPass
    UiIconAtlas mIcons;
    GpuCache mImages; // RawImage textures
    std::unique_ptr<UiBatchBuilder> mBuilder;
    UiBatch mBatch;
    bool mGeometryUploaded = false;
    std::vector<UiVertex> mSentVertices; // what the buffers hold
    std::vector<std::uint32_t> mSentIndices;
    long long mUploads = 0;
    GlVertexArrayHandle mVao;
    GlBufferHandle mVertexBuffer, mIndexBuffer;
    GlTextureHandle mAtlasTexture;
    int mAtlasWidth = 0, mAtlasHeight = 0; // pixels of the texture: the glyphs, the icon strip below
    int mGlyphWidth = 0, mGlyphHeight = 0; // pixels of the glyph atlas as last sent whole
    std::uint32_t mAtlasGeneration = 0;
};

} // namespace vornask
