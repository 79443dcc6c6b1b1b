#pragma once
// Animator: bool and trigger parameters driving small named tweens of a widget's
// position, scale and colour. A tween plays when its condition becomes true: a bool
// parameter reaching a value, or a trigger being set (triggers reset when consumed).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace vornask {

struct AnimatorTween {
    std::string name;
    std::string parameter;
    bool whenTrue = true;      // bool parameters: the value that plays this tween
    float duration = 0.2f;     // seconds, unscaled when `realTime`
    bool realTime = true;      // menus animate while the game is paused
    std::optional<glm::vec2> anchoredPosition; // canvas units
    std::optional<glm::vec3> scale;
    std::optional<Color> color; // of the object's Image
};

class Animator : public Component {
    VORNASK_COMPONENT(Animator, currentTween)
public:
    std::string currentTween;
    std::vector<AnimatorTween> tweens;

    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    void SetTrigger(const std::string& parameter);
    void ResetTrigger(const std::string& parameter);

    void Update() override;

private:
    void Play(const AnimatorTween& tween);
    void Apply(float t);

    std::map<std::string, bool> mBools;
    const AnimatorTween* mPlaying = nullptr;
    float mElapsed = 0.0f;
    glm::vec2 mFromPosition{0.0f};
    glm::vec3 mFromScale{1.0f};
    Color mFromColor;
};

} // namespace vornask
