/*
 * Draws the icon strip on the GPU in one pass into a 1024 by 256 texture and keeps a framebuffer
 * attached to it, through which the strip is later read back. CellOf is plain arithmetic and works
 * before Bake; a failed Bake leaves no texture or framebuffer behind.
 */
#include "platform/render/UiIconAtlas.h"

#include <epoxy/gl.h>

namespace vornask {

// The sixteen icons fill the 8 x 2 cells exactly, so one more needs another row, and with it a
// taller strip.
static_assert(static_cast<int>(UiIcon::Count) <= UiIconAtlas::kColumns * UiIconAtlas::kRows, "the icon atlas is full");

// Cells run left to right, then up: Pause is 10, so column 2 of row 1, from (256, 128) to (384,
// 256).
void UiIconAtlas::CellOf(UiIcon icon, glm::vec2& lo, glm::vec2& hi) {
    const int index = static_cast<int>(icon);
    lo = glm::vec2(static_cast<float>(index % kColumns), static_cast<float>(index / kColumns)) * static_cast<float>(kCell);
    hi = lo + static_cast<float>(kCell);
}

bool UiIconAtlas::Bake(GlslDialect dialect, std::string& error) {
    Release();
    const ProgramRecipe* recipe = ShaderLibrary::FindProgram("ui_icons");
    const GlProgramHandle program(recipe ? ShaderLibrary::Build(*recipe, dialect, error) : 0);
    if (!program) {
        // Without a recipe Build never ran, so the reason has to be set here.
        if (!recipe) error = "no ui_icons program";
        return false;
    }
    const int width = kWidth, height = kHeight;
    mTexture = GlTextureHandle::Generate();
    glBindTexture(GL_TEXTURE_2D, mTexture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mFramebuffer = GlFramebufferHandle::Generate();
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture.Id(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(program.Id());
        glUniform1f(glGetUniformLocation(program.Id(), "uCell"), static_cast<float>(kCell));
        glUniform1i(glGetUniformLocation(program.Id(), "uColumns"), kColumns);
        glUniform1f(glGetUniformLocation(program.Id(), "uReach"), kReach);
        glUniform1f(glGetUniformLocation(program.Id(), "uEncode"), kEncode);
        // A core profile does not draw without a bound vertex array, even when no attribute is
        // read from it.
        const GlVertexArrayHandle vao = GlVertexArrayHandle::Generate();
        glBindVertexArray(vao.Id());
        glDrawArrays(GL_TRIANGLES, 0, 3); // one triangle over the whole texture
        glBindVertexArray(0);
    }
    // Binds framebuffer 0, not the one bound before; the viewport, blend and depth settings above
    // also stay changed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "cannot draw into the icon atlas";
        Release();
        return false;
    }
    return true;
}

void UiIconAtlas::Release() {
    mFramebuffer.Reset();
    mTexture.Reset();
}

} // namespace vornask
