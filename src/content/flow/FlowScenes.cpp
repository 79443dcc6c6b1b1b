/*
 * Registers the game's scenes and builds the splash, preload and main menu from the UI helpers.
 * Registering only stores a recipe; the build function in it does the work when it is called with
 * a scene. In each scene the widgets are made first and then handed to the flow component that
 * drives them. The main menu is two groups on one canvas: the privacy panel, which starts on, and
 * the game group, which starts off.
 */
#include "content/flow/FlowScenes.h"

#include "content/drive/DriveScenes.h"
#include "content/flow/GameLinks.h"
#include "content/flow/LoadingScreenBuilder.h"
#include "content/flow/PersistentObjects.h"
#include "content/garage/GarageScene.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "flow/GoToMainMenu.h"
#include "flow/LoadScene.h"
#include "flow/PrivacyPolicy.h"
#include "flow/SceneLoader.h"
#include "flow/SplashPanel.h"
#include "platform/core/Engine.h"

namespace vornask {
namespace {

// Fits a function that takes only a scene to the recipe's build signature. The second argument is
// ignored, as these recipes set no prepare step.
SceneRecipe Recipe(const char* name, int buildIndex, std::function<void(Scene&)> build) {
    SceneRecipe recipe;
    recipe.name = name;
    recipe.buildIndex = buildIndex;
    recipe.build = [build = std::move(build)](Scene& scene, const std::shared_ptr<void>&) { build(scene); };
    return recipe;
}

} // namespace

void FlowScenes::Register(SceneManager& scenes) {
    scenes.Register(Recipe("Splash", 0, BuildSplash));
    scenes.Register(Recipe("Preload", 1, BuildPreload));
    scenes.Register(Recipe("MainMenu", 2, BuildMainMenu));
    // The garage gets its index from this call, while the drives set their own, so a new scene
    // must avoid both.
    scenes.Register(GarageScene::Recipe(3));
    DriveScenes::Register(scenes); // 4 "MainGameScene", 5 "MainGameSceneCity", 6 "MainGameSceneCityBig"
}

void FlowScenes::BuildSplash(Scene& scene) {
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "Canvas");
    GameObject& panel = UiBuilder::MakeGroup(canvas, "SplashPanel", "splash-background");
    UiBuilder::MakeText(panel, "Title", "Vornask Drift", UiPlace::At({0, 40}, {1400, 200})).fontSize = 120;
    UiBuilder::MakeText(panel, "Tagline", "Hold the slide.", UiPlace::At({0, -110}, {900, 80}));
    panel.AddComponent<SplashPanel>();
}

void FlowScenes::BuildPreload(Scene& scene) {
    // The game's name over the splash's background and a bar filling while the menu loads.
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "Canvas");
    GameObject& screen = UiBuilder::MakeGroup(canvas, "PreloadScreen", "splash-background");
    UiBuilder::MakeText(screen, "Title", "Vornask Drift", UiPlace::At({0, 40}, {1400, 200})).fontSize = 120;
    UiBuilder::MakeImage(screen, "ProgressFrame", "bar-frame", UiPlace::At({0, -150}, {900, 36})).raycastTarget = false;
    Image& bar = UiBuilder::MakeImage(screen, "ProgressBar", "bar-fill", UiPlace::At({0, -150}, {900, 36}));
    bar.color = UiPalette::kPrimary;
    bar.raycastTarget = false;
    // Starts empty, over a frame of the same place and size, so a full bar covers the frame
    // exactly.
    bar.fillAmount = 0.0f;
    SceneLoader& loader = scene.CreateObject("SceneLoader").AddComponent<SceneLoader>();
    loader.progressBar = &bar;
    loader.screen = &screen;
    // Belongs in a boot scene: in a scene that is entered again, this call would build the whole
    // set once more on each entry.
    PersistentObjects::Build(scene);
}

void FlowScenes::BuildMainMenu(Scene& scene) {
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "Canvas");

    GameObject& game = UiBuilder::MakeGroup(canvas, "Game");
    // While this group is off, the loading screen and the ads strip inside it stay out of sight
    // whatever their own switches say.
    game.SetActive(false);
    LoadScene& loading = LoadingScreenBuilder::Build(game);
    GameObject& ads = game.CreateChild("Ads");
    // Anchored to the bottom right corner. With the strip centred on its position, 30 units stay
    // free on both sides: 260 - 230 across and 90 - 60 up.
    UiBuilder::PlaceWidget(ads, {{1.0f, 0.0f}, {-260, 90}, {460, 120}, false});
    ads.SetActive(false);
    UiBuilder::MakeText(ads, "Text", "More games from Vornask", UiPlace::Fill());
    GoToMainMenu& opening = game.AddComponent<GoToMainMenu>();
    // The builder returns the component, but this field takes the object that carries it, which is
    // the screen to switch on.
    opening.LoadingScreen = &loading.GetGameObject();
    opening.Ads = &ads;

    GameObject& panel = UiBuilder::MakeGroup(canvas, "PrivacyPolicy", "dim-overlay");
    UiBuilder::MakeImage(panel, "Card", "rounded-panel", UiPlace::At({0, 0}, {1200, 720})).color = UiPalette::kCard;
    UiBuilder::MakeText(panel, "Title", "Privacy policy", UiPlace::At({0, 250}, {1000, 100})).fontSize = 64;
    UiBuilder::MakeText(panel, "Body", "We keep your progress on this computer. Read our privacy policy to learn more.",
                        UiPlace::At({0, 60}, {1000, 220}))
        .color = UiPalette::kBodyText;
    PrivacyPolicy& policy = panel.AddComponent<PrivacyPolicy>();
    policy.Game = &game;
    policy.policyLink = GameLinks::kPrivacyPolicy;
    UiBuilder::Bind(UiBuilder::MakeButton(panel, "Accept", "Accept", UiPlace::At({300, -220})), policy,
                    &PrivacyPolicy::OnClickContinueButton);
    Button& quit = UiBuilder::MakeButton(panel, "Quit", "Quit", UiPlace::At({-300, -220}));
    // Quit and the policy link are recoloured, so Accept alone keeps the builder's own colour.
    // This relies on MakeButton putting an Image on the button's own object.
    quit.GetComponent<Image>()->color = UiPalette::kSecondary;
    UiBuilder::Bind(quit, policy, &PrivacyPolicy::OnClickQuitButton);
    Button& link = UiBuilder::MakeButton(panel, "Policy", "Privacy Policy", UiPlace::At({0, -90}, {420, 80}));
    link.GetComponent<Image>()->color = UiPalette::kSecondary;
    UiBuilder::Bind(link, policy, &PrivacyPolicy::OnClickPrivayButton);
}

} // namespace vornask
