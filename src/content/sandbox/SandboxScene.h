#pragma once
// The developer sandbox: a small scene, loadable by name ("Sandbox"), that tests and
// scripts drive end to end without the game's content.
namespace vornask {

class SceneManager;

class SandboxScene {
public:
    static constexpr const char* kName = "Sandbox";
    static void Register(SceneManager& scenes);
};

} // namespace vornask
