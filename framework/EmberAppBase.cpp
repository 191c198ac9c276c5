/*
 * Runs the application around one KWindow: start-up, settings, volumes, cursor, input, the timed
 * update-and-draw loop and the ordered shutdown. Init creates the window, the Graphics and the
 * WidgetManager; Start then repeats RunPass until the window quits or Shutdown is requested, and
 * finishes with ShutdownSequence. Window events arrive through EventCallback, wait in mInputQueue
 * and reach the widgets from ProcessInputEvents, between updates. Settings are read before the
 * window is made, because they choose its mode, and are written back before the stores are
 * dropped. The global drawing objects are owned here through raw pointers, and ReleaseDrawing must
 * free them while the window still exists.
 */
#include "framework/EmberAppBase.h"

#include "framework/AppConstants.h"
#include "framework/AppMedia.h"
#include "framework/Clipboard.h"
#include "framework/DataRoot.h"
#include "framework/Graphics.h"
#include "framework/GraphicsFont.h"
#include "framework/GraphicsImage.h"
#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/RateCounter.h"
#include "framework/SectionProfiler.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "kit/KCrash.h"
#include "kit/KCursor.h"
#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KImageEncoder.h"
#include "kit/KMiscTools.h"
#include "kit/KProgramFolder.h"
#include "kit/KSingleInstance.h"
#include "kit/KSound.h"
#include "kit/KTextEncoding.h"
#include "kit/KThread.h"
#include "kit/KTrueText.h"
#include "kit/KWindow.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Ember {

EmberAppBase* gEmberAppBase = nullptr;
float gFrameTime = 0.01f;
// Starts as a wish and becomes a result: Init overwrites it with whether the render target could
// be made, and PresentFrame relies on that.
bool gOffscreenEnabled = true;
// Owned: made in Init, deleted in ReleaseDrawing. It stays null when there is no render target.
GraphicsImage* gOffscreenImage = nullptr;
// This font and the Graphics below are made on the first key press with debug keys enabled, so the
// overlays must test both for null.
GraphicsFont* gDebugFont = nullptr;
Graphics* gDebugGraphics = nullptr;

namespace {

// The off-screen frame: a render target of the logical screen's size.
class OffscreenImage : public GraphicsImage {
public:
    bool Make(int width, int height) { return mTexture.makeRenderTarget(width, height); }
    KGraphic* GetTexture() override { return &mTexture; }
    int32_t GetWidth() const override { return static_cast<int32_t>(mTexture.getWidth()); }
    int32_t GetHeight() const override { return static_cast<int32_t>(mTexture.getHeight()); }
    bool GetNoFilter() const override { return false; }
    // The cell arguments are ignored: the frame is a single cell that covers the whole texture.
    void GetCellRect(Rect& out, int32_t, int32_t) const override {
        out = Rect{0, 0, GetWidth(), GetHeight()};
    }
    void GetAnimCellRect(Rect& out, int32_t) const override { out = Rect{0, 0, GetWidth(), GetHeight()}; }

private:
    KGraphic mTexture;
};

// The drag cursor: a white hand with a black outline, hot spot at the finger tip (15, 10).
const std::vector<std::string> kDragCursorRows = {
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "           XX XX XX",
    "          X..X..X..X",
    "          X..X..X..XXX",
    "       XX X..X..X..X..X",
    "      X..XX..X..X..X..X",
    "      X...X.........X..X",
    "       X...X...........X",
    "        X..............X",
    "        X..............X",
    "         X.............X",
    "         X............X",
    "          X...........X",
    "          X..........X",
    "           X.........X",
    "           X.........X",
    "           XXXXXXXXXXX",
};

// A plain function has no object, so it finds the application through gEmberAppBase. It only
// queues the event; the handling waits for ProcessInputEvents.
bool EventCallback(KInputEvent* event) {
    if (event && event->type != K_EVENT_NONE && gEmberAppBase) gEmberAppBase->QueueInputEvent(event);
    return true;
}

// Installed by Start, so it covers the main loop and shutdown but not Init. The summary is logged
// before the stack, one log call per frame.
void CrashCallback(const KCrashInfo& info) {
    LogError(
        StrFormat("EXCEPTION CAUGHT: \n\tIsAssert = %s\n\tException Code: %0X\n\t%s\n\tOccurred in %s\n\tOn "
                  "Line: %i\n\t",
                  info.isAssert ? "true" : "false", info.code, info.description, info.file, info.line));
    LogError("Begin Stack Dump:");
    for (const auto& frame : info.frames)
        LogError(StrFormat("\n\t%s @ %s", frame.first, frame.second));
}

// Keeps the owed time between 0 and 200 ms. After a stall of 350 ms only 200 ms are owed, which is
// 20 updates of 10 ms, so the loop does not chase a long backlog.
double LimitAccumulator(double value) {
    if (value >= 200.0) return 200.0;
    if (value <= 0.0) return 0.0;
    return value;
}

// The filter at the entrance of the queue. A type that is not listed never reaches
// ProcessInputEvents, so a new case there also needs its number here.
bool IsKeptType(int type) {
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 50:
    case 100:
    case 101:
    case 102:
    case 103:
    case 200:
        return true;
    default:
        return false;
    }
}

// The file name is appended directly, so the folder must end with a separator. With an empty
// folder this gives a bare file name, which is why the callers test the folder first.
std::u16string SettingsFilePath() {
    return GetAppDataFolder() + u"settings.xml";
}

} // namespace

// The image list gets one null slot per cursor kind, so a kind that has passed the range check can
// index it directly. The last application constructed is the one that receives events.
EmberAppBase::EmberAppBase()
    : mCompanyName(gCompanyName), mProductName(gProductName), mVersion(gVersionString),
      mCursorImages(kCursorKindCount, nullptr) {
    gEmberAppBase = this;
}

EmberAppBase::~EmberAppBase() {
    DestroyOwned();
    // Nothing may reach a deleted application through the pointer.
    if (gEmberAppBase == this) gEmberAppBase = nullptr;
}

