#pragma once
// ShapeCache: shaped results by (text, options), least recently used dropped first, so
// that labels whose text did not change are not shaped again each frame.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/text/ShapedText.h"
#include "platform/ui/text/TextOptions.h"

namespace vornask {

class ShapeCache {
public:
    explicit ShapeCache(std::size_t capacity = 4096); // entries
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The cached result, marked as recently used; null when absent.
    std::shared_ptr<const ShapedText> Find(std::string_view text, const TextOptions& options);
    // Stores a result (replacing one with the same key), dropping the least recently
    // used entry when full.
    void Insert(std::string_view text, const TextOptions& options, std::shared_ptr<const ShapedText> shaped);
    void Clear();

    std::size_t Size() const { return mEntries.size(); }
    std::size_t Capacity() const { return mCapacity; }
    std::uint64_t Hits() const { return mHits; }
    std::uint64_t Misses() const { return mMisses; }

private:
    // A key that reads the text and options it points at (the stored entry's, or the
    // caller's during a lookup).
    struct KeyView {
        std::string_view text;
        const TextOptions* options;
        std::size_t hash;
        bool operator==(const KeyView& other) const {
            return hash == other.hash && text == other.text && *options == *other.options;
        }
    };
    struct KeyHash {
        std::size_t operator()(const KeyView& key) const { return key.hash; }
    };
    struct Entry {
        std::string text;
        TextOptions options;
        std::size_t hash;
        std::shared_ptr<const ShapedText> shaped;
    };
    using EntryList = std::list<Entry>;

    static std::size_t Hash(std::string_view text, const TextOptions& options);

    std::size_t mCapacity;
    EntryList mEntries; // most recently used first
    std::unordered_map<KeyView, EntryList::iterator, KeyHash> mIndex;
    std::uint64_t mHits = 0;
    std::uint64_t mMisses = 0;
};

} // namespace vornask
