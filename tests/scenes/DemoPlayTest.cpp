// The demo played from "new game" to its end by a scripted player on the real program loop: the
// start cut scene with its two talking heads and its camera move, the courtyard with its hint, key,
// basket close-up and iron chest, the gatehouse, the storeroom's list with its covered, contained and
// combined objects, a restart in the middle of the storeroom that goes on where the profile says,
// and back to the menu. The player uses the hint button where a person would. Every screen is saved
// for review, every picture must exist, and nothing may be logged missing.
#include "game/CreateUserDialog.h"
#include "game/FoundItemDialog.h"
#include "game/GameGlobals.h"
#include "game/HelpDialog.h"
#include "game/OptionsDialog.h"
#include "game/SelectDifficultyDialog.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "scene/board/TransfertZone.h"
#include "scenes/ChestMinigame.h"
#include "scenes/CircTableMinigame.h"
#include "scenes/IncreaseDialog.h"
#include "scenes/shell/MainMenu.h"
#include "tests/scenes/ScriptedGame.h"

#include <algorithm>
#include <map>

namespace demo_play_test {

using scenetest::Script;
using scenetest::ScriptedGame;
using scenetest::Step;

constexpr int kSplashType = 28;
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";
const char* const kGatehouse = "data/levels/demo/gatehouse/gatehouse.xml";
const char* const kStoreroom = "data/levels/demo/storeroom/storeroom.xml";

using Game = ScriptedGame;

Ember::CUserProfile* Player(Game& g) {
    return g.GetCurrentUser();
}
bool Holds(Game& g, const char* item) {
    Ember::CUserProfile* user = Player(g);
    return user != nullptr && user->HasItem(item);
}
int ItemSlot(Game& g, const char* item) {
    const auto& items = Player(g)->GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == item) return static_cast<int>(i);
    return -1;
}
bool MenuShown(Game& g) {
    return g.OnMenu();
}
Ember::CWalkBoard* Walk(Game& g) {
    return g.Board<Ember::CWalkBoard>();
}
Ember::CHOBoard* HO(Game& g) {
    return g.Board<Ember::CHOBoard>();
}
Ember::CIncreaseDialog* CloseUp(Game& g) {
    return g.Open<Ember::CIncreaseDialog>(Ember::CBaseBoard::kCloseUpDialog);
}
Ember::CChestMinigame* Chest(Game& g) {
    return g.Open<Ember::CChestMinigame>(Ember::CChestMinigame::kDialogId);
}
Ember::CCircTableMinigame* Table(Game& g) {
    return g.Open<Ember::CCircTableMinigame>(Ember::CCircTableMinigame::kDialogId);
}
// The walking board's hint is charged and nothing else is on screen.
bool WalkHintReady(Game& g, const char* level) {
    Ember::CWalkBoard* board = Walk(g);
    return g.OnLevel(level) && board != nullptr && g.NoDialog() &&
           board->GetHintRechargeTime() >= Ember::gCurrentHintTime;
}
// The hint was used and its trail is on its way.
bool WalkHintFlying(Game& g) {
    Ember::CWalkBoard* board = Walk(g);
    // A walk hint toward another place leaves the charge as it is.
    return board != nullptr &&
           (board->GetHintController(1) != nullptr ||
            board->GetHintRechargeTime() < Ember::gCurrentHintTime) &&
           g.FramesInStep() >= 30;
}
// The hint's trails have ended and their last particles have died away.
bool WalkTrailFaded(Game& g) {
    Ember::CWalkBoard* board = Walk(g);
    return board != nullptr && board->GetHintController(1) == nullptr && board->GetHintController(2) == nullptr &&
           g.FramesInStep() >= 1000;
}
bool LineDone(Game& g, int line) {
    Ember::CHOBoard* board = HO(g);
    return board != nullptr && board->GetWantedObjects().size() > static_cast<size_t>(line) &&
           board->GetWantedObjects()[line].completed && board->CountFlyingItems() == 0;
}
// The cut scene's phrase, some frames after it began.
Step Phrase(const char* name, int index, int frames,
            std::vector<std::pair<scenetest::ScreenPoint, scenetest::Rgb>> pixels) {
    return {name,
            [index, frames](Game& g) {
                auto* cut = g.Board<Ember::CCutSceneBoard>();
                return cut != nullptr && cut->GetCurrentPhrase() == index && g.FramesInStep() >= frames;
            },
            std::move(pixels),
            // A click shows the whole text at once (or ends the phrase once it is all shown); the
            // phrase then goes on by itself.
            [](Game& g) { g.Click(512, 300); }};
}
// Finds the object and waits for its flight to land in the list.
Step Find(const char* object, int line) {
    return {std::string("find-") + object, [line](Game& g) { return LineDone(g, line); }, {}, {}};
}

