// Each episode played from its opening to its closing scene by a player who knows nothing of the
// route and follows the hint alone: on a walk it presses the hint, waits for the trail to arrive
// and does what it points at (goes through the pointed zone, opens the pointed close-up, takes
// the pointed things, tries every toolbar item in turn on the pointed zone until one is taken);
// in a hidden-object scene it follows that scene's own hint; a minigame or a close-up's puzzle it
// passes by the skip button; a cut scene it clicks through. It gives up, naming the level and the
// hint, when the hint shows nothing, points at something not on screen or not there, or points at
// the same target three times while the game stays as it was.
#include "minigames/MinigameHudBoard.h"
#include "scene/animation/MeshAnimation.h"
#include "story/Episode1Levels.h"
#include "story/Episode7Levels.h"
#include "tests/scenes/HintProbe.h"
#include "tests/scenes/HintSight.h"
#include "tests/scenes/Walkthrough.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace hint_player_test {

using scenetest::ScriptedGame;
using scenetest::SolidPoint;
using scenetest::Walkthrough;
namespace walk = scenetest::walk;
namespace hints = scenetest::hints;
namespace sight = scenetest::sight;
using Game = ScriptedGame;

// What the player can see of the game's progress: the level and close-up on screen, what it
// holds, and what the profile has kept of the story. A step that leads on changes some of it.
std::string StateOf(Game& g) {
    std::ostringstream s;
    if (Ember::WorldBoard* board = g.GetCurrentBoard()) s << board->GetLevelPath();
    s << '|';
    if (Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g)) s << closeUp->GetLevelXml();
    s << '|';
    if (const Ember::CUserProfile* user = g.GetCurrentUser()) {
        for (const Ember::InventoryItem& item : user->GetItems()) {
            s << item.name;
            for (const std::string& part : item.haveParts)
                s << '+' << part;
            s << ',';
        }
        s << '|';
        for (const auto& [name, value] : user->GetFlags())
            s << name << '=' << value << ',';
        s << '|';
        for (const std::string& hint : user->GetErasedHints())
            s << hint << ',';
        s << '|' << user->GetOpenedObjects().size() << ',' << user->GetMovedObjects().size() << ','
          << user->GetOnGroundItems().size() << ',' << user->GetAddedObjects().size() << ','
          << user->GetDisabledObjects().size() << ',' << user->GetDisabledZones().size() << ','
          << user->GetEnabledZones().size() << ',' << user->GetZonesEverDisabled().size() << ','
          << user->GetZonesEverEnabled().size() << ',' << user->GetTasksEverAdded().size() << ','
          << user->GetTasksCompleted().size() << ',' << user->GetFoundNames().size();
    }
    if (auto* ho = g.Board<Ember::CHOBoard>()) {
        s << "|ho";
        for (const Ember::WantedObject& line : ho->GetWantedObjects())
            s << ',' << line.foundParts.size() << (line.completed ? "+" : "");
    }
    return s.str();
}

// The player. `Tick` runs once a frame while no input of its own is still on its way, acts when
// the scene lets it and says when the episode is over (or the player gave up).
class HintPlayer {
public:
    HintPlayer(std::string episode, std::string endLevel)
        : mEpisode(std::move(episode)), mEnd(std::move(endLevel)) {}

    bool Tick(Game& g) {
        ++mFrame;
        if (!failure.empty()) return true;
        // A player left with nothing to do for minutes gives up and says what stood in the way.
        if (mFrame - mLastAct > kIdleFrames || mActsSincePress > kActsWithoutHint) {
            Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g);
            auto* walkBoard = g.Board<Ember::CWalkBoard>();
            std::ostringstream what;
            what << (mActsSincePress > kActsWithoutHint ? "the player acts on and on without a hint ("
                                                        : "nothing happened for a long while (")
                 << mActions.size() << " steps pending, board kind " << g.BoardType() << ", dialogs "
                 << g.GetWidgetManager()->GetDialogCount() << ", close-up "
                 << (closeUp != nullptr ? closeUp->GetLevelXml() : std::string("none")) << ", settled "
                 << walk::Settled(g) << ", hint button "
                 << (walkBoard != nullptr && walkBoard->GetHintButton() != nullptr
                         ? (walkBoard->GetHintButton()->IsDisabled() ? "off" : "on")
                         : "none")
                 << ", in hand \"" << (walk::BoardOf(g) != nullptr ? walk::BoardOf(g)->GetHeldItemName() : "")
                 << "\")";
            Fail(g, what.str());
            return true;
        }
        if (!mActions.empty()) {
            if (mActions.front()(g)) mActions.pop_front();
            return !failure.empty();
        }
        if (AtTheEnd(g)) return true;
        if (g.Board<Ember::CCutSceneBoard>() != nullptr) {
            // A click shows a phrase's whole text, the next ends it.
            if (mFrame % 90 == 89) {
                g.Click(512, 300);
                mLastAct = mFrame;
            }
            return false;
        }
        if (!walk::PutAwayNotices(g)) return false;
        if (auto* hud = g.Board<Ember::CMinigameHudBoard>()) {
            HudMinigame(g, *hud);
            return !failure.empty();
        }
        if (auto* minigame = g.Board<Ember::CMinigameBoard>()) {
            if (minigame->GetSkipButton() != nullptr && minigame->GetSkipButton()->IsVisible() && Quiet(30)) {
                g.ClickWidget(minigame->GetSkipButton());
                Wait(60);
            }
            return false;
        }
        if (auto* ho = g.Board<Ember::CHOBoard>()) {
            HiddenObjects(g, *ho);
            return !failure.empty();
        }
        if (g.Board<Ember::CWalkBoard>() != nullptr) Walk(g);
        return !failure.empty();
    }

    // What one press of the walking scene's hint showed.
    struct PressSeen {
        std::string hint;
        std::string kind;
        // The target is a zone of the open close-up.
        bool closeUpZone = false;
        // The pointed thing was on screen when the comet arrived.
        bool found = false;
        double visibleSeconds = 0;
        double peakShare = 0;
        // The share of the comet's flight in which its head stood out, -1 for a flight too short to tell.
        double trailShown = -1;
    };
    std::vector<PressSeen> seen;
    // Frames of the first press of each kind: along the flight, after the arrival, and at rest;
    // keyed "1 move", "2 take", "3 use", "4 close-up", "5 hidden-object" for the sheet's order.
    std::map<std::string, std::vector<KPicture>> sheet;

    // What went wrong, empty while all is well.
    std::string failure;
    int presses = 0;
    int hiddenObjectPresses = 0;
    // Every press and what it pointed at, in order.
    std::vector<std::string> trace;

