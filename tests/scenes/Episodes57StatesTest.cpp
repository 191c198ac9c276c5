// Episodes 5 and 7 drawn and worded as the player finds them, played on the generated levels with the
// mouse: the spirit drifting by the path to the altar answers a click, empty-handed and with the
// potion, and the way to the altar no longer says the spirits bar it once the potion drove them off;
// the black ram is drawn black; the box lies in the boat; the bronze bowl is bronze; the bees on
// Ithaca's coast answer; the old bow that has no string is drawn without one. Every step's screenshot
// is kept in the run's folder for a person to look at.
#include "framework/StringUtil.h"
#include "game/HitMask.h"
#include "kit/KPicture.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "story/Episode5Levels.h"
#include "story/Episode7Levels.h"
#include "tests/scenes/HelpLine.h"
#include "tests/scenes/Walkthrough.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace episodes57_states_test {

using scenetest::Walkthrough;
using scenetest::walk::BoardOf;
using Game = scenetest::ScriptedGame;
using scenetest::HelpLineOf;
using scenetest::WordsGiven;
namespace ep5 = Ember::ep5;
namespace ep7 = Ember::ep7;

const std::string kTiresiusRoom = "data/levels/ep_5/tiresius_room/tiresius_room.xml";

// The first zone on at the point: the one a click there goes to, and whose name the mouse shows.
const Ember::CTransfertZone* ZoneAt(Game& g, int x, int y) {
    Ember::CBaseBoard* board = BoardOf(g);
    if (board == nullptr) return nullptr;
    for (const auto& zone : board->GetZones())
        if (zone->HitTest(x, y, nullptr)) return zone.get();
    return nullptr;
}

// Whether the object's picture is solid at the point of the board.
bool Solid(const Ember::CDrawableObject& object, int x, int y) {
    const Ember::Rect r = object.GetBounds();
    const Ember::HitMask* mask = object.hitMask;
    const int mx = x - r.x, my = y - r.y;
    return mask != nullptr && mx >= 0 && my >= 0 && mx < mask->width && my < mask->height &&
           mask->Hits(mx, my);
}

// The mean of red, green and blue over the solid pixels of the named object as the frame shows it.
struct Mean {
    double red = 0, green = 0, blue = 0;
    long pixels = 0;
    double Brightness() const { return (red + green + blue) / 3; }
};

Mean MeanOfObject(Game& g, const std::string& name) {
    Mean mean;
    Ember::CBaseBoard* board = BoardOf(g);
    const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(name) : nullptr;
    KPicture frame;
    if (object == nullptr || !g.GetWindow()->readBackBuffer(frame)) return mean;
    const Ember::Rect box = object->GetBounds();
    for (int y = std::max(0, box.y); y < std::min(frame.height, box.y + box.height); ++y)
        for (int x = std::max(0, box.x); x < std::min(frame.width, box.x + box.width); ++x) {
            if (board->ObjectAt(x, y, false) != object) continue;
            const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
            mean.red += (p >> 16) & 0xFF;
            mean.green += (p >> 8) & 0xFF;
            mean.blue += p & 0xFF;
            ++mean.pixels;
        }
    if (mean.pixels > 0) {
        mean.red /= mean.pixels;
        mean.green /= mean.pixels;
        mean.blue /= mean.pixels;
    }
    return mean;
}

class Episodes57States : public scenetest::WalkthroughTest {
protected:
    Episodes57States() : WalkthroughTest("kaldoran-states-ep57") {}

    // The verb before has come to its end.
    static void Arrive(Walkthrough& walk, const std::string& name) {
        walk.Expect("before-" + name, [](Game&) { return true; });
    }

