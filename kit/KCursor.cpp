/*
 * Records the last shape and visibility asked for in atomics, then applies them through SDL when a
 * video device exists. System shapes are created on first use and cached in gSystem under a mutex.
 * A KCursor builds two bitmaps from its rows in create, which has to come before apply for the
 * drawn shape to appear.
 */
#include "kit/KCursor.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <mutex>

namespace {

std::atomic<int> gShape{K_CURSOR_ARROW};
std::atomic<bool> gShown{true};
std::mutex gSystemMutex;
std::array<SDL_Cursor*, K_CURSOR_DRAWN> gSystem{};

SDL_SystemCursor SdlShape(KSystemCursor shape) {
    switch (shape) {
    case K_CURSOR_HAND:
        return SDL_SYSTEM_CURSOR_HAND;
    case K_CURSOR_IBEAM:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case K_CURSOR_NO:
        return SDL_SYSTEM_CURSOR_NO;
    case K_CURSOR_SIZEALL:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case K_CURSOR_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case K_CURSOR_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case K_CURSOR_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case K_CURSOR_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case K_CURSOR_WAIT:
        return SDL_SYSTEM_CURSOR_WAIT;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

bool HaveVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

KCursor::~KCursor() {
    if (mCursor && HaveVideo()) {
        // A cursor still on screen gives way to the default one before it is freed.
        if (SDL_GetCursor() == mCursor) SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(mCursor);
    }
}

bool KCursor::create(const std::vector<std::string>& rows, int hotX, int hotY) {
    int h = static_cast<int>(rows.size());
    size_t longest = 0;
    for (const auto& r : rows)
        longest = std::max(longest, r.size());
    // Each bitmap row fills whole bytes: 9 characters give a width of 16. Rows that are all empty
    // give 0 and are refused below.
    int w = static_cast<int>((longest + 7) / 8 * 8);
    if (w == 0 || h == 0) return false;
    std::vector<Uint8> data(size_t(w / 8 * h)), mask(data.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < static_cast<int>(rows[size_t(y)].size()); ++x) {
            char c = rows[size_t(y)][size_t(x)];
            size_t byte = size_t(y * (w / 8) + x / 8);
            // The leftmost pixel is the high bit: x = 10 lands in the row's second byte as 0x20.
            Uint8 bit = static_cast<Uint8>(0x80 >> (x % 8));
            if (c == 'X') {
                data[byte] |= bit;
                // SDL draws data and mask both set as black, mask alone as white and neither as
                // transparent.
                mask[byte] |= bit;
            } else if (c == '.') {
                mask[byte] |= bit;
            }
        }
    mMade = true;
    // Without a video device there is no cursor to make; the kit still counts it as made.
    if (HaveVideo()) mCursor = SDL_CreateCursor(data.data(), mask.data(), w, h, hotX, hotY);
    return true;
}

void KCursor::apply() {
    // The shape is recorded even when no SDL cursor was made.
    gShape = K_CURSOR_DRAWN;
    if (mCursor) SDL_SetCursor(mCursor);
    kit::ShowSystemCursor(true);
}

namespace kit {

void SetSystemCursor(KSystemCursor shape) {
    // K_CURSOR_DRAWN has no system shape, so it becomes the arrow too; this also keeps the index
    // inside gSystem.
    if (shape < 0 || shape >= K_CURSOR_DRAWN) shape = K_CURSOR_ARROW;
    gShape = shape;
    if (HaveVideo()) {
        std::lock_guard<std::mutex> lock(gSystemMutex);
        SDL_Cursor*& cursor = gSystem[size_t(shape)];
        if (!cursor) cursor = SDL_CreateSystemCursor(SdlShape(shape));
        if (cursor) SDL_SetCursor(cursor);
    }
    ShowSystemCursor(true);
}

void ShowSystemCursor(bool show) {
    gShown = show;
    if (HaveVideo()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

KSystemCursor GetCursorShape() {
    return static_cast<KSystemCursor>(gShape.load());
}

bool IsSystemCursorShown() {
    return gShown.load();
}

} // namespace kit
