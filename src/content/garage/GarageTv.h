#pragma once
// GarageTv: the controls of the TV view (the controller's TVUI), on their own canvas over
// the TV: the three channels, one track each (channel 1 "MainGameSceneCityBig", free;
// channel 2 "MainGameScene", track "b"; channel 3 "MainGameSceneCity", track "c"), a play
// button per channel, a lock overlay with its buy button over each track not yet bought
// (it covers the channel's play button), channel arrows, the player's cash, the
// channel-change flicker, the popup for too little cash and the way back to the car.
// The TV view's English texts are listed with a LanguageRepresnter on the canvas.
#include "content/garage/GarageTexts.h"

namespace vornask {

class Scene;
class Texture;
class TVSwitch;
class UIManager;

class GarageTv {
public:
    struct Track {
        const char* scene;
        const char* file;   // the track file in assets/tracks
        const char* letter; // "" for the free track
        Words name;
        int price;
    };
    static const std::vector<Track>& Tracks();
    // The channels' track maps, in channel order (worker thread).
    static std::vector<std::shared_ptr<Texture>> PrepareMaps();

    // Returns the TV view's root (hidden until the TV opens).
    static GameObject& Build(Scene& scene, UIManager& garage, GarageTexts& texts, GameObject& loadingScreen,
                             const std::vector<std::shared_ptr<Texture>>& maps);

private:
    static GameObject& Channel(GameObject& screen, int number, const Track& track, TVSwitch& tv, GarageTexts& texts,
                               std::shared_ptr<Texture> map);
};

} // namespace vornask
