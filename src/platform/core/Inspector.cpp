/*
 * Supplies the text side of the inspector: readable labels for references, and field names cut
 * from the macro's argument text.
 */
#include "platform/core/Inspector.h"

#include "platform/core/GameObject.h"

namespace vornask {

std::string DescribeObject(const Object* object) {
    if (!object) return {};
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->Name();
    if (auto* c = dynamic_cast<const Component*>(object)) return c->GetGameObject().Name() + "." + c->TypeName();
    return {};
}

// Blanks are dropped and empty items skipped, so "a, b" gives "a" and "b". The order must stay as
// written, because WriteFieldList pairs names with values by index.
std::vector<std::string> SplitFieldNames(std::string_view list) {
    std::vector<std::string> names;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) names.push_back(current);
        current.clear();
    };
    for (char ch : list) {
        if (ch == ',') flush();
        else if (ch != ' ' && ch != '\t' && ch != '\n') current += ch;
    }
    flush();
    return names;
}

} // namespace vornask