    // Once the scene has settled, a click on a solid point of the named thing with the item in hand
    // (none: an empty hand); a moment later the help line must have been given `words` by it.
    void Hear(Walkthrough& walk, const std::string& thing, const std::string& words,
              const std::string& item = {}) {
        auto before = std::make_shared<int>(0);
        const std::string step = "click-" + thing + (item.empty() ? "" : "-with-" + item);
        Arrive(walk, step);
        if (!item.empty()) {
            walk.Then({"give-" + item,
                       [](Game& g) { return scenetest::walk::Settled(g); },
                       {},
                       [item](Game& g) {
                           if (!scenetest::walk::Holds(g, item)) g.GetCurrentUser()->TakeItem(item, nullptr);
                       }});
            walk.Then({"raise-toolbar",
                       [](Game& g) { return scenetest::walk::Settled(g); },
                       {},
                       [](Game& g) { g.MoveTo(510, 760); }});
        }
        walk.Then({step,
                   [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 40; },
                   {},
                   [this, thing, item, before](Game& g) {
                       *before = WordsGiven(g);
                       if (!item.empty()) {
                           const Ember::CVector2 at =
                               BoardOf(g)->GetToolbarSlotPosition(scenetest::walk::SlotOf(g, item));
                           g.Click(static_cast<int>(at.x), static_cast<int>(at.y));
                       }
                       int x = 0, y = 0;
                       if (!scenetest::walk::PointOf(g, thing, x, y)) {
                           failures.push_back("nothing named " + thing);
                           return;
                       }
                       g.Click(x, y);
                   }});
        walk.Then({"heard-" + step,
                   [](Game& g) { return g.FramesInStep() >= 90; },
                   {},
                   [this, step, words, before](Game& g) {
                       const std::string heard = HelpLineOf::Words(g);
                       if (WordsGiven(g) == *before)
                           failures.push_back("a " + step + " says nothing");
                       else if (heard != words)
                           failures.push_back("a " + step + " says \"" + heard + "\", not \"" + words + "\"");
                   }});
    }

    // What is drawn checked once the scene has settled a moment; the frame is kept with the step.
    void Look(Walkthrough& walk, const std::string& name, std::function<std::string(Game&)> fault) {
        Arrive(walk, name);
        // The pointer off the things, so that no hover light is drawn over them.
        walk.Then({"away-" + name,
                   [](Game& g) { return scenetest::walk::Settled(g); },
                   {},
                   [](Game& g) { g.MoveTo(512, 30); }});
        walk.Then({"look-" + name,
                   [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 60; },
                   {},
                   [this, fault](Game& g) {
                       const std::string seen = fault(g);
                       if (!seen.empty()) failures.push_back(seen);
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

const char* const kSpiritWords =
    "A pale spirit of the dead drifts by, murmuring to itself. It pays me no heed.";

// The spirit drifting beside the path answers before the potion and after it; the arch's own words
// follow the potion: once the spirits are driven off, nothing over the arch says they bar it.
TEST_F(Episodes57States, TheSpiritsOnThePathAnswerAndGoWithThePotion) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep5::path_to_altar);
    Hear(walk, "spirits", kSpiritWords);
    Hear(walk, "spirits", "This one bars nothing. The potion is for the spirits at the arch.",
         "circe_potion");
    walk.ClickOn("to_aids_altar_dummy", scenetest::walk::ZoneOn("to_use_circe_potion"))
        .Use("circe_potion", "to_use_circe_potion",
             [](Game& g) { return g.OnLevel(ep5::untangle_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep5::path_to_altar.c_str()); });
    Look(walk, "the-arch-after-the-potion", [](Game& g) {
        // The middle of the arch, where the spirits barred it.
        const Ember::CTransfertZone* zone = ZoneAt(g, 530, 290);
        if (zone == nullptr) return std::string("nothing answers at the arch after the potion");
        const std::string mouse = Ember::WideToNarrow(zone->GetMouseText());
        const std::string help = Ember::WideToNarrow(zone->GetHelpTextForItem("", nullptr, nullptr));
        if (zone->GetName() != "to_aids_altar" || help.find("bar") != std::string::npos)
            return "the arch after the potion is " + zone->GetName() + ", \"" + mouse + "\": \"" + help +
                   "\"";
        return std::string();
    });
    Hear(walk, "spirits", kSpiritWords);
    walk.GoBy("to_aids_altar", ep5::aids_altar);
    Report(walk);
}

// The episode's things drawn as their words say: the box lies in the boat, the black ram is black
// on the altar, the urns stand in the temple and the bronze bowl in the seer's room is bronze.
TEST_F(Episodes57States, TheUnderworldsThingsLookAsTheyAreNamed) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep5::boat);
    Look(walk, "box-in-the-boat", [](Game& g) {
        const Ember::CDrawableObject* box = BoardOf(g)->FindObject("boat_box");
        const Ember::CDrawableObject* hull = BoardOf(g)->FindObject("boat_hull");
        if (box == nullptr || hull == nullptr) return std::string("no box or no boat");
        const Ember::Rect b = box->GetBounds();
        // The box's foot stands inside the hull's outline, left and right of it too.
        const int footY = b.y + b.height - 4;
        for (const int x : {b.x + b.width / 4, b.x + b.width * 3 / 4})
            if (!Solid(*hull, x, footY + 8))
                return "the box's foot at x " + std::to_string(x) + " stands off the boat";
        return std::string();
    });
    walk.GoBy("to_aids_temple", ep5::aids_temple);
    Look(walk, "funeral-urns", [](Game& g) {
        const Ember::CDrawableObject* urns = BoardOf(g)->FindObject("funeral_urns");
        return urns != nullptr && urns->IsVisible() ? std::string() : std::string("no urns in the temple");
    });
    walk.ToMenu().ResumeAt(kTiresiusRoom);
    Look(walk, "bronze-bowl", [](Game& g) {
        const Mean bowl = MeanOfObject(g, "bronze_bowl");
        if (bowl.pixels < 200 || bowl.blue > bowl.green || bowl.green > bowl.red)
            return "the bronze bowl is drawn red " + std::to_string(bowl.red) + ", green " +
                   std::to_string(bowl.green) + ", blue " + std::to_string(bowl.blue);
        return std::string();
    });
    walk.ToMenu().ResumeAt(ep5::aids_altar_after_minigame);
    auto ram = std::make_shared<Mean>();
    auto whole = std::make_shared<int>(0);
    // Looked at once it has stood whole for a few drawn frames, before it burns.
    const scenetest::walk::Check seen = [ram, whole](Game& g) {
        Ember::CBaseBoard* board = BoardOf(g);
        const Ember::CDrawableObject* shown = board != nullptr ? board->FindObject("ram") : nullptr;
        if (shown == nullptr || !shown->IsVisible() || shown->GetAlpha() < 250.0f) {
            *whole = 0;
            return ram->pixels > 0;
        }
        if (++*whole == 40) *ram = MeanOfObject(g, "ram");
        return ram->pixels > 0;
    };
    walk.Use("ram", "to_use_ram_on_altar", seen);
    walk.Then({"black-ram-on-the-altar", seen, {}, {}});
    walk.Finish({});
    Play(walk);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    EXPECT_GT(ram->pixels, 200) << "the ram offered is not drawn on the altar";
    EXPECT_LT(ram->Brightness(), 90) << "the black ram is drawn pale";
    std::printf("screenshots: %s\n", out.string().c_str());
}

// The bees round the hive on the coast answer a click, before anything can be done about them.
TEST_F(Episodes57States, TheBeesOnTheCoastAnswer) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep7::itaka_coast);
    Hear(walk, "bees_text_ep7",
         "Angry bees swarm round their hive, high in the old tree. I keep my distance.");
    Report(walk);
}

