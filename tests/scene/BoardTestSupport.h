#pragma once
// Fixtures of the board tests: recording stand-ins for the game shell, the world host and the
// story; scene objects, zones, walkers and level sounds derived from the real classes that write
// what happens to them into one shared log; a board subclass made in the test; and a data root
// of their own with a widget manager.
#include "framework/Graphics.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "kit/KFile.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/LevelSound.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/board/SceneGlobals.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"
#include "tests/framework/WidgetTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace scenetest {

using Log = std::vector<std::string>;

inline std::string Num(float v) {
    return Ember::StrFormat("%g", v);
}

// An image of a solid colour, for sizes and for drawing.
inline std::unique_ptr<Ember::EmberImage> SolidImage(int width, int height, uint32_t argb = 0xFFFFFFFFu) {
    auto image = std::make_unique<Ember::EmberImage>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    image->SetPixels(pixels.data(), width, height);
    return image;
}

// The log lines starting with `prefix` that `step` adds while it runs `count` times, each with
// the number (from 1) of the run that added it.
template <class Step>
std::vector<std::pair<int, std::string>> Timeline(Log& log, int count, const std::string& prefix, Step step) {
    std::vector<std::pair<int, std::string>> seen;
    for (int i = 1; i <= count; ++i) {
        const size_t before = log.size();
        step();
        for (size_t j = before; j < log.size(); ++j)
            if (log[j].rfind(prefix, 0) == 0) seen.emplace_back(i, log[j]);
    }
    return seen;
}

class RecordingShell : public Ember::BoardShell {
public:
    explicit RecordingShell(Log& log) : log(log) {}
    int PlayMusic(const std::string& path, bool looped) override {
        log.push_back("music " + path + (looped ? " looped" : " once"));
        return musicId;
    }
    bool IsMusicStreamPlaying(int id) override { return playingMusic.count(id) != 0; }
    void SetCursorKind(int kind) override {
        log.push_back("cursor " + std::to_string(kind));
        cursorKind = kind;
    }
    bool HasFocus() override { return focus; }
    bool IsStatsOverlayShown() override { return statsShown; }
    Ember::CUserProfile* GetCurrentUser() override { return user; }
    void ReleaseEmitter(MP_Emitter* emitter) override {
        log.push_back("release emitter");
        released.push_back(emitter);
    }
    void FadeInScreen() override { log.push_back("fade in"); }
    void UpdateScreenFader() override { log.push_back("fader update"); }
    void DrawScreenFader(Ember::Graphics& g) override { log.push_back("fader draw"); }
    void FadeOutScreen(float delay) override { log.push_back("fade out " + Num(delay)); }
    void DelayScreenFader(float seconds) override { log.push_back("fader delay " + Num(seconds)); }
    bool IsScreenFaderIdle() override { return faderIdle; }
    void ChangeLevel(const std::string& path) override { log.push_back("shell change level " + path); }
    void ShowOptionsDialog(bool overBoard) override {
        log.push_back(std::string("options dialog") + (overBoard ? " over board" : ""));
    }
    MP_Emitter* AcquireEmitter(const std::string& name) override {
        log.push_back("acquire emitter " + name);
        auto it = pool.find(name);
        return it == pool.end() ? nullptr : it->second;
    }

    Log& log;
    int cursorKind = -1;
    bool focus = true;
    bool statsShown = false;
    Ember::CUserProfile* user = nullptr;
    std::vector<MP_Emitter*> released;
    // The id PlayMusic gives, and the music ids that still play.
    int musicId = 3;
    std::set<int> playingMusic;
    bool faderIdle = true;
    // Emitters by name, handed out by AcquireEmitter.
    std::map<std::string, MP_Emitter*> pool;
};

