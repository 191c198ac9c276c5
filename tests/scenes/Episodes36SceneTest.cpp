// The temple of episode 3 and the distillery's hill of episode 6 holding together as a player sees
// them, played on the generated levels with the mouse from a player the test sets just before the
// action: things stand on the floor they stand on, the altar's doors slide open beside their frame
// and are no longer said to be locked, the hung shield is dusty until dusted, the felled trunk
// spans the river and the spear driven in beside it holds it there from then on, the hiding
// place's doors open on a recess, the distillery stands behind its master in the cut scenes, the
// satyr answers a click anywhere on him, and the stove and the falls are not said to be what they
// are not drawn as. Every step's screenshot is kept in the run's
// folder (kaldoran-scenes-ep36-<run mark>).
#include "framework/Rect.h"
#include "framework/StringUtil.h"
#include "game/UserProfile.h"
#include "kit/KPicture.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "story/Episode3Levels.h"
#include "story/Episode6Levels.h"
#include "tests/scenes/HelpLine.h"
#include "tests/scenes/Walkthrough.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace episodes36_scene_test {

using scenetest::Walkthrough;
using scenetest::walk::BoardOf;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
using scenetest::HelpLineOf;
using scenetest::WordsGiven;
namespace ep3 = Ember::ep3;
namespace ep6 = Ember::ep6;

// Where the temple's floor begins, in front of the columns' feet.
constexpr int kTempleFloor = 560;

class Episodes36Scenes : public scenetest::WalkthroughTest {
protected:
    Episodes36Scenes() : WalkthroughTest("kaldoran-scenes-ep36") {}

    void Report(Walkthrough& walk) {
        walk.Finish({});
        Play(walk);
        for (const std::string& failure : failures)
            ADD_FAILURE() << failure;
        std::printf("screenshots: %s\n", out.string().c_str());
    }

    // A check that records its failure and lets the walk go on.
    void Require(bool holds, const std::string& failure) {
        if (!holds) failures.push_back(failure);
    }

    std::vector<std::string> failures;
};

const Ember::CDrawableObject* SceneObject(Game& g, const std::string& name) {
    Ember::CBaseBoard* board = BoardOf(g);
    return board != nullptr ? board->FindObject(name) : nullptr;
}

bool Drawn(Game& g, const std::string& name) {
    const Ember::CDrawableObject* object = SceneObject(g, name);
    return object != nullptr && object->IsVisible();
}

// Drawn whole: shown, done fading and moving.
bool Settled(Game& g, const std::string& name) {
    const Ember::CDrawableObject* object = SceneObject(g, name);
    return object != nullptr && object->IsVisible() && !object->IsFadingIn() && !object->IsMoving() &&
           object->GetAlpha() >= 255.0f;
}

int Bottom(Game& g, const std::string& name) {
    const Ember::Rect box = SceneObject(g, name)->GetBounds();
    return box.y + box.height;
}

struct Mean {
    double red = 0, green = 0, blue = 0;
    double Brightness() const { return (red + green + blue) / 3; }
    // How far the colour lies from grey.
    double Colourfulness() const { return std::max({red, green, blue}) - std::min({red, green, blue}); }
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

// How much redder than grey the box is on screen: glowing embers are, grey ash is not.
double Redness(Game& g, const Ember::Rect& box) {
    const Mean m = MeanOf(g, box);
    return m.red - (m.green + m.blue) / 2;
}

// The red fletching at the butt of the spear driven in by the trunk, in the held trunk's box.
Ember::Rect SpearButt(const Ember::Rect& held) {
    return Ember::Rect(held.x + 40, held.y + 54, 6, 8);
}

// What the story has done before the action, set on the player once the level shows.
Walkthrough& Given(Walkthrough& walk, std::function<void(Ember::CUserProfile&)> set) {
    auto done = std::make_shared<bool>(false);
    return walk.Expect("given", [set, done](Game& g) {
        if (!*done) set(*g.GetCurrentUser());
        *done = true;
        return true;
    });
}

TEST_F(Episodes36Scenes, TheTempleStandsOnItsFloor) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep3::fountain);
    walk.Expect("fountain", [this](Game& g) {
        if (!scenetest::walk::Settled(g)) return false;
        for (const char* thing : {"fountain_basin", "goat", "broken_urns", "fallen_column"})
            Require(Drawn(g, thing) && Bottom(g, thing) >= kTempleFloor,
                    std::string(thing) + " floats above the court's floor");
        return true;
    });
    Given(walk, [](Ember::CUserProfile& user) { user.TakeItem("clover", nullptr); })
        .Use("clover", "to_use_clover",
             [](Game& g) { return Settled(g, "goat_near") && g.FramesInStep() >= 90; })
        .Expect("goat-near", [this](Game& g) {
            for (const char* thing : {"goat_near", "goat_shadow"})
                Require(Bottom(g, thing) >= kTempleFloor,
                        std::string(thing) + " floats above the court's floor");
            return true;
        });
    walk.GoBy("to_before_fontain", ep3::before_fontain).GoBy("to_enter_to_temple", ep3::enter_to_temple);
    walk.Expect("temple-door", [this](Game& g) {
        if (!scenetest::walk::Settled(g)) return false;
        Require(Bottom(g, "doors_closed") >= kTempleFloor, "the temple's door floats above its sill");
        return true;
    });
    Report(walk);
}

