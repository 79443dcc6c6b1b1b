#pragma once

namespace vornask {

// What a voice is doing, as its owner asked (a clip that ended reads Stopped).
enum class VoiceState { Stopped, Playing, Paused };

} // namespace vornask
