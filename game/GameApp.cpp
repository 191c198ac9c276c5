/*
 * Runs the game from start-up to release and serves the boards and dialogs as their world host and
 * board shell. Init loads texts, settings, fonts, cursors and players in an order where later
 * steps use earlier ones. ChangeLevel swaps the current board for another, going through episode
 * starters and the episode load screen where needed. Sounds go by channel and music by stream id,
 * with -1 for none. ReleaseGameResources takes things down so that users of an image go before the
 * image cache; the destructor repeats part of this for whatever is left.
 */
#include "game/GameApp.h"

#include "framework/AppConstants.h"
#include "framework/Dialog.h"
#include "framework/Log.h"
#include "framework/LogOnce.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/WidgetManager.h"
#include "game/CreateUserDialog.h"
#include "game/DataPath.h"
#include "game/DeleteUserDialog.h"
#include "game/DialogFade.h"
#include "game/GameGlobals.h"
#include "game/GameTexts.h"
#include "game/HudBars.h"
#include "game/LevelTypes.h"
#include "game/MouseWidget.h"
#include "game/OptionsDialog.h"
#include "game/ProfileManager.h"
#include "game/SceneServices.h"
#include "game/ScreenFader.h"
#include "game/SelectDifficultyDialog.h"
#include "game/SettingsFile.h"
#include "game/StartupData.h"
#include "game/StoryEvents.h"
#include "game/SystemShell.h"
#include "game/UserManagerDialog.h"
#include "game/UserProfile.h"
#include "game/WorldBoard.h"
#include "game/WorldCloseUp.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KInputEvent.h"
#include "kit/KResource.h"
#include "kit/KSound.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "media/ImageFont.h"
#include "media/MusicManager.h"
#include "media/SoundManager.h"

#include <algorithm>