private:
    using Action = std::function<bool(Game&)>;
    static constexpr int kIdleFrames = 3000;
    static constexpr int kActsWithoutHint = 80;

    bool AtTheEnd(Game& g) {
        if (mEnd.empty()) return g.OnMenu();
        return g.OnLevel(mEnd.c_str()) && walk::Settled(g);
    }
    // No action of the player's own for that many frames.
    bool Quiet(int frames) const { return mFrame - mLastAct >= frames; }
    void Acted() {
        mLastAct = mFrame;
        ++mActsSincePress;
    }
    void Wait(int frames) {
        const int until = mFrame + frames;
        mActions.push_back([this, until](Game&) { return mFrame >= until; });
        Acted();
    }
    void Fail(Game& g, const std::string& what) {
        if (!failure.empty()) return;
        Ember::WorldBoard* board = g.GetCurrentBoard();
        failure = mEpisode + ", " + (board != nullptr ? board->GetLevelPath() : std::string("no level")) +
                  ": " + what;
    }
    // The scene at rest for a while (no close-up opening or closing, no flight, nothing in hand).
    bool Rested(Game& g, int frames) {
        if (!walk::Settled(g)) {
            mSettledSince = -1;
            return false;
        }
        if (mSettledSince < 0) mSettledSince = mFrame;
        return mFrame - mSettledSince >= frames;
    }

    // The same target pointed at again while nothing changed: the third time the player gives up.
    void Count(Game& g, const std::string& target, const std::string& state, const std::string& hintName) {
        auto& [seenState, times] = mPointed[target];
        if (seenState == state) {
            ++times;
        } else {
            seenState = state;
            times = 1;
        }
        if (times >= 3)
            Fail(g, "the hint \"" + hintName + "\" points at " + target +
                        " for the third time and nothing has changed");
    }

    void Walk(Game& g) {
        auto* board = g.Board<Ember::CWalkBoard>();
        if (!Rested(g, 30)) return;
        // A puzzle in a close-up is passed by its skip button, once its countdown has run out.
        if (Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g)) {
            Ember::CMyButton* skip = closeUp->GetSkipButton();
            // A solved puzzle's button fades out and takes no clicks.
            if (skip != nullptr && skip->IsVisible() && skip->IsMouseVisible() && !skip->fadingOut) {
                if (!skip->IsDisabled()) {
                    g.ClickWidget(skip);
                    Wait(120);
                }
                return;
            }
        }
        if (board->GetHintButton() == nullptr || board->GetHintButton()->IsDisabled()) return;
        const Ember::CPassLevelBaseHint* first = Ember::FindFirstEnabledHint();
        if (first == nullptr) {
            Fail(g, "the hint has nothing left to point at");
            return;
        }
        const std::string firstName = first->GetName();
        const std::string state = StateOf(g);
        auto pointed = std::make_shared<std::unique_ptr<Ember::CPassLevelBaseHint>>();
        Watch(g, firstName, pointed);
        g.ClickWidget(board->GetHintButton());
        ++presses;
        mActsSincePress = 0;
        Acted();
        auto pressedAt = std::make_shared<int>(mFrame);
        // The press reaches the board a frame after its events went in; then the trail's choice is read.
        mActions.push_back([this, board, firstName, pointed, pressedAt](Game& g) {
            if (g.Board<Ember::CWalkBoard>() != board) {
                Fail(g, "the level changed under the hint \"" + firstName + "\"");
                return true;
            }
            const hints::Reading reading = hints::ReadWalkHint(*board, mFrame - *pressedAt, *pointed);
            if (reading == hints::Reading::kPending) return false;
            if (reading == hints::Reading::kNothing) Fail(g, "the hint \"" + firstName + "\" shows nothing");
            return true;
        });
        // The trail arrives and the target shows; the scene settles (a close-up of another level
        // closes first).
        mActions.push_back([board](Game& g) {
            return g.Board<Ember::CWalkBoard>() != board || board->GetHintController(1) == nullptr;
        });
        // The player looks at what the hint shows until it is over and the scene is at rest again.
        mActions.push_back([this](Game&) { return mSight == nullptr; });
        mActions.push_back([this](Game& g) { return Rested(g, 20); });
        mActions.push_back([this, firstName, pointed, state](Game& g) {
            if (*pointed) Follow(g, **pointed, firstName, state);
            return true;
        });
    }

    // Acts on what one press pointed at.
    void Follow(Game& g, const Ember::CPassLevelBaseHint& hint, const std::string& firstName,
                const std::string& state) {
        Follows(g, hint, firstName, state);
        if (std::getenv("KALDORAN_HINT_PLAYER_TRACE") != nullptr && !trace.empty()) {
            std::printf("  [%d] %s\n", mFrame, trace.back().c_str());
            std::fflush(stdout);
        }
    }
    void Follows(Game& g, const Ember::CPassLevelBaseHint& hint, const std::string& firstName,
                 const std::string& state) {
        if (auto* move = dynamic_cast<const Ember::CPassLevelMoveHint*>(&hint)) {
            const std::string& zone = move->transfert_zone_name;
            trace.push_back(firstName + " -> zone " + zone);
            if (zone.empty()) {
                Fail(g, "the hint \"" + firstName + "\" shows nothing (no way toward " + hint.GetLevelXml() +
                            ")");
                return;
            }
            Count(g, "zone " + zone, state, firstName);
            ClickZone(g, zone, firstName);
            return;
        }
        if (auto* take = dynamic_cast<const Ember::CPassLevelTakeHint*>(&hint)) {
            trace.push_back(firstName + " -> take");
            Count(g, "take " + firstName, state, firstName);
            Take(g, *take, firstName);
            return;
        }
        if (auto* use = dynamic_cast<const Ember::CPassLevelUseHint*>(&hint)) {
            trace.push_back(firstName + " -> use on " + use->transfert_zone_name);
            Count(g, "use on " + use->transfert_zone_name, state, firstName);
            UseOn(g, use->transfert_zone_name, firstName);
        }
    }

    // The zone of the open close-up or else of the board, enabled.
    Ember::CTransfertZone* ZoneOf(Game& g, const std::string& name) {
        if (auto* scene = dynamic_cast<Ember::CloseUpScene*>(walk::CloseUpOf(g)))
            if (Ember::CTransfertZone* zone = scene->FindZone(name)) return zone;
        Ember::CBaseBoard* board = walk::BoardOf(g);
        return board != nullptr ? board->FindZone(name) : nullptr;
    }

    void ClickZone(Game& g, const std::string& name, const std::string& hintName) {
        Ember::CTransfertZone* zone = ZoneOf(g, name);
        if (zone == nullptr) {
            Fail(g, "the hint \"" + hintName + "\" points at the zone \"" + name + "\", which is not there");
            return;
        }
        // A zone still off takes the click and does nothing; pointed at again and again while the
        // game stays as it is, the player gives up (the story may turn it on a moment later).
        int x = 0, y = 0;
        walk::PointOf(g, name, x, y);
        g.Click(x, y);
        Wait(90);
    }

    // The pointed things still in sight, each taken; a closed cover over them opened first.
    void Take(Game& g, const Ember::CPassLevelTakeHint& take, const std::string& hintName) {
        auto shown = [&g](const std::string& name) -> const Ember::CDrawableObject* {
            if (auto* scene = dynamic_cast<const Ember::CloseUpScene*>(walk::CloseUpOf(g)))
                if (const Ember::CDrawableObject* object = scene->FindObject(name))
                    return object->IsVisible() ? object : nullptr;
            Ember::CBaseBoard* board = walk::BoardOf(g);
            const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(name) : nullptr;
            return object != nullptr && object->IsVisible() ? object : nullptr;
        };
        if (!take.object_over_name.empty())
            if (const Ember::CDrawableObject* over = shown(take.object_over_name);
                over != nullptr && !over->IsOpened()) {
                ClickName(g, take.object_over_name);
                Wait(90);
                return;
            }
        // A thing that walks and rests under another name (the hint names both) is clicked as it
        // walks: the player waits aside for it to set off.
        if (take.object_name.size() > 1 && shown(take.object_name.front()) == nullptr &&
            shown(take.object_name.back()) != nullptr) {
            // A click that comes as it stops takes nothing: the player tries again as it walks on.
            const std::string walker = take.object_name.front();
            const std::string before = StateOf(g);
            g.MoveTo(600, 200);
            const int from = mFrame;
            auto lastClick = std::make_shared<int>(-1000);
            mActions.push_back([this, walker, from, before, lastClick](Game& g) {
                if (mFrame - *lastClick < 60) return false;
                if (StateOf(g) != before || mFrame - from > 4000) return true;
                Ember::CBaseBoard* board = walk::BoardOf(g);
                const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(walker) : nullptr;
                if (object == nullptr || !object->IsVisible() || !walk::Settled(g)) return false;
                ClickName(g, walker);
                g.MoveTo(600, 200);
                *lastClick = mFrame;
                mLastAct = mFrame;
                return false;
            });
            mActions.push_back([this](Game& g) { return Quiet(60) && walk::Settled(g); });
            return;
        }
        std::vector<std::string> names;
        for (const std::string& name : take.object_name)
            if (shown(name) != nullptr) names.push_back(name);
        if (names.empty()) {
            std::string all;
            for (const std::string& name : take.object_name)
                all += " \"" + name + "\"";
            Fail(g, "the hint \"" + hintName + "\" points at" + all + ", which is not in sight");
            return;
        }
        for (const std::string& name : names) {
            // A thing that walks is clicked where it is; one that fades in or slides into place
            // is waited for.
            auto since = std::make_shared<int>(-1);
            mActions.push_back([this, name, since](Game& g) {
                if (*since < 0) *since = mFrame;
                Ember::CBaseBoard* board = walk::BoardOf(g);
                const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(name) : nullptr;
                const bool walks =
                    object != nullptr && object->IsMoving() && !object->IsFadingIn() && mFrame - *since > 120;
                return (walks || walk::Reachable(g, name)) && walk::Settled(g);
            });
            mActions.push_back([this, name](Game& g) {
                ClickName(g, name);
                Acted();
                return true;
            });
            mActions.push_back([this](Game& g) { return Quiet(60) && walk::Settled(g); });
        }
    }

    // Every toolbar item in turn on the zone until one is taken (the game moves on).
    void UseOn(Game& g, const std::string& zone, const std::string& hintName) {
        if (ZoneOf(g, zone) == nullptr) {
            Fail(g, "the hint \"" + hintName + "\" points at the zone \"" + zone + "\", which is not there");
            return;
        }
        std::vector<std::string> items;
        for (const Ember::InventoryItem& item : g.GetCurrentUser()->GetItems())
            items.push_back(item.name);
        auto taken = std::make_shared<bool>(false);
        for (const std::string& item : items) {
            auto before = std::make_shared<std::string>();
            mActions.push_back([this, taken, item, before](Game& g) {
                if (*taken) return true;
                // What is still in hand from the last try goes back first.
                Ember::CBaseBoard* board = walk::BoardOf(g);
                if (board == nullptr) return false;
                if (!board->GetHeldItemName().empty()) {
                    if (mFrame % 30 == 0) g.RightClick(20, 400);
                    return false;
                }
                if (!walk::Settled(g)) return false;
                *before = StateOf(g);
                g.MoveTo(510, 760);
                Acted();
                return true;
            });
            mActions.push_back([this, taken, item](Game& g) {
                if (*taken) return true;
                auto* board = g.Board<Ember::CWalkBoard>();
                if (board == nullptr) return true;
                if (board->GetHudOffset() != 0.0f || !Quiet(30)) return false;
                // The item's place brought into the toolbar's window by its arrows.
                const int slot = walk::SlotOf(g, item);
                if (slot < 0) return true;
                const Ember::CVector2 at = board->GetToolbarSlotPosition(slot);
                const Ember::CVector2 firstPlace = Ember::GetToolbarSlotPosition(0, 0.0f);
                const Ember::CVector2 lastPlace =
                    Ember::GetToolbarSlotPosition(Ember::CBaseBoard::kVisibleToolbarSlots - 1, 0.0f);
                if (at.x < firstPlace.x - 1 || at.x > lastPlace.x + 1) {
                    if (Ember::CMyButton* arrow = board->GetToolbarArrow(at.x > lastPlace.x + 1))
                        g.ClickWidget(arrow);
                    Acted();
                    return false;
                }
                return true;
            });
            mActions.push_back([this, taken, item, zone](Game& g) {
                if (*taken) return true;
                Ember::CBaseBoard* board = walk::BoardOf(g);
                const int slot = walk::SlotOf(g, item);
                if (board == nullptr || slot < 0) return true;
                const Ember::CVector2 at = board->GetToolbarSlotPosition(slot);
                g.Click(static_cast<int>(at.x), static_cast<int>(at.y));
                ClickName(g, zone);
                Acted();
                return true;
            });
            mActions.push_back([this, taken, item, before](Game& g) {
                if (*taken) return true;
                Ember::CBaseBoard* board = walk::BoardOf(g);
                if (board != nullptr && board->GetHeldItemName() == item && walk::CloseUpOf(g) == nullptr &&
                    !Quiet(400))
                    return false;
                if (!Quiet(90) ||
                    (board != nullptr && (board->IsInputBlocked() || board->IsLevelChangePending())))
                    return false;
                std::string now = StateOf(g);
                if (now != *before) *taken = true;
                return true;
            });
        }
        mActions.push_back([this, taken, hintName, zone](Game& g) {
            if (!*taken)
                Fail(g, "the hint \"" + hintName + "\" points at the zone \"" + zone +
                            "\", which takes nothing of the toolbar");
            return true;
        });
    }

    void ClickName(Game& g, const std::string& name) {
        int x = 0, y = 0;
        if (walk::PointOf(g, name, x, y))
            g.Click(x, y);
        else
            Fail(g, "nothing named \"" + name + "\" to click");
    }

    // The scene's own hint, followed.
    void HiddenObjects(Game& g, Ember::CHOBoard& ho) {
        if (ho.CountFlyingItems() != 0 || ho.IsLevelChangePending() || ho.IsListDone() || !Quiet(40) ||
            !g.NoDialog())
            return;
        if (ho.GetHintButton() == nullptr || ho.GetHintButton()->IsDisabled() || !ho.GetHintFlights().empty())
            return;
        const std::string state = StateOf(g);
        g.ClickWidget(ho.GetHintButton());
        WatchScene(g, "5 hidden-object");
        ++hiddenObjectPresses;
        mActsSincePress = 0;
        Acted();
        auto target = std::make_shared<Ember::HintTarget>();
        auto pressedAt = mFrame;
        mActions.push_back([this, &ho, target, pressedAt, state](Game& g) {
            if (g.Board<Ember::CHOBoard>() != &ho) return true;
            const hints::Reading reading =
                hints::ReadSceneHint(ho.GetHintFlights(), mFrame - pressedAt, *target);
            if (reading == hints::Reading::kPending) return false;
            if (reading == hints::Reading::kNothing) {
                // The last find may have been under way, or a notice came up and took the press.
                const auto& lines = ho.GetWantedObjects();
                if (ho.IsListDone() || !g.NoDialog() ||
                    std::all_of(lines.begin(), lines.end(),
                                [](const Ember::WantedObject& line) { return line.completed; }))
                    return true;
                Fail(g, "the hidden-object scene's hint shows nothing");
                return true;
            }
            Count(g, hints::Describe(*target) + " in the hidden-object scene", state, "hidden-object hint");
            return true;
        });
        mActions.push_back(
            [&ho](Game& g) { return g.Board<Ember::CHOBoard>() != &ho || ho.GetHintFlights().empty(); });
        // The pointed object plays its hint motion, which moves it off where a click would find it;
        // the player clicks once it has come to rest.
        const int arrived = mFrame;
        mActions.push_back([this, &ho, target, arrived](Game& g) {
            if (g.Board<Ember::CHOBoard>() != &ho || target->firstObject == nullptr) return true;
            const Ember::CMeshAnimation* motion = target->firstObject->GetAnimation();
            return motion == nullptr || motion->IsFinished() || mFrame - arrived > 600;
        });
        mActions.push_back([this, &ho, target](Game& g) {
            if (g.Board<Ember::CHOBoard>() != &ho) return true;
            auto click = [&g](const Ember::CDrawableObject& object) {
                const auto [x, y] = SolidPoint(object);
                g.Click(x, y);
            };
            if (target->firstObject != nullptr) {
                click(*target->firstObject);
                if (target->secondObject != nullptr) click(*target->secondObject);
            } else if (target->zone != nullptr) {
                const std::string tool = target->zone->GetFirstUsableItem();
                if (const Ember::CDrawableObject* held = tool.empty() ? nullptr : ho.FindObject(tool);
                    held != nullptr && held->IsVisible())
                    click(*held);
                int x = 0, y = 0;
                walk::PointOf(g, target->zone->GetName(), x, y);
                g.Click(x, y);
            } else if (target->pointX != 0.0f || target->pointY != 0.0f) {
                g.Click(static_cast<int>(target->pointX), static_cast<int>(target->pointY));
            }
            Acted();
            return true;
        });
    }

    // A minigame played like a hidden-object scene has no skip button: its own hint is followed,
    // the pointed thing clicked and then where the trail went on to.
    void HudMinigame(Game& g, Ember::CMinigameHudBoard& board) {
        const Ember::MinigameHintHud& hud = board.GetHintHud();
        Ember::CMyButton* button = hud.GetHintButton();
        if (!Quiet(40) || !g.NoDialog() || button == nullptr || button->IsDisabled() ||
            !hud.GetHud().GetFlights().empty())
            return;
        const std::string state = StateOf(g);
        g.ClickWidget(button);
        WatchScene(g, "5 minigame");
        ++hiddenObjectPresses;
        mActsSincePress = 0;
        Acted();
        auto target = std::make_shared<Ember::HintTarget>();
        const int pressedAt = mFrame;
        mActions.push_back([this, &board, target, pressedAt, state](Game& g) {
            if (g.Board<Ember::CMinigameHudBoard>() != &board) return true;
            const hints::Reading reading =
                hints::ReadSceneHint(board.GetHintHud().GetHud().GetFlights(), mFrame - pressedAt, *target);
            if (reading == hints::Reading::kPending) return false;
            if (reading == hints::Reading::kNothing) {
                Fail(g, "the minigame's hint shows nothing");
                return true;
            }
            Count(g,
                  "\"" + (target->firstObject != nullptr ? target->firstObject->GetName() : std::string()) +
                      "\" in the minigame",
                  state, "minigame hint");
            return true;
        });
        mActions.push_back([&board](Game& g) {
            return g.Board<Ember::CMinigameHudBoard>() != &board ||
                   board.GetHintHud().GetHud().GetFlights().empty();
        });
        mActions.push_back([this, &board, target](Game& g) {
            if (g.Board<Ember::CMinigameHudBoard>() != &board) return true;
            if (target->firstObject != nullptr) {
                const auto [x, y] = SolidPoint(*target->firstObject);
                g.Click(x, y);
            }
            if (target->secondObject != nullptr) {
                const auto [x, y] = SolidPoint(*target->secondObject);
                g.Click(x, y);
            } else if (target->pointX != 0.0f || target->pointY != 0.0f) {
                g.Click(static_cast<int>(target->pointX), static_cast<int>(target->pointY));
            }
            Acted();
            return true;
        });
    }

    // The measuring of one press: frames every few updates from the press until the target is
    // long at rest.
    struct Sight {
        std::string hint;
        std::shared_ptr<std::unique_ptr<Ember::CPassLevelBaseHint>> pointed;
        float pressedAt = 0;
        bool flew = false;
        float arrivedAt = -1;
        sight::Box box;
        bool closeUpZone = false;
        std::vector<std::pair<float, sight::Crop>> trail;
        std::vector<std::pair<float, sight::Crop>> target;
        std::vector<KPicture> flight;
        std::vector<KPicture> after;
    };
    // The frames after a press of a hidden-object scene's or a minigame's own hint, for the sheet.
    struct SceneSight {
        std::string row;
        float pressedAt = 0;
        std::vector<std::pair<float, KPicture>> frames;
    };
    static constexpr int kSightInterval = 3;
    static constexpr float kLookSeconds = 2.2f;
    static constexpr float kRestSeconds = 4.6f;

    void Watch(Game& g, const std::string& hint,
               std::shared_ptr<std::unique_ptr<Ember::CPassLevelBaseHint>> pointed) {
        if (!g.afterDraw) g.afterDraw = [this](Game& game) { Observe(game); };
        mSight = std::make_unique<Sight>();
        mSight->hint = hint;
        mSight->pointed = std::move(pointed);
        mSight->pressedAt = g.GetPlayTime();
        g.drawInterval = kSightInterval;
    }

    // The first press of a scene's own hint is kept for the sheet (one of the two kinds will do).
    void WatchScene(Game& g, const std::string& row) {
        if (sheet.count("5 hidden-object") != 0 || sheet.count("5 minigame") != 0) return;
        if (!g.afterDraw) g.afterDraw = [this](Game& game) { Observe(game); };
        mSceneSight = std::make_unique<SceneSight>();
        mSceneSight->row = row;
        mSceneSight->pressedAt = g.GetPlayTime();
        g.drawInterval = kSightInterval;
    }

    void ObserveScene(Game& g) {
        SceneSight& s = *mSceneSight;
        const float now = g.GetPlayTime();
        KPicture frame;
        if (now - s.pressedAt <= 3.0f) {
            if (g.ReadFrame(frame)) s.frames.emplace_back(now, sight::Thumbnail(frame));
            return;
        }
        std::vector<KPicture> row;
        for (double seconds : {0.2, 0.5, 0.8, 1.1, 1.4, 1.8, 2.2, 2.8})
            for (const auto& [at, picture] : s.frames)
                if (at - s.pressedAt >= seconds) {
                    row.push_back(picture);
                    break;
                }
        if (!row.empty()) sheet[s.row] = std::move(row);
        mSceneSight.reset();
        g.drawInterval = 16;
    }

    // The pointed thing's box on the screen: the zone (of the open close-up first), or the cover
    // over the things to take while it is closed, else the first of them in sight.
    void FindTarget(Game& g, Sight& s) {
        const Ember::CPassLevelBaseHint* hint = s.pointed->get();
        if (hint == nullptr) return;
        auto* scene = dynamic_cast<Ember::CloseUpScene*>(walk::CloseUpOf(g));
        Ember::CCloseUpDialog* closeUp = walk::CloseUpOf(g);
        Ember::CBaseBoard* board = walk::BoardOf(g);
        const std::vector<std::string> names = hints::TargetsOf(*hint);
        if (names.empty()) return;
        if (dynamic_cast<const Ember::CPassLevelTakeHint*>(hint) == nullptr) {
            if (scene != nullptr)
                if (Ember::CTransfertZone* zone = scene->FindZone(names.front())) {
                    s.box = sight::BoxOf(zone->GetRect(), closeUp->X(), closeUp->Y());
                    s.closeUpZone = true;
                    return;
                }
            if (board != nullptr)
                if (Ember::CTransfertZone* zone = board->FindZone(names.front()))
                    s.box = sight::BoxOf(zone->GetRect());
            return;
        }
        auto* take = static_cast<const Ember::CPassLevelTakeHint*>(hint);
        auto find = [&](const std::string& name, int& dx, int& dy) -> const Ember::CDrawableObject* {
            dx = dy = 0;
            if (scene != nullptr)
                if (const Ember::CDrawableObject* object = scene->FindObject(name)) {
                    dx = closeUp->X();
                    dy = closeUp->Y();
                    return object->IsVisible() ? object : nullptr;
                }
            const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(name) : nullptr;
            return object != nullptr && object->IsVisible() ? object : nullptr;
        };
        int dx = 0, dy = 0;
        if (!take->object_over_name.empty())
            if (const Ember::CDrawableObject* over = find(take->object_over_name, dx, dy);
                over != nullptr && !over->IsOpened()) {
                s.box = sight::BoxOf(over->GetBounds(), dx, dy);
                return;
            }
        for (const std::string& name : take->object_name)
            if (const Ember::CDrawableObject* object = find(name, dx, dy)) {
                s.box = sight::BoxOf(object->GetBounds(), dx, dy);
                return;
            }
    }

    void Observe(Game& g) {
        if (mSceneSight != nullptr) {
            ObserveScene(g);
            return;
        }
        if (mSight == nullptr) return;
        Sight& s = *mSight;
        auto* board = g.Board<Ember::CWalkBoard>();
        const float now = g.GetPlayTime();
        KPicture frame;
        if (board == nullptr) {
            mSight.reset();
            g.drawInterval = 16;
            return;
        }
        if (!g.ReadFrame(frame)) return;
        Ember::CPassLevelHintController* controller = board->GetHintController(1);
        if (s.arrivedAt < 0) {
            if (controller != nullptr) {
                s.flew = true;
                const Ember::CVector2 head = controller->trailPoint;
                const sight::Box around{static_cast<int>(head.x) - 14, static_cast<int>(head.y) - 14, 28, 28};
                s.trail.emplace_back(now, sight::CropOf(frame, around, 1));
                s.flight.push_back(sight::Thumbnail(frame));
                return;
            }
            // A hint that shows a line, or nothing, has no flight to look at.
            if (!s.flew) {
                if (now - s.pressedAt > 1.5f) mSight.reset();
                if (mSight == nullptr) g.drawInterval = 16;
                return;
            }
            s.arrivedAt = now;
            FindTarget(g, s);
        }
        if (s.box.Empty()) {
            Judge(s, frame);
            mSight.reset();
            g.drawInterval = 16;
            return;
        }
        if (now - s.arrivedAt <= kLookSeconds) {
            s.target.emplace_back(now, sight::CropOf(frame, s.box, sight::StepFor(s.box)));
            s.after.push_back(sight::Thumbnail(frame));
            return;
        }
        // Nothing more is looked at until the frame at rest.
        g.drawInterval = 16;
        if (now - s.arrivedAt < kRestSeconds) return;
        Judge(s, frame);
        mSight.reset();
        g.drawInterval = 16;
    }

    // The press's measures against the frame at rest; five presses' frames kept for the sheet.
    void Judge(Sight& s, const KPicture& rest) {
        PressSeen press;
        press.hint = s.hint;
        const Ember::CPassLevelBaseHint* hint = s.pointed->get();
        press.kind = hint == nullptr                                                   ? "?"
                     : dynamic_cast<const Ember::CPassLevelTakeHint*>(hint) != nullptr ? "take"
                     : dynamic_cast<const Ember::CPassLevelUseHint*>(hint) != nullptr  ? "use"
                                                                                       : "move";
        press.closeUpZone = s.closeUpZone;
        press.found = !s.box.Empty();
        for (size_t i = 0; i < s.target.size(); ++i) {
            const double share = sight::ChangedShare(s.target[i].second, rest);
            press.peakShare = std::max(press.peakShare, share);
            const float next = i + 1 < s.target.size() ? s.target[i + 1].first : s.target[i].first + 0.03f;
            if (share >= 1.0 / 3.0) press.visibleSeconds += std::min(next - s.target[i].first, 0.05f);
        }
        // The first frames of a flight lie over the hint button, which changes as it is pressed.
        if (s.trail.size() >= 6) {
            int shown = 0, looked = 0;
            for (size_t i = 2; i < s.trail.size(); ++i, ++looked)
                if (sight::ChangedShare(s.trail[i].second, rest) >= 0.2) ++shown;
            press.trailShown = static_cast<double>(shown) / looked;
        }
        seen.push_back(press);
        const std::string rowName = press.closeUpZone      ? "4 close-up"
                                    : press.kind == "move" ? "1 move"
                                    : press.kind == "take" ? "2 take"
                                                           : "3 use";
        if (!press.found || sheet.count(rowName) != 0) return;
        std::vector<KPicture> row;
        for (double at : {0.3, 0.65})
            if (!s.flight.empty())
                row.push_back(
                    s.flight[std::min(s.flight.size() - 1, static_cast<size_t>(at * s.flight.size()))]);
        for (double seconds : {0.05, 0.3, 0.6, 1.0, 1.4}) {
            const size_t i = std::min(s.after.size() - 1, static_cast<size_t>(seconds / 0.03));
            if (!s.after.empty()) row.push_back(s.after[i]);
        }
        row.push_back(sight::Thumbnail(rest));
        for (KPicture& picture : row)
            sight::Outline(picture, s.box, 0xFF00FFFFu);
        sheet[rowName] = std::move(row);
    }

    std::unique_ptr<Sight> mSight;
    std::unique_ptr<SceneSight> mSceneSight;
    std::string mEpisode;
    std::string mEnd;
    std::deque<Action> mActions;
    int mFrame = 0;
    int mLastAct = 0;
    int mSettledSince = -1;
    int mActsSincePress = 0;
    std::map<std::string, std::pair<std::string, int>> mPointed;
};

