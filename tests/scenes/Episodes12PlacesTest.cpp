// Episodes 1 and 2's places hold together, played on the generated levels with the mouse as a player
// moves it. Episode 1: Troy's walls stand on their hill, not in the sea; the owl flies over Kaldoran's
// tent; the horse left on the beach is then drawn in the gate; the lattice shows its padlock; the king's
// ring leaves his hand as he gives it. Episode 2: what lies to be taken at the riverside and in the cave lies
// on their ground, the bridge spans a gorge with both its posts on the near rim, the bush's close-up shows
// the knocker in the grass where the scene has it, the closing scene's cave and ship stand on the beach and
// on the water; the sailors, the cyclops standing and the cyclops asleep answer a click on any part of them,
// with an empty hand or with an item. Every step keeps a screenshot in the run's folder for a person to look
// at.
#include "framework/StringUtil.h"
#include "game/UserProfile.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/CloseUpScene.h"
#include "scene/board/DrawableObject.h"
#include "scenes/CutSceneBoard.h"
#include "story/Episode1Levels.h"
#include "story/Episode2Levels.h"
#include "tests/scenes/FrameCrop.h"
#include "tests/scenes/HelpLine.h"
#include "tests/scenes/Walkthrough.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace episodes12_places_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;
using scenetest::HelpLineOf;
namespace ep1 = Ember::ep1;
namespace ep2 = Ember::ep2;

const std::string kBushCloseUp =
    "data/levels/ep_2/entrance_to_cave/bush_increase_dialog/bush_increase_dialog.xml";
const std::string kKeySearch = "data/levels/ep_2/cyclops_table/cyclops_table_key.xml";
const std::string kEndScene = "data/levels/ep_2/end_cut_scene/end_cut_scene.xml";
const std::string kNextStart = "data/levels/ep_3/start_cut_scene/start_cut_scene.xml";

// The named object as drawn now: in the open close-up, else on the board; null when not shown.
const Ember::CDrawableObject* Shown(Game& g, const std::string& name) {
    if (const auto* scene = dynamic_cast<const Ember::CloseUpScene*>(scenetest::walk::CloseUpOf(g)))
        if (const Ember::CDrawableObject* o = scene->FindObject(name); o != nullptr && o->IsVisible())
            return o;
    Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
    const Ember::CDrawableObject* o = board != nullptr ? board->FindObject(name) : nullptr;
    return o != nullptr && o->IsVisible() ? o : nullptr;
}

// The lowest row of the object's solid pixels, in its board's or close-up's coordinates.
int Foot(const Ember::CDrawableObject& object) {
    const Ember::Rect r = object.GetBounds();
    const Ember::HitMask* mask = object.hitMask;
    if (mask == nullptr) return r.y + r.height - 1;
    for (int y = mask->height - 1; y >= 0; --y)
        for (int x = 0; x < mask->width; ++x)
            if (mask->Hits(x, y)) return r.y + y;
    return r.y;
}

