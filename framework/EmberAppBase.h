#pragma once
// The application object: the one object that owns the kit window, the widget manager, the
// media objects (through the media layer's AppMedia), the frame's drawing context, the input
// queue and the settings. It opens the window on the first renderer that starts, runs the main
// loop of fixed 10 ms updates and paced frames, turns kit input into widget events, offers the
// developer's debug keys and overlays, and tears everything down in a fixed order. The game's
// application derives from it; the rest of the program reaches it through gEmberAppBase.
#include "framework/DataRoot.h"
#include "framework/WidgetHost.h"
#include "kit/KInputEvent.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KCursor;
class KGraphic;
class KSingleInstance;
class KThread;
class KWindow;

namespace Ember {

class AppMedia;
class EmberImage;
class EmberProperties;
class FontCache;
class Graphics;
class GraphicsFont;
class GraphicsImage;
class ImageCache;
class MusicManager;
class PropertyStore;
class ResourceManager;
class SoundManager;
class Widget;
class WidgetManager;

class EmberAppBase : public WidgetHost {
public:
    static constexpr int kCursorKindCount = 19;
    static constexpr const char* kInstanceSuffix = "88d106b0-1fc6-11df";

    EmberAppBase();
    virtual ~EmberAppBase();
    EmberAppBase(const EmberAppBase&) = delete;
    EmberAppBase& operator=(const EmberAppBase&) = delete;

    virtual void QueueInputEvent(const KInputEvent* event);
    virtual bool Init();
    // The main loop, then the shut-down sequence.
    virtual void Start();
    virtual void OpenLogFile();
    virtual void InitHook() {}
    virtual void ReleaseGameResources() {}
    virtual void LoadingThreadCompleted() {}
    virtual void LoadingThreadProc() {}
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void UpdateApp();
    virtual void UpdateAppFraction(float step);
    virtual void DrawApp(Graphics& graphics);
    virtual bool HandleDebugKey(int keyCode);
    virtual void SetTitleNarrow(const std::string& text);
    virtual void SetTitle(const std::u16string& text);
    virtual void SetSize(int width, int height);
    virtual void SetColorDepth(int bits) { mColorDepth = bits; }
    virtual int GetWidth() const { return mWidth; }
    virtual int GetHeight() const { return mHeight; }
    virtual bool AreDebugKeysEnabled() const { return mDebugKeysEnabled; }
    virtual void SetDebugKeysEnabled(bool on) { mDebugKeysEnabled = on; }
    virtual KWindow* GetWindow() const { return mWindow.get(); }
    virtual bool HasFocus() const;
    virtual bool IsShuttingDown() const { return mShutdownRequested; }
    virtual void Shutdown();
    virtual bool IsVSyncActive() const { return mWaitForVSync && !mVSyncBroken; }
    virtual void SetWaitForVSync(bool on) { mWaitForVSync = on; }
    virtual int AppTime();
    virtual MusicManager* GetMusicManager();
    virtual SoundManager* GetSoundManager();
    virtual ImageCache* GetImageCache();
    virtual FontCache* GetFontCache();
    virtual WidgetManager* GetWidgetManager() const { return mWidgetManager.get(); }
    virtual ResourceManager* GetResourceManager();
    virtual EmberProperties* GetSettings();
    virtual EmberProperties* GetDefaultProperties();
    void DeferredDelete(Widget* widget) override;
    virtual void StartLoadingThread();
    virtual float GetLoadingProgress() const;
    virtual void CopyToClipboard(const std::u16string& text);
    virtual std::u16string GetClipboard();
    virtual void TakeScreenshot();
    virtual bool IsWindowed() const { return mIsWindowed; }
    virtual void SetWindowed(bool windowed);
    virtual void ToggleWindowed();
    virtual void SetScreenModeEx(bool windowed, int, int) { SetScreenMode(windowed); }
    virtual void SetScreenMode(bool windowed);
    virtual void SwitchScreenMode() { SetScreenMode(!mIsWindowed); }
    virtual void SetMusicVolume(int volume);
    virtual void SetSfxVolume(int volume);
    virtual int GetMusicVolume() const { return mMusicVolume; }
    virtual int GetSfxVolume() const { return mSfxVolume; }
    virtual bool IsMuted() const { return mMuteCount > 0; }
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    virtual bool GetSettingStringVector(const std::u16string& key, std::vector<std::u16string>* out);
    virtual bool GetSettingString(const std::u16string& key, std::u16string* out);
    virtual bool GetSettingInt(const std::u16string& key, int* out);
    virtual bool GetSettingBool(const std::u16string& key, bool* out);
    virtual bool SetSettingString(const std::u16string& key, const std::u16string& value, bool write);
    virtual bool SetSettingInt(const std::u16string& key, int value, bool write);
    virtual bool SetSettingBool(const std::u16string& key, bool value, bool write);
    virtual bool LoadDefaultProperties();
    virtual void WriteSettings();
    virtual void ReadSettings();
    virtual void LeaveFullscreen();
    virtual void MessageBoxHook() {}
    virtual void ShowMessageBox(const std::u16string& caption, const std::u16string& text);
    void SetCursorKind(int kind) override;
    virtual int GetCursorKind() const { return mCursorKind; }
    virtual EmberImage* GetCursorImage(int kind) const;
    virtual void SetCursorImage(int kind, EmberImage* image);
    virtual void EnableCustomCursors(bool on);
    virtual bool IsCustomCursorOn() const { return mCustomCursorsOn; }
    virtual bool ProcessInputEvents();
    virtual void DeleteQueuedWidgets();
    virtual void WaitForLoadingThread();
    virtual void DrawStatsOverlay();
    virtual void DrawInfoOverlay();
    virtual void PresentFrame(int& lastTime, double& accumulator);

