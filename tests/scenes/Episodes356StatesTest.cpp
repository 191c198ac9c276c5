// The temple of episode 3, the underworld of episode 5 and the distillery of episode 6 drawn as the
// player's last action left them, played on the real levels with the mouse from a player the test
// sets just before the action: the sun sign shows the sun once the sun key is in, and the slab it
// slides aside stays where it came to rest, clear of the toolbar, visit after visit; the snake
// leaves the door's part for the milk; the chimera in the temple loses its broken eye with the
// close-up and shows the ruby once it is set; the still shows its coil once fitted and asks for it
// no more; the stove is said to burn brightly only once its fire is drawn; the light over the cut
// grass shows it lying, not standing.
#include "framework/Rect.h"
#include "game/UserProfile.h"
#include "kit/KPicture.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "story/Episode3Levels.h"
#include "story/Episode5Levels.h"
#include "story/Episode6Levels.h"
#include "tests/scenes/Walkthrough.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace episodes356_states_test {

using scenetest::Walkthrough;
using scenetest::walk::BoardOf;
using scenetest::walk::Gone;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep3 = Ember::ep3;
namespace ep5 = Ember::ep5;
namespace ep6 = Ember::ep6;

const std::string kRefrigerantScene = "data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml";

// The pinned toolbar's picture starts this far down the screen.
constexpr int kToolbarTop = 635;

class Episodes356States : public scenetest::WalkthroughTest {
protected:
    Episodes356States() : WalkthroughTest("kaldoran-states-ep356") {}
};

const Ember::CDrawableObject* SceneObject(Game& g, const std::string& name) {
    Ember::CBaseBoard* board = BoardOf(g);
    return board != nullptr ? board->FindObject(name) : nullptr;
}

// Whether the named object of the scene (under any close-up) is drawn.
bool Drawn(Game& g, const std::string& name) {
    const Ember::CDrawableObject* object = SceneObject(g, name);
    return object != nullptr && object->IsVisible();
}

// Drawn whole: shown, done fading in and moving.
bool Settled(Game& g, const std::string& name) {
    const Ember::CDrawableObject* object = SceneObject(g, name);
    return object != nullptr && object->IsVisible() && !object->IsFadingIn() && !object->IsMoving() &&
           object->GetAlpha() >= 255.0f;
}

bool Overlap(const Ember::Rect& a, const Ember::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The mean of red, green and blue over the box of the frame on screen, each 0 to 255.
struct Mean {
    double red = 0, green = 0, blue = 0;
    double Brightness() const { return (red + green + blue) / 3; }
};

Mean MeanOf(Game& g, const Ember::Rect& box) {
    KPicture frame;
    Mean mean;
    if (!g.GetWindow()->readBackBuffer(frame)) return mean;
    long count = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
            mean.red += (p >> 16) & 0xFF;
            mean.green += (p >> 8) & 0xFF;
            mean.blue += p & 0xFF;
            ++count;
        }
    if (count > 0) {
        mean.red /= count;
        mean.green /= count;
        mean.blue /= count;
    }
    return mean;
}

// What the story has done before the action: flags, zones and items set on the player once the
// level shows, before the next verb.
Walkthrough& Given(Walkthrough& walk, std::function<void(Ember::CUserProfile&)> set) {
    auto done = std::make_shared<bool>(false);
    return walk.Expect("given", [set, done](Game& g) {
        if (!*done) set(*g.GetCurrentUser());
        *done = true;
        return true;
    });
}

TEST_F(Episodes356States, TheSunKeyLightsTheSignAndTheSlabStaysWhereItSlid) {
    auto rest = std::make_shared<Ember::CVector2>();
    auto samePlace = [rest](Game& g) {
        const Ember::CDrawableObject* slab = SceneObject(g, "secret_door");
        return slab != nullptr && g.FramesInStep() >= 120 && slab->GetPosition().x == rest->x &&
               slab->GetPosition().y == rest->y;
    };
    auto sunShows = [](Game& g) {
        // The middle of the sign, where the hollow is dark and the sun is bright.
        return Settled(g, "sun_disc") && MeanOf(g, Ember::Rect(810, 225, 60, 60)).Brightness() > 110;
    };
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep3::before_fontain);
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.EnableZone(ep3::before_fontain, "to_increase_dialog", 0);
              user.TakeItem("sun_key_ep3", nullptr);
          })
        .OpenCloseUp("to_increase_dialog", ep3::before_fontain_close_up)
        .Use("sun_key_ep3", "to_use_sun_key_ep3",
             [](Game& g) { return NoCloseUp(g) && Settled(g, "secret_door") && g.FramesInStep() >= 120; })
        .Expect("sun-set", sunShows)
        .Expect("slab-aside",
                [rest](Game& g) {
                    const Ember::Rect slab = SceneObject(g, "secret_door")->GetBounds();
                    const Ember::Rect key = SceneObject(g, "key_ep3")->GetBounds();
                    EXPECT_LE(slab.y + slab.height, kToolbarTop) << "the slab lies on the toolbar";
                    EXPECT_FALSE(Overlap(slab, key)) << "the slab still covers the key";
                    *rest = SceneObject(g, "secret_door")->GetPosition();
                    return true;
                })
        .GoBy("to_fountain", ep3::fountain)
        .GoBy("to_before_fontain", ep3::before_fontain)
        .Expect("slab-stays-1", samePlace)
        .GoBy("to_fountain", ep3::fountain)
        .GoBy("to_before_fontain", ep3::before_fontain)
        .Expect("slab-stays-2", samePlace)
        .Expect("sun-still-set", sunShows)
        .Take("key_ep3")
        .Finish({});
    Play(walk);
}