namespace Ember {

// Set by the constructor and cleared by the destructor, which leaves it alone if it points to
// another app by then.
CGameApp* gGameApp = nullptr;

// The order must match the GameFont values: Init uses one value as the index both here and in
// mFonts, and GetFont relies on the two agreeing.
const char* const CGameApp::kFontDescriptors[kFontCount] = {
    "fonts/userListFont.txt",   "fonts/selectdifficultyfont.txt", "fonts/itemsTextFont.txt",
    "fonts/foundItemsFont.txt", "fonts/simplefont.txt",           "fonts/dialogsButtonsFont.txt",
    "fonts/honamesFont.txt",    "fonts/honamesFontHide.txt",      "fonts/cutScenesFont.txt",
    "fonts/upHelpFont.txt",     "fonts/mainmenufont.txt",         "fonts/tutorialFont.txt",
};

namespace {

// ReleaseIdleSounds walks the ids from 0 up to this bound.
constexpr int kSoundChannels = 256;
constexpr float kMusicFadeSpeed = 0.4f;
// The loops that kill dialogs run from 0 to this id, so a dialog with a higher id would outlive a
// level change.
constexpr int kLastDialogId = 10;
// The function keys have consecutive codes, so F1 + 4 is F5.
constexpr int kPickerKey = K_VK_F1 + 4;

// The order the fonts are built in at start-up.
constexpr CGameApp::GameFont kFontLoadOrder[] = {
    CGameApp::kSimpleFont,           CGameApp::kItemsTextFont,  CGameApp::kHoNamesFont,
    CGameApp::kHoNamesHideFont,      CGameApp::kCutSceneFont,   CGameApp::kHelpLineFont,
    CGameApp::kUserListFont,         CGameApp::kFoundItemsFont, CGameApp::kDialogButtonsFont,
    CGameApp::kSelectDifficultyFont, CGameApp::kMainMenuFont,   CGameApp::kTutorialFont,
};

// One row of the cursor table: the kind it is set for, its picture, and whether that picture is
// loaded with a hit mask.
struct CursorImage {
    int kind;
    const char* path;
    bool hitMask;
};

// Each row carries its own kind, so the order of the rows does not decide which cursor a picture
// serves.
constexpr CursorImage kCursorImages[] = {
    {0, "images/interface/cursors/pointer", false},
    {2, "images/interface/cursors/pointer_hide", true},
    {1, "images/interface/cursors/pointer_disabled", false},
    {5, "images/interface/cursors/move_left", false},
    {6, "images/interface/cursors/move_left_down", false},
    {7, "images/interface/cursors/move_right", false},
    {8, "images/interface/cursors/move_right_down", false},
    {3, "images/interface/cursors/move_up", false},
    {11, "images/interface/cursors/magnifier", false},
    {4, "images/interface/cursors/move_down", false},
    {9, "images/interface/cursors/hand", false},
    {10, "images/interface/cursors/use", false},
    {12, "images/interface/cursors/eye", false},
    {9, "images/interface/cursors/hand", false},
    {13, "images/interface/cursors/query", false},
};

// What the player is told when the players cannot be saved: where they would go, and that the
// game goes on.
std::u16string UnsavedProgressMessage(const std::u16string& folder) {
    const std::u16string where = folder.empty()
                                     ? u"This system names no home folder to keep it in."
                                     : u"It would be kept in " + folder + u", which cannot be written to.";
    return u"Your progress cannot be saved. " + where +
           u"\n\nYou can play on, but what you do in this game will not be kept.";
}

// Makes spellings of one track share one stream: "Music/Theme" and "music\theme" both give
// "music\theme".
std::string MusicKey(const std::string& path) {
    std::string key = ToLowerNarrowCopy(path);
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

// A sound or music file that gives nothing to play is named once, with why; it is asked for
// again and again (a random sound, a track after each pause), and stays silent.
void LogUnplayable(const char* what, const std::string& name) {
    // The name is tried as it stands and with each extension, so "theme" also matches "theme.ogg".
    // Finding a file only changes the wording of the message.
    bool there = false;
    for (const char* extension : {"", ".ogg", ".wav"})
        there = there || KResource::exists(name + extension);
    LogLineOnce("ERROR : " + std::string(what) + " " + name +
                (there ? " cannot be played (not Ogg Vorbis or WAV, or damaged)" : " is missing"));
}

} // namespace

CGameApp::CGameApp() {
    gGameApp = this;
    ResetGameGlobals();
    // The product name also names the per-user folder.
    gProductName = u"Kaldoran";
    mProductName = u"Kaldoran";
    SetTitle(u"Kaldoran");
    SetSize(1024, 768);
    mColorDepth = 32;
    mAutoStartLoadingThread = false;
    mTexts = std::make_unique<CGameTexts>();
    mProfileManager = std::make_unique<CProfileManager>();
    // Saving can fail at various times, so the manager calls back here, and the player is told in
    // a message box titled with the product name.
    mProfileManager->SetSaveFailureListener([this](const std::u16string& folder) {
        ShowMessageBox(GetProductName(), UnsavedProgressMessage(folder));
    });
    // The hosts that were set before are kept, so that the destructor can put them back.
    mPreviousWorldHost = SetWorldHost(this);
    mPreviousBoardShell = SetBoardShell(this);
}

CGameApp::~CGameApp() {
    // A board or cursor still here means the main loop never ran its release.
    if (mBoardWidget != nullptr) {
        // A widget still registered is taken out before it is deleted, or the manager would keep a
        // dangling pointer. The manager itself may be gone by now.
        if (WidgetManager* wm = GetWidgetManager(); wm != nullptr && wm->HasWidget(mBoardWidget))
            wm->RemoveWidget(mBoardWidget);
        delete mBoardWidget;
        mBoardWidget = nullptr;
        mBoard = nullptr;
    }
    if (mCursorWidget) {
        if (WidgetManager* wm = GetWidgetManager(); wm != nullptr && wm->HasWidget(mCursorWidget.get()))
            wm->RemoveWidget(mCursorWidget.get());
        mCursorWidget.reset();
    }
    // Queued widgets may still use images, so they go before the cache is cleared below.
    DeleteQueuedWidgets();
    // The cursor slots point into the image cache and are emptied before it is.
    for (int kind = 0; kind < kCursorKindCount; ++kind)
        SetCursorImage(kind, nullptr);
    // So are the HUD bar pieces that the drawing helpers keep for the run.
    ForgetHudBarImages();
    mImages.Clear();
    SetWorldHost(mPreviousWorldHost);
    SetBoardShell(mPreviousBoardShell);
    if (gGameApp == this) gGameApp = nullptr;
}

// Gathers the encoded files of the fonts, cursors and fallback image and hands them over for
// decoding in one batch. The result only helps while the returned hold is alive.
kit::DecodeAheadHold CGameApp::DecodeFontPagesAndCursorsAhead() const {
    // The fonts' pages are the pictures of the fonts folder, named there as the descriptors name
    // them; one the descriptors do not name is decoded for nothing, and dropped with the hold.
    // The misses of the reading are the loads' misses again; the hold DecodeAhead makes keeps them.
    const kit::LookupHold reading;
    std::vector<kit::EncodedImage> files;
    for (const std::string& name : kit::ListDirectory("fonts")) {
        kit::EncodedImage file;
        // Entries that are not images, such as the font descriptors, are passed over, and so is a
        // picture that cannot be read.
        if (kit::ImageFormatFromName(name) != kit::ImageFormat::Unknown &&
            ReadImageFile("fonts/" + name, file))
            files.push_back(std::move(file));
    }
    std::vector<std::string> cursors;
    for (const CursorImage& cursor : kCursorImages)
        cursors.push_back(cursor.path);
    mImages.ReadAhead(cursors, files);
    kit::EncodedImage fallback;
    if (ReadImageFile("images/no_image", fallback)) files.push_back(std::move(fallback));
    return kit::DecodeAhead(std::move(files));
}

// Returns false only when the base initialisation fails. The steps depend on each other: the
// archive comes before the first data is read, the texts before the title, and the players before
// their cursor setting is applied.
bool CGameApp::Init() {
    if (!EmberAppBase::Init()) return false;
    mSoundDevice = std::make_unique<KSound>();

    const std::string pak = ResolveDataPath("main.pak");
    // The archive is optional: without main.pak, start-up goes on.
    if (!pak.empty() && kit::FileExists(pak)) KResource::addArchive(pak);

    mTexts->Load();
    SetTitle(GetText(-1));

    LoadItemDescriptions();
    LoadGameSettings();
    LoadEpisodeImageLists();

    // This local keeps the decoded pictures until Init returns, which covers the font, fallback
    // and cursor loads below. A temporary would drop them at once.
    const kit::DecodeAheadHold fontPagesAndCursors = DecodeFontPagesAndCursorsAhead();
    for (GameFont font : kFontLoadOrder)
        mFonts[static_cast<size_t>(font)] = std::make_unique<ImageFont>(this, kFontDescriptors[font]);

    // Loaded before the cursors, which ask for the fallback when their own picture is not there.
    mImages.LoadFallbackImage();
    for (const CursorImage& cursor : kCursorImages)
        SetCursorImage(cursor.kind, GetImage(cursor.path, true, cursor.hitMask));
    SetCursorKind(0);

    gStartupFolder = kit::GetDataRoot();
    mProfileManager->Load();
    EnableCustomCursors(mProfileManager->IsCustomCursorEnabled());
    return true;
}

void CGameApp::Start() {
    EmberAppBase::Start();
}

void CGameApp::Shutdown() {
    LogLine("Gameapp shutdown");
    EmberAppBase::Shutdown();
}

// The fields set first are copied back afterwards, so a value the reader leaves untouched keeps
// the app's current state. The volumes are not preset and come from the reader or from the
// defaults of SettingsFileValues.
void CGameApp::ReadSettings() {
    SettingsFileValues values;
    values.windowed = mIsWindowed;
    values.muteCount = mMuteCount;
    values.vSyncWanted = mWaitForVSync;
    ReadSettingsFile(values);
    mIsWindowed = values.windowed;
    mMusicVolume = values.musicVolume;
    mSfxVolume = values.sfxVolume;
    mMuteCount = values.muteCount;
    mWaitForVSync = values.vSyncWanted;
}

void CGameApp::WriteSettings() {
    SettingsFileValues values;
    values.windowed = mIsWindowed;
    values.musicVolume = mMusicVolume;
    values.sfxVolume = mSfxVolume;
    values.muteCount = mMuteCount;
    values.autoMuteCount = mAutoMuteCount;
    values.vSyncWanted = mWaitForVSync;
    // The wish for vertical sync and its actual state are written separately; ReadSettings takes
    // back only the wish.
    values.vSyncActive = IsVSyncActive();
    WriteSettingsFile(values);
}

// Reduces the game's kinds to three system cursors: the plain pointer and the movement kinds give
// 0, kind 2 gives 11, and the rest, such as 9 or 12, give 1.
int CGameApp::SystemCursorKind(int kind) {
    switch (kind) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 13:
        return 0;
    case 2:
        return 11;
    default:
        return 1;
    }
}

// With custom cursors the kind is set at once and a waiting system cursor is cancelled. Otherwise
// it waits for the next UpdateApp, so of several requests in one update only the last takes
// effect.
void CGameApp::SetCursorKind(int kind) {
    if (IsCustomCursorOn()) {
        mPendingCursorKind = -1;
        EmberAppBase::SetCursorKind(kind);
        return;
    }
    mPendingCursorKind = SystemCursorKind(kind);
}

void CGameApp::UpdateApp() {
    // Here -1 means that no change is waiting.
    if (mPendingCursorKind != -1) {
        EmberAppBase::SetCursorKind(mPendingCursorKind);
        mPendingCursorKind = -1;
    }
    EmberAppBase::UpdateApp();
    mProfileManager->Flush();

    // The picker opens on the press of the key, not again for every update it stays held.
    WidgetManager* wm = GetWidgetManager();
    const bool pickerKeyDown = wm != nullptr && wm->IsKeyDown(kPickerKey);
    if (pickerKeyDown && !mPickerKeyWasDown && HasFocus() && gGameSettings.can_enable_f5) RunLevelPicker();
    // Stored whether or not the picker ran, so a key held down while the game has no focus does
    // not count as a new press when the focus returns.
    mPickerKeyWasDown = pickerKeyDown;

    // Time without focus does not count as play time.
    if (HasFocus()) mPlayTime += gFrameTime;
}

// Lets the user choose a level file, starting in the data folder, and changes to it. A cancelled
// choice changes nothing.
void CGameApp::RunLevelPicker() {
    ReleaseIdleSounds();
    std::string chosen;
    if (GetSystemShell().PickXmlFile(gStartupFolder + "/data", chosen)) {
        const std::string level = PathInsideFolder(gStartupFolder, chosen);
        // An empty result means that the file is not below the start-up folder.
        if (level.empty())
            LogWarning("Level picker: " + chosen + " lies outside the game's folder; not opened");
        else
            ChangeLevel(level);
    }
    // The press that the picker swallowed has no release.
    if (WidgetManager* wm = GetWidgetManager()) wm->ForgetPressedWidget();
}

// Runs in a fixed order: dialogs, board and cursor widget first, then the save, then the images,
// emitters and sound device, and the texts, players and fonts last.
void CGameApp::ReleaseGameResources() {
    gShuttingDown = true;
    OpenSurveyLink();
    const int seconds = static_cast<int>(mPlayTime);
    // Fractions of a second are cut off: 754.6 seconds are logged as 12:34.
    LogLine(StrFormat("Exit. Play time - %i:%.2i", seconds / 60, seconds % 60));

    if (WidgetManager* wm = GetWidgetManager()) {
        // Dialogs still open go first, while the images and objects they use are still there.
        if (wm->GetDialogCount() > 0) {
            for (int id = 0; id <= kLastDialogId; ++id)
                wm->KillDialog(id);
            // Killed dialogs wait in the queue for deletion; emptying it here destroys them before
            // the resources below go.
            DeleteQueuedWidgets();
        }
        if (mBoardWidget != nullptr) {
            wm->RemoveWidget(mBoardWidget);
            delete mBoardWidget;
            mBoardWidget = nullptr;
            mBoard = nullptr;
        }
        if (mCursorWidget) {
            wm->RemoveWidget(mCursorWidget.get());
            mCursorWidget.reset();
        }
    }
    // The save must come before DeleteAllUsers below, while there are still players to write.
    mProfileManager->Save(false);

    // The cursor images are the cache's.
    for (int kind = 0; kind < kCursorKindCount; ++kind)
        SetCursorImage(kind, nullptr);
    // So are the HUD bar pieces that the drawing helpers keep for the run.
    ForgetHudBarImages();
    mImages.Clear();
    CScreenFader::DestroyInstance();
    // The pool lets go of its pointers before the scene resources behind them are released.
    mEmitters.Clear();
    GetSceneServices().ReleaseSceneResources();
    mSoundDevice.reset();

    // The texts and the players are emptied, not deleted: what is still deleted after this (the
    // framework's managers, widgets queued for deletion) may ask for a text or the current
    // player, and then gets an empty text or no player rather than a freed table or manager.
    mTexts = std::make_unique<CGameTexts>();
    mProfileManager->DeleteAllUsers();
    gPassLevelHints.clear();
    for (auto& font : mFonts)
        font.reset();
}

std::u16string CGameApp::GetText(int id) {
    return mTexts->Get(id);
}

bool CGameApp::HasText(int id) const {
    return mTexts->Has(id);
}

CUserProfile* CGameApp::GetCurrentUser() {
    return mProfileManager->GetCurrentUser();
}

// The path must match a descriptor exactly, including case. An unknown path gives null, and so
// does a known font before Init has built it or after it has been released.
Font* CGameApp::GetFont(const std::string& descriptorPath) {
    for (int i = 0; i < kFontCount; ++i)
        if (descriptorPath == kFontDescriptors[i]) return mFonts[static_cast<size_t>(i)].get();
    return nullptr;
}

// The cast gives null both when no dialog has this id and when the one that has it is not a
// close-up.
WorldCloseUp* CGameApp::GetCloseUp() {
    WidgetManager* wm = GetWidgetManager();
    return wm != nullptr ? dynamic_cast<WorldCloseUp*>(wm->GetDialog(kCloseUpDialogId)) : nullptr;
}

WorldCloseUp* CGameApp::GetChestCloseUp() {
    WidgetManager* wm = GetWidgetManager();
    return wm != nullptr ? dynamic_cast<WorldCloseUp*>(wm->GetDialog(kChestDialogId)) : nullptr;
}

// This and the fader methods below pass their calls to the one CScreenFader instance, which
// ReleaseGameResources destroys.
void CGameApp::FadeInScreen() {
    CScreenFader::Instance().FadeIn();
}

void CGameApp::UpdateScreenFader() {
    CScreenFader::Instance().Update();
}

void CGameApp::DrawScreenFader(Graphics& g) {
    CScreenFader::Instance().Draw(g);
}

bool CGameApp::IsScreenFaderIdle() {
    return CScreenFader::Instance().IsIdle();
}

void CGameApp::DrawScreenFaderWithAlpha(Graphics& g, float alpha) {
    CScreenFader::Instance().DrawWithAlpha(g, alpha);
}

void CGameApp::FadeOutScreen(float delaySeconds) {
    CScreenFader::Instance().FadeOut(delaySeconds);
}

void CGameApp::DelayScreenFader(float seconds) {
    CScreenFader::Instance().SetDelay(seconds);
}

int CGameApp::GetPlayerCount() {
    return mProfileManager->GetUserCount();
}

EmberImage* CGameApp::GetImage(const std::string& path, bool fallback, bool hitMask) {
    return mImages.GetImage(path, fallback, hitMask);
}

void CGameApp::PreloadAnimation(const std::string& path) {
    GetSceneServices().PreloadAnimation(path);
}

// ---- level switching ----

void CGameApp::ChangeLevel(const std::string& path) {
    // Depth 0 marks a change asked for from outside; each starter that is followed adds one.
    ChangeLevelInChain(path, 0);
}

// Makes the path's episode the current one. When all resources are loaded per episode, entering
// another episode also frees the old one's images, updates the player and replaces target with the
// load screen. A path without an episode, or within the current one, then changes nothing.
void CGameApp::EnterEpisodeOf(const std::string& path, std::string& target) {
    const std::string episode = GetEpisodeOfPath(path);
    if (!gGameSettings.load_all_resources) {
        gCurrentEpisode = episode;
        return;
    }
    if (episode.empty() || episode == gCurrentEpisode) return;
    if (!gCurrentEpisode.empty()) UnloadEpisodeImages(gCurrentEpisode);
    if (CUserProfile* user = GetCurrentUser()) {
        // The player's active level is stored before target is overwritten below; afterwards it
        // would name the load screen.
        user->SetActiveLevel(target);
        // Tasks are completed only on a move from one episode to a different one. On the first
        // entry of a run gCurrentEpisode is empty, so a returning player keeps the tasks.
        if (!gCurrentEpisode.empty() && user->GetFlag("current_episode") != episode) user->CompleteAllTasks();
        user->SetFlag("current_episode", episode);
    }
    gCurrentEpisode = episode;
    target = kEpisodeLoadScreenLevel;
}

// Carries out one level change: settle the episode, follow a starter or build the new board, swap
// it in, then retire the old board and the dialogs. Every way out after the flag is set clears it
// again.
void CGameApp::ChangeLevelInChain(const std::string& path, int starterDepth) {
    // Whoever asks (the first level, the picker, a starter's target, a board), a level that cannot
    // be entered leaves everything as it is.
    if (!CanEnterLevel(path)) return;
    gLevelChangeInProgress = true;
    ReleaseIdleSounds();
    ReleaseAllEmitters();

    std::string target = ToLowerNarrowCopy(path);
    // Keeps the level that was asked for, since EnterEpisodeOf may put the load screen in target.
    const std::string realTarget = target;
    EnterEpisodeOf(path, target);
    const int type = GetLevelType(target);

    if (type == kBoardTypeEpisodeStarter) {
        // A starter has no board of its own; its file only names the next level in the "level"
        // attribute. If the file does not load or the attribute is empty, the current board stays.
        std::unique_ptr<CXmlNode> root = LoadLevelFile(target);
        const CXmlAttribute* next = root ? root->FindAttribute("level") : nullptr;
        // Depths 0 to kMaxStarterChain - 1 may go on, so at most kMaxStarterChain starters are
        // followed in one change.
        const bool follow = next != nullptr && !next->value.empty() && starterDepth < kMaxStarterChain;
        // A chain of starters that leads back to itself would never end.
        if (next != nullptr && !next->value.empty() && !follow)
            LogLineOnce("Episode starter " + target + " leads through too many starters; the level stays",
                        LogLevel::Warning);
        if (follow) {
            // The change it leads to saves the profile itself.
            ChangeLevelInChain(next->value, starterDepth + 1);
        } else {
            mProfileManager->Save(false);
        }
        gLevelChangeInProgress = false;
        return;
    }

    if (mBoard != nullptr) {
        // Menu music plays on through the load screen and fades once another kind of level is
        // entered.
        if (mBoard->GetBoardType() == kBoardTypeMainMenu && type != kBoardTypeEpisodeLoadScreen)
            FadeOutMusic();
        // The old board is given the new level's looped sounds as it stops its own.
        mBoard->StopLevelSounds(ReadLoopedSounds(GetLevelSoundsPath(target)));
    }

    // The new board is made while the old one is still in place, so a failure below returns
    // without having removed it.
    const MadeBoard made = MakeBoard(type, target);
    WidgetManager* wm = GetWidgetManager();
    if (made.widget == nullptr || made.board == nullptr || wm == nullptr) {
        LogError("No board can show " + target);
        // The result may be half made, or there may be no manager to take it; deleting a null
        // widget does nothing.
        delete made.widget;
        gLevelChangeInProgress = false;
        return;
    }

    // Made at the first level and kept through later changes, until the release or the destructor.
    if (!mCursorWidget) {
        mCursorWidget = std::make_unique<CMouseWidget>();
        wm->AddWidget(mCursorWidget.get());
    }

    // The members are about to be overwritten, and the old pair is still needed for the clean-up
    // below.
    Widget* oldWidget = mBoardWidget;
    WorldBoard* oldBoard = mBoard;
    mBoardWidget = made.widget;
    mBoard = made.board;
    mBoardWidget->Resize(0, 0, GetWidth(), GetHeight());
    wm->AddWidget(mBoardWidget);
    wm->SetFocus(mBoardWidget);
    // The emitters went back to the pool as the change began, and the new board may hold some of
    // them now: the old board and its close-ups, deleted after the frame, must not touch them.
    if (oldBoard != nullptr) oldBoard->ForgetEmitters();
    // Dialogs of other kinds fail the cast and are skipped.
    for (int id = 0; id <= kLastDialogId; ++id)
        if (auto* closeUp = dynamic_cast<WorldCloseUp*>(wm->GetDialog(id))) closeUp->ForgetEmitters();
    if (oldWidget != nullptr) {
        wm->RemoveWidget(oldWidget);
        // The change usually runs inside the old board's own update.
        DeferredDelete(oldWidget);
    }

    // Dialogs belong to the level being left, so all ids up to kLastDialogId are killed, the
    // close-ups among them.
    if (wm->GetDialogCount() > 0) {
        for (int id = 0; id <= kLastDialogId; ++id)
            wm->KillDialog(id);
    }
    // Tells the load screen where to go next. For a level in a new episode, target is the load
    // screen and realTarget the level's lower-case path.
    if (type == kBoardTypeEpisodeLoadScreen) mBoard->SetTargetLevel(realTarget);
    GetStoryEvents().QuestEnterLevel(mBoard);
    mProfileManager->Save(false);
    gLevelChangeInProgress = false;
}

// ---- sounds and music ----

bool CGameApp::HasSoundDevice() const {
    return MusicSoundBase::IsSoundAvailable();
}

// Returns the sound's channel, or -1 when there is no device or the sound cannot be loaded.
int CGameApp::PlaySound(const std::string& name, bool looped, int volume, bool secondCopy) {
    SoundManager* sounds = GetSoundManager();
    if (sounds == nullptr || !HasSoundDevice()) return -1;
    const std::u16string wide = NarrowToWide(name);
    const int channel = sounds->LoadSample(wide, volume);
    if (channel == -1) {
        LogUnplayable("sound", name);
        return -1;
    }
    if (looped) sounds->SetSampleLooping(channel, 0.0f);
    // If the sound is already playing and a second copy is wanted, that copy gets a free channel
    // of its own and the first plays on. The first channel is returned either way, so the caller
    // gets no handle on the copy.
    if (secondCopy && sounds->IsSamplePlaying(channel)) {
        const int second = sounds->GetFreeSampleId();
        if (second == -1) return channel;
        sounds->LoadSampleToId(second, wide, volume);
        sounds->SetSampleVolume(second, volume);
        sounds->PlaySample(second);
        return channel;
    }
    sounds->SetSampleVolume(channel, volume);
    sounds->PlaySample(channel);
    return channel;
}

// Finds the channel by loading the name, so asking about a sound can load it. If given, channel
// receives the id, or -1 when loading fails; without a device it is left untouched.
bool CGameApp::IsSoundPlaying(const std::string& name, int* channel) {
    SoundManager* sounds = GetSoundManager();
    if (sounds == nullptr || !HasSoundDevice()) return false;
    const int id = sounds->LoadSample(NarrowToWide(name), 100);
    if (channel != nullptr) *channel = id;
    return id != -1 && sounds->IsSamplePlaying(id);
}

void CGameApp::SetSoundVolumeByName(const std::string& name, int volume) {
    SoundManager* sounds = GetSoundManager();
    if (sounds == nullptr || !HasSoundDevice()) return;
    const int id = sounds->LoadSample(NarrowToWide(name), volume);
    if (id != -1) sounds->SetSampleVolume(id, volume);
}

void CGameApp::SetSoundVolume(int channel, int volume) {
    SoundManager* sounds = GetSoundManager();
    // A -1 from a failed PlaySound can be passed on here and to StopSound without effect.
    if (sounds == nullptr || channel == -1) return;
    sounds->SetSampleVolume(channel, volume);
}

void CGameApp::StopSound(int channel) {
    SoundManager* sounds = GetSoundManager();
    if (sounds == nullptr || channel == -1) return;
    // A looping sample is first taken off the list of loops, then stopped like any other.
    if (sounds->IsLoopingSample(channel)) sounds->RemoveLoopingSample(channel);
    sounds->StopSample(channel);
}

std::string CGameApp::GetSoundName(int channel) {
    SoundManager* sounds = GetSoundManager();
    if (sounds == nullptr || !HasSoundDevice()) return {};
    return sounds->GetSampleName(channel);
}

void CGameApp::ReleaseIdleSounds() {
    SoundManager* sounds = GetSoundManager();
    if (!HasFocus() || sounds == nullptr || !HasSoundDevice()) return;
    // Only ids that hold a sample which is not playing are released, so running sounds are not cut
    // off.
    for (int id = 0; id < kSoundChannels; ++id)
        if (!sounds->IsSampleIdFree(id) && !sounds->IsSamplePlaying(id)) sounds->ReleaseSample(id);
}

// Makes the track the current music and returns its stream id, or -1 if it cannot be played. The
// previous track fades out as the new one fades in.
int CGameApp::PlayMusic(const std::string& path, bool looped) {
    MusicManager* music = GetMusicManager();
    if (music == nullptr || !HasSoundDevice()) return -1;
    const std::string key = MusicKey(path);
    // A track that has ended is no longer current. Otherwise asking for it again would hit the
    // early return below and it would stay silent.
    if (mCurrentMusicId != -1 && !music->IsStreamPlaying(mCurrentMusicId)) mCurrentMusicId = -1;

    int id;
    auto found = mMusicIds.find(key);
    if (found != mMusicIds.end()) {
        id = found->second;
        // A track that did not open plays nothing; the music that runs goes on.
        if (id == -1) return -1;
    } else {
        // The map's size serves as the next id. Failed tracks are entered too, so ids are not
        // reused: after two tracks, one of which failed, the next gets 2.
        id = static_cast<int>(mMusicIds.size());
        const bool opened = music->LoadStreamToId(id, NarrowToWide(key));
        mMusicIds[key] = opened ? id : -1;
        if (!opened) {
            // Named as the data spells it, not by the lookup key.
            LogUnplayable("music", path);
            return -1;
        }
    }
    // The track is already running, so it goes on without a restart.
    if (id == mCurrentMusicId) return id;

    if (mCurrentMusicId != -1) music->FadeOutStream(mCurrentMusicId, kMusicFadeSpeed);
    // The stream may still be fading out from an earlier change; it is stopped so that it starts
    // anew.
    music->StopStream(id);
    if (GetMusicVolume() != 0)
        music->FadeInStream(id, 0, kMusicFadeSpeed, !looped);
    else
        music->StartStream(id, looped, 0.0f);
    mCurrentMusicId = id;
    return id;
}

bool CGameApp::IsMusicStreamPlaying(int id) {
    MusicManager* music = GetMusicManager();
    return music != nullptr && id != -1 && music->IsStreamPlaying(id);
}

void CGameApp::FadeOutMusic() {
    MusicManager* music = GetMusicManager();
    if (music == nullptr || !HasSoundDevice()) return;
    if (mCurrentMusicId != -1) music->FadeOutStream(mCurrentMusicId, kMusicFadeSpeed);
    // The track is forgotten while its fade still runs, so a new request for it starts it again
    // instead of finding it current.
    mCurrentMusicId = -1;
}

// ---- the shell's dialogs ----

namespace {

// Positions of a dialog of that frame: centred on the screen, or centred and lower by `drop`.
struct DialogPlace {
    int x, y;
};

// Each half is rounded down on its own: on a 1024 by 768 screen, a 401 by 300 frame with drop 125
// gets x = 512 - 200 = 312 and y = 384 - 150 + 125 = 359. A null frame counts as size zero, which
// gives the screen's centre plus the drop.
DialogPlace CentredPlace(const CGameApp& app, EmberImage* frame, int drop) {
    const int width = frame != nullptr ? frame->GetWidth() : 0;
    const int height = frame != nullptr ? frame->GetHeight() : 0;
    return DialogPlace{app.GetWidth() / 2 - width / 2, app.GetHeight() / 2 - height / 2 + drop};
}

} // namespace

void CGameApp::ShowOptionsDialog(bool overBoard) {
    WidgetManager* wm = GetWidgetManager();
    // Checked before the dialog is created, as without a manager nothing would take it over. The
    // other Show methods do the same.
    if (wm == nullptr) return;
    // The flag picks the frame picture and is also handed to the dialog.
    EmberImage* frame = GetImage(overBoard ? "images/interface/options_dialog/options_menu_2"
                                           : "images/interface/options_dialog/options_menu",
                                 true, false);
    const DialogPlace place = CentredPlace(*this, frame, 0);
    OpenGameDialog(wm, COptionsDialog::kDialogId, new COptionsDialog(frame, overBoard), frame, place.x,
                   place.y);
}

void CGameApp::ShowUserManagerDialog() {
    WidgetManager* wm = GetWidgetManager();
    if (wm == nullptr) return;
    EmberImage* frame = GetImage("images/interface/user_manager/change_player", true, false);
    const DialogPlace place = CentredPlace(*this, frame, 0);
    OpenGameDialog(wm, CUserManagerDialog::kDialogId, new CUserManagerDialog(frame), frame, place.x, place.y);
}

void CGameApp::ShowCreateUserDialog() {
    WidgetManager* wm = GetWidgetManager();
    if (wm == nullptr) return;
    EmberImage* frame = GetImage("images/interface/user_manager/new_player", true, false);
    // This dialog and the delete dialog open 125 pixels below the centre; the others are exactly
    // centred.
    const DialogPlace place = CentredPlace(*this, frame, 125);
    OpenGameDialog(wm, CCreateUserDialog::kDialogId, new CCreateUserDialog(frame), frame, place.x, place.y);
}

void CGameApp::ShowDeleteUserDialog(const std::u16string& playerName) {
    WidgetManager* wm = GetWidgetManager();
    if (wm == nullptr) return;
    EmberImage* frame = GetImage("images/interface/user_manager/delete_player", true, false);
    const DialogPlace place = CentredPlace(*this, frame, 125);
    OpenGameDialog(wm, CDeleteUserDialog::kDialogId, new CDeleteUserDialog(frame, playerName), frame, place.x,
                   place.y);
}

void CGameApp::ShowSelectDifficultyDialog() {
    WidgetManager* wm = GetWidgetManager();
    if (wm == nullptr) return;
    EmberImage* frame = GetImage("images/interface/dialogs/select_difficulty/select_difficulty", true, false);
    const DialogPlace place = CentredPlace(*this, frame, 0);
    OpenGameDialog(wm, CSelectDifficultyDialog::kDialogId, new CSelectDifficultyDialog(frame), frame, place.x,
                   place.y);
}

} // namespace Ember
