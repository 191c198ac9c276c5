// Episode 3, the temple of Helios: the camp on the shore, the broken steps mended with a felled tree
// and swept of leaves, the spider web before the fountain, the two torches of the temple entrance,
// the goat's milk for the snake, the door puzzle, the oblation and the mirrors of the altar, the sun
// key and the key of the altar doors, the branch cut with the sickle and the mirrors dusted. Every
// name below is the name the story's rows use.
#include "tools/content/episodes/DescriptionHelpers.h"

namespace contentgen::episodes {

namespace {

using namespace describe;

// Goes into LevelPath, InnerPath, OwnTextBase and the episode's own number. The search scenes, the
// animation folder and the sound folder below spell out ep_3 themselves, so changing the number
// here alone would leave the episode pointing at two different sets of folders.
constexpr int kEpisode = 3;

// Serves the walking levels and the two cut scenes, which have one folder each. A close-up lies
// inside the folder of the level it opens from and goes through InnerPath instead, while the
// search scenes write their paths out.
std::string L(const std::string& folder) {
    return LevelPath(kEpisode, folder);
}

// These strings are filled by dynamic initialisers, in the order written, as the program starts.
// Build reads them, so Episode3() must not be called from another file's static initialiser, where
// they could still be empty. Levels refer to each other by path: a Way, a hint or a search's way
// back takes the same constant as the level it means.
const std::string kCamp = L("camp");
const std::string kSteps = L("steps_to_temple");
// The folder is spelled before_fontain here, in the close-up's path and under kSounds, but
// before_fountain under kAnimations and in the zone to_before_fountain. Each spelling has to match
// its counterpart elsewhere, so evening them out on one side only would break the link.
const std::string kBeforeFountain = L("before_fontain");
const std::string kFountain = L("fountain");
const std::string kEntrance = L("enter_to_temple");
const std::string kAltar = L("altar");
const std::string kAltarDoors = L("altar_doors");
const std::string kSunCloseUp = InnerPath(kEpisode, "before_fontain", "increase_dialog");
const std::string kLeftTorch = InnerPath(kEpisode, "enter_to_temple", "torch_left_increase");
const std::string kRightTorch = InnerPath(kEpisode, "enter_to_temple", "torch_right_increase");
// The searches come in pairs, two files to one folder: the camp's, the fountain's and the altar's.
// The file name is what tells the two of a pair apart, which is why these paths are written whole.
const std::string kAxScene = "data/levels/ep_3/camp_hos/camp_hos.xml";
const std::string kShieldScene = "data/levels/ep_3/camp_hos/camp_hos_shield.xml";
const std::string kSaucerScene = "data/levels/ep_3/fountain_ho/fountain_ho_saucer.xml";
const std::string kDoorPartScene = "data/levels/ep_3/fountain_ho/fountain_ho_door_puzzle.xml";
const std::string kSunKeyScene = "data/levels/ep_3/altar_ho/altar_ho_sun_key.xml";
const std::string kSickleScene = "data/levels/ep_3/altar_ho/altar_ho_sickle.xml";
const std::string kStartScene = L("start_cut_scene");
const std::string kEndScene = L("end_cut_scene");
const std::string kMainMenu = "data/levels/main_menu/mainmenu.xml";
const std::string kNextEpisode = "data/levels/ep_4/start_cut_scene/start_cut_scene.xml";
const std::string kMusic = "music/demo_stroll.ogg";
const std::string kAnimations = "data/animations/ep_3/";
const std::string kSounds = "sounds/ep_3/";

// A backdrop belongs to a place, not to one level. Searches and close-ups take the backdrop of the
// level they open from: the crates and the armour share kShore with the camp, both torch close-ups
// share kPortico with the entrance. A colour changed here changes in all of them.
const Backdrop kShore = {Scenery::Camp, {0xFF8CB4D8, 0xFFD0B880, 0xFF8A5A30}};
const Backdrop kHill = {Scenery::Temple, {0xFF9CC0E0, 0xFFB8A888, 0xFF6A8A40}};
const Backdrop kCourt = {Scenery::Temple, {0xFFA8C8E8, 0xFFC8B898, 0xFF4A88B8}};
const Backdrop kPortico = {Scenery::Temple, {0xFF3A3440, 0xFF7A6A58, 0xFFE0B050}};
const Backdrop kSanctum = {Scenery::Sanctum, {0xFF2A2430, 0xFF6A5A48, 0xFFF0C060}};
const Backdrop kSea = {Scenery::Sea, {0xFF7AAAD8, 0xFF2E6090, 0xFFF0E0A0}};

// The camp holds both ends of the branch's journey. branch_ep3 is picked up here and used on the
// terrace's web, then the webbed branch comes back to the campfire, where fire_branch_ep3 waits as
// a Hidden object. The axe search is open from the start, the armour search is Closed.
void Camp(Episode& e, TextBook& t) {
    Level l = Walking(kCamp, kShore, t("The camp on the shore"), kMusic);
    l.sounds = {{"surf", kSounds + "camp/surf", true, true}};
    // The last number of a Thing is its layer, higher over lower: the burning branch at 5 shows in
    // front of the fire at 2. A glow sits one layer under what it lights and has to be larger to
    // be seen: the pile's {140, 420, 190, 120} grows by 45 at each side and 50 above and below to
    // {95, 370, 280, 220}.
    l.objects = {
        WayOut("way_to_steps_to_temple", {880, 340, 144, 220}, Look::Path),
        Still(Thing("tents", {60, 127, 280, 230}, Look::Tent, "TENTS", 1)),
        Cells(Thing("campfire", {420, 430, 160, 120}, Look::Fire, "CAMPFIRE", 2), 4),
        Hidden(Thing("fire_branch_ep3", {470, 360, 60, 130}, Look::Fire, "BURNING BRANCH", 5)),
        Thing("supply_crates", {700, 380, 200, 150}, Look::Box, "CRATES", 2),
        Thing("armour_pile", {140, 420, 190, 120}, Look::Chest, "ARMOUR", 2),
        // Lights up behind the pile once the shield has a place at the altar.
        Off(Still(Cells(Thing("armour_pile_glow", {95, 370, 280, 220}, Look::Glow, "LIGHT", 1), 4))),
        Ground(Thing("stone_1", {620, 590, 70, 50}, Look::Rock, "STONE")),
        Ground(Thing("sack_empty_ep3", {330, 580, 90, 80}, Look::Sack, "SACK")),
        Ground(Thing("branch_ep3", {800, 590, 160, 40}, Look::Wood, "BRANCH")),
    };
    // Texts that meet in one call are taken into locals first. C++ leaves the order of a
    // function's arguments open, so two t() calls in one argument list could be numbered
    // differently by another compiler. The elements of a braced list do run left to right, so one
    // t() per zone is fine there. Keep to this pattern when adding zones.
    const int campfireMouse = t("The campfire");
    const int campfireHelp = t("The fire burns well. Something dry would catch its flame.");
    // A zone over a thing repeats that thing's box, as the crates' {700, 380, 200, 150} does, so a
    // picture that moves needs its zone moved with it. An exit's zone is somewhat smaller than its
    // picture but keeps the same outer edge: 880 + 144 and 905 + 119 both give 1024.
    l.zones = {
        Way("to_steps_to_temple", {905, 350, 119, 200}, kSteps, "move_right", t("To the temple steps")),
        Way("to_camp_ho_ax", {700, 380, 200, 150}, kAxScene, "magnifier", t("Supply crates")),
        Closed(
            Way("to_camp_ho_shield", {140, 420, 190, 120}, kShieldScene, "magnifier", t("A pile of armour"))),
        Takes("to_use_branch_on_fire_ep3", {420, 430, 160, 120}, {"branch_with_spiderweb_ep3"}, campfireMouse,
              campfireHelp, kSounds + "camp/light_branch"),
    };
    // This stores a copy, so whatever is set on l after this line does not reach the episode.
    e.levels.push_back(l);
}

// The staircase has three states in turn: fallen in, mended but covered with leaves, and swept.
// Each has its own zone, and only to_broken_steps is open at the start. Between them lie the
// stones set at the tree's foot, the axe on the tree and the six heaps swept into the sack.
void Steps(Episode& e, TextBook& t) {
    Level l = Walking(kSteps, kHill, t("The steps to the temple"), kMusic);
    l.sounds = {{"birds", kSounds + "steps_to_temple/birds", false, false, 6, 14}};
    // A local list, because the loop below still adds the heaps. The broken and the mended steps
    // share one box, so one replaces the other in place. The tree and the two stones set beside it
    // end on the same floor line: 150 + 420 and 525 + 45 both give 570.
    std::vector<Object> objects = {
        WayOut("way_to_camp", {0, 505, 170, 125}, Look::Path),
        Thing("broken_steps", {380, 200, 300, 380}, Look::BrokenSteps, "BROKEN STEPS", 1),
        Off(Still(
            Thing("repaired_steps", {380, 200, 300, 380}, Look::LogMendedSteps, "LOG-MENDED STEPS", 1))),
        // Its foot stands on the temple's floor, where the stones go.
        Thing("tree", {760, 150, 200, 420}, Look::RootedTree, "TEMPLE TREE", 2),
        OnceOver(Thing("use_axe", {740, 330, 140, 140}, Look::SharpAxe, "SHARP AXE", 6),
                 kAnimations + "steps_to_temple/use_axe.anm"),
        // The dust rolls over the leaves as the tree falls and settles; the sack reaches them
        // through it.
        Hidden(
            Still(Cells(Thing("steps_down_dust", {380, 380, 300, 200}, Look::SettlingDust, "DUST", 6), 4))),
        Off(Thing("stone_1_right", {775, 525, 70, 45}, Look::Rock, "STONE", 3)),
        Off(Thing("stone_2_right", {875, 525, 70, 45}, Look::Rock, "STONE", 3)),
        Ground(Thing("stone_2", {120, 560, 70, 50}, Look::Rock, "STONE")),
    };
    // Heap n's picture and both of its zones read the same entry, so they cannot drift apart. All
    // six lie inside the steps' box, which runs from x 380 to 680 and from y 200 to 580: the last
    // heap covers 560 to 660 and 480 to 540.
    const Box leaves[6] = {{400, 220, 100, 60}, {540, 250, 100, 60}, {410, 320, 100, 60},
                           {550, 360, 100, 60}, {420, 440, 100, 60}, {560, 480, 100, 60}};
    // The heaps are there from the start. Layer 3 puts them over the steps, which are at 1 whether
    // broken or mended, and under the dust at 6. The names leaves_0 to leaves_5 are what the zones
    // below attach to.
    for (int i = 0; i < 6; ++i)
        objects.push_back(Thing("leaves_" + std::to_string(i), leaves[i], Look::WetLeaves, "WET LEAVES", 3));
    l.objects = objects;

    // Taken once ahead of the loop, since all twelve heap zones share leavesMouse and six each
    // share the other two. A t() inside the loop would be called again for every heap.
    const int leavesMouse = t("Fallen leaves");
    const int leavesFar = t("I cannot reach the leaves over the broken steps.");
    const int leavesHelp = t("A sack would hold these leaves.");
    const int treeMouse = t("A tall tree");
    std::vector<Zone> zones = {
        Way("to_camp", {0, 515, 150, 112}, kCamp, "move_left", t("Back to the camp")),
    };
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // Each heap accepts all four states of the sack because the player may sweep the heaps in
        // any order, and any of them can be the first, met with an empty sack, or the last, met
        // with sack_leaves_3_ep3. Closed at the start, when the steps are still broken.
        zones.push_back(OnObject(
            Closed(Takes("to_leaves_" + n + "_ep3", leaves[i],
                         {"sack_empty_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3"},
                         leavesMouse, leavesHelp, kSounds + "steps_to_temple/leaves")),
            "leaves_" + n));
        // The heap's second zone, over the same box. This one is open from the start and only
        // explains that the leaves are out of reach, so it is the counterpart of the Closed zone
        // above: one has to give way when the other opens.
        zones.push_back(OnObject(
            Click("to_leaves_dummy_" + n + "_ep3", leaves[i], leavesMouse, leavesFar, "eye"), "leaves_" + n));
    }
    const int stonesMouse = t("The foot of the tree");
    const int stonesHelp = t("Stones here would guide the tree's fall.");
    const int brokenStepsMouse = t("The broken steps");
    const int brokenStepsHelp = t("The steps have fallen in. I cannot climb them like this.");
    const int stepsWithLeavesMouse = t("The mended steps");
    const int stepsWithLeavesHelp = t("Wet leaves cover the steps. They are too slippery to climb.");
    // The tree's two zones end at 150 + 370 = 520, short of its picture's 570, while the stones'
    // zone runs from 515 to 570. The foot of the tree so answers to the stones and the trunk to
    // the axe. The two tree zones share a box, the one that takes the axe being Closed until the
    // stones hold the foot.
    const std::vector<Zone> rest = {
        Takes("to_use_stones_ep3", {790, 515, 140, 55}, {"stone_ep3"}, stonesMouse, stonesHelp,
              kSounds + "steps_to_temple/put_stones"),
        // It takes no item: the axe tried here too early goes back with the text and keeps its hint.
        Click("to_use_tree_no_stones", {760, 150, 200, 370}, treeMouse,
              t("Felled now, it would roll away. Something must hold its foot first."), "use"),
        Closed(Takes("to_use_tree", {760, 150, 200, 370}, {"ax_ep3"}, treeMouse,
                     t("The tree would bridge the broken steps."))),
        Click("to_broken_steps", {380, 200, 300, 380}, brokenStepsMouse, brokenStepsHelp, "eye"),
        Closed(Click("to_steps_with_leaves", {380, 200, 300, 380}, stepsWithLeavesMouse, stepsWithLeavesHelp,
                     "eye")),
        Closed(Way("to_before_fountain", {380, 90, 300, 240}, kBeforeFountain, "move_up",
                   t("Up to the temple terrace"))),
    };
    // Joined on last, which lists the heaps' zones before the steps' zones that cover the same
    // ground.
    zones.insert(zones.end(), rest.begin(), rest.end());
    l.zones = zones;
    e.levels.push_back(l);
}

// The terrace joins the steps, the fountain and the entrance, and none of these ways is Closed. It
// holds two puzzles: the web with the oiler, the torch and the duster behind it, and the sun sign,
// whose close-up takes the sun key and leads to the altar key under the slab.
void BeforeFountain(Episode& e, TextBook& t) {
    Level l = Walking(kBeforeFountain, kCourt, t("The temple terrace"), kMusic);
    l.sounds = {{"water", kSounds + "before_fontain/water", true, true}};
    // Two covers work by layer and size. The web at 4 spans x 380 to 640 and y 160 to 420, over
    // three things at 2: the duster, farthest right, ends at 560 + 70 = 630. The slab at 3 spans x
    // 557 to 677 and y 470 to 600, over the key at 2, which reaches from 562 to 674 and from 505
    // to 553. Moving either thing outside its cover would give it away.
    l.objects = {
        WayOut("way_to_steps_to_temple", {0, 420, 125, 210}, Look::StepsDown),
        WayOut("way_to_fountain", {905, 200, 119, 360}, Look::Doorway),
        WayOut("way_to_enter_to_temple", {130, 300, 220, 320}, Look::Steps),
        // What the web hides lies behind it from the start; tearing the web lets it be taken.
        Thing("oiler_ep3", {400, 300, 70, 70}, Look::Oiler, "OILER", 2),
        Thing("torch_ep3", {480, 250, 50, 140}, Look::Torch, "TORCH", 2),
        Thing("duster", {560, 300, 70, 80}, Look::Feather, "DUSTER", 2),
        Off(Thing("branch_with_spiderweb_ep3", {430, 430, 160, 40}, Look::SpiderWebBranch, "BRANCH IN WEB",
                  3)),
        Thing("web", {380, 160, 260, 260}, Look::Plain, "WEB", 4),
        OnceOver(Thing("use_branch_ep3", {360, 190, 140, 140}, Look::Wood, "BRANCH", 6),
                 kAnimations + "before_fountain/use_branch.anm"),
        // Drawn as its close-up shows it, a sun-shaped hollow: the place a sun fits, unlike the god's
        // bright sun over the great doors.
        Thing("sun_disc_place", {780, 190, 120, 130}, Look::Plain, "EMPTY SUN", 2),
        // Lights up behind the sign once the web is torn and the sign can be looked at.
        Off(Still(Cells(Thing("sun_sign_glow", {745, 160, 190, 190}, Look::Glow, "LIGHT", 1), 4))),
        // The sun set in its hollow, as its close-up shows it once the sun key is in.
        Off(Thing("sun_disc", {780, 190, 120, 130}, Look::Glow, "SUN", 3)),
        Thing("key_ep3", {562, 505, 112, 48}, Look::AltarKey, "ALTAR KEY", 2),
        Thing("secret_door", {557, 470, 120, 130}, Look::HidingSlab, "HIDING PLACE", 3),
        Ground(Thing("clover", {150, 560, 80, 60}, Look::Plant, "CLOVER")),
    };
    const int branchMouse = t("A spider web");
    const int branchHelp = t("A thick web. I would rather not touch it with my hands.");
    // The web's zone has the web's whole box, so it also lies over the oiler, the torch and the
    // duster. The sun sign's close-up is Closed until the web is torn, in step with the glow
    // behind the sign.
    l.zones = {
        Way("to_steps_to_temple", {0, 430, 115, 195}, kSteps, "move_left_down", t("Down the steps")),
        Way("to_fountain", {910, 210, 114, 340}, kFountain, "move_right", t("To the fountain")),
        Way("to_enter_to_temple", {140, 310, 200, 290}, kEntrance, "move_up", t("To the temple entrance")),
        Takes("to_use_branch_ep3", {380, 160, 260, 260}, {"branch_ep3"}, branchMouse, branchHelp,
              kSounds + "before_fontain/tear_web"),
        Closed(Way("to_increase_dialog", {780, 190, 120, 130}, kSunCloseUp, "magnifier", t("The sun sign"))),
    };
    e.levels.push_back(l);

    // The close-up is a level of its own with its own coordinates: the hollow at {780, 190, 120,
    // 130} on the terrace is {200, 120, 200, 200} here. The set sun therefore exists twice, as sun
    // here and as sun_disc on the terrace, and the two have to be shown together.
    Level c = CloseUp(kSunCloseUp, kCourt, t("The sun sign"));
    c.objects = {
        Thing("sun_slot", {200, 120, 200, 200}, Look::Plain, "EMPTY SUN", 1),
        Off(Thing("sun", {200, 120, 200, 200}, Look::Glow, "SUN", 2)),
    };
    const int sunKeyMouse = t("A sun-shaped hollow");
    const int sunKeyHelp = t("Something shaped like the sun fits here.");
    // Of all the zones in the episode only this one takes sun_key_ep3. The altar doors and the
    // great doors answer the key with a text that sends the player here.
    c.zones = {
        Takes("to_use_sun_key_ep3", {200, 120, 200, 200}, {"sun_key_ep3"}, sunKeyMouse, sunKeyHelp),
    };
    e.levels.push_back(c);
}

// The fountain gives three things the other levels wait for: the saucer of milk for the snake, the
// first lock part for the temple door and the offering for the altar. Its goat in turn needs the
// clover from the terrace and the saucer found in the urns.
void Fountain(Episode& e, TextBook& t) {
    Level l = Walking(kFountain, kCourt, t("The fountain"), kMusic);
    l.sounds = {{"fountain", kSounds + "fountain/fountain", true, true}};
    // The near goat is stacked by layer: shadow 2, body 3, hind leg and udder 4, hands 5, finger
    // 6, so the hands pass in front while milking. The shadow has the goat's x and width and is
    // centred on its hooves: 360 + 220 = 580 and 560 + 20 = 580. The two saucers share one box, so
    // swapping them fills the saucer where it stands.
    l.objects = {
        // The basin's foot, the goats' hooves and the saucer stand on the court's floor, in front of
        // the columns' feet.
        Still(Thing("fountain_basin", {430, 386, 240, 190}, Look::Water, "FOUNTAIN", 1)),
        Thing("goat", {760, 415, 180, 160}, Look::Goat, "GOAT", 2),
        Off(Thing("goat_shadow", {520, 560, 260, 40}, Look::GoatShadow, "SHADOW", 2)),
        Off(Thing("goat_near", {520, 360, 260, 220}, Look::Goat, "GOAT", 3)),
        // Over the goat's own hind leg, as the goat draws it.
        Off(Thing("goat_leg", {693, 500, 36, 70}, Look::GoatHindLeg, "HIND LEG", 4)),
        Off(Thing("udder_left", {600, 520, 40, 40}, Look::Udder, "GOAT'S UDDER", 4)),
        Off(Thing("udder_right", {650, 520, 40, 40}, Look::Udder, "GOAT'S UDDER", 4)),
        OnceOver(Thing("hand_left", {560, 490, 80, 80}, Look::KaldoranHand, "HAND", 5),
                 kAnimations + "fountain/milking.anm"),
        OnceOver(Thing("hand_left_finger", {590, 510, 50, 50}, Look::KaldoranHand, "FINGER", 6),
                 kAnimations + "fountain/milking.anm"),
        OnceOver(Thing("hand_right", {660, 490, 80, 80}, Look::KaldoranHand, "HAND", 5),
                 kAnimations + "fountain/milking.anm"),
        Off(Thing("saucer_without_milk", {610, 592, 80, 40}, Look::Cup, "SAUCER", 4)),
        Off(Thing("saucer_with_milk", {610, 592, 80, 40}, Look::Cup, "SAUCER OF MILK", 4)),
        WayOut("way_to_before_fontain", {0, 390, 110, 240}, Look::Doorway),
        Thing("broken_urns", {110, 400, 150, 170}, Look::Amphora, "BROKEN URNS", 2),
        Thing("fallen_column", {260, 495, 180, 80}, Look::FallenColumn, "FALLEN COLUMN", 2),
        // Lights up behind the column once a part of the door puzzle is known to be missing.
        Off(Still(Cells(Thing("fallen_column_glow", {210, 415, 280, 240}, Look::Glow, "LIGHT", 1), 4))),
        Ground(Thing("oblation", {120, 560, 100, 70}, Look::Food, "OFFERING")),
    };
    // The mouse text stays the same while the goat's zones change; the help text tells the player
    // which step is next.
    const int goatMouse = t("A goat");
    // The goat has one zone for each step. The clover's lies on the far goat and is open at the
    // start. The other two share a box around the near goat and are Closed: first the saucer is
    // set down, then a plain click does the milking, with no item and so no help text about one.
    l.zones = {
        Way("to_before_fontain", {0, 400, 100, 228}, kBeforeFountain, "move_left", t("Back to the terrace")),
        Takes("to_use_clover", {760, 415, 180, 160}, {"clover"}, goatMouse,
              t("The goat will not come near. Perhaps something tasty would bring it.")),
        Closed(Takes("to_use_saucer", {520, 360, 260, 260}, {"saucer"}, goatMouse,
                     t("The goat has milk. I need something to catch it in."))),
        Closed(Click("to_use_goat_with_saucer", {520, 360, 260, 260}, goatMouse)),
        Way("to_saucer_ep3", {110, 400, 150, 170}, kSaucerScene, "magnifier", t("Broken urns")),
        Closed(Way("to_door_puzzle_part", {260, 495, 180, 80}, kDoorPartScene, "magnifier",
                   t("A fallen column"))),
    };
    e.levels.push_back(l);
}

// The entrance and its two torch close-ups show the same torches, so a torch lit in a close-up
// needs its counterpart lit here too, along with the light on its side. Behind the dark wait the
// door's lock, which takes two parts, and the snake, which has to be lured from the second part
// with milk.
void Entrance(Episode& e, TextBook& t) {
    Level l = Walking(kEntrance, kPortico, t("The temple entrance"), kMusic);
    // The holders do not start alike. The left one is empty and passes through three pictures in
    // one box: empty, torch set, torch burning. The right one already holds a dry torch and needs
    // only two, since its oil shows in the close-up alone. The burning pictures are at 4 and cover
    // the others at 3.
    l.objects = {
        WayOut("way_to_before_fontain", {0, 420, 150, 210}, Look::StepsDown),
        // Down to the snake at the door's foot, which shows below it.
        Still(Thing("temple_dark", {300, 130, 420, 390}, Look::Smoke, "DARK", 6)),
        Off(Still(Thing("temple_light_left", {180, 150, 260, 420}, Look::Glow, "LIGHT", 1))),
        Off(Still(Thing("temple_light_right", {580, 150, 260, 420}, Look::Glow, "LIGHT", 1))),
        Thing("torch_holder_left", {150, 130, 60, 210}, Look::Sconce, "EMPTY TORCH HOLDER", 3),
        Thing("torch_holder_right", {820, 130, 60, 210}, Look::SconceWithDryTorch, "DRY TORCH IN HOLDER", 3),
        // The torch set in the left holder, standing there unlit until the burning one covers it.
        Off(Thing("enter_to_temple_torch_left_set", {150, 130, 60, 210}, Look::SconceWithDryTorch,
                  "TORCH IN HOLDER", 3)),
        Off(Cells(Thing("enter_to_temple_torch_left", {150, 130, 60, 210}, Look::SconceWithBurningTorch,
                        "BURNING TORCH IN HOLDER", 4),
                  4)),
        Off(Cells(Thing("enter_to_temple_torch_right", {820, 130, 60, 210}, Look::SconceWithBurningTorch,
                        "BURNING TORCH IN HOLDER", 4),
                  4)),
        // The door stands on the temple's floor, its sill where the columns' feet are.
        Thing("doors_closed", {380, 190, 260, 380}, Look::Door, "DOOR", 2),
        Off(Still(Thing("doors_opened", {380, 190, 260, 380}, Look::Gate, "OPEN DOOR", 2))),
        Off(Thing("door_puzle_right_1", {430, 320, 70, 70}, Look::RollPart, "LOCK PART 1", 3)),
        Off(Thing("door_puzle_right_2", {520, 320, 70, 70}, Look::RollPart, "LOCK PART 2", 3)),
        Thing("snake_lies", {420, 520, 180, 80}, Look::Snake, "SNAKE", 4),
        Hidden(Cells(Thing("snake_attack", {420, 520, 180, 80}, Look::Snake, "SNAKE", 4), 4)),
        // The snake leaves the door's part to drink at the saucer, its head over the milk.
        Off(Thing("snake_drink", {345, 540, 180, 80}, Look::Snake, "SNAKE DRINKS", 4)),
        Off(Thing("saucer", {330, 570, 80, 40}, Look::SaucerOfMilk, "SAUCER OF MILK", 3)),
        // The snake guards the second part; the milk makes it worth taking.
        Thing("part_2_door_puzzle", {620, 560, 70, 50}, Look::RollPart, "LOCK PART 2", 2),
    };
    // Shared by the lock and by the dark doorway, so the door reads the same under the mouse in
    // both states.
    const int doorMouse = t("The temple door");
    const int saucerWithMilkMouse = t("A snake");
    const int saucerWithMilkHelp = t("The snake strikes at anything that comes near.");
    // Three zones cover the door's box {380, 190, 260, 380}. At the start only to_altar_dark_ep3
    // is open and asks for light; the lock and the way in are Closed and take over in that order.
    // The lock accepts the two parts in either order, and each keeps its own picture on the door.
    l.zones = {
        Way("to_before_fontain", {0, 430, 140, 195}, kBeforeFountain, "move_left_down",
            t("Down to the terrace")),
        Way("to_torch_left_ep3", {140, 130, 80, 220}, kLeftTorch, "magnifier", t("The left torch holder")),
        Way("to_torch_right_ep3", {810, 130, 80, 220}, kRightTorch, "magnifier", t("The right torch")),
        Takes("to_use_saucer_with_milk", {420, 520, 180, 80}, {"saucer_with_milk"}, saucerWithMilkMouse,
              saucerWithMilkHelp),
        Closed(Takes("to_use_door_puzzle", {380, 190, 260, 380}, {"part_1_door_puzzle", "part_2_door_puzzle"},
                     doorMouse, t("Two parts of the door's lock are missing."),
                     kSounds + "enter_to_temple/put_part")),
        Closed(Way("to_altar", {380, 190, 260, 380}, kAltar, "move_up", t("Into the temple to the altar"))),
        Click("to_altar_dark_ep3", {380, 190, 260, 380}, doorMouse,
              t("It is pitch dark in there. I need light first."), "move_up"),
    };
    e.levels.push_back(l);

    // The two torch close-ups show the same light and sparks once a torch burns.
    auto lit = [](std::vector<Object> objects) {
        // Both additions start Off and have the same names in either close-up, so one pair of
        // names serves both torches. The light is on layer 0, behind the holder at 1, and the
        // sparks at 4 are in front of the burning torch at 3.
        objects.push_back(Off(Cells(Thing("cutting_on", {200, 0, 200, 110}, Look::Sparks, "SPARKS", 4), 4)));
        objects.push_back(
            Off(Still(Thing("enter_to_temple_increase_torch", {40, 20, 520, 420}, Look::Glow, "LIGHT", 0))));
        // The list came in by value, so the caller's braced objects are built straight into the
        // parameter and leave with the two additions at the end.
        return objects;
    };
    // Two steps are needed on this side: the torch goes into the empty holder, then the flame is
    // put to it. The dry torch at 2 and the burning one at 3 have the holder's box, so each later
    // picture covers the one before.
    Level left = CloseUp(kLeftTorch, kPortico, t("The left torch"));
    left.objects = lit({
        Thing("torch_holder", {200, 20, 200, 420}, Look::Sconce, "EMPTY TORCH HOLDER", 1),
        Off(Thing("torch_left", {200, 20, 200, 420}, Look::SconceWithDryTorch, "TORCH IN HOLDER", 2)),
        Off(Still(Thing("torch_1_back_on", {150, 30, 300, 320}, Look::Glow, "GLOW", 1))),
        Off(Cells(Thing("torch_left_on", {200, 20, 200, 420}, Look::SconceWithBurningTorch,
                        "BURNING TORCH IN HOLDER", 3),
                  4)),
        Off(Thing("torch_left_on_cutting", {260, 10, 80, 80}, Look::Sparks, "SPARKS", 4)),
    });
    const int torchMouse = t("An empty torch holder");
    const int torchHelp = t("A torch belongs in this holder.");
    const int fireBranchLeftMouse = t("The torch");
    const int fireBranchLeftHelp = t("The torch waits for a flame.");
    // Both zones have the same box, and the one for the flame is Closed until the torch is in.
    // Before that, the burning branch meets the zone that asks for a torch.
    left.zones = {
        Takes("to_use_torch_ep3", {230, 90, 140, 330}, {"torch_ep3"}, torchMouse, torchHelp),
        Closed(Takes("to_use_fire_branch_left_ep3", {230, 90, 140, 330}, {"fire_branch_ep3"},
                     fireBranchLeftMouse, fireBranchLeftHelp, kSounds + "enter_to_temple/light_torch")),
    };
    e.levels.push_back(left);

    Level right = CloseUp(kRightTorch, kPortico, t("The right torch"));
    // The torch is already in its holder here, so the middle step is oil instead of a torch. The
    // soaked head is a small picture, {265, 150, 70, 80}, laid over the dry torch at 2, and the
    // burning torch at 3 then covers both.
    right.objects = lit({
        Thing("torch_2", {200, 20, 200, 420}, Look::SconceWithDryTorch, "DRY TORCH IN HOLDER", 1),
        Off(Thing("torch_2_oil", {265, 150, 70, 80}, Look::OilSoakedHead, "OIL-SOAKED HEAD", 2)),
        Off(Still(Thing("torch_2_back_on", {150, 30, 300, 320}, Look::Glow, "GLOW", 1))),
        Off(Cells(Thing("torch_2_on", {200, 20, 200, 420}, Look::SconceWithBurningTorch,
                        "BURNING TORCH IN HOLDER", 3),
                  4)),
        Off(Thing("torch_2_on_cutting", {260, 10, 80, 80}, Look::Sparks, "SPARKS", 4)),
    });
    const int oilerMouse = t("A dry torch");
    const int oilerHelp = t("The torch is dry. It needs oil before it will burn.");
    const int fireBranchRightMouse = t("The oiled torch");
    const int fireBranchRightHelp = t("The oiled torch waits for a flame.");
    // The flame takes the same fire_branch_ep3 as the left close-up, so the branch has to stay
    // with the player until both torches burn, whichever is lit first. The two sides' zones end on
    // the same line: 80 + 340 here and 90 + 330 there both give 420.
    right.zones = {
        Takes("to_use_oiler_ep3", {230, 80, 140, 340}, {"oiler_ep3"}, oilerMouse, oilerHelp),
        Closed(Takes("to_use_fire_branch_right_ep3", {230, 80, 140, 340}, {"fire_branch_ep3"},
                     fireBranchRightMouse, fireBranchRightHelp, kSounds + "enter_to_temple/light_torch")),
    };
    e.levels.push_back(right);
}

// Only the two exits, the offering and the lock of the altar doors are open at the start. The
// hints then lead through the five mirrors, the key, the shield, the sickle and two uses of the
// duster, with visits to other levels for the items. Each step's zone is Closed until its turn.
void Altar(Episode& e, TextBook& t) {
    Level l = Walking(kAltar, kSanctum, t("The altar of Helios"), kMusic);
    // Indexed by mirror number less two: places 0 to 4 belong to mirror_2 to mirror_6. Place 5 is
    // the bracket for the shield, which the pictures call mirror_7. The dirt uses the same table,
    // so dirt_left lies over mirror_2's place and dirt_front over the bracket.
    const Box mirrorPlaces[6] = {{80, 120, 80, 100},  {200, 70, 80, 100}, {780, 290, 80, 100},
                                 {900, 120, 80, 100}, {320, 50, 80, 100}, {600, 60, 80, 100}};
    // Has five entries, one fewer than the places on the walls, because the shield never lies on
    // the floor here. Both loops below read it with i - 2.
    const Box onGround[5] = {
        {100, 560, 90, 50}, {240, 600, 90, 50}, {400, 560, 90, 50}, {700, 580, 90, 50}, {860, 560, 90, 50}};
    // The door leaves meet with one unit of overlap: the left ends at 308 + 254 = 562, the right
    // starts at 561. Names follow the story's rows, not the picture: use_axe shows the sickle
    // here, as it shows the axe at the steps. The branch at 4 hangs over mirror_5's place, {900,
    // 120, 80, 100}, and that mirror is drawn behind it at 3.
    std::vector<Object> objects = {
        WayOut("way_to_enter_to_temple", {0, 250, 110, 320}, Look::DaylightDoorway),
        WayOut("way_to_altar_doors", {905, 200, 119, 370}, Look::Doorway),
        // The doors behind the altar slide apart into the doorway's light.
        Still(Thing("altar_doorway", {485, 175, 152, 190}, Look::AltarDoorway, "ALTAR DOORWAY", 1)),
        Thing("altar_stone", {441, 360, 240, 140}, Look::StoneAltar, "ALTAR", 1),
        Off(Thing("altar_after_brunch_cut", {441, 360, 240, 140}, Look::Glow, "LIT ALTAR", 2)),
        Off(Thing("oblation", {511, 330, 90, 60}, Look::Food, "OFFERING", 3)),
        Thing("brunch", {700, 30, 300, 210}, Look::Plant, "BRANCH", 4),
        Off(Still(Thing("light_before_brunch_cut", {580, 30, 200, 320}, Look::Glow, "LIGHT", 1))),
        Off(Still(Thing("light_after_brunch_cut", {480, 30, 320, 420}, Look::Glow, "SUNLIGHT", 1))),
        // Shut, the leaves overlap a little so that no light shows between them.
        // Each leaf's picture reaches as far above it as the leaf is tall, and the left one's far to
        // its left: slid by their middles, the leaves come to rest on either side of the doorway.
        Thing("door_left", {308, 66, 254, 294}, Look::AltarDoorLeft, "ALTAR DOOR LEFT", 2),
        Thing("door_right", {561, 66, 66, 294}, Look::AltarDoorRight, "ALTAR DOOR RIGHT", 2),
        // The bracket stays when its dust is gone; the shield hangs in it.
        Still(Thing("shield_bracket", mirrorPlaces[5], Look::ShieldBracket, "SHIELD BRACKET", 2)),
        Off(Thing("mirror_7", mirrorPlaces[5], Look::BronzeShield, "BRONZE SHIELD", 3)),
        // Lights up at the empty bracket once the five mirrors hang.
        Off(Still(Cells(Thing("shield_bracket_glow", {570, 35, 140, 150}, Look::Glow, "LIGHT", 2), 4))),
        Off(Thing("mirror_7_after_brunch_cut", mirrorPlaces[5], Look::ShiningShield, "SHINING SHIELD", 3)),
        Off(Still(Thing("mirrors_after_brunch_cut", {60, 30, 900, 300}, Look::Glow, "REFLECTIONS", 1))),
        Off(Still(Thing("mirrors_after_brunch_cut_f", {100, 300, 800, 200}, Look::Glow, "REFLECTIONS", 1))),
        Thing("dirt_front", mirrorPlaces[5], Look::BareBracket, "DUSTY BRACKET", 5),
        Thing("dirt_left", mirrorPlaces[0], Look::Smoke, "DIRT", 5),
        OnceOver(Thing("use_axe", {760, 70, 140, 140}, Look::Knife, "SICKLE", 6),
                 kAnimations + "altar/use_sickle.anm"),
        Thing("pile_of_offerings", {120, 380, 160, 120}, Look::OfferingPile, "OFFERINGS", 2),
        // Lights up behind the offerings once the great doors have been seen locked.
        Off(Still(Cells(Thing("offerings_glow", {95, 355, 210, 170}, Look::Glow, "LIGHT", 1), 4))),
        Thing("temple_chests", {700, 410, 180, 130}, Look::Chest, "CHESTS", 2),
        // Lights up behind the chests once the key has opened the way to the keys of Helios.
        Off(Still(Cells(Thing("temple_chests_glow", {675, 385, 230, 180}, Look::Glow, "LIGHT", 1), 4))),
    };
    // Every mirror is two objects, one on the floor and one Off at its place on the wall, so
    // hanging it means swapping them. For i = 6 the index is 4: it lies at {860, 560, 90, 50} and
    // hangs at {320, 50, 80, 100}. A seventh round would read past onGround and land on the
    // shield's bracket.
    for (int i = 2; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        objects.push_back(Off(Thing("mirror_" + n, mirrorPlaces[i - 2], Look::Gem, "MIRROR", 3)));
        objects.push_back(Thing("mirror_" + n + "_from_ground", onGround[i - 2], Look::Gem, "MIRROR", 3));
    }
    l.objects = objects;

    const int altarMouse = t("The altar");
    const int mirrorMouse = t("A mirror on the floor");
    std::vector<Zone> zones = {
        Way("to_enter_to_temple", {0, 260, 100, 260}, kEntrance, "move_left",
            t("Out to the temple entrance")),
        Way("to_altar_doors", {905, 222, 119, 333}, kAltarDoors, "move_right", t("To the great doors")),
    };
    // The zone has the same name as the object it is attached to. All five are plain clicks that
    // need no item, Closed at the start because the offering comes first.
    for (int i = 2; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        zones.push_back(OnObject(Closed(Click("mirror_" + n + "_from_ground", onGround[i - 2], mirrorMouse)),
                                 "mirror_" + n + "_from_ground"));
    }
    // These texts are numbered before the list that uses them, as each zone below needs more than
    // one text in a single call.
    const int keyMouse = t("The doors behind the altar");
    const int keyHelp = t("The doors are locked.");
    // C++ joins neighbouring literals with nothing in between, so each piece has to bring its own
    // space at the break.
    const int sunKeyOnAltarDoors =
        t("This lock wants a plain key. The sun key fits the hollow in the sun sign "
          "out on the terrace.");
    const int shieldMouse = t("An empty bracket");
    const int shieldHelp = t("Something round and polished would hang here.");
    const int duster1Mouse = t("A dusty shield");
    const int duster1Help = t("The shield is too dusty to shine.");
    const int duster2Mouse = t("A dusty mirror");
    const int duster2Help = t("The mirror is too dusty to shine.");
    const int sickleMouse = t("A branch in the window");
    const int sickleHelp = t("The branch keeps the sunlight out.");
    // The key's zone stops at 175 + 185 = 360, exactly where the altar's zone begins, so the doors
    // and the altar do not compete for a click. The shield and the first dusting share the
    // bracket's box, and by the hints the shield comes first. The altar's own box passes from the
    // offering to the text about the mirrors.
    const std::vector<Zone> rest = {
        Takes("to_use_oblation", {441, 360, 240, 140}, {"oblation"}, altarMouse,
              t("An empty altar. The god would expect an offering.")),
        Closed(Click("to_altar_without_mirrors", {441, 360, 240, 140}, altarMouse,
                     t("Light should fall on the altar, but the mirrors lie on the floor."), "eye")),
        Answers(Takes("to_use_key_ep3", {485, 175, 152, 185}, {"key_ep3"}, keyMouse, keyHelp), "sun_key_ep3",
                sunKeyOnAltarDoors),
        Closed(Takes("to_use_shield", mirrorPlaces[5], {"shield"}, shieldMouse, shieldHelp)),
        Closed(Takes("to_use_duster_1", mirrorPlaces[5], {"duster"}, duster1Mouse, duster1Help)),
        Closed(Takes("to_use_duster_2", mirrorPlaces[0], {"duster"}, duster2Mouse, duster2Help)),
        Closed(Takes("to_use_sickle", {700, 30, 300, 210}, {"sickle"}, sickleMouse, sickleHelp,
                     kSounds + "altar/cut_branch")),
        Closed(Way("to_sun_key_ep3", {120, 380, 160, 120}, kSunKeyScene, "magnifier", t("Old offerings"))),
        Closed(Way("to_sickle", {700, 410, 180, 130}, kSickleScene, "magnifier", t("Temple chests"))),
    };
    zones.insert(zones.end(), rest.begin(), rest.end());
    l.zones = zones;
    e.levels.push_back(l);

    // A dead end with one way back, but a needed one: seeing these doors locked is what makes the
    // offerings at the altar light up and leads to the sun key. Nothing here takes an item.
    Level doors = Walking(kAltarDoors, kSanctum, t("The great doors"), kMusic);
    doors.objects = {
        WayOut("way_to_altar", {0, 400, 200, 230}, Look::StepsDown),
        Thing("great_doors", {300, 100, 420, 460}, Look::Gate, "GREAT DOORS", 1),
        Thing("sun_sign", {440, 30, 140, 100}, Look::Glow, "SUN SIGN", 2),
    };
    // The sun over the doors is the god's; the sun key's place is the hollow of the terrace's sun sign.
    const int altarDoorsMouse = t("The great doors");
    const int altarDoorsHelp =
        t("The sun of Helios crowns the great doors, but they have no lock. Out on the "
          "terrace the sun sign has a hollow of that shape: somewhere a sun key must be "
          "hidden.");
    const int sunKeyOnDoors = t("These doors have no lock for it. It has the shape of the hollow in the sun "
                                "sign out on the terrace.");
    // The name to_altar is also used at the entrance. A zone's name is told apart only together
    // with its level, which is why the hints always give both.
    doors.zones = {
        Way("to_altar", {0, 410, 190, 215}, kAltar, "move_left_down", t("Back to the altar")),
        Answers(Click("altar_doors_text", {300, 100, 420, 460}, altarDoorsMouse, altarDoorsHelp, "eye"),
                "sun_key_ep3", sunKeyOnDoors),
    };
    e.levels.push_back(doors);
}

// A hidden-object scene with its things to find and, optionally, two combinations.
void HiddenObjectScenes(Episode& e, TextBook& t) {
    {
        // Each block below builds one search and keeps its own scope, so every one can call its
        // level l. The title and the found text are taken first, since both go into the one
        // HiddenObjects call, together with the item won and the level to return to.
        const int axTitle = t("The supply crates");
        const int axFound = t("An axe, sharp enough to fell a tree.");
        Level l = HiddenObjects(kAxScene, kShore, axTitle, "ax_ep3", axFound, kCamp);
        // A combination needs three objects: the tool, the unfinished thing, and the finished
        // thing, which is Off and has the unfinished one's box. The axe changes to sharp at {420,
        // 300, 140, 60} without moving. Things marked Still, such as the crates, are scenery and
        // appear in no line.
        l.objects = {
            Thing("grindstone", {120, 480, 110, 90}, Look::Grindstone, "GRINDSTONE"),
            Thing("axe", {420, 300, 140, 60}, Look::NickedAxe, "NICKED AXE"),
            Off(Thing("axe_completed", {420, 300, 140, 60}, Look::SharpAxe, "SHARP AXE")),
            Thing("arrows", {700, 520, 140, 40}, Look::Arrow, "ARROWS"),
            Thing("quiver", {805, 205, 100, 160}, Look::EmptyQuiver, "EMPTY QUIVER"),
            Off(Thing("quiver_completed", {805, 205, 100, 160}, Look::Quiver, "FULL QUIVER")),
            Thing("helmet", {260, 140, 110, 90}, Look::Lid, "HELMET"),
            Thing("sandal", {560, 560, 100, 50}, Look::Cloth, "SANDAL"),
            Thing("water_skin", {620, 140, 90, 110}, Look::Sack, "WATER SKIN"),
            Thing("coil_of_cord", {880, 450, 80, 70}, Look::Rope, "CORD"),
            Still(Thing("crates_back", {300, 380, 300, 150}, Look::Box, "CRATES")),
        };
        // A Find line names the object to pick up. A Combine line names, in order, the finished
        // object, the zone, the tool and the target, and each must be spelled as in the objects
        // and zones around it. The tools and targets get no Find line of their own.
        l.lines = {
            Find(t("Helmet"), {"helmet"}),
            Find(t("Sandal"), {"sandal"}),
            Find(t("Water skin"), {"water_skin"}),
            Find(t("Cord"), {"coil_of_cord"}),
            Combine(t("Sharp axe"), "axe_completed", "to_use_grindstone_on_axe_ep3", "grindstone", "axe"),
            Combine(t("Full quiver"), "quiver_completed", "to_use_arrows_on_quiver_ep3", "arrows", "quiver"),
        };
        // Each zone is attached to its target, has the target's box and takes the tool of the
        // matching Combine line. The last argument is 0 where other zones pass a help text.
        l.zones = {
            OnObject(Takes("to_use_grindstone_on_axe_ep3", {420, 300, 140, 60}, {"grindstone"},
                           t("An axe"), 0),
                     "axe"),
            OnObject(Takes("to_use_arrows_on_quiver_ep3", {805, 205, 100, 160}, {"arrows"},
                           t("A quiver"), 0),
                     "quiver"),
        };
        e.levels.push_back(l);
    }
    {
        const int shieldTitle = t("The pile of armour");
        const int shieldFound = t("A bronze shield, polished like a mirror.");
        Level l = HiddenObjects(kShieldScene, kShore, shieldTitle, "shield", shieldFound, kCamp);
        // Head and cat, wings and horse: the small part lies well away from its target so that it
        // has to be found first. The armour heap is only scenery.
        l.objects = {
            Thing("cat", {160, 420, 120, 100}, Look::Cat, "CAT FIGURE"),
            Thing("head_of_cat", {640, 560, 60, 50}, Look::CatHead, "CAT'S HEAD"),
            Off(Thing("cat_completed", {160, 420, 120, 100}, Look::WholeCat, "WHOLE CAT")),
            Thing("pegasus", {460, 200, 150, 120}, Look::Pegasus, "PEGASUS"),
            Thing("wings", {840, 330, 110, 70}, Look::Feather, "WINGS"),
            Off(Thing("pegasus_completed", {460, 200, 150, 120}, Look::WingedPegasus, "WINGED PEGASUS")),
            Thing("greaves", {300, 540, 130, 70}, Look::Plain, "GREAVES"),
            Thing("spear_head", {760, 120, 120, 40}, Look::Arrow, "SPEAR HEAD"),
            Thing("cloak", {80, 160, 130, 90}, Look::GreekCloak, "GREEK CLOAK"),
            Thing("belt", {560, 420, 140, 40}, Look::Rope, "BELT"),
            Still(Thing("armour_heap", {260, 300, 200, 120}, Look::Chest, "ARMOUR")),
        };
        // The zone to_use_head_on_cat_ep2 ends in ep2 although it belongs to this episode. The
        // ending is part of the name, so this line and the zone below have to agree on it.
        l.lines = {
            Find(t("Greaves"), {"greaves"}),
            Find(t("Spear head"), {"spear_head"}),
            Find(t("Cloak"), {"cloak"}),
            Find(t("Belt"), {"belt"}),
            Combine(t("Cat figure"), "cat_completed", "to_use_head_on_cat_ep2", "head_of_cat", "cat"),
            Combine(t("Winged horse"), "pegasus_completed", "to_use_wings_on_pegasus_ep3", "wings",
                    "pegasus"),
        };
        l.zones = {
            OnObject(Takes("to_use_head_on_cat_ep2", {160, 420, 120, 100}, {"head_of_cat"},
                           t("A cat figure"), 0),
                     "cat"),
            OnObject(Takes("to_use_wings_on_pegasus_ep3", {460, 200, 150, 120}, {"wings"},
                           t("A horse figure"), 0),
                     "pegasus"),
        };
        e.levels.push_back(l);
    }
    {
        const int saucerTitle = t("The broken urns");
        const int saucerFound = t("A clay saucer, just right for milk.");
        Level l = HiddenObjects(kSaucerScene, kCourt, saucerTitle, "saucer", saucerFound, kFountain);
        // The full basket and the covered pan use the same looks as their unfinished versions, so
        // it is the label and the name that set the pairs apart. The saucer itself is not among
        // these objects: it comes as the scene's reward.
        l.objects = {
            Thing("basket", {140, 440, 130, 100}, Look::Basket, "BASKET"),
            Thing("persimmon", {720, 520, 60, 60}, Look::Fruit, "PERSIMMON"),
            Off(Thing("basket_completed", {140, 440, 130, 100}, Look::Basket, "FULL BASKET")),
            Thing("saucepan", {520, 260, 130, 90}, Look::Vat, "SAUCEPAN"),
            Thing("lid", {860, 200, 90, 50}, Look::Lid, "LID"),
            Off(Thing("saucepan_completed", {520, 260, 130, 90}, Look::Vat, "COVERED PAN")),
            Thing("ladle_ep3", {320, 160, 130, 40}, Look::Spoon, "LADLE"),
            Thing("olive_branch", {360, 580, 130, 50}, Look::Plant, "OLIVE BRANCH"),
            Thing("oil_lamp", {80, 200, 80, 80}, Look::Jar, "LAMP"),
            Thing("coin", {640, 440, 50, 50}, Look::Coin, "COIN"),
            Still(Thing("urn_shards", {300, 360, 220, 120}, Look::Amphora, "SHARDS")),
        };
        l.lines = {
            Find(t("Ladle"), {"ladle_ep3"}),
            Find(t("Olive branch"), {"olive_branch"}),
            Find(t("Oil lamp"), {"oil_lamp"}),
            Find(t("Coin"), {"coin"}),
            Combine(t("Full basket"), "basket_completed", "to_use_persimmon_on_basket_ep3", "persimmon",
                    "basket"),
            Combine(t("Covered pan"), "saucepan_completed", "to_use_lid_on_saucepan_ep3", "lid", "saucepan"),
        };
        // The persimmon and the lid are the items taken here, the basket and the saucepan the
        // targets the zones hang on. A new combination needs an entry in all three lists of the
        // scene.
        l.zones = {
            OnObject(Takes("to_use_persimmon_on_basket_ep3", {140, 440, 130, 100}, {"persimmon"},
                           t("A basket"), 0),
                     "basket"),
            OnObject(
                Takes("to_use_lid_on_saucepan_ep3", {520, 260, 130, 90}, {"lid"}, t("A saucepan"), 0),
                "saucepan"),
        };
        e.levels.push_back(l);
    }
    {
        const int doorPartTitle = t("Under the fallen column");
        const int doorPartFound = t("A part of the temple door's lock.");
        Level l = HiddenObjects(kDoorPartScene, kCourt, doorPartTitle, "part_1_door_puzzle", doorPartFound,
                                kFountain);
        // The rope differs from the other combinations: the scissors yield two objects.
        // rope_completed takes the rope's box, while piece_of_rope appears beside it, starting at
        // x 360 where the rope ends at 200 + 140 = 340.
        l.objects = {
            Thing("rope", {200, 200, 140, 60}, Look::LongRope, "LONG ROPE"),
            Thing("scissors", {740, 540, 80, 60}, Look::Knife, "SCISSORS"),
            Off(Thing("rope_completed", {200, 200, 140, 60}, Look::CutLongRope, "CUT LONG ROPE")),
            Off(Thing("piece_of_rope", {360, 220, 70, 40}, Look::RopePiece, "PIECE OF ROPE")),
            Thing("needle", {560, 420, 90, 30}, Look::Tool, "NEEDLE"),
            Thing("thread", {100, 560, 80, 60}, Look::Rope, "THREAD"),
            Off(Thing("needle_completed", {560, 420, 90, 30}, Look::Tool, "THREADED NEEDLE")),
            Thing("bronze_mirror", {860, 160, 90, 90}, Look::Gem, "HAND MIRROR"),
            Thing("amulet", {420, 550, 60, 60}, Look::Ring, "AMULET"),
            Thing("chisel_ep3", {640, 160, 130, 40}, Look::Chisel, "CHISEL"),
            Still(Thing("column_drum", {300, 320, 240, 120}, Look::FallenColumn, "FALLEN COLUMN")),
        };
        // The line asks for the piece, so piece_of_rope stands as its finished object, and
        // rope_completed is named by no line. With three finds and two combinations this list is
        // one line shorter than those of the other searches.
        l.lines = {
            Find(t("Hand mirror"), {"bronze_mirror"}),
            Find(t("Amulet"), {"amulet"}),
            Find(t("Chisel"), {"chisel_ep3"}),
            Combine(t("Piece of rope"), "piece_of_rope", "to_use_scissors_on_rope_ep3", "scissors", "rope"),
            Combine(t("Threaded needle"), "needle_completed", "to_use_thread_on_needle_ep3", "thread",
                    "needle"),
        };
        l.zones = {
            OnObject(
                Takes("to_use_scissors_on_rope_ep3", {200, 200, 140, 60}, {"scissors"}, t("A rope"), 0),
                "rope"),
            OnObject(Takes("to_use_thread_on_needle_ep3", {560, 420, 90, 30}, {"thread"}, t("A needle"), 0),
                     "needle"),
        };
        e.levels.push_back(l);
    }
    {
        // A search without combinations: no object starts Off and the level gets no zones. The sun
        // key won here is used on the terrace, two levels away from the altar.
        const int sunKeyTitle = t("The old offerings");
        const int sunKeyFound = t("A golden key shaped like the sun.");
        Level l = HiddenObjects(kSunKeyScene, kSanctum, sunKeyTitle, "sun_key_ep3", sunKeyFound, kAltar);
        l.objects = {
            Thing("golden_cup", {140, 180, 90, 100}, Look::Cup, "GOLDEN CUP"),
            Thing("laurel_wreath", {460, 520, 120, 80}, Look::Plant, "WREATH"),
            Thing("incense_bowl", {760, 300, 110, 70}, Look::Vat, "INCENSE"),
            Thing("figs", {320, 360, 90, 70}, Look::Fruit, "FIGS"),
            Thing("lyre", {860, 420, 100, 120}, Look::Plain, "LYRE"),
            Thing("votive_coin", {600, 160, 50, 50}, Look::Coin, "COIN"),
            Still(Thing("offering_table", {300, 240, 400, 100}, Look::Table, "TABLE")),
        };
        // One line for each object except the table. The labels may differ from the object's name,
        // as with Coin for votive_coin; only the name in braces has to match.
        l.lines = {
            Find(t("Golden cup"), {"golden_cup"}),
            Find(t("Laurel wreath"), {"laurel_wreath"}),
            Find(t("Incense bowl"), {"incense_bowl"}),
            Find(t("Figs"), {"figs"}),
            Find(t("Lyre"), {"lyre"}),
            Find(t("Coin"), {"votive_coin"}),
        };
        e.levels.push_back(l);
    }
    {
        // The last search, again with finds alone. Its sickle is used in the altar level it
        // returns to, so nothing has to be carried elsewhere.
        const int sickleTitle = t("The temple chests");
        const int sickleFound = t("A sickle. It will cut that branch.");
        Level l = HiddenObjects(kSickleScene, kSanctum, sickleTitle, "sickle", sickleFound, kAltar);
        l.objects = {
            Thing("scroll_case", {120, 300, 140, 50}, Look::Scroll, "SCROLL"),
            Thing("bronze_bell", {520, 140, 80, 90}, Look::Cup, "BELL"),
            Thing("priest_staff", {820, 160, 50, 260}, Look::Wood, "STAFF"),
            Thing("sandals", {300, 580, 120, 50}, Look::SandalPair, "PAIR OF SANDALS"),
            Thing("seal_ring", {660, 480, 50, 50}, Look::Ring, "SEAL RING"),
            Thing("oil_flask", {560, 300, 70, 90}, Look::Bottle, "OIL FLASK"),
            Still(Thing("chest_lid", {220, 380, 300, 120}, Look::Chest, "CHEST")),
        };
        // Two lines are written per row here, but they are still read left to right, so the order
        // is scroll, bell, staff, sandals, ring, flask.
        l.lines = {
            Find(t("Scroll"), {"scroll_case"}),  Find(t("Bell"), {"bronze_bell"}),
            Find(t("Staff"), {"priest_staff"}),  Find(t("Sandals"), {"sandals"}),
            Find(t("Seal ring"), {"seal_ring"}), Find(t("Oil flask"), {"oil_flask"}),
        };
        e.levels.push_back(l);
    }
}

void CutScenes(Episode& e, TextBook& t) {
    // One object copied into both scenes, so Kaldoran stands at the same spot in each. Layer 3
    // keeps him in front of everything else there, which is at 1 or 2. His name is also what each
    // phrase gives as its speaker.
    const Object kaldoran = Thing("kaldoran", {80, 200, 220, 420}, Look::Kaldoran, "KALDORAN", 3);
    {
        // The opening scene leads to the camp, so the camp is the first level the player walks in,
        // whatever the order in which Build adds the levels.
        Level l = CutScene(kStartScene, kSea, kCamp);
        l.objects = {
            kaldoran,
            // A ship of the fleet on the water beyond the rail of Kaldoran's own.
            Thing("boat", {580, 340, 280, 170}, Look::GreekShip, "SHIP", 2),
            // The island ahead, its foot in the sea at the horizon, the temple on its hilltop.
            Thing("temple_on_hill", {600, 76, 320, 234}, Look::TempleIsland, "TEMPLE ON THE HILL", 1),
        };
        l.phrases = {
            Says(t("An island, and a temple on the hill. Helios, the sun, is worshipped here."), "kaldoran"),
            Says(t("The men need rest. I will make camp and climb to the temple."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        Level l = CutScene(kEndScene, kSanctum, kNextEpisode);
        // The scene carries two destinations: the start of episode 4, given above, and the main
        // menu. Both are plain paths outside this episode.
        l.nextUntilListed = kMainMenu;
        l.objects = {
            kaldoran,
            Thing("sun_beam", {420, 40, 240, 500}, Look::Glow, "SUNLIGHT", 1),
            Thing("altar", {400, 380, 260, 140}, Look::StoneAltar, "ALTAR", 2),
        };
        // The elements of the braced list run in order, so the phrases are numbered in the order
        // they are spoken.
        l.phrases = {
            Says(t("The mirrors catch the sun, and the altar burns with light."), "kaldoran"),
            Says(t("Helios has heard us. The way home lies open again."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
}

// An item picked up from a level has the name of the object lying there, as with clover or
// oiler_ep3. The prizes of the searches have the name given to HiddenObjects instead, and the
// three filled sacks have no object at all, since the sack only changes in the player's hands.
void Items(Episode& e, TextBook& t) {
    // Captures by reference so that each call adds to e and numbers its caption through t. The
    // parts are left out for an item that is whole from the start; the caption is numbered at the
    // call, so the order of the lines below is the order of the texts.
    auto item = [&](const char* name, Look look, const char* label, const char* caption,
                    std::vector<std::string> parts = {}) {
        e.items.push_back({name, look, label, t(caption), std::move(parts)});
    };
    // The one item made of parts. stone_1 lies in the camp and stone_2 at the steps, and neither
    // object is called stone_ep3, so the list is what ties them to the item the zone
    // to_use_stones_ep3 takes.
    item("stone_ep3", Look::Rock, "STONES", "Two flat stones", {"stone_1", "stone_2"});
    // The axe ground sharp in the crates' search, as it lies there.
    item("ax_ep3", Look::SharpAxe, "SHARP AXE", "Axe");
    item("sack_empty_ep3", Look::Sack, "SACK", "Empty sack");
    item("sack_leaves_1_ep3", Look::SackFewLeaves, "SACK WITH FEW LEAVES", "Sack with a few leaves");
    item("sack_leaves_2_ep3", Look::SackHalfLeaves, "SACK HALF FULL OF LEAVES", "Sack half full of leaves");
    item("sack_leaves_3_ep3", Look::SackFullLeaves, "SACK FULL OF LEAVES", "Sack full of leaves");
    item("branch_ep3", Look::Wood, "BRANCH", "Branch");
    item("branch_with_spiderweb_ep3", Look::SpiderWebBranch, "BRANCH IN WEB", "Branch wrapped in web");
    item("fire_branch_ep3", Look::Fire, "BURNING BRANCH", "Burning branch");
    item("oiler_ep3", Look::Oiler, "OILER", "Oiler");
    item("torch_ep3", Look::Torch, "TORCH", "Torch");
    item("duster", Look::Feather, "DUSTER", "Duster");
    item("clover", Look::Plant, "CLOVER", "Clover");
    item("saucer", Look::Saucer, "SAUCER", "Saucer");
    item("saucer_with_milk", Look::SaucerOfMilk, "SAUCER OF MILK", "Saucer of milk");
    // The two parts have the same look and caption on purpose of play: the lock takes either
    // first. Their names still differ, because each comes from a different place and has its own
    // picture on the door.
    item("part_1_door_puzzle", Look::RollPart, "LOCK PART 1", "Bolt of the door lock");
    item("part_2_door_puzzle", Look::RollPart, "LOCK PART 2", "Bolt of the door lock");
    item("oblation", Look::Food, "OFFERING", "Offering of meat");
    item("shield", Look::BronzeShield, "BRONZE SHIELD", "Bronze shield");
    item("sun_key_ep3", Look::Key, "SUN KEY", "Sun key");
    item("key_ep3", Look::AltarKey, "ALTAR KEY", "Key of the altar doors");
    item("sickle", Look::Knife, "SICKLE", "Sickle");
}

// These texts are put under numbers given by hand, while everywhere else the number comes back
// from t(). Reordering the levels shifts nothing here, and a number changed here has to be changed
// wherever it is referred to.
void StoryTexts(TextBook& t) {
    t.At(1458, "The steps to the temple have fallen in. I must find a way up.");
    t.At(1459, "The last leaves fill the sack. I tip them over the edge: the steps are clear, and I need the "
               "sack no more.");
    t.At(1506, "Both torches burn. The temple door has a lock with two parts missing.");
    t.At(2011, "The offering lies on the altar. Now the mirrors must go back to their places.");
    t.At(3730, "Reach the altar of Helios.");
    t.At(3731, "Mend the steps to the temple.");
    t.At(3732, "Open the temple door.");
    t.At(3735, "Bring the sunlight to the altar.");
    t.At(3736, "Set the mirrors in their places.");
}

// The hints in the order the steps are played.
std::vector<Hint> Hints() {
    // The sack the player holds when the leaves are swept in order: it fills after the first,
    // third and fifth heap.
    const char* const sacks[6] = {"sack_empty_ep3",    "sack_leaves_1_ep3", "sack_leaves_1_ep3",
                                  "sack_leaves_2_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3"};
    // Each hint gives a level and then the object, or the item and zone, by name, all of which
    // must match what the functions above created. Both stones are taken before the stones are
    // used, because the item needs its two parts. A search gets one MoveHint that leads into it.
    std::vector<Hint> h = {
        TakeHint("take_stone_1_ep3", kCamp, "stone_1"),
        MoveHint("to_ho_ax_ep3", kCamp, "to_camp_ho_ax"),
        TakeHint("take_sack_empty_ep3", kCamp, "sack_empty_ep3"),
        TakeHint("take_branch_ep3", kCamp, "branch_ep3"),
        TakeHint("take_stone_2_ep3", kSteps, "stone_2"),
        UseHint("use_stones_on_steps_ep3", kSteps, "stone_ep3", "to_use_stones_ep3"),
        UseHint("use_ax_on_tree_ep3", kSteps, "ax_ep3", "to_use_tree"),
    };
    // The sack in a hint depends on how many heaps are gone. Heap 0 takes the empty sack, heaps 1
    // and 2 the one with few leaves, heaps 3 and 4 the half-full one and heap 5 the full one.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        h.push_back(UseHint("use_sax_on_leaves_" + n + "_ep3", kSteps, sacks[i], "to_leaves_" + n + "_ep3"));
    }
    // The order follows what each step needs: the webbed branch goes back to the camp for its
    // flame before the torches, the right torch is oiled and the left one set before either is
    // lit, and the snake is fed before part 2 is taken. MoveHint also serves for a plain click, as
    // on the goat.
    const std::vector<Hint> temple = {
        UseHint("use_branch_on_web_ep3", kBeforeFountain, "branch_ep3", "to_use_branch_ep3"),
        TakeHint("take_branch_with_spiderweb_ep3", kBeforeFountain, "branch_with_spiderweb_ep3"),
        UseHint("use_branch_on_fire_ep3", kCamp, "branch_with_spiderweb_ep3", "to_use_branch_on_fire_ep3"),
        TakeHint("take_oiler_ep3", kBeforeFountain, "oiler_ep3"),
        TakeHint("take_torch_ep3", kBeforeFountain, "torch_ep3"),
        TakeHint("take_duster", kBeforeFountain, "duster"),
        UseHint("use_oiler_on_torch_ep3", kRightTorch, "oiler_ep3", "to_use_oiler_ep3"),
        UseHint("use_torch_ep3", kLeftTorch, "torch_ep3", "to_use_torch_ep3"),
        UseHint("use_fire_on_right_torch_ep3", kRightTorch, "fire_branch_ep3",
                "to_use_fire_branch_right_ep3"),
        UseHint("use_fire_on_left_torch_ep3", kLeftTorch, "fire_branch_ep3", "to_use_fire_branch_left_ep3"),
        TakeHint("take_clover_ep3", kBeforeFountain, "clover"),
        UseHint("use_clover_on_goat_ep3", kFountain, "clover", "to_use_clover"),
        MoveHint("to_ho_saucer_ep3", kFountain, "to_saucer_ep3"),
        UseHint("use_saucer_on_goat_ep3", kFountain, "saucer", "to_use_saucer"),
        MoveHint("to_click_on_goat_ep3", kFountain, "to_use_goat_with_saucer"),
        TakeHint("take_saucer_with_milk_ep3", kFountain, "saucer_with_milk"),
        UseHint("use_milk_on_snake_ep3", kEntrance, "saucer_with_milk", "to_use_saucer_with_milk"),
        TakeHint("take_part_2_door_puzzle_ep3", kEntrance, "part_2_door_puzzle"),
        UseHint("use_part_2_door_pazzle_ep3", kEntrance, "part_2_door_puzzle", "to_use_door_puzzle"),
        MoveHint("to_ho_part_1_door_puzzle_ep3", kFountain, "to_door_puzzle_part"),
        UseHint("use_part_1_door_pazzle_ep3", kEntrance, "part_1_door_puzzle", "to_use_door_puzzle"),
        TakeHint("take_oblation_ep3", kFountain, "oblation"),
        UseHint("use_oblation_on_altar_ep3", kAltar, "oblation", "to_use_oblation"),
    };
    h.insert(h.end(), temple.begin(), temple.end());
    // The hints begin with mirror 6 and then go on from 2 to 5. The name is put together just as
    // Altar does it, so a change to the pattern has to be made in both places.
    for (int i : {6, 2, 3, 4, 5}) {
        const std::string zone = "mirror_" + std::to_string(i) + "_from_ground";
        h.push_back(MoveHint("click_" + zone, kAltar, zone));
    }
    // The great doors come first because seeing them locked starts the search for the sun key.
    // That key frees the altar key on the terrace, which opens the altar doors and with them the
    // rest. The shield is hung before the branch is cut, and the dusting comes last, with the one
    // duster used twice.
    const std::vector<Hint> end = {
        MoveHint("move_to_altar_doors_ep3", kAltar, "to_altar_doors"),
        MoveHint("move_to_ho_sun_key_ep3", kAltar, "to_sun_key_ep3"),
        UseHint("use_sun_key_ep3", kSunCloseUp, "sun_key_ep3", "to_use_sun_key_ep3"),
        TakeHint("take_key_ep3", kBeforeFountain, "key_ep3"),
        UseHint("use_key_ep3", kAltar, "key_ep3", "to_use_key_ep3"),
        MoveHint("move_to_ho_shield_ep3", kCamp, "to_camp_ho_shield"),
        UseHint("use_shield_ep3", kAltar, "shield", "to_use_shield"),
        MoveHint("move_to_ho_sickle_ep3", kAltar, "to_sickle"),
        UseHint("use_sickle_ep3", kAltar, "sickle", "to_use_sickle"),
        UseHint("use_duster_1", kAltar, "duster", "to_use_duster_1"),
        UseHint("use_duster_2", kAltar, "duster", "to_use_duster_2"),
    };
    h.insert(h.end(), end.begin(), end.end());
    return h;
}

// Puts the episode together in memory from the functions above. They share e, which collects
// levels and items, and t, which numbers the texts. The order of the calls fixes the order of
// both, while the ways between levels go by path and do not depend on it.
Episode Build() {
    Episode e;
    e.number = kEpisode;
    // Tied to e and started at this episode's own base. StoryTexts is handed only t, so what it
    // adds gets into the episode through this object.
    TextBook t(e, OwnTextBase(kEpisode));
    StoryTexts(t);
    Camp(e, t);
    Steps(e, t);
    BeforeFountain(e, t);
    Fountain(e, t);
    Entrance(e, t);
    Altar(e, t);
    HiddenObjectScenes(e, t);
    CutScenes(e, t);
    Items(e, t);
    e.hints = Hints();
    // The paths have to be the same as those the OnceOver objects give. One entry can serve
    // several objects: milking.anm moves both hands and the finger.
    e.animations = {
        {kAnimations + "before_fountain/take_web.anm", Motion::FadeOut},
        {kAnimations + "steps_to_temple/use_axe.anm", Motion::Swing},
        {kAnimations + "before_fountain/use_branch.anm", Motion::Swing},
        {kAnimations + "fountain/milking.anm", Motion::Shake},
        {kAnimations + "altar/use_sickle.anm", Motion::Swing},
    };
    // Every sound named in a level or zone needs its entry here, with .ogg added. The Synth value
    // picks the kind of sound made for it, and several files may share one, as the surf's
    // neighbours do with Swish or Creak.
    e.sounds = {
        {kSounds + "camp/surf.ogg", Synth::Wind},
        {kSounds + "camp/light_branch.ogg", Synth::Fire},
        {kSounds + "steps_to_temple/birds.ogg", Synth::Chime},
        {kSounds + "steps_to_temple/leaves.ogg", Synth::Swish},
        {kSounds + "steps_to_temple/put_stones.ogg", Synth::Thud},
        {kSounds + "steps_to_temple/falling_steps.ogg", Synth::Thud},
        {kSounds + "before_fontain/water.ogg", Synth::Splash},
        {kSounds + "before_fontain/tear_web.ogg", Synth::Swish},
        {kSounds + "fountain/fountain.ogg", Synth::Splash},
        {kSounds + "fountain/use_goat.ogg", Synth::Voice},
        {kSounds + "enter_to_temple/snake.ogg", Synth::Swish},
        {kSounds + "enter_to_temple/open_door.ogg", Synth::Creak},
        {kSounds + "enter_to_temple/put_part.ogg", Synth::Clink},
        {kSounds + "enter_to_temple/light_torch.ogg", Synth::Fire},
        {kSounds + "altar/open_doors.ogg", Synth::Creak},
        {kSounds + "altar/cut_branch.ogg", Synth::Swish},
    };
    return e;
}

} // namespace

// The episode is built on the first call and kept until the program ends; C++ runs the initialiser
// once even if several threads arrive together. Every call returns the same object, so callers may
// keep the reference. The first call has to come after this file's path strings are filled.
const Episode& Episode3() {
    static const Episode episode = Build();
    return episode;
}

} // namespace contentgen::episodes
