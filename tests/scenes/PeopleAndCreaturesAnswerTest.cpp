// Every person and creature drawn in a walking scene of the seven episodes answers a click anywhere
// on it, empty-handed and with an item in hand: a zone lies under the mouse there and the click
// gives a line (the help line, a help dialog, or a talk that takes the screen). Each scene is
// entered at its start, by a level change, as a new player finds it; each thing is clicked at a
// few solid points of its picture that nothing else covers. A thing that does not answer fails the
// test unless it is on the list of known faults below, which is printed.
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scenes/CloseUpDialog.h"
#include "scenes/WalkBoard.h"
#include "tests/scenes/PeopleAnswer.h"
#include "tests/scenes/Walkthrough.h"
#include "tools/content/CreatureArt.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/PeopleArt.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace people_and_creatures_answer_test {

using Game = scenetest::ScriptedGame;
using scenetest::people::SolidPoints;
using scenetest::people::Title;
using namespace contentgen::episodes;

// "<level file title> <object>: <how it fails>" of the faults known today, to be mended in the
// episodes' content.
const std::set<std::string> kKnownFaults = {
    "agamemnon_ship hoplite: no zone under the mouse, with agamemnon_ring_ep1",
    "entrance_to_cave crow_fly: no zone under the mouse, empty-handed",
    "entrance_to_cave crow_fly: no zone under the mouse, with machete",
};

// One click to make: on the object at the point, with the item in hand or none.
struct Probe {
    std::string level;
    std::string object;
    int point = 0; // which of the object's points
    std::string item;
};

struct Candidate {
    std::string level;
    std::string object;
    std::string item; // one of the episode's items, to hold out
};

// The people and creatures each walking scene draws, by the episodes' descriptions.
std::vector<Candidate> Candidates() {
    std::vector<Candidate> found;
    for (const Episode* episode : Episodes()) {
        const std::string item = episode->items.empty() ? std::string() : episode->items.front().name;
        // A creature the player gathers (the crabs of the palm grove) answers a click by being taken,
        // and it runs about, so no zone is fixed on it.
        std::set<std::string> gathered;
        for (const Item& i : episode->items)
            gathered.insert(i.parts.begin(), i.parts.end());
        for (const Level& level : episode->levels) {
            if (level.kind != LevelKind::Walking) continue;
            for (const Object& o : level.objects)
                if ((IsPersonLook(o.look) || IsCreatureLook(o.look)) && gathered.count(o.name) == 0)
                    found.push_back({level.path, o.name, item});
        }
    }
    return found;
}

// Drives the probes one after another in the script's one long step.
class Prober {
public:
    static constexpr int kToolbarTop = scenetest::people::kToolbarTop;

    explicit Prober(std::vector<Candidate> candidates) : mCandidates(std::move(candidates)) {
        for (const Candidate& c : mCandidates)
            mPeopleOf[c.level].insert(c.object);
    }

    bool Drive(Game& g) {
        for (;;) {
            if (mIndex >= mCandidates.size()) return true;
            const Candidate& c = mCandidates[mIndex];
            auto* board = g.Board<Ember::CWalkBoard>();
            if (board == nullptr || !g.OnLevel(c.level.c_str())) {
                if (mStage != Stage::kListen) GoTo(g, c.level);
                if (mStage == Stage::kListen) Listen(g);
                return false;
            }
            mRequested = false;
            switch (mStage) {
            case Stage::kPlan:
                Plan(g, *board);
                if (mPoints.empty()) {
                    NextCandidate();
                    continue;
                }
                mStage = Stage::kSettle;
                return false;
            case Stage::kSettle:
                // A click answered by a close-up leaves it open over the scene, which then takes the
                // mouse from every zone under it: it is closed before the next probe.
                if (Ember::CCloseUpDialog* closeUp = scenetest::walk::CloseUpOf(g)) {
                    if (closeUp->IsFullyOpen() && !closeUp->IsClosing())
                        g.ClickWidget(closeUp->GetCloseButton());
                    return false;
                }
                if (!scenetest::walk::Settled(g)) return false;
                // One that an earlier click sent away (the crow takes wing) is no longer there to
                // answer; what it left in its place is probed as itself.
                if (!StillDrawn(*board)) {
                    NextCandidate();
                    continue;
                }
                if (!mWithItem.empty() && g.GetCurrentUser() != nullptr) {
                    g.GetCurrentUser()->TakeItem(mWithItem, nullptr);
                    board->PutItemInHand(mWithItem);
                }
                g.MoveTo(mPoints[mPoint].first, mPoints[mPoint].second);
                mWait = 0;
                mStage = Stage::kAim;
                return false;
            case Stage::kAim:
                if (++mWait < 10) return false;
                Aim(g, *board);
                return false;
            case Stage::kListen:
                Listen(g);
                return false;
            }
        }
    }

