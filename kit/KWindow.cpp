/*
 * Opens an SDL window or a memory surface with a renderer on it, and manages the state that
 * drawing shares: world matrix, clip, render target and the set of registered textures. Both ways
 * of opening start with close() and end in openRenderer(), which resets that state and makes the
 * object the current window. Clip changes are only recorded and marked dirty; applyClip() hands
 * them to SDL later, and steps that disturb SDL's clip mark it dirty again. close() tells the
 * registered textures first, then frees the renderer before the window or surface it draws on.
 */
#include "kit/KWindow.h"

#include "kit/KGraphic.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

// The window last opened or made current. It is atomic, so getCurrent() can be called from other
// threads, but it owns nothing.
std::atomic<KWindow*> gCurrentWindow{nullptr};

// Returns the driver's index, or -1 when SDL wasn't built with it; SDL_CreateRenderer takes -1 as
// "the first driver that supports the flags".
int FindRenderDriver(const char* name) {
    int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

} // namespace

KWindow::KWindow(int rendererKind)
    : mKind(rendererKind), mEvents([this](KInputEvent& event) {
          if (mCallback && event.type != K_EVENT_NONE) mCallback(&event);
      }) {}

KWindow::~KWindow() {
    close();
}

KWindow* KWindow::getCurrent() {
    return gCurrentWindow.load();
}

bool KWindow::createGameWindow(int width, int height, int depth, bool windowed, const std::string& title,
                               bool waitForVSync) {
    close();
    mLastError.clear();
    if (mKind == K_DIRECTX9 || mKind == K_DIRECTX8) {
        mLastError = "not available";
        return false;
    }
    if (width <= 0 || height <= 0) {
        mLastError = "bad window size";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mLastError = SDL_GetError();
        return false;
    }
    // Remembered so that close() balances this SDL_InitSubSystem with exactly one
    // SDL_QuitSubSystem.
    mVideoInit = true;
    // A full-screen window is made as a window first and shown once it covers the display.
    Uint32 flags = windowed ? 0 : SDL_WINDOW_HIDDEN;
    mFullScreen = false;
    mEvents.setQuitRequested(false);

    if (mKind == K_OPENGL) {
        mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags | SDL_WINDOW_OPENGL);
        int driver = FindRenderDriver("opengl");
        if (mWindow && driver >= 0) {
            // SDL_RENDERER_TARGETTEXTURE asks for a renderer that can draw into textures, which
            // bindTarget() needs.
            Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (waitForVSync) rflags |= SDL_RENDERER_PRESENTVSYNC;
            mRenderer = SDL_CreateRenderer(mWindow, driver, rflags);
            if (mRenderer) mRendererName = "opengl";
        }
        // A window left without a renderer is dropped here, so that the fallback below makes a
        // fresh one without the OpenGL flag and doesn't leak this one.
        if (!mRenderer && mWindow) {
            SDL_DestroyWindow(mWindow);
            mWindow = nullptr;
        }
    }
    if (!mRenderer) {
        // The software renderer: the fallback of the OpenGL kind, and the only one that the
        // dummy video driver of headless runs offers.
        mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (mWindow) {
            mRenderer = SDL_CreateRenderer(mWindow, FindRenderDriver("software"), SDL_RENDERER_SOFTWARE);
            if (mRenderer) mRendererName = "software";
        }
    }
    if (!mRenderer) {
        // The text is taken before close(), whose own SDL calls could replace it.
        mLastError = SDL_GetError();
        close();
        return false;
    }
    // The size is stored before coverDisplay(), because restoreWindowed() goes back to it if full
    // screen is refused. The window is shown either way.
    mWidth = width;
    mHeight = height;
    if (!windowed) {
        coverDisplay(true);
        SDL_ShowWindow(mWindow);
    }
    return openRenderer(width, height, waitForVSync);
}

