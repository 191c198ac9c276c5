// The camp's fire ring after the fire is lit and the vat set on it looks the same to a player who
// goes to the main menu and presses Play as it did before: what the lighting showed on the open
// scene (the steel, the tinder, the sparks) is not kept in the saved game, so it must be gone by the
// time the scene has settled, as it is after the reload. Played on the real camp; both crops are
// kept as pictures for a person to look at.
#include "kit/KPicture.h"
#include "story/Episode1Levels.h"
#include "tests/scenes/FrameCrop.h"
#include "tests/scenes/Walkthrough.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PictureLikeness.h"
#include "tools/content/Canvas.h"

#include <fstream>
#include <memory>
#include <string>

namespace episode1_fire_ring_reload_test {

using scenetest::Walkthrough;
using scenetest::walk::FlagIs;
using Game = scenetest::ScriptedGame;
namespace ep1 = Ember::ep1;

// The fire ring with the flames, the vat over them, and the stones before it where the steel and
// the tinder are laid down while the fire is struck.
constexpr int kLeft = 420, kTop = 380, kWidth = 250, kHeight = 180;
// Frames left after the last step before the crop: the flint's stroke, the fire's fade-in and the
// vat's are long over.
constexpr int kRestFrames = 600;
// The flames flicker from frame to frame (about 0.002 between two crops); the steel, the tinder and
// the sparks left on one of them come to 0.02.
constexpr double kMostUnlike = 0.008;

class Episode1FireRingReload : public scenetest::WalkthroughTest {
protected:
    Episode1FireRingReload() : WalkthroughTest("kaldoran-fire-ring-ep1") {}
};

contentgen::Canvas CropOf(Game& g) {
    return scenetest::CropFrame(g, kLeft, kTop, kWidth, kHeight);
}

// The pointer rests on open sky, away from every zone, so no hover light falls on the ring; once
// the scene has been left alone a while, the ring is cropped.
Walkthrough& RestAndGrab(Walkthrough& walk, const std::string& name,
                         std::shared_ptr<contentgen::Canvas> into) {
    return walk.Expect("settled-" + name, [](Game& g) { return g.FramesInStep() >= 30; })
        .Then({"point-away",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) { g.MoveTo(980, 40); }})
        .Then({"grab-" + name,
               [](Game& g) { return g.FramesInStep() >= kRestFrames; },
               {},
               [into, name](Game& g) {
                   *into = CropOf(g);
                   scenetest::SaveCrop(*into, "fire-ring-" + name + ".png");
               }});
}

TEST_F(Episode1FireRingReload, TheLitFireRingLooksTheSameAfterMenuAndPlay) {
    auto before = std::make_shared<contentgen::Canvas>(kWidth, kHeight);
    auto after = std::make_shared<contentgen::Canvas>(kWidth, kHeight);
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep1::greeks_camp)
        .Expect("in-camp", [](Game& g) { return g.FramesInStep() >= 30; })
        // What the ways before the camp's fire gather, in the player's bag.
        .Then({"gathered",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) {
                   for (const char* item : {"firewood", "flint", "copper_vat"})
                       g.GetCurrentUser()->TakeItem(item, nullptr);
               }})
        .ToMenu()
        .ResumeAt(ep1::greeks_camp)
        .Use("firewood", "use_fireplace",
             [](Game& g) { return FlagIs(g, "firewood_ep1_on_right_place", "yes"); })
        .Use("flint", "use_fireplace", [](Game& g) { return FlagIs(g, "flint_ep1_on_right_place", "yes"); })
        .Use("copper_vat", "use_fireplace",
             [](Game& g) { return FlagIs(g, "copper_vat_ep1_on_right_place", "yes"); });
    RestAndGrab(walk, "before", before)
        .ToMenu()
        .Then({"continue",
               [](Game& g) { return g.OnMenu() && scenetest::walk::Settled(g); },
               {},
               [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }})
        .Expect("back-in-camp", [](Game& g) { return g.OnLevel(ep1::greeks_camp.c_str()); });
    RestAndGrab(walk, "after", after).Finish({});
    Play(walk);
    EXPECT_LT(picturetest::Unlikeness(*before, *after), kMostUnlike)
        << "the fire ring is drawn otherwise after the main menu and Play (see fire-ring-before.png and "
           "fire-ring-after.png)";
}

} // namespace episode1_fire_ring_reload_test
