#pragma once
// PersistentObjects: the objects that live for the whole run (the profile, the
// cross-scene record, the shared effects object, the ad controller and the remote ad
// switches). The boot scene holds them; starting at
// another scene (--scene) makes them first.
namespace vornask {

class Engine;
class Scene;

class PersistentObjects {
public:
    // Adds them to a scene being built; they mark themselves persistent when they start.
    static void Build(Scene& scene);
    // Makes them at once in the persistent scene.
    static void Create(Engine& engine);
};

} // namespace vornask
