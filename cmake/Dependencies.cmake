# Every library the project uses, found once here so that each target can link by name.
# All of them come from the Debian packages listed in scripts/deps.txt.
find_package(PkgConfig REQUIRED)

find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Threads REQUIRED)
find_package(tomlplusplus 3 REQUIRED)
find_package(meshoptimizer REQUIRED) # mesh ordering and simplification, platform/render only

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)

# stb is header-only for our use (image decode, resize, PNG write).
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(vornask_stb INTERFACE)
target_include_directories(vornask_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# Recast / Detour ship plain libraries and headers, no package config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(vornask_recast INTERFACE)
target_include_directories(vornask_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(vornask_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(VORNASK_TESTS)
  find_package(GTest REQUIRED)
endif()
# The loopback HTTP server that tests and benchmarks fetch from (Debian builds it as a
# library; its pkg-config flags must match that build).
if(VORNASK_TESTS OR VORNASK_BENCH)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(VORNASK_BENCH)
  find_package(benchmark REQUIRED)
endif()