class HintPlayerTest : public scenetest::WalkthroughTest {
protected:
    HintPlayerTest() : WalkthroughTest("kaldoran-hint-player") {}

    // The hint button charges in a few seconds, as the skip buttons' countdowns do: the player
    // presses it for every step.
    void PrepareContent(testsupport::ContentCopy& copy) override {
        const std::string settings = copy.Read("data/game_settings.xml");
        const std::regex hintTime(R"(hint_time_casual="[^"]*")");
        copy.Write("data/game_settings.xml",
                   std::regex_replace(settings, hintTime, "hint_time_casual=\"3.0\""));
    }

    // Every press whose comet flew shows the pointed thing: a third of its box changes for a second
    // at least, and the comet's head stands out over 85 % of its flight. Every press that falls
    // short is named under the table.
    void ExpectHintsSeen(const HintPlayer& player, const std::string& episode) {
        int closeUps = 0;
        double shortest = 1e9, smallest = 1e9, trail = 1e9;
        std::vector<std::string> shortOnes;
        for (const HintPlayer::PressSeen& press : player.seen) {
            closeUps += press.closeUpZone ? 1 : 0;
            shortest = std::min(shortest, press.visibleSeconds);
            smallest = std::min(smallest, press.peakShare);
            if (press.trailShown >= 0) trail = std::min(trail, press.trailShown);
            const std::string what = press.kind + (press.closeUpZone ? " (close-up) " : " ") + press.hint;
            if (!press.found)
                shortOnes.push_back(what + ": nothing of that name on screen when the comet arrived");
            // The frames' times are floats: twenty steps of 0.05 s add up to a hair under 1 s.
            else if (press.visibleSeconds < 1.0 - 1e-3)
                shortOnes.push_back(what + ": changed a third of its box for " +
                                    std::to_string(press.visibleSeconds) + " s, at most " +
                                    std::to_string(press.peakShare) + " of it");
            if (press.trailShown >= 0 && press.trailShown < 0.85)
                shortOnes.push_back(what + ": comet seen over " + std::to_string(press.trailShown) +
                                    " of its flight");
        }
        std::printf("%s: %zu presses measured (%d on close-up zones)\n", episode.c_str(), player.seen.size(),
                    closeUps);
        std::printf("  %-36s %-5s %6s %6s %6s\n", "hint", "kind", "lit s", "share", "comet");
        for (const HintPlayer::PressSeen& press : player.seen)
            std::printf("  %-36s %-5s %6.2f %6.2f %6.2f%s\n", press.hint.c_str(), press.kind.c_str(),
                        press.visibleSeconds, press.peakShare, press.trailShown,
                        press.closeUpZone ? "  (close-up zone)" : "");
        if (!player.seen.empty())
            std::printf("  %s: presses %zu, shortest visible %.2f s, smallest changed share %.2f, comet seen "
                        "over %.2f of its flight at least\n",
                        episode.c_str(), player.seen.size(), shortest, smallest, trail > 1 ? -1.0 : trail);
        std::printf("  fell short: %zu\n", shortOnes.size());
        for (const std::string& press : shortOnes)
            std::printf("    %s\n", press.c_str());
        EXPECT_TRUE(shortOnes.empty())
            << episode << ": " << shortOnes.size() << " presses did not show what they pointed at";
        std::string name = "hint-presses-" + episode + ".png";
        std::replace(name.begin(), name.end(), ' ', '-');
        const std::filesystem::path sheetPath = out / name;
        std::vector<std::vector<KPicture>> rows;
        for (const auto& [row, frames] : player.sheet)
            rows.push_back(frames);
        sight::WriteContactSheet(sheetPath, rows);
        std::printf("  contact sheet (rows:");
        for (const auto& [row, frames] : player.sheet)
            std::printf(" %s", row.c_str() + 2);
        std::printf("): %s\n", sheetPath.string().c_str());
    }

    // From the start `walk` holds to `endLevel` (empty: the main menu) by the hint alone. The bag
    // then holds nothing of the episode but `carried`, which a later episode uses.
    void PlayByHints(Walkthrough& walk, const std::string& episode, const std::string& endLevel,
                     const std::vector<std::string>& carried = {}) {
        auto player = std::make_shared<HintPlayer>(episode, endLevel);
        const auto started = std::chrono::steady_clock::now();
        walk.Then({"play-by-hints", [player](Game& g) { return player->Tick(g); }, {}, {}, 2000000});
        std::vector<std::string> bag;
        walk.Finish([&bag](Game& g) {
            if (g.GetCurrentUser() != nullptr)
                for (const Ember::InventoryItem& item : g.GetCurrentUser()->GetItems())
                    bag.push_back(item.name);
        });
        Play(walk);
        EXPECT_EQ(bag, carried) << "what the bag holds at the end of " << episode;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(player->failure, "");
        std::printf("%s by the hint: %d presses of the hint, %d in hidden-object scenes, %.0f s\n",
                    episode.c_str(), player->presses, player->hiddenObjectPresses, seconds);
        ExpectHintsSeen(*player, episode);
        const bool wholeTrace = std::getenv("KALDORAN_HINT_PRESS_TRACE") != nullptr;
        if (!player->failure.empty() || HasFailure() || wholeTrace) {
            const size_t from = player->trace.size() > 12 && !wholeTrace ? player->trace.size() - 12 : 0;
            for (size_t i = from; i < player->trace.size(); ++i)
                std::printf("  %s\n", player->trace[i].c_str());
        }
    }
};

TEST_F(HintPlayerTest, Episode1) {
    Walkthrough walk;
    walk.NewGame("Ada");
    PlayByHints(walk, "episode 1", "data/levels/ep_2/shipwreck/shipwreck.xml");
}

TEST_F(HintPlayerTest, Episode2) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_2/shipwreck/shipwreck.xml");
    PlayByHints(walk, "episode 2", "data/levels/ep_3/camp/camp.xml");
}

TEST_F(HintPlayerTest, Episode3) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_3/start_cut_scene/start_cut_scene.xml");
    PlayByHints(walk, "episode 3", "data/levels/ep_4/coast/coast.xml");
}

TEST_F(HintPlayerTest, Episode4) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_4/start_cut_scene/start_cut_scene.xml");
    // Circe's potion goes on to the fifth episode, whose boat hands over the ram.
    PlayByHints(walk, "episode 4", "data/levels/ep_5/boat/boat.xml", {"circe_potion", "ram"});
}

TEST_F(HintPlayerTest, Episode5) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_5/boat/boat.xml");
    PlayByHints(walk, "episode 5", "data/levels/ep_6/eucalyptus_grove/eucalyptus_grove.xml");
}

TEST_F(HintPlayerTest, Episode6) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_6/start_cut_scene/start_cut_scene.xml");
    PlayByHints(walk, "episode 6", Ember::ep7::itaka_coast);
}

TEST_F(HintPlayerTest, Episode7) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml");
    PlayByHints(walk, "episode 7", "");
}

} // namespace hint_player_test
