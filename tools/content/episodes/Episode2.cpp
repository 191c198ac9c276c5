// Episode 2, the cyclops: the shipwreck and its thicket, the suspension bridge mended with an oar, a
// rope and seven steps, the stone door of the cave opened with the knocker and the lever, the five
// stones under the cyclops' table, a fish caught, baked and spiced at the riverside, the cyclops fed
// and made drunk, and his key. Every name below is the name the story's rows use.
#include "tools/content/CreatureArt.h"
#include "tools/content/episodes/DescriptionHelpers.h"

#include <tuple>

namespace contentgen::episodes {

namespace {

using namespace describe;

// Changing this number alone does not move the episode. It feeds LevelPath, InnerPath, OwnTextBase
// and Episode::number, but the hidden-object scenes, the flute game, the animation folder and the
// sound folder below spell ep_2 out by hand and would have to change with it.
constexpr int kEpisode = 2;

std::string L(const std::string& folder) {
    return LevelPath(kEpisode, folder);
}

// These strings are built at program start, in the order written, and Build() reads them.
// Episode2() must therefore not be called from another file's static initialiser, where they might
// still be unbuilt. Levels, zones, cut scenes and hints refer to a scene through these constants,
// so a path changed here changes in all of those places together.
const std::string kShipwreck = L("shipwreck");
const std::string kBridge = L("suspension_bridge");
const std::string kEntrance = L("entrance_to_cave");
const std::string kRiverside = L("riverside");
const std::string kCave = L("cyclops_cave");
const std::string kShipwreckCloseUp = InnerPath(kEpisode, "shipwreck", "increase_dialog");
const std::string kBushCloseUp = InnerPath(kEpisode, "entrance_to_cave", "bush_increase_dialog");
const std::string kRiversideCloseUp = InnerPath(kEpisode, "riverside", "increase_dialog");
const std::string kCaveCloseUp = InnerPath(kEpisode, "cyclops_cave", "increase_dialog");
// The two searches in the wreck share one folder and differ in the file name, and so do the two
// searches on the cyclops' table further down. A folder that is renamed must be changed in both of
// its paths.
const std::string kMacheteScene = "data/levels/ep_2/shipwreck_hos/shipwreck_hos.xml";
const std::string kWineScene = "data/levels/ep_2/shipwreck_hos/shipwreck_hos_rump_wine.xml";
const std::string kFoodScene = "data/levels/ep_2/cyclops_table/cyclops_table.xml";
const std::string kKeyScene = "data/levels/ep_2/cyclops_table/cyclops_table_key.xml";
const std::string kFirstTalk = L("dialog_with_cyclop");
const std::string kTalkAfterFish = L("dialog_with_cyclop_after_fish");
const std::string kDrunkTalk = L("dialog_with_drunk_cyclop");
const std::string kEndScene = L("end_cut_scene");
const std::string kRepairBridge = L("repair_bridge");
const std::string kFishing = L("fishing_mini_game");
const std::string kFlute = "data/levels/ep_2/flute_mini_game/flute_mini_game.xml";
const std::string kNextEpisode = "data/levels/ep_3/start_cut_scene/start_cut_scene.xml";
const std::string kMenu = "data/levels/main_menu/mainmenu.xml";
const std::string kMusic = "music/demo_stroll.ogg";
// The closing slash here and on kSounds is part of the value, because users append a relative name
// directly. For example "shipwreck/use_sword.anm" becomes
// "data/animations/ep_2/shipwreck/use_sword.anm". Without the slash the folder and the name would
// run together.
const std::string kAnimations = "data/animations/ep_2/";
const std::string kSounds = "sounds/ep_2/";

const Backdrop kBeach = {Scenery::Shore, {0xFF7FA8CC, 0xFFC8B07A, 0xFF5A7A3A}};
const Backdrop kGorge = {Scenery::Forest, {0xFF8FB4D0, 0xFF5E6B3A, 0xFF8A6A40}};
const Backdrop kCliff = {Scenery::Cave, {0xFF9AB0C0, 0xFF6A6A5E, 0xFF4E6A36}};
const Backdrop kRiver = {Scenery::Shore, {0xFF86B8D8, 0xFF6E8A48, 0xFF3E78A8}};
// kTable below repeats these three values, so that the searches on the table match the cave around
// it. Change both together, or the cave and its table will no longer agree.
const Backdrop kCaveInside = {Scenery::Cave, {0xFF3A3028, 0xFF5A4A3A, 0xFFC07830}};
const Backdrop kWreckInside = {Scenery::ShipInside, {0xFF4A3A2A, 0xFF6A5238, 0xFFB08850}};
// The cyclops' table stands in his cave: its searches show the cave's rock above the table's top.
const Backdrop kTable = {Scenery::TableTop, {0xFF3A3028, 0xFF5A4A3A, 0xFFC07830}};
// Shared by the three talks with the cyclops. The ending is set on kBeach instead, so a change
// here does not reach it.
const Backdrop kTalk = {Scenery::Cave, {0xFF2E2620, 0xFF4E4034, 0xFFE0A040}};

// An item shown in use: its cells run while a one-shot motion plays, whose end frees the board and
// hides it.
Object UsedOnce(Object o, const std::string& animation) {
    // The animation is given relative to kAnimations, and the same full path must be listed in
    // e.animations in Build(), where its motion is chosen. The callers wrap the result in Hidden,
    // so the item is not in view until its moment comes.
    return Animated(Cells(std::move(o), 4), kAnimations + animation, false);
}

// A part of the cyclops where his figure puts it, so the parts join into one giant.
Object CyclopsPart(const char* name, Look look, int layer) {
    // The box comes from the look alone, so neither the name nor the caller can shift a part. To
    // move a limb, change what CreaturePartBox gives for its look; a box written here by hand
    // would pull that part away from the rest of the figure.
    return Thing(name, CreaturePartBox(look), look, "", layer);
}

// The five parts of the standing cyclops, as his cave and the talks show him: half again as tall as
// Kaldoran.
std::vector<Object> StandingCyclops(bool offAtStart, const std::string& legsAnimation = {}) {
    // The order of this list matters: the legs must stay the fifth entry, because the animation
    // below is given to parts[4]. The names matter too, since the cut scenes name
    // polyphem_head_open_mouth as the speaker of the cyclops' phrases.
    std::vector<Object> parts = {
        CyclopsPart("polyphem_body_without_hands", Look::CyclopsBody, 3),
        CyclopsPart("polyphem_head_open_mouth", Look::CyclopsHead, 4),
        CyclopsPart("polyphem_hand", Look::CyclopsHand, 4),
        CyclopsPart("polyphem_left_hand", Look::CyclopsLeftHand, 4),
        CyclopsPart("polyphem_legs", Look::CyclopsLegs, 3),
    };
    // The cave passes true, because the giant is not there when the player first walks in. The
    // talks pass false and show him from their first moment. The switch covers the whole figure,
    // so he cannot start with some parts on and others off.
    for (Object& part : parts)
        if (offAtStart) part = Off(part);
    // Only the legs get the motion, and an empty path leaves the figure without one. Of the
    // callers, just the drunk talk passes a path, for the sway; the cave and the other two talks
    // leave the default.
    if (!legsAnimation.empty()) parts[4] = Animated(parts[4], legsAnimation, false);
    return parts;
}

// Appends two levels, the beach and the close-up of the sea chest on it. The names of objects and
// zones are what the story's rows use to switch things on and off, so renaming one here also means
// changing those rows.
void Shipwreck(Episode& e, TextBook& t) {
    Level l = Walking(kShipwreck, kBeach, t("The shipwreck"), kMusic);
    // The sound is named without its extension. Build() lists the same path with ".ogg" added, so
    // "shipwreck/waves" here pairs with "shipwreck/waves.ogg" there. A sound added to a level or a
    // zone needs its entry in that list too.
    l.sounds = {{"waves", kSounds + "shipwreck/waves", true, true}};
    // Things that replace one another share a box, so the swap happens in place: the shut hatch
    // and the open one both stand at {610, 300, 110, 80}, and the open one starts off. The last
    // number is the layer, and a higher one lies over a lower one: the hatch at 2 over the wreck
    // at 1, the thicket at 3, the swinging machete at 5.
    l.objects = {
        // The way to the gorge runs off under the thicket.
        WayOut("way_to_suspension_bridge", {0, 260, 300, 250}, Look::Path),
        Still(Thing("wreck", {560, 150, 420, 300}, Look::Boat, "WRECK", 1)),
        Thing("wreck_hatch", {610, 300, 110, 80}, Look::Hatch, "HATCH", 2),
        // Loosened, the hatch is thrown open on the hold.
        Off(Thing("wreck_hatch_open", {610, 300, 110, 80}, Look::OpenHatch, "OPEN HATCH", 2)),
        Thing("sea_chest", {790, 390, 120, 90}, Look::Chest, "CHEST", 2),
        Thing("stern_cabin", {870, 190, 120, 120}, Look::SternCabin, "STERN CABIN", 2),
        Thing("thicket_1", {10, 140, 180, 340}, Look::ThornyThicket, "THORNY THICKET", 3),
        Thing("thicket_2", {150, 200, 160, 290}, Look::ThornyThicket, "THORNY THICKET", 3),
        Hidden(UsedOnce(Thing("use_sword", {110, 230, 140, 140}, Look::Sword, "MACHETE", 5),
                        "shipwreck/use_sword.anm")),
        Ground(Thing("oar", {420, 560, 200, 50}, Look::Wood, "OAR")),
        Ground(Thing("coil_of_rope", {700, 520, 100, 80}, Look::Rope, "ROPE")),
        // The steps lie about from the start; the rope makes them worth taking.
        Thing("bridge_step_1", {350, 480, 90, 34}, Look::Wood, "STEP"),
        Thing("bridge_step_2", {470, 620, 90, 34}, Look::Wood, "STEP"),
        Thing("bridge_step_3", {830, 610, 90, 34}, Look::Wood, "STEP"),
        Thing("bridge_step_4", {250, 590, 90, 34}, Look::Wood, "STEP"),
    };
    // Each call of t numbers a text, so the order of the calls decides the numbers. The elements
    // of a braced list are evaluated from left to right, but the arguments of one call are not. A
    // zone that needs two new texts therefore gets at least one of them from a constant made
    // beforehand, as the thicket does with its name and its help. Keep to one t call within any
    // single call.
    const int wayMouse = t("To the bridge over the gorge");
    const int thicketMouse = t("Thorny thicket");
    const int thicketHelp = t("The thorns are too thick to push through by hand.");
    // The thicket and the way behind it cover the same box, {0, 130, 300, 380}, and both start
    // closed. The story wakes the first to take the machete and the second once the path is cut.
    // The hatch works alike: the click that opens it and the way into the hold share the hatch's
    // box, and the glint at 665, 340 is the centre of that box, 610 + 55 and 300 + 40.
    l.zones = {
        Closed(Way("to_suspension_bridge", {0, 130, 300, 380}, kBridge, "move_left", wayMouse)),
        Closed(Takes("locked_to_suspension_bridge", {0, 130, 300, 380}, {"machete"}, thicketMouse,
                     thicketHelp, kSounds + "shipwreck/cut_thicket")),
        Click("to_enable_shipwreck_hos", {610, 300, 110, 80}, t("A loose hatch"), 0),
        // A light glints at the open hatch while the hold waits.
        GlintsWhileOn(
            Closed(Way("to_shipwreck_hos", {610, 300, 110, 80}, kMacheteScene, "magnifier", t("The hold"))),
            665, 340),
        // Woken in the cave when the cyclops wants a drink, where nothing of the cabin changes.
        GlintsWhileOn(Closed(Way("to_shipwreck_rump_wine", {870, 190, 120, 120}, kWineScene, "magnifier",
                                 t("The captain's cabin"))),
                      930, 255),
        Way("to_increase_dialog", {790, 390, 120, 90}, kShipwreckCloseUp, "magnifier", t("A sea chest")),
    };
    e.levels.push_back(l);

    // The sea chest lies out on the beach in the wreck's shadow.
    Level c = CloseUp(kShipwreckCloseUp, {Scenery::Shore, {0xFF6F94B4, 0xFF9C8660, 0xFF4A6A32}},
                      t("The sea chest"));
    // A close-up has much smaller measures than a walking scene. In the four close-ups of this
    // episode the boxes stay within 560 across and 430 down, while the walking scenes reach 1024
    // across. A box copied from the beach would land in the wrong place here.
    c.objects = {
        // The sea chest itself, open, with the things lying in it.
        Still(Thing("sea_chest_inside", {50, 70, 500, 320}, Look::OpenChest, "OPEN CHEST", 1)),
        Ground(Thing("salt_ep2", {150, 190, 90, 110}, Look::Jar, "SALT")),
        Ground(Thing("fishhook_ep2", {350, 220, 90, 90}, Look::Tool, "HOOK")),
    };
    e.levels.push_back(c);
}

// Two chains of steps run side by side in this level. One mends the bridge: oar, rope, seven
// steps. The other frees the iron ring: wedge, then water on the wedge. They meet again at the
// cave entrance, which is reached over the mended bridge and needs the ring for its door.
void Bridge(Episode& e, TextBook& t) {
    Level l = Walking(kBridge, kGorge, t("The suspension bridge"), kMusic);
    l.sounds = {{"wind", kSounds + "suspension_bridge/wind", true, true}};
    // The three states of the bridge share the box {330, 250, 420, 170}, and only the broken one
    // starts on. The oar ends at 270 + 60 = 330, exactly where the bridge begins, and its foot at
    // 320 + 170 = 490 falls inside the post hole, which runs from 446 to 500. Moving the bridge
    // means moving the oar, the hole and the right post with it.
    l.objects = {
        // The shipwreck lies back the way the player came: the way here runs off to the left there.
        WayOut("way_to_shipwreck", {834, 370, 190, 180}, Look::Path),
        // The gorge the bridge spans, from the far cliff's foot to the near rim the posts stand on.
        Still(Thing("gorge", {-16, 180, 1056, 320}, Look::Gorge, "GORGE", 0)),
        Thing("bridge_1", {330, 250, 420, 170}, Look::BrokenBridge, "BROKEN BRIDGE", 1),
        // The cliff over the gorge with its cave, and the crack a wedge splits: both fixed in the rock.
        Still(Thing("far_cliff", {330, 50, 420, 140}, Look::FarCliffCave, "FAR CLIFF WITH CAVE", 1)),
        Still(Thing("rock_crack", {40, 400, 170, 110}, Look::CrackedBoulder, "CRACKED ROCK", 2)),
        // The hole the old support stood in, kept clear of the crack's rock so neither hides the other.
        Still(Thing("support_hole", {250, 446, 90, 54}, Look::PostHole, "POST HOLE", 1)),
        Off(Thing("bridge_2", {330, 250, 420, 170}, Look::RopedBridge, "ROPED BRIDGE", 1)),
        // The bridge as the repair minigame leaves it.
        Off(Still(Thing("bridge_3", {330, 250, 420, 170}, Look::Bridge, "MENDED BRIDGE", 1))),
        // The bridge's right post, across the bridge's end from the oar, its foot in the near rim's grass.
        Off(Thing("opora_right", {765, 300, 50, 190}, Look::Wood, "POST", 2)),
        Off(Thing("oar", {270, 320, 60, 170}, Look::Wood, "OAR", 2)),
        Off(Thing("scar", {75, 490, 100, 40}, Look::Rock, "SCAR", 2)),
        Off(Thing("wedge", {105, 425, 70, 44}, Look::SplittingWedge, "SPLITTING WEDGE", 3)),
        Hidden(Thing("wedge_after_pitcher", {105, 425, 70, 44}, Look::SplittingWedge, "SPLITTING WEDGE", 3)),
        // The knot's turns shaking open as the ring falls out of them: the ring itself is the one
        // that falls, so no second ring is drawn here.
        Hidden(Thing("ring_cutting", {230, 230, 36, 36}, Look::SlippingKnot, "SLIPPING KNOT", 6)),
        // The ring holds the bridge's rope until the wedge splits the rock; then it falls out of the
        // knot and lies there to be taken. The knot over it keeps it out of reach until then.
        Ground(Thing("connecting_ring", {230, 230, 36, 36}, Look::IronRing, "IRON RING", 4)),
        Thing("rope_knot", {222, 222, 52, 46}, Look::RingInKnot, "RING IN KNOT", 5),
        Off(Thing("rope_knot_empty", {222, 222, 52, 46}, Look::EmptyKnot, "EMPTY KNOT", 5)),
        Hidden(
            UsedOnce(Thing("pitcher_with_water_use", {40, 300, 120, 120}, Look::Jar, "PITCHER OF WATER", 5),
                     "suspension_bridge/pitcher_with_water_use.anm")),
        Hidden(Cells(Thing("water_from_bottle", {80, 370, 100, 80}, Look::Water, "WATER", 5), 4)),
        Thing("bridge_step_5", {420, 560, 90, 34}, Look::Wood, "STEP"),
        Thing("bridge_step_6", {610, 600, 90, 34}, Look::Wood, "STEP"),
        Thing("bridge_step_7", {840, 550, 90, 34}, Look::Wood, "STEP"),
        Ground(Thing("garlic_part1_ep2", {70, 560, 70, 60}, Look::Plant, "GARLIC")),
    };
    // Three zones show this one text as their name, because the player sees the same bridge
    // whichever repair is due. What changes from step to step is the help text, which tells what
    // the bridge still lacks.
    const int bridgeMouse = t("The broken bridge");
    const int bridgeHelp = t("The bridge hangs broken over the gorge. It needs mending before I can cross.");
    const int supportMouse = t("A hole for a support");
    const int farSideMouse = t("The far side of the gorge");
    const int farSideHelp = t("A cave opens in the cliff over there. Only the bridge leads across.");
    const int wedgeMouse = t("A crack in the rock");
    const int wedgeHelp = t("Something driven into this crack could split the rock.");
    const int pitcherWithWaterMouse = t("The wedge in the crack");
    const int pitcherWithWaterHelp = t("Dry wood swells when it is wet.");
    // The repair zones lie on one box, {340, 250, 400, 170}, and come before the plain look at the
    // bridge. Where zones overlap the earlier one keeps the click, so a repair zone that has been
    // woken wins over the text. The look at the far side ends at 55 + 125 = 180, just where the
    // way across begins, so those two never compete for a click.
    l.zones = {
        Way("to_shipwreck", {844, 380, 180, 160}, kShipwreck, "move_right", t("To the shipwreck")),
        Takes("support_place_to_use", {245, 420, 100, 90}, {"oar"}, supportMouse,
              t("Something long and strong would hold the bridge here."),
              kSounds + "suspension_bridge/use_oar"),
        Closed(Takes("broken_bridge_with_oar", {340, 250, 400, 170}, {"coil_of_rope"}, bridgeMouse,
                     t("The ropes of the bridge are torn. I need a new rope."),
                     kSounds + "suspension_bridge/use_rope")),
        Closed(Takes("broken_bridge_without_steps", {340, 250, 400, 170}, {"bridge_steps"}, bridgeMouse,
                     t("The ropes hold, but the steps are missing. Seven of them."))),
        Click("broken_bridge", {340, 250, 400, 170}, bridgeMouse, bridgeHelp, "eye"),
        Closed(Way("to_entrance_to_cave", {340, 180, 400, 240}, kEntrance, "move_up",
                   t("Across the bridge to the cave entrance"))),
        Click("another_side_text", {340, 55, 400, 125}, farSideMouse, farSideHelp, "eye"),
        Takes("to_use_wedge", {85, 405, 100, 90}, {"wedge"}, wedgeMouse, wedgeHelp,
              kSounds + "suspension_bridge/use_wedge"),
        Closed(Takes("to_use_pitcher_with_water", {85, 405, 100, 90}, {"pitcher_with_water"},
                     pitcherWithWaterMouse, pitcherWithWaterHelp, kSounds + "suspension_bridge/pour_water")),
    };
    e.levels.push_back(l);
}

// The door opens in a fixed chain: the ring goes on the hook, the knocker on the ring, the
// finished knocker is clicked, the lever goes under the stone, and then the way into the cave
// stands open. Each later link starts closed, so the player cannot skip ahead.
void Entrance(Episode& e, TextBook& t) {
    Level l = Walking(kEntrance, kCliff, t("The entrance to the cave"), kMusic);
    l.sounds = {{"crow", kSounds + "entrance_to_cave/crow2", false, false, 12, 25}};
    // Names need to be unique only within a level. The connecting_ring and knocker_hammer here are
    // the pieces hung at the door and start off; the ones the player picks up have the same names
    // but lie at the bridge and in the bush close-up. The rolling stone and the resting stone
    // share one box, so handing over from one to the other shows no jump.
    l.objects = {
        WayOut("way_to_suspension_bridge", {0, 220, 280, 170}, Look::Path),
        WayOut("way_to_riverside", {870, 280, 154, 300}, Look::Path),
        Thing("stone_close", {400, 170, 260, 340}, Look::StoneDoor, "STONE DOOR", 1),
        // The lever rolls the stone off to the right of the mouth, clear of the way in: the cave shows
        // open at once, the stone standing beside it.
        Hidden(Animated(Thing("stone_open", {400, 170, 330, 340}, Look::OpenCaveDoor, "OPEN CAVE", 1),
                        kAnimations + "entrance_to_cave/stone_open.anm")),
        // The stone as the lever left it, for every later visit: the same picture where the roll ended.
        Off(Still(Thing("stone_opened", {400, 170, 330, 340}, Look::OpenCaveDoor, "OPEN CAVE", 1))),
        // The hook, the ring and the knocker hang on the rock beside the door, so they stay put when
        // the stone rolls away.
        Still(Thing("door_hook", {350, 226, 44, 54}, Look::EmptyHook, "DOOR HOOK", 2)),
        Off(Thing("connecting_ring", {351, 270, 56, 56}, Look::IronRing, "IRON RING", 3)),
        Off(Thing("knocker_hammer", {349, 300, 60, 90}, Look::Hammer, "KNOCKER", 4)),
        Still(Thing("knocker_hammer_on_grass", {150, 580, 90, 60}, Look::Hammer, "KNOCKER", 2)),
        Hidden(UsedOnce(Thing("use_lever", {400, 370, 120, 150}, Look::Tool, "LEVER", 5),
                        "entrance_to_cave/use_lever.anm")),
        Thing("bush", {60, 390, 220, 180}, Look::Plant, "BUSH", 2),
        Cells(Thing("crow_stay", {760, 110, 90, 80}, Look::Crow, "CROW", 4), 4),
        Hidden(Cells(Thing("crow_fly", {700, 50, 130, 90}, Look::Crow, "CROW", 4), 4)),
        Hidden(Cells(Thing("crow_come", {700, 50, 130, 90}, Look::Crow, "CROW", 4), 4)),
        Ground(Thing("garlic_part2_ep2", {860, 560, 70, 60}, Look::Plant, "GARLIC")),
    };
    // The door's name is made ahead of the list because its zone also numbers its help text on the
    // spot. The same holds for the other names here whose zone takes a second text.
    const int doorMouse = t("The stone door");
    const int connectingRingMouse = t("An empty hook");
    const int connectingRingHelp = t("A ring could hang on this hook.");
    const int knockerHammerMouse = t("The ring");
    const int knockerHammerHelp = t("A knocker belongs on the ring.");
    const int leverMouse = t("A gap under the stone");
    const int leverHelp = t("A lever in this gap could roll the stone aside.");
    // Numbered before the call: two texts numbered within one call's arguments would take their
    // numbers in the order the compiler evaluates them.
    const int crowMouse = t("A crow");
    const int crowHelp = t("A black crow eyes me from the rock and takes fright.");
    // The text about the great stone covers the whole door, {400, 170, 260, 340}, and starts
    // awake, so it must come after the zones for the ring, the knocker, the lever and the way in.
    // Put first, it would take the clicks meant for them, for instance those on the lever's gap at
    // {405, 420, 150, 90}.
    l.zones = {
        Way("suspension_bridge", {0, 230, 270, 150}, kBridge, "move_left", t("Back to the bridge")),
        Way("to_riverside", {880, 290, 144, 280}, kRiverside, "move_right", t("To the riverside")),
        Way("to_bush_with_hammer", {60, 390, 220, 180}, kBushCloseUp, "magnifier", t("A thick bush")),
        Click("to_bird", {760, 110, 90, 80}, crowMouse, crowHelp),
        Takes("to_use_connecting_ring", {330, 215, 90, 100}, {"connecting_ring"}, connectingRingMouse,
              connectingRingHelp, kSounds + "entrance_to_cave/use_ring"),
        Closed(Takes("to_use_knocker_hammer", {330, 215, 90, 180}, {"knocker_hammer"}, knockerHammerMouse,
                     knockerHammerHelp, kSounds + "entrance_to_cave/use_knocker")),
        Closed(Click("to_reconstructed_knocker_hammer", {325, 215, 100, 190}, t("The knocker"))),
        Closed(Takes("to_use_lever", {405, 420, 150, 90}, {"lever"}, leverMouse, leverHelp,
                     kSounds + "entrance_to_cave/use_lever")),
        Closed(Way("to_cyclops_cave", {420, 190, 220, 300}, kCave, "move_up", t("Into the cave"))),
        Click("door_stone_help_text", {400, 170, 260, 340}, doorMouse,
              t("A great stone closes the cave. Someone lives inside."), "eye"),
    };
    // The way is picked out by its name, so this string must stay equal to the name of the zone
    // above. If the zone is renamed and this is not, the way is no longer singled out.
    l.zones = WaysLast(l.zones, {"to_riverside"});
    e.levels.push_back(l);

    // The bush before the cliff, in the entrance's own light: the wedge caught among its branches, the
    // knocker lying in the grass at its foot, where the scene shows it.
    Level c = CloseUp(kBushCloseUp, kCliff, t("In the bush"));
    // The wedge and the knocker are taken here and used elsewhere: the wedge at the crack beside
    // the bridge, the knocker back at the door. The bush itself is Still, a picture for them to
    // lie in.
    c.objects = {
        Still(Thing("bush_inside", {40, 20, 520, 370}, Look::Plant, "BUSH", 1)),
        Ground(Thing("wedge", {120, 200, 130, 70}, Look::SplittingWedge, "SPLITTING WEDGE")),
        Ground(Thing("knocker_hammer", {380, 350, 110, 80}, Look::Hammer, "KNOCKER")),
    };
    e.levels.push_back(c);
}

// The scene carries the whole making of the fish: rod cut, hook tied, fish caught, fire laid and
// lit, fish baked, then seasoned in the close-up. Parts of that chain come from other scenes, such
// as the machete and the hook from the shipwreck and the flame from the cave, so the player
// returns here several times.
void Riverside(Episode& e, TextBook& t) {
    Level l = Walking(kRiverside, kRiver, t("The riverside"), kMusic);
    l.sounds = {{"river", kSounds + "riverside/river", true, true}};
    // Gathered in a local list first, because the logs and the caught fish are appended by the
    // loops further down. The fish exists as several pictures that take turns on the fire, on the
    // ground plain and on the ground spiced. The pictures of one spot share a box, so each change
    // happens in place.
    std::vector<Object> objects = {
        Still(Thing("river", {0, 330, 1024, 150}, Look::RiverWater, "RIVER WITH FISH", 0)),
        WayOut("way_to_entrance_to_cave", {0, 470, 190, 160}, Look::Path),
        Cells(Thing("fish_jump_from_water_1", {200, 320, 80, 80}, Look::Fish, "FISH", 1), 16),
        Cells(Thing("fish_jump_from_water_2", {560, 340, 80, 80}, Look::Fish, "FISH", 1), 16),
        Thing("osier", {700, 110, 160, 270}, Look::OsierBush, "OSIER BUSH", 2),
        Off(Thing("osier_on_ground", {640, 470, 220, 50}, Look::OsierRod, "OSIER ROD", 2)),
        Ground(Off(Thing("fishing_rod_ep2", {725, 460, 50, 50}, Look::Tool, "ROD", 3))),
        Hidden(UsedOnce(Thing("use_sword", {720, 170, 140, 140}, Look::Sword, "MACHETE", 5),
                        "riverside/use_sword.anm")),
        Thing("fireplace", {300, 520, 160, 80}, Look::ColdFirePit, "COLD FIRE PIT", 1),
        Off(Cells(Thing("fireplace_fire", {320, 440, 120, 120}, Look::Fire, "FIRE", 4), 4)),
        Hidden(UsedOnce(Thing("use_burning_torch", {420, 410, 100, 130}, Look::Torch, "BURNING TORCH", 6),
                        "riverside/use_borning_torch.anm")),
        Off(Thing("baked_fish_on_fire", {350, 480, 100, 50}, Look::BakedFish, "BAKED FISH", 5)),
        // Only its picture is used: the fish on the fire starts raw.
        Hidden(Thing("raw_fish_on_fire", {350, 480, 100, 50}, Look::Fish, "RAW FISH", 5)),
        // Laid down from the fire as the close-up first shows it, plain; once spiced there, it lies
        // spiced here too, until it is taken.
        Off(Thing("backed_fish_on_ground", {505, 525, 100, 50}, Look::BakedFish, "BAKED FISH", 3)),
        Off(Thing("spiced_fish_on_ground", {505, 525, 100, 50}, Look::SpicedFish, "SPICED FISH", 3)),
        // On the near bank, clear of the fire, the firewood and the fish the minigame lays down.
        Ground(Thing("pitcher_with_water", {232, 478, 62, 80}, Look::Jar, "PITCHER OF WATER")),
        Ground(Thing("lever", {640, 640, 110, 36}, Look::Tool, "LEVER")),
        Ground(Thing("basil_part1_ep2", {800, 630, 56, 46}, Look::Plant, "BASIL")),
    };
    // Where the six logs lie before they are gathered. The three on the left start at x 160, 170
    // and 180, clear of the way back to the cave entrance, whose zone ends at 150.
    const Box woods[6] = {{160, 555, 70, 36}, {180, 600, 80, 36}, {880, 560, 80, 40},
                          {930, 480, 80, 40}, {560, 600, 80, 36}, {170, 505, 60, 36}};
    // Entry i is the place of the same log as woods[i]. The places build a pile over the fire pit:
    // three logs at the bottom at about 540, two above at 520, one on top at 500. Both arrays must
    // keep the same length as the loop below.
    const Box laid[6] = {{310, 540, 50, 30}, {360, 545, 50, 30}, {410, 540, 50, 30},
                         {330, 520, 50, 30}, {385, 520, 50, 30}, {355, 500, 50, 30}};
    // Six is repeated in three places that must agree: this loop with its arrays, the parts of
    // firewood_ep2 in Items(), and the loop of wood hints in Hints(). A seventh log needs all of
    // them.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        // Every log is made twice, once to be taken and once as it lies on the fire, the second
        // starting off. For i = 0 the names are woods_1 and woods_1_on_right_place.
        objects.push_back(Ground(Thing("woods_" + n, woods[i], Look::FirewoodLog, "FIREWOOD LOG")));
        objects.push_back(
            Off(Thing("woods_" + n + "_on_right_place", laid[i], Look::FirewoodLog, "FIREWOOD LOG", 3)));
    }
    // The fishing minigame lays the catch here.
    const Box fish[3] = {{600, 560, 80, 40}, {690, 590, 80, 40}, {780, 560, 80, 40}};
    // The names run from raw_fish_1_ep2 to raw_fish_3_ep2 and have to match the parts of
    // raw_fish_ep2 in Items(). They start off, since nothing has been caught yet.
    for (int i = 0; i < 3; ++i)
        objects.push_back(
            Off(Thing("raw_fish_" + std::to_string(i + 1) + "_ep2", fish[i], Look::Fish, "RAW FISH", 3)));
    // This copies the list, so anything appended to objects after this line would not reach the
    // level.
    l.objects = objects;
    const int fireMouse = t("The fireplace");
    const int osierMouse = t("An osier");
    const int osierHelp = t("A long supple rod grows here.");
    const int fishhookMouse = t("The osier rod");
    const int fishhookHelp = t("With a hook and a line this would make a fishing rod.");
    const int fishingRodMouse = t("Fish in the river");
    const int fishingRodHelp = t("I could catch fish here with a rod.");
    const int riverMouse = t("The river");
    const int riverHelp = t("Fish jump in the river. A cyclops would like a fish, I am sure.");
    // Three zones in turn take the firewood, the burning torch and the raw fish on the same box,
    // {300, 470, 170, 130}, and only the first starts awake. The text about the river has to stay
    // last: it spans the full 1024 across, and part of it lies under the osier and the fishing
    // place, whose clicks it would otherwise take.
    l.zones = {
        Way("to_entrance_to_cave", {0, 480, 150, 150}, kEntrance, "move_left", t("To the cave entrance")),
        Closed(Takes("to_use_machete_on_osier", {700, 110, 160, 270}, {"machete"}, osierMouse, osierHelp,
                     kSounds + "riverside/cut_osier")),
        Closed(Takes("to_use_fishhook", {640, 450, 220, 70}, {"fishhook_ep2"}, fishhookMouse, fishhookHelp)),
        Closed(Takes("to_use_fishing_rod", {240, 330, 320, 140}, {"fishing_rod_ep2"}, fishingRodMouse,
                     fishingRodHelp)),
        Takes("campfire_riverside", {300, 470, 170, 130}, {"firewood_ep2"}, fireMouse,
              t("A good place for a fire. I need firewood."), kSounds + "riverside/put_wood"),
        Closed(Takes("campfire_riverside_need_fire", {300, 470, 170, 130}, {"burning_torch_ep2"}, fireMouse,
                     t("The wood is laid. Now it needs a flame."))),
        Closed(Takes("to_use_raw_fish", {300, 470, 170, 130}, {"raw_fish_ep2"}, fireMouse,
                     t("The fire burns well. Something could cook on it."))),
        Closed(Click("to_fish_on_fire", {300, 440, 170, 160}, t("The fish on the fire"))),
        Closed(Way("to_fish_increase", {480, 510, 140, 90}, kRiversideCloseUp, "magnifier",
                   t("The baked fish"))),
        Click("to_river_text", {0, 330, 1024, 150}, riverMouse, riverHelp, "eye"),
    };
    e.levels.push_back(l);

