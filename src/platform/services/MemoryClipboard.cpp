/*
 * Replaces the kept text and counts the copy, unless refusing.
 */
#include "platform/services/MemoryClipboard.h"

namespace vornask {

bool MemoryClipboard::SetText(const std::string& text) {
    if (refuse) return false;
    mText = text;
    ++mCopies;
    return true;
}

} // namespace vornask