class DemoPlay : public scenetest::ScriptedGameTest {
protected:
    DemoPlay() : ScriptedGameTest("kaldoran-demo-play") {}
    void SetUp() override {
        ScriptedGameTest::SetUp();
        OpenTheDemoOnNewGame();
    }
};

// The first part: new game through the cut scene, the courtyard and the gatehouse into the
// storeroom, where the player finds a few things and leaves for the menu.
std::vector<Step> FirstSitting() {
    return {
        {"splash", [](Game& g) { return g.BoardType() == kSplashType && g.FramesInStep() >= 90; }, {}, {}},
        {"new-player",
         [](Game& g) {
             return g.IsScreenFaderIdle() &&
                    g.Shown<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId);
         },
         {},
         [](Game& g) {
             auto* dialog = g.Open<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId);
             g.ExpectReadable("new-player", {Game::AreaOf(dialog), Game::AreaOf(dialog->GetOkButton())});
             g.Type("Ada");
             g.PressReturn();
         }},
        {"menu",
         MenuShown,
         {},
         [](Game& g) {
             g.ExpectReadable("menu", {Game::AreaOf(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)),
                                       Game::AreaOf(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId))});
             g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId));
         }},
        {"difficulty",
         [](Game& g) {
             return g.Shown<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId);
         },
         {},
         [](Game& g) {
             auto* dialog = g.Open<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId);
             g.ExpectReadable("difficulty", {Game::AreaOf(dialog)});
             g.ClickWidget(dialog->GetCasualButton());
         }},
        // The narrator with the compass, then the captain, the island coming up, the lookout, and
        // the captain again as the camera draws near the island.
        Phrase("cut-narrator", 0, 300, {{{500, 50}, {0, 0, 0}}}),
        Phrase("cut-captain", 1, 100, {}),
        Phrase("cut-island", 2, 150, {}),
        Phrase("cut-lookout", 3, 100, {}),
        Phrase("cut-captain-again", 4, 200, {}),
        // The first walking scene explains itself once; a click anywhere puts it away.
        {"tutorial",
         [](Game& g) { return g.OnLevel(kCourtyard) && g.FramesInStep() >= 90; },
         {},
         [](Game& g) { g.Click(900, 40); }},
        // Not sure where to start: the hint shows the key on the ground.
        {"courtyard",
         [](Game& g) { return WalkHintReady(g, kCourtyard); },
         {{{700, 110}, {144, 182, 221}}},
         [](Game& g) { g.ClickWidget(Walk(g)->GetHintButton()); }},
        {"hint-key", WalkHintFlying, {}, [](Game& g) { g.ClickObject("key"); }},
        {"key-taken",
         [](Game& g) { return Holds(g, "key") && g.FramesInStep() >= 120; },
         {},
         [](Game& g) { g.ClickObject("amphora_shard_2"); }},
        // The hint leads on to the basket, whose close-up hides a coin under the straw.
        {"shard-taken",
         [](Game& g) { return Holds(g, "amphora") && WalkHintReady(g, kCourtyard); },
         {},
         [](Game& g) { g.ClickWidget(Walk(g)->GetHintButton()); }},
        {"hint-basket", WalkHintFlying, {}, [](Game& g) { g.Click(85, 580); }},
        {"basket-close-up",
         [](Game& g) { return CloseUp(g) != nullptr && CloseUp(g)->IsFullyOpen() && g.FramesInStep() >= 30; },
         {},
         [](Game& g) { g.ClickObject("straw", true); }},
        {"straw-dug-away",
         [](Game& g) {
             Ember::CDrawableObject* straw = CloseUp(g) ? CloseUp(g)->FindObject("straw") : nullptr;
             return straw != nullptr && !straw->IsVisible() && g.FramesInStep() >= 30;
         },
         {},
         [](Game& g) { g.ClickObject("silver_coin", true); }},
        {"coin-taken",
         [](Game& g) { return Holds(g, "silver_coin") && g.FramesInStep() >= 60; },
         {},
         [](Game& g) { g.ClickWidget(CloseUp(g)->GetCloseButton()); }},
        // Back on the courtyard the hint asks for the key on the iron chest.
        {"close-up-closed",
         [](Game& g) { return CloseUp(g) == nullptr && WalkHintReady(g, kCourtyard); },
         {},
         [](Game& g) { g.ClickWidget(Walk(g)->GetHintButton()); }},
        {"hint-chest", WalkHintFlying, {}, [](Game& g) { g.MoveTo(510, 760); }},
        {"toolbar-up",
         [](Game& g) { return Walk(g)->GetHudOffset() == 0.0f && g.FramesInStep() >= 30; },
         {},
         [](Game& g) {
             const Ember::CVector2 slot = Walk(g)->GetToolbarSlotPosition(ItemSlot(g, "key"));
             g.Click(static_cast<int>(slot.x), static_cast<int>(slot.y));
             g.Click(765, 567);
         }},
        {"key-used",
         [](Game& g) { return Player(g)->HasErasedHint("demo_open_chest") && g.FramesInStep() >= 30; },
         {},
         [](Game& g) {
             g.RightClick(600, 300);
             g.Click(520, 400);
         }},
        {"gatehouse",
         [](Game& g) { return WalkHintReady(g, kGatehouse) && g.FramesInStep() >= 120; },
         {{{190, 200}, {180, 210, 236}}},
         [](Game& g) { g.ClickObject("amphora_shard_1"); }},
        {"gatehouse-shard-taken",
         [](Game& g) { return Player(g)->HasErasedHint("demo_take_shard") && WalkHintReady(g, kGatehouse); },
         {},
         [](Game& g) { g.ClickWidget(Walk(g)->GetHintButton()); }},
        // The hint shows the sea chest; the coin from the basket showed its symbols, so its wheels
        // turn. Two turns of each wheel open it.
        // The chest opens once the trail's tail has faded, so that its skip button's label is read
        // against the chest and not against the comet.
        {"hint-sea-chest", WalkTrailFaded, {}, [](Game& g) { g.Click(115, 490); }},
        {"sea-chest",
         [](Game& g) { return Chest(g) != nullptr && Chest(g)->IsFullyOpen() && g.FramesInStep() >= 30; },
         {},
         [](Game& g) {
             g.ExpectReadable("sea-chest skip", {Game::AreaOf(Chest(g)->GetSkipButton())});
             for (int wheel : {1, 1, 2, 2, 3, 3}) {
                 const int x = Chest(g)->X() + 80 + 110 * wheel, y = Chest(g)->Y() + 315;
                 g.MoveTo(x, y);
                 g.MoveTo(x, y);
                 g.Click(x, y);
             }
         }},
        {"sea-chest-opened",
         [](Game& g) { return Chest(g) != nullptr && Chest(g)->IsChestOpened() && g.FramesInStep() >= 120; },
         {},
         [](Game& g) { g.ClickWidget(Chest(g)->GetCloseButton()); }},
        // Then the round table: three shifts put every digit in its row.
        {"sea-chest-closed",
         [](Game& g) { return Chest(g) == nullptr && WalkHintReady(g, kGatehouse); },
         {},
         [](Game& g) { g.ClickWidget(Walk(g)->GetHintButton()); }},
        {"hint-round-table", WalkHintFlying, {}, [](Game& g) { g.Click(450, 470); }},
        {"round-table",
         [](Game& g) { return Table(g) != nullptr && Table(g)->IsFullyOpen() && g.FramesInStep() >= 30; },
         {},
         [](Game& g) {
             g.ExpectReadable("round-table skip", {Game::AreaOf(Table(g)->GetSkipButton())});
             for (int arrow : {5, 2, 1}) {
                 const Ember::Widget* button = Table(g)->GetArrowButton(arrow);
                 const int x = button->X() + button->Width() / 2, y = button->Y() + button->Height() / 2;
                 g.MoveTo(x, y);
                 g.Click(x, y);
             }
         }},
        {"round-table-solved",
         [](Game& g) { return Table(g) != nullptr && Table(g)->IsSolvedState() && g.FramesInStep() >= 30; },
         {},
         {}},
        // It closes by itself; the hint leads on to the storeroom door.
        {"round-table-closed",
         [](Game& g) { return Table(g) == nullptr && WalkHintReady(g, kGatehouse); },
         {},
         [](Game& g) { g.ClickWidget(Walk(g)->GetHintButton()); }},
        {"hint-door", WalkHintFlying, {}, [](Game& g) { g.Click(924, 420); }},
        // The storeroom explains itself on the first visit.
        {"storeroom-help",
         [](Game& g) {
             // The help waits a second, then fades in; its button shows once it is whole.
             auto* help = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId);
             return g.OnLevel(kStoreroom) && help != nullptr && help->GetOkButton()->IsVisible() &&
                    g.FramesInStep() >= 10;
         },
         {},
         [](Game& g) {
             auto* help = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId);
             g.ExpectReadable("storeroom-help", {Game::AreaOf(help), Game::AreaOf(help->GetOkButton())});
             g.ClickWidget(help->GetOkButton());
         }},
        {"storeroom",
         [](Game& g) { return g.OnLevel(kStoreroom) && g.NoDialog() && g.FramesInStep() >= 60; },
         {},
         [](Game& g) {
             // Every line of the list, those of objects that take more than a look among them.
             std::vector<Ember::Rect> lines;
             for (size_t i = 0; i < HO(g)->GetWantedObjects().size(); ++i) {
                 const Ember::CVector2 at = HO(g)->GetLinePosition(static_cast<int>(i));
                 lines.emplace_back(static_cast<int>(at.x) - 104, static_cast<int>(at.y) - 6, 208, 30);
             }
             g.ExpectReadable("storeroom list", lines);
             g.ClickObject("jug");
         }},
        Find("jug", 0),
        {"hint-list", [](Game& g) { return true; }, {}, [](Game& g) { g.Click(969, 713); }},
        {"ho-hint-flying",
         [](Game& g) {
             return HO(g) != nullptr && HO(g)->GetHintRechargeTime() < Ember::gCurrentHintTime &&
                    g.FramesInStep() >= 40;
         },
         {},
         [](Game& g) { g.ClickObject("horseshoe"); }},
        Find("horseshoe", 1),
        // Enough for one sitting: back to the menu and out of the game.
        {"storeroom-left",
         [](Game& g) { return g.FramesInStep() >= 30; },
         {},
         [](Game& g) { g.ShowOptionsDialog(true); }},
        {"options-over-storeroom",
         [](Game& g) { return g.Shown<COptionsDialog>(COptionsDialog::kDialogId); },
         {},
         [](Game& g) {
             auto* options = g.Open<COptionsDialog>(COptionsDialog::kDialogId);
             g.ExpectReadable("options", {Game::AreaOf(options), Game::AreaOf(options->GetOkButton()),
                                          Game::AreaOf(options->GetToMenuButton())});
             g.ClickWidget(options->GetToMenuButton());
         }},
        {"menu-after-first-sitting",
         MenuShown,
         {},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); }},
    };
}

