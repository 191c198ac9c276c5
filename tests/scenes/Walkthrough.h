#pragma once
// A game played through as a player plays it, written as the player's verbs: go by a zone, take
// a thing, use an item from the toolbar on a zone, open and close a close-up, find a hidden-object
// list, click through a cut scene, skip a puzzle by its skip button, press the hint and expect what
// it points at, quit and continue. Each verb becomes a step of the scripted game (its screenshot
// shows the scene settled after the verb before it) and names things as the level files name
// them; the boards' own look-ups turn names into points on the screen. The run plays on a
// temporary copy of the content tree whose settings shorten the skip countdown.
#include "framework/StringUtil.h"
#include "game/CreateUserDialog.h"
#include "game/FoundItemDialog.h"
#include "game/GameGlobals.h"
#include "game/HelpDialog.h"
#include "game/OptionsDialog.h"
#include "game/PassLevelBaseHint.h"
#include "game/PassLevelMoveHint.h"
#include "game/PassLevelTakeHint.h"
#include "game/PassLevelUseHint.h"
#include "game/ProfileManager.h"
#include "game/SelectDifficultyDialog.h"
#include "game/WorldHost.h"
#include "minigames/MinigameBoard.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/PassLevelHintController.h"
#include "tests/scenes/ContactSheet.h"
#include "tests/scenes/HintProbe.h"
#include "tests/scenes/PeopleAnswer.h"
#include "tests/scenes/ScriptedGame.h"
#include "tests/scenes/StateFollowsAction.h"
#include "tests/support/ContentCopy.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace scenetest {

using testsupport::ContentCopy;