// Runs both in ShutdownSequence and in the destructor; every pointer is nulled, so the second run
// finds nothing to free. Each Graphics goes before the image or font it was given.
void EmberAppBase::ReleaseDrawing() {
    mGraphics.reset();
    delete gOffscreenImage;
    gOffscreenImage = nullptr;
    delete gDebugGraphics;
    gDebugGraphics = nullptr;
    delete gDebugFont;
    gDebugFont = nullptr;
}

void EmberAppBase::DestroyOwned() {
    // Everything that holds a texture goes before the window and its renderer.
    ReleaseDrawing();
    mMedia.reset();
    mWidgetManager.reset();
    if (mLoadingThread) mLoadingThread->wait();
    mLoadingThread.reset();
    mDefaultProperties.reset();
    mSettings.reset();
    mDragCursor.reset();
    mWindow.reset();
    // The instance lock goes last, so another copy cannot acquire it while this one still holds
    // its window.
    mInstance.reset();
}

// ---- start-up ----

bool EmberAppBase::Init() {
    // The lock comes before any data is searched or any window is made. If it cannot be acquired,
    // Init returns false and leaves nothing behind.
    mInstance = std::make_unique<KSingleInstance>();
    std::string instanceName = StrFormat("%s-%s", WideToNarrow(mProductName), kInstanceSuffix);
    if (!mInstance->acquire(instanceName, WideToNarrow(GetAppDataFolder()))) {
        mInstance.reset();
        return false;
    }

    // Relative data paths start at the data root, found from the program's own location so that
    // the program runs from any working folder. A root set before Init (by a test) stays.
    if (kit::GetDataRoot().empty()) {
        DataRootSearch search = SearchGameData();
        if (search.root.empty()) {
            // Without its data the game has nothing to show: say where it looked and end.
            const std::string message = NoGameDataMessage(search);
            LogError("ERROR : " + message);
            kit::ShowMessageBox(WideToNarrow(mProductName), message);
            // Lets the caller tell this failure from a lock or window failure, which also return
            // false.
            mGameDataMissing = true;
            mInstance.reset();
            return false;
        }
        kit::SetDataRoot(search.root);
        LogLine("Data root: " + search.root);
    }

    OpenLogFile();
    // The order matters: the two loaders below return early without mMedia, which creates their
    // property stores, and createGameWindow needs mIsWindowed from the settings.
    mMedia = CreateAppMedia();
    ReadSettings();
    LoadDefaultProperties();

    // The renderers are tried in this order and the first window that opens is kept; a failed one
    // is destroyed at the end of its turn. mRendererKind then names the kind in use for the info
    // overlay.
    for (int kind : {K_DIRECTX9, K_DIRECTX8, K_OPENGL}) {
        auto window = std::make_unique<KWindow>(kind);
        mRendererKind = kind;
        window->setAspectCorrection(true);
        if (window->createGameWindow(mWidth, mHeight, mColorDepth, mIsWindowed, WideToNarrow(mProductName))) {
            mWindow = std::move(window);
            break;
        }
    }
    if (!mWindow) {
        LogLine("Error: Creating Render Device!");
        // Only sets the flag, so a Start called after this failure returns at its first line.
        Shutdown();
        return false;
    }

    mDragCursor = std::make_unique<KCursor>();
    mDragCursor->create(kDragCursorRows, 15, 10);
    SetCursorKind(0);
    mWindow->setMaxFrameRate(0);
    // Events that arrive from here on wait in the queue until the first pass, when the widget
    // manager exists.
    mWindow->setCallback(&EventCallback);

    Graphics::SetScreenSize(mWidth, mHeight);
    if (gOffscreenEnabled) {
        auto target = std::make_unique<OffscreenImage>();
        gOffscreenEnabled = target->Make(mWidth, mHeight);
        if (gOffscreenEnabled) {
            // Ownership moves from the unique_ptr to the global, and ReleaseDrawing deletes it.
            gOffscreenImage = target.release();
            // Rendering goes to the target from now on, until PresentFrame ends it to copy the
            // frame to the screen.
            gOffscreenImage->GetTexture()->beginRenderToTarget();
        }
    }

    if (mMedia) {
        // The hooks capture this, so the media object must not outlive the application;
        // DestroyOwned resets it.
        AppSoundHooks hooks;
        hooks.hasFocus = [this] { return HasFocus(); };
        // While muted the managers are given 0: that is not the user's volume.
        hooks.musicVolumeApplied = [this](int v) {
            if (mMuteCount <= 0) mMusicVolume = v;
        };
        hooks.soundVolumeApplied = [this](int v) {
            if (mMuteCount <= 0) mSfxVolume = v;
        };
        mMedia->CreateManagers(hooks);
    }
    mGraphics = std::make_unique<Graphics>(gOffscreenImage);
    mWidgetManager = std::make_unique<WidgetManager>(this);

    // ReadSettings could only store the numbers, because the managers did not exist yet. These
    // calls pass them on, or 0 if the saved state is muted.
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);

    Rect screen(0, 0, mWindow->getWidth(), mWindow->getHeight());
    mWidgetManager->SetRects(screen, screen);

    kit::SetDefaultTextEncoding(kit::K_ENCODING_UTF16);
    KTrueText::setGlyphSet(gPrintableCharacters);

    // Runs last, so that it finds the window, the managers, the volumes and the widget manager in
    // place.
    InitHook();
    return true;
}

DataRootSearch EmberAppBase::SearchGameData() const {
    return SearchDataRoot(kit::GetProgramFolder(), WideToNarrow(ToLowerWide(mProductName)), BuildDataTrees());
}

void EmberAppBase::OpenLogFile() {
    // The kit keeps no log file; every line goes to the log sink.
}

// The store is created once and reused by later calls. Init ignores the result, so a defaults file
// that fails to parse does not stop the start-up.
bool EmberAppBase::LoadDefaultProperties() {
    if (!mMedia) return false;
    if (!mDefaultProperties) mDefaultProperties = mMedia->CreatePropertyStore();
    return mDefaultProperties->ParseFile(NarrowToWide(gDefaultPropertiesPath));
}

