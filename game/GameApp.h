#pragma once
// The game's one application object. On top of the framework's application (window, main loop,
// widget manager, sound and music managers) it loads the game's start-up data, owns the board on
// screen, the image cursor, the twelve bitmap fonts, the game's image cache, the particle-emitter
// pool, the game texts and the players, switches levels by level type, and answers the game data
// layer (WorldHost) and the boards (BoardShell) for all of these. Reachable everywhere through
// gGameApp.
#include "framework/EmberAppBase.h"
#include "game/BoardShell.h"
#include "game/EmitterPool.h"
#include "game/GameImageCache.h"
#include "game/WorldHost.h"

#include <array>
#include <map>
#include <memory>
#include <string>

class CMouseWidget;
class KSound;

namespace Ember {

class CGameTexts;
class CProfileManager;
class ImageFont;

class CGameApp : public EmberAppBase, public WorldHost, public BoardShell {
public:
    // The bitmap fonts, in declared order.
    enum GameFont {
        kUserListFont,
        kSelectDifficultyFont,
        kItemsTextFont,
        kFoundItemsFont,
        kSimpleFont,
        kDialogButtonsFont,
        kHoNamesFont,
        kHoNamesHideFont,
        kCutSceneFont,
        kHelpLineFont,
        kMainMenuFont,
        kTutorialFont,
        kFontCount
    };
    static const char* const kFontDescriptors[kFontCount];
    static constexpr const char* kMainMenuLevel = "data/levels/main_menu/mainmenu.xml";
    static constexpr const char* kSplashScreensLevel = "data/levels/splash_screens/splash_screens.xml";
    static constexpr const char* kEpisodeLoadScreenLevel =
        "data/levels/episode_load_screen/episode_load_screen.xml";
    // How many episode starters in a row a level change follows before it gives up on the chain.
    static constexpr int kMaxStarterChain = 8;

    CGameApp();
    ~CGameApp() override;

    bool Init() override;
    void Start() override;
    void ReleaseGameResources() override;
    void UpdateApp() override;
    void Shutdown() override;
    // "properties/default.xml" is the framework's; the game reads none.
    bool LoadDefaultProperties() override { return true; }
    void WriteSettings() override;
    void ReadSettings() override;
    // Image cursors show the kind at once; system cursors take the nearest shape on the next
    // update.
    void SetCursorKind(int kind) override;

    // Level switching.
    void ChangeLevel(const std::string& path) override;

    // Accessors.
    CProfileManager* GetProfileManager() const { return mProfileManager.get(); }
    WorldBoard* GetCurrentBoard() override { return mBoard; }
    Widget* GetCurrentBoardWidget() const { return mBoardWidget; }
    CMouseWidget* GetCursorWidget() const { return mCursorWidget.get(); }
    std::u16string GetText(int id) override;
    bool HasText(int id) const override;
    CGameTexts* GetTexts() const { return mTexts.get(); }
    ImageFont* GetGameFont(GameFont font) const { return mFonts[static_cast<size_t>(font)].get(); }
    EmberImage* GetFallbackImage() const { return mImages.GetFallbackImage(); }
    float GetPlayTime() const { return mPlayTime; }
    int GetPendingCursorKind() const { return mPendingCursorKind; }

    // Images.
    EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override;
    kit::DecodeAheadHold DecodeImagesAhead(const std::vector<std::string>& paths) override {
        return mImages.DecodeAhead(paths);
    }
    const HitMask* GetHitMask(const std::string& key) override { return mImages.GetHitMask(key); }
    void UnloadImage(const std::string& key) override { mImages.Unload(key); }
    void BeginEpisodePreload() override { mImages.BeginEpisodePreload(); }
    void EndEpisodePreload() override { mImages.EndEpisodePreload(); }
    size_t GetCachedImageCount() const { return mImages.GetCount(); }
    CGameImageCache& GetGameImageCache() { return mImages; }
    void PrepareHintReloadFrames() { mImages.PrepareHintReloadFrames(); }
    void PreloadAnimation(const std::string& path) override;