// Once the hive has fallen into the sack, nothing at the bare branch still speaks of the swarm.
TEST_F(Episodes57States, TheBeesWordsGoWithTheHive) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep7::itaka_coast);
    walk.Expect("back-from-the-bow-board", [](Game& g) {
        g.GetCurrentUser()->SetFlag("need_drop_hive_ep7", "yes");
        return true;
    });
    walk.ToMenu().ResumeAt(ep7::itaka_coast);
    Look(walk, "the-branch-without-its-hive", [](Game& g) {
        // Where the swarm flew round the hive.
        const Ember::CTransfertZone* zone = ZoneAt(g, 525, 145);
        if (zone == nullptr) return std::string();
        const std::string mouse = Ember::WideToNarrow(zone->GetMouseText());
        const std::string help = Ember::WideToNarrow(zone->GetHelpTextForItem("", nullptr, nullptr));
        if (mouse.find("ees") != std::string::npos || help.find("bees") != std::string::npos)
            return "the bare branch is " + zone->GetName() + ", \"" + mouse + "\": \"" + help + "\"";
        return std::string();
    });
    Report(walk);
}

// The old bow that "has no string" is drawn without one: nothing pale runs beside its stave.
TEST_F(Episodes57States, TheBowWithNoStringIsDrawnWithout) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep7::penelopes_room);
    Look(walk, "unstrung-bow", [](Game& g) {
        Ember::CBaseBoard* board = BoardOf(g);
        const Ember::CDrawableObject* bow = board->FindObject("bow_ep7_no_string");
        KPicture frame;
        if (bow == nullptr || !g.GetWindow()->readBackBuffer(frame)) return std::string("no bow");
        const Ember::Rect box = bow->GetBounds();
        int pale = 0;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x) {
                if (board->ObjectAt(x, y, false) != bow) continue;
                const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
                if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 180) ++pale;
            }
        return pale > 6 ? "the bow that has no string shows " + std::to_string(pale) + " pixels of string"
                        : std::string();
    });
    Hear(walk, "bow_ep7_no_string", "A fine bow, but it has no string.");
    Report(walk);
}

} // namespace episodes57_states_test