    int GetRendererKind() const { return mRendererKind; }
    // Init ended because no folder held the game's data.
    bool IsGameDataMissing() const { return mGameDataMissing; }
    int GetMuteCount() const { return mMuteCount; }
    int GetAutoMuteCount() const { return mAutoMuteCount; }
    bool IsVSyncBroken() const { return mVSyncBroken; }
    bool IsMainLoopRunning() const { return mMainLoopRunning; }
    int GetInfoOverlayMode() const { return mInfoOverlayMode; }
    bool IsStatsOverlayOn() const { return mStatsOverlayOn; }
    const std::u16string& GetProductName() const { return mProductName; }
    Graphics* GetGraphics() const { return mGraphics.get(); }
    size_t GetInputQueueLength() const { return mInputQueue.size(); }
    // The texts the two overlays draw.
    std::u16string GetStatsOverlayText() const;
    std::vector<std::u16string> GetInfoOverlayLines() const;
    // "<per-user data folder>_screenshots/": where screenshots go.
    static std::u16string GetScreenshotFolder();

protected:
    // Where Init looks for the game's data (from the program's own folder).
    virtual DataRootSearch SearchGameData() const;
    // Seams to the kit window that the loop uses; tests replace them to step the loop without a
    // display.
    virtual int GetRefreshRate();
    virtual void FlipScreen();
    virtual void ProcessWindowMessages();
    virtual bool IsWindowQuit();

    int mAppTime = 0;
    int mLastTick = 0;
    int mAverageStep = 0;
    unsigned mStepSamples = 0;
    std::vector<Widget*> mDeferredDeletes;
    int mUpdateDepth = 0;
    bool mVSyncBroken = false;
    unsigned mVSyncCheckCount = 0;
    bool mDebugKeysEnabled = false;
    int mInfoOverlayMode = 0;
    int mRendererKind = -1;
    int mMusicVolume = 70;
    int mSfxVolume = 40;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    bool mWaitForVSync = true;
    bool mIsWindowed = false;
    std::u16string mCompanyName;
    std::u16string mProductName;
    std::u16string mVersion;
    int mWidth = 800;
    int mHeight = 600;
    int mColorDepth = 32;
    bool mStatsOverlayOn = false;
    bool mShutdownRequested = false;
    bool mGameDataMissing = false;
    bool mAutoStartLoadingThread = true;
    bool mMainLoopRunning = false;
    bool mLoadingThreadRunning = false;
    bool mLoadingThreadStarted = false;
    std::atomic<bool> mLoadingThreadDone{false};
    int mLoadingTotal = 0;
    int mLoadingDone = 0;
    bool mLoadingCompleted = false;
    int mCursorKind = 0;
    bool mCustomCursorsOn = true;
    std::deque<KInputEvent> mInputQueue;
    bool mFlipOption = false;
    std::vector<EmberImage*> mCursorImages;

private:
    struct LoopState {
        int state = 0;
        double accumulator = 0;
        double fraction = 0;
        int lastTime = 0;
        int lastCheckTime = 0;
        int fastWindows = 0;
        int updatesInRow = 0;
        bool updatedSinceDraw = true;
    };
    // One pass of the main loop; false when the loop must end.
    bool RunPass(LoopState& s);
    void ShutdownSequence();
    void WriteSettingsStore();
    // Stores a value in the settings, writing the store when asked; false without a store.
    bool StoreSetting(const std::function<void(PropertyStore&)>& set, bool write);
    // The drawing contexts, the off-screen frame and the debug font.
    void ReleaseDrawing();
    void DestroyOwned();

    // Declared first so that it goes last: textures and images leave before their renderer.
    std::unique_ptr<KWindow> mWindow;
    std::unique_ptr<KSingleInstance> mInstance;
    std::unique_ptr<AppMedia> mMedia;
    std::unique_ptr<PropertyStore> mDefaultProperties;
    std::unique_ptr<PropertyStore> mSettings;
    std::unique_ptr<KThread> mLoadingThread;
    std::unique_ptr<KCursor> mDragCursor;
    std::unique_ptr<Graphics> mGraphics;
    std::unique_ptr<WidgetManager> mWidgetManager;
};

extern EmberAppBase* gEmberAppBase;
// The game time of one fixed update of the main loop, in seconds (0.01): every timer, fade and
// speed of the game steps by it. One value for the whole program, which never writes it.
extern float gFrameTime;
// While true every frame is drawn into gOffscreenImage and copied to the screen when presented.
extern bool gOffscreenEnabled;
// The off-screen render target of the logical screen's size, made by Init.
extern GraphicsImage* gOffscreenImage;
// The font and drawing context of the debug overlays, made on the first key press while the
// debug keys are on.
extern GraphicsFont* gDebugFont;
extern Graphics* gDebugGraphics;

} // namespace Ember