    // Every fault seen, "<level> <object>: <how>", with the points it failed at.
    std::map<std::string, std::vector<std::string>> faults;
    int clicks = 0;
    int things = 0;
    // "<level> <object>" of every one shown and clicked.
    std::vector<std::string> clicked;

private:
    enum class Stage { kPlan, kSettle, kAim, kListen };

    void GoTo(Game& g, const std::string& level) {
        Ember::WorldBoard* current = g.GetCurrentBoard();
        auto* base = g.Board<Ember::CBaseBoard>();
        if (mRequested || current == nullptr || !g.IsScreenFaderIdle() ||
            (base != nullptr && base->IsLevelChangePending()))
            return;
        // A cut scene a talk opened plays on; the next probe brings the scene back.
        current->ChangeLevel(level, 0.0f);
        mRequested = true;
    }

    // The object's points that show it (nothing else's picture over them), above the toolbar.
    void Plan(Game& g, Ember::CWalkBoard& board) {
        mPoints.clear();
        mPoint = 0;
        mWithItem.clear();
        const Candidate& c = mCandidates[mIndex];
        const Ember::CDrawableObject* object = board.FindObject(c.object);
        if (object == nullptr || !object->IsVisible() || object->GetAlpha() <= 0.0f) return;
        ++things;
        clicked.push_back(Title(c.level) + " " + c.object);
        const std::set<std::string>& figure = mPeopleOf[c.level];
        for (const auto& [x, y] : SolidPoints(*object)) {
            if (y >= kToolbarTop || y < 0 || x < 0 || x >= 1024) continue;
            const Ember::CDrawableObject* top = board.ObjectAt(x, y, false);
            if (top != nullptr && top != object && figure.count(top->GetName()) == 0) continue;
            mPoints.emplace_back(x, y);
        }
        (void)g;
    }

    bool StillDrawn(Ember::CWalkBoard& board) const {
        const Ember::CDrawableObject* object = board.FindObject(mCandidates[mIndex].object);
        return object != nullptr && object->IsVisible() && object->GetAlpha() > 0.0f;
    }

    void Aim(Game& g, Ember::CWalkBoard& board) {
        const Candidate& c = mCandidates[mIndex];
        Ember::CTransfertZone* zone = board.GetCurrentZone();
        const std::string hand = mWithItem.empty() ? "empty-handed" : "with " + mWithItem;
        if (zone == nullptr) {
            Fault(c, "no zone under the mouse, " + hand);
            board.DropHeldItem(true);
            NextProbe();
            return;
        }
        if (!zone->GetTargetLevel().empty() && zone->GetTargetLevel().find("dialog") == std::string::npos) {
            Fault(c, "a way out (" + zone->GetName() + ") over it, " + hand);
            board.DropHeldItem(true);
            NextProbe();
            return;
        }
        mZone = zone->GetName();
        mWordsBefore = board.CountWordsGiven();
        mDialogsBefore = g.GetWidgetManager()->GetDialogCount();
        g.Click(mPoints[mPoint].first, mPoints[mPoint].second);
        ++clicks;
        mWait = 0;
        mStage = Stage::kListen;
    }