// The colour of the frame's pixel as red, green and blue.
struct Colour {
    int r, g, b;
};
Colour PixelAt(Game& g, int x, int y) {
    const uint32_t p = scenetest::CropFrame(g, x, y, 1, 1).pixels()[0];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

class ScenesHoldTogether : public scenetest::WalkthroughTest {
protected:
    ScenesHoldTogether() : WalkthroughTest("kaldoran-places-ep12") {}

    // Each named thing is drawn, and its solid foot lies between `top` and `bottom` (the ground it
    // stands on, in its view's coordinates).
    void StandsOn(Walkthrough& walk, const std::string& where, std::vector<std::string> things, int top,
                  int bottom) {
        walk.Then({"on-the-ground-" + where,
                   [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 60; },
                   {},
                   [this, where, things, top, bottom](Game& g) {
                       for (const std::string& name : things) {
                           const Ember::CDrawableObject* o = Shown(g, name);
                           if (o == nullptr) {
                               failures.push_back(name + " is not drawn in " + where);
                               continue;
                           }
                           const int foot = Foot(*o);
                           if (foot < top || foot > bottom)
                               failures.push_back(name + " in " + where + " has its foot at y " +
                                                  std::to_string(foot) + ", off its ground (" +
                                                  std::to_string(top) + " to " + std::to_string(bottom) +
                                                  ")");
                       }
                   }});
    }

    // The profile shows or hides the level's objects and wakes or closes its zones, as the story does;
    // the level is entered again to draw them so.
    static void Staged(Walkthrough& walk, const std::string& level, std::vector<std::string> show,
                       std::vector<std::string> hide = {}, std::vector<std::string> zonesOn = {},
                       std::vector<std::string> zonesOff = {}) {
        walk.Then({"staged",
                   [](Game& g) { return scenetest::walk::Settled(g); },
                   {},
                   [level, show, hide, zonesOn, zonesOff](Game& g) {
                       Ember::CUserProfile* user = g.GetCurrentUser();
                       for (const std::string& name : show)
                           user->EnableObject(level, name, false, true, 0.0f, 255.0f);
                       for (const std::string& name : hide)
                           user->DisableObject(level, name, false, false, 0.0f, true, 0.0f);
                       for (const std::string& name : zonesOn)
                           user->EnableZone(level, name, 0.0f);
                       for (const std::string& name : zonesOff)
                           user->DisableZone(level, name);
                   }})
            .ToMenu()
            .ResumeAt(level);
    }

    // A click on a solid point of the named thing, with whatever is in hand, is answered by `words`.
    void Hear(Walkthrough& walk, const std::string& thing, const std::string& words) {
        auto before = std::make_shared<int>(0);
        walk.Then({"click-" + thing,
                   [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 40; },
                   {},
                   [this, thing, before](Game& g) {
                       Ember::CBaseBoard* board = g.Board<Ember::CBaseBoard>();
                       *before = board != nullptr ? board->CountWordsGiven() : -1;
                       int x = 0, y = 0;
                       if (!scenetest::walk::PointOf(g, thing, x, y)) {
                           failures.push_back("nothing named " + thing);
                           return;
                       }
                       g.Click(x, y);
                   }});
        walk.Then({"heard-" + thing,
                   [](Game& g) { return g.FramesInStep() >= 90; },
                   {},
                   [this, thing, words, before](Game& g) {
                       Ember::CBaseBoard* board = g.Board<Ember::CBaseBoard>();
                       const std::string heard = HelpLineOf::Words(g);
                       if (board == nullptr || board->CountWordsGiven() == *before)
                           failures.push_back("a click on " + thing + " says nothing");
                       else if (heard != words)
                           failures.push_back("a click on " + thing + " says \"" + heard + "\", not \"" +
                                              words + "\"");
                   }});
    }

    // The item, given to the player, held out to the named thing: answered by `words`, and back in
    // the toolbar.
    void HearWith(Walkthrough& walk, const std::string& item, const std::string& thing,
                  const std::string& words) {
        walk.Then({"give-" + item,
                   [](Game& g) { return scenetest::walk::Settled(g); },
                   {},
                   [item](Game& g) { g.GetCurrentUser()->TakeItem(item, nullptr); }});
        walk.Use(item, thing, [](Game& g) {
            Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
            return board != nullptr && board->GetHeldItemName().empty() && g.FramesInStep() >= 60;
        });
        walk.Then({"heard-" + item + "-on-" + thing,
                   [](Game&) { return true; },
                   {},
                   [this, item, thing, words](Game& g) {
                       const std::string heard = HelpLineOf::Words(g);
                       if (heard != words)
                           failures.push_back(item + " held out to " + thing + " gets \"" + heard +
                                              "\", not \"" + words + "\"");
                   }});
    }

    // The walls' foot stands on land: just under it, along its length, no water shows.
    void OnLand(Walkthrough& walk, const std::string& walls) {
        walk.Then({"on-land-" + walls,
                   [](Game& g) { return g.FramesInStep() >= 90; },
                   {},
                   [this, walls](Game& g) {
                       const Ember::CDrawableObject* o = Shown(g, walls);
                       if (o == nullptr) {
                           failures.push_back(walls + " are not drawn");
                           return;
                       }
                       const Ember::Rect r = o->GetBounds();
                       for (int x : {r.x + r.width / 8, r.x + r.width / 2, r.x + 7 * r.width / 8}) {
                           const Colour c = PixelAt(g, x, Foot(*o) + 8);
                           if (c.b > c.r + 25)
                               failures.push_back("water under " + walls + " at x " + std::to_string(x));
                       }
                   }});
    }

    void Report(Walkthrough& walk) {
        walk.Finish({});
        Play(walk);
        for (const std::string& failure : failures)
            ADD_FAILURE() << failure;
        std::printf("screenshots: %s\n", out.string().c_str());
    }

    std::vector<std::string> failures;
};

const std::string kOpening = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
const std::string kDream = "data/levels/ep_1/start_cut_scene/start_cut_scene_02.xml";
const std::string kGift = "data/levels/ep_1/end_cut_scene/end_cut_scene_02.xml";
const std::string kTentSearch = "data/levels/ep_1/kaldoras_tent/kaldoras_tent_chisel.xml";
const std::string kBasket = "data/levels/ep_1/ship/basket_increase_dialog/basket_increase_dialog.xml";

TEST_F(ScenesHoldTogether, Episode1ThingsLookAsTheirWordsSay) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", kOpening);
    // The opening's walls stand on land: under their foot lies no water; so do they reached by the
    // road from the camp.
    OnLand(walk, "troy_walls");
    walk.ToMenu().ResumeAt(ep1::troy_day);
    OnLand(walk, "walls");
    // The owl of the dream flies in sight over Kaldoran's tent.
    walk.ToMenu().ResumeAt(kDream).Then({"the-owl-over-the-tent",
                                         [](Game& g) { return g.FramesInStep() >= 90; },
                                         {},
                                         [this](Game& g) {
                                             const Ember::CDrawableObject* owl = Shown(g, "athena_owl");
                                             const Ember::CDrawableObject* tent = Shown(g, "dream_tent");
                                             if (owl == nullptr || tent == nullptr) {
                                                 failures.push_back("the dream shows no owl over a tent");
                                                 return;
                                             }
                                             const Ember::Rect o = owl->GetBounds();
                                             if (o.x < 0 || o.y < 0 || o.x + o.width > 1024 ||
                                                 Foot(*owl) > tent->GetBounds().y)
                                                 failures.push_back("the owl is not in sight over the tent");
                                         }});
    // The horse left on the beach; the Trojans' line shows it in their gate.
    walk.ToMenu().ResumeAt(kGift).Expect("the-horse-on-the-beach", [](Game& g) {
        return Shown(g, "horse_at_gate") != nullptr && g.FramesInStep() >= 90;
    });
    auto inGateAt = std::make_shared<int>(-1);
    walk.Then({"the-trojans-line",
               [inGateAt](Game& g) {
                   if (*inGateAt < 0 && g.FramesInStep() % 60 == 59) g.Click(512, 300);
                   if (*inGateAt < 0 && Shown(g, "horse_in_gate") != nullptr) *inGateAt = g.FramesInStep();
                   // The horse on the beach fades out as the one in the gate fades in.
                   const bool faded = Shown(g, "horse_at_gate") == nullptr;
                   return (*inGateAt >= 0 && (faded || g.FramesInStep() >= *inGateAt + 300)) ||
                          g.FramesInStep() >= 900;
               },
               {},
               [this](Game& g) {
                   if (Shown(g, "horse_in_gate") == nullptr || Shown(g, "horse_at_gate") != nullptr)
                       failures.push_back("the horse is not drawn in the gate as the Trojans draw it in");
               }});
    // The lattice over the hold shows the padlock its close-up opens.
    // The pointer rests away from it, so no hover light, magnifier or name lies over it.
    walk.ToMenu().ResumeAt(ep1::ship).Then({"point-away",
                                            [](Game& g) { return scenetest::walk::Settled(g); },
                                            {},
                                            [](Game& g) { g.MoveTo(1000, 60); }});
    walk.Then({"the-lattice-padlock",
               [](Game& g) { return g.FramesInStep() >= 120; },
               {},
               [this](Game& g) {
                   const contentgen::Canvas c = scenetest::CropFrame(g, 110, 410, 230, 160);
                   scenetest::SaveCrop(c, "ep1-lattice.png");
                   int brass = 0;
                   // Where the padlock hangs, on the lattice's front edge.
                   for (int y = 110; y < 155; ++y)
                       for (int x = 80; x < 150; ++x) {
                           const uint32_t p = c.pixels()[static_cast<size_t>(y) * c.width() + x];
                           const int r = (p >> 16) & 255, gr = (p >> 8) & 255, b = p & 255;
                           if (r > 170 && gr > 130 && b < 110) ++brass;
                       }
                   if (brass < 60) failures.push_back("no padlock on the ship's lattice");
               }});
    // Pictures for a person to look at: the basket's dried fish, the tent's whole watermelon, the bench's
    // axe outline.
    walk.ClickOn("to_basket_lid", scenetest::walk::ZoneOn("to_basket_increase"))
        .OpenCloseUp("to_basket_increase", kBasket)
        .Expect("the-dried-fish", [](Game& g) { return g.FramesInStep() >= 60; })
        .CloseCloseUp();
    walk.ToMenu().ResumeAt(kTentSearch).Expect("the-tent-search", [](Game& g) {
        return g.FramesInStep() >= 60;
    });
    walk.ToMenu().ResumeAt(ep1::building_yard);
    Staged(walk, ep1::building_yard, {"ax_place"});
    walk.Expect("the-axe-outline", [](Game& g) {
        const Ember::CDrawableObject* place = Shown(g, "ax_place");
        if (place == nullptr || g.FramesInStep() < 60) return false;
        const Ember::Rect r = place->GetBounds();
        scenetest::SaveCrop(scenetest::CropFrame(g, r.x - 10, r.y - 10, r.width + 20, r.height + 20),
                            "ep1-axe-outline.png");
        return true;
    });
    Report(walk);
}

