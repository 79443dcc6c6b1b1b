/*
 * Claims the shared instance on waking and looks the audio source up on each call.
 */
#include "settings/MusicPlayers.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"

namespace vornask {

void MusicPlayers::Awake() { ClaimSingleton(_instance, *this); }

AudioSource* MusicPlayers::Music() const { return GetComponent<AudioSource>(); }

} // namespace vornask
