#pragma once
// TvChannels: the channels of the garage TV. Each channel is a panel showing one track;
// stepping to a channel shows its panel alone, selects its drive scene on the TV and,
// for a track that must be bought, tells the TV which one the buy button means. Every
// time the TV view opens it starts again on the first channel, as the TV's own
// selection does.
#include <string>
#include <vector>

#include "garage/TVSwitch.h"
#include "platform/core/Component.h"

namespace vornask {

struct TvChannel {
    Ref<GameObject> panel;
    std::string scene;
    std::string track; // "b", "c", or empty for a free track
};

class TvChannels : public Component {
    VORNASK_COMPONENT(TvChannels, tv, current)
public:
    Ref<TVSwitch> tv;
    std::vector<TvChannel> channels;
    int current = 0;

    void OnEnable() override;
    void Next();
    void Previous();
    void Show(int index);
};

} // namespace vornask