    void Listen(Game& g) {
        ++mWait;
        auto* board = g.Board<Ember::CBaseBoard>();
        const bool left = board == nullptr || !g.OnLevel(mCandidates[mIndex].level.c_str()) ||
                          board->IsLevelChangePending();
        const bool answered = left || board->CountWordsGiven() != mWordsBefore ||
                              g.GetWidgetManager()->GetDialogCount() > mDialogsBefore;
        if (answered) {
            NextProbe();
            return;
        }
        if (mWait < 120) return;
        const std::string hand = mWithItem.empty() ? "empty-handed" : "with " + mWithItem;
        Fault(mCandidates[mIndex], "zone " + mZone + " gives no line, " + hand);
        NextProbe();
    }

    void Fault(const Candidate& c, const std::string& how) {
        faults[Title(c.level) + " " + c.object + ": " + how].push_back(
            "(" + std::to_string(mPoints[mPoint].first) + ", " + std::to_string(mPoints[mPoint].second) +
            ")");
    }

    // The same point with the item in hand, then the next point empty-handed.
    void NextProbe() {
        mStage = Stage::kSettle;
        if (mWithItem.empty() && !mCandidates[mIndex].item.empty()) {
            mWithItem = mCandidates[mIndex].item;
            return;
        }
        mWithItem.clear();
        if (++mPoint < mPoints.size()) return;
        NextCandidate();
    }
    void NextCandidate() {
        ++mIndex;
        mStage = Stage::kPlan;
        mPoints.clear();
        mPoint = 0;
        mWithItem.clear();
    }

    std::vector<Candidate> mCandidates;
    std::map<std::string, std::set<std::string>> mPeopleOf;
    size_t mIndex = 0;
    Stage mStage = Stage::kPlan;
    // The first scene is on its way as the saved game resumes there.
    bool mRequested = true;
    std::vector<std::pair<int, int>> mPoints;
    size_t mPoint = 0;
    std::string mWithItem;
    std::string mZone;
    int mWait = 0;
    int mWordsBefore = 0;
    int mDialogsBefore = 0;
};

class PeopleAndCreaturesAnswer : public scenetest::WalkthroughTest {
protected:
    PeopleAndCreaturesAnswer() : WalkthroughTest("kaldoran-people-and-creatures-answer") {}
};

TEST_F(PeopleAndCreaturesAnswer, EveryOneDrawnInAWalkingSceneAnswersAClickOnIt) {
    std::vector<Candidate> candidates = Candidates();
    ASSERT_FALSE(candidates.empty());
    auto prober = std::make_shared<Prober>(candidates);
    scenetest::Walkthrough walk;
    walk.NewPlayerAt("Caller", candidates.front().level);
    walk.Then({"every-one-clicked", [prober](Game& g) { return prober->Drive(g); }, {}, {}, 400000});
    walk.Finish({});
    Play(walk);

    std::printf("%d people and creatures shown at their scenes' start, %d clicks\n", prober->things,
                prober->clicks);
    std::string all;
    for (const std::string& one : prober->clicked)
        all += (all.empty() ? "" : ", ") + one;
    std::printf("clicked: %s\n", all.c_str());
    std::set<std::string> seen;
    for (const auto& [fault, points] : prober->faults) {
        seen.insert(fault);
        std::string at;
        for (const std::string& point : points)
            at += " " + point;
        if (kKnownFaults.count(fault) != 0)
            std::printf("known fault: %s at%s\n", fault.c_str(), at.c_str());
        else
            ADD_FAILURE() << fault << " at" << at;
    }
    for (const std::string& fault : kKnownFaults)
        if (seen.count(fault) == 0) std::printf("mended: %s (take it off the known faults)\n", fault.c_str());
}

} // namespace people_and_creatures_answer_test
