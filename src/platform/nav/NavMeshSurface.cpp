/*
 * Registers a mesh with the engine's NavMeshSystem when the component is enabled and takes it out
 * again on disable or destruction. A non-null mSystem marks the surface as installed, which keeps
 * OnEnable from adding it twice.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSystem.h"

namespace vornask {

// mSystem stays null, so the copy registers itself when it is enabled.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& other) : Component(other), mMesh(other.mMesh) {}

NavMeshSurface::~NavMeshSurface() {
    if (mSystem) mSystem->Remove(*this);
}

NavMeshSurface& NavMeshSurface::Create(Scene& scene, std::shared_ptr<const NavMeshData> mesh, std::string name) {
    return scene.CreateObject(std::move(name)).AddComponent<NavMeshSurface>(std::move(mesh));
}

void NavMeshSurface::SetMesh(std::shared_ptr<const NavMeshData> mesh) {
    const bool installed = mSystem != nullptr;
    if (installed) OnDisable();
    mMesh = std::move(mesh);
    // An enabled surface that had no mesh was never installed, so the enabled state is asked as
    // well.
    if (installed || IsActiveAndEnabled()) OnEnable();
}

void NavMeshSurface::OnEnable() {
    if (!mMesh || mSystem) return;
    mSystem = &NavMeshSystem::Of(GetEngine());
    mSystem->Add(*this);
}

void NavMeshSurface::OnDisable() {
    if (!mSystem) return;
    NavMeshSystem* system = mSystem;
    mSystem = nullptr;
    system->Remove(*this);
}

} // namespace vornask