    // The seasoning table. The player comes here through to_fish_increase, which is closed until
    // there is a baked fish to look at, and carries the finished baked_fish_ep2 away from here to
    // the cyclops.
    Level c = CloseUp(kRiversideCloseUp, kRiver, t("The fish"));
    // The plain fish and the spiced one share a box, with the spiced one a layer higher and off
    // until the seasoning is done. It is the spiced one that can be taken, as baked_fish_ep2. The
    // herb called parsley shows basil; the name is an identifier and the label is what describes
    // the picture.
    c.objects = {
        Thing("baked_fish_no_spice", {170, 150, 260, 130}, Look::BakedFish, "BAKED FISH", 2),
        Ground(Off(Thing("baked_fish_ep2", {170, 150, 260, 130}, Look::SpicedFish, "SPICED FISH", 3))),
        Off(Thing("salt", {200, 140, 80, 60}, Look::Sparks, "SALT", 4)),
        Off(Thing("pepper", {300, 140, 80, 60}, Look::Sparks, "PEPPER", 4)),
        Off(Thing("garlic", {210, 220, 80, 50}, Look::Plant, "GARLIC", 4)),
        Off(Thing("parsley", {310, 220, 80, 50}, Look::Plant, "BASIL", 4)),
        Thing("salt_icon", {40, 340, 100, 80}, Look::Jar, "SALT", 2),
        Thing("pepper_icon", {180, 340, 100, 80}, Look::Jar, "PEPPER", 2),
        Thing("garlic_icon", {320, 340, 100, 80}, Look::Plant, "GARLIC", 2),
        Thing("basil_icon", {460, 340, 100, 80}, Look::Plant, "BASIL", 2),
    };
    const int spiceHelp = t("Only a spice belongs on the fish.");
    // Deduced as a list of plain C strings that lives until the function ends. The lambda below
    // captures it by reference and is called only within this function, so the reference holds. A
    // spice added here is accepted by all five zones at once.
    const auto spices = {"salt_ep2", "pepper_ep2", "garlic_ep2", "basil_ep2"};
    // Builds one zone that takes any of the spices, whichever jar it lies on. Each call below
    // passes a single new text, and the calls stand in a braced list, so the texts are numbered in
    // the order written.
    auto spiceZone = [&](const char* name, Box box, int mouse) {
        // Takes gets an empty list of items here, and the accepted ones are filled in by the loop.
        // The zone for salt thus ends with four entries: salt, pepper, garlic and basil. A player
        // who drops the pepper on the salt's place is not turned away by the zone.
        Zone z = Takes(name, box, {}, mouse, spiceHelp, kSounds + "riverside/spice");
        for (const char* spice : spices)
            z.accepts.push_back({spice, kSounds + "riverside/spice", 0});
        return z;
    };
    // The first four boxes repeat the boxes of the jars and herbs drawn above, and the fifth
    // repeats the fish's own. When a picture is moved, its zone has to move with it, since nothing
    // ties the two together here.
    c.zones = {
        spiceZone("to_use_salt_ep2", {40, 340, 100, 80}, t("Salt for the fish")),
        spiceZone("to_use_pepper_ep2", {180, 340, 100, 80}, t("Pepper for the fish")),
        spiceZone("to_use_garlic_ep2", {320, 340, 100, 80}, t("Garlic for the fish")),
        spiceZone("to_use_basil_ep2", {460, 340, 100, 80}, t("A sprig of basil")),
        spiceZone("to_use_flavoring", {170, 150, 260, 130}, t("The fish needs seasoning")),
    };
    e.levels.push_back(c);
}

// The scene the story comes back to most often. It serves the climb to the table, the talks with
// the giant, the wine, his sleep and the grid that leads out. It therefore holds the pictures and
// zones of all those stages at once, and most of them start off or closed.
void Cave(Episode& e, TextBook& t) {
    Level l = Walking(kCave, kCaveInside, t("The cyclops' cave"), kMusic);
    l.sounds = {{"drip", kSounds + "cyclops_cave/drip", false, false, 4, 9}};
    // Kept as a local list because the cyclops, awake and asleep, and the ten stone pictures are
    // appended below. The sailors and the things the giant leaves behind start off, so that the
    // cave first looks empty of people.
    std::vector<Object> objects = {
        WayOut("way_out_of_the_cave", {300, 330, 165, 225}, Look::CaveMouth),
        Thing("grid", {10, 156, 110, 400}, Look::IronGrid, "IRON GRID", 1),
        // The hearth burns on the floor, clear of the way out.
        Thing("hearth", {140, 545, 130, 112}, Look::HearthFire, "HEARTH FIRE", 1),
        Hidden(Thing("burning_torch_ep2", {175, 500, 60, 120}, Look::Torch, "BURNING TORCH", 6)),
        Thing("niche", {340, 110, 120, 100}, Look::Niche, "NICHE", 1),
        Thing("table", {600, 140, 320, 425}, Look::TallTable, "TABLE", 1),
        // What is left of the fish: its bones, nothing like the sheep's bone the table's search holds.
        Off(Thing("fish_finished", {690, 165, 110, 55}, Look::FishSkeleton, "FISH BONES", 2)),
        // The jeroboam stands on the floor, empty, before the cyclops and clear of him asleep.
        Off(Thing("jeroboam_on_right_place", {440, 530, 56, 112}, Look::EmptyJeroboam, "EMPTY JEROBOAM", 5)),
        Ground(Thing("jeroboam", {280, 548, 56, 112}, Look::EmptyJeroboam, "EMPTY JEROBOAM")),
        // Clear of the cyclops, who stands over the floor on the right.
        Ground(Thing("basil_part2_ep2", {338, 604, 50, 44}, Look::Plant, "BASIL")),
        Off(Thing("pers_1", {125, 290, 80, 180}, Look::Sailor, "SAILOR", 3)),
        Off(Thing("pers_2", {175, 300, 80, 180}, Look::Sailor, "SAILOR", 3)),
        Off(Thing("pers_3", {225, 290, 80, 180}, Look::Sailor, "SAILOR", 3)),
    };
    // Both figures of the cyclops are added in full and start off: standing here, sleeping in the
    // loop after it. The story turns on one or the other as a group of five, so a part added to a
    // figure must be added to the story's rows as well.
    for (const Object& part : StandingCyclops(true))
        objects.push_back(part);
    // The flute puts the cyclops to sleep on the floor.
    for (const auto& [name, look, layer] : std::vector<std::tuple<const char*, Look, int>>{
             {"polyphem_sleeping_body", Look::SleepingCyclopsBody, 3},
             {"polyphem_sleeping_head", Look::SleepingCyclopsHead, 4},
             {"polyphem_sleeping_left_hand", Look::SleepingCyclopsLeftHand, 4},
             {"polyphem_sleeping_legs", Look::SleepingCyclopsLegs, 3},
             {"polyphem_sleeping_right_hand", Look::SleepingCyclopsHand, 4}})
        objects.push_back(Off(CyclopsPart(name, look, layer)));
    // Clear of the grid and of the way out, whose zones would take a click on a stone lying over them.
    const Box stones[5] = {
        {40, 560, 80, 60}, {470, 606, 76, 54}, {390, 560, 80, 60}, {170, 470, 80, 60}, {520, 550, 80, 56}};
    // Where the stones end up when clicked, in the same order as stones. They climb beside the
    // table like stairs: from stone 1 at 700, 560 each next one lies further right and higher, up
    // to stone 5 at 920, 320.
    const Box places[5] = {
        {700, 560, 80, 60}, {780, 510, 80, 60}, {850, 450, 80, 60}, {900, 390, 80, 60}, {920, 320, 80, 60}};
    // Each stone gets two pictures, the one on the floor and the one in the stair, which starts
    // off. Stone 3 gives stone_3 at {390, 560, 80, 60} and stone_3_on_right_place at {850, 450,
    // 80, 60}.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        objects.push_back(Thing("stone_" + n, stones[i], Look::Rock, "STONE", 2));
        objects.push_back(Off(Thing("stone_" + n + "_on_right_place", places[i], Look::Rock, "STONE", 2)));
    }
    // The list is copied into the level here, after the last append; later additions to objects
    // would be lost.
    l.objects = objects;

