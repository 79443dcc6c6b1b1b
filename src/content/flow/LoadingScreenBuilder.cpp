/*
 * Builds a hidden loading screen under the given object and wires its bar, caption and button into
 * a LoadScene component. Showing the screen is left to the caller, who reaches it through the
 * returned component's object.
 */
#include "content/flow/LoadingScreenBuilder.h"

#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "flow/LoadScene.h"

namespace vornask {

LoadScene& LoadingScreenBuilder::Build(GameObject& canvas) {
    GameObject& screen = UiBuilder::MakeGroup(canvas, "LoadingScreen", "loading-background");
    screen.SetActive(false);
    UiBuilder::MakeText(screen, "Title", "Vornask Drift", UiPlace::At({0, 260}, {1200, 160})).fontSize = 96;
    UiBuilder::MakeImage(screen, "LoadingBarFrame", "bar-frame", UiPlace::At({0, -180}, {1000, 40}));
    Image& bar = UiBuilder::MakeImage(screen, "LoadingBar", "bar-fill", UiPlace::At({0, -180}, {1000, 40}));
    bar.fillAmount = 0.0f;
    bar.color = UiPalette::kPrimary;
    Text& caption = UiBuilder::MakeText(screen, "LoadingText", "Loading...", UiPlace::At({0, -260}, {600, 80}));
    Button& proceed = UiBuilder::MakeButton(screen, "ContinueButton", "Continue", UiPlace::At({0, -300}, {420, 110}));
    // Has its own switch, so showing the screen does not show the button. It overlaps the caption
    // (-355 to -245 against -300 to -220), so the two should not be on together.
    proceed.GetGameObject().SetActive(false);

    LoadScene& loader = screen.AddComponent<LoadScene>();
    loader.loadingslider = &bar;
    loader.Loadingtext = &caption.GetGameObject();
    loader.ContinueButton = &proceed.GetGameObject();
    UiBuilder::Bind(proceed, loader, &LoadScene::ContinueLoadScene);
    return loader;
}

} // namespace vornask