// Switches between covering the display and the windowed size. mFullScreen changes only after SDL
// has accepted the switch, so it keeps its old value on failure.
bool KWindow::coverDisplay(bool fullScreen) {
    if (fullScreen) {
        // The window first covers the display by itself: where no window manager runs, nothing
        // else would move it or size it, and SDL would still take it for display-sized.
        SDL_Rect bounds;
        int display = SDL_GetWindowDisplayIndex(mWindow);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowBordered(mWindow, SDL_FALSE);
            SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
            SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
        }
        // A window manager is asked for full screen proper (above its panels, its own focus).
        if (SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            // Undoes the borderless, display-sized state set above, so a refusal leaves an
            // ordinary window.
            restoreWindowed();
            return false;
        }
        mFullScreen = true;
        return true;
    }
    if (SDL_SetWindowFullscreen(mWindow, 0) != 0) return false;
    // Size and position are restored after full screen has been left, since SDL wouldn't apply
    // them to a full-screen window straight away.
    restoreWindowed();
    mFullScreen = false;
    return true;
}

void KWindow::restoreWindowed() {
    SDL_SetWindowBordered(mWindow, SDL_TRUE);
    SDL_SetWindowSize(mWindow, mWidth, mHeight);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Needs neither a window nor the video subsystem: the software renderer draws straight into
// mSurface, which must therefore outlive it.
bool KWindow::createOffscreen(int width, int height) {
    close();
    mLastError.clear();
    if (!kit::IsPictureSizeAllowed(width, height)) {
        mLastError = "bad target size";
        return false;
    }
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        mLastError = SDL_GetError();
        close();
        return false;
    }
    mRendererName = "software";
    return openRenderer(width, height, false);
}

bool KWindow::openRenderer(int width, int height, bool) {
    mWidth = width;
    mHeight = height;
    // With a logical size SDL scales drawing to fit the real window and keeps the proportions, so
    // coordinates stay in width x height units at any window size.
    if (mAspectCorrection && mWindow) SDL_RenderSetLogicalSize(mRenderer, width, height);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    mWorld = KMatrix4::identity();
    mWorldIdentity = true;
    mClipOn = false;
    // Marked dirty although no clip is set, so that the first applyClip() brings SDL into line
    // with mClipOn.
    mClipDirty = true;
    mTarget = nullptr;
    gCurrentWindow.store(this);
    return true;
}

void KWindow::makeCurrent() {
    if (mRenderer) gCurrentWindow.store(this);
}

// The smallest of the kit's own limit and the renderer's two limits, so a square of this side
// fits. Without a renderer the kit's limit stands alone.
int KWindow::getMaxTextureSize() const {
    int side = kit::kMaxPictureSide;
    SDL_RendererInfo info;
    if (mRenderer && SDL_GetRendererInfo(mRenderer, &info) == 0) {
        // A renderer that names no limit (the software one) has none of its own.
        if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    }
    return side;
}

// The order matters: destroying the renderer also destroys its textures, so the graphics have to
// hear of it first. Each handle is cleared once freed, so a repeated call, as from the destructor,
// finds nothing left to do.
void KWindow::close() {
    if (mRenderer && mTarget) SDL_SetRenderTarget(mRenderer, nullptr);
    mTarget = nullptr;
    releaseTextures();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mSurface) SDL_FreeSurface(mSurface);
    mSurface = nullptr;
    if (mVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mVideoInit = false;
    mTarget = nullptr;
    mRendererName.clear();
    // Clears the current window only if it is still this one, so closing an old window doesn't
    // unset a newer one. The exchange overwrites its expected value on failure, hence the local
    // copy.
    KWindow* self = this;
    gCurrentWindow.compare_exchange_strong(self, nullptr);
}

void KWindow::releaseTextures() {
    std::vector<KGraphic*> textures;
    {
        // The set is copied and emptied under the lock, but the graphics are called after its
        // release: one that calls unregisterTexture() in response would otherwise deadlock on the
        // same mutex.
        std::lock_guard<std::mutex> lock(mTexturesMutex);
        textures.assign(mTextures.begin(), mTextures.end());
        mTextures.clear();
    }
    for (KGraphic* t : textures)
        t->onWindowClosed();
}

void KWindow::registerTexture(KGraphic* texture) {
    std::lock_guard<std::mutex> lock(mTexturesMutex);
    mTextures.insert(texture);
}

void KWindow::unregisterTexture(KGraphic* texture) {
    std::lock_guard<std::mutex> lock(mTexturesMutex);
    mTextures.erase(texture);
}