TEST_F(Episodes36Scenes, TheAltarDoorsSlideOpenBesideTheirFrameAndAreNoLongerLocked) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep3::altar);
    Given(walk, [](Ember::CUserProfile& user) { user.TakeItem("key_ep3", nullptr); })
        .Use("key_ep3", "to_use_key_ep3",
             [](Game& g) { return g.OnLevel(ep3::helios_keys_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep3::altar.c_str()); })
        .Expect("doors-open", [this](Game& g) {
            if (!Settled(g, "door_left") || !Settled(g, "door_right") || g.FramesInStep() < 240) return false;
            const Ember::Rect frame = SceneObject(g, "altar_doorway")->GetBounds();
            const Ember::Rect left = SceneObject(g, "door_left")->GetBounds();
            const Ember::Rect right = SceneObject(g, "door_right")->GetBounds();
            const int sill = frame.y + frame.height;
            for (const auto& [name, leaf] : {std::pair{"left", left}, std::pair{"right", right}})
                Require(std::abs(leaf.y + leaf.height - sill) <= 10,
                        std::string("the open ") + name + " leaf hangs above its frame");
            // Slid apart, each leaf rests clear of the doorway's light.
            Require(left.x + left.width <= frame.x + 4 && right.x >= frame.x + frame.width - 4,
                    "an open leaf stands in the doorway");
            Require(!ZoneOn("to_use_key_ep3")(g), "the open doors are still said to be locked");
            return true;
        });
    Report(walk);
}

TEST_F(Episodes36Scenes, TheHungShieldIsDustyUntilDusted) {
    // The middle of the shield on its bracket, clear of its boss.
    const Ember::Rect shield(608, 100, 18, 18);
    auto dusty = std::make_shared<Mean>();
    auto dusted = std::make_shared<Mean>();
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep3::altar);
    // The branch is cut: the hung shield catches the sun at once and only its dust is left.
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.EnableZone(ep3::altar, "to_use_shield", 0);
              user.SetFlag("altar_after_brunch_cut_enabled_ep3", "yes");
              user.TakeItem("shield", nullptr);
              user.TakeItem("duster", nullptr);
          })
        .Use("shield", "to_use_shield",
             [](Game& g) { return Settled(g, "mirror_7_after_brunch_cut") && g.FramesInStep() >= 120; })
        .Expect("dusty",
                [dusty, shield](Game& g) {
                    *dusty = MeanOf(g, shield);
                    return true;
                })
        .Use("duster", "to_use_duster_1",
             [](Game& g) { return !Drawn(g, "dirt_front") && g.FramesInStep() >= 120; })
        .Expect("dusted", [dusted, shield](Game& g) {
            *dusted = MeanOf(g, shield);
            return true;
        });
    Report(walk);
    EXPECT_GT(dusted->Colourfulness(), dusty->Colourfulness() + 25)
        << "the shield called dusty shines as bronze before it is dusted (" << dusty->Colourfulness()
        << " before, " << dusted->Colourfulness() << " after)";
}

