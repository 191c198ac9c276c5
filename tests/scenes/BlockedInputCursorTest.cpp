// The cursor while a place just entered plays its opening and takes no clicks, as a player sees it
// with the mouse resting on the picture: the pointer shows that clicks wait (the disabled pointer),
// and its picture carries no red forbidding sign, since nothing was refused. Played on the
// generated levels of the places whose entry blocks the clicks: Circe's palace, where the monkey
// runs off with the bone while the picture still fades in; the forest after the fountain board,
// where the monkey throws the bone down; Agamemnon's cabin, where he hands over his ring.
#include "framework/GraphicsImage.h"
#include "game/CursorShell.h"
#include "media/EmberImage.h"
#include "story/Episode4Levels.h"
#include "tests/scenes/Walkthrough.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace blocked_input_cursor_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;
namespace ep4 = Ember::ep4;

constexpr int kDisabledPointer = 1;
const std::string kCabin = "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";

// The solid pixels of the picture that read as a warning red.
int RedPixels(Ember::GraphicsImage* shown) {
    auto* image = dynamic_cast<Ember::EmberImage*>(shown);
    if (image == nullptr || image->GetPixels() == nullptr) return 0;
    const uint32_t* pixels = image->GetPixels();
    int red = 0;
    for (int i = 0; i < image->GetWidth() * image->GetHeight(); ++i) {
        const uint32_t p = pixels[i];
        const int a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (a > 128 && r > 150 && g < 100 && b < 100) ++red;
    }
    return red;
}

// What the cursor showed frame by frame while the clicks were blocked.
struct Seen {
    int blockedFrames = 0;
    int otherKindFrames = 0;
    int redFrames = 0;
};

class BlockedInputCursor : public scenetest::WalkthroughTest {
protected:
    BlockedInputCursor() : WalkthroughTest("kaldoran-blocked-input-cursor") {}

    // From the arrival on the level until the clicks are taken again: every frame with the clicks
    // blocked shows the disabled pointer with no red in it.
    static void WatchTheArrival(Walkthrough& walk, const std::string& level, const std::string& where) {
        auto seen = std::make_shared<Seen>();
        walk.Then({"watch-" + where,
                   [level, seen](Game& g) {
                       Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
                       if (board == nullptr || !g.OnLevel(level.c_str())) return false;
                       if (board->IsInputBlocked()) {
                           ++seen->blockedFrames;
                           const int kind = g.GetCursorKind();
                           if (kind != kDisabledPointer) ++seen->otherKindFrames;
                           if (RedPixels(Ember::GetCursorShell().GetCursorImage(kind)) > 0) ++seen->redFrames;
                           return false;
                       }
                       return seen->blockedFrames > 0 && scenetest::walk::Settled(g);
                   },
                   {},
                   [where, seen](Game&) {
                       EXPECT_EQ(seen->otherKindFrames, 0)
                           << where << ": blocked frames show another cursor than the disabled pointer";
                       EXPECT_EQ(seen->redFrames, 0)
                           << where << ": of " << seen->blockedFrames
                           << " blocked frames, these show a red sign at the cursor";
                   },
                   2000});
    }

    static void SetFlag(Walkthrough& walk, const std::string& flag) {
        walk.Then({"flag-" + flag,
                   [](Game& g) { return scenetest::walk::Settled(g); },
                   {},
                   [flag](Game& g) { scenetest::walk::PlayerOf(g)->SetFlag(flag, "yes"); }});
    }
};

TEST_F(BlockedInputCursor, APlaceThatPlaysItsOpeningShowsTheWaitingPointerWithNoRedSign) {
    Walkthrough walk;
    walk.NewPlayerAt("Ida", ep4::forest);
    // Circe's palace: the monkey steals the bone as the picture fades in.
    walk.GoBy("to_circ_palace", ep4::circ_palace);
    WatchTheArrival(walk, ep4::circ_palace, "arriving at the palace");
    // The fountain board hands back to the forest, where the monkey throws the bone down.
    SetFlag(walk, "monkey_must_throw_bone");
    walk.GoBy("to_forest", ep4::forest);
    WatchTheArrival(walk, ep4::forest, "back in the forest after the fountain");
    // Agamemnon's cabin, where he gives his ring, entered as a saved game resumes there.
    SetFlag(walk, "agamemnon_must_give_ring");
    walk.ToMenu().ResumeAt(kCabin);
    WatchTheArrival(walk, kCabin, "in Agamemnon's cabin");
    walk.Finish({});
    Play(walk);
}

} // namespace blocked_input_cursor_test