    const int gridMouse = t("The grid");
    const int tableMouse = t("The cyclops' table");
    const int cyclopsMouse = t("The cyclops");
    // Shared by the three zones of the grid, so they cannot drift apart. It repeats the box of the
    // grid's picture above, which has to be changed with it.
    const Box grid = {10, 156, 110, 400};
    // Only the upper part of the table: its picture is 425 high, while this box is 140 high and
    // ends at y 280. The legs and the floor beneath stay free for clicks on other things.
    const Box table = {600, 140, 320, 140};
    // The cyclops stands before his table: while he is awake his zones lie over it.
    const Box cyclops = {560, 80, 380, 520};
    const int openFireMouse = t("The fire");
    const int openFireHelp = t("A fire to light something from.");
    // The key has two zones on the grid, both closed and both taking cyclops_key. The one called
    // fake only answers that the cyclops would hear; the other has the unlocking sound and is the
    // one the hint for the key points at. Which of them is awake decides whether the key works.
    std::vector<Zone> zones = {
        Way("to_entrance_to_cave", {315, 360, 135, 185}, kEntrance, "move_up", t("Out to the cave entrance")),
        Click("grid_text", grid, gridMouse, t("A heavy grid closes the way to the sea. It is locked."),
              "eye"),
        Closed(Takes("to_use_key_fake", grid, {"cyclops_key"}, gridMouse,
                     t("Not while the cyclops is awake. He would hear the lock."))),
        Closed(Takes("to_use_key", grid, {"cyclops_key"}, gridMouse, t("The grid is locked."),
                     kSounds + "cyclops_cave/unlock")),
        Takes("open_fire", {140, 545, 130, 112}, {"torch_ep2"}, openFireMouse, openFireHelp),
        Way("to_increase_dialog", {340, 110, 120, 100}, kCaveCloseUp, "magnifier", t("A niche in the rock")),
    };
    // Numbered once, outside the loop, so that the five stones share one text. Called inside the
    // loop, t would be asked for the same words five times.
    const int stoneMouse = t("A round stone");
    // Picture and zone have different names: stone_1 is the picture, stone_1_ep2 the zone that is
    // clicked, and OnObject ties the second to the first. The zone uses the same stones array as
    // the picture, so the two boxes agree.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        zones.push_back(OnObject(Click("stone_" + n + "_ep2", stones[i], stoneMouse), "stone_" + n));
    }
    const int jeroboamMouse = t("The jeroboam");
    const int jeroboamHelp = t("The jeroboam waits to be filled.");
    // The feeding of the cyclops runs through this list: fish, then the jeroboam, then the wine
    // poured into it. The zone on him for drink takes both the jeroboam and the wine, so wine
    // offered too early still meets a zone. The zone for pouring lies on the box where the
    // jeroboam is set down, {440, 530, 56, 112}.
    const std::vector<Zone> overTable = {
        Click("to_inaccessible_table", table, tableMouse, t("The table is far too high to reach."), "eye"),
        Closed(Click("to_inaccessible_table_have_stone", table, tableMouse,
                     t("A few more stones and I can climb up."), "eye")),
        // The table is drawn as before when its searches wake: a light glints on its top meanwhile.
        GlintsWhileOn(Closed(Way("to_table_food_stocks", table, kFoodScene, "magnifier", tableMouse)), 760,
                      190),
        Closed(Takes("to_use_fish_on_cyclop", cyclops, {"baked_fish_ep2"}, cyclopsMouse,
                     t("The cyclops is hungry. He wants a fish, well cooked."))),
        Closed(Takes("to_use_rump_wine_jeroboam_on_cyclop", cyclops, {"jeroboam", "rump_wine"}, cyclopsMouse,
                     t("The cyclops is thirsty."))),
        Closed(Takes("to_use_rump_wine_on_jeroboam", {440, 530, 56, 112}, {"rump_wine"}, jeroboamMouse,
                     jeroboamHelp, kSounds + "cyclops_cave/use_rump_wine_on_jeroboam")),
        GlintsWhileOn(Closed(Way("to_table_key", table, kKeyScene, "magnifier", tableMouse)), 760, 190),
    };
    // Appended after the grid, the fire and the stones, and before the people. The order of these
    // three groups in the final list settles who gets a click where boxes overlap.
    zones.insert(zones.end(), overTable.begin(), overTable.end());
    // Everyone drawn here answers a click anywhere on them, with or without an item in hand: the story
    // wakes each while they are there. These lie after the zones that take things from the cyclops,
    // which keep the clicks where both lie.
    const int sailorsMouse = t("My sailors");
    const int sailorsHelp = t("They keep close to the fire and away from the giant.");
    const int standingHelp = t("A giant with one eye. Better not make him angry.");
    const int sleepingMouse = t("The sleeping cyclops");
    const int sleepingHelp = t("He snores like a storm. Quietly, or he wakes.");
    // The box for the standing cyclops, {530, 42, 420, 620}, encloses the whole box that takes the
    // fish and the drink, {560, 80, 380, 520}. Placed before those zones, it would swallow every
    // click with an item meant for him.
    const std::vector<Zone> people = {
        Closed(Click("sailors_text", {125, 290, 180, 190}, sailorsMouse, sailorsHelp, "eye")),
        Closed(Click("cyclops_text", {530, 42, 420, 620}, cyclopsMouse, standingHelp, "eye")),
        Closed(Click("sleeping_cyclops_text", {480, 386, 470, 278}, sleepingMouse, sleepingHelp, "eye")),
    };
    zones.insert(zones.end(), people.begin(), people.end());
    // Applied once the list is complete. A zone inserted into l.zones after this would come behind
    // the way out again.
    l.zones = WaysLast(zones, {"to_entrance_to_cave"});
    e.levels.push_back(l);

    Level c = CloseUp(kCaveCloseUp, kCaveInside, t("The niche"));
    // Two things of use to the riverside lie here: the pepper, for the fish, and the torch, which
    // must first be lit at the hearth in the cave and then carried to the laid wood.
    c.objects = {
        // The niche itself, the things standing in it.
        Still(Thing("niche_inside", {60, 30, 480, 400}, Look::Niche, "NICHE", 1)),
        Ground(Thing("pepper_ep2", {140, 200, 90, 110}, Look::Jar, "PEPPER")),
        Ground(Thing("torch_ep2", {340, 150, 70, 190}, Look::Torch, "TORCH")),
    };
    e.levels.push_back(c);
}