// "Take my ring", and the ring flies from his hand to the toolbar: his hand holds it no more.
TEST_F(ScenesHoldTogether, Episode1TheKingsRingLeavesHisHand) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep1::ship);
    walk.Then({"cards-won",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) { g.GetCurrentUser()->SetFlag("agamemnon_must_give_ring", "yes"); }})
        .ToMenu()
        .ResumeAt(ep1::agamemnon_ship_inside);
    walk.Then(
        {"ring-given",
         [](Game& g) { return g.OnLevel(ep1::agamemnon_ship_inside.c_str()) && g.FramesInStep() >= 150; },
         {},
         [this](Game& g) {
             if (Shown(g, "agamemnon_ring") != nullptr)
                 failures.push_back("the ring he gave stays drawn in Agamemnon's hand");
         }});
    Report(walk);
}

TEST_F(ScenesHoldTogether, Episode2ThingsStandOnTheirGround) {
    Walkthrough walk;
    // The riverside's near bank starts below the river's water.
    walk.NewPlayerAt("Wanderer", ep2::riverside);
    StandsOn(walk, "riverside", {"pitcher_with_water", "lever", "basil_part1_ep2"}, 482, 700);
    // The bridge strung with its ropes: both posts stand in the near rim's grass.
    walk.GoBy("to_entrance_to_cave", ep2::entrance_to_cave).GoBy("suspension_bridge", ep2::suspension_bridge);
    Staged(walk, ep2::suspension_bridge, {"bridge_2", "opora_right", "oar"}, {"bridge_1"});
    StandsOn(walk, "the bridge", {"opora_right", "oar"}, 430, 520);
    walk.Then({"a-gorge-under-the-bridge",
               [](Game& g) { return g.FramesInStep() >= 1; },
               {},
               [this](Game& g) {
                   // Beside the bridge, between its ends, the gorge falls away dark.
                   for (const auto& [x, y] : std::vector<std::pair<int, int>>{{250, 360}, {820, 380}}) {
                       const Colour c = PixelAt(g, x, y);
                       const int light = (c.r + c.g + c.b) / 3;
                       if (light > 70)
                           failures.push_back("no gorge under the bridge at " + std::to_string(x) + ", " +
                                              std::to_string(y) + " (light " + std::to_string(light) + ")");
                   }
               }});
    // The bush at the entrance holds the wedge; the knocker lies in the grass, in the scene as in its
    // close-up.
    walk.ToMenu().ResumeAt(ep2::entrance_to_cave);
    StandsOn(walk, "the entrance", {"knocker_hammer_on_grass"}, 560, 700);
    walk.OpenCloseUp("to_bush_with_hammer", kBushCloseUp);
    walk.Expect("in-the-bush", [](Game& g) { return g.FramesInStep() >= 60; });
    StandsOn(walk, "the bush's close-up", {"knocker_hammer"}, 380, 450);
    walk.CloseCloseUp();
    // The cave's hearth and the basil lie on its floor.
    walk.ToMenu().ResumeAt(ep2::cyclops_cave);
    StandsOn(walk, "the cave", {"hearth", "basil_part2_ep2", "jeroboam"}, 553, 700);
    // The olives of the cyclops' table stand in their jar.
    walk.ToMenu().ResumeAt(kKeySearch).Expect("the-key-search", [](Game& g) {
        return scenetest::walk::Settled(g) && g.FramesInStep() >= 60;
    });
    // The closing scene on the beach: the cave with its open grid and Kaldoran on the sand, the ship on
    // the water.
    walk.ToMenu().ResumeAt(kEndScene);
    StandsOn(walk, "the closing scene's beach", {"cave_grid", "kaldoran"}, 462, 700);
    StandsOn(walk, "the closing scene's sea", {"boat"}, 320, 460);
    // Clicked through, the scene leads to the next episode's opening: the island with its temple.
    walk.Then({"the-island-ahead",
               [](Game& g) {
                   if (!g.OnLevel(kNextStart.c_str())) {
                       if (g.FramesInStep() % 90 == 89) g.Click(512, 300);
                       return g.FramesInStep() >= 3000;
                   }
                   return g.IsScreenFaderIdle() && Shown(g, "temple_on_hill") != nullptr;
               },
               {},
               [this](Game& g) {
                   if (!g.OnLevel(kNextStart.c_str())) failures.push_back("the closing scene leads nowhere");
               }});
    Report(walk);
}

