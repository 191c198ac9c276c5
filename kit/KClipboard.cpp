/*
 * Keeps a process-local copy of each text set and falls back to it when SDL's clipboard is
 * unavailable, fails or is empty.
 */
#include "kit/KClipboard.h"

#include <SDL.h>

#include <mutex>

namespace kit {

namespace {
std::mutex gClipboardMutex;
std::string gLocalText;

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
} // namespace

void SetClipboardText(const std::string& utf8) {
    {
        std::lock_guard<std::mutex> lock(gClipboardMutex);
        gLocalText = utf8;
    }
    if (SystemClipboard()) SDL_SetClipboardText(utf8.c_str());
}

std::string GetClipboardText() {
    if (SystemClipboard()) {
        if (char* text = SDL_GetClipboardText()) {
            std::string out = text;
            // SDL allocated this text, so it is copied first and then released with SDL_free.
            SDL_free(text);
            if (!out.empty()) return out;
        }
    }
    std::lock_guard<std::mutex> lock(gClipboardMutex);
    return gLocalText;
}

} // namespace kit
