#pragma once
// SceneRecipe: how to make a scene. Prepare (optional) does the heavy, thread-safe work
// (meshes, navigation data, textures) on a worker thread and may report progress 0..1
// on the operation; it must not touch engine objects. Build runs on the main thread and
// creates the scene's objects from what Prepare returned.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"

namespace vornask {

class Scene;

struct SceneRecipe {
    std::string name;
    int buildIndex = -1; // position in the build's scene list; -1: loadable by name only
    std::function<std::shared_ptr<void>(AsyncOperation& progress)> prepare;
    std::function<void(Scene& scene, const std::shared_ptr<void>& prepared)> build;
};

// A recipe whose Prepare returns a T that Build receives.
template <class T>
SceneRecipe MakeSceneRecipe(std::string name, int buildIndex, std::function<T(AsyncOperation&)> prepare,
                            std::function<void(Scene&, T&)> build) {
    SceneRecipe recipe;
    recipe.name = std::move(name);
    recipe.buildIndex = buildIndex;
    recipe.prepare = [prepare = std::move(prepare)](AsyncOperation& op) -> std::shared_ptr<void> {
        return std::make_shared<T>(prepare(op));
    };
    recipe.build = [build = std::move(build)](Scene& scene, const std::shared_ptr<void>& data) {
        build(scene, *static_cast<T*>(data.get()));
    };
    return recipe;
}

} // namespace vornask