// The game settings of the copy with the casual hint's recharge set to that many seconds.
inline void ShortenHintRecharge(ContentCopy& copy, double seconds) {
    const std::string settings = copy.Read("data/game_settings.xml");
    const std::regex hintTime(R"(hint_time_casual="[^"]*")");
    std::ostringstream value;
    value << "hint_time_casual=\"" << seconds << "\"";
    copy.Write("data/game_settings.xml", std::regex_replace(settings, hintTime, value.str()));
}

// The game settings of the copy with both skip countdowns set to that many seconds.
inline void ShortenSkipCountdown(ContentCopy& copy, int seconds) {
    const std::string settings = copy.Read("data/game_settings.xml");
    const std::regex countdown(R"((scip_mini_game_time_(casual|advanced))="[^"]*")");
    copy.Write("data/game_settings.xml",
               std::regex_replace(settings, countdown, "$1=\"" + std::to_string(seconds) + ".0\""));
}

namespace walk {

using Game = ScriptedGame;
using Check = std::function<bool(Game&)>;

inline Ember::CBaseBoard* BoardOf(Game& g) {
    return g.Board<Ember::CBaseBoard>();
}
inline Ember::CUserProfile* PlayerOf(Game& g) {
    return g.GetCurrentUser();
}
// The inventory slot holding the item, or the item the part belongs to; -1 when none does.
inline int SlotOf(Game& g, const std::string& item) {
    const Ember::CUserProfile* user = PlayerOf(g);
    if (user == nullptr) return -1;
    const auto& items = user->GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == item ||
            std::find(items[i].haveParts.begin(), items[i].haveParts.end(), item) != items[i].haveParts.end())
            return static_cast<int>(i);
    return -1;
}
inline bool Holds(Game& g, const std::string& item) {
    return SlotOf(g, item) >= 0;
}
// The close-up open over the board (the close-up view, the chest or the round table), or null.
inline Ember::CCloseUpDialog* CloseUpOf(Game& g) {
    for (int id : {Ember::CBaseBoard::kCloseUpDialog, Ember::CBaseBoard::kChestDialog,
                   Ember::CBaseBoard::kRoundTableDialog})
        if (auto* closeUp = g.Open<Ember::CCloseUpDialog>(id)) return closeUp;
    return nullptr;
}
inline bool CloseUpShows(Game& g, const std::string& level) {
    Ember::CCloseUpDialog* closeUp = CloseUpOf(g);
    return closeUp != nullptr && Ember::PathsEqual(closeUp->GetLevelXml(), level) && closeUp->IsFullyOpen() &&
           !closeUp->IsClosing();
}

// Where a click lands on the named thing: a solid pixel of the scene object, else the zone's
// help point, its object or the middle of its area; in the open close-up first, then on the
// board. False when neither has it.
inline bool PointOf(Game& g, const std::string& name, int& x, int& y) {
    Ember::CCloseUpDialog* closeUp = CloseUpOf(g);
    const Ember::CloseUpScene* scene = dynamic_cast<const Ember::CloseUpScene*>(closeUp);
    Ember::CBaseBoard* board = BoardOf(g);
    const int offsetX = closeUp != nullptr ? closeUp->X() : 0,
              offsetY = closeUp != nullptr ? closeUp->Y() : 0;
    auto objectPoint = [&](const Ember::CDrawableObject* object, int dx, int dy) {
        const auto [ox, oy] = SolidPoint(*object);
        x = ox + dx;
        y = oy + dy;
        return true;
    };
    auto zonePoint = [&](Ember::CTransfertZone* zone, int dx, int dy) {
        if (zone->IsObjectZone() && zone->GetFirstObject() != nullptr)
            return objectPoint(zone->GetFirstObject(), dx, dy);
        const Ember::CVector2 help = zone->GetHelpPoint();
        const Ember::Rect& r = zone->GetRect();
        const bool helpInside =
            zone->IsHelpPointGiven() && r.Contains(static_cast<int>(help.x), static_cast<int>(help.y));
        x = (helpInside ? static_cast<int>(help.x) : r.x + r.width / 2) + dx;
        y = (helpInside ? static_cast<int>(help.y) : r.y + r.height / 2) + dy;
        return true;
    };
    if (scene != nullptr) {
        if (const Ember::CDrawableObject* object = scene->FindObject(name);
            object != nullptr && object->IsVisible())
            return objectPoint(object, offsetX, offsetY);
        if (Ember::CTransfertZone* zone = scene->FindZone(name)) return zonePoint(zone, offsetX, offsetY);
    }
    if (board == nullptr) return false;
    if (const Ember::CDrawableObject* object = board->FindObject(name);
        object != nullptr && object->IsVisible())
        return objectPoint(object, 0, 0);
    if (Ember::CTransfertZone* zone = board->FindZone(name)) return zonePoint(zone, 0, 0);
    return false;
}

// Puts away what the game shows by itself and a player clicks off: the first walk's tutorial, a
// help text with its button, the found-item dialog. True when nothing of that kind is up.
inline bool PutAwayNotices(Game& g) {
    if (!g.IsScreenFaderIdle()) return false;
    // One click at a time: the next is made after the dialog had time to react.
    const bool mayClick = g.FramesInStep() % 60 == 59;
    if (TutorialInTheWay(g)) return false;
    if (auto* help = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId)) {
        if (mayClick && help->GetOkButton() != nullptr && help->GetOkButton()->IsVisible())
            g.ClickWidget(help->GetOkButton());
        return false;
    }
    if (auto* found = g.Open<Ember::CFoundItemDialog>(Ember::CFoundItemDialog::kDialogId)) {
        if (mayClick && g.FramesInStep() >= 80) g.ClickWidget(found->GetOkButton());
        return false;
    }
    return true;
}

// The scene at rest: no fade, change of level, blocked input, flight or notice under way, nothing
// over the board but a close-up, and a moment gone by.
inline bool Settled(Game& g) {
    if (!PutAwayNotices(g)) return false;
    Ember::CBaseBoard* board = BoardOf(g);
    if (board == nullptr || board->IsLevelChangePending() || board->IsInputBlocked() ||
        board->CountFlyingItems() != 0)
        return false;
    // An item still in hand after its use goes back to the toolbar; over a close-up it stays in
    // hand, as a tool the close-up takes more than once does.
    Ember::CCloseUpDialog* closeUp = CloseUpOf(g);
    if (!board->GetHeldItemName().empty() && closeUp == nullptr) {
        if (g.FramesInStep() % 60 == 59) g.RightClick(600, 300);
        return false;
    }
    if (closeUp != nullptr && (!closeUp->IsFullyOpen() || closeUp->IsClosing())) return false;
    const int dialogs = g.GetWidgetManager()->GetDialogCount();
    return dialogs == (closeUp != nullptr ? 1 : 0) && g.FramesInStep() >= 30;
}

// What one press of the hint button pointed at, in every name a test may give for it: the hint's
// own name, its level, its zone, its objects, its item.
struct HintSeen {
    bool seen = false;
    std::vector<std::string> names;
};

inline void NamesOf(const Ember::CPassLevelBaseHint& hint, std::vector<std::string>& names) {
    names.push_back(hint.GetName());
    if (!hint.GetLevelXml().empty()) names.push_back(hint.GetLevelXml());
    if (auto* move = dynamic_cast<const Ember::CPassLevelMoveHint*>(&hint))
        names.push_back(move->transfert_zone_name);
    if (auto* use = dynamic_cast<const Ember::CPassLevelUseHint*>(&hint)) {
        names.push_back(use->transfert_zone_name);
        names.insert(names.end(), use->item_name.begin(), use->item_name.end());
    }
    if (auto* take = dynamic_cast<const Ember::CPassLevelTakeHint*>(&hint)) {
        names.insert(names.end(), take->object_name.begin(), take->object_name.end());
        if (!take->object_over_name.empty()) names.push_back(take->object_over_name);
    }
}

// One click (or a pick and a drop) toward the hidden-object list, as the board's own hint goes
// about it: a wanted object in sight (its cover first while shut); else, for a line made by
// putting one object on another, the object the line's zone takes dropped on that zone, or the
// zone itself when it takes anything. False when nothing in sight leads on.
inline bool SweepList(Game& g, Ember::CHOBoard& ho) {
    auto shown = [&ho](const std::string& name) -> const Ember::CDrawableObject* {
        const Ember::CDrawableObject* object = ho.FindObject(name);
        return object != nullptr && object->IsVisible() ? object : nullptr;
    };
    auto click = [&g](const Ember::CDrawableObject& object) {
        const auto [x, y] = SolidPoint(object);
        g.Click(x, y);
    };
    for (const Ember::WantedObject& line : ho.GetWantedObjects()) {
        if (line.completed) continue;
        for (const std::string& part : line.neededParts) {
            if (line.foundParts.count(part) != 0) continue;
            // The made object may wait in sight under its zone, which takes the click until used.
            if (Ember::CTransfertZone* zone = line.zoneName.empty() ? nullptr : ho.FindZone(line.zoneName);
                zone != nullptr && zone->IsEnabled()) {
                const std::string tool = zone->GetFirstUsableItem();
                const Ember::CDrawableObject* held = tool.empty() ? nullptr : shown(tool);
                if (!tool.empty() && held == nullptr) continue;
                if (held != nullptr) click(*held);
                int x = 0, y = 0;
                PointOf(g, line.zoneName, x, y);
                g.Click(x, y);
                return true;
            }
            if (const Ember::CDrawableObject* object = shown(part)) {
                const Ember::CDrawableObject* cover =
                    line.overObjectName.empty() ? nullptr : shown(line.overObjectName);
                click(cover != nullptr && !cover->IsOpened() ? *cover : *object);
                return true;
            }
        }
    }
    return false;
}

// A click on the named thing lands on it: it is not fading in (a click passes through it then),
// not moving, and on the board nothing covers the point a click takes (a door sliding over it).
// True for a name that is no object, whose click the caller reports.
inline bool Reachable(Game& g, const std::string& name) {
    if (const auto* scene = dynamic_cast<const Ember::CloseUpScene*>(CloseUpOf(g)))
        if (const Ember::CDrawableObject* object = scene->FindObject(name))
            return !object->IsFadingIn() && !object->IsMoving();
    Ember::CBaseBoard* board = BoardOf(g);
    const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(name) : nullptr;
    if (object == nullptr) return true;
    if (object->IsFadingIn() || object->IsMoving()) return false;
    int x = 0, y = 0;
    return !PointOf(g, name, x, y) || board->ObjectAt(x, y, false) == object;
}

inline std::string Flag(Game& g, const char* name) {
    return g.GetCurrentUser()->GetFlag(name);
}
inline bool FlagIs(Game& g, const char* name, const char* value) {
    return Flag(g, name) == value;
}
inline Check FlagIs(const char* name, const char* value) {
    return [name, value](Game& g) { return FlagIs(g, name, value); };
}
inline bool Gone(Game& g, const char* item) {
    return !Holds(g, item);
}
// The zone of the board is enabled.
inline Check ZoneOn(std::string zone) {
    return [zone](Game& g) {
        const Ember::CTransfertZone* found = BoardOf(g) != nullptr ? BoardOf(g)->FindZone(zone) : nullptr;
        return found != nullptr && found->IsEnabled();
    };
}
// The help line refuses the item in hand with one of the board's remarks.
inline bool SaysARefusal(Game& g) {
    Ember::CBaseBoard* board = BoardOf(g);
    if (board == nullptr) return false;
    const std::u16string line = board->GetHelpLineText();
    for (int id = 4650; id <= 4653; ++id)
        if (!line.empty() && line == Ember::GetWorldHost().GetText(id)) return true;
    return false;
}
// The task ids an episode's story adds, first and last.
inline std::pair<int, int> TasksOfEpisode(int episode) {
    static const std::pair<int, int> kTasks[7] = {{3700, 3714}, {3715, 3729}, {3730, 3739}, {3740, 3749},
                                                  {3750, 3759}, {3760, 3765}, {3766, 3799}};
    return episode >= 1 && episode <= 7 ? kTasks[episode - 1] : std::pair<int, int>{0, -1};
}
// A cut scene has taken over the screen.
inline bool InCutScene(Game& g) {
    return g.Board<Ember::CCutSceneBoard>() != nullptr;
}
inline bool NoCloseUp(Game& g) {
    return CloseUpOf(g) == nullptr;
}
// The item is in the inventory and the hidden-object scene has led back to the level.
inline Check FoundAndBack(std::string item, std::string level) {
    return [item, level](Game& g) { return Holds(g, item) && g.OnLevel(level.c_str()); };
}

// What the profile holds at the end of a walkthrough.
struct ProfileSeen {
    std::vector<std::string> items;
    std::map<std::string, std::string> flags;
    std::vector<int> completed;
    std::vector<int> active;
    std::string activeLevel;

    void Read(const Ember::CUserProfile& user) {
        for (const Ember::InventoryItem& item : user.GetItems())
            items.push_back(item.name);
        flags = user.GetFlags();
        completed = user.GetTasksCompleted();
        active = user.GetTasks();
        activeLevel = user.GetActiveLevel();
    }
    void Read(Game& g) { Read(*PlayerOf(g)); }
    // The player as the saved players file holds them, read by a manager of its own; false when
    // the file has no such player.
    bool ReadSaved(const std::u16string& player) {
        Ember::CProfileManager saved;
        saved.Load();
        for (int i = 0; i < saved.GetUserCount(); ++i)
            if (saved.GetUserAt(i)->GetName() == player) {
                Read(*saved.GetUserAt(i));
                return true;
            }
        return false;
    }
    bool Completed(int task) const {
        return std::find(completed.begin(), completed.end(), task) != completed.end();
    }
    // Empty when the flag is absent.
    std::string Flag(const std::string& name) const {
        const auto found = flags.find(name);
        return found != flags.end() ? found->second : std::string();
    }
    bool Active(int task) const { return std::find(active.begin(), active.end(), task) != active.end(); }
};

} // namespace walk

