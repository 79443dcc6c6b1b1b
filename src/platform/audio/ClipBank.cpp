/*
 * Keeps one slot per clip in a process-wide store and fills it on first request by calling
 * ClipSynth. The getters pick a slot and a maker, and Get does the once-only work. Preload ignores
 * the returned clips because filling the slots is its purpose.
 */
#include "platform/audio/ClipBank.h"

#include <array>
#include <mutex>

namespace vornask {
namespace {

// Impacts come last so that kImpact0 + variant indexes them and kSlotCount grows with their
// number.
enum Slot : std::size_t {
    kEngineLow,
    kEngineHigh,
    kSqueal,
    kClick,
    kMenuMusic,
    kDriveMusic,
    kImpact0,
    kSlotCount = kImpact0 + ClipSynth::kImpactVariants
};

// Each slot is made once; synthesis of different slots may run at the same time.
struct Store {
    std::array<std::once_flag, kSlotCount> once;
    std::array<ClipBank::ClipPtr, kSlotCount> clips;
};

Store& TheStore() {
    static Store store;
    return store;
}

template <class Make> ClipBank::ClipPtr Get(std::size_t slot, Make make) {
    Store& store = TheStore();
    // Concurrent callers of one slot wait here until its clip is stored; if make throws, the flag
    // stays unset and the next call tries again.
    std::call_once(store.once[slot], [&] { store.clips[slot] = make(); });
    return store.clips[slot];
}

int WrapImpact(int variant) {
    // A C++ remainder keeps the dividend's sign: with 4 variants, -1 % 4 is -1, and adding 4 gives
    // 3.
    return ((variant % ClipSynth::kImpactVariants) + ClipSynth::kImpactVariants) % ClipSynth::kImpactVariants;
}

} // namespace

ClipBank::ClipPtr ClipBank::EngineLoop(EngineTone tone) {
    const Slot slot = tone == EngineTone::High ? kEngineHigh : kEngineLow;
    return Get(slot, [tone] { return ClipSynth::EngineLoop(tone); });
}

ClipBank::ClipPtr ClipBank::SquealLoop() { return Get(kSqueal, [] { return ClipSynth::SquealLoop(); }); }

ClipBank::ClipPtr ClipBank::Impact(int variant) {
    const int v = WrapImpact(variant);
    return Get(kImpact0 + static_cast<std::size_t>(v), [v] { return ClipSynth::Impact(v); });
}

ClipBank::ClipPtr ClipBank::Click() { return Get(kClick, [] { return ClipSynth::Click(); }); }
ClipBank::ClipPtr ClipBank::MenuMusic() { return Get(kMenuMusic, [] { return ClipSynth::MenuMusic(); }); }
ClipBank::ClipPtr ClipBank::DriveMusic() { return Get(kDriveMusic, [] { return ClipSynth::DriveMusic(); }); }

void ClipBank::Preload() {
    EngineLoop(EngineTone::Low);
    EngineLoop(EngineTone::High);
    SquealLoop();
    Click();
    MenuMusic();
    DriveMusic();
    for (int v = 0; v < ClipSynth::kImpactVariants; ++v) Impact(v);
}

} // namespace vornask
