#pragma once
// Services: the run's facilities (preference stores, ad networks, links, device, ...)
// registered by type. Game code asks for the interface it needs; absent means "skip".
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace vornask {

class Services {
public:
    template <class T> void Set(std::shared_ptr<T> service) { mServices[typeid(T)] = std::move(service); }
    template <class T> T* Get() const {
        auto it = mServices.find(typeid(T));
        return it == mServices.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> std::shared_ptr<T> GetShared() const {
        auto it = mServices.find(typeid(T));
        return it == mServices.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T> void Remove() { mServices.erase(typeid(T)); }
    void Clear() { mServices.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> mServices;
};

} // namespace vornask