// Both files are parsed into one store, the user's settings.xml second. Each getter's result is
// tested so that a missing key leaves the member at its default.
void EmberAppBase::ReadSettings() {
    if (!mMedia) return;
    if (!mSettings) mSettings = mMedia->CreatePropertyStore();
    std::u16string local = NarrowToWide(gSettingsPropertiesPath);
    if (kit::FileExists(gSettingsPropertiesPath)) mSettings->ParseFile(local);
    std::u16string user = SettingsFilePath();
    if (!GetAppDataFolder().empty() && kit::FileExists(WideToNarrow(user))) mSettings->ParseFile(user);

    bool b = false;
    int i = 0;
    if (mSettings->GetBool(u"IsWindowed", b)) mIsWindowed = b;
    if (mSettings->GetInt(u"MusicVolume", i)) mMusicVolume = i;
    if (mSettings->GetInt(u"SfxVolume", i)) mSfxVolume = i;
    // A saved mute becomes one ordinary mute, not an automatic one, so a single Unmute(false)
    // lifts it and WriteSettings saves it again if it is still on.
    if (mSettings->GetBool(u"Muted", b)) mMuteCount = b ? 1 : 0;
    if (mSettings->GetBool(u"WaitForVSync", b)) mWaitForVSync = b;
}

void EmberAppBase::WriteSettings() {
    if (!mSettings) return;
    mSettings->SetBool(u"IsWindowed", mIsWindowed);
    mSettings->SetInt(u"MusicVolume", mMusicVolume);
    mSettings->SetInt(u"SfxVolume", mSfxVolume);
    // Only mutes that are not automatic are saved. Counts of 2 in total and 1 automatic store
    // true; 1 and 1 store false, so a temporary mute does not survive a restart.
    mSettings->SetBool(u"Muted", mMuteCount - mAutoMuteCount > 0);
    mSettings->SetBool(u"WaitForVSync", IsVSyncActive());
    WriteSettingsStore();
}

void EmberAppBase::WriteSettingsStore() {
    // Without a user folder nothing is written and nothing is reported; the values stay in the
    // store.
    if (!mSettings || GetAppDataFolder().empty()) return;
    // Mode 0700 gives the folder to its owner alone.
    MakeDirectoriesW(GetAppDataFolder(), 0700);
    mSettings->WriteFile(SettingsFilePath());
}

// ---- settings store ----

bool EmberAppBase::GetSettingInt(const std::u16string& key, int* out) {
    // The tests run from left to right, so neither a missing store nor a null out is dereferenced.
    // The result is false until ReadSettings has made the store.
    return mSettings && out && mSettings->GetInt(key, *out);
}

bool EmberAppBase::GetSettingBool(const std::u16string& key, bool* out) {
    return mSettings && out && mSettings->GetBool(key, *out);
}

bool EmberAppBase::GetSettingString(const std::u16string& key, std::u16string* out) {
    return mSettings && out && mSettings->GetString(key, *out);
}

// Reads into a local vector first, so the caller's copy changes only when the result is true.
bool EmberAppBase::GetSettingStringVector(const std::u16string& key, std::vector<std::u16string>* out) {
    if (!mSettings || !out) return false;
    std::vector<std::u16string> values;
    if (!mSettings->GetStringVector(key, values)) return false;
    // An empty vector leaves the caller's copy as it was.
    if (values.empty()) return false;
    *out = std::move(values);
    return true;
}

// Shared by the typed setters below. True means the store took the value, not that a file was
// written: with write false the change stays in memory until the next write, at the latest the one
// in ShutdownSequence.
bool EmberAppBase::StoreSetting(const std::function<void(PropertyStore&)>& set, bool write) {
    if (!mSettings) return false;
    set(*mSettings);
    if (write) WriteSettingsStore();
    return true;
}

bool EmberAppBase::SetSettingString(const std::u16string& key, const std::u16string& value, bool write) {
    // Capturing by reference works because StoreSetting calls the function before it returns and
    // does not keep it.
    return StoreSetting([&](PropertyStore& store) { store.SetString(key, value); }, write);
}

bool EmberAppBase::SetSettingInt(const std::u16string& key, int value, bool write) {
    return StoreSetting([&](PropertyStore& store) { store.SetInt(key, value); }, write);
}

bool EmberAppBase::SetSettingBool(const std::u16string& key, bool value, bool write) {
    return StoreSetting([&](PropertyStore& store) { store.SetBool(key, value); }, write);
}

// The pointer belongs to the store and must not be kept past ShutdownSequence, which destroys it;
// after that the result is null.
EmberProperties* EmberAppBase::GetSettings() {
    return mSettings ? mSettings->Properties() : nullptr;
}

EmberProperties* EmberAppBase::GetDefaultProperties() {
    return mDefaultProperties ? mDefaultProperties->Properties() : nullptr;
}

// ---- owned media objects ----

MusicManager* EmberAppBase::GetMusicManager() {
    // Null until Init has created the media object. The manager itself may also be missing, so
    // SetMusicVolume tests both.
    return mMedia ? mMedia->GetMusicManager() : nullptr;
}
SoundManager* EmberAppBase::GetSoundManager() {
    return mMedia ? mMedia->GetSoundManager() : nullptr;
}
ImageCache* EmberAppBase::GetImageCache() {
    return mMedia ? mMedia->GetImageCache() : nullptr;
}
FontCache* EmberAppBase::GetFontCache() {
    return mMedia ? mMedia->GetFontCache() : nullptr;
}
ResourceManager* EmberAppBase::GetResourceManager() {
    return mMedia ? mMedia->GetResourceManager() : nullptr;
}

// ---- volumes ----

void EmberAppBase::SetMusicVolume(int volume) {
    // The wanted volume is stored even while muted. With a mute active, a call with 40 keeps 40
    // here and gives the manager 0; the last Unmute then applies 40.
    mMusicVolume = volume;
    if (mMedia && mMedia->GetMusicManager()) mMedia->ApplyMusicVolume(mMuteCount > 0 ? 0 : volume);
}

void EmberAppBase::SetSfxVolume(int volume) {
    mSfxVolume = volume;
    if (mMedia && mMedia->GetSoundManager()) mMedia->ApplySoundVolume(mMuteCount > 0 ? 0 : volume);
}