// Images by path (a path it does not know gives the placeholder when a fallback is asked for),
// texts by number, and recorded sounds.
class RecordingHost : public Ember::WorldHost {
public:
    explicit RecordingHost(Log& log) : log(log) {}
    int PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) override {
        log.push_back("sound " + path + (looped ? " looped " : " once ") + std::to_string(volume));
        channelSounds[nextChannel] = path;
        return nextChannel++;
    }
    bool IsSoundPlaying(const std::string& name, int* channel) override {
        auto it = playing.find(name);
        if (it == playing.end()) return false;
        if (channel != nullptr) *channel = it->second;
        return true;
    }
    void SetSoundVolumeByName(const std::string& name, int volume) override {
        log.push_back("volume " + name + " " + std::to_string(volume));
    }
    void SetSoundVolume(int channel, int volume) override {
        log.push_back("volume channel " + std::to_string(channel) + " " + std::to_string(volume));
    }
    void StopSound(int channel) override { log.push_back("stop channel " + std::to_string(channel)); }
    std::string GetSoundName(int channel) override {
        auto it = channelSounds.find(channel);
        return it == channelSounds.end() ? std::string() : it->second;
    }
    Ember::WorldBoard* GetCurrentBoard() override { return board; }
    Ember::WorldCloseUp* GetCloseUp() override { return closeUp; }
    Ember::WorldCloseUp* GetChestCloseUp() override { return chest; }
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        requested.push_back(path);
        // The cache takes either separator and leaves out the file's extension.
        std::string key = Ember::CGameImageCache::MakeKey(path);
        std::replace(key.begin(), key.end(), '\\', '/');
        auto it = images.find(key);
        if (it != images.end()) return it->second.get();
        return fallback ? placeholder.get() : nullptr;
    }
    std::u16string GetText(int id) override { return u"text " + Ember::NarrowToWide(std::to_string(id)); }

    Ember::WorldBoard* board = nullptr;
    Ember::WorldCloseUp* closeUp = nullptr;
    Ember::WorldCloseUp* chest = nullptr;
    // The sound loaded in each channel.
    std::map<int, std::string> channelSounds;
    std::map<std::string, std::unique_ptr<Ember::EmberImage>> images;
    std::unique_ptr<Ember::EmberImage> placeholder = SolidImage(8, 8);
    std::vector<std::string> requested;
    Log& log;
    int nextChannel = 1;
    // Sounds playing already, with their channels.
    std::map<std::string, int> playing;
};

class RecordingStory : public Ember::BoardStory {
public:
    explicit RecordingStory(Log& log) : log(log) {}
    void QuestUpdateLevel(Ember::CBaseBoard& board) override { log.push_back("quest update"); }
    void EraseHint(const std::string& hintName, bool persist) override {
        log.push_back("erase hint " + hintName + (persist ? " for good" : ""));
    }
    Log& log;
};

// A scene object that covers a rectangle, is hit by its bounds and draws itself as a filled
// rectangle of its colour in its layer.
class FakeObject : public Ember::CDrawableObject {
public:
    FakeObject(Log& log, const std::string& objectName, int layer, Ember::Rect area,
               uint32_t argb = 0xFFFFFFFFu)
        : CDrawableObject(""), log(log), argb(argb), picture(SolidImage(area.width, area.height)) {
        name = objectName;
        renderQueue = layer;
        boundsHitTest = true;
        image = picture.get();
        SetPosition(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
    }
    ~FakeObject() override { log.push_back("delete " + name); }
    void Draw(Ember::Graphics& g, int layer, float alpha) override {
        if (layer != renderQueue || !IsVisible()) return;
        g.SetColor(Ember::Color{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                                static_cast<int>(argb & 0xFF), 255});
        g.FillRect(GetBounds());
        log.push_back("draw " + name);
    }
    void Update(bool highlighted) override {
        log.push_back("update " + name + (highlighted ? " highlighted" : ""));
        CDrawableObject::Update(highlighted);
    }

    Log& log;
    uint32_t argb;
    std::unique_ptr<Ember::EmberImage> picture;
};

class FakeZone : public Ember::CTransfertZone {
public:
    FakeZone(Log& log, const std::string& zoneName) : log(log) { name = zoneName; }
    ~FakeZone() override { log.push_back("delete zone " + name); }
    void Draw(Ember::Graphics& g, int layer, float alpha, bool drawText) override {
        if (layer == Ember::CBaseBoard::kHighestLayer) log.push_back("zone draw " + name);
    }
    void DrawDebugRect(Ember::Graphics& g) override { log.push_back("zone debug rect " + name); }
    void DrawBlinkHighlight(Ember::Graphics& g, float alpha) override {
        log.push_back("zone highlight " + name);
    }
    Log& log;
};

class FakeWalker : public Ember::CWaypointWalker {
public:
    FakeWalker(Log& log, const std::string& walkerName) : CWaypointWalker(nullptr, walkerName), log(log) {}
    ~FakeWalker() override { log.push_back("delete walker " + GetWaypointPath()); }
    void Update() override { log.push_back("walker update " + GetWaypointPath()); }
    void Draw(Ember::Graphics& g) override { log.push_back("walker draw " + GetWaypointPath()); }
    Log& log;
};

class FakeSound : public Ember::CLevelSound {
public:
    FakeSound(Log& log, const std::string& soundPath) : log(log) { path = soundPath; }
    ~FakeSound() override { log.push_back("delete sound " + path); }
    void Update() override { log.push_back("sound update " + path); }
    Log& log;
};

// A board as a scene kind would make it, with its fields open to the test.
class TestBoard : public Ember::CBaseBoard {
public:
    TestBoard(Log& log, const std::string& levelPath) : CBaseBoard(levelPath), log(log) {}
    int GetBoardType() const override { return 1; }
    // Records the request; with realLevelChange the board's own handling runs instead.
    void ChangeLevel(const std::string& path, float seconds) override {
        if (realLevelChange) {
            CBaseBoard::ChangeLevel(path, seconds);
            return;
        }
        log.push_back("change level " + path + " " + Num(seconds));
    }
    void LeavingLevel() override { log.push_back("leaving level"); }
    void DrawLayerHook(Ember::Graphics& g, int layer) override { layers.push_back(layer); }

