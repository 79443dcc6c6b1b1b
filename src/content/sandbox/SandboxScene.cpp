#include "content/sandbox/SandboxScene.h"

#include "content/sandbox/SandboxButton.h"
#include "content/sandbox/SandboxCounter.h"
#include "content/sandbox/SandboxLabel.h"
#include "platform/core/Engine.h"

namespace vornask {

void SandboxScene::Register(SceneManager& scenes) {
    SceneRecipe recipe;
    recipe.name = kName;
    recipe.build = [](Scene& scene, const std::shared_ptr<void>&) {
        GameObject& canvas = scene.CreateObject("Canvas");
        GameObject& panel = canvas.CreateChild("Panel");
        GameObject& button = panel.CreateChild("Press");
        auto& press = button.AddComponent<SandboxButton>();
        button.CreateChild("Label").AddComponent<SandboxLabel>().text = "Press me";

        GameObject& status = panel.CreateChild("Status");
        auto& statusLabel = status.AddComponent<SandboxLabel>();
        statusLabel.text = "Not pressed";

        GameObject& done = scene.CreateObject("Done");
        done.SetActive(false);

        auto& counter = scene.CreateObject("Counter").AddComponent<SandboxCounter>();
        counter.done = &done;
        counter.label = &statusLabel;
        press.onClick = [ref = Ref<SandboxCounter>(&counter)] {
            if (ref) ref->Press();
        };
    };
    scenes.Register(std::move(recipe));
}

} // namespace vornask
