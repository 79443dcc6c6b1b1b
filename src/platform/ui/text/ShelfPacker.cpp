/*
 * Fills a bin shelf by shelf: Pack advances the used width of one shelf, or opens a new one at
 * mNextShelfY, and nothing but Clear gives space back.
 */
#include "platform/ui/text/ShelfPacker.h"

#include <algorithm>

namespace vornask {

ShelfPacker::ShelfPacker(int width, int height) : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)) {}

std::optional<AtlasRect> ShelfPacker::Pack(int width, int height) {
    if (width <= 0 || height <= 0 || width > mWidth || height > mHeight) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : mShelves)
        if (shelf.height >= height && shelf.used + width <= mWidth && (!best || shelf.height < best->height))
            best = &shelf;
    // A shelf much taller than the glyph wastes space: open a new one when there is room.
    bool wasteful = best && best->height > height + height / 2 + 2;
    // For a height of 10, a shelf up to 17 high is accepted and one of 18 counts as wasteful. If
    // no new shelf fits below, the wasteful one is still used.
    if ((!best || wasteful) && mNextShelfY + height <= mHeight) {
        mShelves.push_back({mNextShelfY, height, 0});
        mNextShelfY += height;
        best = &mShelves.back();
    }
    if (!best) return std::nullopt;
    AtlasRect place{best->used, best->y, width, height};
    best->used += width;
    return place;
}

void ShelfPacker::Grow(int width, int height) {
    mWidth = std::max(mWidth, width);
    mHeight = std::max(mHeight, height);
}

void ShelfPacker::Clear() {
    mShelves.clear();
    mNextShelfY = 0;
}

} // namespace vornask