// A hidden-object scene's clutter: things that are listed and things that only fill the picture.
Object Clutter(const char* name, Box box, Look look, const char* label) {
    // Puts everything on layer 2, so clutter in a search has no front or back set by layer.
    // Whether a thing is sought or merely fills the picture is decided by the scene's lines, not
    // here: the barrels, the bunk and the platter are named by no line.
    return Thing(name, box, look, label, 2);
}

// Builds four searches on one pattern: two texts, the level with its prize and the scene it leads
// to, then objects, lines and zones. The prizes are machete, rump_wine, food_stocks_ep2 and
// cyclops_key, and each needs its entry in Items(). The search for food leads into the first talk
// with the cyclops, while the other three lead back to the scene they were entered from.
void HiddenObjectScenes(Episode& e, TextBook& t) {
    {
        // The title and the text for the prize go into the same call below, so they are numbered
        // here, one after the other, to keep their order fixed.
        const int macheteTitle = t("The hold of the wreck");
        const int macheteFound = t("A machete! It will cut through the thicket.");
        Level l =
            HiddenObjects(kMacheteScene, kWreckInside, macheteTitle, "machete", macheteFound, kShipwreck);
        // A thing that has to be put together appears twice on one box: first as found, then as
        // its completed form, which starts off. The coconut and its opened form both lie at {640,
        // 420, 90, 90}, so the second takes the place of the first.
        l.objects = {
            Clutter("lantern", {120, 140, 80, 110}, Look::Jar, "LANTERN"),
            Clutter("compass", {420, 520, 80, 80}, Look::Coin, "COMPASS"),
            Clutter("ship_bell", {760, 120, 90, 100}, Look::Cup, "BELL"),
            Clutter("sea_shell", {880, 560, 70, 60}, Look::Food, "SHELL"),
            Clutter("spyglass", {250, 420, 140, 40}, Look::Tool, "SPYGLASS"),
            Clutter("mollet", {560, 300, 90, 70}, Look::Hammer, "MALLET"),
            Clutter("coconut", {640, 420, 90, 90}, Look::Coconut, "WHOLE COCONUT"),
            Off(Clutter("coconut_completed", {640, 420, 90, 90}, Look::Fruit, "OPEN COCONUT")),
            Clutter("thread", {90, 560, 80, 60}, Look::Rope, "THREAD"),
            Clutter("beads", {320, 250, 100, 60}, Look::LooseBeads, "LOOSE BEADS"),
            Off(Clutter("beads_completed", {320, 250, 100, 60}, Look::Gem, "NECKLACE")),
            Still(Clutter("barrels", {700, 250, 200, 160}, Look::Box, "BARRELS")),
        };
        // Find names an object to be clicked. Combine names four things that must match the lists
        // around it: the completed object, the zone, the tool and the target. For the coconut the
        // mollet is used in to_use_mollet_on_coconut_ep2 on coconut, and coconut_completed is the
        // result.
        l.lines = {
            Find(t("Lantern"), {"lantern"}),
            Find(t("Compass"), {"compass"}),
            Find(t("Ship's bell"), {"ship_bell"}),
            Find(t("Sea shell"), {"sea_shell"}),
            Find(t("Spyglass"), {"spyglass"}),
            Combine(t("Open coconut"), "coconut_completed", "to_use_mollet_on_coconut_ep2", "mollet",
                    "coconut"),
            Combine(t("Necklace"), "beads_completed", "to_use_thread_on_beads_ep2", "thread", "beads"),
        };
        // Each zone repeats the box of its target and is tied to it by name, and it takes the tool
        // named in the matching Combine line. A target that is moved or renamed has to be changed
        // in the objects, the line and the zone.
        l.zones = {
            OnObject(Takes("to_use_mollet_on_coconut_ep2", {640, 420, 90, 90}, {"mollet"}, t("A coconut"), 0),
                     "coconut"),
            OnObject(
                Takes("to_use_thread_on_beads_ep2", {320, 250, 100, 60}, {"thread"}, t("Loose beads"), 0),
                "beads"),
        };
        e.levels.push_back(l);
    }
    {
        const int rumpWineTitle = t("The captain's cabin");
        const int rumpWineFound = t("The captain's wine, strong and sweet.");
        Level l =
            HiddenObjects(kWineScene, kWreckInside, rumpWineTitle, "rump_wine", rumpWineFound, kShipwreck);
        // The cup is a tool, used on the grain, yet it also has a second picture on its own box,
        // hidden from the start. The key and the cup have no line of their own; they serve the
        // lock and the grain.
        l.objects = {
            Clutter("key", {130, 520, 80, 50}, Look::Key, "KEY"),
            Clutter("lock", {420, 180, 80, 90}, Look::Lock, "LOCK"),
            Off(Clutter("lock_completed", {420, 180, 80, 90}, Look::Lock, "OPEN LOCK")),
            Clutter("cup", {700, 480, 70, 70}, Look::Cup, "CUP"),
            Hidden(Clutter("cup_completed", {700, 480, 70, 70}, Look::Cup, "CUP")),
            Clutter("cereals", {560, 300, 110, 80}, Look::SpiltGrain, "SPILT GRAIN"),
            Off(Clutter("cereals_completed", {560, 300, 110, 80}, Look::Food, "BOWL OF GRAIN")),
            Clutter("map_roll", {250, 300, 120, 50}, Look::Scroll, "MAP"),
            Clutter("captains_hat", {820, 160, 110, 70}, Look::Cloth, "CAPTAIN'S HAT"),
            Clutter("oil_lamp", {900, 420, 80, 90}, Look::Jar, "LAMP"),
            Clutter("dagger", {320, 560, 130, 36}, Look::Knife, "DAGGER"),
            Still(Clutter("bunk", {600, 560, 300, 110}, Look::Table, "BUNK")),
        };
        l.lines = {
            Find(t("Map"), {"map_roll"}),
            Find(t("Captain's hat"), {"captains_hat"}),
            Find(t("Oil lamp"), {"oil_lamp"}),
            Find(t("Dagger"), {"dagger"}),
            Combine(t("Open lock"), "lock_completed", "to_use_key_on_lock_ep2", "key", "lock"),
            Combine(t("Bowl of grain"), "cereals_completed", "to_use_cup_on_cereals_ep2", "cup", "cereals"),
        };
        // Two zones for the two Combine lines. The four things found directly need none, since
        // their lines name the objects themselves.
        l.zones = {
            OnObject(Takes("to_use_key_on_lock_ep2", {420, 180, 80, 90}, {"key"}, t("A lock"), 0), "lock"),
            OnObject(Takes("to_use_cup_on_cereals_ep2", {560, 300, 110, 80}, {"cup"}, t("Spilt grain"), 0),
                     "cereals"),
        };
        e.levels.push_back(l);
    }
    {
        const int foodStocksTitle = t("The cyclops' table");
        const int foodStocksFound = t("Food for the journey.");
        // The way on from this search is the talk, not the cave: the cyclops catches the player at
        // his food. The talk then leads to the cave, where the player is sent for a fish.
        Level l = HiddenObjects(kFoodScene, kTable, foodStocksTitle, "food_stocks_ep2", foodStocksFound,
                                kFirstTalk);
        // The mollet has the same name as the tool in the wreck's hold but is a separate object of
        // this level. The cloth, like the cup in the captain's cabin, has a hidden second picture
        // on its own box.
        l.objects = {
            Clutter("mollet", {120, 480, 90, 70}, Look::Hammer, "MALLET"),
            Clutter("walnut", {420, 400, 70, 60}, Look::WholeWalnut, "WALNUT IN SHELL"),
            Off(Clutter("walnut_completed", {420, 400, 70, 60}, Look::Fruit, "CRACKED NUT")),
            Clutter("cloth", {780, 520, 110, 60}, Look::Cloth, "CLOTH"),
            Hidden(Clutter("cloth_completed", {780, 520, 110, 60}, Look::Cloth, "CLOTH")),
            Clutter("jam", {620, 260, 80, 90}, Look::Jar, "JAM"),
            Off(Clutter("jam_completed", {620, 260, 80, 90}, Look::CoveredJam, "COVERED JAM")),
            Clutter("cheese", {240, 250, 110, 70}, Look::Food, "CHEESE"),
            Clutter("bread", {860, 260, 120, 70}, Look::Food, "BREAD"),
            Clutter("grapes", {320, 500, 90, 80}, Look::Fruit, "GRAPES"),
            Clutter("milk_jug", {520, 120, 80, 110}, Look::Jar, "MILK"),
            Clutter("ladle", {60, 200, 130, 50}, Look::Spoon, "LADLE"),
        };
        l.lines = {
            Find(t("Cheese"), {"cheese"}),
            Find(t("Bread"), {"bread"}),
            Find(t("Grapes"), {"grapes"}),
            Find(t("Jug of milk"), {"milk_jug"}),
            Find(t("Ladle"), {"ladle"}),
            Combine(t("Cracked walnut"), "walnut_completed", "to_use_mollet_on_walnut_ep2", "mollet",
                    "walnut"),
            Combine(t("Covered jam"), "jam_completed", "to_use_cloth_on_jam_ep2", "cloth", "jam"),
        };
        l.zones = {
            OnObject(Takes("to_use_mollet_on_walnut_ep2", {420, 400, 70, 60}, {"mollet"}, t("A walnut"), 0),
                     "walnut"),
            OnObject(Takes("to_use_cloth_on_jam_ep2", {620, 260, 80, 90}, {"cloth"}, t("A pot of jam"), 0),
                     "jam"),
        };
        e.levels.push_back(l);
    }
    {
        const int cyclopsKeyTitle = t("The sleeping cyclops' table");
        const int cyclopsKeyFound = t("The cyclops' key. Now for the grid!");
        // The simplest of the searches: seven things to find, nothing to combine, and so no zones.
        // Its prize opens the grid, and the player returns to the cave where the cyclops sleeps.
        Level l = HiddenObjects(kKeyScene, kTable, cyclopsKeyTitle, "cyclops_key", cyclopsKeyFound, kCave);
        l.objects = {
            Clutter("sheep_bone", {140, 300, 130, 40}, Look::Wood, "BONE"),
            Clutter("onion", {460, 520, 70, 70}, Look::Fruit, "ONION"),
            Clutter("tongs", {700, 200, 130, 50}, Look::Tool, "TONGS"),
            Clutter("sheep_bell", {860, 460, 70, 80}, Look::Cup, "SHEEP BELL"),
            Clutter("honey_pot", {300, 140, 80, 90}, Look::Jar, "HONEY"),
            Clutter("olive_jar", {560, 300, 80, 110}, Look::JarOfOlives, "JAR OF OLIVES"),
            Clutter("big_spoon", {80, 580, 140, 40}, Look::Spoon, "SPOON"),
            Still(Clutter("platter", {360, 360, 260, 100}, Look::Table, "PLATTER")),
        };
        // Each line names one object from the list above, and the names must match exactly. The
        // platter has no line because it only fills the table.
        l.lines = {
            Find(t("Bone"), {"sheep_bone"}),     Find(t("Onion"), {"onion"}),
            Find(t("Tongs"), {"tongs"}),         Find(t("Sheep's bell"), {"sheep_bell"}),
            Find(t("Honey pot"), {"honey_pot"}), Find(t("Jar of olives"), {"olive_jar"}),
            Find(t("Big spoon"), {"big_spoon"}),
        };
        e.levels.push_back(l);
    }
}

