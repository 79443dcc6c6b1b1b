#pragma once
// ShelfPacker: places rectangles on horizontal shelves in a bin. A rectangle goes on the
// shelf that wastes the least height, or opens a new shelf below the last one. The bin
// can grow (shelves keep their places) or be emptied.
#include <optional>
#include <vector>

namespace vornask {

struct AtlasRect {
    int x = 0, y = 0;          // pixels from the top-left corner
    int width = 0, height = 0; // pixels
    bool operator==(const AtlasRect&) const = default;
    bool Overlaps(const AtlasRect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

class ShelfPacker {
public:
    ShelfPacker(int width, int height); // pixels

    // A free place for a width x height rectangle; nothing when the bin is full.
    std::optional<AtlasRect> Pack(int width, int height);
    // Makes the bin larger (never smaller); every placed rectangle stays where it is.
    void Grow(int width, int height);
    void Clear();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    struct Shelf {
        int y = 0;      // pixels
        int height = 0; // pixels
        int used = 0;   // pixels from the left already taken
    };

    int mWidth;
    int mHeight;
    int mNextShelfY = 0; // pixels: where the next shelf opens
    std::vector<Shelf> mShelves;
};

} // namespace vornask