// The second part: the game started again goes on in the storeroom, the list is finished, the
// rope is taken and the player walks back and leaves for the menu.
std::vector<Step> SecondSitting() {
    return {
        {"restart-menu",
         MenuShown,
         {},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }},
        // The jug and the horseshoe of the first sitting are found already.
        {"storeroom-again",
         [](Game& g) {
             return g.OnLevel(kStoreroom) && g.NoDialog() && g.FramesInStep() >= 120 && LineDone(g, 0) &&
                    LineDone(g, 1) && !HO(g)->FindObject("jug")->IsVisible();
         },
         {},
         [](Game& g) { g.ClickObject("candle_1"); }},
        {"candle-1",
         [](Game& g) { return HO(g)->CountFlyingItems() == 0 && g.FramesInStep() >= 30; },
         {},
         [](Game& g) { g.ClickObject("candle_2"); }},
        Find("candle_2", 2),
        {"dagger", [](Game& g) { return true; }, {}, [](Game& g) { g.ClickObject("dagger"); }},
        Find("dagger", 3),
        {"coin", [](Game& g) { return true; }, {}, [](Game& g) { g.ClickObject("coin"); }},
        Find("coin", 4),
        // The thimble lies under the sewing box's lid.
        {"sewing-box", [](Game& g) { return true; }, {}, [](Game& g) { g.ClickObject("sewing_box"); }},
        {"sewing-box-open",
         [](Game& g) { return g.FramesInStep() >= 60; },
         {},
         [](Game& g) { g.ClickObject("thimble"); }},
        Find("thimble", 5),
        // The jar opens at a click and shows the bead.
        {"jar", [](Game& g) { return true; }, {}, [](Game& g) { g.Click(735, 122); }},
        {"jar-open",
         [](Game& g) {
             Ember::CDrawableObject* bead = HO(g)->FindObject("amber_bead");
             return bead != nullptr && bead->IsVisible() && g.FramesInStep() >= 60;
         },
         {},
         [](Game& g) { g.ClickObject("amber_bead"); }},
        Find("amber_bead", 6),
        // The oil is poured into the dry lamp, which lights.
        {"flask",
         [](Game& g) { return true; },
         {},
         [](Game& g) {
             g.ClickObject("oil_flask");
             g.Click(930, 585);
         }},
        {"lamp-lit",
         [](Game& g) {
             Ember::CDrawableObject* lamp = HO(g)->FindObject("lit_lamp");
             return lamp != nullptr && lamp->IsVisible() && g.FramesInStep() >= 60;
         },
         {},
         [](Game& g) { g.ClickObject("lit_lamp"); }},
        {"found-item-opens",
         [](Game& g) {
             return g.Open<Ember::CFoundItemDialog>(Ember::CFoundItemDialog::kDialogId) != nullptr;
         },
         {},
         {}},
        // Its opening fade run, the dialog shows the rope; its button sends it to the toolbar.
        {"found-item",
         [](Game& g) { return g.FramesInStep() >= 80; },
         {},
         [](Game& g) {
             auto* found = g.Open<Ember::CFoundItemDialog>(Ember::CFoundItemDialog::kDialogId);
             g.ExpectReadable("found-item", {Game::AreaOf(found), Game::AreaOf(found->GetOkButton())});
             g.ClickWidget(found->GetOkButton());
         }},
        {"rope-taken",
         [](Game& g) { return Holds(g, "rope") && g.NoDialog() && g.FramesInStep() >= 120; },
         {},
         [](Game& g) { g.Click(100, 340); }},
        {"gatehouse-with-rope",
         [](Game& g) { return g.OnLevel(kGatehouse) && g.NoDialog() && g.FramesInStep() >= 120; },
         {},
         [](Game& g) { g.ShowOptionsDialog(true); }},
        {"options-at-the-end",
         [](Game& g) { return g.Shown<COptionsDialog>(COptionsDialog::kDialogId); },
         {},
         [](Game& g) {
             g.ClickWidget(g.Open<COptionsDialog>(COptionsDialog::kDialogId)->GetToMenuButton());
         }},
        {"menu-at-the-end",
         MenuShown,
         {},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); }},
    };
}