// The verbs, each appended as a step that waits for the outcome of the verb before it and for the
// scene to settle, then acts. A quit-and-continue starts a new sitting: a new run of the program
// on the same per-user folder.
class Walkthrough {
public:
    using Game = ScriptedGame;
    using Check = walk::Check;
    static constexpr int kSplashType = 28;

    // Splash, a new player of that name, the main menu's play button and the casual difficulty.
    Walkthrough& NewGame(const std::string& player) {
        FirstStart(player);
        Add({"menu",
             [](Game& g) { return g.OnMenu(); },
             {},
             [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }});
        Add({"difficulty",
             [](Game& g) {
                 return g.Shown<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId);
             },
             {},
             [](Game& g) {
                 g.ClickWidget(
                     g.Open<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId)
                         ->GetCasualButton());
             }});
        mAwait = {};
        return *this;
    }
    // Splash and a new player of that name, then the saved game resumed at that level.
    Walkthrough& NewPlayerAt(const std::string& player, const std::string& level) {
        FirstStart(player);
        mAwait = {};
        return ResumeAt(level);
    }
    // From the main menu of a player made by NewGame, straight into that level.
    Walkthrough& ResumeAt(const std::string& level) {
        return Do(
            "resume-at", [level](Game& g) { g.ResumeAt(level); },
            [level](Game& g) { return g.OnLevel(level.c_str()); }, [](Game& g) { return g.OnMenu(); });
    }
    // The cut scene's phrases clicked through (a click shows a phrase's whole text, the next ends
    // it) until the level after it shows.
    Walkthrough& CutScene(const std::string& nextLevel) {
        Add({"cut-scene",
             [await = mAwait](Game& g) {
                 return (!await || await(g)) && g.Board<Ember::CCutSceneBoard>() != nullptr &&
                        g.IsScreenFaderIdle() && g.FramesInStep() >= 120;
             },
             {},
             {}});
        Add({"after-cut-scene",
             [nextLevel](Game& g) {
                 if (g.Board<Ember::CCutSceneBoard>() != nullptr) {
                     if (g.FramesInStep() % 90 == 89) g.Click(512, 300);
                     return false;
                 }
                 return g.OnLevel(nextLevel.c_str()) && walk::Settled(g);
             },
             {},
             {},
             60000});
        mAwait = {};
        return *this;
    }
    // A click on the transfer zone; the level it leads to shows. `otherWays` are the zones by which
    // the hint may lead there instead (a press pointing at one of them points on the route).
    Walkthrough& GoBy(const std::string& zone, const std::string& level,
                      std::vector<std::string> otherWays = {}) {
        otherWays.insert(otherWays.begin(), zone);
        Mark("go-by-" + zone, std::move(otherWays));
        return Do(
            "go-by-" + zone, [this, zone](Game& g) { ClickName(g, zone); },
            [level](Game& g) { return g.OnLevel(level.c_str()); });
    }
    // A click on the thing once a click can reach it (see Reachable); the item (or the part) is in
    // the inventory afterwards.
    Walkthrough& Take(const std::string& object, const std::string& item = {}) {
        const std::string wanted = item.empty() ? object : item;
        Mark("take-" + object, {object, wanted});
        return Do(
            "take-" + object, [this, object](Game& g) { ClickName(g, object); },
            [wanted](Game& g) { return walk::Holds(g, wanted); },
            [object](Game& g) { return walk::Reachable(g, object); });
    }
    // A click on the thing for what it does; `outcome` says when it is done.
    Walkthrough& ClickOn(const std::string& name, Check outcome) {
        Mark("click-" + name, {name});
        return Do(
            "click-" + name, [this, name](Game& g) { ClickName(g, name); }, std::move(outcome));
    }
    // The item picked from the toolbar (raised by the mouse at the bottom of the screen) and
    // clicked on the zone; done when `outcome` holds, by default once the item left the hand.
    Walkthrough& Use(const std::string& item, const std::string& zone, Check outcome = {}) {
        Mark("use-" + item + "-on-" + zone, {item, zone});
        Do("use-" + item + "-on-" + zone, [](Game& g) { g.MoveTo(510, 760); }, {});
        Add({"pick-" + item,
             [](Game& g) {
                 auto* walk = g.Board<Ember::CWalkBoard>();
                 return (walk == nullptr || walk->GetHudOffset() == 0.0f) && g.FramesInStep() >= 30;
             },
             {},
             [this, item, zone](Game& g) {
                 const int slot = walk::SlotOf(g, item);
                 Ember::CBaseBoard* board = walk::BoardOf(g);
                 if (slot < 0 || board == nullptr) {
                     Fail(item + " is not in the inventory");
                     return;
                 }
                 // Still in hand from its last use: it is used again as it is.
                 if (board->GetHeldItemName() == item) {
                     ClickName(g, zone);
                     return;
                 }
                 const Ember::CVector2 at = board->GetToolbarSlotPosition(slot);
                 const Ember::CVector2 first = Ember::GetToolbarSlotPosition(0, 0.0f);
                 const Ember::CVector2 last =
                     Ember::GetToolbarSlotPosition(Ember::CBaseBoard::kVisibleToolbarSlots - 1, 0.0f);
                 if (at.x < first.x - 1 || at.x > last.x + 1)
                     Fail(item + " lies outside the toolbar's window");
                 g.Click(static_cast<int>(at.x), static_cast<int>(at.y));
                 ClickName(g, zone);
             }});
        Check done = outcome ? std::move(outcome) : Check([item](Game& g) {
            Ember::CBaseBoard* board = walk::BoardOf(g);
            return board != nullptr && board->GetHeldItemName() != item && g.FramesInStep() >= 60;
        });
        // A use that works never says a refusal, while its outcome comes about or once it has.
        auto refused = std::make_shared<bool>(false);
        mAwait = [this, done, refused, item, zone](Game& g) {
            if (!*refused && walk::SaysARefusal(g)) {
                *refused = true;
                Fail("using " + item + " on " + zone + " works, and the help line refuses it: \"" +
                     Ember::WideToNarrow(walk::BoardOf(g)->GetHelpLineText()) + "\"");
            }
            return done(g);
        };
        return *this;
    }
    // A click on the zone that opens the close-up; the close-up of that level is open.
    Walkthrough& OpenCloseUp(const std::string& zone, const std::string& level) {
        Mark("open-" + zone, {zone, level});
        return Do(
            "open-" + zone,
            [this, zone, level](Game& g) {
                mOpener = {zone, level};
                ClickName(g, zone);
            },
            [level](Game& g) { return walk::CloseUpShows(g, level); });
    }
    // The open close-up's close button; nothing is open over the board afterwards.
    Walkthrough& CloseCloseUp() {
        Mark("close-close-up", {});
        return Do(
            "close-close-up",
            [this](Game& g) {
                Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g);
                if (closeUp == nullptr) {
                    Fail("no close-up to close");
                    return;
                }
                g.ClickWidget(closeUp->GetCloseButton());
            },
            [](Game& g) { return walk::CloseUpOf(g) == nullptr; });
    }
    // Every line of the hidden-object list found, one click at a time as the board's hint leads:
    // a wanted object in sight, a combination's object dropped on its zone; when nothing in sight
    // leads on, the next of `openers` (objects or zones that uncover the rest, in their order) is
    // clicked. Done when the list is.
    Walkthrough& FindList(std::vector<std::string> openers = {}) {
        const size_t at = Mark("hidden-objects", openers);
        Do("hidden-objects", {}, {});
        auto next = std::make_shared<size_t>(0);
        auto lastClick = std::make_shared<int>(0);
        auto listDone = std::make_shared<bool>(false);
        auto probe = std::make_shared<ScenePress>();
        Add({"list-found",
             [this, openers, next, lastClick, listDone, probe, at](Game& g) {
                 // Lighter than a settled scene: an object picked up for a combination stays in hand.
                 auto* ho = g.Board<Ember::CHOBoard>();
                 // A scene that gives no item leads straight on, to a board of another kind.
                 if (ho != nullptr && ho->IsListDone()) *listDone = true;
                 if (ho == nullptr && *listDone) return true;
                 if (!walk::PutAwayNotices(g) || ho == nullptr || ho->CountFlyingItems() != 0 ||
                     ho->IsLevelChangePending() || g.FramesInStep() - *lastClick < 40)
                     return false;
                 if (ho->IsListDone()) return true;
                 // Before each find the scene's own hint, pointing at what is still to do.
                 if (mPressHints &&
                     !PressSceneHint(
                         g, *ho, *probe, at,
                         std::vector<std::string>(openers.begin() + static_cast<long>(*next), openers.end())))
                     return false;
                 *probe = {};
                 *lastClick = g.FramesInStep();
                 if (walk::SweepList(g, *ho)) return false;
                 if (*next < openers.size()) {
                     ClickName(g, openers[(*next)++]);
                     return false;
                 }
                 // The last line may still be striking through.
                 if (std::all_of(ho->GetWantedObjects().begin(), ho->GetWantedObjects().end(),
                                 [](const Ember::WantedObject& line) { return line.completed; }))
                     return false;
                 Fail("the hidden-object list cannot be finished on " + ho->GetLevelPath());
                 return true;
             },
             {},
             {},
             20000});
        mAwait = {};
        return *this;
    }
    // The puzzle on screen (a minigame board or the close-up's puzzle) waits out its skip
    // countdown and is skipped by its button; done when `outcome` holds.
    Walkthrough& Skip(Check outcome) {
        Mark("skip", {});
        Add({"skip",
             [await = mAwait](Game& g) {
                 if (await && !await(g)) return false;
                 if (!walk::PutAwayNotices(g)) return false;
                 if (auto* minigame = g.Board<Ember::CMinigameBoard>())
                     return minigame->GetSkipButton() != nullptr && minigame->GetSkipButton()->IsVisible() &&
                            g.FramesInStep() >= 30;
                 Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g);
                 return closeUp != nullptr && closeUp->GetSkipButton() != nullptr &&
                        closeUp->GetSkipButton()->IsVisible() && !closeUp->GetSkipButton()->IsDisabled() &&
                        g.FramesInStep() >= 30;
             },
             {},
             [](Game& g) {
                 if (auto* minigame = g.Board<Ember::CMinigameBoard>())
                     g.ClickWidget(minigame->GetSkipButton());
                 else if (Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g))
                     g.ClickWidget(closeUp->GetSkipButton());
             },
             20000});
        mAwait = std::move(outcome);
        return *this;
    }
    // The walking board's hint button, once charged; the hint it chose (or the walk hint toward
    // it) must name `target` among its hint name, level, zone, objects and items.
    Walkthrough& Hint(const std::string& target) {
        auto seen = std::make_shared<walk::HintSeen>();
        Do(
            "hint-" + target,
            [seen](Game& g) {
                *seen = {};
                if (const Ember::CPassLevelBaseHint* first = Ember::FindFirstEnabledHint())
                    walk::NamesOf(*first, seen->names);
                g.ClickWidget(g.Board<Ember::CWalkBoard>()->GetHintButton());
            },
            {},
            [](Game& g) {
                auto* walk = g.Board<Ember::CWalkBoard>();
                return walk != nullptr && walk->GetHintButton() != nullptr &&
                       walk->GetHintRechargeTime() >= Ember::gCurrentHintTime;
            });
        // The trail's own choice is read as soon as the press has made it.
        mAwait = [this, seen, target](Game& g) {
            auto* walk = g.Board<Ember::CWalkBoard>();
            if (!seen->seen) {
                // The press reaches the board a frame after its last event went in.
                if (walk != nullptr && walk->GetHintController(1) == nullptr && g.FramesInStep() < 10)
                    return false;
                seen->seen = true;
                if (walk != nullptr && walk->GetHintController(1) != nullptr &&
                    walk->GetHintController(1)->GetCurrentHint() != nullptr)
                    walk::NamesOf(*walk->GetHintController(1)->GetCurrentHint(), seen->names);
                if (std::find(seen->names.begin(), seen->names.end(), target) == seen->names.end()) {
                    std::string names;
                    for (const std::string& name : seen->names)
                        names += " \"" + name + "\"";
                    Fail("the hint points at" + (names.empty() ? std::string(" nothing") : names) +
                         ", not at \"" + target + "\"");
                }
            }
            return walk == nullptr || walk->GetHintController(1) == nullptr;
        };
        return *this;
    }
    // The options dialog over the scene and its way to the main menu.
    Walkthrough& ToMenu() { return LeaveForMenu("to-menu", {}); }
    // To the main menu and its quit, which ends the program; then the program started again and
    // the menu's play button, which goes on where the profile left off.
    Walkthrough& QuitAndContinue() {
        auto level = std::make_shared<std::string>();
        LeaveForMenu("quit", [level](Game& g) { *level = g.GetCurrentBoard()->GetLevelPath(); });
        Do(
            "menu-quit", [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); },
            {}, [](Game& g) { return g.OnMenu(); });
        sittings.emplace_back();
        Add({"continue",
             [](Game& g) { return g.OnMenu(); },
             {},
             [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }});
        mAwait = [level](Game& g) { return g.OnLevel(level->c_str()); };
        return *this;
    }
    // The saved players file read, once the scene has settled, for the current player.
    Walkthrough& Saved(walk::ProfileSeen& seen) {
        return Do("saved",
                  [this, &seen](Game& g) {
                      if (!seen.ReadSaved(g.GetCurrentUser()->GetName()))
                          Fail("the saved players file does not hold the current player");
                  },
                  {});
    }
    // The task list opened by its button and read (the screenshot of "read-tasks" shows it), then
    // closed by a click, as a player checks what is left to do. Whatever the list draws is asked
    // for, so a picture it lacks fails the run.
    Walkthrough& LookAtTasks() {
        Do(
            "open-tasks",
            [](Game& g) {
                if (auto* board = g.Board<Ember::CWalkBoard>()) g.ClickWidget(board->GetTaskListButton());
            },
            [](Game& g) {
                auto* board = g.Board<Ember::CWalkBoard>();
                return board != nullptr && board->IsTaskListOpen() && g.FramesInStep() >= 60;
            });
        return Do(
            "read-tasks", [](Game& g) { g.Click(512, 120); },
            [](Game& g) {
                auto* board = g.Board<Ember::CWalkBoard>();
                return board != nullptr && !board->IsTaskListOpen() && g.FramesInStep() >= 60;
            });
    }
    // The first scene of the episode: the task list holds a task of the episode, and is read.
    Walkthrough& ShowsTaskOfEpisode(int episode) {
        Do("tasks-of-episode-" + std::to_string(episode),
           [this, episode](Game& g) {
               const auto range = walk::TasksOfEpisode(episode);
               const std::vector<int>& tasks = g.GetCurrentUser()->GetTasks();
               if (std::none_of(tasks.begin(), tasks.end(),
                                [&](int task) { return task >= range.first && task <= range.second; }))
                   Fail("episode " + std::to_string(episode) + " begins on " +
                        g.GetCurrentBoard()->GetLevelPath() + " with no task of its own in the task list");
           },
           {});
        return LookAtTasks();
    }
    // Waits for the check (after the last verb's outcome), with a screenshot.
    Walkthrough& Expect(const std::string& name, Check check) { return Do(name, {}, std::move(check)); }
    // The last step: waits for the last verb's outcome, lets `inspect` read the game and ends it.
    Walkthrough& Finish(std::function<void(Game&)> inspect) {
        return Do("finish",
                  [inspect](Game& g) {
                      if (inspect) inspect(g);
                      KWindow::postQuitRequest();
                  },
                  {});
    }
    // A step of the test's own; the verbs after it wait for nothing of it.
    Walkthrough& Then(Step step) {
        Add(std::move(step));
        mAwait = {};
        return *this;
    }

    // From here on every verb of the route is preceded by one press of the hint: on a walk the
    // HUD's, in a hidden-object scene the scene's own before each find. What it points at must be
    // something the route still acts on (for the scene's hint, something still on its list); a
    // press that points elsewhere, or shows nothing while the route still acts where it was
    // pressed, is a failure naming `route`, the step, the level and the hint's target. The press
    // waits for its trail and the hint's recharge, as a player does, and the route carries on.
    Walkthrough& PressHintAtEveryStep(const std::string& route) {
        mPressHints = true;
        mRouteName = route;
        return *this;
    }

    // What the presses of PressHintAtEveryStep saw.
    struct HintPresses {
        int walk = 0;
        int scene = 0;
        // Each press and what it pointed at, in order.
        std::vector<std::string> trace;
    };
    HintPresses presses;

    // Asked on every frame a verb's step waits, with whether the step found the scene at rest;
    // the step acts once it says true. A check that starts the game over at a step of the route
    // goes about it here, while the step waits.
    std::function<bool(Game&, bool rest)> atRest;

    // The steps of each run of the program, in order.
    std::vector<std::vector<Step>> sittings{1};
    // What went wrong that the steps themselves saw.
    std::vector<std::string> failures;
    // Run as each step arrives, before it acts, with the step's name: checks that look at the game
    // at every step of the route without steps of their own.
    std::vector<std::function<void(Game&, const std::string&)>> stepHooks;

