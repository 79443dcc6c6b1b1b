/*
 * Turns the frame's widget batch into GL draws. Prepare fills the batch on the CPU; the first
 * DrawWorld or DrawScreen that has something to draw then uploads the atlas and the geometry, and
 * the other one reuses them. Both walk the same list of ranges in batch order and pick theirs by
 * the world flag. Copies of the vertices and indices last sent decide whether the buffers need
 * filling again. Prepare has to come before the draws in each frame, as it is what allows the next
 * upload.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Texture.h"
#include "platform/render/VertexLayout.h"

namespace vornask {

// Builds ten programs, five passes in two variants, then the icon strip, buffers and atlas
// texture. Ready looks at the first program alone, so each failure goes through Shutdown;
// otherwise a half-built renderer would count as ready.
bool UiRenderer::Initialise(GlslDialect dialect, std::string& error) {
    Shutdown();
    const char* names[kPassCount] = {"ui_flat", "ui", "ui_icon", "ui_glyph", "ui_image"}; // by UiPass
    for (int world = 0; world < 2; ++world)
        for (int i = 0; i < kPassCount; ++i) {
            const ProgramRecipe* recipe = ShaderLibrary::FindProgram(names[i]);
            if (!recipe) {
                error = std::string("no ") + names[i] + " program";
                Shutdown();
                return false;
            }
            // A copy, so the library's own recipe keeps its name and file list for the screen
            // variant.
            ProgramRecipe variant = *recipe;
            if (world) { // the linear switch goes right after the shared helpers
                variant.name += " (world)";
                // Needs a recipe with at least one fragment file, the shared helpers being the
                // first; position 1 is past the end of an empty list.
                variant.fragmentFiles.insert(variant.fragmentFiles.begin() + 1, "ui_linear.glsl");
            }
            const unsigned id = ShaderLibrary::Build(variant, dialect, error);
            if (!id) {
                Shutdown();
                return false;
            }
            mPrograms[world][i] = GlProgram(id);
            GlProgram& program = mPrograms[world][i];
            program.Use();
            // Sampler units and the decode factor stay with the program, so setting them once is
            // enough. The atlas has unit 0 and images unit 1, so binding an image leaves the atlas
            // in place. With kEncode at 2 the decode factor is 0.5: a red difference of 0.5 means
            // 0.25 icon units.
            if (i == static_cast<int>(UiPass::Icon) || i == static_cast<int>(UiPass::Glyph)) program.Set("uAtlas", 0);
            if (i == static_cast<int>(UiPass::Icon)) program.Set("uIconDecode", 1.0f / UiIconAtlas::kEncode);
            if (i == static_cast<int>(UiPass::Image)) program.Set("uImage", 1);
        }
    if (!mIcons.Bake(dialect, error)) {
        Shutdown();
        return false;
    }
    // Shutdown keeps the builder, so its glyph atlas outlives a second Initialise. Builder()
    // dereferences this pointer and is valid only once this line has run.
    if (!mBuilder) mBuilder = std::make_unique<UiBatchBuilder>();

    mVao = GlVertexArrayHandle::Generate();
    mVertexBuffer = GlBufferHandle::Generate();
    mIndexBuffer = GlBufferHandle::Generate();
    glBindVertexArray(mVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer.Id());
    // The vertex array remembers its element buffer, so this binding is made while the array is
    // bound; UploadGeometry relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer.Id());
    VertexLayout::Apply(sizeof(UiVertex), {{0, 2, offsetof(UiVertex, position)},
                                           {1, 2, offsetof(UiVertex, local)},
                                           {2, 2, offsetof(UiVertex, uv)},
                                           {3, 4, offsetof(UiVertex, color), AttributeType::UnitBytes},
                                           {4, 4, offsetof(UiVertex, shape)},
                                           {5, 4, offsetof(UiVertex, tone)},
                                           {6, 4, offsetof(UiVertex, ring)},
                                           {7, 4, offsetof(UiVertex, fill)}});
    glBindVertexArray(0);
    mSentVertices.clear();
    mSentIndices.clear();

    mAtlasTexture = GlTextureHandle::Generate();
    glBindTexture(GL_TEXTURE_2D, mAtlasTexture.Id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mGlyphWidth = mGlyphHeight = 0; // the first upload sends the whole atlas
    return true;
}

// Releasing the programs makes Ready false. The builder, the batch and the upload count stay.
void UiRenderer::Shutdown() {
    for (auto& variant : mPrograms)
        for (GlProgram& program : variant) program.Release();
    mIcons.Release();
    mImages.Release();
    mVao.Reset();
    mVertexBuffer.Reset();
    mIndexBuffer.Reset();
    mAtlasTexture.Reset();
    mAtlasWidth = mAtlasHeight = mGlyphWidth = mGlyphHeight = 0;
    // Kept copies would make an equal batch look already sent when Initialise creates new, empty
    // buffers.
    mSentVertices.clear();
    mSentIndices.clear();
}

void UiRenderer::Prepare(Engine& engine, int width, int height, bool backdrop) {
    mGeometryUploaded = false;
    if (!Ready()) {
        // Leaves no ranges from an earlier frame for the draws to find.
        mBatch.Clear();
        return;
    }
    mBuilder->Build(engine, width, height, mBatch, backdrop);
}

// The whole atlas after it grew or was emptied (or the first time), with the icon strip
// copied in below the glyphs; else only the part of the glyphs that changed.
void UiRenderer::UploadAtlas() {
    GlyphAtlas& atlas = mBuilder->TextLayout().Atlas();
    std::optional<AtlasRect> dirty = atlas.DirtyRegion();
    // The generation tells of changes that keep the size. The sizes matter after Initialise: they
    // are zero then, so a new texture is filled even if the generation still matches.
    const bool whole = atlas.Generation() != mAtlasGeneration || atlas.Width() != mGlyphWidth ||
                       atlas.Height() != mGlyphHeight;
    if (!whole && !dirty) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mAtlasTexture.Id());
    // Rows are single bytes per pixel without padding; under the default alignment of 4, a row of
    // 1021 bytes would be read as 1024.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whole) {
        mGlyphWidth = atlas.Width();
        mGlyphHeight = atlas.Height();
        mAtlasGeneration = atlas.Generation();
        // Glyphs of 512 x 512 give a texture of 1024 x 768, with the strip starting at row 512.
        mAtlasWidth = std::max(mGlyphWidth, UiIconAtlas::kWidth);
        mAtlasHeight = mGlyphHeight + UiIconAtlas::kHeight;
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // New storage drops the old contents, icons included, so the strip is copied in again
        // below.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, mAtlasWidth, mAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mGlyphWidth, mGlyphHeight, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
        // This can run in the middle of DrawWorld or DrawScreen with their target bound. Just the
        // read binding is switched and then put back, so the drawing target is untouched.
        GLint reading = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mIcons.Framebuffer());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, mGlyphHeight, 0, 0, UiIconAtlas::kWidth, UiIconAtlas::kHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    } else {
        // Makes GL step a full atlas row between the rows of the narrower dirty rectangle. With a
        // width of 512, a rectangle at (10, 3) starts at byte 3 * 512 + 10 = 1546.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, atlas.Width());
        const std::uint8_t* first =
            atlas.Pixels().data() + static_cast<std::size_t>(dirty->y) * static_cast<std::size_t>(atlas.Width()) +
            static_cast<std::size_t>(dirty->x);
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty->x, dirty->y, dirty->width, dirty->height, GL_RED, GL_UNSIGNED_BYTE,
                        first);
        // Unpack state is global: a row length left here would skew later texture uploads.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    atlas.MarkClean();
}

// The buffers are sent only when the batch differs from the one they hold.
void UiRenderer::UploadGeometry() {
    if (mGeometryUploaded) return;
    mGeometryUploaded = true;
    // Comes before the comparison, because the atlas can change while the batch stays equal.
    UploadAtlas();
    const std::vector<UiVertex>& vertices = mBatch.Vertices();
    const std::vector<std::uint32_t>& indices = mBatch.Indices();
    // Compares raw bytes, so a difference in any byte just costs another upload. Empty vectors
    // skip memcmp, as their data may be null. Ranges need no comparing: the draws read them from
    // the batch itself.
    const bool same = vertices.size() == mSentVertices.size() && indices.size() == mSentIndices.size() &&
                      (vertices.empty() ||
                       (std::memcmp(vertices.data(), mSentVertices.data(), vertices.size() * sizeof(UiVertex)) == 0 &&
                        std::memcmp(indices.data(), mSentIndices.data(), indices.size() * sizeof(std::uint32_t)) == 0));
    if (same) return;
    glBindVertexArray(mVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    // Goes to the index buffer held by the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    mSentVertices = vertices;
    mSentIndices = indices;
    ++mUploads;
}

// Sets the state shared by both draws, again for each, since other rendering may run between them.
// The upload comes first because it changes bindings itself.
void UiRenderer::BeginPass() {
    UploadGeometry();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mAtlasTexture.Id());
    glBindVertexArray(mVao.Id());
    glDisable(GL_CULL_FACE);
    // Over a target alpha of 1, a quad of alpha 0.3 leaves 0.3 + 1 * 0.7 = 1.
    glEnable(GL_BLEND);
    // Colour blends over what is there; alpha keeps the target opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Expects BeginPass to have run. The transform takes the batch's positions to clip space.
void UiRenderer::DrawRange(const UiDrawRange& range, const glm::mat4& transform, bool linear, RenderStats& stats) {
    GlProgram& program = mPrograms[linear ? 1 : 0][static_cast<int>(range.pass)];
    program.Use();
    program.Set("uTransform", transform);
    // Set per range because the texture can grow after Initialise.
    if (range.pass == UiPass::Icon || range.pass == UiPass::Glyph)
        program.Set("uAtlasSize", glm::vec2(static_cast<float>(std::max(mAtlasWidth, 1)),
                                            static_cast<float>(std::max(mAtlasHeight, 1))));
    if (range.pass == UiPass::Image) {
        // An image range without a texture is skipped and not counted in the stats.
        if (!range.texture) return;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mImages.Get(range.texture));
        // Wrapping belongs to the texture, not the range, so it is set each time: two ranges may
        // share a texture and wrap differently.
        const GLint wrap = range.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glActiveTexture(GL_TEXTURE0);
        program.Set("uImageDecoded", range.texture->Srgb() ? 1 : 0);
    }
    // Opaque cells replace what is under them: blending would only cost.
    if (range.opaque) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    // The last argument is a byte offset into the index buffer: first index 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += range.indexCount / 3;
}

// Draws into whatever target is bound, and returns before touching GL state when the batch has no
// world range.
void UiRenderer::DrawWorld(const glm::mat4& viewProjection, RenderStats& stats) {
    bool any = false;
    for (const UiDrawRange& range : mBatch.Ranges()) any = any || range.world;
    if (!Ready() || !any) return;
    BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE); // later widgets of a canvas draw over earlier ones in its plane
    for (const UiDrawRange& range : mBatch.Ranges())
        if (range.world) DrawRange(range, viewProjection * range.model, true, stats);
    // Puts back fixed values, not the ones found on entry. With depth writes left off, a later
    // depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiRenderer::DrawScreen(const RenderOutput& output, RenderStats& stats) {
    // Sits before the early return, so images are freed even when no screen canvas is left to
    // draw.
    if (Ready()) mImages.Sweep(); // textures no widget holds any more
    bool any = false;
    for (const UiDrawRange& range : mBatch.Ranges()) any = any || !range.world;
    if (!Ready() || !any) return;
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    glViewport(0, 0, output.width, output.height);
    glDisable(GL_DEPTH_TEST);
    BeginPass();
    // Screen ranges are in output pixels with the origin at the bottom left; at a width of 1920, x
    // = 960 lands at 0 in clip space.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(output.width), 0.0f, static_cast<float>(output.height));
    for (const UiDrawRange& range : mBatch.Ranges())
        if (!range.world) DrawRange(range, pixels, false, stats);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace vornask
