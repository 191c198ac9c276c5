// Episode 7, home on Ithaca: the coast with its boats, the gates of the store and the beehive in the
// tree, the house with its growling dog, the kitchen with the locked door to Penelope's room, and
// the room itself with her armour chest. The awl from the boats pushes the kitchen door's key out
// onto a tray, the medallion brings Penelope round, the bunch of keys opens the chest and the
// gates, the pliers get at the armour, the arrows are mended with feathers and rope, the bow
// brings the hive down into a sack, and the bagged hive goes into the house while its kitchen
// doors are barred. Every name below is the name the story's rows use.
#include "tools/content/episodes/DescriptionHelpers.h"

namespace contentgen::episodes {

namespace {

using namespace describe;

// Builds the whole description of one episode as plain data: levels with their objects and zones,
// hidden-object searches, cut scenes, items, texts, hints, animations and sounds. Build makes one
// Episode and one TextBook and hands both by reference to a function for each place, which appends
// finished levels and gets text numbers from the book. Nothing here plays the story; objects and
// zones are laid out in their starting state, with later states present but switched off or
// closed. The parts refer to each other by plain strings, so a zone, object, item or file name
// must be spelled alike wherever it appears. Episode7 builds the result once and hands out the
// same object from then on.
constexpr int kEpisode = 7;

// Binds the episode number, so that a walking level is named by its folder alone. It reads
// kEpisode, a compile-time constant, so it can be used to initialise the strings below while the
// program is still loading.
std::string L(const std::string& folder) {
    return LevelPath(kEpisode, folder);
}

// These paths are both the identity of a level and the target that ways, searches, cut scenes and
// hints lead to. Using the same constant for both keeps a way and its destination in step when a
// folder is renamed.
const std::string kCoast = L("itaka_coast");
const std::string kHouse = L("kaldoras_house");
const std::string kKitchen = L("kitchen");
const std::string kRoom = L("penelopes_room");
// A close-up is addressed by the folder of its parent level and its own dialog name, so the two
// must be changed together. Penelope's room has a single close-up with the bare name
// increase_dialog, while the others carry a prefix for what they show.
const std::string kBoatsCloseUp = InnerPath(kEpisode, "itaka_coast", "boats_increase_dialog");
const std::string kGatesCloseUp = InnerPath(kEpisode, "itaka_coast", "gates_increase_dialog");
const std::string kBasketCloseUp = InnerPath(kEpisode, "kaldoras_house", "basket_increase_dialog");
const std::string kTargetCloseUp = InnerPath(kEpisode, "kaldoras_house", "target_increase_dialog");
const std::string kDoorCloseUp = InnerPath(kEpisode, "kitchen", "door_increase_dialog");
const std::string kRoomCloseUp = InnerPath(kEpisode, "penelopes_room", "increase_dialog");
// The searches and cut scenes are spelled out in full, because two scenes share one folder:
// feathers and tray both lie in kitchen_hidden, pliers and sack both in itaka_coast_hidden.
const std::string kFeathersScene = "data/levels/ep_7/kitchen_hidden/kitchen_hidden_feathers.xml";
const std::string kTrayScene = "data/levels/ep_7/kitchen_hidden/kitchen_hidden_tray.xml";
const std::string kPliersScene = "data/levels/ep_7/itaka_coast_hidden/itaka_coast_hidden_pliers.xml";
const std::string kSackScene = "data/levels/ep_7/itaka_coast_hidden/itaka_coast_hidden_sack.xml";
const std::string kStartScene = "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml";
const std::string kEndScene = "data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml";
const std::string kMainMenu = "data/levels/main_menu/mainmenu.xml";
const std::string kMusic = "music/demo_stroll.ogg";
// Both prefixes end in a slash because names are joined straight onto them. kSounds +
// "kitchen/push_key" becomes "sounds/ep_7/kitchen/push_key"; without the slash the folder and the
// name would run together.
const std::string kAnimations = "data/animations/ep_7/";
const std::string kSounds = "sounds/ep_7/";

// What a row plays once while the pointer waits: its cells go round for as long as they run, and the
// looped animation, which the row makes play to its end, tells the board when it is over.
Object OnceOver(Object o, const std::string& animation) {
    // The animation is given relative to kAnimations, so
    // "kitchen/door_increase_dialog/use_awl.anm" becomes
    // "data/animations/ep_7/kitchen/door_increase_dialog/use_awl.anm". The same path needs its row
    // in the animation list in Build. The object is taken by value and moved through the wrappers,
    // so the caller's temporary is used up here.
    return Hidden(Cells(Animated(std::move(o), kAnimations + animation), 4));
}

// A search the story opens while the player is elsewhere changes nothing drawn where it lies: while
// it waits, a light glints there (at the point, in the level's coordinates).
Zone Glinting(Zone zone, const char* point) {
    // The zone is a copy, so it can be wrapped round any zone expression and its result put in the
    // list. The properties are appended after those the zone already carries. The point is text,
    // "x y", and does not follow the zone's box: move the box and the point must be moved by hand.
    zone.extra.push_back({"particle_system", kWokenPlaceGlint});
    zone.extra.push_back({"particle_system_pos", point});
    zone.extra.push_back({"render_queue", "5"});
    return zone;
}

// A backdrop pairs a kind of scenery with its palette, and close-ups reuse the one of their parent
// level so that the two look alike. kShore also serves the search through the fishing gear, and
// kHearth serves both the feathers search and the closing scene, so a change of colour shows in
// several places.
const Backdrop kShore = {Scenery::Shore, {0xFF88B8E0, 0xFFD8C890, 0xFF4A7A9A}};
const Backdrop kYard = {Scenery::Yard, {0xFF98C0E0, 0xFFB0966A, 0xFF8A5A30}};
const Backdrop kKitchenRoom = {Scenery::Room, {0xFF5A4838, 0xFF8A6A48, 0xFFD8A860}};
const Backdrop kBedroom = {Scenery::Room, {0xFF4A4058, 0xFF7A6050, 0xFFE0B8A0}};
const Backdrop kClutter = {Scenery::Room, {0xFF4E4034, 0xFF7A6448, 0xFFD0A868}};
const Backdrop kStore = {Scenery::Room, {0xFF3E3A34, 0xFF6A5C48, 0xFFB89860}};
const Backdrop kHomeSea = {Scenery::Sea, {0xFF80B0E0, 0xFF2E6898, 0xFFF0E0A0}};
const Backdrop kHearth = {Scenery::Palace, {0xFF5A4030, 0xFF8A6848, 0xFFF0C070}};

// Lays out the coast and its two close-ups, the boat's locker and the store's gates. The two
// searches reached from here, for the pliers and the sack, are described in HiddenObjectScenes and
// return to this level.
void Coast(Episode& e, TextBook& t) {
    Level l = Walking(kCoast, kShore, t("The coast of Ithaca"), kMusic);
    // The sound is named without an extension, as the zones' sounds are too; the list in Build
    // gives the same path with .ogg added.
    l.sounds = {{"surf", kSounds + "itaka_coast/surf", true, true}};
    // Boxes are x, y, width and height in the level's coordinates. Those used by more than one row
    // are named, so that a picture, its later state and the zone over it move together.
    const Box boats = {60, 380, 380, 170};
    // Four rows stand on this box: the shut gates, the open ones, the way to the close-up and the
    // way into the store. Its lower edge is 200 + 290 = 490, five above the fishing gear at 495,
    // so the two zones do not fight over a click though their x ranges overlap.
    const Box gates = {650, 200, 200, 290};
    const Box hive = {470, 90, 110, 120};
    // The ground where the sack is spread. It starts at y 250, below both the hive, which ends at
    // 90 + 120 = 210, and the swarm's zone, which ends at 60 + 170 = 230. The sack's pictures,
    // from 470 to 590 across and 330 to 440 down, lie wholly inside it.
    const Box underTree = {430, 250, 200, 200};
    const Box fishingGear = {540, 495, 130, 125};
    // The number that ends a Thing is its drawing depth, higher over lower: the swarm at 4 flies
    // over the hive at 3. A changed state is a second object on the same box with a higher number,
    // as store_open at 3 is over gates at 2, and it stays off until the story needs it.
    l.objects = {
        WayOut("way_to_kaldoras_house", {880, 400, 144, 200}, Look::Path),
        Still(Thing("boats", {40, 400, 420, 170}, Look::Boat, "BOATS", 1)),
        // The locker in the boat that the rusted lock hangs on, until the story draws it open.
        Still(Thing("boat_locker", {250, 420, 190, 110}, Look::ShutLocker, "LOCKER", 1)),
        Off(Thing("boat_right", {250, 420, 190, 110}, Look::ShutLocker, "SHUT LOCKER", 2)),
        Off(Thing("boat_right_open", {250, 420, 190, 110}, Look::OpenLocker, "OPEN LOCKER", 2)),
        Thing("boat_lock", {320, 440, 60, 60}, Look::RustyPadlock, "RUSTED LOCK", 3),
        Still(Thing("store", {600, 110, 300, 330}, Look::Wall, "STORE", 1)),
        Thing("gates", gates, Look::Gate, "GATES", 2),
        Off(Thing("store_open", gates, Look::OpenGates, "OPEN GATES", 3)),
        Still(Thing("old_tree", {440, 60, 180, 420}, Look::HiveTree, "OLD TREE WITH HIVE BRANCH", 1)),
        // Lying on the sand below the store.
        Thing("fishing_gear", fishingGear, Look::Basket, "FISHING GEAR", 1),
        Thing("beehive", hive, Look::Skep, "BEEHIVE", 3),
        // Small bees round the hive, never over it: the hive must read as a hive.
        Cells(Still(Thing("bees", {440, 60, 170, 170}, Look::BeeSwarm, "SWARM", 4)), 4),
        Off(Thing("bag_for_hive", {470, 330, 120, 110}, Look::OpenSack, "OPEN SACK", 3)),
        Off(Thing("bag_with_hive_ep7", {470, 330, 120, 110}, Look::HiveInSack, "HIVE IN A SACK", 4)),
        Ground(Thing("poker_ep7", {120, 590, 170, 40}, Look::Tool, "POKER")),
    };
    // Texts are asked for in statements of their own when one call needs two of them. C++ leaves
    // the order in which a call's arguments are evaluated open, so two t() calls inside one Takes
    // could reach the book in either order; this way the order is fixed for every compiler.
    const int sackMouse = t("Under the beehive");
    const int sackHelp = t("Bees swarm round the hive. Whatever brings it down should land in something.");
    // This is the answer to the right item used too early. The hint
    // use_bow_with_arrows_without_sack_ep7 sends the player to this refusal on purpose, as it is
    // the clue that a sack is needed.
    const int bowWithArrowsAnswer =
        t("I could shoot the hive down, but it would smash on the ground. I need something to catch it.");
    const int bowWithArrowsMouse = t("The beehive");
    const int bowWithArrowsHelp = t("The hive hangs high in the tree.");
    const int beesMouse = t("Bees");
    const int beesHelp = t("Angry bees swarm round their hive, high in the old tree. I keep my distance.");
    // Where open zones overlap, the one listed earlier answers. The hive, 470 to 580 by 90 to 210,
    // lies wholly inside the swarm's zone, 440 to 610 by 60 to 230, so with the rows swapped the
    // swarm would take every click meant for the bow. The way to the gates' close-up likewise
    // stands before the way into the store on the same box, so the story has to close the first
    // when it opens the second.
    l.zones = {
        Way("to_kaldoras_house", {900, 410, 124, 180}, kHouse, "move_right", t("To the house")),
        Way("to_boats_increase", boats, kBoatsCloseUp, "magnifier", t("A locker in one of the boats")),
        Way("to_gates_increase", gates, kGatesCloseUp, "magnifier", t("The gates of the store")),
        Closed(Way("to_pliers_ho", gates, kPliersScene, "magnifier", t("The open store"))),
        Glinting(Closed(Way("to_sack_ho", fishingGear, kSackScene, "magnifier", t("Fishing gear"))),
                 "605 557"),
        Answers(Takes("to_use_sack_ep7", underTree, {"sack_ep7"}, sackMouse, sackHelp,
                      kSounds + "itaka_coast/spread_sack"),
                "bow_with_arrows_ep7", bowWithArrowsAnswer),
        Closed(Takes("to_use_bow_with_arrows_ep7", hive, {"bow_with_arrows_ep7"}, bowWithArrowsMouse,
                     bowWithArrowsHelp)),
        // The swarm answers wherever it flies round the hive; the bow's zone, once open, answers first.
        Click("bees_text_ep7", {440, 60, 170, 170}, beesMouse, beesHelp, "eye"),
    };
    // This takes the finished list and replaces it, so it belongs after the zones are set and
    // before push_back. The name must match a zone in the list. push_back copies the level, so a
    // change made to l after it would not reach the episode.
    l.zones = WaysLast(l.zones, {"to_kaldoras_house"});
    e.levels.push_back(l);

    // A close-up has coordinates of its own, starting afresh from its own corner. The boxes below
    // have nothing to do with where the boat lies on the coast, so the named boxes of the level
    // cannot be reused here.
    Level boatsCloseUp = CloseUp(kBoatsCloseUp, kShore, t("A locker in one of the boats"));
    // The lid spans 120 to 480 by 120 to 300 and lies at depth 3, so it fully hides the awl, which
    // is at 220 to 380 by 200 to 250 at depth 2. Shrinking the lid or moving the awl past these
    // edges would give the awl away before the locker is open.
    const Box lid = {120, 120, 360, 180};
    boatsCloseUp.objects = {
        Still(Thing("boat_box", {100, 100, 400, 260}, Look::LockerInBoat, "LOCKER IN BOAT", 1)),
        Thing("awl_ep7", {220, 200, 160, 50}, Look::SpikeAwl, "IRON AWL", 2),
        Thing("box_lid", lid, Look::LockerLid, "LOCKER LID", 3),
        Thing("boats_lock", {260, 250, 80, 80}, Look::RustyPadlock, "RUSTED LOCK", 4),
        OnceOver(Thing("use_poker", {300, 180, 160, 160}, Look::Tool, "POKER", 6),
                 "itaka_coast/boats_increase_dialog/use_poker.anm"),
    };
    // The wording tells the player what sort of thing is wanted without naming the poker, as the
    // help lines of other item zones in this episode do.
    const int pokerMouse = t("A rusted lock");
    const int pokerHelp = t("The lock has rusted shut. Something strong could break it open.");
    // The lock's zone is ten larger than its picture on each side: 250 to 350 across round a lock
    // at 260 to 340. The lid has no open zone at first; the story opens it when the lock has been
    // broken, so the order of play is poker, lid, awl.
    boatsCloseUp.zones = {
        Takes("to_use_poker_ep7", {250, 240, 100, 100}, {"poker_ep7"}, pokerMouse, pokerHelp,
              kSounds + "itaka_coast/break_lock"),
        Closed(Click("to_use_boat_lid_ep7", lid, t("The lid of the box"))),
    };
    e.levels.push_back(boatsCloseUp);

    // The gates are set in the store's stone wall, under the coast's daylight.
    Level gatesCloseUp = CloseUp(kGatesCloseUp, {Scenery::Town, kShore.palette}, t("The gates of the store"));
    // The lock, the turned key and both zones share this box. The second zone must lie exactly
    // where the first did, because the player is expected to click the key just put in.
    const Box lock = {220, 130, 160, 200};
    gatesCloseUp.objects = {
        Still(Thing("gate_planks", {60, 40, 480, 380}, Look::Gate, "GATES", 1)),
        Thing("house_lock_key", lock, Look::Lock, "GATE LOCK", 2),
        Off(Thing("house_lock_open", lock, Look::Key, "KEY TURNED", 3)),
    };
    // The lock answers first until the keys have been tried; then the key in it answers.
    const int gatesLockMouse = t("The lock of the gates");
    const int gatesLockHelp = t("The gates are locked. One of Penelope's keys may fit.");
    // Trying the keys and turning them are two separate steps, each with its own hint:
    // use_bunch_of_keys_on_gates_ep7 and then click_in_gates_on_key_ep7. Both zones start open, so
    // their order in the list decides which is met first.
    gatesCloseUp.zones = {
        Takes("to_gates_lock_ep7", lock, {"bunch_of_keys_ep7"}, gatesLockMouse, gatesLockHelp),
        Click("to_click_on_gates_key_ep7", lock, t("The lock of the gates")),
    };
    e.levels.push_back(gatesCloseUp);
}

// Lays out the yard, which joins the coast to the kitchen, with close-ups of the basket and the
// target. The house doors are the goal of the whole episode: the dog has to be drawn off them with
// the bone, and at the end the bagged hive is used on them.
void House(Episode& e, TextBook& t) {
    Level l = Walking(kHouse, kYard, t("Kaldoran's house"), kMusic);
    // The doors cover 400 to 620 by 170 to 500 and the dog 290 to 490 by 400 to 550, so they
    // overlap in the lower left of the doors. The dog's zone is listed before the two plain door
    // zones, so a click in that corner reaches the dog while it lies there.
    const Box doors = {400, 170, 220, 330};
    // The dog lies across the foot of the doors: when it goes with its bone, the way in shows.
    const Box dog = {290, 400, 200, 150};
    // The basket ends at 720 + 150 = 870 and the way to the kitchen begins at 880, so a click on
    // the basket never leaves the yard. The target above ends at 760 + 120 = 880, just where the
    // way begins; widening either would cover part of the way.
    const Box basket = {720, 470, 150, 120};
    // On its stand in the yard, its feet on the ground beside the house.
    const Box target = {760, 190, 120, 225};
    // The dog's later pictures lie at depth 4, one over the dog itself at 3, so they are drawn on
    // top whenever they are shown. The name dog_hed_with_bone is spelled as the story's rows have
    // it and must not be tidied here alone.
    l.objects = {
        WayOut("way_to_itaka_coast", {0, 400, 190, 230}, Look::StepsDown),
        WayOut("way_to_kitchen", {860, 370, 164, 200}, Look::Path),
        Still(Thing("house_front", {300, 60, 440, 380}, Look::Wall, "HOUSE", 1)),
        Thing("house_doors", doors, Look::Door, "DOORS", 2),
        Off(Thing("door_opened", doors, Look::ArchedOpenDoors, "OPEN ARCHED DOORS", 3)),
        Thing("dog_01", dog, Look::Dog, "DOG", 3),
        // Laid exactly over the dog's own head as the dog's picture draws it: one dog, not two.
        Hidden(Thing("dog_head", {319, 399, 114, 86}, Look::DogHead, "GROWLING", 4)),
        Hidden(Thing("dog_hed_with_bone", dog, Look::DogWithBone, "DOG WITH BONE", 4)),
        Thing("basket", basket, Look::Basket, "BASKET", 2),
        Thing("target", target, Look::TargetOnStand, "TARGET ON STAND", 2),
    };
    // These pairs are a zone's pointer text and its help line. The help line is what the player
    // hears on a plain click, so it has to make sense before the right item has been found.
    const int emptyBasketMouse = t("The empty basket");
    const int emptyBasketHelp = t("Nothing else in there but rubbish.");
    const int bagWithHiveMouse = t("Into the house");
    const int bagWithHiveHelp = t("The house is full of strangers.");
    const int boneMouse = t("The dog");
    const int boneHelp = t("The dog will not let anyone near the doors.");
    // Three zones share the doors' box. The fake one is open from the start, the real one and the
    // one for the hive wait closed. The hint open_house_doors_ep7 points at the real one, so the
    // story must swap fake for real before that step; as the fake is listed earlier, it would
    // otherwise keep answering.
    l.zones = {
        Way("to_itaka_coast", {0, 410, 180, 215}, kCoast, "move_left_down", t("Down to the coast")),
        Way("to_kitchen", {880, 380, 144, 180}, kKitchen, "move_right", t("Round to the kitchen")),
        Way("to_basket_increase", basket, kBasketCloseUp, "magnifier", t("An old basket")),
        // Once the basket is empty only its line is left.
        Closed(Click("trash_text_ep7", basket, emptyBasketMouse, emptyBasketHelp, "eye")),
        Way("to_target_increase", target, kTargetCloseUp, "magnifier", t("The old target")),
        Closed(Takes("to_use_bag_with_hive_ep7", doors, {"bag_with_hive_ep7"}, bagWithHiveMouse,
                     bagWithHiveHelp, kSounds + "kaldoras_house/bees_inside")),
        Takes("to_use_bone_ep7", dog, {"bone_ep7"}, boneMouse, boneHelp, kSounds + "kaldoras_house/dog_eats"),
        Click("to_house_doors_fake_ep7", doors, t("The doors of the house")),
        Closed(Click("to_house_doors_ep7", doors, t("The doors of the house"))),
    };
    e.levels.push_back(l);

    // This close-up has no zones: the bone and the bar are picked up as objects. Their names are
    // also the item names in Items and the names the TakeHint rows use, so all three places have
    // to change together.
    Level basketCloseUp = CloseUp(kBasketCloseUp, kYard, t("The old basket"));
    basketCloseUp.objects = {
        Still(Thing("basket_inside", {60, 60, 480, 340}, Look::Basket, "BASKET", 1)),
        Ground(Thing("bone_ep7", {140, 180, 150, 70}, Look::Food, "BONE")),
        Ground(Thing("board_lock_ep7", {330, 230, 180, 60}, Look::Wood, "DOOR BAR")),
    };
    e.levels.push_back(basketCloseUp);

    // The arrows are mended in place: the same box carries them bare, feathered and bound. Only
    // the last state bears the item's name, arrows_ep7, which is the one the hint tells the player
    // to take.
    Level targetCloseUp = CloseUp(kTargetCloseUp, kYard, t("The old target"));
    const Box arrows = {180, 225, 240, 60};
    targetCloseUp.objects = {
        Still(Thing("target_board", {60, 40, 480, 380}, Look::Plain, "TARGET", 1)),
        Thing("old_arrows", arrows, Look::BareArrows, "BARE ARROWS", 2),
        Off(Thing("new_arrows", arrows, Look::LooseFeatheredArrows, "FEATHERED", 2)),
        Off(Thing("arrows_ep7", arrows, Look::BoundArrows, "BOUND ARROWS", 3)),
    };
    const int feathersMouse = t("Old arrows");
    const int feathersHelp = t("These arrows have lost their feathers. They would never fly straight.");
    const int ropeForArrowsMouse = t("Feathered arrows");
    const int ropeForArrowsHelp = t("The feathers need binding on with a thin cord.");
    // Feathers come first and the cord second. The cord's zone lies on the same box and starts
    // closed, so a cord offered too soon meets the feathers' zone, whose help line speaks of the
    // missing feathers.
    targetCloseUp.zones = {
        Takes("to_use_feathers_ep7", arrows, {"feathers_ep7"}, feathersMouse, feathersHelp),
        Closed(Takes("to_use_rope_for_arrows_ep7", arrows, {"rope_for_arrows_ep7"}, ropeForArrowsMouse,
                     ropeForArrowsHelp)),
    };
    e.levels.push_back(targetCloseUp);
}

// Lays out the kitchen and the close-up of the locked door. Two puzzles here depend on other
// places: the bar comes from the basket in the yard, and the cupboard's handle from the shelf in
// Penelope's room, so the cupboard can be opened only after the locked door.
void Kitchen(Episode& e, TextBook& t) {
    Level l = Walking(kKitchen, kKitchenRoom, t("The kitchen"), kMusic);
    // The door ends at 146 + 380 = 526. The tray on the floor starts at 522 and is drawn over the
    // door, so it overlaps the lower edge by four and looks pushed halfway under.
    const Box door = {420, 146, 200, 380};
    // The cupboard ends at 760 + 180 = 940, which is exactly where ambry_door_open starts, so the
    // opened door seems to hang from the right-hand edge. Moving this box means moving that
    // picture, the vinegar and the cord too, as their boxes are written out separately.
    const Box ambry = {760, 140, 180, 300};
    const Box outerDoors = {40, 148, 180, 380};
    // The hearth's lower edge is 379 + 150 = 529, just above the table at 530. The tray search's
    // zone begins at 520 and so overlaps the hearth by nine, and being listed first it takes that
    // strip.
    const Box hearth = {250, 379, 150, 150};
    // The cupboard is built in layers: its inside at 1, the vinegar and cord at 2, its door at 3.
    // The door covers the goods until it is taken away, so they need no switch to hide them; the
    // cord is off all the same and has to be brought in by the story.
    l.objects = {
        WayOut("way_to_kaldoras_house", {0, 515, 235, 115}, Look::Steps),
        // The open doorway behind the door: it shows when the story takes the door away.
        Still(Thing("doorway_to_penelopes_room", door, Look::ArchedDoorway, "ARCHED DOORWAY", 1)),
        Still(Thing("door", door, Look::Door, "DOOR", 2)),
        // The kitchen things a search looks through lie on this table.
        Still(Thing("kitchen_table", {250, 530, 180, 95}, Look::KitchenTableThings, "TABLE OF KITCHEN THINGS",
                    1)),
        Off(Thing("tray_on_ground", {450, 522, 140, 30}, Look::TrayUnderDoor, "TRAY UNDER DOOR", 3)),
        Thing("kitchen_doors", outerDoors, Look::KitchenDoors, "KITCHEN DOORS", 1),
        Off(Thing("board_lock", {40, 298, 180, 50}, Look::Wood, "BAR", 3)),
        // The cupboard's inside, shut in by its door until the door swings open.
        Still(Thing("ambry_inside", ambry, Look::OpenCupboard, "OPEN CUPBOARD", 1)),
        Thing("vinegar_ep7", {800, 300, 60, 110}, Look::VinegarFlask, "VINEGAR", 2),
        Off(Thing("rope_for_arrows_ep7", {870, 330, 60, 70}, Look::Rope, "CORD", 2)),
        Thing("ambry_door_no_handle", ambry, Look::Cupboard, "CUPBOARD", 3),
        Off(Thing("ambry_door", ambry, Look::CupboardWithHandle, "CUPBOARD WITH HANDLE", 3)),
        Off(Thing("ambry_door_open", {940, 140, 70, 300}, Look::OpenCupboardDoor, "OPEN CUPBOARD DOOR", 3)),
        Thing("hearth", hearth, Look::Fire, "HEARTH", 1),
        Ground(Thing("medalion_ep7", {660, 560, 70, 70}, Look::Ring, "MEDALLION")),
    };
    // The help line prepares the end of the story: unless the doors are barred, the bees would
    // leave by them. Text 5208 says the same when the hive is tried too early.
    const int boardLockMouse = t("The kitchen doors");
    const int boardLockHelp = t("The kitchen doors have no bar. Anything could get in here, or out.");
    const int closedAmbryMouse = t("A cupboard");
    const int closedAmbryHelp = t("The cupboard door has lost its handle. I cannot get a grip on it.");
    // The way to Penelope's room and the way to the door's close-up share the door's box. The
    // first starts closed and is listed earlier, so once the story opens it a click on the door
    // goes through instead of bringing up the lock again.
    l.zones = {
        Way("to_kaldoras_house", {0, 520, 230, 108}, kHouse, "move_left_down", t("Out to the house")),
        Closed(Way("to_penelopes_room", door, kRoom, "move_up", t("To Penelope's room"))),
        Way("to_door_increase", door, kDoorCloseUp, "magnifier", t("The locked door")),
        Glinting(
            Closed(Way("to_hidden_tray", {240, 520, 200, 110}, kTrayScene, "magnifier", t("Kitchen things"))),
            "340 570"),
        Glinting(
            Closed(Way("to_hidden_feathers", hearth, kFeathersScene, "magnifier", t("Beside the hearth"))),
            "325 459"),
        Takes("to_use_board_lock_ep7", outerDoors, {"board_lock_ep7"}, boardLockMouse, boardLockHelp,
              kSounds + "kitchen/bar_doors"),
        Takes("to_closed_ambry_ep7", ambry, {"cupboard_handle_ep7"}, closedAmbryMouse, closedAmbryHelp,
              kSounds + "kitchen/fit_handle"),
        Closed(Click("to_ambry_ep7", ambry, t("A cupboard"))),
    };
    e.levels.push_back(l);

    // The story's longest chain on one spot: slide the tray under the door, push the key out with
    // the awl, draw the tray back, take the key, put it in the keyhole, turn it. Pictures and
    // zones for every stage are laid out here together, and the story switches between them.
    Level doorCloseUp = CloseUp(kDoorCloseUp, kKitchenRoom, t("The locked door"));
    // The zone leaves a margin of 15 all round the keyhole's picture: 270 + 15 = 285, 150 + 15 =
    // 165, and 80 by 100 less 30 each way gives 50 by 70. The small hole is therefore easier to
    // hit.
    const Box keyhole = {270, 150, 80, 100};
    // The gap runs from 180 to 440 by 320 to 380 and holds the tray, 220 to 400 by 336 to 376, so
    // the tray can be clicked anywhere on its picture when it is to be pulled back.
    const Box gap = {180, 320, 260, 60};
    // One key appears as four objects: its end in the hole from the far side, the fallen key to be
    // taken, the key put back from this side, and the key turned. Only the fallen one,
    // kitchen_key_ep7, carries the item's name. It lies at depth 4 over the tray at 2, as it lands
    // on top of it.
    doorCloseUp.objects = {
        Still(Thing("door_planks", {100, 20, 400, 380}, Look::DoorWithGap, "DOOR WITH GAP", 1)),
        Still(Thing("door_keyhole", {285, 165, 50, 70}, Look::Keyhole, "KEYHOLE", 2)),
        // Pushed in from the far side: only its end shows in the hole.
        Thing("key", {285, 165, 50, 70}, Look::KeyEndInHole, "KEY BEHIND", 3),
        Off(Thing("tray_on_ground", {220, 336, 180, 40}, Look::TrayUnderDoor, "TRAY UNDER DOOR", 2)),
        Off(Thing("kitchen_key_ep7", {285, 330, 60, 40}, Look::Key, "KEY", 4)),
        Off(Thing("key2", {285, 165, 50, 70}, Look::KeyInKeyhole, "KEY IN KEYHOLE", 3)),
        Off(Thing("key2_open", {270, 175, 80, 50}, Look::Key, "TURNED", 3)),
        OnceOver(Thing("use_awl_ep7", {320, 110, 140, 140}, Look::SpikeAwl, "IRON AWL", 6),
                 "kitchen/door_increase_dialog/use_awl.anm"),
    };
    const int keyholeMouse = t("The keyhole");
    const int trayMouse = t("The gap under the door");
    const int trayHelp = t("There is a wide gap under the door.");
    const int keyholeHelp = t("The key is in the lock on the other side.");
    // Given while no tray lies under the door. It is the clue for the tray, so the awl is refused
    // with a reason instead of being used up and the key lost.
    const int awlAnswer = t("If I push the key out now it will fall where I cannot reach it.");
    // Four zones share the keyhole and two the gap. The dummy is open first and only answers the
    // awl; the zone that truly takes it is closed until the tray is in place. The dummy stands
    // earlier in the list, so it has to be closed when the real one opens, and each later keyhole
    // zone waits for the step before it.
    doorCloseUp.zones = {
        Takes("to_use_tray_ep7", gap, {"tray_ep7"}, trayMouse, trayHelp, kSounds + "kitchen/slide_tray"),
        Answers(Click("to_use_awl_dummy_ep7", keyhole, keyholeMouse, keyholeHelp), "awl_ep7", awlAnswer),
        Closed(Takes("to_use_awl_ep7", keyhole, {"awl_ep7"}, keyholeMouse,
                     t("The key is in the lock on the other side."), kSounds + "kitchen/push_key")),
        Closed(Click("to_move_tray_ep7", gap, t("The tray under the door"))),
        Closed(Takes("to_use_kitchen_key_ep7", keyhole, {"kitchen_key_ep7"}, keyholeMouse,
                     t("The lock is empty now."))),
        Closed(Click("to_click_on_kitchen_key_ep7", keyhole, t("The key in the lock"))),
    };
    e.levels.push_back(doorCloseUp);
}

// Lays out Penelope's room and the close-up of her shelf. Three threads meet here: the medallion
// that makes her talk, the bow that needs its string, and the chest, which is held by both a rusty
// lock and a broken key and so needs vinegar, the bunch of keys and the pliers.
void PenelopesRoom(Episode& e, TextBook& t) {
    Level l = Walking(kRoom, kBedroom, t("Penelope's room"), kMusic);
    const Box penelope = {420, 120, 200, 440};
    // Her answer waits under her hand too, held out to the left of her figure.
    const Box penelopeReach = {380, 120, 240, 440};
    // The chest covers 700 to 960 by 400 to 560, with the stuck key at 880 to 930 inside it and
    // the keyhole on its lower left edge. The zones for key and keyhole are therefore listed
    // before the chest's own text, which would otherwise answer for them.
    const Box chest = {700, 400, 260, 160};
    // The keyhole sits low on the chest's front, clear of the armour inside.
    const Box chestLock = {715, 520, 50, 50};
    // Two zones lie on this box, one for clicking the key and one for the pliers. The click comes
    // first in play: it is what shows the player that the key has broken off.
    const Box lidKey = {880, 430, 50, 50};
    // Leaning on the wall under the shelf, standing on the floor.
    const Box bow = {215, 390, 90, 150};
    // The shelf ends at 120 + 260 = 380, ten above the bow's top at 390, so the bow and the shelf
    // can each be clicked without touching the other.
    const Box cupboard = {200, 120, 160, 260};
    // Depths on the chest run from the inside out: open body 1, armour 2, shut chest 3, keyhole 4,
    // cover 5, key 6. The story uncovers each by taking away what lies over it, so a new picture
    // here needs a number that fits this order. Penelope is likewise drawn twice, in profile at
    // first and facing the player later, with the hand, mouth and medallion as separate pieces
    // above her.
    l.objects = {
        WayOut("way_to_kitchen", {0, 465, 200, 165}, Look::StairsDownToKitchen),
        Thing("penelope_profile", {440, 120, 160, 440}, Look::PenelopeProfile, "PENELOPE", 3),
        Thing("penelopes_left_hand_profile", {400, 300, 60, 90}, Look::PenelopeHand, "HAND", 4),
        Hidden(Thing("penelope", penelope, Look::Penelope, "PENELOPE", 3)),
        Hidden(Thing("penelopes_left_hand", {380, 300, 70, 90}, Look::PenelopeHand, "HAND", 4)),
        Hidden(Thing("penelopes_mouth", {495, 180, 50, 30}, Look::PenelopeMouth, "MOUTH", 5)),
        Hidden(Thing("medalion", {490, 260, 60, 60}, Look::Ring, "MEDALLION", 5)),
        // She weeps over her medallion while she talks: her whole figure, not her tears alone.
        Hidden(Thing("penelope_crying", penelope, Look::PenelopeWeeping, "WEEPING PENELOPE", 3)),
        Thing("bunch_of_keys_ep7", {600, 480, 80, 60}, Look::Key, "KEYS", 2),
        Thing("bow_ep7_no_string", bow, Look::UnstrungBow, "UNSTRUNG BOW", 2),
        Off(Thing("bow_ep7", bow, Look::Bow, "STRUNG BOW", 2)),
        Thing("cupboard", cupboard, Look::Shelves, "SHELF", 1),
        // The chest's open body lies under the shut chest and its thrown-back lid behind the armour.
        Still(Thing("armour_chest_open", {700, 400, 260, 195}, Look::OpenChestBody, "OPEN CHEST", 1)),
        Thing("armour_ep7", {770, 450, 150, 70}, Look::ArmourInChest, "BRONZE ARMOUR", 2),
        Thing("armour_chest_lid_locked", {700, 400, 260, 195}, Look::ChestWithKeyStub,
              "ARMOUR CHEST WITH STUB", 3),
        Off(Thing("armour_chest_lid", {700, 340, 260, 125}, Look::OpenChestLid, "OPEN CHEST LID", 1)),
        Thing("cover_on", {690, 390, 280, 180}, Look::CoveredChest, "COVERED CHEST", 5),
        Off(Thing("cover_off", {760, 580, 200, 60}, Look::Cloth, "COVER", 2)),
        Thing("key_hole_closed_rusted", chestLock, Look::RustyKeyhole, "RUSTY KEYHOLE", 4),
        Off(Thing("key_hole_opened", chestLock, Look::Keyhole, "CLEAN KEYHOLE", 4)),
        // The key stands out of the lid, over the cloth laid on the chest.
        Thing("key", lidKey, Look::Key, "KEY", 6),
        OnceOver(Thing("use_vinegar_ep7", {680, 360, 120, 120}, Look::VinegarFlask, "VINEGAR", 7),
                 "penelopes_room/use_vinegar.anm"),
        Hidden(
            Cells(Thing("use_vinegar_ep7_pouring", {710, 470, 60, 60}, Look::Water, "POURED VINEGAR", 7), 4)),
        OnceOver(Thing("use_nippers", {860, 300, 130, 130}, Look::Tool, "PLIERS", 7),
                 "penelopes_room/use_nippers.anm"),
    };
    // One pair of texts for each obstacle, so the player is told which part still holds the chest
    // shut: the broken key, the rust, or the lock itself.
    const int penelopeMouse = t("Penelope");
    const int penelopeHelp = t("She will not say more to a stranger.");
    const int bowstringMouse = t("An old bow");
    const int bowstringHelp = t("A fine bow, but it has no string.");
    const int pliersMouse = t("A broken key");
    const int pliersHelp = t("The key broke off in the lock. Only its stub sticks out.");
    const int rustyLockMouse = t("A rusty keyhole");
    const int rustyLockHelp = t("The keyhole is clogged with rust.");
    const int chestLockMouse = t("The chest's lock");
    const int chestLockHelp = t("One of these keys must open the chest.");
    const int chestLidMouse = t("The armour chest");
    const int chestLidHelp = t("The lid is held fast. Something in it must give way first.");
    // Most of the chest's zones start closed, as each depends on an earlier step. The cover's zone
    // comes last among them because it is the chest's box grown by ten on every side, 690 to 970
    // by 390 to 570, and would swallow clicks on the key and the keyhole if it came first.
    l.zones = {
        Way("to_kitchen", {0, 475, 190, 150}, kKitchen, "move_left_down", t("Back to the kitchen")),
        Takes("to_penelope_ep7", penelopeReach, {"medalion_ep7"}, penelopeMouse, penelopeHelp,
              kSounds + "penelopes_room/medallion"),
        Closed(Way("to_increase_dialog", cupboard, kRoomCloseUp, "magnifier", t("A shelf"))),
        Takes("to_use_bowstring_ep7", bow, {"bowstring_ep7"}, bowstringMouse, bowstringHelp,
              kSounds + "penelopes_room/string_bow"),
        Click("to_click_on_key_ep7", lidKey, t("A key stuck in the lid")),
        Closed(Takes("to_use_pliers_ep7", lidKey, {"pliers_ep7"}, pliersMouse, pliersHelp,
                     kSounds + "penelopes_room/pliers")),
        Closed(Takes("to_rusty_lock_ep7", chestLock, {"vinegar_ep7"}, rustyLockMouse, rustyLockHelp,
                     kSounds + "penelopes_room/vinegar")),
        Closed(Takes("to_chest_lock_ep7", chestLock, {"bunch_of_keys_ep7"}, chestLockMouse, chestLockHelp)),
        Closed(Click("chest_lid_text_ep7", chest, chestLidMouse, chestLidHelp, "eye")),
        Closed(Click("to_chest_cover_ep7", {690, 390, 280, 180}, t("A covered chest"))),
    };
    // The way back is moved behind the room's other zones by name, as on the coast. Like there, it
    // must be done before the level is copied into the episode.
    l.zones = WaysLast(l.zones, {"to_kitchen"});
    e.levels.push_back(l);

    // The shelf yields two unrelated things at once: the bowstring is used in this same room,
    // while the handle has to be carried back to the kitchen cupboard.
    Level shelf = CloseUp(kRoomCloseUp, kBedroom, t("The shelf"));
    shelf.objects = {
        Still(Thing("shelf_boards", {60, 60, 480, 340}, Look::Shelves, "SHELF", 1)),
        Ground(Thing("bowstring_ep7", {120, 160, 170, 80}, Look::CoiledBowstring, "HANK OF BOWSTRING")),
        Ground(Thing("cupboard_handle_ep7", {340, 250, 140, 60}, Look::Tool, "HANDLE")),
    };
    e.levels.push_back(shelf);
}

// Describes the four searches, all built to one pattern: loose objects, a list of lines to find,
// and a zone for every pair that must be put together. Each scene is in a block of its own, so
// that the short name l can be used again without one scene's rows leaking into the next.
void HiddenObjectScenes(Episode& e, TextBook& t) {
    {
        // Title and found line are fetched first, in separate statements, since both go into the
        // one call below.
        const int trayTitle = t("Kitchen things");
        const int trayFound = t("A flat tray. It would slide under a door.");
        // The call ties the search to its prize and its way back: finding everything yields
        // tray_ep7, and the player returns to the kitchen. The prize is not among the objects, so
        // its name has to match a row in Items.
        Level l = HiddenObjects(kTrayScene, kClutter, trayTitle, "tray_ep7", trayFound, kKitchen);
        // A pair is three objects: the loose part, the base, and the joined result, switched off
        // on exactly the base's box. The teapot and teapot_completed share {160, 200, 120, 110},
        // so the result takes the base's place without a jump. The table has no line below and is
        // there as scenery.
        l.objects = {
            Thing("teapot", {160, 200, 120, 110}, Look::LidlessTeapot, "OPEN TEAPOT"),
            Thing("lid", {760, 560, 90, 50}, Look::Lid, "LID"),
            Off(Thing("teapot_completed", {160, 200, 120, 110}, Look::Jar, "TEAPOT")),
            Thing("mortar", {600, 300, 110, 90}, Look::Mortar, "MORTAR"),
            Thing("pestle", {880, 180, 40, 120}, Look::Pestle, "PESTLE"),
            Off(Thing("mortar_completed", {600, 300, 110, 90}, Look::MortarPestle, "MORTAR AND PESTLE")),
            Thing("ladle", {340, 560, 150, 40}, Look::Spoon, "LADLE"),
            Thing("onion", {480, 140, 70, 70}, Look::Food, "ONION"),
            Thing("cup", {820, 380, 70, 70}, Look::Cup, "CUP"),
            Still(Thing("kitchen_shelf", {300, 360, 400, 130}, Look::Table, "TABLE")),
        };
        // A Combine names, in order, the finished object, the zone, the part to carry and the
        // base. All four are plain strings that have to match the objects above and the zones
        // below; a slip is not caught by the compiler.
        l.lines = {
            Find(t("Ladle"), {"ladle"}),
            Find(t("Onion"), {"onion"}),
            Find(t("Cup"), {"cup"}),
            Combine(t("Teapot with its lid"), "teapot_completed", "to_use_lid_on_teapot_ep7", "lid",
                    "teapot"),
            Combine(t("Mortar and pestle"), "mortar_completed", "to_use_pestle_on_mortar_ep7", "pestle",
                    "mortar"),
        };
        // The zone accepts an object of the scene, such as the lid, where zones elsewhere accept
        // an item. Its box repeats the base's numbers, so the two must be moved together. The last
        // argument is 0 where other zones pass a help text.
        l.zones = {
            OnObject(Takes("to_use_lid_on_teapot_ep7", {160, 200, 120, 110}, {"lid"}, t("A teapot"), 0),
                     "teapot"),
            OnObject(Takes("to_use_pestle_on_mortar_ep7", {600, 300, 110, 90}, {"pestle"}, t("A mortar"), 0),
                     "mortar"),
        };
        e.levels.push_back(l);
    }
    {
        const int feathersTitle = t("Beside the hearth");
        const int feathersFound = t("A bunch of goose feathers, just right for arrows.");
        Level l =
            HiddenObjects(kFeathersScene, kHearth, feathersTitle, "feathers_ep7", feathersFound, kKitchen);
        // The hearth stones begin at y 280, and the goblet ends at 180 + 100 = 280, so it stands
        // on their upper edge. The dough is the base and the salt the part carried to it, so
        // dough_completed lies on the dough's box.
        l.objects = {
            Thing("dough", {180, 360, 175, 100}, Look::RawDough, "RAW DOUGH"),
            Thing("salt", {830, 210, 48, 56}, Look::Jar, "SALT"),
            Off(Thing("dough_completed", {180, 360, 175, 100}, Look::SaltedRawDough, "SALTED RAW DOUGH")),
            Thing("goblet", {560, 180, 80, 100}, Look::Cup, "GOBLET"),
            Thing("bellows", {80, 160, 130, 90}, Look::Tool, "BELLOWS"),
            Thing("tongs", {660, 540, 160, 40}, Look::Tool, "TONGS"),
            Thing("spindle", {420, 580, 140, 40}, Look::Wood, "SPINDLE"),
            Still(Thing("hearth_stones", {320, 280, 360, 200}, Look::Fire, "HEARTH")),
        };
        l.lines = {
            Find(t("Goblet"), {"goblet"}),
            Find(t("Bellows"), {"bellows"}),
            Find(t("Tongs"), {"tongs"}),
            Find(t("Spindle"), {"spindle"}),
            Combine(t("Salted dough"), "dough_completed", "to_use_salt_on_dough_ep7", "salt", "dough"),
        };
        l.zones = {
            OnObject(Takes("to_use_salt_on_dough_ep7", {180, 360, 175, 100}, {"salt"}, t("Bread dough"), 0),
                     "dough"),
        };
        e.levels.push_back(l);
    }
    {
        const int pliersTitle = t("The store");
        const int pliersFound = t("Pliers. They could grip a broken key.");
        Level l = HiddenObjects(kPliersScene, kStore, pliersTitle, "pliers_ep7", pliersFound, kCoast);
        // Here the base is the cage and the parrot is the part that is carried, so the joined
        // picture takes the cage's box and not the parrot's.
        l.objects = {
            Thing("cage", {620, 160, 130, 150}, Look::Cage, "CAGE"),
            Thing("parrot", {160, 520, 80, 90}, Look::Parrot, "PARROT"),
            Off(Thing("parrot_completed", {620, 160, 130, 150}, Look::ParrotInCage, "PARROT IN CAGE")),
            Thing("oar", {80, 140, 40, 260}, Look::Wood, "OAR"),
            Thing("net", {380, 120, 150, 100}, Look::Rope, "FISHING NET"),
            Thing("anchor", {820, 460, 110, 120}, Look::Tool, "ANCHOR"),
            Thing("amphora", {460, 480, 80, 130}, Look::Amphora, "AMPHORA"),
            Still(Thing("store_shelves", {260, 300, 420, 150}, Look::Table, "SHELVES")),
        };
        l.lines = {
            Find(t("Oar"), {"oar"}),
            Find(t("Net"), {"net"}),
            Find(t("Anchor"), {"anchor"}),
            Find(t("Amphora"), {"amphora"}),
            Combine(t("Parrot in its cage"), "parrot_completed", "to_use_parrot_on_cage_ep7", "parrot",
                    "cage"),
        };
        // The box is the cage's, and the zone is tied to the cage by name. The name of the zone
        // has to match the one in the Combine above.
        l.zones = {
            OnObject(
                Takes("to_use_parrot_on_cage_ep7", {620, 160, 130, 150}, {"parrot"}, t("A bird cage"), 0),
                "cage"),
        };
        e.levels.push_back(l);
    }
    {
        const int sackTitle = t("Fishing gear");
        const int sackFound = t("A stout sack, big enough for a beehive.");
        Level l = HiddenObjects(kSackScene, kShore, sackTitle, "sack_ep7", sackFound, kCoast);
        // The names dog and fish belong to this scene alone; the dog in the yard is a different
        // object, dog_01, in a different level. The collar is carried to the dog, so dog_completed
        // repeats the dog's box.
        l.objects = {
            Thing("dog", {180, 380, 160, 120}, Look::Dog, "PUPPY"),
            Thing("collar", {760, 200, 90, 50}, Look::Ring, "COLLAR"),
            Off(Thing("dog_completed", {180, 380, 160, 120}, Look::DogWithCollar, "PUPPY WITH COLLAR")),
            Thing("fish", {540, 560, 130, 50}, Look::Fish, "FISH"),
            Thing("float", {100, 160, 60, 60}, Look::Coin, "FLOAT"),
            Thing("hook", {880, 420, 50, 70}, Look::Tool, "HOOK"),
            Thing("shell", {420, 200, 80, 60}, Look::Food, "SHELL"),
            Still(Thing("boat_heap", {300, 300, 420, 160}, Look::Boat, "NETS")),
        };
        l.lines = {
            Find(t("Fish"), {"fish"}),
            Find(t("Float"), {"float"}),
            Find(t("Hook"), {"hook"}),
            Find(t("Shell"), {"shell"}),
            Combine(t("Puppy with its collar"), "dog_completed", "to_use_collar_on_dog_ep7", "collar", "dog"),
        };
        l.zones = {
            OnObject(Takes("to_use_collar_on_dog_ep7", {180, 380, 160, 120}, {"collar"}, t("A puppy"), 0),
                     "dog"),
        };
        e.levels.push_back(l);
    }
}

// Describes the opening and the closing scene. Their last argument is where the player goes
// afterwards: from the opening to the coast, where play starts, and from the ending to the main
// menu.
void CutScenes(Episode& e, TextBook& t) {
    // One object is copied into both scenes, so Kaldoran has the same size and place in each. A
    // change for one scene alone needs a copy of its own.
    const Object kaldoran = Thing("kaldoran", {80, 200, 220, 420}, Look::Kaldoran, "KALDORAN", 3);
    {
        Level l = CutScene(kStartScene, kHomeSea, kCoast);
        l.objects = {
            kaldoran,
            // Kaldoran's ship under him, its mast and sail; Ithaca's coast ahead, his house on its hill.
            Thing("ship", {330, 90, 190, 500}, Look::MastWithFullSail, "MAST AND SAIL", 2),
            Thing("island", {520, 170, 480, 194}, Look::HomeCoast, "ITHACA", 1),
        };
        // The phrases are spoken in the order listed. The second argument names the speaker and
        // has to match an object of the scene. Between them they set the three aims of the
        // episode: get in, find a weapon, find the armour.
        l.phrases = {
            Says(t("Ithaca at last. Twenty years, and the coast has not changed."), "kaldoran"),
            Says(t("Strangers sit in my house and eat my bread. I must get in unseen."), "kaldoran"),
            Says(t("First I need a weapon, and my old armour."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
    {
        Level l = CutScene(kEndScene, kHearth, kMainMenu);
        // The strangers and the swarm all fit inside the doorway, 380 to 640 by 140 to 520, and
        // lie at depths 2 and 3 over the doors at 1. They are seen running out through the opening
        // and not across the wall beside it.
        l.objects = {
            kaldoran,
            Thing("penelope", {700, 180, 200, 440}, Look::Penelope, "PENELOPE", 3),
            Thing("open_doors", {380, 140, 260, 380}, Look::ArchedOpenDoors, "OPEN ARCHED DOORS", 1),
            // The last strangers running out through the doors, the swarm after them.
            Thing("stranger_1", {420, 350, 70, 140}, Look::FleeingStranger, "STRANGER", 2),
            Thing("stranger_2", {496, 336, 74, 148}, Look::FleeingStranger, "STRANGER", 2),
            Thing("stranger_3", {560, 362, 60, 120}, Look::FleeingStranger, "STRANGER", 2),
            Thing("bee_swarm", {440, 210, 170, 150}, Look::BeeSwarm, "BEE SWARM", 3),
        };
        // Penelope's phrase names the strangers and the swarm in its last list, so those strings
        // must follow any renaming of the objects above. The empty braces before it keep that list
        // in its right place among the arguments.
        l.phrases = {
            Says(t("The bees drove the strangers out of the house, every one of them."), "kaldoran"),
            Says(t("You came home. I knew the bow would know its master."), "penelope", {},
                 {"stranger_1", "stranger_2", "stranger_3", "bee_swarm"}),
            Says(t("The journey is over. This is where I stay."), "kaldoran"),
        };
        // The game's credits: what it is, who made its pictures, sounds and fonts, and the notices
        // the licences of the fonts and libraries it draws from ask to be shown.
        l.credits = t.Run({
            "Kaldoran",
            "a hidden-object adventure in seven episodes",
            "",
            "Pictures, sounds, music and fonts made by the game's own content generator",
            "from its own drawings and synthesised sounds, and from the fonts below",
            "",
            "Pictures of things drawn from the Noto Color Emoji font,",
            "copyright 2013-2017 Google Inc., under the SIL Open Font License 1.1",
            "",
            "Letters drawn from the DejaVu fonts: Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.",
            "Bitstream Vera is a trademark of Bitstream, Inc. DejaVu changes are in the public domain.",
            "",
            "Letters drawn from the Liberation fonts, under the SIL Open Font License 1.1",
            "Digitized data copyright (c) 2010 Google Corporation with Reserved Font Arimo, Tinos and "
            "Cousine",
            "Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation",
            "",
            "Portions of this software are copyright (c) 2022 The FreeType Project (www.freetype.org).",
            "All rights reserved.",
            "",
            "This software is based in part on the work of the Independent JPEG Group.",
            "Made with SDL2, libpng, libjpeg-turbo, Ogg Vorbis, zlib, minizip, OpenJPEG and TinyXML.",
            "",
            "Thank you for playing!",
        });
        e.levels.push_back(l);
    }
}

// Lists the things the player can carry. The names are the ones used by the item zones, the
// searches' prizes and the hints; an item missing here would leave those rows pointing at nothing.
void Items(Episode& e, TextBook& t) {
    // The lambda exists so that a row holds only what differs. It captures the episode and the
    // book by reference and is called only inside this function, so neither can go out of scope
    // under it. Captions are passed as plain text and given a number in the order of the calls.
    auto item = [&](const char* name, Look look, const char* label, const char* caption) {
        e.items.push_back({name, look, label, t(caption), {}});
    };
    item("poker_ep7", Look::Tool, "POKER", "Iron poker");
    item("awl_ep7", Look::SpikeAwl, "IRON AWL", "Awl");
    item("bone_ep7", Look::Food, "BONE", "Bone");
    item("board_lock_ep7", Look::Wood, "DOOR BAR", "Bar for the doors");
    // The four prizes of the searches, this one, the pliers, the feathers and the sack, appear in
    // the level descriptions only as an argument to HiddenObjects, so a rename has to be made
    // there as well.
    item("tray_ep7", Look::Table, "TRAY", "Tray");
    item("kitchen_key_ep7", Look::Key, "KEY", "Key of the kitchen door");
    item("medalion_ep7", Look::Ring, "MEDALLION", "Penelope's medallion");
    // These keys are used in two places, on the chest and on the gates, and each use has its own
    // hint. The first use must not use them up, or the other lock could not be opened.
    item("bunch_of_keys_ep7", Look::Key, "KEYS", "Bunch of keys");
    item("bowstring_ep7", Look::CoiledBowstring, "HANK OF BOWSTRING", "Bowstring");
    item("cupboard_handle_ep7", Look::Tool, "HANDLE", "Cupboard handle");
    item("bow_ep7", Look::Bow, "STRUNG BOW", "Bow");
    item("vinegar_ep7", Look::VinegarFlask, "VINEGAR", "Vinegar");
    item("rope_for_arrows_ep7", Look::Rope, "CORD", "Thin cord");
    item("pliers_ep7", Look::Tool, "PLIERS", "Pliers");
    item("armour_ep7", Look::ArmourInChest, "BRONZE ARMOUR", "Kaldoran's armour");
    item("feathers_ep7", Look::Feather, "FEATHERS", "Goose feathers");
    item("arrows_ep7", Look::BoundArrows, "BOUND ARROWS", "Arrows");
    // Two coast zones know this item: the ground under the tree, which answers it with a refusal,
    // and the hive, which takes it once the sack is spread.
    item("bow_with_arrows_ep7", Look::Bow, "BOW+ARROWS", "Bow and arrows");
    item("sack_ep7", Look::Sack, "SACK", "Sack");
    item("bag_with_hive_ep7", Look::HiveInSack, "HIVE IN A SACK", "Beehive in a sack");
}

// The shell the sixth episode ends with: the opening takes it away. Its row stands here only until
// the sixth episode, which hands it over, is listed.
void FromEpisodeSix(Episode& e, TextBook& t) {
    Item shell = {"cockleshell_ep6", Look::Food, "SHELL", t("Cockleshell"), {}};
    // Set by name after the braces, so the row above can keep the same five values as the other
    // items.
    shell.handedOverBy = 6;
    e.items.push_back(shell);
}

// Puts texts under numbers fixed here, unlike t(...), which returns a number for the caller to
// use. Nothing else in these descriptions repeats the numbers, so renumbering a line gives no
// compile error but leaves whoever asks for it by number without it.
void StoryTexts(TextBook& t) {
    t.At(3766, "Drive the strangers out of the house.");
    t.At(3767, "Find a bow and arrows.");
    t.At(3768, "Find Kaldoran's armour.");
    t.At(3769, "Bring something into the house that will empty it.");
    t.At(3770, "Talk to Penelope.");
    t.At(5004, "Penelope's medallion! She must have lost it years ago.");
    t.At(5050, "A stranger in my room? Leave me be. My husband will come home one day.");
    t.At(5055, "My medallion... Only my husband knew where I hid it.");
    t.At(5056, "Is it really you? Oh, after all these years!");
    t.At(5057, "Take my keys. Your armour lies in the chest, and your bow is here.");
    t.At(5204, "The doors are open. Now to fill the house with something the strangers will run from.");
    t.At(5208, "If I let the bees in now they will only swarm out through the kitchen. Those doors must be "
               "barred first.");
}

// The hints in the order the steps are played.
std::vector<Hint> Hints() {
    // A TakeHint names an object to pick up, a UseHint an item and the zone it goes on, a MoveHint
    // a zone to click. Prizes of searches use MoveHint, as take_tray_ep7 does, because the player
    // is sent to the search's entrance. The order must respect what each step needs: the gates
    // before the pliers, the pliers before the stuck key's stub, the kitchen bar before the hive.
    // Zones and levels must match the names used above.
    return {
        TakeHint("take_poker_ep7", kCoast, "poker_ep7"),
        UseHint("use_poker_ep7", kBoatsCloseUp, "poker_ep7", "to_use_poker_ep7"),
        MoveHint("open_boat_lid_ep7", kBoatsCloseUp, "to_use_boat_lid_ep7"),
        TakeHint("take_awl_ep7", kBoatsCloseUp, "awl_ep7"),
        TakeHint("take_bone_ep7", kBasketCloseUp, "bone_ep7"),
        TakeHint("take_board_lock_ep7", kBasketCloseUp, "board_lock_ep7"),
        UseHint("use_bone_ep7", kHouse, "bone_ep7", "to_use_bone_ep7"),
        MoveHint("open_house_doors_ep7", kHouse, "to_house_doors_ep7"),
        TakeHint("take_medalion_ep7", kKitchen, "medalion_ep7"),
        MoveHint("look_on_kitchen_door_ep7", kKitchen, "to_door_increase"),
        MoveHint("take_tray_ep7", kKitchen, "to_hidden_tray"),
        UseHint("use_tray_ep7", kDoorCloseUp, "tray_ep7", "to_use_tray_ep7"),
        UseHint("use_awl_ep7", kDoorCloseUp, "awl_ep7", "to_use_awl_ep7"),
        MoveHint("move_tray_ep7", kDoorCloseUp, "to_move_tray_ep7"),
        TakeHint("take_kitchen_key_ep7", kDoorCloseUp, "kitchen_key_ep7"),
        UseHint("use_kitchen_key_ep7", kDoorCloseUp, "kitchen_key_ep7", "to_use_kitchen_key_ep7"),
        MoveHint("open_kitchen_door_ep7", kDoorCloseUp, "to_click_on_kitchen_key_ep7"),
        UseHint("use_board_lock_ep7", kKitchen, "board_lock_ep7", "to_use_board_lock_ep7"),
        UseHint("use_medalion_ep7", kRoom, "medalion_ep7", "to_penelope_ep7"),
        TakeHint("take_bunch_of_keys_ep7", kRoom, "bunch_of_keys_ep7"),
        TakeHint("take_bowstring_ep7", kRoomCloseUp, "bowstring_ep7"),
        TakeHint("take_cupboard_handle_ep7", kRoomCloseUp, "cupboard_handle_ep7"),
        UseHint("use_bowstring_ep7", kRoom, "bowstring_ep7", "to_use_bowstring_ep7"),
        TakeHint("take_bow_ep7", kRoom, "bow_ep7"),
        UseHint("use_cupboard_handle_ep7", kKitchen, "cupboard_handle_ep7", "to_closed_ambry_ep7"),
        MoveHint("open_ambry_ep7", kKitchen, "to_ambry_ep7"),
        TakeHint("take_vinegar_ep7", kKitchen, "vinegar_ep7"),
        TakeHint("take_rope_for_arrows_ep7", kKitchen, "rope_for_arrows_ep7"),
        MoveHint("drop_cover_ep7", kRoom, "to_chest_cover_ep7"),
        UseHint("use_vinegar_ep7", kRoom, "vinegar_ep7", "to_rusty_lock_ep7"),
        UseHint("use_bunch_of_keys_in_room_ep7", kRoom, "bunch_of_keys_ep7", "to_chest_lock_ep7"),
        UseHint("use_bunch_of_keys_on_gates_ep7", kGatesCloseUp, "bunch_of_keys_ep7", "to_gates_lock_ep7"),
        MoveHint("click_in_gates_on_key_ep7", kGatesCloseUp, "to_click_on_gates_key_ep7"),
        MoveHint("take_pliers_ep7", kCoast, "to_pliers_ho"),
        MoveHint("click_in_room_on_key_ep7", kRoom, "to_click_on_key_ep7"),
        UseHint("use_pliers_ep7", kRoom, "pliers_ep7", "to_use_pliers_ep7"),
        TakeHint("take_armour_ep7", kRoom, "armour_ep7"),
        MoveHint("take_feathers_ep7", kKitchen, "to_hidden_feathers"),
        UseHint("use_feathers_ep7", kTargetCloseUp, "feathers_ep7", "to_use_feathers_ep7"),
        UseHint("use_rope_for_arrows_ep7", kTargetCloseUp, "rope_for_arrows_ep7",
                "to_use_rope_for_arrows_ep7"),
        TakeHint("take_arrows_ep7", kTargetCloseUp, "arrows_ep7"),
        UseHint("use_bow_with_arrows_without_sack_ep7", kCoast, "bow_with_arrows_ep7", "to_use_sack_ep7"),
        MoveHint("take_sack_ep7", kCoast, "to_sack_ho"),
        UseHint("use_sack_ep7", kCoast, "sack_ep7", "to_use_sack_ep7"),
        UseHint("use_bow_with_arrows_ep7", kCoast, "bow_with_arrows_ep7", "to_use_bow_with_arrows_ep7"),
        TakeHint("take_bag_with_hive_ep7", kCoast, "bag_with_hive_ep7"),
        UseHint("use_bag_with_hive_ep7", kHouse, "bag_with_hive_ep7", "to_use_bag_with_hive_ep7"),
    };
}

// Puts the parts together in a fixed order. The book is filled as the functions run, so moving a
// call changes the order in which texts are asked for, even though each function describes its
// levels independently of the others.
Episode Build() {
    Episode e;
    e.number = kEpisode;
    // The book is given the episode by reference, so e has to exist before it and outlive its use.
    // It starts from this episode's own text base, which keeps its texts apart from the numbers
    // set by StoryTexts.
    TextBook t(e, OwnTextBase(kEpisode));
    StoryTexts(t);
    Coast(e, t);
    House(e, t);
    Kitchen(e, t);
    PenelopesRoom(e, t);
    HiddenObjectScenes(e, t);
    CutScenes(e, t);
    Items(e, t);
    FromEpisodeSix(e, t);
    e.hints = Hints();
    // The four rows with the value 14 are the use_ animations that OnceOver names, and each path
    // must equal the one built there. The other rows are for effects that no object above names.
    e.animations = {
        {kAnimations + "itaka_coast/beehive_falling.anm", Motion::Fall, 12},
        {kAnimations + "itaka_coast/boats_increase_dialog/boats_lock.anm", Motion::Fall, 12},
        {kAnimations + "itaka_coast/boats_increase_dialog/use_poker.anm", Motion::Swing, 14},
        {kAnimations + "kitchen/door_increase_dialog/key.anm", Motion::Fall, 12},
        {kAnimations + "kitchen/door_increase_dialog/use_awl.anm", Motion::Slide, 14},
        {kAnimations + "penelopes_room/key_broken.anm", Motion::Shake, 12},
        {kAnimations + "penelopes_room/penelope_mouth_talk.anm", Motion::Talk, 16},
        {kAnimations + "penelopes_room/use_vinegar.anm", Motion::Swing, 14},
        {kAnimations + "penelopes_room/use_nippers.anm", Motion::Shake, 14},
    };
    // Every sound a level or zone above names without extension has its row here with .ogg. When a
    // sound is added to a zone, it needs a row here too; bees and dog_growl are listed although no
    // zone names them.
    e.sounds = {
        {kSounds + "itaka_coast/surf.ogg", Synth::Wind},
        {kSounds + "itaka_coast/bees.ogg", Synth::Wind},
        {kSounds + "itaka_coast/break_lock.ogg", Synth::Knock},
        {kSounds + "itaka_coast/spread_sack.ogg", Synth::Swish},
        {kSounds + "kaldoras_house/dog_growl.ogg", Synth::Voice},
        {kSounds + "kaldoras_house/dog_eats.ogg", Synth::Thud},
        {kSounds + "kaldoras_house/bees_inside.ogg", Synth::Wind},
        {kSounds + "kitchen/bar_doors.ogg", Synth::Thud},
        {kSounds + "kitchen/fit_handle.ogg", Synth::Clink},
        {kSounds + "kitchen/slide_tray.ogg", Synth::Swish},
        {kSounds + "kitchen/push_key.ogg", Synth::Clink},
        {kSounds + "penelopes_room/medallion.ogg", Synth::Chime},
        {kSounds + "penelopes_room/string_bow.ogg", Synth::Creak},
        {kSounds + "penelopes_room/pliers.ogg", Synth::Knock},
        {kSounds + "penelopes_room/vinegar.ogg", Synth::Splash},
    };
    return e;
}

} // namespace

// The episode is built on the first call and kept until the program ends, so the reference stays
// valid and later calls cost nothing. The language makes this first build happen once even if
// several threads call together. Build reads the path strings at the top, so the first call has to
// come after they are initialised, as any call from main onwards does.
const Episode& Episode7() {
    static const Episode episode = Build();
    return episode;
}

} // namespace contentgen::episodes