TEST_F(DemoPlay, FromNewGameToTheEndWithARestartInTheStoreroom) {
    Script first;
    first.steps = FirstSitting();
    Play(first, "a");
    log.clear();

    Script second;
    second.steps = SecondSitting();
    Play(second, "b");
    log.clear();

    // The game once more: what the profile holds now.
    Ember::CUserProfile* profile = nullptr;
    std::vector<std::string> items, erasedHints;
    std::vector<int> tasks;
    std::map<std::string, std::string> flags;
    std::string activeLevel;
    bool storeroomStateKept = true;
    bool zonesDisabled = false;
    Script third;
    third.steps = {
        {"profile-afterwards",
         MenuShown,
         {},
         [&](Game& g) {
             profile = Player(g);
             for (const Ember::InventoryItem& item : profile->GetItems())
                 if (profile->IsItemComplete(item.name)) items.push_back(item.name);
             erasedHints.assign(profile->GetErasedHints().begin(), profile->GetErasedHints().end());
             tasks = profile->GetTasks();
             flags = profile->GetFlags();
             activeLevel = profile->GetActiveLevel();
             storeroomStateKept = profile->GetHOBoardState(kStoreroom) != nullptr;
             zonesDisabled = profile->WasZoneDisabled(kStoreroom, "open_saffron_jar") &&
                             profile->WasZoneDisabled(kStoreroom, "fill_dry_lamp") &&
                             profile->WasZoneDisabled(kCourtyard, "basket");
             KWindow::postQuitRequest();
         }},
    };
    Play(third, "c");
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"amphora", "key", "rope", "silver_coin"}));
    // The chest erases the hints of its code by their own names whatever the level.
    EXPECT_EQ(erasedHints, (std::vector<std::string>{
                               "click_on_chest_code_ep1", "demo_go_to_gatehouse", "demo_go_to_storeroom",
                               "demo_open_chest", "demo_open_sea_chest", "demo_take_coin", "demo_take_key",
                               "demo_take_shard", "demo_turn_round_table", "look_at_code_ep_1"}));
    EXPECT_EQ(flags["tutorial_was_shown"], "yes");
    EXPECT_EQ(flags["ho_help_was_found"], "yes");
    EXPECT_EQ(flags["chest_ep_1_was_opened"], "yes");
    // The new-game cut scene gives the first tasks.
    EXPECT_EQ(tasks, (std::vector<int>{3701, 3706, 3707, 3708}));
    EXPECT_TRUE(Ember::PathsEqual(activeLevel, kGatehouse)) << activeLevel;
    EXPECT_FALSE(storeroomStateKept) << "the rope in hand ends the storeroom's saved state";
    EXPECT_TRUE(zonesDisabled);
}

} // namespace demo_play_test
