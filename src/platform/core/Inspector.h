#pragma once
// The inspector: every component lists its public fields in one macro line,
//
//     VORNASK_COMPONENT(ScoreManager, TotalScoreCounter, coinsdivider)
//
// which gives the component its type name, its copy (for Instantiate), the mask of the
// per-frame hooks it overrides, a way to write its fields (automation prints them as
// JSON, tests read them) and the re-pointing of its references when a hierarchy is
// copied. Field values go to a FieldSink; types the sink does not know are written by a
// WriteCustomField(FieldSink&, const char*, const T&) overload found next to the type.
// It reads fields; it is not a serializer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Ref.h"

namespace vornask {

class Component;

class FieldSink {
public:
    virtual ~FieldSink() = default;
    // name is null for the items of a list.
    virtual void Null(const char* name) = 0;
    virtual void Bool(const char* name, bool value) = 0;
    virtual void Int(const char* name, long long value) = 0;
    virtual void Float(const char* name, double value) = 0;
    virtual void String(const char* name, std::string_view value) = 0;
    virtual void BeginList(const char* name) = 0;
    virtual void EndList() = 0;
};

// "GameObjectName" for an object, "GameObjectName.TypeName" for a component.
std::string DescribeObject(const Object* object);

std::vector<std::string> SplitFieldNames(std::string_view list);

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> void WriteField(FieldSink& sink, const char* name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        sink.Bool(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        sink.Int(name, static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        sink.Int(name, static_cast<long long>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        sink.Float(name, static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        sink.String(name, std::string_view(value));
    } else if constexpr (IsRef<T>::value) {
        if (value) sink.String(name, DescribeObject(value.Get()));
        else sink.Null(name);
    } else if constexpr (IsVector<T>::value) {
        sink.BeginList(name);
        for (const auto& item : value) WriteField(sink, nullptr, item);
        sink.EndList();
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        sink.BeginList(name);
        for (int i = 0; i < T::length(); ++i) sink.Float(nullptr, value[i]);
        sink.EndList();
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        sink.BeginList(name);
        sink.Float(nullptr, value.x);
        sink.Float(nullptr, value.y);
        sink.Float(nullptr, value.z);
        sink.Float(nullptr, value.w);
        sink.EndList();
    } else {
        WriteCustomField(sink, name, value);
    }
}

template <class... F>
void WriteFieldList(FieldSink& sink, const std::vector<std::string>& names, const F&... fields) {
    std::size_t i = 0;
    (WriteField(sink, names[i++].c_str(), fields), ...);
}
inline void WriteFieldList(FieldSink&, const std::vector<std::string>&) {}

template <class T> void RemapField(const RefRemap& remap, T& field) {
    if constexpr (IsRef<T>::value) {
        field.Remap(remap);
    } else if constexpr (IsVector<T>::value) {
        if constexpr (IsRef<typename T::value_type>::value)
            for (auto& item : field) item.Remap(remap);
    }
}

template <class... F> void RemapFieldList(const RefRemap& remap, F&... fields) {
    (RemapField(remap, fields), ...);
}

enum HookBit : unsigned { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4 };

} // namespace vornask

#define VORNASK_OVERRIDES_HOOK(Self, Hook)                                                                   \
    (!std::is_same_v<decltype(&Self::Hook), void (::vornask::Component::*)()>)

#define VORNASK_COMPONENT(Type, ...)                                                                          \
public:                                                                                                       \
    static constexpr const char* kTypeName = #Type;                                                           \
    const char* TypeName() const override { return #Type; }                                                   \
    std::unique_ptr<::vornask::Component> Clone() const override { return std::make_unique<Type>(*this); }    \
    unsigned HookMask() const override {                                                                      \
        return (VORNASK_OVERRIDES_HOOK(Type, FixedUpdate) ? ::vornask::kHookFixedUpdate : 0u) |               \
               (VORNASK_OVERRIDES_HOOK(Type, Update) ? ::vornask::kHookUpdate : 0u) |                         \
               (VORNASK_OVERRIDES_HOOK(Type, LateUpdate) ? ::vornask::kHookLateUpdate : 0u);                  \
    }                                                                                                         \
    void WriteFields(::vornask::FieldSink& sink) const override {                                            \
        static const std::vector<std::string> names = ::vornask::SplitFieldNames(#__VA_ARGS__);              \
        ::vornask::WriteFieldList(sink, names __VA_OPT__(, ) __VA_ARGS__);                                    \
    }                                                                                                         \
    void RemapRefs([[maybe_unused]] const ::vornask::RefRemap& remap) override {                             \
        ::vornask::RemapFieldList(remap __VA_OPT__(, ) __VA_ARGS__);                                          \
    }