TEST_F(Episodes36Scenes, TheSatyrAnswersAnywhereOnHim) {
    const std::string line =
        "Satyr: My distillery is burning! Save it, stranger, and the satyr of this hill will not forget you.";
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep6::eucalyptus_grove);
    for (const char* part : {"satir_head_talk", "satir_body", "satir_right_hand", "satir_left_leg"}) {
        auto before = std::make_shared<int>(0);
        walk.Then({std::string("click-") + part,
                   [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 40; },
                   {},
                   [this, part, before](Game& g) {
                       *before = WordsGiven(g);
                       int x = 0, y = 0;
                       if (!scenetest::walk::PointOf(g, part, x, y)) {
                           failures.push_back(std::string("nothing named ") + part);
                           return;
                       }
                       g.Click(x, y);
                   }});
        walk.Then({std::string("heard-") + part,
                   [](Game& g) { return g.FramesInStep() >= 90; },
                   {},
                   [this, part, before, line](Game& g) {
                       Require(WordsGiven(g) != *before && HelpLineOf::Words(g) == line,
                               std::string("a click on the satyr's ") + part + " says \"" +
                                   HelpLineOf::Words(g) + "\"");
                   }});
    }
    auto before = std::make_shared<int>(0);
    Given(walk, [](Ember::CUserProfile& user) { user.TakeItem("bellows_ep6", nullptr); })
        .Expect("count",
                [before](Game& g) {
                    *before = WordsGiven(g);
                    return true;
                })
        .Use("bellows_ep6", "to_satyr_ep6", [](Game& g) { return g.FramesInStep() >= 90; })
        .Expect("shown", [this, before](Game& g) {
            Require(WordsGiven(g) != *before && !HelpLineOf::Words(g).empty(),
                    "the bellows shown to the satyr get no answer");
            return true;
        });
    Report(walk);
}

// A new player at the riverside with the axe, who fells the old tree and waits for the trunk to lie.
void FellTheTree(Walkthrough& walk) {
    walk.NewPlayerAt("Wanderer", ep6::riverside);
    Given(walk, [](Ember::CUserProfile& user) {
        user.EnableZone(ep6::riverside, "to_use_ax_ep6", 0);
        user.TakeItem("ax_ep6", nullptr);
    }).Use("ax_ep6", "to_use_ax_ep6", [](Game& g) {
        return Settled(g, "tree_cut") && g.FramesInStep() >= 120;
    });
}

TEST_F(Episodes36Scenes, TheFelledTrunkSpansTheRiver) {
    Walkthrough walk;
    FellTheTree(walk);
    walk.Expect("across", [this](Game& g) {
        const Ember::Rect river = SceneObject(g, "river")->GetBounds();
        const Ember::Rect trunk = SceneObject(g, "tree_cut")->GetBounds();
        Require(trunk.y <= river.y && trunk.y + trunk.height >= river.y + river.height,
                "the felled trunk lies along the river, not across it");
        return true;
    });
    Report(walk);
}

TEST_F(Episodes36Scenes, TheSpearIsDrivenInBesideTheTrunkAndHoldsIt) {
    Walkthrough walk;
    FellTheTree(walk);
    walk.Take("spear_ep6")
        .Use("spear_ep6", "to_use_spear_ep6",
             [](Game& g) { return Settled(g, "tree_fixed") && g.FramesInStep() >= 240; })
        .Expect("held",
                [this](Game& g) {
                    const Ember::Rect trunk = SceneObject(g, "tree_cut")->GetBounds();
                    const Ember::Rect held = SceneObject(g, "tree_fixed")->GetBounds();
                    Require(std::abs(held.x - trunk.x) <= 4 &&
                                std::abs(held.y + held.height - trunk.y - trunk.height) <= 4,
                            "the spear's trunk lies elsewhere than the felled one");
                    Require(Redness(g, SpearButt(held)) > 60, "no spear stands by the felled trunk");
                    return true;
                })
        // Away and back: the trunk lies held where it was left.
        .GoBy("to_vineyard", ep6::vineyard)
        .GoBy("to_riverside", ep6::riverside)
        .Expect("still-held", [this](Game& g) {
            if (!scenetest::walk::Settled(g) || g.FramesInStep() < 60) return false;
            Require(Drawn(g, "tree_fixed") && !Drawn(g, "tree_cut") && !Drawn(g, "tree"),
                    "the riverside shows no trunk held by the spear on a later visit");
            if (Drawn(g, "tree_fixed"))
                Require(Redness(g, SpearButt(SceneObject(g, "tree_fixed")->GetBounds())) > 60,
                        "no spear stands by the trunk on a later visit");
            return true;
        });
    Report(walk);
}

TEST_F(Episodes36Scenes, TheHidingPlacesDoorsOpenOnARecess) {
    // The middle of the doors, above the shell's ledge.
    const Ember::Rect doors(440, 220, 140, 120);
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep6::waterfall);
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.EnableZone(ep6::waterfall, "to_hidding_place", 0);
              user.SetFlag("need_open_doors_hidden_place_ep6", "yes");
          })
        .GoBy("to_hidding_place", ep6::hidding_place)
        .Expect("open", [this, doors](Game& g) {
            // The doors' opening is played to its end on entry.
            if (g.FramesInStep() < 120) return false;
            Require(Drawn(g, "hiding_niche") && MeanOf(g, doors).Brightness() < 70,
                    "the hiding place's doors open on solid rock");
            return true;
        });
    Report(walk);
}

