#pragma once
// LoadingScreenBuilder: the loading screen object every scene that changes scene holds:
// an inactive "LoadingScreen" with a LoadScene component, its progress bar, caption and
// continue button.
namespace vornask {

class GameObject;
class LoadScene;

class LoadingScreenBuilder {
public:
    static LoadScene& Build(GameObject& canvas);
};

} // namespace vornask
