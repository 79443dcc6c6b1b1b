#pragma once
// DriveUtil: the small look-ups the drive components share: which object a trigger's
// visitor belongs to, and reading and writing the numbers the HUD texts show.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace vornask {

class Collider;
class GameObject;
class Text;

// The tag of the player car's root object.
inline constexpr const char* kPlayerTag = "Player";

class DriveUtil {
public:
    // The object of the body a collider belongs to (the car's root for any of its
    // colliders), or the collider's own object when it has no body.
    static GameObject& EnteringObject(Collider& other);
    // True when the visitor is the player car (its body's object is tagged "Player").
    static bool IsPlayer(Collider& other);

    // Leading decimal integer of a text ("123", "-4"); 0 when there is none.
    static std::int32_t ParseInt(std::string_view text);
    // The integer a text widget shows; 0 when the widget is missing.
    static std::int32_t TextInt(const Ref<Text>& label);
    // Missing widgets and objects are skipped.
    static void SetText(const Ref<Text>& label, std::string text);
    static void SetColor(const Ref<Text>& label, const Color& color);
    static void SetActive(const Ref<GameObject>& object, bool active);

    // 32-bit integer arithmetic that wraps instead of overflowing.
    static std::int32_t WrapAdd(std::int32_t a, std::int32_t b);
    static std::int32_t WrapMul(std::int32_t a, std::int32_t b);
};

} // namespace vornask
