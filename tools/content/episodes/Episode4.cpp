// Episode 4, Circe's island: the meal on the coast (the crabs of the palm grove boiled, the coconut
// knocked down and cut open), the palms felled and sawn into boards for the ship, the landslide in
// the canyon and the bamboo tied into a ladder, the forest fountain mended, the bone that sends the
// lion away, Circe's wine, her round table and the three parts of the wall, and the sail. Every name
// below is the name the story's rows use.
#include "tools/content/episodes/DescriptionHelpers.h"

namespace contentgen::episodes {

namespace {

using namespace describe;

// The number reaches the level paths, the text base and the episode itself through this constant.
// The prefixes for animations and sounds and the crabs' walker files spell out ep_4 as plain text,
// so a change here would not carry them along.
constexpr int kEpisode = 4;

// Shortens LevelPath for this episode. The constants below are initialised in the order they are
// written, so this function and kEpisode have to stay above them.
std::string L(const std::string& folder) {
    return LevelPath(kEpisode, folder);
}

// Ways, cut scenes and hints name their levels through these constants, so a way leads to exactly
// the path its level was built under. The folder names inside the quotes, such as palm_glove and
// circ_palace, are data: correcting the spelling would point to another folder.
const std::string kCoast = L("coast");
const std::string kPalmGrove = L("palm_glove");
const std::string kCanyon = L("canyon");
const std::string kForest = L("forest");
const std::string kPalace = L("circ_palace");
const std::string kInside = L("palace_inside");
const std::string kWall = L("circ_wall");
// Both close-ups use the same inner folder name and differ only in the parent folder, so the
// parent argument is what keeps the sea chest and the fountain apart.
const std::string kCoastCloseUp = InnerPath(kEpisode, "coast", "increase_dialog");
const std::string kFountainCloseUp = InnerPath(kEpisode, "forest", "increase_dialog");
const std::string kTableScene = L("circ_table");
const std::string kRoundTable = L("circ_table_minigame");
const std::string kStartScene = L("start_cut_scene");
const std::string kAfterShip = L("dialog_after_repair_ship");
const std::string kAfterIdentification = L("dialog_with_circ_after_identification");
const std::string kAfterPuzzle = L("dialog_with_circ_after_puzzle");
const std::string kEndScene = L("end_cut_scene");
const std::string kIdentification = L("identification_minigame");
// This path and the next one lie outside the episode's own folder, so they are written out whole
// and do not go through L.
const std::string kMainMenu = "data/levels/main_menu/mainmenu.xml";
const std::string kNextEpisode = "data/levels/ep_5/boat/boat.xml";
const std::string kMusic = "music/demo_stroll.ogg";
// Ends in a slash because file names are appended directly. The same joined string has to appear
// twice: where a level attaches the motion to an object and in the list of motions in Build. For
// example, coast/use_oar.anm stands in Coast and in Build.
const std::string kAnimations = "data/animations/ep_4/";
// Levels append a sound's name without its extension, while the list in Build appends the same
// name with .ogg: coast/surf in Coast is coast/surf.ogg there. A sound added to a level needs its
// matching entry in that list.
const std::string kSounds = "sounds/ep_4/";

// Several of these backdrops are shared, so changing one recolours more than one place. This one
// serves the coast, the chest close-up and the talk after the repair. The forest shares its
// backdrop with the fountain close-up, the hall with the great wall and both talks with Circe, and
// the sea serves the first and last cut scenes.
const Backdrop kBeach = {Scenery::Shore, {0xFF80B0D8, 0xFFD8C088, 0xFF4E7A36}};
const Backdrop kGrove = {Scenery::PalmGrove, {0xFF90C0E0, 0xFFC8B070, 0xFF3E7A2E}};
const Backdrop kGorge = {Scenery::Cave, {0xFF9CB4C8, 0xFF7A6A52, 0xFF5E8A3A}};
const Backdrop kWoods = {Scenery::Forest, {0xFF6E9A6A, 0xFF4E5E30, 0xFF3A88B0}};
const Backdrop kCourtyard = {Scenery::Palace, {0xFFA0C4E4, 0xFFC8B8A0, 0xFFB08840}};
const Backdrop kHall = {Scenery::Palace, {0xFF4A3A48, 0xFF7A6458, 0xFFD8A850}};
const Backdrop kClutter = {Scenery::Room, {0xFF54403A, 0xFF86705A, 0xFFD8B070}};
const Backdrop kSea = {Scenery::Sea, {0xFF78A8D8, 0xFF2E6090, 0xFFF0E0A0}};

// Builds the coast and then the close-up of the sea chest. The player comes back here between
// other levels: to cook and eat, to mend the hull with the boards from the grove, to fetch the
// rope, and at the end to set the sail. That is why the ship, the coconut and the fireplace have
// several pictures and several zones for their successive states.
void Coast(Episode& e, TextBook& t) {
    Level l = Walking(kCoast, kBeach, t("The coast"), kMusic);
    l.sounds = {{"surf", kSounds + "coast/surf", true, true}};
    // Every state of a thing is its own object, and the later ones start switched off. The fallen
    // coconut and the opened one share the box {130, 528, 90, 82}, so exchanging them does not
    // make the nut jump. The last number rises from 1 for fixed scenery such as the ship to 6 for
    // a tool in use, which keeps the swinging oar, sword and axe above what they strike.
    l.objects = {
        WayOut("way_to_palm_glove", {890, 420, 134, 205}, Look::Path),
        Thing("ship_foreground", {360, 250, 420, 260}, Look::Boat, "HOLED SHIP", 1),
        Off(Thing("ship_foreground_fixed", {360, 250, 420, 260}, Look::Boat, "MENDED SHIP", 1)),
        // The mended ship's spare rigging: lying on the sand once the hull is mended.
        Off(Thing("ropes_fixed", {250, 600, 120, 60}, Look::Rope, "ROPE", 3)),
        // Set on the mended ship's mast: drawn in the ship's own box, so that it hangs from its yard.
        Off(Thing("sail_2", {360, 250, 420, 260}, Look::Sail, "SET SAIL", 2)),
        Thing("palm", {40, 40, 180, 420}, Look::Tree, "TALL PALM", 1),
        Thing("coconut", {120, 70, 60, 60}, Look::Fruit, "WHOLE COCONUT", 3),
        Hidden(Animated(Cells(Thing("use_oar", {90, 60, 160, 160}, Look::Wood, "OAR", 6), 4),
                        kAnimations + "coast/use_oar.anm", false)),
        Hidden(Cells(Thing("coconut_in_hit_by_oar", {110, 80, 80, 200}, Look::Fruit, "WHOLE COCONUT", 5), 4)),
        Off(Thing("coconut_on_ground", {130, 528, 90, 82}, Look::Fruit, "WHOLE COCONUT", 3)),
        Off(Thing("coconut_after_knife", {130, 528, 90, 82}, Look::Cup, "OPEN COCONUT", 3)),
        Hidden(Animated(Cells(Thing("sword_open_coconut", {110, 480, 140, 120}, Look::Sword, "SWORD", 6), 4),
                        kAnimations + "coast/sword_open_coconut.anm", false)),
        Hidden(Animated(Cells(Thing("use_axe", {110, 480, 140, 120}, Look::Axe, "AXE", 6), 4),
                        kAnimations + "coast/use_axe.anm", false)),
        Still(Thing("fireplace", {726, 520, 150, 80}, Look::Fire, "FIREPLACE", 1)),
        Off(Thing("boiler_on_right_place", {746, 450, 110, 100}, Look::Vat, "BOILER", 3)),
        Off(Thing("boiled_crabs", {756, 440, 90, 60}, Look::Food, "BOILED CRABS", 4)),
        // The ship's old tool chest, washed ashore: nothing in it a player would take for boards.
        Thing("wreckage", {560, 520, 160, 80}, Look::Wreckage, "BROKEN SEA CHEST", 2),
        Ground(Thing("boiler", {300, 570, 100, 80}, Look::Vat, "BOILER")),
        Ground(Thing("oar_ep4", {440, 600, 180, 40}, Look::Wood, "OAR")),
    };
    // Wherever a call needs two new texts they are first taken into locals. C++ does not fix the
    // order in which the arguments of one call are evaluated, so two requests to the text book
    // inside one call could run in either order. As separate statements they run in the order
    // written, whatever the compiler. A local also lets several zones share one text, as the three
    // ship zones do.
    const int shipMouse = t("The ship");
    const int palmGroveMouse = t("The palm grove");
    const int palmGroveHelp = t("There is nothing more for me in the palm grove.");
    const int fireplaceMouse = t("The fireplace");
    const int fireplaceHelp = t("A fire to cook on, but nothing to cook in.");
    const int boilerMouse = t("The boiler");
    const int boilerHelp = t("The water boils. Something to eat would go in here.");
    const int coconutPalmMouse = t("A palm with a coconut");
    const int coconutPalmHelp = t("The coconut hangs too high to reach.");
    const int coconutMouse = t("A coconut");
    const int coconutHelp = t("The shell is hard. A blade would open it.");
    const int mastMouse = t("The mast");
    const int mastHelp = t("The mast is bare. The ship needs a sail.");
    const int wreckageMouse = t("A broken sea chest");
    const int wreckageHelp = t("The old sea chest is empty now, its boards split and rotten.");
    // Zones that follow each other lie over the same picture, and the later ones start closed. The
    // dummy, the repair zone and the repaired ship share {360, 250, 420, 260}. The sail's zone
    // keeps the bottom edge, 250 + 260 = 60 + 450 = 510, but starts 190 higher to take in the
    // mast. The coconut zone accepts the sword or the axe, which is why there is a picture in use
    // for both. The way to the grove has a closed double that only explains why there is no more
    // to do there.
    l.zones = {
        Way("to_palm_glove", {952, 430, 72, 190}, kPalmGrove, "move_right", t("To the palm grove")),
        Closed(Click("to_palm_glove_fake", {952, 430, 72, 190}, palmGroveMouse, palmGroveHelp, "move_right")),
        Way("to_coast_increase_dialog", {560, 520, 160, 80}, kCoastCloseUp, "magnifier",
            t("A broken sea chest")),
        // Once the tools are taken out of it, the chest only says why it stays.
        Click("wreckage_text", {560, 520, 160, 80}, wreckageMouse, wreckageHelp, "eye"),
        Takes("to_use_boiler", {726, 450, 150, 150}, {"boiler"}, fireplaceMouse, fireplaceHelp,
              kSounds + "coast/put_boiler"),
        Closed(Takes("to_use_crabs", {726, 440, 150, 160}, {"crabs"}, boilerMouse, boilerHelp,
                     kSounds + "coast/crabs")),
        Closed(Click("to_take_boiled_crabs", {726, 440, 150, 160}, t("Boiled crabs"))),
        Takes("to_use_oar_ep4", {40, 40, 180, 260}, {"oar_ep4"}, coconutPalmMouse, coconutPalmHelp,
              kSounds + "coast/hit_palm"),
        Closed(Takes("to_use_sword_ep4", {120, 520, 110, 100}, {"sword_ep4", "ax_ep4"}, coconutMouse,
                     coconutHelp)),
        Closed(Click("to_take_coconut", {120, 520, 110, 100}, t("An open coconut"))),
        Click("to_repair_ship_dummy", {360, 250, 420, 260}, shipMouse,
              t("The hull is holed. The men are too hungry to mend it now."), "eye"),
        Closed(Takes("to_repair_ship", {360, 250, 420, 260}, {"boards_ep4"}, shipMouse,
                     t("The hull is holed. Boards would close it."))),
        Closed(Click("to_repaired_ship", {360, 250, 420, 260}, shipMouse,
                     t("The hull is whole again. The ship still has no sail."), "eye")),
        Closed(Takes("to_use_sail_ep4", {360, 60, 420, 450}, {"sail_ep4"}, mastMouse, mastHelp,
                     kSounds + "coast/sail")),
    };
    // The name given here has to be that of a zone in the list, and the list has to be complete
    // before the call. The call must also come before the level is pushed, since push_back stores
    // a copy and later changes to the local level would not reach the episode.
    l.zones = WaysLast(l.zones, {"to_palm_glove"});
    e.levels.push_back(l);

    // The chest seen close, on the sand, the tools in it.
    Level c = CloseUp(kCoastCloseUp, kBeach, t("The broken sea chest"));
    // The close-up has its own coordinates. The chest spans x 78 to 522 and y 176 to 390, and the
    // tools lie inside it: the axe starts at x 110, the sword ends at x 490 and the saw ends at y
    // 346. The three tools carry the names of their items, and the hints look for them in this
    // level, not on the coast.
    c.objects = {
        Still(Thing("broken_planks", {78, 176, 444, 214}, Look::Box, "OPEN BROKEN SEA CHEST", 1)),
        Ground(Thing("ax_ep4", {110, 226, 170, 80}, Look::Axe, "AXE")),
        Ground(Thing("sword_ep4", {290, 250, 200, 56}, Look::Sword, "SWORD")),
        Ground(Thing("saw_ep4", {190, 282, 200, 64}, Look::Saw, "SAW")),
    };
    e.levels.push_back(c);
}

// Builds one level that is visited for two reasons: first the crabs, later the boards. The felling
// zones and the way to the canyon start closed, so on the first visit there are only the crabs to
// take, and the path inland gives its reason for waiting.
void PalmGrove(Episode& e, TextBook& t) {
    Level l = Walking(kPalmGrove, kGrove, t("The palm grove"), kMusic);
    l.sounds = {{"birds", kSounds + "palm_glove/birds", false, false, 6, 14}};
    // Gathered in a local list because the crabs are added by the loop below. The fronds are
    // separate objects, two on the first palm and three on the second, so they can be moved one by
    // one. Palms, logs and boards are the three states of the same wood, with the last two
    // switched off at first.
    std::vector<Object> objects = {
        WayOut("way_to_coast", {0, 410, 130, 220}, Look::Path),
        WayOut("way_to_canyon", {900, 370, 124, 260}, Look::Path),
        Thing("palms", {420, 40, 360, 460}, Look::Tree, "PALMS", 1),
        Thing("frontpalm_1_list_1", {423, 34, 220, 124}, Look::Plant, "PALM FRONDS", 3),
        Thing("frontpalm_1_list_2", {443, 44, 180, 100}, Look::Plant, "PALM FRONDS", 3),
        Thing("frontpalm_2_list_1", {636, 75, 220, 124}, Look::Plant, "PALM FRONDS", 3),
        Thing("frontpalm_2_list_2", {656, 85, 180, 100}, Look::Plant, "PALM FRONDS", 3),
        Thing("frontpalm_2_list_3", {666, 94, 160, 90}, Look::Plant, "PALM FRONDS", 3),
        Hidden(Animated(Cells(Thing("use_axe", {520, 300, 160, 160}, Look::Axe, "AXE", 6), 4),
                        kAnimations + "palm_glove/use_axe.anm", false)),
        Off(Thing("logs", {420, 480, 360, 90}, Look::Wood, "PALM LOGS", 2)),
        Hidden(Animated(Cells(Thing("use_saw", {520, 420, 160, 140}, Look::Saw, "SAW", 6), 4),
                        kAnimations + "palm_glove/use_saw.anm", false)),
        Off(Thing("boards_ep4", {460, 500, 280, 70}, Look::PalmBoards, "PALM BOARDS", 2)),
    };
    // The crabs walk the sand between their waypoints; each one taken is a part of the catch.
    const Box crabs[5] = {
        {120, 430, 84, 56}, {300, 500, 84, 56}, {780, 450, 84, 56}, {820, 540, 84, 56}, {600, 560, 84, 56}};
    // The index runs from 0 to 4 but the names from crab_1 to crab_5. The same five names stand in
    // the parts of the crabs item and are built again by the loop in Hints, so a change in the
    // number of crabs has to be made in the array, in both loops and in the item.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        objects.push_back(Ground(Thing("crab_" + n, crabs[i], Look::Crab, "CRAB", 4)));
        // Each crab keeps to its own stretch of sand: out along the beach, a step down to the water
        // line and back, resting a few seconds at each stop.
        const float x = static_cast<float>(crabs[i].x + crabs[i].w / 2);
        const float y = static_cast<float>(crabs[i].y + crabs[i].h / 2);
        // The first two crabs walk right and the other three left, away from the exits. Crab 1 has
        // its centre at 120 + 42 = 162 and goes to x 252, then back to 207. Crab 4 starts at 820 +
        // 42 = 862 and goes to 772, then 817. With a positive reach it would come to 952, inside
        // the zone of the canyon path, which begins at 924.
        const float reach = i < 2 ? 90.0f : -90.0f;
        // The walker is tied to its object by the shared name crab_1 to crab_5, and it names a
        // separate picture for resting, crab_stay_1 to crab_stay_5. The hints list both names, so
        // renaming the resting picture here means renaming it there too. The waypoint list starts
        // empty and is filled by the loop below.
        Walker walker{"crab_" + n, "data/levels/ep_4/palm_glove/crab_" + n + ".xml", "crab_stay_" + n, {}};
        // Only the first pair names its type: the type of the whole list is deduced from it, and
        // the bare braces after it are converted to that type. The first offset is zero, so the
        // walk begins at the centre of the crab's box. For crab 1 the stops are (162, 458), (252,
        // 468) and (207, 488).
        for (const auto& [ox, oy] : {std::pair{0.0f, 0.0f}, {reach, 10.0f}, {reach / 2, 30.0f}})
            walker.waypoints.push_back({x + ox, y + oy, 30, 16, 10, 25, 2, 6});
        l.walkers.push_back(walker);
    }
    // Has to follow the loop, because this copies the list and crabs added afterwards would be
    // lost.
    l.objects = objects;
    const int palmsMouse = t("Tall palms");
    const int pathInlandMouse = t("A path inland");
    const int pathInlandHelp = t("The crew comes first. The ship must be mended before I go exploring.");
    const int sawMouse = t("Palm logs");
    const int sawHelp = t("The logs are too thick for the hull. Sawn into boards they would serve.");
    // The way to the canyon and its dummy share one box: the way starts closed and the dummy
    // answers the click until they are exchanged. The axe zone covers the palms down to y 500 and
    // the saw zone the logs from y 480, so they would overlap in a strip 20 high if both were
    // open.
    l.zones = {
        Way("to_coast", {0, 420, 110, 210}, kCoast, "move_left", t("Back to the coast")),
        Closed(Way("to_canyon", {924, 380, 100, 250}, kCanyon, "move_right", t("To the canyon"))),
        Click("to_canyon_dummy", {924, 380, 100, 250}, pathInlandMouse, pathInlandHelp, "move_right"),
        Closed(Takes("to_use_ax_ep4", {420, 40, 360, 460}, {"ax_ep4"}, palmsMouse,
                     t("Good straight trunks. An axe would fell them."), kSounds + "palm_glove/chop")),
        Closed(Takes("to_use_saw_ep4", {420, 480, 360, 90}, {"saw_ep4"}, sawMouse, sawHelp,
                     kSounds + "palm_glove/saw")),
    };
    l.zones = WaysLast(l.zones, {"to_coast"});
    e.levels.push_back(l);
}

// The canyon is one chain: the loose rocks start the landslide, the buried path calls for a climb,
// the sword cuts the bamboo, the rope ties it and the ladder goes against the cliff. At the start
// only the way back and the loose rocks are open. The rope lies on the coast and appears once the
// hull is mended, so the chain cannot be finished before that repair.
void Canyon(Episode& e, TextBook& t) {
    Level l = Walking(kCanyon, kGorge, t("The canyon"), kMusic);
    l.sounds = {{"wind", kSounds + "canyon/wind", true, true}};
    // The ladder is two objects: ladder_ep4 is the tied bundle on the ground that the player picks
    // up, and ladder is the one standing against the cliff. Mixing up the names would switch on
    // the wrong picture.
    std::vector<Object> objects = {
        WayOut("way_to_palm_glove", {0, 515, 124, 120}, Look::Path),
        Thing("cliff", {360, 40, 320, 420}, Look::Cliff, "CLIFF", 1),
        Thing("loose_rocks", {420, 20, 200, 120}, Look::LooseRocks, "LOOSE ROCKS", 2),
        Off(Thing("landslide_stones", {300, 380, 420, 200}, Look::Landslide, "LANDSLIDE", 3)),
        Thing("bamboo_1", {780, 119, 60, 440}, Look::BambooStalk, "BAMBOO STALK", 2),
        Thing("bamboo_2", {850, 139, 60, 420}, Look::BambooStalk, "BAMBOO STALK", 2),
        Thing("yang_bamboo", {920, 218, 60, 340}, Look::BambooStalk, "BAMBOO STALK", 2),
        Hidden(Animated(Cells(Thing("use_sword_bamboo", {760, 300, 160, 160}, Look::Sword, "SWORD", 6), 4),
                        kAnimations + "canyon/use_sword_bamboo.anm", false)),
        Off(Thing("bamboo_on_ground", {700, 560, 300, 60}, Look::CutBamboo, "CUT BAMBOO", 3)),
        Off(Thing("ladder_ep4", {825, 560, 50, 60}, Look::Plain, "LADDER", 3)),
        Off(Still(Thing("ladder", {470, 80, 100, 380}, Look::Ladder, "LADDER", 4))),
    };
    // The first rock has no number in its name and the others run from falling_rock2 to
    // falling_rock7. They stand 55 apart and are 70 wide, so neighbours overlap by 15. The
    // remainder by 3 staggers the heights: rocks 1, 2 and 3 start at y 60, 80 and 40, and then the
    // pattern repeats.
    for (int i = 1; i <= 7; ++i)
        objects.push_back(
            Hidden(Cells(Thing(i == 1 ? std::string("falling_rock") : "falling_rock" + std::to_string(i),
                               {300 + 55 * i, 40 + 20 * (i % 3), 70, 60}, Look::Rock, "ROCK", 5),
                         4)));
    l.objects = objects;
    const int cliffMouse = t("A steep cliff");
    const int fallenStonesMouse = t("Fallen stones");
    const int fallenStonesHelp = t("The path is buried. I must climb the cliff instead.");
    const int bambooMouse = t("Bamboo");
    const int bambooHelp = t("Strong, straight stalks. A blade would cut them.");
    const int cutBambooMouse = t("Cut bamboo");
    const int cutBambooHelp = t("Tied together, these stalks would make a ladder.");
    // One zone takes the sword for the whole bamboo: x 780 to 980 spans the three stalks, the last
    // of which ends at 920 + 60. The way up is the ladder's box widened by 5 on both sides and
    // raised by 10, which makes it easier to hit. The rope's zone is spelled with ep_4 while its
    // item is rope_ep4, and the hint has to repeat both spellings.
    l.zones = {
        Way("to_palm_glove", {0, 525, 94, 105}, kPalmGrove, "move_left", t("Back to the palm grove")),
        Click("to_start_landslide", {420, 20, 200, 120}, t("Loose rocks"), 0, "hand"),
        Closed(
            Click("to_landslide_stones", {300, 380, 420, 200}, fallenStonesMouse, fallenStonesHelp, "eye")),
        Closed(Takes("to_use_sword_bamboo", {780, 119, 200, 440}, {"sword_ep4"}, bambooMouse, bambooHelp,
                     kSounds + "canyon/cut_bamboo")),
        Closed(Takes("to_use_rope_ep_4", {700, 560, 220, 60}, {"rope_ep4"}, cutBambooMouse, cutBambooHelp)),
        Closed(Takes("to_use_ladder_ep4", {360, 40, 320, 420}, {"ladder_ep4"}, cliffMouse,
                     t("Too steep to climb with bare hands."))),
        Closed(Way("to_forest", {465, 70, 110, 390}, kForest, "move_up", t("Up the ladder to the forest"))),
    };
    e.levels.push_back(l);
}

// Builds the forest and the fountain close-up. The forest and the palace depend on each other: the
// missing spout piece lies in the palace courtyard, and the bone for the lion there comes from the
// monkeys here. The way to the palace therefore has to be open before the fountain is mended, or
// the player could not fetch the piece.
void Forest(Episode& e, TextBook& t) {
    Level l = Walking(kForest, kWoods, t("The forest"), kMusic);
    // The starting jet and the looping jet share the fountain's box, so one can take over from the
    // other in place. The monkey that drinks stands at x 660, exactly where the fountain's box
    // ends at 360 + 300. The names spell the fountain in different ways, fontan here and fontain
    // in the item, and have to be copied as they are.
    l.objects = {
        WayOut("way_to_canyon", {0, 420, 180, 210}, Look::StepsDown),
        WayOut("way_to_circ_palace", {860, 430, 164, 200}, Look::Path),
        // Dry and broken until it is mended: the spout piece, the pool and the stream are each drawn
        // in the fountain's own box, over it, where they belong on it.
        Thing("fountain", {360, 220, 300, 280}, Look::Wall, "BROKEN FOUNTAIN", 1),
        Off(Thing("fragment_fountain", {360, 220, 300, 280}, Look::RollPart, "SPOUT ON FOUNTAIN", 2)),
        Off(Still(Thing("water", {360, 220, 300, 280}, Look::Water, "FOUNTAIN POOL", 2))),
        Off(Cells(Thing("fontan_water_loop", {360, 220, 300, 280}, Look::Water, "FOUNTAIN JET", 3), 4)),
        Hidden(Cells(Thing("fontan_water_start", {360, 220, 300, 280}, Look::Water, "FOUNTAIN JET", 3), 4)),
        Thing("tree_with_monkeys", {720, 20, 280, 420}, Look::Tree, "TREE", 1),
        Off(Cells(Thing("monkey_1_hit_bone", {780, 120, 120, 120}, Look::Monkey, "MONKEY", 3), 4)),
        Off(Thing("bone_for_hits", {800, 200, 80, 40}, Look::Plain, "BONE", 4)),
        Hidden(Cells(Thing("monkey_1_drop_bone", {780, 120, 120, 120}, Look::Monkey, "MONKEY", 3), 4)),
        Hidden(Thing("monkey_1_drink_water", {660, 380, 120, 120}, Look::Monkey, "MONKEY", 3)),
        Off(Thing("bone_ep4", {760, 560, 90, 50}, Look::Plain, "BONE", 3)),
    };
    const int monkeysMouse = t("Monkeys");
    const int monkeysHelp = t("The monkey plays with the bone, high out of reach.");
    l.zones = {
        Way("to_canyon", {0, 430, 170, 195}, kCanyon, "move_left_down", t("Down to the canyon")),
        Way("to_circ_palace", {880, 440, 144, 190}, kPalace, "move_right", t("To the palace")),
        Way("to_fountain_increase", {360, 220, 300, 280}, kFountainCloseUp, "magnifier",
            t("An old fountain")),
        Closed(Click("to_monkeys", {720, 20, 280, 420}, monkeysMouse, monkeysHelp, "eye")),
    };
    l.zones = WaysLast(l.zones, {"to_canyon"});
    e.levels.push_back(l);

    Level c = CloseUp(kFountainCloseUp, kWoods, t("The old fountain"));
    // The mended spout exists twice: as fragment in this close-up and as fragment_fountain in the
    // wide view of the forest. Setting the piece in has to switch on both, or the two views would
    // disagree. The broken spout, the mended one and the zone below share a single box.
    c.objects = {
        Thing("fountain_spout", {160, 100, 280, 260}, Look::Wall, "BROKEN SPOUT", 1),
        Off(Thing("fragment", {160, 100, 280, 260}, Look::RollPart, "SPOUT ON COLUMN", 2)),
    };
    const int repairFountainMouse = t("A broken fountain");
    const int repairFountainHelp = t("A piece of the spout is missing.");
    c.zones = {
        Takes("to_repair_fountain", {160, 100, 280, 260}, {"fontain_part_ep4"}, repairFountainMouse,
              repairFountainHelp, kSounds + "forest/put_part"),
    };
    e.levels.push_back(c);
}

// The doors have three zones over one box, used one after another: the refusal while the lion
// stands guard, the talk before the doors, then the way inside. Only the first is open at the
// start. Before the last opens, the spout piece goes from here to the forest and the bone comes
// back.
void Palace(Episode& e, TextBook& t) {
    Level l = Walking(kPalace, kCourtyard, t("Circe's palace"), kMusic);
    // The lion walking off has a box 60 wider on both sides than the resting head, x 600 to 920
    // against 660 to 860. The stolen bone lies within the monkey's box and has the same last
    // number, 5.
    l.objects = {
        WayOut("way_to_forest", {0, 380, 140, 250}, Look::Doorway),
        Still(Thing("palace_doors", {380, 120, 260, 360}, Look::Door, "DOORS", 1)),
        Thing("lion_head", {660, 300, 200, 180}, Look::Lion, "LION", 3),
        Thing("lion_roar", {680, 260, 160, 60}, Look::Plain, "ROAR", 4),
        Hidden(Thing("lion_walk_away", {600, 300, 320, 180}, Look::LionWalking, "LION", 3)),
        Hidden(Cells(Thing("monkey_steals_the_bone", {100, 80, 200, 200}, Look::Monkey, "MONKEY", 5), 4)),
        Hidden(Thing("bone", {160, 220, 80, 40}, Look::Plain, "BONE", 5)),
        Ground(Thing("fontain_part_ep4", {170, 556, 104, 78}, Look::SpoutCap, "FOUNTAIN SPOUT PIECE")),
        Ground(Thing("jug_wine_ep4", {860, 560, 70, 90}, Look::Amphora, "JUG")),
    };
    const int doorsMouse = t("The palace doors");
    const int boneMouse = t("A lion");
    const int boneHelp = t("A hungry lion. It would like something to chew.");
    // The lion's zone begins at x 660 and the doors end at x 640, so offering the bone and trying
    // the doors never compete for one click. The talk zone is given no help text, since a click on
    // it goes on with the story.
    l.zones = {
        Way("to_forest", {0, 400, 130, 225}, kForest, "move_left", t("Back to the forest")),
        Click("to_locked_doors", {380, 120, 260, 360}, doorsMouse,
              t("A lion guards the doors. It will not let me pass."), "move_up"),
        Takes("to_use_bone_ep4", {660, 260, 200, 220}, {"bone_ep4"}, boneMouse, boneHelp),
        Closed(Click("to_dialog_before_circ_doors", {380, 120, 260, 360}, doorsMouse)),
        Closed(Way("to_palace_inside", {380, 120, 260, 360}, kInside, "move_up", t("Into the palace hall"))),
    };
    l.zones = WaysLast(l.zones, {"to_forest"});
    e.levels.push_back(l);
}

// Builds the hall and the great wall behind it. In the hall the wine is poured into the goblet and
// given to Circe, after which her own zone leads on to the identification. The round table then
// uncovers the hiding place. The wall is where the three carved parts come together, and also
// where the sail lies.
void Inside(Episode& e, TextBook& t) {
    Level l = Walking(kInside, kHall, t("Circe's hall"), kMusic);
    // The second carved part is not switched off, only covered. It spans x 88 to 144 and y 545 to
    // 595, inside the hiding place at x 80 to 200 and y 480 to 600, and its last number is lower,
    // 2 against 3. Moving either box or changing either number could let it show too early.
    l.objects = {
        Animated(Thing("circ_face_talk", {420, 60, 180, 220}, Look::CirceHead, "CIRCE", 2),
                 kAnimations + "palace_inside/circ_face_stay.anm"),
        WayOut("way_to_circ_palace", {640, 480, 384, 150}, Look::StepsOutToCourtyard),
        // The way to the great wall is open from the first: its doors stand open on the dark beyond.
        Still(Thing("circe_doors", {760, 100, 200, 380}, Look::ArchedOpenDoors, "OPEN ARCHED DOORS", 1)),
        Thing("door_puzzle", {80, 480, 120, 120}, Look::Box, "HIDING PLACE", 3),
        // Under the hiding place, in sight once the round table has moved it aside.
        Thing("puzzle_part_2_ep4", {88, 545, 56, 50}, Look::RollPart, "CARVED PART 2", 2),
        Thing("table", {300, 420, 240, 140}, Look::Table, "ROUND TABLE", 3),
        Hidden(Animated(Cells(Thing("use_jug_wine_ep4", {540, 400, 120, 120}, Look::Amphora, "JUG", 6), 4),
                        kAnimations + "palace_inside/use_jug_wine_ep4.anm", false)),
        Hidden(Cells(Thing("use_jug_wine_pouring", {560, 440, 50, 80}, Look::Water, "WINE STREAM", 6), 4)),
        // The goblet by the table: the wine poured, it can be taken. Silver, so that it looks the
        // same empty and full.
        Thing("glass_wine_ep4", {560, 500, 50, 70}, Look::Cup, "SILVER GOBLET", 4),
    };
    const int circeMouse = t("Circe");
    const int jugWineMouse = t("An empty goblet");
    const int jugWineHelp = t("A goblet for a guest. It is empty.");
    // Three ways have names that are easy to confuse: to_circ_table leads to the identification,
    // to_circle_table_minigame to the round table, and to_circ_table_puzzle_part to the hidden
    // object scene. Only the last goes to kTableScene. Circe's box first takes the goblet and
    // later becomes the way to the identification. The table's box is first a plain click that
    // moves the table, and the way that replaces it lies 20 lower.
    l.zones = {
        Way("to_circ_palace", {660, 495, 364, 130}, kPalace, "move_right_down",
            t("Out to the palace courtyard")),
        Closed(Click("to_circ_palace_fake", {660, 495, 364, 130}, t("The way out"), 0, "move_right_down")),
        Way("to_circ_wall", {760, 100, 200, 380}, kWall, "move_right", t("To the great wall")),
        Takes("to_use_jug_wine_ep4", {540, 480, 90, 110}, {"jug_wine_ep4"}, jugWineMouse, jugWineHelp),
        Takes("to_use_glass_wine_ep4", {420, 60, 180, 220}, {"glass_wine_ep4"}, circeMouse,
              t("Circe watches me, smiling. She expects a gift.")),
        Closed(Way("to_circ_table", {420, 60, 180, 220}, kIdentification, "hand", circeMouse)),
        Click("to_move_table_ep4", {300, 420, 240, 140}, t("A heavy table"), 0, "hand"),
        Closed(Way("to_circle_table_minigame", {300, 440, 240, 140}, kRoundTable, "magnifier",
                   t("A round table top"))),
        Closed(Way("to_circ_table_puzzle_part", {60, 460, 160, 160}, kTableScene, "magnifier",
                   t("The hiding place"))),
    };
    e.levels.push_back(l);

    Level wall = Walking(kWall, kHall, t("The great wall"), kMusic);
    // A part has two names: puzzle_part_1 is the picture set in the wall, switched off at first,
    // and puzzle_part_1_ep4 is the piece the player carries. Only the first piece lies here. The
    // second is under the hiding place in the hall and the third is the prize of the hidden object
    // scene.
    wall.objects = {
        WayOut("way_to_palace_inside", {20, 200, 200, 330}, Look::Doorway),
        Thing("wall_relief", {260, 60, 500, 440}, Look::Wall, "CARVED RELIEF", 1),
        Off(Thing("puzzle_part_1", {320, 180, 120, 120}, Look::RollPart, "CARVED PART 1", 2)),
        Off(Thing("puzzle_part_2", {450, 180, 120, 120}, Look::RollPart, "CARVED PART 2", 2)),
        Off(Thing("puzzle_part_3", {580, 180, 120, 120}, Look::RollPart, "CARVED PART 3", 2)),
        Ground(Thing("puzzle_part_1_ep4", {120, 580, 80, 60}, Look::RollPart, "CARVED PART 1")),
        Ground(Thing("sail_ep4", {820, 540, 160, 100}, Look::Sail, "SAIL")),
    };
    const int puzzlePartsMouse = t("Hollows in the carved wall");
    const int puzzlePartsHelp = t("Carved pieces are missing from the wall.");
    // A single zone accepts the three parts, so it does not tie them to an order. It spans x 300
    // to 720 and y 160 to 320, which leaves 20 around the hollows, the last of which ends at 580 +
    // 120 = 700.
    wall.zones = {
        Way("to_palace_inside", {35, 215, 170, 310}, kInside, "move_left", t("Back to the hall")),
        Takes("to_use_puzzle_parts_ep4", {300, 160, 420, 160},
              {"puzzle_part_1_ep4", "puzzle_part_2_ep4", "puzzle_part_3_ep4"}, puzzlePartsMouse,
              puzzlePartsHelp, kSounds + "circ_wall/put_part"),
    };
    e.levels.push_back(wall);
}

// Builds the hidden object scene behind the hiding place. It is handed the third carved part as
// its prize and the hall as the level to return to. The prize has no object in the scene; it comes
// from finishing the list.
void TableScene(Episode& e, TextBook& t) {
    const int thirdPuzzlePartTitle = t("Circe's hiding place");
    const int thirdPuzzlePartFound = t("The third carved piece of the wall.");
    Level l = HiddenObjects(kTableScene, kClutter, thirdPuzzlePartTitle, "puzzle_part_3_ep4",
                            thirdPuzzlePartFound, kInside);
    // The mug and the mug holding the vase share a box, so the finished picture replaces the mug
    // in place. The cloth is scenery: no line of the list asks for it.
    l.objects = {
        Thing("mug", {160, 420, 110, 110}, Look::ClayMug, "CLAY MUG"),
        Thing("vase2", {780, 450, 80, 90}, Look::Amphora, "VASE"),
        Off(Thing("mug_completed", {160, 420, 110, 110}, Look::MugHoldingVase, "MUG HOLDING VASE")),
        Thing("spindle", {420, 160, 140, 40}, Look::Tool, "SPINDLE"),
        Thing("herbs", {620, 240, 110, 80}, Look::Plant, "HERBS"),
        Thing("wand", {300, 580, 160, 30}, Look::Wood, "WAND"),
        Thing("mirror", {820, 160, 90, 90}, Look::Gem, "MIRROR"),
        Thing("necklace", {520, 420, 90, 60}, Look::Ring, "NECKLACE"),
        Still(Thing("cloth", {300, 300, 400, 140}, Look::Cloth, "CLOTH")),
    };
    // The five plain lines name one object each. The last is a combination and names four things:
    // the finished picture, the zone, the object carried and the object it is put on. The zone's
    // name ends in ep3 although this is episode 4, and it has to match the zone below letter for
    // letter.
    l.lines = {
        Find(t("Spindle"), {"spindle"}),
        Find(t("Herbs"), {"herbs"}),
        Find(t("Wand"), {"wand"}),
        Find(t("Mirror"), {"mirror"}),
        Find(t("Necklace"), {"necklace"}),
        Combine(t("Mug and vase"), "mug_completed", "to_use_vase2_on_mug_ep3", "vase2", "mug"),
    };
    // The zone has the mug's own box and is tied to the mug by name, so a moved or renamed mug
    // needs the same change here.
    l.zones = {
        OnObject(Takes("to_use_vase2_on_mug_ep3", {160, 420, 110, 110}, {"vase2"}, t("A mug"), 0), "mug"),
    };
    e.levels.push_back(l);
}

// Builds the five cut scenes, naming for each the level that follows it. The two figures are made
// once and copied into the scenes, so they stand in the same place in each scene they appear in.
// The speaker named with a phrase is the name of an object in that scene.
void CutScenes(Episode& e, TextBook& t) {
    const Object kaldoran = Thing("kaldoran", {80, 200, 220, 420}, Look::Kaldoran, "KALDORAN", 3);
    const Object circe = Thing("circe", {700, 160, 220, 440}, Look::Circe, "CIRCE", 3);
    {
        // Play starts on the coast after this scene. Both sailors stand on the line y 596, 380 +
        // 216 and 392 + 204, which is also the top of the hole in the deck, so changing a sailor's
        // height means moving his top edge as well.
        Level l = CutScene(kStartScene, kSea, kCoast);
        // On the deck of the holed ship: the planks broken in, the starving men by the rail, the island
        // ahead with its smoke.
        l.objects = {
            kaldoran,
            Thing("island", {520, 130, 400, 229}, Look::SmokingIsland, "ISLAND", 1),
            Thing("hole_in_deck", {360, 596, 250, 80}, Look::HoleInDeck, "HOLE IN THE DECK", 2),
            Thing("sailor_left", {650, 380, 96, 216}, Look::Sailor, "SAILOR", 3),
            Thing("sailor_right", {800, 392, 90, 204}, Look::Sailor, "SAILOR", 3),
        };
        l.phrases = {
            Says(t("A green island, and smoke rising from the trees. Someone lives here."), "kaldoran"),
            Says(t("The ship is holed and the men are starving. First we eat, then we mend."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        // Returns to the coast, where the repair was made. The phrases point to the two goals that
        // follow, the sail and the palace.
        Level l = CutScene(kAfterShip, kBeach, kCoast);
        l.objects = {kaldoran, Thing("mended_ship", {420, 240, 420, 260}, Look::Boat, "MENDED SHIP", 1)};
        l.phrases = {
            Says(t("The hull holds. But a ship without a sail goes nowhere."), "kaldoran"),
            Says(t("There is a palace beyond the canyon. Perhaps its mistress can help."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        // Returns to the hall, where the search for the wall's three parts goes on.
        Level l = CutScene(kAfterIdentification, kHall, kInside);
        l.objects = {kaldoran, circe};
        l.phrases = {
            Says(t("You see through my charms, stranger. Few men do."), "circe"),
            Says(t("Then let my men go, and give us a sail."), "kaldoran"),
            Says(t("Mend the wall of my hall first. Its three carved pieces are lost."), "circe"),
        };
        e.levels.push_back(l);
    }
    {
        // Leads to the coast and not back to the hall, so placing the last part takes the player
        // out of the palace. The sail lies on the floor by the wall and has to be picked up before
        // that.
        Level l = CutScene(kAfterPuzzle, kHall, kCoast);
        // The hall's doors stand open on the carved wall, its three pieces back in place.
        l.objects = {kaldoran, circe,
                     Thing("open_doors_on_wall", {380, 190, 264, 370}, Look::OpenDoorsOnWholeWall,
                           "DOORS OPEN ON THE WHOLE WALL", 1)};
        l.phrases = {
            Says(t("The wall is whole and the doors are open. You have kept your word."), "circe"),
            Says(t("Take this potion. In the land of the dead it will serve you."), "circe"),
            Says(t("Now the sail, and the sea."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        // The only scene here that leads out of the episode, and the only one that sets a second
        // destination: the main menu serves until the next episode is listed.
        Level l = CutScene(kEndScene, kSea, kNextEpisode);
        l.nextUntilListed = kMainMenu;
        // On the deck under the filled sail, Circe's island small on the horizon behind.
        l.objects = {kaldoran,
                     Thing("sailing_ship", {600, 90, 200, 500}, Look::MastWithFullSail, "FULL SAIL", 2),
                     Thing("island", {330, 254, 170, 56}, Look::SmokingIsland, "CIRCE'S ISLAND", 1)};
        l.phrases = {
            Says(t("The sail fills. Circe's island falls behind us."), "kaldoran"),
            Says(t("She said the way home runs through the land of the dead."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
}

// Lists what the player can carry. The names have to equal those the zones accept and the hints
// use. The potion is listed although no zone here takes it and no object shows it; Circe hands it
// over in the talk after the wall is mended.
void Items(Episode& e, TextBook& t) {
    // Takes the text book and the episode by reference, so each call adds the caption and the item
    // at once. The parts are optional and are moved into the item, since the lambda has its own
    // copy.
    auto item = [&](const char* name, Look look, const char* label, const char* caption,
                    std::vector<std::string> parts = {}) {
        e.items.push_back({name, look, label, t(caption), std::move(parts)});
    };
    item("boiler", Look::Vat, "BOILER", "Boiler");
    // One item made of five catches: the parts name the crabs that walk the grove, and the coast
    // takes them as the single item crabs.
    item("crabs", Look::Crab, "CRABS", "Crabs", {"crab_1", "crab_2", "crab_3", "crab_4", "crab_5"});
    item("oar_ep4", Look::Wood, "OAR", "Oar");
    item("sword_ep4", Look::Sword, "SWORD", "Sword");
    item("ax_ep4", Look::Axe, "AXE", "Axe");
    item("saw_ep4", Look::Saw, "SAW", "Saw");
    item("boards_ep4", Look::PalmBoards, "PALM BOARDS", "Palm boards");
    // The part is needed because the rope on the sand is called ropes_fixed while the item is
    // rope_ep4. Things whose object and item share a name, such as the boiler, list no parts.
    item("rope_ep4", Look::Rope, "ROPE", "Rope", {"ropes_fixed"});
    item("ladder_ep4", Look::Plain, "LADDER", "Bamboo ladder");
    item("fontain_part_ep4", Look::SpoutCap, "FOUNTAIN SPOUT PIECE", "Piece of a fountain spout");
    item("bone_ep4", Look::Plain, "BONE", "Bone");
    item("jug_wine_ep4", Look::Amphora, "JUG", "Jug of wine");
    item("glass_wine_ep4", Look::Cup, "SILVER GOBLET", "Goblet of wine");
    item("puzzle_part_1_ep4", Look::RollPart, "CARVED PART 1", "Carved piece of the wall");
    item("puzzle_part_2_ep4", Look::RollPart, "CARVED PART 2", "Carved piece of the wall");
    item("puzzle_part_3_ep4", Look::RollPart, "CARVED PART 3", "Carved piece of the wall");
    item("sail_ep4", Look::Sail, "SAIL", "Sail");
    item("circe_potion", Look::Bottle, "POTION", "Circe's potion");
}

// These texts are filed under fixed numbers, unlike the rest, whose numbers the text book returns.
// Nothing here keeps the numbers, so whatever shows the texts has to know them already, and
// changing one would break that link.
void StoryTexts(TextBook& t) {
    // The meal can be eaten in either order. This line is for the crabs eaten first, the next for
    // the coconut first, and the third for when both are done.
    t.At(2504, "The crabs were good. Something to drink would finish the meal.");
    t.At(2509, "Sweet coconut milk. Now something to eat.");
    t.At(2513, "The men have eaten. Now the ship can be mended.");
    t.At(3503, "Circe drinks and smiles. \"Sit at my table, guest.\"");
    // The goals run from 3740 to 3747 in the order they are met, from feeding the crew to leaving
    // for the temple of the dead.
    t.At(3740, "Feed the crew.");
    t.At(3741, "Mend the ship's hull.");
    t.At(3742, "Set a sail on the ship.");
    t.At(3743, "Find the way to the palace.");
    t.At(3744, "Get past the lion.");
    t.At(3745, "Win Circe's favour.");
    t.At(3746, "Mend the wall in Circe's hall.");
    t.At(3747, "Find the temple of the dead.");
}

// The hints in the order the steps are played.
std::vector<Hint> Hints() {
    std::vector<Hint> h = {
        TakeHint("take_boiler_ep4", kCoast, "boiler"),
        UseHint("use_boiler_ep4", kCoast, "boiler", "to_use_boiler"),
    };
    // Placed between the boiler and the fire because the crabs are needed as soon as the water
    // boils. The loop counts from 1, so the names come out as crab_1 to crab_5, as in the grove.
    for (int i = 1; i <= 5; ++i) {
        const std::string crab = "crab_" + std::to_string(i);
        // A resting crab wears its stay picture under that picture's name: the hint finds it by
        // either.
        h.push_back(TakeHint("take_" + crab + "_ep4", kPalmGrove, crab + " crab_stay_" + std::to_string(i)));
    }
    // A hint for using an item names the level, the item and the zone, and these have to match the
    // zone lists above exactly. The order follows the trips between levels: the rope is fetched
    // from the coast after the bamboo is cut, and the spout piece from the palace before the
    // fountain is mended. The coconut could be opened with the axe too, but the hint settles on
    // the sword.
    const std::vector<Hint> rest = {
        UseHint("use_crabs_ep4", kCoast, "crabs", "to_use_crabs"),
        MoveHint("take_boiled_crabs_ep4", kCoast, "to_take_boiled_crabs"),
        TakeHint("take_oar_ep4", kCoast, "oar_ep4"),
        UseHint("use_oar_ep4", kCoast, "oar_ep4", "to_use_oar_ep4"),
        TakeHint("take_sword_ep4", kCoastCloseUp, "sword_ep4"),
        UseHint("use_sword_on_coconut_ep4", kCoast, "sword_ep4", "to_use_sword_ep4"),
        MoveHint("take_coconut_ep4", kCoast, "to_take_coconut"),
        TakeHint("take_ax_ep4", kCoastCloseUp, "ax_ep4"),
        TakeHint("take_saw_ep4", kCoastCloseUp, "saw_ep4"),
        UseHint("use_ax_ep4", kPalmGrove, "ax_ep4", "to_use_ax_ep4"),
        UseHint("use_saw_ep4", kPalmGrove, "saw_ep4", "to_use_saw_ep4"),
        TakeHint("take_boards_ep4", kPalmGrove, "boards_ep4"),
        UseHint("use_boards_ep4", kCoast, "boards_ep4", "to_repair_ship"),
        MoveHint("move_to_start_landslide_ep4", kCanyon, "to_start_landslide"),
        UseHint("use_sword_on_bamboo_ep4", kCanyon, "sword_ep4", "to_use_sword_bamboo"),
        TakeHint("take_rope_ep4", kCoast, "ropes_fixed"),
        UseHint("use_rope_ep4", kCanyon, "rope_ep4", "to_use_rope_ep_4"),
        TakeHint("take_ladder_ep4", kCanyon, "ladder_ep4"),
        UseHint("use_ladder_ep4", kCanyon, "ladder_ep4", "to_use_ladder_ep4"),
        MoveHint("move_to_circ_palace_ep4", kForest, "to_circ_palace"),
        TakeHint("take_fontain_part_ep4", kPalace, "fontain_part_ep4"),
        UseHint("use_fontain_part_ep4", kFountainCloseUp, "fontain_part_ep4", "to_repair_fountain"),
        TakeHint("take_bone_ep4", kForest, "bone_ep4"),
        UseHint("use_bone_ep4", kPalace, "bone_ep4", "to_use_bone_ep4"),
        MoveHint("move_to_circ_dialog_ep4", kPalace, "to_dialog_before_circ_doors"),
        TakeHint("take_jug_wine_ep4", kPalace, "jug_wine_ep4"),
        UseHint("use_jug_wine_ep4", kInside, "jug_wine_ep4", "to_use_jug_wine_ep4"),
        TakeHint("take_glass_wine_ep4", kInside, "glass_wine_ep4"),
        UseHint("use_glass_wine_ep4", kInside, "glass_wine_ep4", "to_use_glass_wine_ep4"),
        MoveHint("move_table_ep4", kInside, "to_move_table_ep4"),
        MoveHint("start_table_minigame_ep4", kInside, "to_circle_table_minigame"),
        TakeHint("take_puzzle_part_2_ep4", kInside, "puzzle_part_2_ep4"),
        MoveHint("move_to_circ_table_ep4", kInside, "to_circ_table_puzzle_part"),
        TakeHint("take_puzzle_part_1_ep4", kWall, "puzzle_part_1_ep4"),
        // The sail before the wall's last part: that part ends the visit to the palace.
        TakeHint("take_sail_ep4", kWall, "sail_ep4"),
        UseHint("use_puzzle_part_1_ep4", kWall, "puzzle_part_1_ep4", "to_use_puzzle_parts_ep4"),
        UseHint("use_puzzle_part_2_ep4", kWall, "puzzle_part_2_ep4", "to_use_puzzle_parts_ep4"),
        UseHint("use_puzzle_part_3_ep4", kWall, "puzzle_part_3_ep4", "to_use_puzzle_parts_ep4"),
        UseHint("use_sail_ep4", kCoast, "sail_ep4", "to_use_sail_ep4"),
    };
    // Appended at the end to keep the order of play: two hints for the boiler, five for the crabs,
    // then these from position 7 on, counting from 0.
    h.insert(h.end(), rest.begin(), rest.end());
    return h;
}

// Assembles the whole episode. The text book is made on the episode itself, so the episode has to
// exist first, and the story texts reach the result only through it. The calls that follow fix the
// order of the levels in the list, and also the order in which texts are requested, so moving one
// call changes both.
Episode Build() {
    Episode e;
    e.number = kEpisode;
    TextBook t(e, OwnTextBase(kEpisode));
    StoryTexts(t);
    Coast(e, t);
    PalmGrove(e, t);
    Canyon(e, t);
    Forest(e, t);
    Palace(e, t);
    Inside(e, t);
    TableScene(e, t);
    CutScenes(e, t);
    Items(e, t);
    // Needs neither the episode nor the text book, since hints carry only names of levels,
    // objects, items and zones.
    e.hints = Hints();
    // Each motion that a level attaches to an object has its entry here. A tool in use that is
    // added to a level needs an entry as well, because the story waits for its motion to end.
    e.animations = {
        {kAnimations + "canyon/camera.anm", Motion::Shake},
        {kAnimations + "dialog_with_circ_on_enter/circ_face_talk.anm", Motion::Talk},
        {kAnimations + "palace_inside/circ_face_stay.anm", Motion::Pulse},
        {kAnimations + "forest/bone_droping.anm", Motion::Fall},
        // Items shown in use: the story plays them once, and the end of the motion frees the board.
        {kAnimations + "coast/use_oar.anm", Motion::Swing},
        {kAnimations + "coast/sword_open_coconut.anm", Motion::Swing},
        {kAnimations + "palm_glove/use_saw.anm", Motion::Swing},
        {kAnimations + "canyon/use_sword_bamboo.anm", Motion::Swing},
        {kAnimations + "palace_inside/use_jug_wine_ep4.anm", Motion::Swing},
        {kAnimations + "coast/use_axe.anm", Motion::Swing},
        {kAnimations + "palm_glove/use_axe.anm", Motion::Swing},
    };
    // Gives each sound file the kind of tone it is made from. The sounds the levels name are all
    // in this list, with the extension added. The rockfall, the creek, the lion and the thieving
    // monkey are named only here, so searching the levels for them finds nothing.
    e.sounds = {
        {kSounds + "coast/surf.ogg", Synth::Wind},
        {kSounds + "coast/put_boiler.ogg", Synth::Clink},
        {kSounds + "coast/crabs.ogg", Synth::Splash},
        {kSounds + "coast/hit_palm.ogg", Synth::Knock},
        {kSounds + "coast/sail.ogg", Synth::Swish},
        {kSounds + "palm_glove/birds.ogg", Synth::Chime},
        {kSounds + "palm_glove/chop.ogg", Synth::Knock},
        {kSounds + "palm_glove/saw.ogg", Synth::Creak},
        {kSounds + "canyon/wind.ogg", Synth::Wind},
        {kSounds + "canyon/rockfall.ogg", Synth::Thud},
        {kSounds + "canyon/cut_bamboo.ogg", Synth::Swish},
        {kSounds + "forest/creek.ogg", Synth::Splash},
        {kSounds + "forest/put_part.ogg", Synth::Clink},
        {kSounds + "circ_palace/lion.ogg", Synth::Voice},
        {kSounds + "circ_palace/lion_1.ogg", Synth::Voice},
        {kSounds + "circ_palace/monkey_steals_bone.ogg", Synth::Voice},
        {kSounds + "circ_wall/put_part.ogg", Synth::Clink},
    };
    return e;
}

} // namespace

// The episode is built on the first call and kept until the program ends, so later calls return
// the same object and the reference stays valid. The build reads the path constants at the top,
// which are filled while the program starts, so the first call belongs after that, from main
// onwards.
const Episode& Episode4() {
    static const Episode episode = Build();
    return episode;
}

} // namespace contentgen::episodes