// Mutes are counted, so two calls need two Unmute calls. Setting each volume to its own value
// makes the managers take the new mute state.
void EmberAppBase::Mute(bool automatic) {
    ++mMuteCount;
    if (automatic) ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void EmberAppBase::Unmute(bool automatic) {
    // A surplus Unmute is ignored, so the count cannot go below zero. The automatic argument must
    // match the one given to Mute, or the difference that WriteSettings saves goes wrong.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (automatic) --mAutoMuteCount;
    }
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

// ---- window, screen modes, cursor ----

bool EmberAppBase::HasFocus() const {
    // Without a window the application counts as focused.
    return !mWindow || mWindow->hasFocus();
}

// Only raises a flag. RunPass sees it and ends the loop, and Start then does the real work in
// ShutdownSequence, so this can be called in the middle of an update.
void EmberAppBase::Shutdown() {
    mShutdownRequested = true;
}

void EmberAppBase::SetTitleNarrow(const std::string& text) {
    std::u16string wide;
    // Each byte becomes one character. The unsigned type matters: byte 0xE9 must become U+00E9,
    // while a signed char would widen it to U+FFE9.
    for (unsigned char c : text)
        wide.push_back(static_cast<char16_t>(c));
    mProductName = wide;
}

// Init uses this name for the instance lock, the data search and the window title, so it must be
// set earlier; an open window is not renamed.
void EmberAppBase::SetTitle(const std::u16string& text) {
    mProductName = text;
}

// Belongs before Init, which sizes the window, the logical screen and the render target from
// these. A later call resizes none of them.
void EmberAppBase::SetSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}

void EmberAppBase::SetWindowed(bool windowed) {
    if (windowed == mIsWindowed || !mWindow) return;
    // toggleFullScreen takes the opposite sense, true for full screen. The flag follows only when
    // the switch succeeded.
    if (mWindow->toggleFullScreen(!windowed)) mIsWindowed = windowed;
}

void EmberAppBase::ToggleWindowed() {
    if (!mWindow) return;
    // The old value is the right argument: a windowed program now wants full screen.
    if (mWindow->toggleFullScreen(mIsWindowed)) mIsWindowed = !mIsWindowed;
}

void EmberAppBase::SetScreenMode(bool windowed) {
    // Unlike SetWindowed, a request for full screen is passed on even when the flag already says
    // full screen.
    if (!mWindow || (windowed && mIsWindowed)) return;
    if (mWindow->toggleFullScreen(!windowed)) mIsWindowed = windowed;
}

void EmberAppBase::LeaveFullscreen() {
    // mIsWindowed is left alone, so the saved setting keeps the mode that was chosen before.
    if (mWindow && mWindow->isFullScreen()) mWindow->toggleFullScreen(false);
}

void EmberAppBase::ShowMessageBox(const std::u16string& caption, const std::u16string& text) {
    if (!mWindow) return;
    // A system message box could be hidden behind a full-screen window.
    LeaveFullscreen();
    kit::ShowMessageBox(WideToNarrow(caption), WideToNarrow(text));
    MessageBoxHook();
}

void EmberAppBase::SetCursorKind(int kind) {
    // A kind out of range is ignored, but the rest still runs and applies the current kind again.
    if (kind >= 0 && kind < kCursorKindCount) mCursorKind = kind;
    if (mCursorImages[size_t(mCursorKind)] && mCustomCursorsOn) {
        // The image is drawn by the game's cursor widget; over the window the system's is hidden.
        if (mWindow && mWindow->isMouseInClient()) {
            kit::ShowSystemCursor(false);
        } else {
            kit::SetSystemCursor(K_CURSOR_ARROW);
        }
        return;
    }
    static const KSystemCursor shapes[] = {K_CURSOR_ARROW,    K_CURSOR_HAND,   K_CURSOR_ARROW,
                                           K_CURSOR_IBEAM,    K_CURSOR_NO,     K_CURSOR_SIZEALL,
                                           K_CURSOR_SIZENESW, K_CURSOR_SIZENS, K_CURSOR_SIZENWSE,
                                           K_CURSOR_SIZEWE,   K_CURSOR_WAIT};
    // Kind 2 has its own cursor; the arrow in its slot of the table serves only when mDragCursor
    // is missing.
    if (mCursorKind == 2 && mDragCursor) {
        mDragCursor->apply();
    } else if (mCursorKind <= 10) {
        // The table has 11 entries, for kinds 0 to 10, so it must grow together with this bound.
        kit::SetSystemCursor(shapes[mCursorKind]);
    } else if (mCursorKind <= 12) {
        // Kinds 11 and 12 hide the system cursor; higher ones show it without changing its shape.
        kit::ShowSystemCursor(false);
    } else {
        kit::ShowSystemCursor(true);
    }
}

EmberImage* EmberAppBase::GetCursorImage(int kind) const {
    return kind >= 0 && kind < kCursorKindCount ? mCursorImages[size_t(kind)] : nullptr;
}

// Only the pointer is stored and nothing here deletes the image. The cursor on screen changes at
// the next SetCursorKind.
void EmberAppBase::SetCursorImage(int kind, EmberImage* image) {
    if (kind >= 0 && kind < kCursorKindCount) mCursorImages[size_t(kind)] = image;
}

void EmberAppBase::EnableCustomCursors(bool on) {
    mCustomCursorsOn = on;
    // Applies the current kind again, so the switch shows at once.
    SetCursorKind(mCursorKind);
}

void EmberAppBase::CopyToClipboard(const std::u16string& text) {
    SetClipboardText(text);
}

std::u16string EmberAppBase::GetClipboard() {
    return GetClipboardText();
}

void EmberAppBase::GotFocus() {
    KSound::resumeAll();
}

void EmberAppBase::LostFocus() {
    KSound::suspendAll();
}

// ---- input ----

void EmberAppBase::QueueInputEvent(const KInputEvent* event) {
    if (!event || !IsKeptType(event->type)) return;
    // Stores a copy, so the caller's event need not live until it is processed.
    mInputQueue.push_back(*event);
}