TEST_F(ScenesHoldTogether, Episode2PeopleOfTheCaveAnswer) {
    const std::string sailors = "They keep close to the fire and away from the giant.";
    const std::string giant = "A giant with one eye. Better not make him angry.";
    const std::string sleeping = "He snores like a storm. Quietly, or he wakes.";
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep2::cyclops_cave);
    Staged(walk, ep2::cyclops_cave,
           {"pers_1", "pers_2", "pers_3", "polyphem_body_without_hands", "polyphem_head_open_mouth",
            "polyphem_hand", "polyphem_left_hand", "polyphem_legs"},
           {}, {"sailors_text", "cyclops_text"});
    Hear(walk, "pers_2", sailors);
    Hear(walk, "polyphem_legs", giant);
    HearWith(walk, "machete", "pers_3", sailors);
    HearWith(walk, "machete", "polyphem_legs", giant);
    Staged(walk, ep2::cyclops_cave,
           {"polyphem_sleeping_body", "polyphem_sleeping_head", "polyphem_sleeping_left_hand",
            "polyphem_sleeping_legs", "polyphem_sleeping_right_hand"},
           {"polyphem_body_without_hands", "polyphem_head_open_mouth", "polyphem_hand", "polyphem_left_hand",
            "polyphem_legs"},
           {"sleeping_cyclops_text"}, {"cyclops_text"});
    Hear(walk, "polyphem_sleeping_head", sleeping);
    HearWith(walk, "machete", "polyphem_sleeping_legs", sleeping);
    Report(walk);
}

} // namespace episodes12_places_test