TEST_F(Episodes356States, TheSnakeGoesToTheMilk) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep3::enter_to_temple);
    Given(walk, [](Ember::CUserProfile& user) { user.TakeItem("saucer_with_milk", nullptr); })
        .Use("saucer_with_milk", "to_use_saucer_with_milk",
             [](Game& g) { return Gone(g, "saucer_with_milk") && g.FramesInStep() >= 150; })
        .Expect("snake-at-the-saucer",
                [](Game& g) {
                    return Settled(g, "snake_drink") && !Drawn(g, "snake_lies") &&
                           Overlap(SceneObject(g, "snake_drink")->GetBounds(),
                                   SceneObject(g, "saucer")->GetBounds()) &&
                           !ZoneOn("to_use_saucer_with_milk")(g);
                })
        .Take("part_2_door_puzzle")
        .GoBy("to_before_fontain", ep3::before_fontain)
        .GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .Expect("snake-gone",
                [](Game& g) {
                    return g.FramesInStep() >= 60 && !Drawn(g, "snake_drink") && !Drawn(g, "snake_lies") &&
                           !Drawn(g, "saucer");
                })
        .Finish({});
    Play(walk);
}

TEST_F(Episodes356States, TheChimeraInTheTempleFollowsItsCloseUp) {
    // The middle of the chimera's left eye in the temple.
    const Ember::Rect eye(176, 184, 12, 12);
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep5::aids_temple);
    Given(walk, [](Ember::CUserProfile& user) { user.TakeItem("chisel", nullptr); })
        .OpenCloseUp("to_himera", ep5::himera_increase_dialog)
        .Use("chisel", "to_use_chisel",
             [](Game& g) { return Gone(g, "chisel") && ZoneOn("to_aids_temple_hidden_ruby")(g); })
        .Expect("eye-out-under-the-close-up", [](Game& g) { return !Drawn(g, "himera_left_aye_broken"); })
        .CloseCloseUp()
        .Expect("socket-empty",
                [eye](Game& g) {
                    return g.FramesInStep() >= 60 && !Drawn(g, "himera_left_aye_broken") &&
                           !Drawn(g, "himera_left_aye") && MeanOf(g, eye).Brightness() < 60;
                })
        .GoBy("to_boat", ep5::boat)
        .GoBy("to_aids_temple", ep5::aids_temple)
        .Expect("socket-still-empty", [](Game& g) { return !Drawn(g, "himera_left_aye_broken"); });
    Given(walk, [](Ember::CUserProfile& user) { user.TakeItem("ruby", nullptr); })
        .OpenCloseUp("to_himera", ep5::himera_increase_dialog)
        .Use("ruby", "to_use_ruby", [](Game& g) { return NoCloseUp(g) && Gone(g, "ruby"); })
        .Expect("ruby-set",
                [eye](Game& g) {
                    const Mean m = MeanOf(g, eye);
                    // The chimera glows awake over it.
                    return Settled(g, "himera_left_aye") && m.red > m.green + 40 && m.red > m.blue + 40;
                })
        .Finish({});
    Play(walk);
}

TEST_F(Episodes356States, TheStillShowsItsCoilAndAsksForItNoMore) {
    auto sayAtStill = std::make_shared<std::u16string>();
    Walkthrough walk;
    // The coil's parts in the bag as the shelves' search leaves them, back in the distillery; the roof
    // mended, the bellows used: the still takes its coil.
    walk.NewPlayerAt("Wanderer", kRefrigerantScene);
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.DisableZone(ep6::distillery_inside, "distillery_text_ep6");
              user.EnableZone(ep6::distillery_inside, "use_juice_jug_ep6", 0);
              user.SetFlag("bellows_ep6_used", "yes");
              for (const char* part :
                   {"refrigerant_part2_ep6", "refrigerant_part3_ep6", "refrigerant_part1_ep6"})
                  user.TakeItem(part, nullptr);
          })
        .Expect("inside", [](Game& g) { return g.OnLevel(ep6::distillery_inside.c_str()); })
        .Expect("coil-missing", [](Game& g) { return !Drawn(g, "pipes"); })
        .Use("refrigerant_ep6", "use_juice_jug_ep6",
             [](Game& g) { return g.OnLevel(ep6::distillery_mini_game.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep6::distillery_inside.c_str()); })
        .Expect("coil-drawn", [](Game& g) { return Settled(g, "pipes"); })
        .ClickOn("use_juice_jug_ep6",
                 [sayAtStill](Game& g) {
                     Ember::CBaseBoard* board = BoardOf(g);
                     *sayAtStill = board != nullptr ? board->GetHelpLineText() : std::u16string();
                     return !sayAtStill->empty();
                 })
        .Finish({});
    Play(walk);
    EXPECT_EQ(sayAtStill->find(u"needs its cooling coil"), std::u16string::npos)
        << "the still asks for the coil it has";
}