TEST_F(Episodes36Scenes, TheStoveIsSaidToBeAlmostOutOverEmbersThatDoNotGlow) {
    // The embers in the stove's mouth.
    const Ember::Rect embers(165, 512, 60, 20);
    auto said = std::make_shared<std::string>();
    auto redness = std::make_shared<double>(0);
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep6::distillery_inside);
    // The still has its coil; the stove has not been fanned.
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.DisableZone(ep6::distillery_inside, "distillery_text_ep6");
              user.EnableZone(ep6::distillery_inside, "use_juice_jug_ep6", 0);
              user.SetFlag("pipes_ep6_on_right_place", "yes");
              user.TakeItem("juice_jug_ep6", nullptr);
          })
        .Use("juice_jug_ep6", "use_juice_jug_ep6",
             [said, redness, embers](Game& g) {
                 if (said->empty()) {
                     *said = HelpLineOf::Words(g);
                     *redness = Redness(g, embers);
                 }
                 return !said->empty() && g.FramesInStep() >= 60;
             })
        .Finish({});
    Play(walk);
    EXPECT_NE(said->find("almost out"), std::string::npos) << "the stove is said to be \"" << *said << "\"";
    EXPECT_LT(*redness, 25) << "the embers said to be almost out glow red";
}

TEST_F(Episodes36Scenes, TheFallsAreNotSaidToHaveStoppedWhileTheyFall) {
    // Every line given while the falls still fall, shown or waiting.
    auto saidOverWater = std::make_shared<std::vector<std::string>>();
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep6::vineyard);
    // The tree is felled and fixed: the next visit to the waterfall opens it.
    Given(walk,
          [](Ember::CUserProfile& user) {
              user.EnableZone(ep6::vineyard, "to_waterfall", 0);
              user.SetFlag("need_disable_waterfall_ep_6", "yes");
          })
        .Expect("set", [](Game&) { return true; })
        .Then({"to-the-falls",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) {
                   int x = 0, y = 0;
                   if (scenetest::walk::PointOf(g, "to_waterfall", x, y)) g.Click(x, y);
               }})
        // Watched from the click on, while the falls open.
        .Then({"opening",
               [saidOverWater](Game& g) {
                   if (g.OnLevel(ep6::waterfall.c_str()) && Drawn(g, "hiding_place_water"))
                       for (const std::string& words : HelpLineOf::AllWords(g))
                           if (std::find(saidOverWater->begin(), saidOverWater->end(), words) ==
                               saidOverWater->end())
                               saidOverWater->push_back(words);
                   return g.OnLevel(ep6::waterfall.c_str()) && g.FramesInStep() >= 600;
               },
               {},
               {}});
    walk.Finish({});
    Play(walk);
    ASSERT_FALSE(saidOverWater->empty()) << "the opening of the falls says nothing while they fall";
    for (const std::string& words : *saidOverWater)
        EXPECT_EQ(words.find("stopped"), std::string::npos)
            << "\"" << words << "\" is said over the falling water";
}

// The cut scene shows the named things of the distillery behind the satyr and Kaldoran.
struct CutSceneCase {
    const std::string& level;
    std::vector<std::string> things;
};

const CutSceneCase kCutScenes[] = {
    {ep6::cut_scene_after_extinguish, {"distillery_house", "roof_rafters"}},
    {ep6::cut_scene_after_repair_roof, {"distillery_house", "roof"}},
    {ep6::cut_scene_after_distillery, {"alembic", "pipes"}},
};

class DistilleryCutScenes : public Episodes36Scenes, public ::testing::WithParamInterface<int> {};

TEST_P(DistilleryCutScenes, ShowTheDistillery) {
    const CutSceneCase& c = kCutScenes[GetParam()];
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", c.level);
    walk.Expect("shown", [this, &c](Game& g) {
        if (g.FramesInStep() < 60) return false;
        for (const std::string& thing : c.things)
            Require(Drawn(g, thing), thing + " is missing from " + c.level);
        return true;
    });
    Report(walk);
}

INSTANTIATE_TEST_SUITE_P(Episode6, DistilleryCutScenes, ::testing::Range(0, 3));

} // namespace episodes36_scene_test