// Empties the queue, including events added while it runs. True keeps RunPass in its input state
// for another round of window messages; false lets it go on to updating.
bool EmberAppBase::ProcessInputEvents() {
    if (mInputQueue.empty()) return false;
    while (!mInputQueue.empty()) {
        KInputEvent e = mInputQueue.front();
        // Removed before it is handled, so a handler that leads back here does not meet the same
        // event twice.
        mInputQueue.pop_front();
        WidgetManager* wm = mWidgetManager.get();
        // Packs button and click count into one number: left 1 or 2, right -1 or -2, middle 3. A
        // middle double click and unknown buttons give 0, which the callers below drop.
        auto clickCount = [&](bool dbl) {
            switch (e.button) {
            case K_BUTTON_LEFT:
                return dbl ? 2 : 1;
            case K_BUTTON_RIGHT:
                return dbl ? -2 : -1;
            case K_BUTTON_MIDDLE:
                return dbl ? 0 : 3;
            default:
                return 0;
            }
        };
        switch (e.type) {
        case K_EVENT_MOUSEMOVE:
            if (wm) wm->HandleMouseMotion(e.x, e.y);
            break;
        case K_EVENT_MOUSEDOWN:
        case K_EVENT_DBLCLICK:
            if (int count = clickCount(e.type == K_EVENT_DBLCLICK); count != 0 && wm)
                wm->OnMouseDown(e.x, e.y, count);
            break;
        case K_EVENT_MOUSEUP:
            // A release is reported as a single click, so the left button gives 1 even after a
            // double click.
            if (int count = clickCount(false); count != 0 && wm) wm->OnMouseUp(e.x, e.y, count);
            break;
        case K_EVENT_KEYDOWN:
            // Debug keys come first; a true result keeps the key from the widgets.
            if (HandleDebugKey(e.keyCode)) break;
            // Ctrl+D is kept from the widgets.
            if (e.keyCode == K_VK_A + 3 && (kit::IsKeyHeld(K_VK_L_CONTROL) || kit::IsKeyHeld(K_VK_R_CONTROL)))
                break;
            if (wm) wm->OnKeyDown(e.keyCode);
            break;
        case K_EVENT_KEYUP:
            if (wm) wm->OnKeyUp(e.keyCode);
            break;
        case K_EVENT_WHEEL:
            // One notch of a standard wheel is 120, so -240 gives -2. The division drops
            // fractions: a delta of 60 gives 0.
            if (wm) wm->OnMouseWheel(e.wheelDelta / 120);
            break;
        case K_EVENT_ACTIVATED:
            if (!mIsWindowed && wm) wm->MarkAllDirty();
            GotFocus();
            break;
        case K_EVENT_DEACTIVATED:
            LostFocus();
            break;
        case K_EVENT_UNICHAR:
            if (wm) wm->OnKeyChar(static_cast<char16_t>(e.character));
            break;
        case K_EVENT_ALT_ENTER:
            ToggleWindowed();
            break;
        default:
            break;
        }
    }
    return true;
}

// ---- debug keys, overlays, screenshots ----

bool EmberAppBase::HandleDebugKey(int keyCode) {
    // With debug keys off, every key passes through and the debug font is never loaded.
    if (!mDebugKeysEnabled) return false;
    if (!gDebugFont && mMedia)
        gDebugFont = mMedia->CreateDebugFont(GetFontsFolder() + u"arial.ttf", 8).release();
    if (!gDebugGraphics) {
        gDebugGraphics = new Graphics(nullptr);
        gDebugGraphics->SetFont(gDebugFont);
    }
    switch (keyCode) {
    case K_VK_F1:
        // Cycles through 0 for off, 1 for the bottom of the screen and 2 for the top.
        mInfoOverlayMode = (mInfoOverlayMode + 1) % 3;
        return true;
    case K_VK_F1 + 1:
        if (SectionProfiler::IsRunning()) {
            SectionProfiler::Stop();
            kit::ShowMessageBox("Perf Results", WideToNarrow(SectionProfiler::GetReport()));
        } else {
            SectionProfiler::Start();
        }
        return true;
    case K_VK_F1 + 2:
        mStatsOverlayOn = !mStatsOverlayOn;
        return true;
    case K_VK_F1 + 10:
        TakeScreenshot();
        // Returns false although it acted, so the key also reaches the widgets.
        return false;
    default:
        return false;
    }
}

// Builds five lines. DrawStatsOverlay sizes its box with a fixed 5, so an added line needs a
// change there too.
std::u16string EmberAppBase::GetStatsOverlayText() const {
    int mx = mWidgetManager ? mWidgetManager->GetLastMouseX() : 0;
    int my = mWidgetManager ? mWidgetManager->GetLastMouseY() : 0;
    return gDrawFPS.GetText() + u"\n" + gDirtyFPS.GetText() + u"\n" + gUpdateFPS.GetText() + u"\n" +
           gUpdateFractionFPS.GetText() + u"\n" + StrFormatW(u"%i %i", mx, my);
}

std::vector<std::u16string> EmberAppBase::GetInfoOverlayLines() const {
    std::time_t now = std::time(nullptr);
    std::string when = std::asctime(std::localtime(&now));
    // asctime ends its text with a newline, which would break the overlay line.
    if (!when.empty() && when.back() == '\n') when.pop_back();
    const char* renderer = mRendererKind == K_DIRECTX9   ? "DX9"
                           : mRendererKind == K_DIRECTX8 ? "DX8"
                           : mRendererKind == K_OPENGL   ? "OpenGL"
                                                         : "";
    int bw = mWindow ? mWindow->getWidth() : 0, bh = mWindow ? mWindow->getHeight() : 0;
    int dw = mWindow ? mWindow->getDesktopWidth() : 0, dh = mWindow ? mWindow->getDesktopHeight() : 0;
    int hz = mWindow ? mWindow->getDisplayRefreshRate() : 0;
    std::string adapter = mWindow ? mWindow->getAdapterText().substr(0, 255) : std::string();
    return {
        StrFormatW(u"^FFFFFF^Game Version: %s, Current Time: %s", mVersion, when),
        StrFormatW(u"^FFFF00^%s %s", mIsWindowed ? "Windowed" : "Fullscreen", renderer),
        StrFormatW(u"^FFFF00^BackBuffer: %dx%dx%d  DisplayMode: %dx%d @ %dHz", bw, bh, mColorDepth, dw, dh,
                   hz),
        StrFormatW(u"^FF8000^%s", adapter),
        StrFormatW(u"^FF00FF^%s", KWindow::getSystemText()),
        StrFormatW(u"^00FF80^Video Memory: [%d Kb] Used / [%d Kb] Availiable", 0, 0),
    };
}

