#pragma once
// Scene: a loaded scene and its root objects. Scenes are made by the SceneManager from
// registered recipes; the persistent scene holds objects marked to survive loads.
#include <memory>
#include <string>
#include <vector>

namespace vornask {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& Name() const { return mName; }
    int BuildIndex() const { return mBuildIndex; } // -1 when not in the build list
    bool IsPersistent() const { return mPersistent; }
    Engine& GetEngine() const { return *mEngine; }

    std::size_t RootCount() const { return mRoots.size(); }
    GameObject& Root(std::size_t index) const { return *mRoots.at(index); }
    GameObject* FindRoot(const std::string& name) const;
    GameObject& CreateObject(std::string name);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    Engine* mEngine;
    std::string mName;
    int mBuildIndex;
    bool mPersistent;
    std::vector<std::unique_ptr<GameObject>> mRoots;
};

} // namespace vornask
