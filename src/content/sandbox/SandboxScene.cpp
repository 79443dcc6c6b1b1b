/*
 * Registers a recipe that builds a button, a status label and a hidden object, and joins them
 * through a SandboxCounter. A click runs the button's listener, which calls Press on the counter,
 * and the counter updates the label and later reveals the hidden object.
 */
#include "content/sandbox/SandboxScene.h"

#include "content/sandbox/SandboxButton.h"
#include "content/sandbox/SandboxCounter.h"
#include "content/sandbox/SandboxLabel.h"
#include "content/ui/UiBuilder.h"
#include "platform/core/Engine.h"

namespace vornask {

void SandboxScene::Register(SceneManager& scenes) {
    SceneRecipe recipe;
    recipe.name = kName;
    recipe.build = [](Scene& scene, const std::shared_ptr<void>&) {
        GameObject& canvas = UiBuilder::MakeCanvas(scene, "Canvas");
        GameObject& panel = UiBuilder::MakeGroup(canvas, "Panel");
        GameObject& button = panel.CreateChild("Press");
        UiBuilder::PlaceWidget(button, UiPlace::At({0, 0}));
        auto& press = button.AddComponent<SandboxButton>();
        button.CreateChild("Label").AddComponent<SandboxLabel>().text = "Press me";

        GameObject& status = panel.CreateChild("Status");
        UiBuilder::PlaceWidget(status, UiPlace::At({0, -200}));
        auto& statusLabel = status.AddComponent<SandboxLabel>();
        statusLabel.text = "Not pressed";

        GameObject& done = scene.CreateObject("Done");
        // Stays hidden until the counter's sequence switches it on.
        done.SetActive(false);

        auto& counter = scene.CreateObject("Counter").AddComponent<SandboxCounter>();
        counter.done = &done;
        counter.label = &statusLabel;
        // The listener holds a Ref and tests it on each click, so a click without a live counter
        // does nothing.
        press.onClick = [ref = Ref<SandboxCounter>(&counter)] {
            if (ref) ref->Press();
        };
    };
    scenes.Register(std::move(recipe));
}

} // namespace vornask
