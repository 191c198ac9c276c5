#pragma once
// The kit's game window and its renderer. A window is made for one renderer kind and then opened;
// the Direct3D kinds have no renderer here and fail to open, the OpenGL kind opens on SDL's
// OpenGL renderer or, where that cannot start (no GL driver, SDL's dummy video driver in headless
// runs), on SDL's software renderer. A window can also be opened off-screen: a software renderer
// drawing into memory, with no video device at all, which tests and benchmarks draw into and
// read back.
//
// The most recently opened window is the current one: textures reach the device through its
// renderer. Closing a window makes every texture made on it inert (it draws nothing and reports
// itself lost), so no texture outlives the renderer it was made on.
#include "kit/KEventTranslator.h"
#include "kit/KMatrix4.h"
#include "kit/KPicture.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
class KGraphic;

// Renderer codes, as the application stores them.
enum KRendererKind : int {
    K_DIRECTX8 = 0,
    K_OPENGL = 1,
    K_SOFTWARE = 2,
    K_DIRECTX9 = 3,
};

class KWindow {
public:
    explicit KWindow(int rendererKind = K_OPENGL);
    ~KWindow();
    KWindow(const KWindow&) = delete;
    KWindow& operator=(const KWindow&) = delete;

    // Opens a desktop window of the logical size width × height (the colour depth is always 32).
    // With aspect correction on, a window of another size shows the logical screen letterboxed.
    bool createGameWindow(int width, int height, int depth, bool windowed, const std::string& title,
                          bool waitForVSync = true);
    // Opens a window-less software target of width × height.
    bool createOffscreen(int width, int height);
    void close();
    bool isOpen() const { return mRenderer != nullptr; }

    static KWindow* getCurrent();
    // Makes this open window the current one again (where several are open, as in benchmarks).
    void makeCurrent();

    int getRendererKind() const { return mKind; }
    // "opengl" or "software" once open.
    const std::string& getRendererName() const { return mRendererName; }
    // Why the last open failed ("not available" for the Direct3D kinds).
    const std::string& getLastError() const { return mLastError; }
    bool isOffscreen() const { return mSurface != nullptr; }

    // The widest (and tallest) texture the renderer makes, never above the kit's picture limit.
    int getMaxTextureSize() const;

    // Logical back-buffer size.
    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }

    void setAspectCorrection(bool on) { mAspectCorrection = on; }
    void setTitle(const std::string& title);

    // The program's input callback: every record the window's events turn into goes to it.
    using EventCallback = bool (*)(KInputEvent* event);
    void setCallback(EventCallback callback) { mCallback = callback; }
    // Handles the pending events of the system's queue: input becomes records for the callback,
    // a close request raises the quit flag.
    void processEvents();
    // For the kit's own tests and for programs that feed events themselves.
    void translateEvent(const SDL_Event& event);
    bool isQuit() const { return mEvents.isQuitRequested(); }
    void setQuit(bool quit) { mEvents.setQuitRequested(quit); }
    // Queues a close request in the system's event queue, as the window's close button does.
    static void postQuitRequest();
    // True while the window has the keyboard focus; window-less targets always have it.
    bool hasFocus() const { return !mWindow || mEvents.hasFocus(); }

    // Switches between full screen (the desktop's mode, the whole logical screen scaled to fit and
    // centred between black bars, the pointer mapped back) and a window of the logical size;
    // false when the system refused. The same with or without a window manager.
    bool toggleFullScreen(bool fullScreen);
    bool isFullScreen() const { return mFullScreen; }
    // The display's refresh rate in Hz, 0 when the system does not say.
    int getDisplayRefreshRate() const;
    int getDesktopWidth() const;
    int getDesktopHeight() const;
    // A line naming the video driver and renderer.
    std::string getAdapterText() const;
    // 0 presents on the display's refresh, a negative value at once; a positive value also caps
    // the frame rate (the pacing is the program's own, so the kit only keeps it).
    void setMaxFrameRate(int rate);
    int getMaxFrameRate() const { return mMaxFrameRate; }
    // The world view: drawing is zoomed and turned (degrees) about the logical screen's centre,
    // then moved by the offset. (0, 0, 0, 1) is the plain view.
    void setWorldView(float offsetX, float offsetY, float angle, float zoom);
    // The operating system, as the info overlay names it.
    static std::string getSystemText();
    // Whether the system cursor lies inside the client area.
    bool isMouseInClient() const;

    void setWorldMatrix(const KMatrix4& matrix);
    const KMatrix4& getWorldMatrix() const { return mWorld; }
    bool hasWorldMatrix() const { return !mWorldIdentity; }

    // Drawing is limited to x1 <= x < x2, y1 <= y < y2 of the current target.
    void setClipRect(float x1, float y1, float x2, float y2);
    void clearClipRect();

    // Fills the current target (ignoring the clip) with a colour, components 0..1.
    void clearTarget(float r, float g, float b, float a);
    void flipBackBuffer();

    // The screen's pixels (never a texture target's), at the logical size for off-screen windows
    // and at the output size for desktop ones.
    bool readBackBuffer(KPicture& out);

    // The texture drawn into, or null for the screen.
    KGraphic* getRenderTarget() const { return mTarget; }

    // For the kit's own texture and batch code.
    SDL_Renderer* renderer() const { return mRenderer; }
    bool bindTarget(KGraphic* target);
    void applyClip();
    void registerTexture(KGraphic* texture);
    void unregisterTexture(KGraphic* texture);
    // The pixel bytes that the textures made on this window hold: every picture, glyph atlas,
    // particle atlas and render target the game has uploaded and not yet let go.
    size_t textureBytes();

private:
    bool openRenderer(int width, int height, bool waitForVSync);
    // Full screen: the window covers the display, letterboxed; otherwise the logical size,
    // centred. False when the system refused.
    bool coverDisplay(bool fullScreen);
    void restoreWindowed();
    void releaseTextures();

    int mKind;
    std::string mRendererName;
    std::string mLastError;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mSurface = nullptr;
    bool mVideoInit = false;
    bool mAspectCorrection = false;
    int mWidth = 0;
    int mHeight = 0;

    KMatrix4 mWorld;
    bool mWorldIdentity = true;
    bool mClipOn = false;
    bool mClipDirty = true;
    float mClip[4] = {0, 0, 0, 0};
    KGraphic* mTarget = nullptr;

    EventCallback mCallback = nullptr;
    KEventTranslator mEvents;
    bool mFullScreen = false;
    int mMaxFrameRate = 0;

    std::mutex mTexturesMutex;
    std::unordered_set<KGraphic*> mTextures;
};
