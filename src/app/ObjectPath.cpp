/*
 * Turns the text of an automation command into one scene object or a message saying what was
 * missing. Resolve looks at the start of the text and passes the rest to a search by component
 * type, by shown label or by name path. The first two walk the engine's objects and keep the first
 * match, while the name search asks the engine directly. A result carries either an object or an
 * error, not both.
 */
#include "app/ObjectPath.h"

#include "platform/core/Engine.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/TextDisplay.h"

namespace vornask {
namespace {

bool HasInteractableTarget(const GameObject& object) {
    for (const auto& c : object.Components()) {
        auto* target = dynamic_cast<const PointerTarget*>(c.get());
        if (target && c->IsActiveAndEnabled() && target->IsInteractable()) return true;
    }
    return false;
}

// Searches depth first and needs an exact match, case included. An inactive object hides its whole
// subtree from the search.
bool ShowsLabel(const GameObject& object, std::string_view label) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& c : object.Components()) {
        auto* text = dynamic_cast<const TextDisplay*>(c.get());
        if (text && c->IsActiveAndEnabled() && text->ShownText() == label) return true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (ShowsLabel(object.Child(i), label)) return true;
    return false;
}

} // namespace

ObjectPathResult ObjectPath::Resolve(const Engine& engine, std::string_view path) {
    if (path.empty()) return {nullptr, "empty path"};
    if (path.front() == '@') return ResolveType(engine, path.substr(1));
    if (path.starts_with("text:")) return ResolveLabel(engine, path.substr(5));
    return ResolveNames(engine, path);
}

ObjectPathResult ObjectPath::ResolveNames(const Engine& engine, std::string_view path) {
    if (GameObject* found = engine.FindByPath(path)) return {found, {}};
    // Report the longest prefix that exists, so a typo is easy to find.
    std::string_view prefix = path;
    // For 'Canvas/Menu/Pley' this tries 'Canvas/Menu', then 'Canvas'. Running out of slashes means
    // that not even the root was found.
    while (true) {
        auto slash = prefix.rfind('/');
        if (slash == std::string_view::npos) break;
        prefix = prefix.substr(0, slash);
        if (engine.FindByPath(prefix))
            return {nullptr, "no object at '" + std::string(path) + "'; '" + std::string(prefix) + "' exists"};
    }
    std::string root(path.substr(0, path.find('/')));
    return {nullptr, "no object at '" + std::string(path) + "'; no scene root is named '" + root + "'"};
}

ObjectPathResult ObjectPath::ResolveType(const Engine& engine, std::string_view type) {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        // The walk is not stopped after a match, so the `!found` test is what keeps the first one.
        if (!found && o.ActiveInHierarchy() && o.FindComponentByTypeName(type)) found = &o;
    });
    if (found) return {found, {}};
    return {nullptr, "no active object carries a " + std::string(type)};
}

ObjectPathResult ObjectPath::ResolveLabel(const Engine& engine, std::string_view label) {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        // The target must sit on the object itself, while the label may be in a child. The
        // recursive text search comes last because it costs the most.
        if (!found && o.ActiveInHierarchy() && HasInteractableTarget(o) && ShowsLabel(o, label)) found = &o;
    });
    if (found) return {found, {}};
    return {nullptr, "no active, interactable widget shows '" + std::string(label) + "'"};
}

} // namespace vornask
