#pragma once
// LoadCp: a remote promotion button. OpenLink opens the target link of the remote
// switches' cross-promotion entry CpID (fetched at start, cpManager) and reports an
// analytics event named by the link. An entry outside the list, or no switches, opens
// nothing.
#include <cstdint>

#include "platform/core/Component.h"

namespace vornask {

class LoadCp : public Component {
    VORNASK_COMPONENT(LoadCp, CpID)
public:
    std::int32_t CpID = 0; // index into cpManager's entries

    void OpenLink();
};

} // namespace vornask