void EmberAppBase::DrawStatsOverlay() {
    if (!mStatsOverlayOn || !gDebugFont || !gDebugGraphics) return;
    std::u16string text = GetStatsOverlayText();
    int lineHeight = gDebugFont->GetLineHeight();
    // The width comes from this one counter's name plus three spaces, not from the text that is
    // drawn.
    int boxWidth = gDebugFont->StringWidth(gUpdateFractionFPS.GetName() + u"   ");
    Rect box(mWidth - boxWidth, mHeight - 5 * lineHeight, boxWidth, 5 * lineHeight);
    gDebugGraphics->SetColor(Color(0, 0, 0, 255));
    gDebugGraphics->FillRect(box);
    gDebugGraphics->SetColor(Color(255, 255, 255, 255));
    gDebugGraphics->SetFont(gDebugFont);
    gDebugGraphics->DrawWrappedTextInRect(box, text, gDebugFont->GetLineSpacing(), JUSTIFY_LEFT, true);
}

void EmberAppBase::DrawInfoOverlay() {
    if (mInfoOverlayMode == 0 || !gDebugFont || !gDebugGraphics) return;
    std::vector<std::u16string> lines = GetInfoOverlayLines();
    int lineHeight = gDebugFont->GetLineHeight();
    int boxWidth = 0;
    for (const auto& line : lines)
        boxWidth = std::max(boxWidth, gDebugFont->StringWidth(line));
    int blockHeight = static_cast<int>(lines.size()) * lineHeight;
    // Six lines of 12 pixels on a screen 480 high start at 480 - 72 = 408 in mode 1, and at 0 in
    // mode 2.
    int top = mInfoOverlayMode == 1 ? mHeight - blockHeight : 0;
    gDebugGraphics->SetColor(Color(0, 0, 0, 128));
    gDebugGraphics->FillRect(0, top, boxWidth, blockHeight);
    gDebugGraphics->SetColor(Color(255, 255, 255, 255));
    gDebugGraphics->SetFont(gDebugFont);
    for (size_t i = 0; i < lines.size(); ++i)
        gDebugGraphics->DrawColoredString(lines[i], 0, top + static_cast<int>(i) * lineHeight,
                                          static_cast<uint32_t>(-1));
}

std::u16string EmberAppBase::GetScreenshotFolder() {
    return GetAppDataFolder() + u"_screenshots/";
}

void EmberAppBase::TakeScreenshot() {
    if (GetAppDataFolder().empty()) return;
    std::string folder = WideToNarrow(GetScreenshotFolder());
    // Becomes one more than the highest number in use; gaps are not filled. With image0.png,
    // image7.png and image-3.png it goes from 0 to 1 to 8, and the negative one changes nothing.
    int n = 0;
    for (const std::string& name : kit::ListDirectory(folder)) {
        if (kit::IsDirectory(folder + name) || name.compare(0, 5, "image") != 0) continue;
        size_t i = 5;
        bool negative = i < name.size() && name[i] == '-';
        if (i < name.size() && (name[i] == '-' || name[i] == '+')) ++i;
        if (i >= name.size() || name[i] < '0' || name[i] > '9') continue;
        long long number = 0;
        // Stops once the number reaches 1000000000, so a long run of digits cannot overflow. The
        // test below then rejects such a number, which keeps n within an int.
        for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < 1000000000; ++i)
            number = number * 10 + (name[i] - '0');
        if (negative) number = -number;
        if (number >= n && number < 1000000000) n = static_cast<int>(number) + 1;
    }
    MakeDirectories(folder, 0700);
    if (!mWindow) return;
    KPicture picture;
    std::string png;
    if (!mWindow->readBackBuffer(picture) || !kit::EncodePng(picture, false, png)) return;
    // Mode 0600 lets only the owner read and write the picture.
    kit::WriteFileAtomic(StrFormat("%simage%d.png", folder, n), png, 0600);
}

// ---- main loop ----

int EmberAppBase::GetRefreshRate() {
    return mWindow ? mWindow->getDisplayRefreshRate() : 0;
}

void EmberAppBase::FlipScreen() {
    if (mWindow) mWindow->flipBackBuffer();
}

void EmberAppBase::ProcessWindowMessages() {
    if (mWindow) mWindow->processEvents();
}

bool EmberAppBase::IsWindowQuit() {
    // No window counts as quit, so a loop that waits on this ends.
    return !mWindow || mWindow->isQuit();
}

// The loop's clock in milliseconds. It adds up the steps between calls but limits each one, so a
// pause in a debugger or a suspended machine does not appear as a huge jump: ticks of 10000 and
// then 10900 add only 250.
int EmberAppBase::AppTime() {
    int tick = static_cast<int>(kit::GetMilliseconds());
    // Zero means the clock has not started: the first call only notes the tick.
    if (mLastTick == 0) {
        mLastTick = tick;
        return mAppTime;
    }
    int d = tick - mLastTick;
    // The tick count went backwards, so the real step is unknown and the average step stands in
    // for it.
    if (d < 0) {
        mAppTime += std::min(mAverageStep, 250);
    } else if (d > 250) {
        mAppTime += 250;
    } else if (d > 0) {
        // A running mean in whole milliseconds. A mean of 16 over 4 samples and a step of 26 give
        // (64 + 26) / 5 = 18. Steps above 250 do not enter it.
        mAverageStep = static_cast<int>((static_cast<unsigned>(mAverageStep) * mStepSamples + unsigned(d)) /
                                        (mStepSamples + 1));
        // Lowering the count keeps recent steps from losing nearly all their weight.
        if (++mStepSamples > 5000) mStepSamples = 1000;
        mAppTime += d;
    }
    mLastTick = tick;
    return mAppTime;
}