    // Sounds: sample channels 0..255, -1 for none.
    int PlaySound(const std::string& name, bool looped, int volume, bool secondCopy) override;
    bool IsSoundPlaying(const std::string& name, int* channel) override;
    void SetSoundVolumeByName(const std::string& name, int volume) override;
    void SetSoundVolume(int channel, int volume) override;
    void StopSound(int channel) override;
    std::string GetSoundName(int channel) override;
    void ReleaseIdleSounds();

    // Music: stream ids handed out in the order paths are first played.
    int PlayMusic(const std::string& path, bool looped) override;
    bool IsMusicStreamPlaying(int id) override;
    void FadeOutMusic();
    int GetCurrentMusicId() const { return mCurrentMusicId; }

    // Emitters.
    MP_Emitter* AcquireEmitter(const std::string& name) override { return mEmitters.Acquire(name); }
    void ReleaseEmitter(MP_Emitter* emitter) override { mEmitters.Release(emitter); }
    void ReleaseAllEmitters() { mEmitters.ReleaseAll(); }
    const CEmitterPool& GetEmitterPool() const { return mEmitters; }

    // What the boards ask besides.
    CUserProfile* GetCurrentUser() override;
    using EmberAppBase::HasFocus;
    bool HasFocus() override { return EmberAppBase::HasFocus(); }
    bool IsStatsOverlayShown() override { return IsStatsOverlayOn(); }
    Font* GetFont(const std::string& descriptorPath) override;
    WorldCloseUp* GetCloseUp() override;
    WorldCloseUp* GetChestCloseUp() override;
    void FadeInScreen() override;
    void UpdateScreenFader() override;
    void DrawScreenFader(Graphics& g) override;
    bool IsScreenFaderIdle() override;
    void DrawScreenFaderWithAlpha(Graphics& g, float alpha) override;
    void FadeOutScreen(float delaySeconds) override;
    void DelayScreenFader(float seconds) override;
    int GetPlayerCount() override;
    int CountCachedImages() override { return static_cast<int>(mImages.GetCount()); }

    // The shell's dialogs, each sized to its frame image, registered under its id and focused.
    void ShowOptionsDialog(bool overBoard) override;
    void ShowUserManagerDialog();
    void ShowCreateUserDialog();
    void ShowDeleteUserDialog(const std::u16string& playerName);
    void ShowSelectDifficultyDialog();

private:
    // The pictures of the fonts folder, the cursors and the fallback picture, decoded side by side
    // for the loads of start-up that follow while the hold lives.
    kit::DecodeAheadHold DecodeFontPagesAndCursorsAhead() const;
    void ChangeLevelInChain(const std::string& path, int starterDepth);
    // Works out the episode of the level and, when whole episodes are preloaded and the episode
    // changes, turns the target into the episode load screen.
    void EnterEpisodeOf(const std::string& path, std::string& target);
    void RunLevelPicker();
    // The cursor kind that stands for a game cursor kind while image cursors are off.
    static int SystemCursorKind(int kind);
    bool HasSoundDevice() const;

    std::array<std::unique_ptr<ImageFont>, kFontCount> mFonts;
    CGameImageCache mImages;
    // The board on screen, seen as the widget the manager holds and as the game data layer's
    // board; owned (deleted after the frame it is replaced in, or at exit).
    Widget* mBoardWidget = nullptr;
    WorldBoard* mBoard = nullptr;
    std::unique_ptr<CMouseWidget> mCursorWidget;
    std::unique_ptr<CGameTexts> mTexts;
    std::unique_ptr<CProfileManager> mProfileManager;
    CEmitterPool mEmitters;
    // Keeps the kit's sound device open from start-up to exit: the kit opens it with its first
    // sound object, and music asks for the device before it loads anything.
    std::unique_ptr<KSound> mSoundDevice;
    std::map<std::string, int> mMusicIds;
    int mCurrentMusicId = -1;
    float mPlayTime = 0.0f;
    int mPendingCursorKind = 0;
    bool mPickerKeyWasDown = false;
    WorldHost* mPreviousWorldHost = nullptr;
    BoardShell* mPreviousBoardShell = nullptr;
};

extern CGameApp* gGameApp;

} // namespace Ember
