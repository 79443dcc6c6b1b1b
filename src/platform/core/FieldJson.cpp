/*
 * Turns a component's fields into JSON by letting WriteFields drive a sink, which fills one object
 * key by key and keeps a stack of the lists still open. Looking up a single field runs the same
 * full conversion first.
 */
#include "platform/core/FieldJson.h"

#include <vector>

#include "platform/core/Component.h"

namespace vornask {
namespace {

// Builds a JSON object; lists nest as arrays.
class JsonSink final : public FieldSink {
public:
    nlohmann::json result = nlohmann::json::object();

    void Null(const char* name) override { Put(name, nullptr); }
    void Bool(const char* name, bool value) override { Put(name, value); }
    void Int(const char* name, long long value) override { Put(name, value); }
    void Float(const char* name, double value) override { Put(name, value); }
    void String(const char* name, std::string_view value) override { Put(name, std::string(value)); }
    void BeginList(const char* name) override { mStack.push_back({name ? name : "", nlohmann::json::array()}); }
    void EndList() override {
        // The frame leaves the stack before Put runs, so the finished array lands in the enclosing
        // list, or in result when no list is open.
        Frame done = std::move(mStack.back());
        mStack.pop_back();
        Put(done.name.empty() ? nullptr : done.name.c_str(), std::move(done.value));
    }

private:
    struct Frame {
        std::string name;
        nlohmann::json value;
    };
    void Put(const char* name, nlohmann::json value) {
        // Inside a list the name is ignored. A vec2 field "size" of (3, 4) opens an empty array,
        // takes both numbers and ends as result["size"] = [3.0, 4.0].
        if (!mStack.empty()) mStack.back().value.push_back(std::move(value));
        else if (name) result[name] = std::move(value);
    }
    std::vector<Frame> mStack;
};

} // namespace

nlohmann::json FieldsToJson(const Component& component) {
    JsonSink sink;
    component.WriteFields(sink);
    return sink.result;
}

std::optional<nlohmann::json> ReadField(const Component& component, std::string_view field) {
    nlohmann::json all = FieldsToJson(component);
    auto it = all.find(std::string(field));
    if (it == all.end()) return std::nullopt;
    // A listed field that holds null is still found, so it gives a JSON null and not nullopt.
    return *it;
}

} // namespace vornask
