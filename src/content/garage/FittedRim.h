#pragma once
// FittedRim: on the garage's rim templates. A rim copy put on a car's wheel mount sizes
// itself to the car's own rim (the mount's child "Rim") and hides it while fitted; when
// the last fitted copy goes, the car's own rim shows again.
#include "platform/core/Component.h"

namespace vornask {

class FittedRim : public Component {
    VORNASK_COMPONENT(FittedRim, designRadius, designWidth)
public:
    static constexpr const char* kOwnRim = "Rim";

    float designRadius = 0.25f; // metres, the template's rim
    float designWidth = 0.22f;  // metres

    void Awake() override;
    void OnDestroy() override;

private:
    GameObject* OwnRim() const;
    bool OtherFittedRim() const;
};

} // namespace vornask
