#pragma once
// SynthNoise: a small seeded white-noise generator (xorshift32) for clip synthesis, so
// every clip comes out the same on every run.
#include <cstdint>

namespace vornask {

class SynthNoise {
public:
    explicit SynthNoise(std::uint32_t seed) : mState(seed ? seed : 0x9E3779B9u) {}

    // Uniform in [-1, 1).
    float Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return static_cast<float>(mState) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t mState;
};

} // namespace vornask
