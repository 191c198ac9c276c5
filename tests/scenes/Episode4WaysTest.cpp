// Episode 4's ways between the palm grove and the canyon, as a player finds them by the mouse: the
// path inland, shut until the ship is mended, shows the arrow to the right where it lies; in the
// canyon, which the player enters going right, the way back to the palm grove lies at the left edge
// and its arrow points left, and a click there leads back. The task of finding the way to the
// palace is crossed out on arriving there.
#include "story/Episode4Levels.h"
#include "tests/scenes/Walkthrough.h"

#include <string>

namespace episode4_ways_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;
using Ember::CTransfertZone;
namespace ep4 = Ember::ep4;

// Frames the pointer rests on a zone: the board picks the zone under it again every 0.3 s.
constexpr int kRestFrames = 60;

class Episode4Ways : public scenetest::WalkthroughTest {
protected:
    Episode4Ways() : WalkthroughTest("kaldoran-ways-ep4") {}
};

// The pointer moved onto the middle of the zone of the level and rested there.
void PointAt(Walkthrough& walk, const std::string& level, const std::string& zone) {
    walk.Then({"point-at-" + zone,
               [level](Game& g) { return g.OnLevel(level.c_str()) && scenetest::walk::Settled(g); },
               {},
               [zone](Game& g) {
                   const CTransfertZone* found = scenetest::walk::BoardOf(g)->FindZone(zone);
                   if (found == nullptr) {
                       ADD_FAILURE() << "no zone " << zone;
                       return;
                   }
                   const Ember::Rect& r = found->GetRect();
                   g.MoveTo(r.x + r.width / 2, r.y + r.height / 2);
               }});
}

// The cursor on the zone is that arrow, and the zone lies on that side of the picture (-1 left,
// +1 right).
void ExpectArrow(Walkthrough& walk, const std::string& zone, int kind, int side) {
    walk.Then({"cursor-on-" + zone,
               [](Game& g) { return g.FramesInStep() >= kRestFrames; },
               {},
               [zone, kind, side](Game& g) {
                   EXPECT_EQ(g.GetCursorKind(), kind) << "the cursor on " << zone;
                   const CTransfertZone* found = scenetest::walk::BoardOf(g)->FindZone(zone);
                   if (found == nullptr) return;
                   const Ember::Rect& r = found->GetRect();
                   const int middle = r.x + r.width / 2;
                   EXPECT_TRUE(side < 0 ? middle < 512 : middle >= 512)
                       << zone << " lies at x " << r.x << " to " << r.x + r.width;
               }});
}

TEST_F(Episode4Ways, ThePathInlandAndTheWayBackFromTheCanyonPointWhereTheyLead) {
    Walkthrough walk;
    walk.NewPlayerAt("Ida", ep4::palm_glove);
    PointAt(walk, ep4::palm_glove, "to_canyon_dummy");
    ExpectArrow(walk, "to_canyon_dummy", CTransfertZone::kCursorMoveRight, +1);
    walk.ToMenu().ResumeAt(ep4::canyon);
    PointAt(walk, ep4::canyon, "to_palm_glove");
    ExpectArrow(walk, "to_palm_glove", CTransfertZone::kCursorMoveLeft, -1);
    walk.GoBy("to_palm_glove", ep4::palm_glove).Finish({});
    Play(walk);
}

// "Find the way to the palace" is crossed out when a click on the way from the forest has led there.
TEST_F(Episode4Ways, TheWayToThePalaceIsCrossedOutOnArrivingThere) {
    constexpr int kFindThePalace = 3743;
    Walkthrough walk;
    walk.NewPlayerAt("Ida", ep4::forest);
    walk.Then({"task-given",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) { scenetest::walk::PlayerOf(g)->AddTask(kFindThePalace, -1); }});
    walk.GoBy("to_circ_palace", ep4::circ_palace)
        .Expect("crossed-out",
                [](Game& g) {
                    return scenetest::walk::Settled(g) &&
                           !scenetest::walk::PlayerOf(g)->IsTaskActive(kFindThePalace);
                })
        .LookAtTasks()
        .Finish({});
    Play(walk);
}

} // namespace episode4_ways_test