private:
    void Add(Step step) {
        step.act = [this, name = step.name, act = std::move(step.act)](Game& g) {
            for (const auto& hook : stepHooks)
                hook(g, name);
            if (act) act(g);
        };
        sittings.back().push_back(std::move(step));
    }

    static constexpr int kUnheardFrames = 1200;

    // One walk press under way: what was on screen and the hint the trail showed.
    struct WalkPress {
        bool pressed = false;
        bool read = false;
        Ember::CWalkBoard* board = nullptr;
        std::string closeUp;
        // The zone that opened that close-up, clicked again when the hint closed it.
        std::string opener;
        bool reopened = false;
        // The frame of the step at which the button was last pressed.
        int pressedAt = 0;
        std::unique_ptr<Ember::CPassLevelBaseHint> first;
        std::unique_ptr<Ember::CPassLevelBaseHint> shown;
        std::vector<std::string> targets;
    };
    // One press of a hidden-object scene's hint: 0 waits for the button, 1 for the flight, 2 for
    // the flight's end and the pointed thing's hint motion.
    struct ScenePress {
        int phase = 0;
        int since = 0;
        Ember::HintTarget target;
    };

    // The verb's place on the route and the names it acts on; with presses asked for, a press of
    // the hint goes before it.
    size_t Mark(const std::string& verb, std::vector<std::string> names) {
        const size_t at = mRoute.size();
        mRoute.push_back({verb, std::move(names)});
        if (mPressHints) PressWalkHint(at);
        return at;
    }

    // "Episode1Walkthrough, step 12 (take-flint), data/levels/...: "
    std::string Where(Game& g, size_t at) const {
        std::string level = g.GetCurrentBoard() != nullptr ? g.GetCurrentBoard()->GetLevelPath() : "no level";
        if (Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g))
            level += " (close-up " + closeUp->GetLevelXml() + ")";
        return mRouteName + ", step " + std::to_string(at + 1) + " (" + mRoute[at].verb + "), " + level +
               ": ";
    }

    // A name of the route still ahead that the board or the open close-up has: an enabled zone or
    // a thing in sight.
    bool RouteActsHere(Game& g, size_t at) const {
        auto here = [&g](const std::string& name) {
            auto zoneOn = [](const Ember::CTransfertZone* zone) {
                return zone != nullptr && zone->IsEnabled();
            };
            auto inSight = [](const Ember::CDrawableObject* object) {
                return object != nullptr && object->IsVisible();
            };
            if (auto* scene = dynamic_cast<Ember::CloseUpScene*>(walk::CloseUpOf(g)))
                if (zoneOn(scene->FindZone(name)) || inSight(scene->FindObject(name))) return true;
            Ember::CBaseBoard* board = walk::BoardOf(g);
            return board != nullptr && (zoneOn(board->FindZone(name)) || inSight(board->FindObject(name)));
        };
        for (size_t i = at; i < mRoute.size(); ++i)
            for (const std::string& name : mRoute[i].names)
                if (!name.empty() && here(name)) return true;
        return false;
    }

    // A step that presses the walking scene's hint once the verb before has done its part, the
    // scene has settled and the hint has recharged; on any other board it passes. The verb after
    // it waits for the trail to arrive and the pointed things to come to rest.
    void PressWalkHint(size_t at) {
        auto press = std::make_shared<WalkPress>();
        Add({"hint-at-" + mRoute[at].verb,
             [await = mAwait](Game& g) {
                 if (!walk::PutAwayNotices(g) || (await && !await(g))) return false;
                 auto* board = g.Board<Ember::CWalkBoard>();
                 if (board == nullptr || board->GetHintButton() == nullptr) return true;
                 return walk::Settled(g) && !board->GetHintButton()->IsDisabled() &&
                        board->GetHintRechargeTime() >= Ember::gCurrentHintTime;
             },
             {},
             [this, press](Game& g) {
                 auto* board = g.Board<Ember::CWalkBoard>();
                 if (board == nullptr || board->GetHintButton() == nullptr) return;
                 press->board = board;
                 if (Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g)) {
                     press->closeUp = closeUp->GetLevelXml();
                     if (Ember::PathsEqual(mOpener.level, press->closeUp)) press->opener = mOpener.zone;
                 }
                 if (const Ember::CPassLevelBaseHint* first = Ember::FindFirstEnabledHint())
                     press->first = hints::CopyOf(*first);
                 press->pressed = true;
                 g.ClickWidget(board->GetHintButton());
             },
             6000});
        mAwait = [this, press, at](Game& g) { return WalkHintDone(g, *press, at); };
    }

    bool WalkHintDone(Game& g, WalkPress& press, size_t at) {
        if (!press.pressed) return true;
        auto* board = g.Board<Ember::CWalkBoard>();
        if (!press.read) {
            if (board != press.board) {
                Fail(Where(g, at) + "the level changed under the hint");
                press.read = true;
                return true;
            }
            const hints::Reading reading =
                hints::ReadWalkHint(*board, g.FramesInStep() - press.pressedAt, press.shown);
            if (reading == hints::Reading::kPending) return false;
            const Ember::CPassLevelBaseHint* hint = press.shown.get();
            // A take hint with a text of its own shows the text instead of a trail.
            auto* take = dynamic_cast<const Ember::CPassLevelTakeHint*>(press.first.get());
            const bool text = take != nullptr && take->on_level_only_text != -1;
            // The board takes no press while one of its things plays its cells once: with a next
            // hint there, no trail means the press went unheard, and the player presses again.
            if (hint == nullptr && press.first != nullptr && !text && press.pressedAt < kUnheardFrames) {
                if (g.FramesInStep() - press.pressedAt < 30) return false;
                press.pressedAt = g.FramesInStep();
                g.ClickWidget(board->GetHintButton());
                return false;
            }
            press.read = true;
            ++presses.walk;
            if (hint == nullptr && text) hint = take;
            if (hint != nullptr) press.targets = hints::TargetsOf(*hint);
            const std::string name = hint != nullptr ? hint->GetName() : std::string("none");
            const std::string next = press.first != nullptr ? press.first->GetName() : std::string("none");
            presses.trace.push_back(mRoute[at].verb + ": " + name + " -> " + hints::Quoted(press.targets));
            if (press.targets.empty()) {
                if (RouteActsHere(g, at))
                    Fail(Where(g, at) + "the hint (next hint \"" + next +
                         "\") shows nothing, while the route still acts here");
            } else if (!hints::OnRemainingRoute(mRoute, at, press.targets, press.opener)) {
                Fail(Where(g, at) + "the hint \"" + name + "\" (next hint \"" + next + "\") points at " +
                     hints::Quoted(press.targets) + ", which the route does not touch from here on");
            }
        }
        if (board == nullptr || board != g.Board<Ember::CWalkBoard>()) return true;
        // The trail runs to its end and the used item's slot plays its effect out; a press made
        // before then would be read against this trail. A pointed zone's highlight is not waited for:
        // the route uses the item at once, as a player may.
        if (board->GetHintController(1) != nullptr || board->GetLevelPassEffect() != nullptr) return false;
        // The pointed things play their hint motion; a click finds them once it is over.
        for (const std::string& name : press.targets) {
            const Ember::CDrawableObject* object = nullptr;
            if (auto* scene = dynamic_cast<Ember::CloseUpScene*>(walk::CloseUpOf(g)))
                object = scene->FindObject(name);
            if (object == nullptr) object = board->FindObject(name);
            const Ember::CMeshAnimation* motion = object != nullptr ? object->GetAnimation() : nullptr;
            if (motion != nullptr && !motion->IsFinished() && g.FramesInStep() < 600) return false;
        }
        // A hint elsewhere closes the close-up the route was in (a moment after the press); the
        // player opens it again and goes on where it was.
        if (press.closeUp.empty()) return true;
        if (g.FramesInStep() < 60) return false;
        Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g);
        if (!press.reopened) {
            if (closeUp != nullptr && Ember::PathsEqual(closeUp->GetLevelXml(), press.closeUp) &&
                !closeUp->IsClosing())
                return true;
            if (closeUp != nullptr || !walk::Settled(g)) return false;
            if (press.opener.empty()) {
                Fail(Where(g, at) + "the hint closed the close-up " + press.closeUp +
                     ", and the route did not open it");
                return true;
            }
            ClickName(g, press.opener);
            press.reopened = true;
            return false;
        }
        return walk::CloseUpShows(g, press.closeUp);
    }

    // The scene's hint pressed and followed to its end; true once the find may go ahead.
    bool PressSceneHint(Game& g, Ember::CHOBoard& ho, ScenePress& press, size_t at,
                        const std::vector<std::string>& openersLeft) {
        Ember::CMyButton* button = ho.GetHintButton();
        if (button == nullptr) return true;
        if (press.phase == 0) {
            if (button->IsDisabled() || !ho.GetHintFlights().empty() || !g.NoDialog()) return false;
            g.ClickWidget(button);
            press.since = g.FramesInStep();
            press.phase = 1;
            return false;
        }
        if (press.phase == 1) {
            const hints::Reading reading =
                hints::ReadSceneHint(ho.GetHintFlights(), g.FramesInStep() - press.since, press.target);
            if (reading == hints::Reading::kPending) return false;
            ++presses.scene;
            press.phase = 2;
            press.since = g.FramesInStep();
            const std::string level = ho.GetLevelPath();
            if (reading == hints::Reading::kNothing) {
                presses.trace.push_back("list of " + level + ": nothing");
                const auto& lines = ho.GetWantedObjects();
                if (!ho.IsListDone() &&
                    std::any_of(lines.begin(), lines.end(),
                                [](const Ember::WantedObject& line) { return !line.completed; }))
                    Fail(Where(g, at) + "the scene's hint shows nothing, while its list is not done");
                return true;
            }
            presses.trace.push_back("list of " + level + ": " + hints::Describe(press.target));
            std::vector<std::string> still = hints::StillOnList(ho);
            still.insert(still.end(), openersLeft.begin(), openersLeft.end());
            const std::vector<std::string> targets = hints::TargetsOf(press.target);
            // A thing lying in a close-up over the scene is pointed at by its place alone.
            const bool onList = targets.empty() || hints::FindOnRoute({{"list", still}}, 0, targets) >= 0;
            if (!onList)
                Fail(Where(g, at) + "the scene's hint points at " + hints::Describe(press.target) +
                     ", which is not on its list");
            return false;
        }
        if (!ho.GetHintFlights().empty()) return false;
        const Ember::CMeshAnimation* motion =
            press.target.firstObject != nullptr ? press.target.firstObject->GetAnimation() : nullptr;
        return motion == nullptr || motion->IsFinished() || g.FramesInStep() - press.since > 600;
    }
    // The splash of the program's first start and the prompt for the first player's name.
    void FirstStart(const std::string& player) {
        Add({"splash",
             [](Game& g) { return g.BoardType() == kSplashType && g.FramesInStep() >= 90; },
             {},
             {}});
        Add({"new-player",
             [](Game& g) {
                 return g.IsScreenFaderIdle() &&
                        g.Shown<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId);
             },
             {},
             [player](Game& g) {
                 g.Type(player.c_str());
                 g.PressReturn();
             }});
    }
    Walkthrough& LeaveForMenu(const std::string& name, std::function<void(Game&)> before) {
        Do(name,
           [before](Game& g) {
               if (before) before(g);
               g.ShowOptionsDialog(true);
           },
           {});
        Add({"options",
             [](Game& g) { return g.Shown<COptionsDialog>(COptionsDialog::kDialogId); },
             {},
             [](Game& g) {
                 g.ClickWidget(g.Open<COptionsDialog>(COptionsDialog::kDialogId)->GetToMenuButton());
             }});
        mAwait = [](Game& g) { return g.OnMenu(); };
        return *this;
    }
    void Fail(const std::string& what) { failures.push_back(what); }
    // Clicks the named thing, or notes that it is not there.
    void ClickName(Game& g, const std::string& name) {
        int x = 0, y = 0;
        if (walk::PointOf(g, name, x, y))
            g.Click(x, y);
        else
            Fail("nothing named \"" + name + "\" on " + g.GetCurrentBoard()->GetLevelPath());
    }
    // A step named after the verb: it waits for the verb before it and for the scene to settle,
    // then for `ready`, and acts; the verb after it waits for `outcome`.
    Walkthrough& Do(const std::string& name, std::function<void(Game&)> act, Check outcome,
                    Check ready = {}) {
        Add({name,
             [this, await = mAwait, ready](Game& g) {
                 const bool rest = walk::PutAwayNotices(g) && (!await || await(g)) && walk::Settled(g) &&
                                   (!ready || ready(g));
                 return atRest ? atRest(g, rest) : rest;
             },
             {},
             std::move(act),
             6000});
        mAwait = std::move(outcome);
        return *this;
    }

    Check mAwait;
    bool mPressHints = false;
    std::string mRouteName;
    std::vector<hints::RouteStep> mRoute;
    // The zone and level of the close-up the route opened last.
    struct {
        std::string zone, level;
    } mOpener;
};

