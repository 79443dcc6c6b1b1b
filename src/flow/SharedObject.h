#pragma once
// SharedObject: the record that carries the chosen car and its wheel settings from the
// garage into a drive. One for the run; it survives scene loads.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class SharedObject : public Component {
    VORNASK_COMPONENT(SharedObject, CarIndex, CarSuspension, CarCamber, CarRimsIndex)
public:
    static inline RunStatic<Ref<SharedObject>> _instance;
    static SharedObject* Instance() { return _instance->Get(); }

    std::int32_t CarIndex = 0;
    float CarSuspension = 0.0f; // metres
    float CarCamber = 0.0f;     // degrees
    std::int32_t CarRimsIndex = 0;

    void Awake() override;
    void Start() override;
};

} // namespace vornask
