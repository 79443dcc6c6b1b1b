#pragma once
// The renderer's test scene ("RenderTest", loadable by name): a ground, boxes of one red
// in a rough and a metallic finish, a tall pillar that throws the sun's shadow across
// the ground, a few procedural shapes, a kerbed road strip (batched), skid marks,
// smoke, sky and post-processing. Render tests and benchmarks read its layout below.
#include <glm/vec3.hpp>

namespace vornask {

class SceneManager;

class RenderTestScene {
public:
    static constexpr const char* kName = "RenderTest";
    static void Register(SceneManager& scenes);

    // Layout (metres, world).
    static constexpr glm::vec3 kCameraPosition{0.0f, 4.0f, -9.0f};
    static constexpr glm::vec3 kCameraTarget{0.0f, 0.8f, 2.0f};
    static constexpr glm::vec3 kRoughBox{-2.2f, 0.6f, 0.0f}; // centre; 1.2 m cube
    static constexpr glm::vec3 kMetalBox{2.2f, 0.6f, 0.0f};
    static constexpr float kBoxSize = 1.2f;
    static constexpr glm::vec3 kPillar{0.0f, 1.5f, 3.0f};    // centre; 1 x 3 x 1 m
    static constexpr glm::vec3 kSunTravel{0.45f, -0.75f, 0.5f}; // the way sunlight goes (normalised on use)
    static constexpr float kBoxColor[3] = {0.75f, 0.12f, 0.10f}; // sRGB
};

} // namespace vornask