// The scripted game on a copy of the content tree with a skip countdown of a few seconds, played
// sitting by sitting.
class WalkthroughTest : public ScriptedGameTest {
protected:
    static constexpr int kSkipSeconds = 3;

    explicit WalkthroughTest(std::string outName) : ScriptedGameTest(std::move(outName)) {}

    void SetUp() override {
        ScriptedGameTest::SetUp();
        content = std::make_unique<ContentCopy>(kit::GetDataRoot());
        ShortenSkipCountdown(*content, kSkipSeconds);
        PrepareContent(*content);
        kit::SetDataRoot(content->root());
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
    }

    // Replaces files of the copy before the game starts on it.
    virtual void PrepareContent(ContentCopy&) {}

    void Play(Walkthrough& walkthrough) {
        size_t number = 1;
        char prefix = 'a';
        for (std::vector<Step>& steps : walkthrough.sittings) {
            Script script;
            script.steps = std::move(steps);
            script.firstNumber = number;
            ScriptedGameTest::Play(script, std::string(1, prefix++));
            number += script.steps.size();
            log.clear();
            // The next sitting would start where this one gave up, far off the route.
            if (script.done != script.steps.size() || script.gaveUp) break;
        }
        for (const std::string& failure : walkthrough.failures)
            ADD_FAILURE() << failure;
    }

