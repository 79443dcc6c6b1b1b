/*
 * Keeps shaped texts in a recency list, with a hash index whose keys point into the list's own
 * entries. Find() and Insert() move the entry they touch to the front, and a full cache drops the
 * one at the back. An entry's text and options must stay unchanged while it is indexed, and its
 * index key must go before the entry does.
 */
#include "platform/ui/text/ShapeCache.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace vornask {
namespace {

void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); }

} // namespace

// At least one entry, because Insert() reads the back of the list when it is full.
ShapeCache::ShapeCache(std::size_t capacity) : mCapacity(std::max<std::size_t>(capacity, 1)) {
    mIndex.reserve(mCapacity);
}

std::size_t ShapeCache::Hash(std::string_view text, const TextOptions& options) {
    std::size_t seed = std::hash<std::string_view>{}(text);
    Mix(seed, std::bit_cast<std::uint32_t>(options.pixelSize));
    Mix(seed, std::bit_cast<std::uint32_t>(options.maxWidth));
    Mix(seed, static_cast<std::size_t>(options.direction) * 7 + static_cast<std::size_t>(options.align));
    Mix(seed, std::hash<std::string>{}(options.language));
    Mix(seed, options.presentationFormsAreVisual ? 1 : 0);
    return seed;
}

std::shared_ptr<const ShapedText> ShapeCache::Find(std::string_view text, const TextOptions& options) {
    auto found = mIndex.find(KeyView{text, &options, Hash(text, options)});
    if (found == mIndex.end()) {
        ++mMisses;
        return nullptr;
    }
    ++mHits;
    // Splicing relinks the node without moving it, so the stored iterator and key pointers stay
    // valid.
    mEntries.splice(mEntries.begin(), mEntries, found->second);
    return found->second->shaped;
}

void ShapeCache::Insert(std::string_view text, const TextOptions& options, std::shared_ptr<const ShapedText> shaped) {
    std::size_t hash = Hash(text, options);
    if (auto found = mIndex.find(KeyView{text, &options, hash}); found != mIndex.end()) {
        found->second->shaped = std::move(shaped);
        mEntries.splice(mEntries.begin(), mEntries, found->second);
        return;
    }
    if (mEntries.size() >= mCapacity) {
        const Entry& oldest = mEntries.back();
        // Erased before pop_back(), since the lookup reads the text and options of that entry.
        mIndex.erase(KeyView{oldest.text, &oldest.options, oldest.hash});
        mEntries.pop_back();
    }
    mEntries.push_front(Entry{std::string(text), options, hash, std::move(shaped)});
    const Entry& stored = mEntries.front();
    // The key views the stored copy, as the caller's text and options may be gone after this call.
    mIndex.emplace(KeyView{stored.text, &stored.options, stored.hash}, mEntries.begin());
}

// Results that callers still hold stay alive through their shared pointers; the hit and miss
// counts go on.
void ShapeCache::Clear() {
    mIndex.clear();
    mEntries.clear();
}

} // namespace vornask