// An estimate from the picture sizes at 4 bytes per pixel: a 256 x 256 texture counts as 262144
// bytes, without any driver overhead.
size_t KWindow::textureBytes() {
    std::lock_guard<std::mutex> lock(mTexturesMutex);
    size_t bytes = 0;
    for (const KGraphic* t : mTextures)
        bytes += static_cast<size_t>(t->getWidth()) * static_cast<size_t>(t->getHeight()) * 4;
    return bytes;
}

void KWindow::setTitle(const std::string& title) {
    if (mWindow) SDL_SetWindowTitle(mWindow, title.c_str());
}

void KWindow::setWorldMatrix(const KMatrix4& matrix) {
    mWorld = matrix;
    mWorldIdentity = matrix.isIdentity();
}

// Takes two corners, not a corner and a size. Nothing reaches SDL until applyClip() runs, so
// several changes between draws cost one SDL call.
void KWindow::setClipRect(float x1, float y1, float x2, float y2) {
    mClipOn = true;
    mClip[0] = x1;
    mClip[1] = y1;
    mClip[2] = x2;
    mClip[3] = y2;
    mClipDirty = true;
}

void KWindow::clearClipRect() {
    mClipOn = false;
    mClipDirty = true;
}

void KWindow::applyClip() {
    if (!mClipDirty || !mRenderer) return;
    mClipDirty = false;
    if (!mClipOn) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    // Rounding outwards keeps partly covered pixels: x from 10.2 to 20.5 becomes 10 to 21, a width
    // of 11. Corners in reverse order give a width or height of 0.
    int x1 = static_cast<int>(std::floor(mClip[0])), y1 = static_cast<int>(std::floor(mClip[1]));
    int x2 = static_cast<int>(std::ceil(mClip[2])), y2 = static_cast<int>(std::ceil(mClip[3]));
    SDL_Rect r{x1, y1, x2 > x1 ? x2 - x1 : 0, y2 > y1 ? y2 - y1 : 0};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip outside every target clips all.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(mRenderer, &r);
}

// Null selects the window or surface itself. When the texture is missing or SDL refuses it, false
// is returned and mTarget still names the previous target.
bool KWindow::bindTarget(KGraphic* target) {
    if (!mRenderer) return false;
    if (target == mTarget) return true;
    SDL_Texture* texture = target ? target->texture() : nullptr;
    if (target && !texture) return false;
    if (SDL_SetRenderTarget(mRenderer, texture) != 0) return false;
    mTarget = target;
    // SDL keeps a clip per target; ours follows the window.
    mClipDirty = true;
    return true;
}

void KWindow::clearTarget(float r, float g, float b, float a) {
    if (!mRenderer) return;
    // Values are held to 0..1 before scaling, so 1.7 gives 255 and -0.2 gives 0; 0.5 gives
    // lround(127.5) = 128.
    auto byte = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : std::lround(v * 255)); };
    SDL_SetRenderDrawColor(mRenderer, byte(r), byte(g), byte(b), byte(a));
    // The clear covers the whole target. The window's clip isn't lost: the dirty mark makes the
    // next applyClip() set it again.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipDirty = true;
    SDL_RenderClear(mRenderer);
}

void KWindow::flipBackBuffer() {
    if (!mRenderer) return;
    // SDL presents the window's own buffer, not a texture target, so a bound target is put aside
    // and bound again afterwards. That rebinding also marks the clip dirty.
    KGraphic* target = mTarget;
    if (target) bindTarget(nullptr);
    SDL_RenderPresent(mRenderer);
    if (target) bindTarget(target);
}

bool KWindow::readBackBuffer(KPicture& out) {
    out.clear();
    if (!mRenderer) return false;
    KGraphic* target = mTarget;
    if (target) bindTarget(nullptr);
    // An offscreen surface has exactly the stored size; a window's output is asked for, as it may
    // differ from the requested size, for example in full screen.
    int w = mWidth, h = mHeight;
    if (mWindow && SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0) return false;
    bool ok = false;
    if (kit::IsPictureSizeAllowed(w, h)) {
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Logical scaling would make SDL read a sub-rectangle; read the whole output instead.
        float sx = 1, sy = 1;
        SDL_RenderGetScale(mRenderer, &sx, &sy);
        SDL_Rect viewport;
        SDL_RenderGetViewport(mRenderer, &viewport);
        SDL_RenderSetScale(mRenderer, 1, 1);
        SDL_RenderSetViewport(mRenderer, nullptr);
        SDL_Rect all{0, 0, w, h};
        ok = SDL_RenderReadPixels(mRenderer, &all, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) == 0;
        // The scale goes back before the viewport because SDL measures the viewport in scaled
        // units: at scale 2, a width of 640 stands for 1280 output pixels.
        SDL_RenderSetScale(mRenderer, sx, sy);
        SDL_RenderSetViewport(mRenderer, &viewport);
        mClipDirty = true;
    }
    if (target) bindTarget(target);
    if (!ok) out.clear();
    return ok;
}

