/*
 * Pairs the context with the renderer and makes sure the context is current before the renderer is
 * used. Capture and Frame start everything on first use, then share one renderer call: a pixel
 * buffer asks for read-back, null asks for none. Screenshot is Capture followed by the PNG writer.
 */
#include "platform/render/OffscreenRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace vornask {

// The body runs before the members are destroyed, so the context still exists while the renderer
// shuts down; with no usable context the shutdown is skipped.
OffscreenRenderer::~OffscreenRenderer() {
    if (mContext.Valid() && mContext.MakeCurrent()) mRenderer.Shutdown();
}

bool OffscreenRenderer::Start(std::string& error, GlApi api) {
    // Once started, `api` is ignored. Until the renderer is ready, each call makes a new context
    // in place of the old one.
    if (Started()) return true;
    if (!mContext.Create(api, error)) {
        error = "no offscreen GL context: " + error;
        return false;
    }
    const GlslDialect dialect = api == GlApi::Gles30 ? GlslDialect::Es300 : GlslDialect::Core330;
    if (!mRenderer.Initialise(dialect, error)) {
        error = "shaders do not build: " + error;
        return false;
    }
    return true;
}

bool OffscreenRenderer::Capture(Engine& engine, int width, int height, std::vector<std::uint8_t>& rgba,
                                std::string& error) {
    // A start from here takes the default desktop GL; for GLES, call Start first.
    if (!Started() && !Start(error)) return false;
    if (!mContext.MakeCurrent()) {
        error = "cannot make the offscreen GL context current";
        return false;
    }
    return mRenderer.Capture(engine, width, height, &rgba, error);
}

bool OffscreenRenderer::Frame(Engine& engine, int width, int height, std::string& error) {
    if (!Started() && !Start(error)) return false;
    if (!mContext.MakeCurrent()) {
        error = "cannot make the offscreen GL context current";
        return false;
    }
    return mRenderer.Capture(engine, width, height, nullptr, error);
}

bool OffscreenRenderer::Screenshot(Engine& engine, const std::string& file, int width, int height, std::string& error) {
    std::vector<std::uint8_t> rgba;
    if (!Capture(engine, width, height, rgba, error)) return false;
    if (!PngWriter::Write(file, width, height, rgba, error)) return false;
    Log::Info("Screenshot ", width, "x", height, " written to ", file);
    return true;
}

} // namespace vornask
