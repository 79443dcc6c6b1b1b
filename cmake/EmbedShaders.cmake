# Writes OUTPUT: a C++ table of every shader file in SHADER_DIR (name -> source), so the
# game carries its shaders inside the binary. Run as: cmake -DSHADER_DIR=.. -DOUTPUT=.. -P
file(GLOB shader_files RELATIVE ${SHADER_DIR} ${SHADER_DIR}/*.glsl ${SHADER_DIR}/*.vert ${SHADER_DIR}/*.frag)
list(SORT shader_files)
set(body "// Generated from assets/shaders by cmake/EmbedShaders.cmake; do not edit.\n")
string(APPEND body "#include \"platform/render/ShaderSources.h\"\n\nnamespace vornask {\n\n")
string(APPEND body "const std::vector<ShaderSource>& ShaderSources() {\n    static const std::vector<ShaderSource> sources = {\n")
foreach(file ${shader_files})
  file(READ ${SHADER_DIR}/${file} text)
  string(APPEND body "        {\"${file}\", R\"vornask_glsl(${text})vornask_glsl\"},\n")
endforeach()
string(APPEND body "    };\n    return sources;\n}\n\n} // namespace vornask\n")
file(WRITE ${OUTPUT}.tmp "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
