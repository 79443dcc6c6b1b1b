#pragma once
// ShaderLibrary: builds the renderer's GL programs from the embedded shader files. Each
// program's stages are a dialect header (GLSL 330 core, or 300 es with precisions)
// followed by the files the program lists, so every shader also builds for GLES 3.
// Needs a current GL context.
#include <string>
#include <vector>

namespace vornask {

enum class GlslDialect { Core330, Es300 };

struct ProgramRecipe {
    std::string name;
    std::vector<std::string> vertexFiles;
    std::vector<std::string> fragmentFiles;
    // "NAME" or "NAME VALUE" lines #defined in both stages after the dialect header: one
    // source, several programs that each leave out what they never use (software
    // rasterisers run both sides of a branch, so a uniform switch saves nothing there).
    std::vector<std::string> defines = {};
};

class ShaderLibrary {
public:
    static const std::vector<ProgramRecipe>& Programs();
    static const ProgramRecipe* FindProgram(const std::string& name);
    // The full source of one stage; empty with `error` set when a file is missing.
    static std::string Compose(GlslDialect dialect, const std::vector<std::string>& files, std::string& error,
                               const std::vector<std::string>& defines = {});
    // Compiles and links; returns the GL program name (the caller's to delete: a GlProgram
    // or GlProgramHandle does), or 0 with the compiler's log.
    static unsigned Build(const ProgramRecipe& recipe, GlslDialect dialect, std::string& error);
};

} // namespace vornask