    template <class T> T* Add(std::unique_ptr<T> object) {
        T* raw = object.get();
        mObjects.push_back(std::move(object));
        return raw;
    }

    using CBaseBoard::mAdvanced;
    using CBaseBoard::mBoardParticles;
    using CBaseBoard::mBusyObjects;
    using CBaseBoard::mCameraAnimation;
    using CBaseBoard::mCurrentTrack;
    using CBaseBoard::mDelayedLevelPath;
    using CBaseBoard::mDelayedLevelTime;
    using CBaseBoard::mDelayedSounds;
    using CBaseBoard::mFeather;
    using CBaseBoard::mHoveredObject;
    using CBaseBoard::mHoveredZone;
    using CBaseBoard::mLeftArrowButton;
    using CBaseBoard::mLevelSounds;
    using CBaseBoard::mMenuButton;
    using CBaseBoard::mMusicMaximumWait;
    using CBaseBoard::mMusicMinimumWait;
    using CBaseBoard::mMusicNextWait;
    using CBaseBoard::mMusicStream;
    using CBaseBoard::mMusicTracks;
    using CBaseBoard::mMusicWait;
    using CBaseBoard::mNextLevelPath;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPenaltyCursor;
    using CBaseBoard::mPendingLevelPath;
    using CBaseBoard::mPlayTime;
    using CBaseBoard::mRemoveCameraWhenDone;
    using CBaseBoard::mRightArrowButton;
    using CBaseBoard::mTaskListOpen;
    using CBaseBoard::mToolbarScroll;
    using CBaseBoard::mToolbarSlots;
    using CBaseBoard::mWalkers;
    using CBaseBoard::mZones;

    Log& log;
    std::vector<int> layers;
    bool realLevelChange = false;
};

// A data root under a temporary folder, the recording shell, host and story installed, a widget
// manager, and the process-wide values at their start.
class BoardTest : public ::testing::Test {
protected:
    BoardTest() : shell(log), host(log), story(log), manager(&widgetHost) {
        kit::SetDataRoot(dir.path());
        Ember::SetBoardShell(&shell);
        Ember::SetWorldHost(&host);
        Ember::SetBoardStory(&story);
        // The board is built without a level change, so nothing sets the episode for it: it starts
        // outside the episodes, as the test's own levels are, and not in whatever episode the last
        // game run in this process ended (which would hide the hints of other episodes' files).
        Ember::gCurrentEpisode.clear();
        Ember::gCheatMode = false;
        Ember::gToolbarScroll = 0;
        Ember::gLastMouseX = Ember::gLastMouseY = 0;
        Ember::gFadeSpeedMultiplier = 1.0f;
        manager.SetRects(Ember::Rect{0, 0, 1024, 768}, Ember::Rect{0, 0, 1024, 768});
    }
    ~BoardTest() override {
        widgetHost.DeleteQueued();
        Ember::SetBoardShell(nullptr);
        Ember::SetWorldHost(nullptr);
        Ember::SetBoardStory(nullptr);
        kit::SetDataRoot("");
    }

    std::string WriteData(const std::string& name, const std::string& bytes) {
        dir.write(name, bytes);
        return name;
    }
    // A board of a level file with the given root attributes, attached to the manager.
    std::unique_ptr<TestBoard> MakeBoard(const std::string& rootAttributes = "") {
        const std::string level = WriteData("data/levels/test/test.xml", "<level " + rootAttributes + "/>");
        auto board = std::make_unique<TestBoard>(log, level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    void Update(Ember::CBaseBoard& board, int steps = 1) {
        for (int i = 0; i < steps; ++i)
            board.Update();
    }
    // Registers a dialog under the id, as the shell's and the scenes' dialogs are.
    Ember::Dialog* OpenDialog(int id, bool modal = false) {
        auto* dialog = new Ember::Dialog(nullptr, nullptr, id, modal, u"", u"", u"", -1);
        manager.AddDialog(id, dialog);
        return dialog;
    }
    void CloseDialog(int id) { manager.KillDialog(id); }

    testsupport::TempDir dir;
    Log log;
    RecordingShell shell;
    RecordingHost host;
    RecordingStory story;
    widgettest::FakeHost widgetHost;
    Ember::WidgetManager manager;
};

} // namespace scenetest
