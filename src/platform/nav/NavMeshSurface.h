#pragma once
// NavMeshSurface: puts a navigation mesh into the scene of its object. While enabled,
// the scene's agents (and agents of scenes without a mesh of their own) walk on it; when
// it is disabled or its scene unloads, its agents leave the mesh and wait for another.
// A scene's Build step makes one from what its Prepare step built:
//
//     NavMeshSurface::Create(scene, prepared.navMesh);   // an object "NavMesh"
//
// Copies (Instantiate) share the mesh; a copy enabled too makes a crowd of its own.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/nav/NavMeshData.h"

namespace vornask {

class NavMeshSystem;
class Scene;

class NavMeshSurface : public Component {
    VORNASK_COMPONENT(NavMeshSurface)
public:
    NavMeshSurface() = default;
    explicit NavMeshSurface(std::shared_ptr<const NavMeshData> mesh) : mMesh(std::move(mesh)) {}
    NavMeshSurface(const NavMeshSurface& other);
    ~NavMeshSurface() override;

    // A root object of `scene` carrying a surface with `mesh`.
    static NavMeshSurface& Create(Scene& scene, std::shared_ptr<const NavMeshData> mesh, std::string name = "NavMesh");

    const std::shared_ptr<const NavMeshData>& Mesh() const { return mMesh; }
    // A new mesh (or none); while enabled, the agents on the old one move to it.
    void SetMesh(std::shared_ptr<const NavMeshData> mesh);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;

    std::shared_ptr<const NavMeshData> mMesh;
    NavMeshSystem* mSystem = nullptr; // set while installed
};

} // namespace vornask
