/*
 * Turns named recipes of shader files into linked GL programs. A recipe lists the files of its
 * vertex and fragment stages; each list is joined into one source text behind a dialect header,
 * compiled, and the two stages are linked. Failures travel back as an empty string, an empty
 * handle or a program id of 0, with the reason in the caller's error string, which success leaves
 * untouched. Building needs a current GL context, while looking up recipes and composing text make
 * no GL calls.
 */
#include "platform/render/ShaderLibrary.h"

#include <epoxy/gl.h>

#include "platform/render/GlHandle.h"
#include "platform/render/ShaderSources.h"

namespace vornask {
namespace {

const char* kCoreHeader = "#version 330 core\n#define VORNASK_GLES 0\n";
// GLSL ES gives fragment shaders no default precision for float or sampler2DShadow, so without
// these lines sources that leave it out would not compile there.
const char* kEsHeader = "#version 300 es\n#define VORNASK_GLES 1\nprecision highp float;\nprecision highp int;\n"
                        "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, so a log of "bad" and a newline reports 5 and is
    // trimmed below to "bad". With no log the length is 0, and the single null byte is trimmed to
    // an empty string.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GlShaderHandle CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GlShaderHandle shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.Id(), 1, &text, nullptr);
    glCompileShader(shader.Id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader.Id(), false);
        return {};
    }
    return shader;
}

} // namespace

// Built once and kept for the rest of the run, so pointers from FindProgram stay valid. File order
// matters: the texts are joined as listed, and GLSL needs a declaration before its use.
const std::vector<ProgramRecipe>& ShaderLibrary::Programs() {
    static const std::vector<ProgramRecipe> programs = {
        {"standard", {"standard.vert"}, {"common.glsl", "sky.glsl", "standard.frag"}},
        {"sky", {"sky.vert"}, {"common.glsl", "sky.glsl", "sky.frag"}},
        {"shadow", {"shadow.vert"}, {"shadow.frag"}},
        {"effect", {"effect.vert"}, {"common.glsl", "sky.glsl", "effect.frag"}},
        {"bright", {"fullscreen.vert"}, {"bright.frag"}},
        {"blur", {"fullscreen.vert"}, {"blur.frag"}},
        {"final", {"fullscreen.vert"}, {"common.glsl", "final.frag"}},
        {"overlay", {"overlay.vert"}, {"overlay.frag"}},
        {"ui", {"ui.vert"}, {"common.glsl", "ui_shapes.glsl", "ui.frag"}},
        {"ui_flat", {"ui.vert"}, {"common.glsl", "ui_flat.frag"}},
        {"ui_icon", {"ui.vert"}, {"common.glsl", "ui_shapes.glsl", "ui_icon.frag"}},
        {"ui_glyph", {"ui.vert"}, {"common.glsl", "ui_glyph.frag"}},
        {"ui_image", {"ui.vert"}, {"common.glsl", "ui_image.frag"}},
        {"ui_icons", {"fullscreen.vert"}, {"common.glsl", "ui_shapes.glsl", "ui_icons.frag"}},
    };
    return programs;
}

const ProgramRecipe* ShaderLibrary::FindProgram(const std::string& name) {
    for (const ProgramRecipe& recipe : Programs())
        if (recipe.name == name) return &recipe;
    return nullptr;
}

// An empty result can only mean failure, since the header alone makes any success non-empty; Build
// relies on this.
std::string ShaderLibrary::Compose(GlslDialect dialect, const std::vector<std::string>& files, std::string& error,
                                   const std::vector<std::string>& defines) {
    // The header goes first because #version must precede everything else, and the defines come
    // before the files so that their #if tests see them.
    std::string source = dialect == GlslDialect::Es300 ? kEsHeader : kCoreHeader;
    for (const std::string& define : defines) source += "#define " + define + "\n";
    for (const std::string& file : files) {
        const ShaderSource* found = nullptr;
        for (const ShaderSource& s : ShaderSources())
            if (s.file == file) found = &s;
        if (!found) {
            error = "no shader file '" + file + "'";
            return {};
        }
        // Restarts the line count, so a compile error gives the line within its own file, though
        // not which file.
        source += "#line 1\n";
        source += found->text;
        source += "\n";
    }
    return source;
}

unsigned ShaderLibrary::Build(const ProgramRecipe& recipe, GlslDialect dialect, std::string& error) {
    std::string vertexSource = Compose(dialect, recipe.vertexFiles, error, recipe.defines);
    // Skipped when the vertex text failed, so the error keeps that first reason.
    std::string fragmentSource =
        vertexSource.empty() ? std::string() : Compose(dialect, recipe.fragmentFiles, error, recipe.defines);
    if (vertexSource.empty() || fragmentSource.empty()) return 0;
    std::string stageError;
    GlShaderHandle vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, stageError);
    if (!vertex) {
        error = recipe.name + " vertex shader: " + stageError;
        return 0;
    }
    GlShaderHandle fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, stageError);
    if (!fragment) {
        error = recipe.name + " fragment shader: " + stageError;
        return 0;
    }
    GlProgramHandle program(glCreateProgram());
    glAttachShader(program.Id(), vertex.Id());
    glAttachShader(program.Id(), fragment.Id());
    glLinkProgram(program.Id());
    // Linked, the program keeps what it needs: deleted now, the shaders go with it.
    vertex.Reset();
    fragment.Reset();
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = recipe.name + " link: " + InfoLog(program.Id(), true);
        return 0;
    }
    return program.Disown(); // the caller's from here
}

} // namespace vornask
