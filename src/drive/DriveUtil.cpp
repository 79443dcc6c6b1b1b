/*
 * Stateless helpers that pass over empty references, so callers need not test each widget or
 * object first.
 */
#include "drive/DriveUtil.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace vornask {

GameObject& DriveUtil::EnteringObject(Collider& other) {
    if (Rigidbody* body = other.AttachedRigidbody()) return body->GetGameObject();
    return other.GetGameObject();
}

bool DriveUtil::IsPlayer(Collider& other) { return EnteringObject(other).CompareTag("Player"); }

std::int32_t DriveUtil::ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    // std::from_chars takes a minus sign but neither spaces nor a plus, hence the loop above. It
    // stops at the first non-digit, so " +12x" gives 12.
    std::int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 32 bits is an error too and gives 0, not the nearest limit.
    return result.ec == std::errc() ? value : 0;
}

std::int32_t DriveUtil::TextInt(const Ref<Text>& label) { return label ? ParseInt(label->text) : 0; }

void DriveUtil::SetText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

void DriveUtil::SetColor(const Ref<Text>& label, const Color& color) {
    if (Text* t = label.Get()) t->color = color;
}

void DriveUtil::SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

std::int32_t DriveUtil::WrapAdd(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++, while unsigned sums wrap: 2147483647 + 1 comes out as
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t DriveUtil::WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace vornask
