#pragma once
// SaveBlockedNotice: in the garage, tells the player once a run that progress cannot be
// saved, when the profile opened without writing (PrefDatabase::SavesBlocked: a full
// disk, or files that refuse writes). The message is a screen toast in the player's
// language; the run plays on with the profile as it was read.
#include <string>

#include "platform/core/Component.h"
#include "platform/prefs/PrefDatabase.h"

namespace vornask {

class SaveBlockedNotice : public Component {
    VORNASK_COMPONENT(SaveBlockedNotice)
public:
    struct Message {
        std::string english;
        std::string arabic; // logical order
    };

    void Start() override;

    // What the player reads for `block`; empty texts for None.
    static Message For(PrefDatabase::SaveBlock block);
};

} // namespace vornask
