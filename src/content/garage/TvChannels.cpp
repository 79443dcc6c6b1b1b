/*
 * Keeps one channel's panel active and passes the choice to the TV. Next and Previous wrap round
 * the list through Show, which switches the panels even when no TV is set.
 */
#include "content/garage/TvChannels.h"

namespace vornask {

void TvChannels::OnEnable() {
    // The TV falls back to its first, free track each time it is shown: so do the panels.
    current = 0;
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].panel) channels[i].panel->SetActive(i == 0);
}

void TvChannels::Next() {
    if (channels.empty()) return;
    Show((current + 1) % static_cast<int>(channels.size()));
    if (tv) tv->NextChannel();
}

void TvChannels::Previous() {
    if (channels.empty()) return;
    int count = static_cast<int>(channels.size());
    // Adding count keeps the remainder from going negative: at channel 0 of 3, (0 + 3 - 1) % 3 =
    // 2, the last one.
    Show((current + count - 1) % count);
    if (tv) tv->PreviousChannel();
}

void TvChannels::Show(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= channels.size()) return;
    current = index;
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].panel) channels[i].panel->SetActive(static_cast<int>(i) == index);
    if (!tv) return;
    const TvChannel& channel = channels[index];
    tv->SelectChannel(channel.scene);
    if (channel.track == "b") tv->trackb();
    else if (channel.track == "c") tv->trackc();
}

} // namespace vornask
