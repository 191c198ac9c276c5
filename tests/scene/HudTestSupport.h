#pragma once
// Fixtures of the tests of the board's HUD: the toolbar, flights, the help line, the task list,
// dimmers and the wrong-click penalty. The recording shell also answers for the fader, the
// options dialog and fonts; the host has a close-up that can be closing; the dialog maker hands
// out plain dialogs and records what it was asked for; a player profile and a small item
// catalogue are made for each test; animation files written by a test are read fresh.
#include "framework/Dialog.h"
#include "game/StartupData.h"
#include "game/WorldCloseUp.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/SceneDialogs.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/support/RecordingFont.h"

#include <map>
#include <memory>
#include <string>

namespace hudtest {

using scenetest::Log;
using scenetest::Num;

class HudShell : public scenetest::RecordingShell {
public:
    explicit HudShell(Log& log) : RecordingShell(log) {}
    bool IsScreenFaderIdle() override { return faderIdle; }
    void DrawScreenFaderWithAlpha(Ember::Graphics& g, float alpha) override {
        log.push_back("fader alpha " + Num(alpha) + " at " + Num(g.GetTranslateX()) + "," +
                      Num(g.GetTranslateY()));
    }
    Ember::Font* GetFont(const std::string& path) override {
        auto it = fonts.find(path);
        return it == fonts.end() ? nullptr : it->second;
    }

    bool faderIdle = true;
    std::map<std::string, Ember::Font*> fonts;
};

class ClosingCloseUp : public Ember::WorldCloseUp {
public:
    std::string GetLevelXml() const override { return "data/levels/test/close_up.xml"; }
    bool IsClosing() const override { return closing; }
    Ember::CVector2 GetOnGroundItemPosition() const override { return itemPosition; }
    void PlayOnGroundItemHint() override { ++itemHintsPlayed; }
    bool closing = false;
    // Where the first item lying in it is, and how often it was asked to play its hint.
    Ember::CVector2 itemPosition;
    int itemHintsPlayed = 0;
};

class HudHost : public scenetest::RecordingHost {
public:
    explicit HudHost(Log& log) : RecordingHost(log) {}
    Ember::WorldCloseUp* GetCloseUp() override { return &closeUp; }
    // The texts set here, else "text N".
    std::u16string GetText(int id) override {
        auto it = texts.find(id);
        return it != texts.end() ? it->second : RecordingHost::GetText(id);
    }
    bool HasText(int id) const override { return texts.count(id) != 0; }
    ClosingCloseUp closeUp;
    std::map<int, std::u16string> texts;
};

class DialogMaker : public Ember::SceneDialogs {
public:
    explicit DialogMaker(Log& log) : log(log) {}
    Ember::Dialog* MakeHelpDialog(int textId, float delay, Ember::EmberImage* frame, bool big) override {
        log.push_back("make help dialog " + std::to_string(textId) + (big ? " big" : ""));
        return new Ember::Dialog(nullptr, nullptr, 1, false, u"", u"", u"", -1);
    }
    Ember::Dialog* MakeFoundItemDialog(Ember::EmberImage* frame, const std::string& itemName, int textId,
                                       bool flyToToolbar) override {
        log.push_back("make found item dialog " + itemName + " " + std::to_string(textId) +
                      (flyToToolbar ? " fly" : ""));
        return new Ember::Dialog(nullptr, nullptr, 0, false, u"", u"", u"", -1);
    }
    Log& log;
};

// A board with the HUD's fields open to the test.
class HudBoard : public scenetest::TestBoard {
public:
    using CBaseBoard::mCloseUpDimmerLevel;
    using CBaseBoard::mDelayedHelpDialog;
    using CBaseBoard::mDelayedHelpTexts;
    using CBaseBoard::mDimmerLevel;
    using CBaseBoard::mFeatherDelay;
    using CBaseBoard::mHelpLine;
    using CBaseBoard::mImageFlights;
    using CBaseBoard::mItemFlights;
    using CBaseBoard::mLeftArrowHeld;
    using CBaseBoard::mPenaltyRunning;
    using CBaseBoard::mRightArrowHeld;
    using CBaseBoard::mTaskAddedPending;
    using CBaseBoard::mTaskButtonBlinksLeft;
    using CBaseBoard::mTaskButtonRising;
    using CBaseBoard::mTaskChangeDisplayOn;
    using CBaseBoard::mTaskListAlpha;
    using CBaseBoard::mWrongClickAges;
    using TestBoard::TestBoard;
};

inline Ember::InventoryItem Item(const std::string& name, std::vector<std::string> parts = {}) {
    Ember::InventoryItem item;
    item.name = name;
    item.needParts = parts.empty() ? std::vector<std::string>{name} : std::move(parts);
    item.haveParts = item.needParts;
    item.iconAlpha = 255.0f;
    return item;
}

class HudTest : public scenetest::BoardTest {
protected:
    HudTest() : hudShell(log), hudHost(log), dialogs(log), profile(nullptr, u"player") {
        Ember::SetBoardShell(&hudShell);
        Ember::SetWorldHost(&hudHost);
        Ember::SetSceneDialogs(&dialogs);
        Ember::CAnimationCache::DestroyInstance();
        hudShell.user = &profile;
        profile.SetDifficulty("casual");
        Ember::ResetStartupData();
        Ember::gItemCatalogue["amphora"] = Item("amphora");
        Ember::gItemCatalogue["necklace"] = Item("necklace", {"bead_1", "bead_2", "bead_3"});
        for (auto& [name, item] : Ember::gItemCatalogue)
            item.haveParts.clear();
    }
    ~HudTest() override {
        // Dialogs left open are deleted with the widgets the test frees.
        for (int id = 0; id <= 10; ++id)
            manager.KillDialog(id);
        Ember::SetSceneDialogs(nullptr);
        Ember::CAnimationCache::DestroyInstance();
        Ember::ResetStartupData();
    }

    std::unique_ptr<HudBoard> MakeHudBoard() {
        const std::string level = WriteData("data/levels/test/test.xml", "<level/>");
        auto board = std::make_unique<HudBoard>(log, level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        return board;
    }
    // Complete items named item_0, item_1, ... in the inventory.
    void GiveItems(int count) {
        for (int i = 0; i < count; ++i)
            profile.GetItems().push_back(Item("item_" + std::to_string(i)));
    }
    // An animation that plays `frames` update steps (one keyframe per step), standing still.
    std::string WriteAnimation(const std::string& path, int frames) {
        std::string text = std::to_string(frames) + "\n100\n";
        for (int i = 0; i <= frames; ++i)
            text += "0 0 0 1 1 1\n";
        return WriteData(path, text);
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    testsupport::ScopedEnv cacheHome{"XDG_CACHE_HOME", dir.file("cache")};
    HudShell hudShell;
    HudHost hudHost;
    DialogMaker dialogs;
    Ember::CUserProfile profile;
};

} // namespace hudtest