void CutScenes(Episode& e, TextBook& t) {
    // One figure copied into all four scenes, so Kaldoran stands in the same place in each. His
    // box ends at x 300, which leaves the right side free for the giant or, in the ending, for the
    // ship from x 400 on.
    const Object kaldoran = Thing("kaldoran", {80, 200, 220, 420}, Look::Kaldoran, "KALDORAN", 3);
    {
        // The third argument is where the scene leads when it is over. The first two talks return
        // to the cave, the drunk talk goes on to the flute game, and the ending to the next
        // episode.
        Level l = CutScene(kFirstTalk, kTalk, kCave);
        l.objects = StandingCyclops(false);
        l.objects.push_back(kaldoran);
        // The phrases are spoken in this order, and their texts are numbered in it too. Each
        // speaker is the name of an object in the level: the cyclops speaks through his head,
        // polyphem_head_open_mouth, so renaming that part in StandingCyclops would leave his
        // phrases without a speaker.
        l.phrases = {
            Says(t("Who is eating my food? Little men, in my own cave!"), "polyphem_head_open_mouth"),
            Says(t("We are sailors, lost at sea. We ask for your kindness."), "kaldoran"),
            Says(t("Kindness? Bring me a fish, well cooked and well seasoned, or you will be my supper."),
                 "polyphem_head_open_mouth"),
            Says(t("A fish it is. The river is not far."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        Level l = CutScene(kTalkAfterFish, kTalk, kCave);
        l.objects = StandingCyclops(false);
        l.objects.push_back(kaldoran);
        // The fish Kaldoran brought, baked with its herbs, on the floor before the giant.
        l.objects.push_back(Thing("spiced_fish", {330, 560, 190, 100}, Look::SpicedFish, "SPICED FISH", 5));
        l.phrases = {
            Says(t("Mm! Salt, pepper, garlic and basil. A fine fish."), "polyphem_head_open_mouth"),
            Says(t("And now I am thirsty. Bring me wine, a whole jeroboam of it!"),
                 "polyphem_head_open_mouth"),
            Says(t("Wine makes giants sleepy. I know where to find some."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        Level l = CutScene(kDrunkTalk, kTalk, kFlute);
        // The path must be the same as the one listed in Build(), where the sway gets its motion.
        // It reaches the legs alone; the body, head and hands are drawn as in the other talks.
        l.objects = StandingCyclops(false, kAnimations + "dialog_with_drunk_cyclop/polyphem_sway.anm");
        l.objects.push_back(kaldoran);
        l.phrases = {
            Says(t("Good wine... very good wine. Play me a song, little man."), "polyphem_head_open_mouth"),
            Says(t("A lullaby, then. Let us see if he sleeps."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        // On the beach below the cave: its grid stands open behind Kaldoran, the ship waits on the water.
        Level l = CutScene(kEndScene, kBeach, kNextEpisode);
        // The ending has two targets: the next episode, given above, and the main menu, set here.
        l.nextUntilListed = kMenu;
        l.objects = {
            kaldoran,
            Thing("boat", {400, 262, 300, 184}, Look::GreekShip, "SHIP", 1),
            Thing("cave_grid", {700, 150, 300, 340}, Look::OpenGridOnShore, "CAVE WITH OPEN GRID", 1),
        };
        l.phrases = {
            Says(t("The grid is open and the cyclops snores. Quietly now, to the boat."), "kaldoran"),
            Says(t("The sea is calm. Somewhere ahead lies the temple of Helios."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
}

void Items(Episode& e, TextBook& t) {
    // Appends one item and numbers its caption. An item with parts is collected piece by piece,
    // and the zones then take the whole: the bridge asks for bridge_steps, not for bridge_step_1.
    // The parts are held by value, so the list can be moved into the item without a copy.
    auto item = [&](const char* name, Look look, const char* label, const char* caption,
                    std::vector<std::string> parts = {}) {
        e.items.push_back({name, look, label, t(caption), std::move(parts)});
    };
    item("machete", Look::Sword, "MACHETE", "Machete");
    item("oar", Look::Wood, "OAR", "Oar");
    item("coil_of_rope", Look::Rope, "ROPE", "Coil of rope");
    // The parts lie in two scenes, steps 1 to 4 on the beach and 5 to 7 at the bridge. Their names
    // have to equal the names of the objects there, because the names are the link between a thing
    // picked up and this item.
    item("bridge_steps", Look::Wood, "STEPS", "Bridge steps",
         {"bridge_step_1", "bridge_step_2", "bridge_step_3", "bridge_step_4", "bridge_step_5",
          "bridge_step_6", "bridge_step_7"});
    item("wedge", Look::SplittingWedge, "SPLITTING WEDGE", "Wooden wedge");
    item("pitcher_with_water", Look::Jar, "PITCHER OF WATER", "Pitcher of water");
    item("connecting_ring", Look::IronRing, "IRON RING", "Iron ring");
    item("knocker_hammer", Look::Hammer, "KNOCKER", "Door knocker");
    item("lever", Look::Tool, "LEVER", "Lever");
    item("food_stocks_ep2", Look::Food, "FOOD", "Food stocks");
    item("fishhook_ep2", Look::Tool, "HOOK", "Fishhook");
    item("fishing_rod_ep2", Look::Tool, "ROD", "Fishing rod");
    item("raw_fish_ep2", Look::Fish, "RAW FISH", "Raw fish",
         {"raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2"});
    item("firewood_ep2", Look::Wood, "FIREWOOD", "Firewood",
         {"woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6"});
    item("torch_ep2", Look::Torch, "TORCH", "Torch");
    item("burning_torch_ep2", Look::Fire, "BURNING TORCH", "Burning torch");
    item("salt_ep2", Look::Jar, "SALT", "Salt");
    item("pepper_ep2", Look::Jar, "PEPPER", "Pepper");
    // The two parts lie far apart, one at the bridge and one at the cave entrance, while the
    // basil's lie at the riverside and in the cave. The seasoning zones accept garlic_ep2 and
    // basil_ep2, the whole items, and not single parts.
    item("garlic_ep2", Look::Plant, "GARLIC", "Garlic", {"garlic_part1_ep2", "garlic_part2_ep2"});
    item("basil_ep2", Look::Plant, "BASIL", "Basil", {"basil_part1_ep2", "basil_part2_ep2"});
    // The same name as the object in the close-up by the river, and the same spiced look, so what
    // is carried looks like what was picked up. The caption stays "Baked fish".
    item("baked_fish_ep2", Look::SpicedFish, "SPICED FISH", "Baked fish");
    item("rump_wine", Look::Bottle, "WINE", "Captain's wine");
    item("jeroboam", Look::EmptyJeroboam, "EMPTY JEROBOAM", "Jeroboam");
    item("cyclops_key", Look::Key, "KEY", "Cyclops' key");
}

// These texts get their numbers by hand, unlike those made by calling t, which are numbered as
// they come. The ten from 3715 to 3724 are the tasks of the episode in a row. Text 1057 fits the
// case where wine is offered before the jeroboam stands in its place. Keep the numbers as they are
// when the wording changes.
void StoryTexts(TextBook& t) {
    t.At(1057, "The cyclops has nothing to drink from yet. First set the jeroboam before him.");
    t.At(3715, "Find something to eat.");
    t.At(3716, "Mend the suspension bridge.");
    t.At(3717, "Find a way through the stone door.");
    t.At(3718, "Move the stone with a lever.");
    t.At(3719, "Bring the cyclops a fish.");
    t.At(3720, "Catch a fish in the river.");
    t.At(3721, "Light a fire at the riverside.");
    t.At(3722, "Bake the fish and season it.");
    t.At(3723, "Make the cyclops drunk.");
    t.At(3724, "Get out of the cave with the cyclops' key.");
}

// The hints in the order the steps are played.
std::vector<Hint> Hints() {
    // Each hint ties a step to a scene and to the thing to click or use there, by the names given
    // in the scene functions. These are plain strings that the compiler cannot check, so a zone or
    // object that is renamed must be renamed here as well. No texts are made here, which is why
    // the function needs no TextBook.
    std::vector<Hint> h = {
        MoveHint("enable_shipwreck_hos_machete_ep2", kShipwreck, "to_enable_shipwreck_hos"),
        MoveHint("to_ho_machete_ep2", kShipwreck, "to_shipwreck_hos"),
        UseHint("use_machete_on_shipwreck_ep2", kShipwreck, "machete", "locked_to_suspension_bridge"),
        TakeHint("take_oar_ep2", kShipwreck, "oar"),
        TakeHint("take_coil_of_rope_ep2", kShipwreck, "coil_of_rope"),
        UseHint("use_oar_ep2", kBridge, "oar", "support_place_to_use"),
        UseHint("use_coil_of_rope_ep2", kBridge, "coil_of_rope", "broken_bridge_with_oar"),
    };
    // Steps 5 to 7 come before 1 to 4 because the hint before them, for the rope, is used at the
    // bridge, and these three lie there. The loop after this one sends the player back to the
    // beach for the other four.
    for (int i = 5; i <= 7; ++i)
        h.push_back(TakeHint("take_bridge_step_" + std::to_string(i) + "_ep2", kBridge,
                             "bridge_step_" + std::to_string(i)));
    for (int i = 1; i <= 4; ++i)
        h.push_back(TakeHint("take_bridge_step_" + std::to_string(i) + "_ep2", kShipwreck,
                             "bridge_step_" + std::to_string(i)));
    const std::vector<Hint> rest = {
        UseHint("use_bridge_steps_ep2", kBridge, "bridge_steps", "broken_bridge_without_steps"),
        TakeHint("take_wedge_ep2", kBushCloseUp, "wedge"),
        TakeHint("take_knocker_hammer_ep2", kBushCloseUp, "knocker_hammer"),
        UseHint("use_wedge_ep2", kBridge, "wedge", "to_use_wedge"),
        TakeHint("take_pitcher_with_water_ep2", kRiverside, "pitcher_with_water"),
        UseHint("use_pitcher_with_water_ep2", kBridge, "pitcher_with_water", "to_use_pitcher_with_water"),
        TakeHint("take_connecting_ring_ep2", kBridge, "connecting_ring"),
        UseHint("use_connecting_ring_ep2", kEntrance, "connecting_ring", "to_use_connecting_ring"),
        UseHint("use_knocker_hammer_ep2", kEntrance, "knocker_hammer", "to_use_knocker_hammer"),
        MoveHint("click_on_reconstructed_knocker_ep2", kEntrance, "to_reconstructed_knocker_hammer"),
        TakeHint("take_lever_ep2", kRiverside, "lever"),
        UseHint("use_lever_ep2", kEntrance, "lever", "to_use_lever"),
    };
    h.insert(h.end(), rest.begin(), rest.end());
    // These point at the zones, stone_1_ep2 to stone_5_ep2, and not at the pictures stone_1 to
    // stone_5. The stones are clicked and not carried, hence MoveHint.
    for (int i = 1; i <= 5; ++i)
        h.push_back(MoveHint("click_on_stone_" + std::to_string(i) + "_ep2", kCave,
                             "stone_" + std::to_string(i) + "_ep2"));
    // The food is the prize of a search, so its hint points to the way into the search and not to
    // an object that could be taken. The machete, the wine and the cyclops' key are handled in the
    // same manner.
    const std::vector<Hint> fish = {
        MoveHint("take_food_stocks_ep2", kCave, "to_table_food_stocks"),
        UseHint("use_machete_on_osier_ep2", kRiverside, "machete", "to_use_machete_on_osier"),
        TakeHint("take_fishhook_ep2", kShipwreckCloseUp, "fishhook_ep2"),
        UseHint("use_fishhook_ep2", kRiverside, "fishhook_ep2", "to_use_fishhook"),
        TakeHint("take_fishing_rod_ep2", kRiverside, "fishing_rod_ep2"),
        UseHint("use_fishing_rod_ep2", kRiverside, "fishing_rod_ep2", "to_use_fishing_rod"),
        TakeHint("take_raw_fish_1_ep2", kRiverside, "raw_fish_1_ep2"),
        TakeHint("take_raw_fish_2_ep2", kRiverside, "raw_fish_2_ep2"),
        TakeHint("take_raw_fish_3_ep2", kRiverside, "raw_fish_3_ep2"),
    };
    h.insert(h.end(), fish.begin(), fish.end());
    for (int i = 1; i <= 6; ++i)
        h.push_back(
            TakeHint("take_woods_" + std::to_string(i) + "_ep2", kRiverside, "woods_" + std::to_string(i)));
    // The order follows what each step needs: wood before flame, flame before fish, the four
    // spices before the fish is taken, and the jeroboam before the wine. The spice hints name each
    // spice's own place although the zones accept any of them, and the key's hint names
    // to_use_key, never the zone that refuses it.
    const std::vector<Hint> end = {
        UseHint("use_firewood_ep2", kRiverside, "firewood_ep2", "campfire_riverside"),
        TakeHint("take_torch_ep2", kCaveCloseUp, "torch_ep2"),
        UseHint("use_torch_ep2", kCave, "torch_ep2", "open_fire"),
        UseHint("use_burning_torch_ep2", kRiverside, "burning_torch_ep2", "campfire_riverside_need_fire"),
        UseHint("use_raw_fish_ep2", kRiverside, "raw_fish_ep2", "to_use_raw_fish"),
        MoveHint("click_on_fish_on_fire", kRiverside, "to_fish_on_fire"),
        TakeHint("take_salt_ep2", kShipwreckCloseUp, "salt_ep2"),
        TakeHint("take_pepper_ep2", kCaveCloseUp, "pepper_ep2"),
        TakeHint("take_garlic_part1_ep2", kBridge, "garlic_part1_ep2"),
        TakeHint("take_garlic_part2_ep2", kEntrance, "garlic_part2_ep2"),
        TakeHint("take_basil_part1_ep2", kRiverside, "basil_part1_ep2"),
        TakeHint("take_basil_part2_ep2", kCave, "basil_part2_ep2"),
        UseHint("use_salt_ep2", kRiversideCloseUp, "salt_ep2", "to_use_salt_ep2"),
        UseHint("use_pepper_ep2", kRiversideCloseUp, "pepper_ep2", "to_use_pepper_ep2"),
        UseHint("use_garlic_ep2", kRiversideCloseUp, "garlic_ep2", "to_use_garlic_ep2"),
        UseHint("use_basil_ep2", kRiversideCloseUp, "basil_ep2", "to_use_basil_ep2"),
        TakeHint("take_baked_fish_ep2", kRiversideCloseUp, "baked_fish_ep2"),
        UseHint("use_baked_fish_ep2", kCave, "baked_fish_ep2", "to_use_fish_on_cyclop"),
        TakeHint("take_jeroboam_ep2", kCave, "jeroboam"),
        UseHint("use_jeroboam_ep2", kCave, "jeroboam", "to_use_rump_wine_jeroboam_on_cyclop"),
        MoveHint("take_rump_wine_ep2", kShipwreck, "to_shipwreck_rump_wine"),
        UseHint("use_rump_wine_ep2", kCave, "rump_wine", "to_use_rump_wine_on_jeroboam"),
        MoveHint("take_cyclops_key_ep2", kCave, "to_table_key"),
        UseHint("use_cyclops_key_ep2", kCave, "cyclops_key", "to_use_key"),
    };
    h.insert(h.end(), end.begin(), end.end());
    return h;
}

// Assembles the episode in a fixed order. The scene functions append levels to e and draw text
// numbers from the one TextBook, so swapping two calls, or adding a text in an early one, changes
// the order in which the later texts are numbered. Hints, animations and sounds take no numbers
// and could be set at any point before the return.
Episode Build() {
    Episode e;
    e.number = kEpisode;
    // The book is built on e, so e has to exist first and outlive it. OwnTextBase gives the start
    // of the range for this episode's texts.
    TextBook t(e, OwnTextBase(kEpisode));
    StoryTexts(t);
    Shipwreck(e, t);
    Bridge(e, t);
    Entrance(e, t);
    Riverside(e, t);
    Cave(e, t);
    HiddenObjectScenes(e, t);
    CutScenes(e, t);
    Items(e, t);
    e.hints = Hints();
    const std::string cave = kAnimations + "cyclops_cave/";
    // Gives each animation file its motion. The paths must match those used in the scenes letter
    // for letter, which includes the spelling use_borning_torch. Some entries, such as the
    // stay_polyphem ones or ring_falling, are named by no scene function above, so look at the
    // story's rows before dropping one. The stone's motion is Still, which is why the cave shows
    // open at once.
    e.animations = {
        {cave + "stay_polyphem_body.anm", Motion::Pulse},
        {cave + "stay_polyphem_head.anm", Motion::Talk},
        {cave + "stay_polyphem_left_hand.anm", Motion::Swing},
        {cave + "stay_polyphem_legs.anm", Motion::Pulse},
        {cave + "stay_polyphem_right_hand.anm", Motion::Swing},
        {kAnimations + "dialog_with_drunk_cyclop/polyphem_sway.anm", Motion::Swing, 24},
        {kAnimations + "entrance_to_cave/knocker_hammer.anm", Motion::Swing},
        {kAnimations + "entrance_to_cave/stone_open.anm", Motion::Still},
        {kAnimations + "riverside/osier_falling.anm", Motion::Fall},
        {kAnimations + "shipwreck/use_sword.anm", Motion::Swing},
        {kAnimations + "riverside/use_sword.anm", Motion::Swing},
        {kAnimations + "suspension_bridge/pitcher_with_water_use.anm", Motion::Swing},
        {kAnimations + "entrance_to_cave/use_lever.anm", Motion::Swing},
        {kAnimations + "riverside/use_borning_torch.anm", Motion::Rise},
        {kAnimations + "suspension_bridge/ring_cutting.anm", Motion::Shake},
        {kAnimations + "suspension_bridge/ring_falling.anm", Motion::Fall},
    };
    // Every sound named in the levels and zones above needs an entry here, with ".ogg" added to
    // the name used there. One file can serve many zones: the spice sound is shared by all the
    // seasoning places and each spice they accept.
    e.sounds = {
        {kSounds + "shipwreck/waves.ogg", Synth::Wind},
        {kSounds + "shipwreck/cut_thicket.ogg", Synth::Swish},
        {kSounds + "suspension_bridge/wind.ogg", Synth::Wind},
        {kSounds + "suspension_bridge/use_oar.ogg", Synth::Thud},
        {kSounds + "suspension_bridge/use_rope.ogg", Synth::Creak},
        {kSounds + "suspension_bridge/use_wedge.ogg", Synth::Knock},
        {kSounds + "suspension_bridge/pour_water.ogg", Synth::Splash},
        {kSounds + "entrance_to_cave/crow1.ogg", Synth::Voice},
        {kSounds + "entrance_to_cave/crow2.ogg", Synth::Voice},
        {kSounds + "entrance_to_cave/use_ring.ogg", Synth::Clink},
        {kSounds + "entrance_to_cave/use_knocker.ogg", Synth::Knock},
        {kSounds + "entrance_to_cave/use_lever.ogg", Synth::Creak},
        {kSounds + "riverside/river.ogg", Synth::Splash},
        {kSounds + "riverside/fish_jump_start_1.ogg", Synth::Splash},
        {kSounds + "riverside/fish_jump_start_2.ogg", Synth::Splash},
        {kSounds + "riverside/fish_jump_end_1.ogg", Synth::Splash},
        {kSounds + "riverside/fish_jump_end_2.ogg", Synth::Splash},
        {kSounds + "riverside/cut_osier.ogg", Synth::Swish},
        {kSounds + "riverside/put_wood.ogg", Synth::Thud},
        {kSounds + "riverside/fire_fireplace.ogg", Synth::Fire},
        {kSounds + "riverside/spice.ogg", Synth::Swish},
        {kSounds + "cyclops_cave/drip.ogg", Synth::Click},
        {kSounds + "cyclops_cave/snoring.ogg", Synth::Voice},
        {kSounds + "cyclops_cave/unlock.ogg", Synth::Clink},
        {kSounds + "cyclops_cave/use_rump_wine_on_jeroboam.ogg", Synth::Splash},
    };
    return e;
}

} // namespace

const Episode& Episode2() {
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // later calls cost nothing more. The language guards this first build when several threads
    // arrive at once. If Build() throws, nothing is kept and the next call tries again.
    static const Episode episode = Build();
    return episode;
}

} // namespace contentgen::episodes