// Blocks until the program ends. ShutdownSequence follows however the loop ended, but not when
// shutdown was requested before the start.
void EmberAppBase::Start() {
    if (mShutdownRequested) return;
    kit::SetCrashCallback(&CrashCallback);
    if (mAutoStartLoadingThread) StartLoadingThread();
    LoopState s;
    mMainLoopRunning = true;
    while (mWindow && !IsWindowQuit()) {
        if (!RunPass(s)) break;
    }
    ShutdownSequence();
}

// One step of a small state machine. State 0 takes messages and input until none are left, 1
// chooses between updating, drawing and sleeping, 2 completes an update with its fractional part,
// and 3 goes back to 0. False ends the loop.
bool EmberAppBase::RunPass(LoopState& s) {
    if (s.state == 3) s.state = 0;
    int now = AppTime();
    // While the depth is above zero DeleteQueuedWidgets does nothing, so a widget that deletes
    // itself during an update or a draw stays valid until the pass is over.
    ++mUpdateDepth;
    bool vsync = mWaitForVSync && !mVSyncBroken;
    int slept = 0;
    double frameTime = 10.0;
    double step = 1.0;
    int refresh = GetRefreshRate();
    if (refresh <= 0) refresh = 60;
    // Above 100 Hz a frame cannot carry a whole update: updates are owed in 10 ms units by the
    // clock, so that the game keeps 100 updates per second of game time.
    bool fastDisplay = mWaitForVSync && refresh > 100;
    if (mWaitForVSync && !fastDisplay) {
        // At 50 Hz a frame lasts 20 ms and a step is 2.0 updates; at 60 Hz about 16.7 ms and 1.67.
        // Without vsync the values stay at 10 ms and 1.0.
        frameTime = 1000.0 / refresh;
        step = static_cast<float>(1000.0 / (refresh * 10.0));
    }
    // True when the wait in the flip sets the pace. Otherwise the accumulator, fed by the clock,
    // decides when an update is due.
    bool pacedBySync = vsync && !fastDisplay;

    switch (s.state) {
    case 0:
        ProcessWindowMessages();
        if (!ProcessInputEvents()) s.state = 1;
        break;
    case 1: {
        if (mShutdownRequested) break;
        // With sync pacing the accumulator grows only in PresentFrame.
        if (!pacedBySync) {
            int t = AppTime();
            if (s.lastTime != 0) s.accumulator = LimitAccumulator(s.accumulator + (t - s.lastTime));
            s.lastTime = t;
        }
        ++s.updatesInRow;
        // With sync pacing one update is due after each draw, and another when three quarters of a
        // frame are still owed, 12 ms at 60 Hz. With the clock a whole frame time must be owed.
        bool owed = pacedBySync ? (!s.updatedSinceDraw || s.accumulator >= static_cast<int>(0.75 * frameTime))
                                : s.accumulator >= frameTime;
        // After ten updates in a row a draw gets its turn, so a slow machine still shows frames.
        // The limit does not hold until loading has completed.
        if ((s.updatesInRow < 10 || !mLoadingCompleted) && owed) {
            if (++mVSyncCheckCount >= 100) {
                // Times each run of 100 passes through here. Three runs in a row within 800 ms are
                // faster than a working sync would allow, so the flip is not waiting and the next
                // passes are paced by the clock. One slower run resets the count.
                if (now - s.lastCheckTime > 800) {
                    s.fastWindows = 0;
                } else if (++s.fastWindows >= 3) {
                    mVSyncBroken = true;
                }
                s.lastCheckTime = now;
                mVSyncCheckCount = 0;
            }
            UpdateApp();
            s.state = 2;
            s.updatedSinceDraw = true;
        } else {
            s.state = 3;
            s.updatesInRow = 0;
            if (s.updatedSinceDraw) {
                // The clock is also read around the draw so that each stretch is limited to 250 ms
                // by itself.
                AppTime();
                DrawApp(*mGraphics);
                AppTime();
                PresentFrame(s.lastTime, s.accumulator);
                s.updatedSinceDraw = false;
            } else {
                // Rounded up: a remainder below one millisecond would otherwise spin the loop.
                int ms = static_cast<int>(std::ceil(frameTime - s.accumulator));
                if (ms > 0) {
                    kit::Sleep(static_cast<uint32_t>(ms));
                    // Remembered so that the pause for the loading thread below can take it into
                    // account.
                    slept = ms;
                }
            }
        }
        break;
    }
    case 2:
        s.state = 3;
        // Collects the part of a step beyond the one update made in state 1. At 50 Hz it gains 1.0
        // per frame, so one more UpdateApp runs: two updates in 20 ms.
        s.fraction += step - 1.0;
        while (s.fraction >= 1.0 && !mShutdownRequested) {
            ++s.updatesInRow;
            UpdateApp();
            s.fraction -= 1.0;
        }
        if (!mShutdownRequested) {
            UpdateAppFraction(static_cast<float>(step));
            s.accumulator -= frameTime;
            if (pacedBySync) {
                // Takes off slightly more than the frame, so small timing errors do not add up to
                // the mark that triggers an extra update.
                s.accumulator -= 0.2f;
                if (s.accumulator < 0) s.accumulator = 0;
            }
        }
        break;
    default:
        break;
    }

    // Must come before the delete call, which returns at once while the depth is not zero.
    --mUpdateDepth;
    DeleteQueuedWidgets();
    if (mMedia) mMedia->PurgeUnreferenced();

    if (mLoadingThreadRunning) {
        if (mShutdownRequested) return false;
        // Leaves the processor to the loading thread for about twice the time this pass worked,
        // less what it already slept. A pass of 30 ms with 10 ms of sleep gives 2 * 20 - 10 = 30
        // ms. The pause is at most 250 ms, and a negative result means none.
        int yield = 2 * (AppTime() - slept - now) - slept;
        if (yield > 250) {
            kit::Sleep(250);
        } else if (yield >= 0) {
            kit::Sleep(static_cast<uint32_t>(yield));
        }
    }
    return !mShutdownRequested;
}