    std::unique_ptr<ContentCopy> content;
};

// An episode's own walkthrough, which presses the hint at every step: the hint recharges in a
// second.
class EpisodeWalkthroughTest : public WalkthroughTest {
protected:
    static constexpr double kHintSeconds = 1.0;

    explicit EpisodeWalkthroughTest(std::string outName) : WalkthroughTest(std::move(outName)) {}

    void PrepareContent(ContentCopy& copy) override { ShortenHintRecharge(copy, kHintSeconds); }

    // An episode's own walkthrough after the start `walk` holds: the episode's route with the hint
    // pressed at every step, the way to the menu where asked, and the profile at the end read and
    // checked.
    void PlayEpisode(Walkthrough& walk, void (*route)(Walkthrough&),
                     void (*expectAfter)(const walk::ProfileSeen&), bool thenToMenu) {
        walk::ProfileSeen seen;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string suite = test != nullptr ? test->test_suite_name() : "the walkthrough";
        walk.PressHintAtEveryStep(suite);
        if (const size_t digit = suite.find_first_of("0123456789"); digit != std::string::npos)
            walk.ShowsTaskOfEpisode(suite[digit] - '0');
        route(walk);
        const int episode = EpisodeOf(test != nullptr ? test->test_suite_name() : "");
        // Whether the world follows each step, judged by the episode's StateFollowsAction.
        auto stateWatch = std::make_shared<state::StateWatch>(episode);
        walk.stepHooks.push_back(
            [stateWatch](ScriptedGame& g, const std::string& step) { stateWatch->AtStep(g, step); });
        // Whether the people and creatures drawn where the route rests answer the mouse.
        auto answerWatch = std::make_shared<people::AnswerWatch>(episode);
        walk.stepHooks.push_back(
            [answerWatch](ScriptedGame& g, const std::string& step) { answerWatch->AtStep(g, step); });
        if (thenToMenu) walk.ToMenu();
        walk.Finish([&seen](ScriptedGame& g) { seen.Read(g); });
        // Every named zone and every thing lying in a scene, cut out at each look the route gives it.
        sheets::ContactSheet sheet;
        watchFrames = [&sheet](ScriptedGame& g) { sheet.Watch(g); };
        Play(walk);
        watchFrames = {};
        state::Reports()[episode] = {stateWatch->Faults(), stateWatch->stepsLooked, stateWatch->seconds};
        WriteContactSheet(sheet, test != nullptr ? test->test_suite_name() : "");
        for (const std::string& fault : answerWatch->Faults()) {
            if (people::KnownFaults().count(fault) != 0)
                std::printf("people answer, known fault: %s (%s)\n", fault.c_str(),
                            answerWatch->Where(fault).c_str());
            else
                ADD_FAILURE() << "a person or creature does not answer the mouse: " << fault << " ("
                              << answerWatch->Where(fault) << ")";
        }
        std::printf("hint pressed %d times on walks, %d times in hidden-object scenes\n", walk.presses.walk,
                    walk.presses.scene);
        if (HasFailure() || std::getenv("KALDORAN_HINT_PRESS_TRACE") != nullptr)
            for (const std::string& line : walk.presses.trace)
                std::printf("  %s\n", line.c_str());
        expectAfter(seen);
    }

    // The sheets of the episode the suite is named after ("Episode3Walkthrough"), and what they
    // lack: a cut-out that shows nothing fails; a named zone the route enabled that no cut-out
    // shows is listed (one enabled only while the scene never came to rest cannot be cut out).
    // The episode a suite is named after ("Episode3Walkthrough"); 0 for none.
    static int EpisodeOf(const std::string& suite) {
        const size_t digit = suite.find_first_of("0123456789");
        return digit != std::string::npos ? suite[digit] - '0' : 0;
    }

    static void WriteContactSheet(const sheets::ContactSheet& sheet, const std::string& suite) {
        const int episode = EpisodeOf(suite);
        const std::filesystem::path folder = sheets::ContactSheet::Folder();
        const int pages = sheet.Write(folder, episode);
        std::printf("contact sheet: %zu cut-outs on %d pages in %s\n", sheet.cutOuts().size(), pages,
                    (folder / ("ep" + std::to_string(episode))).string().c_str());
        for (const std::string& zone : sheet.Missing())
            std::printf("contact sheet: no cut-out of the named zone %s\n", zone.c_str());
        for (const std::string& cut : sheet.Blank())
            ADD_FAILURE() << "the cut-out of " << cut << " shows nothing";
    }
};

} // namespace scenetest