// What the stove looked like the first moment a click on it could say that it burns brightly,
// and cold before.
struct StoveWhenSaid {
    double cold = 0;
    bool said = false;
    bool fireDrawn = false;
    double brightness = 0;
};

// The mouth of the distillery's stove, where its fire burns.
const Ember::Rect kStoveMouth(150, 450, 80, 70);

TEST_F(Episodes356States, TheStoveBurnsBrightlyWhenSaidTo) {
    auto seen = std::make_shared<StoveWhenSaid>();
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep6::distillery_inside);
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.DisableZone(ep6::distillery_inside, "distillery_text_ep6");
              user.EnableZone(ep6::distillery_inside, "use_bellows_ep6", 0);
              user.TakeItem("bellows_ep6", nullptr);
          })
        .Expect("cold",
                [seen](Game& g) {
                    seen->cold = MeanOf(g, kStoveMouth).Brightness();
                    return true;
                })
        .Use("bellows_ep6", "use_bellows_ep6",
             [seen](Game& g) {
                 if (!seen->said && ZoneOn("use_candle_ep6")(g)) {
                     seen->said = true;
                     seen->fireDrawn = Settled(g, "hearth") && Settled(g, "stove_light");
                     seen->brightness = MeanOf(g, kStoveMouth).Brightness();
                 }
                 return seen->said && g.FramesInStep() >= 60;
             })
        .ClickOn("use_candle_ep6",
                 [](Game& g) {
                     Ember::CBaseBoard* board = BoardOf(g);
                     return board != nullptr &&
                            board->GetHelpLineText().find(u"brightly") != std::u16string::npos;
                 })
        .Finish({});
    Play(walk);
    EXPECT_TRUE(seen->fireDrawn) << "the stove is said to burn brightly before its fire is drawn";
    EXPECT_GT(seen->brightness, seen->cold + 30)
        << "the stove's mouth is dark while it is said to burn brightly";
}

// The sum of the steps in brightness from each pixel to the next along the rows of the box: thin
// upright things (blades of grass) make many, a smooth light few.
double RowSteps(Game& g, const Ember::Rect& box) {
    KPicture frame;
    if (!g.GetWindow()->readBackBuffer(frame)) return 0;
    auto brightness = [&frame](int x, int y) {
        const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
        return (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
    };
    double steps = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x + 1 < box.x + box.width; ++x)
            steps += std::abs(brightness(x + 1, y) - brightness(x, y));
    return steps / (box.width * box.height);
}

struct GrassSeen {
    double away = 0;
    double over = 0;
};

TEST_F(Episodes356States, CutGrassIsLitLyingNotStanding) {
    // Where the grass stood above the heap it lies in once cut.
    const Ember::Rect stood(140, 430, 260, 55);
    auto seen = std::make_shared<GrassSeen>();
    Walkthrough walk;
    // The sickle found among the grapes, then the way back to the grove.
    walk.NewPlayerAt("Wanderer", ep6::vineyard_hidden_sickle);
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.DisableZone(ep6::eucalyptus_grove, "to_dry_glass_text");
              user.EnableZone(ep6::eucalyptus_grove, "to_use_sickle_ep6", 0);
              user.TakeItem("sickle_ep6", nullptr);
          })
        .Expect("vineyard", [](Game& g) { return g.OnLevel(ep6::vineyard.c_str()); })
        .GoBy("to_distillery", ep6::distillery)
        .GoBy("to_eucalyptus_grove", ep6::eucalyptus_grove)
        .Use("sickle_ep6", "to_use_sickle_ep6",
             [](Game& g) {
                 return ZoneOn("to_use_rope_ep6")(g) && Settled(g, "dry_grass_on_ground") &&
                        !Drawn(g, "dry_grass") && g.FramesInStep() >= 200;
             })
        .Expect("cut", [](Game&) { return true; })
        .Then({"away",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) { g.MoveTo(700, 300); }})
        .Then({"look-away",
               [](Game& g) { return g.FramesInStep() >= 150; },
               {},
               [seen, stood](Game& g) { seen->away = RowSteps(g, stood); }})
        .Then({"over-the-heap",
               [](Game& g) { return g.FramesInStep() >= 10; },
               {},
               [](Game& g) { g.MoveTo(270, 560); }})
        .Then({"look-over",
               [](Game& g) { return g.FramesInStep() >= 150; },
               {},
               [seen, stood](Game& g) { seen->over = RowSteps(g, stood); }})
        .Finish({});
    Play(walk);
    EXPECT_LT(seen->over, seen->away * 1.5 + 1) << "the light over the cut grass draws the grass standing ("
                                                << seen->away << " away, " << seen->over << " over)";
}

} // namespace episodes356_states_test