void EmberAppBase::ShutdownSequence() {
    DeleteQueuedWidgets();
    mMainLoopRunning = false;
    // The loading thread must be finished before the resources it may be using are released.
    WaitForLoadingThread();
    LogLine(StrFormat("Seconds       = %g\r\n", AppTime() / 1000.0));
    ReleaseGameResources();
    // Releasing the game's resources may have queued more widgets, and they must go while the
    // caches still exist.
    DeleteQueuedWidgets();
    if (mMedia) {
        mMedia->ReleaseResourceManager();
        mMedia->ReleaseFontCache();
        mMedia->ReleaseImageCache();
        mMedia->ReleaseSoundManager();
        mMedia->ReleaseMusicManager();
    }
    // Must precede the resets below: without its store WriteSettings returns and saves nothing.
    WriteSettings();
    mDefaultProperties.reset();
    mSettings.reset();
    // The window's textures go before it.
    ReleaseDrawing();
    if (mWindow) mWindow->close();
}

void EmberAppBase::UpdateApp() {
    // The loading thread only raises its flag; the completion is handled here, on the main loop's
    // thread. mLoadingCompleted is set first, so this block runs once.
    if (mLoadingThreadDone && !mLoadingCompleted) {
        mLoadingCompleted = true;
        mLoadingThreadRunning = false;
        LoadingThreadCompleted();
        if (mLoadingThread) mLoadingThread->wait();
        mLoadingThread.reset();
    }
    // Brings the sound back when the window has focus, even if no activation event was handled.
    if (HasFocus() && KSound::isSuspended()) KSound::resumeAll();
    if (mMedia) mMedia->UpdateSound();
    if (mWidgetManager) mWidgetManager->UpdateFrame();
    gUpdateFPS.Tick();
}

// The step is the frame's length in updates, about 1.67 at 60 Hz with vsync and 1.0 when the clock
// paces the loop above 100 Hz.
void EmberAppBase::UpdateAppFraction(float step) {
    if (mWidgetManager) mWidgetManager->UpdateFrameFraction(step);
    gUpdateFractionFPS.Tick();
}

void EmberAppBase::DrawApp(Graphics& graphics) {
    if (mWindow) mWindow->setWorldView(0, 0, 0, 1.0f);
    graphics.PrepareForDraw();
    // Counts only the draws in which DrawScreen returned true, while gDrawFPS counts every frame
    // presented.
    if (!mShutdownRequested && mWidgetManager && mWidgetManager->DrawScreen(graphics)) gDirtyFPS.Tick();
}

void EmberAppBase::PresentFrame(int& lastTime, double& accumulator) {
    if (gOffscreenEnabled && gOffscreenImage) {
        // The target must be closed before its texture can be drawn to the screen.
        Graphics::EndRenderTarget();
        KGraphic* frame = gOffscreenImage->GetTexture();
        frame->setTextureQuality(true);
        frame->setAddressMode(2);
        // The target holds the whole frame: it replaces the screen's pixels.
        frame->setOpaque(true);
        if (mWindow) {
            mWindow->clearClipRect();
            // The bars around a letterboxed frame stay black.
            mWindow->clearTarget(0, 0, 0, 1);
        }
        frame->blitRect(0, 0, static_cast<float>(mWidth), static_cast<float>(mHeight), 0, 0);
    }
    // The overlays are drawn after the copy, so they lie over the frame and do not become part of
    // the off-screen image.
    DrawStatsOverlay();
    DrawInfoOverlay();
    FlipScreen();
    gDrawFPS.Tick();
    AppTime();
    if (gOffscreenEnabled && mGraphics) mGraphics->PrepareForDraw();
    int t = AppTime();
    // Adds the time spent drawing and flipping, then moves lastTime forward so that state 1 does
    // not count it again. A lastTime of 0 means there is no earlier reading.
    if (lastTime != 0) accumulator = LimitAccumulator(accumulator + (t - lastTime));
    lastTime = t;
}

// ---- deferred deletes, loading thread ----

void EmberAppBase::DeferredDelete(Widget* widget) {
    // The queue takes over the widget. A second entry for the same one would delete it twice.
    if (std::find(mDeferredDeletes.begin(), mDeferredDeletes.end(), widget) == mDeferredDeletes.end())
        mDeferredDeletes.push_back(widget);
}

void EmberAppBase::DeleteQueuedWidgets() {
    if (mUpdateDepth != 0) return;
    // A destructor may queue more; those go in this call too.
    for (size_t i = 0; i < mDeferredDeletes.size(); ++i) {
        // An index is used instead of an iterator because a destructor that queues another widget
        // may move the vector's storage.
        Widget* w = mDeferredDeletes[i];
        mDeferredDeletes[i] = nullptr;
        delete w;
    }
    mDeferredDeletes.clear();
}

void EmberAppBase::StartLoadingThread() {
    // Nothing here clears this flag, so the loading thread runs once per application.
    if (mLoadingThreadStarted) return;
    mLoadingThreadRunning = mLoadingThreadStarted = true;
    if (mLoadingThread) mLoadingThread->wait();
    mLoadingThread = std::make_unique<KThread>();
    mLoadingThread->start([this] {
        LoadingThreadProc();
        // Set after all the loading work, because UpdateApp and WaitForLoadingThread take it as
        // the end of that work.
        mLoadingThreadDone = true;
    });
}

void EmberAppBase::WaitForLoadingThread() {
    // Returns at once if the thread was never started; otherwise checks every 20 ms. The wait
    // below then lets the thread itself end.
    while (mLoadingThreadStarted && !mLoadingThreadDone)
        kit::Sleep(20);
    if (mLoadingThread) mLoadingThread->wait();
}

float EmberAppBase::GetLoadingProgress() const {
    if (mLoadingCompleted) return 1.0f;
    // A total of zero would divide by zero, so it counts as no progress. 5 of 20 gives 0.25, and a
    // count above the total is held at 1.
    if (!mLoadingThreadStarted || mLoadingTotal == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(mLoadingDone) / static_cast<float>(mLoadingTotal));
}

} // namespace Ember
