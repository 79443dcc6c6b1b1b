/*
 * Asks SDL on each call whether its video is running, so one object moves from its memory copy to
 * the system clipboard once a window exists.
 */
#include "platform/input/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace vornask {

bool SdlClipboard::SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool SdlClipboard::SetText(const std::string& text) {
    mText = text;
    if (!SystemClipboard()) return true; // headless: memory is the clipboard
    // SDL reads up to the first NUL, so "ab\0cd" would arrive as "ab".
    if (text.find('\0') != std::string::npos) {
        Log::Warning("Clipboard: a text with a NUL byte cannot go on the system clipboard");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Clipboard: the system clipboard refused the text: ", SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlClipboard::GetText() const {
    if (!SystemClipboard()) return mText;
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy = text;
    // SDL allocated this text, so SDL frees it, after the copy.
    SDL_free(text);
    return copy;
}

} // namespace vornask
