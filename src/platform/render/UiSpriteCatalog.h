#pragma once
// UiSpriteCatalog: the sprite names widgets use and the shapes that draw them. An empty
// name is a plain rectangle; a name the game does not draw falls back to the rounded
// panel, and the log says so once for each such name.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/UiSprite.h"

namespace vornask {

class UiSpriteCatalog {
public:
    UiSpriteCatalog();

    const UiSprite& Find(const std::string& name);

private:
    std::unordered_map<std::string, UiSprite> mSprites;
    std::unordered_set<std::string> mReported;
    UiSprite mFallback;
};

} // namespace vornask