// Empties the queue without waiting, so it returns at once when nothing is pending.
void KWindow::processEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translateEvent(event);
}

void KWindow::translateEvent(const SDL_Event& event) {
    // Only window events are matched by window id; keyboard, mouse and other events pass whichever
    // window they name. An object without a window filters nothing.
    if (event.type == SDL_WINDOWEVENT && mWindow && event.window.windowID != SDL_GetWindowID(mWindow)) return;
    mEvents.translate(event);
}

bool KWindow::toggleFullScreen(bool fullScreen) {
    if (!mWindow) return false;
    return coverDisplay(fullScreen);
}

// Returns 0 when the rate is unknown, whether the query fails or SDL itself reports 0, so callers
// must check before dividing by it. Without a window the first display is asked.
int KWindow::getDisplayRefreshRate() const {
    SDL_DisplayMode mode;
    int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

int KWindow::getDesktopWidth() const {
    SDL_DisplayMode mode;
    int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    // When the display can't be queried, the window's own width stands in.
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return mWidth;
    return mode.w;
}

int KWindow::getDesktopHeight() const {
    SDL_DisplayMode mode;
    int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return mHeight;
    return mode.h;
}

std::string KWindow::getAdapterText() const {
    // SDL names no video driver until video is initialised, as in a purely offscreen run. The
    // result reads like "x11 / opengl".
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string text = driver ? driver : "offscreen";
    if (!mRendererName.empty()) text += " / " + mRendererName;
    return text;
}

void KWindow::setMaxFrameRate(int rate) {
    mMaxFrameRate = rate;
}

void KWindow::setWorldView(float offsetX, float offsetY, float angle, float zoom) {
    if (offsetX == 0 && offsetY == 0 && angle == 0 && zoom == 1.0f) {
        setWorldMatrix(KMatrix4::identity());
        return;
    }
    // Turns and zooms about the window's centre; the offset is added afterwards, so zoom doesn't
    // scale it. For 800 x 600 at angle 0 and zoom 2, c = 2 and s = 0, so m[3] = 400 - 800 = -400
    // and m[7] = 300 - 600 = -300: the point (400, 300) maps to 2 * 400 - 400 = 400 and 2 * 300 -
    // 300 = 300, and stays put.
    float cx = mWidth * 0.5f, cy = mHeight * 0.5f;
    float rad = angle * 3.14159265358979f / 180.0f;
    float c = std::cos(rad) * zoom, s = std::sin(rad) * zoom;
    KMatrix4 m;
    m.m[0] = c;
    m.m[1] = -s;
    m.m[3] = cx - c * cx + s * cy + offsetX;
    m.m[4] = s;
    m.m[5] = c;
    m.m[7] = cy - s * cx - c * cy + offsetY;
    setWorldMatrix(m);
}

bool KWindow::isMouseInClient() const {
    if (!mWindow) return false;
    int gx = 0, gy = 0, wx = 0, wy = 0, ww = 0, wh = 0;
    // Compares desktop coordinates, so the answer doesn't depend on mouse events having reached
    // the window. The right and bottom edges are outside: at x = 100 and width 800, columns 100 to
    // 899 count.
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(mWindow, &wx, &wy);
    SDL_GetWindowSize(mWindow, &ww, &wh);
    return gx >= wx && gy >= wy && gx < wx + ww && gy < wy + wh;
}

std::string KWindow::getSystemText() {
    SDL_version v;
    SDL_GetVersion(&v);
    return std::string(SDL_GetPlatform()) + " (SDL " + std::to_string(v.major) + "." +
           std::to_string(v.minor) + "." + std::to_string(v.patch) + ")";
}

// Only queues the event; it takes effect when the queue is next read, as by processEvents(), along
// the same path as a quit from the system.
void KWindow::postQuitRequest() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
