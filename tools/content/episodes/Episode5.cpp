// Episode 5, the underworld: the boat at the dark shore, the temple of Hades with its guard dog and
// the chimera whose broken eye takes a ruby, the door details from the chest and the fire bowl, the
// sail cut and sewn into a shroud, the coin for the ferryman and the crossing of the Styx, the web
// of spirits driven off with Circe's potion, the twelve letters of the altar, the ram offered, and
// Tiresias in his room. Every name below is the name the story's rows use.
#include "tools/content/episodes/DescriptionHelpers.h"

namespace contentgen::episodes {

namespace {

using namespace describe;

// Feeds the level paths, the text base and the episode's own number, but the scene, animation and
// sound paths below that spell out ep_5 do not follow it and must be changed by hand along with
// it.
constexpr int kEpisode = 5;

// Binds the episode number, so a level in this episode is named by its folder alone.
std::string L(const std::string& folder) {
    return LevelPath(kEpisode, folder);
}

const std::string kBoat = L("boat");
const std::string kTemple = L("aids_temple");
const std::string kDoors = L("aids_temple_doors");
const std::string kPath = L("path_to_altar");
const std::string kAltar = L("aids_altar");
const std::string kAltarAfter = L("aids_altar_after_minigame");
// A close-up is named by two parts, the folder of the level it belongs to and its own, which is
// why these four go through InnerPath and not L.
const std::string kBoatCloseUp = InnerPath(kEpisode, "boat", "boat_increase_dialog");
const std::string kHimeraCloseUp = InnerPath(kEpisode, "aids_temple", "himera_increase_dialog");
const std::string kFireBowlCloseUp = InnerPath(kEpisode, "aids_temple", "fire_bowl_increase_dialog");
const std::string kChestCloseUp = InnerPath(kEpisode, "aids_temple", "chest_increase_dialog");
// Spelled out in full because both hidden-object files share one folder, which a folder name alone
// could not tell apart. That folder is aid_temple_hidden, without the s that the file names carry.
const std::string kCoinScene = "data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_coin.xml";
const std::string kRubyScene = "data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_ruby.xml";
const std::string kTiresiusRoom = L("tiresius_room");
const std::string kStyx = L("stiks_cutscene");
// The paths spell the seer's name two ways, tiresius for the room and tiresiy for the talks. They
// are file names, so neither may be brought into line with the other here alone.
const std::string kTalk = L("dialog_with_tiresiy");
const std::string kLastTalk = L("dialog_with_tiresiy_after_minigame");
// The seer's puzzle lies in the fourth episode's folder, where its solved row looks for it.
const std::string kTiresiusPuzzle = "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml";
// Used as the second way out of the last talk, beside kNextEpisode.
const std::string kMainMenu = "data/levels/main_menu/mainmenu.xml";
const std::string kNextEpisode = "data/levels/ep_6/start_cut_scene/start_cut_scene.xml";
const std::string kMusic = "music/demo_stroll.ogg";
// Prefix for motion files. A path built from it on an object must match a row of e.animations in
// Build letter for letter, since the motion and its length are given there.
const std::string kAnimations = "data/animations/ep_5/";
// Prefix for sounds. Levels and zones name a sound without its extension, while the rows in Build
// add .ogg: "boat/cut" in Boat is "boat/cut.ogg" there.
const std::string kSounds = "sounds/ep_5/";

// Backdrops are shared by scenes that should look like one place: kHall also stands behind the
// temple's three close-ups, kUnderworld behind both hidden-object scenes, and kSeer behind the
// room and both talks. Changing a colour changes each of those scenes.
const Backdrop kDarkShore = {Scenery::Shore, {0xFF2A2A3A, 0xFF3A3A44, 0xFF6A7AA0}};
const Backdrop kHall = {Scenery::Temple, {0xFF24202C, 0xFF4A4038, 0xFFB08040}};
const Backdrop kPortal = {Scenery::Temple, {0xFF1E1A24, 0xFF3E3630, 0xFFD09040}};
const Backdrop kUnderworld = {Scenery::Cave, {0xFF1A1820, 0xFF34302E, 0xFF7A90B0}};
const Backdrop kAltarRoom = {Scenery::Temple, {0xFF181420, 0xFF3A3028, 0xFFE0B060}};
const Backdrop kStyxWater = {Scenery::Dark, {0xFF141826, 0xFF203040, 0xFF80A0C0}};
const Backdrop kSeer = {Scenery::Room, {0xFF2A2430, 0xFF4A4038, 0xFFE0C080}};

// Adds the shore and the close-up of the box on the boat. The sail's work is laid out as pictures
// that start switched off, one for each stage, with closed zones for cutting and sewing. What is
// set here is only the starting state; the order of play can be read from Hints.
void Boat(Episode& e, TextBook& t) {
    Level l = Walking(kBoat, kDarkShore, t("The boat at the dark shore"), kMusic);
    l.sounds = {{"waves", kSounds + "boat/waves", true, true}};
    // Room above the cloth, so that the sail cut to size and the shroud lie whole inside it.
    const Box sailOnDeck = {300, 410, 260, 110};
    // A box is left, top, width, height. The dark water below starts at 0 and is 1024 wide, and
    // the way out starts at 880 and is 144 wide, so both end at 1024. This one serves the picture
    // and its zone, so the two cannot drift apart.
    const Box boatBox = {600, 372, 110, 82};
    // The three stages of the cloth share sailOnDeck, so one replaces another without a jump. The
    // needle (340 to 430 across) and the thread on the cloth (450 to 540) lie within its 300 to
    // 560, side by side, so that each can be seen once it is put down.
    l.objects = {
        Still(Thing("dark_water", {0, 560, 1024, 110}, Look::DarkWater, "DARK WATER", 0)),
        // Its mast stands where the sail hangs, its yard where the rope hangs from.
        Still(Thing("boat_hull", {200, 50, 620, 510}, Look::MastedBoat, "MASTED BOAT", 1)),
        WayOut("way_to_aids_temple", {880, 410, 144, 200}, Look::Path),
        Thing("sail", {420, 60, 200, 250}, Look::Sail, "SAIL", 2),
        Thing("rope", {650, 80, 50, 300}, Look::HangingRope, "HANGING ROPE", 2),
        Off(Thing("sail_on_boat", sailOnDeck, Look::LoweredSail, "SAIL ON DECK", 3)),
        Off(Thing("sail_on_boat_scissors", sailOnDeck, Look::CutSailPiece, "SAIL CUT TO SIZE", 3)),
        Off(Thing("shroud", sailOnDeck, Look::FoldedShroud, "FOLDED SHROUD", 3)),
        Off(Thing("needle", {340, 440, 90, 30}, Look::Tool, "NEEDLE", 4)),
        Off(Thing("threads_on_boat", {450, 450, 90, 40}, Look::Rope, "THREAD", 4)),
        Off(Thing("thread", {640, 260, 70, 60}, Look::Rope, "THREAD", 4)),
        Off(Thing("pitcher_with_water_ep5", {130, 560, 70, 90}, Look::Jar, "PITCHER OF WATER", 4)),
        // Standing on the deck before the prow.
        Thing("boat_box", boatBox, Look::Box, "BOX", 2),
    };
    // Texts are taken into locals before they are used in pairs. C++ leaves the order in which a
    // call's arguments are evaluated open, so two t() calls inside one Takes could run in either
    // order; here they run as written. It also lets two zones share one text, as the click on the
    // sail and the cutting of it do.
    const int sailMouse = t("The sail");
    const int ropeMouse = t("A rope");
    const int ropeHelp = t("A length of this rope would make a good thread.");
    const int cutSailMouse = t("The cut sail");
    const int cutSailHelp = t("With a needle and a thread I could sew this cloth into a shroud.");
    const int darkWaterMouse = t("The dark water");
    const int darkWaterHelp = t("The water here is cold as ice.");
    // Cutting and sewing share the place sailOnDeck and both start closed, as only one of them is
    // meant to answer at a time. Sewing is one zone that takes two items, the needle and the
    // thread, and Hints has an entry for each of them. The scissors serve two zones, the sail and
    // the rope.
    l.zones = {
        Way("to_aids_temple", {900, 420, 124, 180}, kTemple, "move_right", t("To the temple")),
        Way("to_boat_increase_dialog", boatBox, kBoatCloseUp, "magnifier", t("A box in the boat")),
        Click("to_sail", {420, 60, 200, 250}, sailMouse),
        Closed(Takes("to_use_scissors", sailOnDeck, {"scissors"}, sailMouse,
                     t("The sail is far too big. It needs cutting to size."), kSounds + "boat/cut")),
        Closed(Takes("to_use_scissors_on_rope", {650, 80, 50, 300}, {"scissors"}, ropeMouse, ropeHelp,
                     kSounds + "boat/cut")),
        Closed(Takes("to_use_needle", sailOnDeck, {"needle", "thread"}, cutSailMouse, cutSailHelp,
                     kSounds + "boat/sew")),
        // On the open water below the boat.
        Takes("to_use_pitcher_ep5", {400, 570, 225, 85}, {"pitcher_ep5"}, darkWaterMouse, darkWaterHelp,
              kSounds + "boat/fill_pitcher"),
    };
    e.levels.push_back(l);

    // Boxes in a close-up are in its own space, not the shore's: the open box runs from 60 to 540
    // across here, while on the boat it covers 600 to 710.
    Level c = CloseUp(kBoatCloseUp, kDarkShore, t("The box in the boat"));
    // The chisel and the scissors are the first two things Hints sends the player for, and the
    // steps after them lean on both: the chisel for the chimera's eye, the scissors for the sail
    // and the rope.
    c.objects = {
        Still(Thing("box_inside", {60, 80, 480, 300}, Look::OpenCrate, "OPEN BOX", 1)),
        Ground(Thing("chisel", {140, 200, 150, 60}, Look::Chisel, "CHISEL")),
        Ground(Thing("scissors", {360, 180, 110, 100}, Look::Knife, "SCISSORS")),
    };
    e.levels.push_back(c);
}

// Adds the temple and its three close-ups. The temple is the hub: the boat, the doors, the Styx
// and two hidden-object scenes are reached from it. The eye and the rosette are drawn both here
// and in a close-up under different names, so a step that changes one has a second picture to
// change as well.
void Temple(Episode& e, TextBook& t) {
    Level l = Walking(kTemple, kHall, t("The temple of Hades"), kMusic);
    l.sounds = {{"drip", kSounds + "aids_temple/drip", false, false, 4, 9}};
    // The chimera ends at 110 + 320 = 430 and its plinth starts at 425; the fire bowl ends at 470
    // and its pedestal starts at 465. The overlap of 5 keeps a gap from showing between a thing
    // and its stand, so move them in pairs.
    const Box himera = {60, 110, 280, 320};
    const Box bowl = {380, 360, 150, 110};
    // Covers the arch and most of the stairs under it, down to 530, which is also where the dog's
    // picture ends (330 + 200). A click on the dog therefore falls in the same place as a click on
    // the way it guards.
    const Box doorway = {580, 90, 260, 440};
    const Box chest = {840, 480, 160, 110};
    const Box offerings = {90, 500, 200, 120};
    const Box urns = {360, 530, 180, 110};
    // Things that change are drawn as pairs in one box, one shown and one switched off: the broken
    // eye and the ruby eye, the hot rosette and the cooled one. The socket, 164 to 200 across,
    // lies inside the broken eye's 160 to 204, so it is covered until that eye is gone.
    l.objects = {
        WayOut("way_to_boat", {0, 435, 90, 195}, Look::Steps),
        // An open arch with steps going down into the dark: the way in to the doors and down to the Styx.
        // It stands raised on steps up from the floor, as the chimera on its plinth and the fire bowl on
        // its pedestal.
        Still(Thing("temple_doorway", {600, 90, 220, 300}, Look::ArchOn, "DOORWAY", 1)),
        Still(Thing("doorway_stairs", {590, 390, 240, 175}, Look::TempleStairs, "TEMPLE STAIRS", 1)),
        Still(Thing("himera_plinth", {70, 425, 260, 140}, Look::Plinth, "PLINTH", 1)),
        Still(Thing("fire_bowl_pedestal", {400, 465, 110, 100}, Look::Pedestal, "PEDESTAL", 1)),
        Thing("himera", himera, Look::Chimera, "CHIMERA", 1),
        // The socket under the broken eye, dark and empty once the chisel has cut the eye out.
        Still(Thing("himera_left_eye_socket", {164, 173, 36, 34}, Look::EmptyEyeSocket, "EYE SOCKET", 3)),
        Thing("himera_left_aye_broken", {160, 170, 44, 40}, Look::CrackedStoneEye, "BROKEN EYE", 3),
        Still(Thing("himera_left_aye_broken_light", {140, 150, 84, 80}, Look::Glow, "DIM LIGHT", 2)),
        // The ruby set in the socket, as the close-up shows it once mended.
        Off(Thing("himera_left_aye", {160, 170, 44, 40}, Look::Gem, "RUBY EYE", 3)),
        Hidden(Still(Thing("himera_on", himera, Look::Glow, "CHIMERA AWAKE", 4))),
        Animated(Thing("cerberus", {600, 330, 220, 200}, Look::Cerberus, "GUARD DOG", 3),
                 kAnimations + "aids_temple/cerberus_stay.anm"),
        // The wisps the vanished dog leaves curl up beside the arch, off the open way.
        Hidden(Thing("cerberus_off", {845, 300, 150, 150}, Look::Steam, "DOG GONE", 3)),
        Thing("fire_bowl", bowl, Look::FireBowl, "FIRE BOWL", 2),
        Thing("detail_hot", {425, 376, 60, 40}, Look::HotBronzeRosette, "HOT ROSETTE", 3),
        Off(Thing("detail", {425, 376, 60, 40}, Look::BronzeRosette, "ROSETTE", 3)),
        Thing("old_chest", chest, Look::Chest, "CHEST", 2),
        Thing("offerings", offerings, Look::FullBasket, "FULL BASKET", 2),
        Thing("funeral_urns", urns, Look::FuneralUrns, "URNS", 2),
    };
    // Three zones share the doorway. The click on the dog is open from the start, while the ways
    // to the doors and to the Styx start closed. Since they cover the same place exactly, opening
    // one without closing the one before it leaves two zones competing for the same click.
    l.zones = {
        Way("to_boat", {0, 445, 85, 180}, kBoat, "move_left_down", t("Back to the boat")),
        Way("to_himera", himera, kHimeraCloseUp, "magnifier", t("A stone chimera")),
        Way("to_fire_bowl", bowl, kFireBowlCloseUp, "magnifier", t("A fire bowl")),
        Click("to_cerberus", doorway, t("A guard dog")),
        Closed(Way("to_aids_temple_doors", doorway, kDoors, "move_up", t("To the temple doors"))),
        Closed(Way("to_stiks_cutscene", doorway, kStyx, "move_up", t("Down to the river Styx"))),
    };
    // The chest, the offerings and the urns wake for a look by steps taken in the chimera's close-up
    // and on the boat, and nothing drawn of them changes: each glints while its look waits.
    const int chestMouse = t("An old chest");
    // The mouse text is the place's plain name and does not hint that a hidden-object scene lies
    // behind it.
    const int offeringsMouse = t("Old offerings");
    const int urnsMouse = t("Funeral urns");
    // The two numbers at the end of each entry put the glint on the middle of its box across and a
    // little above the middle down. For the chest that is 840 + 160 / 2 = 920, and 525 against a
    // middle of 480 + 110 / 2 = 535. They are not worked out from the box, so a moved box needs
    // new ones.
    const std::vector<Zone> looks = {
        GlintsWhileOn(Closed(Way("to_chest_ep5", chest, kChestCloseUp, "magnifier", chestMouse)), 920, 525),
        GlintsWhileOn(
            Closed(Way("to_aids_temple_hidden_ruby", offerings, kRubyScene, "magnifier", offeringsMouse)),
            190, 555),
        GlintsWhileOn(Closed(Way("to_aids_temple_hidden_coin", urns, kCoinScene, "magnifier", urnsMouse)),
                      450, 580),
    };
    l.zones.insert(l.zones.end(), looks.begin(), looks.end());
    // Runs after the looks are added so that the way back to the boat is placed with the full list
    // in hand. Called before the insert, it would leave the looks standing behind that way.
    l.zones = WaysLast(l.zones, {"to_boat"});
    e.levels.push_back(l);

    // Two steps happen here in turn on one eye: the chisel takes out the broken stone, then the
    // ruby goes into the empty socket.
    Level himeraCloseUp = CloseUp(kHimeraCloseUp, kHall, t("The chimera"));
    // The socket's box leaves a margin of 10 round the stone set in it: 183 to 273 across against
    // 193 to 263 for the broken eye and for the ruby.
    const Box eye = {183, 150, 90, 80};
    // The empty socket is shown with the face round it (the brow, the other eye with its ruby, the
    // cheek), so that it reads as an eye's place and nothing else.
    const Box eyeInFace = {168, 138, 170, 110};
    // The chisel here is the tool seen at work, a hidden picture with its own motion. It shares
    // its name with the item from the boat's box but is not something to pick up.
    himeraCloseUp.objects = {
        Thing("himera_head", {90, 50, 420, 340}, Look::ChimeraHead, "CHIMERA", 1),
        // The socket the broken eye sits in, left empty and dark once the chisel has cut the eye out.
        Still(Thing("eye_socket", eye, Look::EmptyEyeSocket, "EYE SOCKET", 2)),
        Thing("broken_aye", {193, 160, 70, 60}, Look::CrackedStoneEye, "BROKEN EYE", 3),
        Off(Thing("aye", {193, 160, 70, 60}, Look::Gem, "RUBY EYE", 3)),
        // The close-up waits for its tool's motion to end: a one-shot animation, not looping cells.
        Hidden(Animated(Thing("chisel", {243, 110, 130, 130}, Look::Chisel, "CHISEL", 5),
                        kAnimations + "aids_temple/use_chisel.anm", false)),
    };
    const int brokenEyeMouse = t("The chimera's broken eye");
    const int brokenEyeHelp = t("The broken stone of the eye sits tight. Something must chip it out.");
    const int eyeSocketMouse = t("An empty eye socket");
    const int eyeSocketHelp = t("A red stone would fit this socket.");
    // The ruby's zone starts closed because its larger place, 168 to 338 across, takes in the
    // whole of the chisel's. Were both open, the eye would ask for two tools at once.
    himeraCloseUp.zones = {
        Takes("to_use_chisel", eye, {"chisel"}, brokenEyeMouse, brokenEyeHelp,
              kSounds + "aids_temple/chisel"),
        Closed(Takes("to_use_ruby", eyeInFace, {"ruby"}, eyeSocketMouse, eyeSocketHelp,
                     kSounds + "aids_temple/set_ruby")),
    };
    e.levels.push_back(himeraCloseUp);

    // The third rosette is got here by cooling it with water, while the other two lie ready in the
    // chest.
    Level bowlCloseUp = CloseUp(kFireBowlCloseUp, kHall, t("The fire bowl"));
    // The detail fills the place the pitcher is used on, so that place names it.
    const Box detail = {230, 160, 140, 120};
    // The hot rosette and the cooled one share a box, so cooling changes the look and not the
    // place. Only the cooled one bears the item's name, aid_door_detail3, which is the name the
    // hint for taking it asks for. The steam and the zone repeat the box's four numbers, so a move
    // of the rosette has to be made in those places too.
    bowlCloseUp.objects = {
        Thing("bowl", {100, 200, 400, 200}, Look::FireBowl, "FIRE BOWL", 1),
        Thing("aid_door_detail3_hot", detail, Look::HotBronzeRosette, "HOT ROSETTE", 3),
        Off(Thing("aid_door_detail3", detail, Look::BronzeRosette, "ROSETTE 3", 3)),
        Hidden(
            Animated(Thing("pitcher_with_water_ep5", {340, 50, 120, 140}, Look::Jar, "PITCHER OF WATER", 5),
                     kAnimations + "aids_temple/use_pitcher.anm", false)),
        Hidden(Cells(Thing("water_from_bottle", {260, 110, 100, 120}, Look::Water, "WATER", 5), 4)),
        // The steam stays over the cooled detail: the click that takes the detail passes through it.
        Hidden(Still(Thing("water_on_sign", {230, 160, 140, 120}, Look::Steam, "STEAM", 4))),
    };
    const int glowingDetailMouse = t("A red-hot rosette");
    const int glowingDetailHelp = t("The detail is red hot. It must be cooled before I can touch it.");
    // Takes the filled pitcher, not the empty one. They are two items with two names, and the
    // first comes from using the second on the dark water by the boat.
    bowlCloseUp.zones = {
        Takes("to_use_pitcher_with_water_ep5", {230, 160, 140, 120}, {"pitcher_with_water_ep5"},
              glowingDetailMouse, glowingDetailHelp, kSounds + "aids_temple/cool_detail"),
    };
    e.levels.push_back(bowlCloseUp);

    Level chestCloseUp = CloseUp(kChestCloseUp, kHall, t("The old chest"));
    // The needle goes back to the boat for the sewing and the two rosettes go on to the doors, so
    // this chest feeds two separate chains of steps.
    chestCloseUp.objects = {
        Still(Thing("chest_inside", {50, 70, 500, 320}, Look::OpenChest, "OPEN CHEST", 1)),
        Ground(Thing("needle", {120, 210, 130, 40}, Look::Tool, "NEEDLE")),
        Ground(Thing("aid_door_detail1", {290, 170, 100, 80}, Look::BronzeRosette, "ROSETTE 1")),
        Ground(Thing("aid_door_detail2", {410, 240, 100, 80}, Look::BronzeRosette, "ROSETTE 2")),
    };
    e.levels.push_back(chestCloseUp);
}

// Adds the doors with their three hollows. The player comes here twice: first to find the empty
// pitcher, which is needed to cool the third rosette, and again to set the rosettes. The way back
// therefore has to stay usable before the lock is solved.
void Doors(Episode& e, TextBook& t) {
    Level l = Walking(kDoors, kPortal, t("The temple doors"), kMusic);
    // The rosettes that start switched off are the ones shown once set. They stand 90 apart, at
    // 380, 470 and 560, and are 80 wide, so the last ends at 640, inside the zone's 370 to 650.
    l.objects = {
        WayOut("way_to_aids_temple", {0, 370, 150, 260}, Look::Doorway),
        // Shut, with three sockets across them where the rosettes go.
        Thing("temple_doors", {320, 70, 380, 490}, Look::HollowedDoors, "DOORS", 1),
        Off(Thing("aid_door_detail1", {380, 260, 80, 70}, Look::BronzeRosette, "ROSETTE 1", 3)),
        Off(Thing("aid_door_detail2", {470, 260, 80, 70}, Look::BronzeRosette, "ROSETTE 2", 3)),
        Off(Thing("aid_door_detail3", {560, 260, 80, 70}, Look::BronzeRosette, "ROSETTE 3", 3)),
        Ground(Thing("pitcher_ep5", {110, 540, 70, 90}, Look::Jar, "PITCHER")),
    };
    // The same words hold while one hollow or two are already filled.
    const int doorDetailsMouse = t("Hollows for the rosettes");
    const int doorDetailsHelp = t("The doors' rosettes belong in these hollows.");
    // The solved lock leaves the doors drawn shut: the words say unlocked, not open.
    const int openedDoorsMouse = t("The unlocked doors");
    // Tells the player where to go next, because the doors themselves are a dead end: the zone
    // that shows this text is a click and not a way, and the road on is the Styx way in the
    // temple.
    const int openedDoorsHelp =
        t("The doors are unlocked, but only darkness lies behind them. The way to the altar leads back into "
          "the temple and through its doorway down to the river Styx.");
    // One zone takes the three rosettes, so they need not be set in a fixed order by place. The
    // closed click covers the doors from edge to edge, hollows included, and so belongs to the
    // time after the hollows are filled.
    l.zones = {
        Way("to_aids_temple", {0, 385, 140, 240}, kTemple, "move_left", t("Back into the temple")),
        Takes("to_use_door_details", {370, 250, 280, 90},
              {"aid_door_detail1", "aid_door_detail2", "aid_door_detail3"}, doorDetailsMouse, doorDetailsHelp,
              kSounds + "aids_temple_doors/put_detail"),
        Closed(
            Click("to_path_to_altar_dummy", {320, 70, 380, 490}, openedDoorsMouse, openedDoorsHelp, "eye")),
    };
    l.zones = WaysLast(l.zones, {"to_aids_temple"});
    e.levels.push_back(l);
}

// Adds the path with its barred arch. Going by Hints, a first click on the arch comes before the
// potion, and the potion before the way to the altar. The same box carries the arch, the spirits
// that gather in it and the three zones for those steps.
void PathToAltar(Episode& e, TextBook& t) {
    Level l = Walking(kPath, kUnderworld, t("The path to the altar"), kMusic);
    l.sounds = {{"wind", kSounds + "path_to_altar/wind", true, true}};
    // The arch stands on the cave's floor.
    const Box portal = {400, 175, 260, 380};
    // Ends at 200 + 180 = 380, short of the arch at 400, so a click on the lone spirit cannot land
    // on the arch or the other way round.
    const Box spirit = {200, 160, 180, 240};
    l.objects = {
        // Open: the spirits, not a door, bar it.
        Still(Thing("altar_portal", portal, Look::ArchOn, "PORTAL", 1)),
        Still(Thing("spirits", spirit, Look::WanderingSpirit, "SPIRITS", 2)),
        Hidden(Animated(Thing("web", portal, Look::BarringSpirits, "SPIRITS BARRING THE WAY", 5),
                        kAnimations + "path_to_altar/web.anm", false)),
        Hidden(Cells(Thing("web_appearing", portal, Look::GatheringSpirits, "SPIRITS GATHERING", 4), 4)),
    };
    // Shared by the first click and the potion's zone, so the name under the mouse stays the same
    // when one gives way to the other.
    const int portalMouse = t("The way to the altar");
    // The spirit drifting by the path bars nothing, before the potion or after it.
    const int spiritMouse = t("A wandering spirit");
    const int spiritHelp = t("A pale spirit of the dead drifts by, murmuring to itself. It pays me no heed.");
    // A reply for a likely mistake: the player holds the potion and sees a spirit, but the
    // potion's own zone is the arch.
    const int spiritPotion = t("This one bars nothing. The potion is for the spirits at the arch.");
    // The potion's zone lies over the way: once open, it answers first.
    l.zones = {
        Answers(Click("spirit_text_ep5", spirit, spiritMouse, spiritHelp, "eye"), "circe_potion",
                spiritPotion),
        Closed(Takes("to_use_circe_potion", portal, {"circe_potion"}, portalMouse,
                     t("Spirits bar the way. Circe's potion might drive them off."),
                     kSounds + "path_to_altar/potion")),
        Click("to_aids_altar_dummy", portal, portalMouse),
        Closed(Way("to_aids_altar", portal, kAltar, "move_up", t("To the altar of Hades"))),
    };
    e.levels.push_back(l);
}

// Pads to two digits, so 1 gives "01" and 12 gives "12". It is meant for 1 to 99. Altar and Hints
// both build letter names with it, which keeps a hint and its zone spelled alike.
std::string Two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Adds two levels for one room: the tomb with its twelve letters, and the same room after the
// puzzle, where the offering is made. They share a backdrop and a title but no objects, so a
// change to the room's look may be needed in both.
void Altar(Episode& e, TextBook& t) {
    Level l = Walking(kAltar, kAltarRoom, t("The altar of Hades"), kMusic);
    // The two halves of the tomb meet at 510 and together fill this box, 360 to 660. Moved apart,
    // the left one ends at 390 and the right one starts at 630, which leaves 240 between them for
    // the open tomb behind.
    const Box tomb = {360, 250, 300, 200};
    // Objects and zones are gathered in local lists because the loop below adds to both, and are
    // handed to the level after it.
    std::vector<Object> objects = {
        WayOut("way_to_path_to_altar", {340, 470, 330, 160}, Look::Path),
        Thing("tumba_left_plase", {360, 250, 150, 200}, Look::TombLeft, "TOMB", 1),
        Thing("tumba_right_plase", {510, 250, 150, 200}, Look::TombRight, "TOMB", 1),
        Off(Thing("tumba_left", {250, 270, 140, 190}, Look::TombLeft, "TOMB MOVED", 1)),
        Off(Thing("tumba_right", {630, 270, 140, 190}, Look::TombRight, "TOMB MOVED", 1)),
        Off(Thing("tumba_back", tomb, Look::Door, "OPEN TOMB", 0)),
    };
    // The letters lie about the room; their places run in two rows along the tomb.
    const Box scattered[12] = {{60, 140, 60, 60},  {150, 480, 60, 60}, {40, 360, 60, 60},
                               {250, 590, 60, 60}, {880, 120, 60, 60}, {930, 300, 60, 60},
                               {820, 560, 60, 60}, {700, 600, 60, 60}, {200, 230, 60, 60},
                               {760, 200, 60, 60}, {40, 530, 60, 60},  {940, 470, 60, 60}};
    // Taken once, outside the loop, so that the twelve letters share one text.
    const int letterMouse = t("A carved letter");
    const int tombMouse = t("The tomb's door");
    const int tombHelp = t("Letters are missing from the tomb. They lie all about the room.");
    // The letters lie clear of the tomb and of the way back, so the order of these zones does not
    // decide who gets a click on a letter. Keep that in mind when moving one.
    std::vector<Zone> zones = {
        Way("to_path_to_altar", {360, 480, 290, 145}, kPath, "move_down", t("Back along the path")),
        Click("to_aids_altar_broken", tomb, tombMouse, tombHelp, "eye"),
    };
    // Counts from 1 because the names do, hence n - 1 for the array and the grid. The scattered
    // array has twelve places, and Hints runs to the same bound; raising the count means changing
    // all three.
    for (int n = 1; n <= 12; ++n) {
        const std::string letter = "letter_" + Two(n);
        // Two rows of six. Letter 1 goes to 370, 260; letter 6 to 370 + 5 * 48 = 610; letter 7
        // starts the second row at 370, 320. A letter is 44 wide, so a gap of 4 is left, and the
        // last column ends at 654, inside the tomb's 660.
        const Box place = {370 + ((n - 1) % 6) * 48, 260 + ((n - 1) / 6) * 60, 44, 50};
        // A letter is two pictures: the one lying in the room, and one named with _right, switched
        // off, at its place on the tomb.
        objects.push_back(Thing(letter, scattered[n - 1], Look::Plain, "L" + std::to_string(n), 3));
        objects.push_back(Off(Thing(letter + "_right", place, Look::Plain, "L" + std::to_string(n), 3)));
        // The zone is tied to the lying letter by name, so the string passed last must be the name
        // of the object added above.
        zones.push_back(OnObject(Click("to_take_" + letter, scattered[n - 1], letterMouse), letter));
    }
    l.objects = objects;
    l.zones = zones;
    e.levels.push_back(l);

    // A level of its own for the time after the puzzle. Its one zone is the offering, with no way
    // back to the path.
    Level after = Walking(kAltarAfter, kAltarRoom, t("The altar of Hades"), kMusic);
    // The altar stands on the floor; the offering goes on its top.
    const Box altarStone = {360, 430, 300, 160};
    // The ram and the fire of the sacrifice both end at 462, a little below the altar's top edge
    // at 430, so they stand on the stone and do not float over it. Both are centred on 510, as the
    // altar is. The three rocks use one motion file and differ in place and size.
    after.objects = {
        // The altar itself stays when its unlit picture fades as the signs light up.
        Still(Thing("altar_of_hades", altarStone, Look::HadesAltar, "ALTAR", 0)),
        Thing("aids_altar_before_light", altarStone, Look::HadesAltar, "ALTAR", 1),
        Still(Thing("altar_before_light", {320, 80, 380, 220}, Look::Smoke, "DARK", 2)),
        Hidden(Still(Thing("signs_glow", {330, 60, 360, 240}, Look::Glow, "SIGNS", 2))),
        Off(Still(Thing("signs_glow_on_altar", {380, 440, 260, 80}, Look::Glow, "GLOWING SIGNS", 2))),
        Hidden(Animated(Thing("falling_rock_1", {200, 20, 70, 60}, Look::Rock, "ROCK", 5),
                        kAnimations + "aids_altar_after_minigame/falling_rock.anm", false)),
        Hidden(Animated(Thing("falling_rock_2", {520, 10, 60, 50}, Look::Rock, "ROCK", 5),
                        kAnimations + "aids_altar_after_minigame/falling_rock.anm", false)),
        Hidden(Animated(Thing("falling_rock_3", {800, 30, 70, 60}, Look::Rock, "ROCK", 5),
                        kAnimations + "aids_altar_after_minigame/falling_rock.anm", false)),
        Hidden(Cells(Thing("dust_from_top", {160, 0, 200, 200}, Look::Smoke, "DUST", 6), 4)),
        Hidden(Cells(Thing("dust_from_top_1", {700, 0, 200, 200}, Look::Smoke, "DUST", 6), 4)),
        Off(Thing("ram", {450, 362, 120, 100}, Look::Ram, "RAM", 3)),
        Hidden(Thing("hades_sacriface", {400, 262, 220, 200}, Look::Fire, "SACRIFICE", 4)),
    };
    const int altarMouse = t("The altar");
    const int altarHelp = t("The altar waits for an offering.");
    after.zones = {
        Takes("to_use_ram_on_altar", altarStone, {"ram"}, altarMouse, altarHelp,
              kSounds + "aids_altar/offer_ram"),
    };
    e.levels.push_back(after);
}

// Adds two searches that each yield an item and lead back to the temple, and the seer's room,
// which leads on to his puzzle. A name in a scene's list of lines must match an object in the same
// scene, or the line has nothing to be found.
void HiddenObjectScenes(Episode& e, TextBook& t) {
    {
        const int rubyTitle = t("The old offerings");
        const int rubyFound = t("A ruby, as red as the chimera's other eye.");
        Level l = HiddenObjects(kRubyScene, kUnderworld, rubyTitle, "ruby", rubyFound, kTemple);
        // The sheathed dagger has the bare dagger's box, so it appears where the sheath was used.
        // The basket has no line in the list: it is there as scenery among the things to find.
        l.objects = {
            Thing("dagger", {420, 300, 140, 50}, Look::BareDagger, "BARE DAGGER"),
            Thing("scabbard", {780, 540, 150, 50}, Look::EmptySheath, "DAGGER'S SHEATH"),
            Off(Thing("dagger_completed", {420, 300, 140, 50}, Look::DaggerInSheath, "DAGGER IN ITS SHEATH")),
            Thing("bronze_helmet", {120, 160, 110, 90}, Look::Lid, "HELMET"),
            Thing("wreath", {600, 140, 120, 80}, Look::Plant, "WREATH"),
            Thing("oil_lamp", {860, 240, 90, 80}, Look::Jar, "LAMP"),
            Thing("bracelet", {260, 560, 80, 60}, Look::Ring, "BRACELET"),
            Thing("pomegranate", {560, 470, 80, 80}, Look::Fruit, "POMEGRANATE"),
            Still(Thing("offering_heap", {300, 360, 320, 110}, Look::FullBasket, "FULL BASKET")),
        };
        // Five lines are found by a click. The sixth needs the scabbard brought to the dagger, and
        // it names four things that must agree with the rest of the scene: the finished picture,
        // the zone, the part carried and the thing it is used on.
        l.lines = {
            Find(t("Helmet"), {"bronze_helmet"}),
            Find(t("Wreath"), {"wreath"}),
            Find(t("Oil lamp"), {"oil_lamp"}),
            Find(t("Bracelet"), {"bracelet"}),
            Find(t("Pomegranate"), {"pomegranate"}),
            Combine(t("Sheathed dagger"), "dagger_completed", "to_use_scabbard_on_dagger_ep5", "scabbard",
                    "dagger"),
        };
        // The zone has the dagger's box and is tied to the dagger by name. The 0 stands where the
        // number of a help text would go.
        l.zones = {
            OnObject(
                Takes("to_use_scabbard_on_dagger_ep5", {420, 300, 140, 50}, {"scabbard"}, t("A dagger"), 0),
                "dagger"),
        };
        e.levels.push_back(l);
    }
    {
        const int coinTitle = t("The funeral urns");
        const int coinFound = t("A coin. The ferryman will want his fare.");
        Level l = HiddenObjects(kCoinScene, kUnderworld, coinTitle, "coin", coinFound, kTemple);
        // Built like the ruby's scene: the tied sack waits, switched off, in the open sack's box,
        // and the row of urns is scenery.
        l.objects = {
            Thing("sack", {140, 420, 130, 120}, Look::OpenSack, "OPEN SACK"),
            Thing("lace", {700, 200, 120, 40}, Look::LeatherLace, "LEATHER LACE"),
            Off(Thing("sack_completed", {140, 420, 130, 120}, Look::Sack, "TIED SACK")),
            Thing("clay_mask", {420, 140, 100, 110}, Look::Head, "MASK"),
            Thing("urn_lid", {860, 420, 100, 60}, Look::Lid, "LID"),
            Thing("bone_flute", {320, 600, 140, 30}, Look::Tool, "FLUTE"),
            Thing("amulet", {560, 560, 60, 60}, Look::Ring, "AMULET"),
            Thing("candle_stub", {880, 120, 50, 90}, Look::Torch, "CANDLE"),
            Still(Thing("urn_row", {320, 300, 380, 160}, Look::FuneralUrns, "URNS")),
        };
        // The lace is not listed for itself; it counts through the line for the tied sack.
        l.lines = {
            Find(t("Clay mask"), {"clay_mask"}),
            Find(t("Urn lid"), {"urn_lid"}),
            Find(t("Bone flute"), {"bone_flute"}),
            Find(t("Amulet"), {"amulet"}),
            Find(t("Candle stub"), {"candle_stub"}),
            Combine(t("Tied sack"), "sack_completed", "to_use_lace_on_sack_ep5", "lace", "sack"),
        };
        l.zones = {
            OnObject(Takes("to_use_lace_on_sack_ep5", {140, 420, 130, 120}, {"lace"}, t("An open sack"), 0),
                     "sack"),
        };
        e.levels.push_back(l);
    }
    {
        // Unlike the two searches above, this one goes on to the seer's puzzle and not back to the
        // temple.
        Level l = HiddenObjects(kTiresiusRoom, kSeer, t("The room of Tiresias"), "", 0, kTiresiusPuzzle);
        // Seven things have a line each below, and there is nothing to combine, so the scene needs
        // no zones. The table is scenery.
        l.objects = {
            Thing("staff", {80, 140, 50, 300}, Look::Wood, "STAFF"),
            Thing("scroll", {420, 520, 140, 50}, Look::Scroll, "SCROLL"),
            Thing("goblet", {700, 180, 70, 90}, Look::Cup, "GOBLET"),
            Thing("owl_feather", {280, 220, 100, 50}, Look::Feather, "FEATHER"),
            Thing("bronze_bowl", {860, 500, 110, 60}, Look::BronzeBowl, "BRONZE BOWL"),
            Thing("dice", {560, 300, 60, 60}, Look::Box, "DICE"),
            Thing("wax_tablet", {220, 560, 110, 70}, Look::WaxTablet, "WAX TABLET"),
            Still(Thing("seer_table", {320, 360, 400, 120}, Look::Table, "TABLE")),
        };
        l.lines = {
            Find(t("Staff"), {"staff"}),
            Find(t("Scroll"), {"scroll"}),
            Find(t("Goblet"), {"goblet"}),
            Find(t("Owl's feather"), {"owl_feather"}),
            Find(t("Bronze bowl"), {"bronze_bowl"}),
            Find(t("Dice"), {"dice"}),
            Find(t("Wax tablet"), {"wax_tablet"}),
        };
        e.levels.push_back(l);
    }
}

// Adds the three talks. Kaldoran and Tiresias are made once and put into several scenes, so they
// stand in the same place in each. The scenes chain the story: the Styx leads to the path, the
// first talk to the seer's room, the last one out of the episode.
void CutScenes(Episode& e, TextBook& t) {
    const Object kaldoran = Thing("kaldoran", {80, 200, 220, 420}, Look::Kaldoran, "KALDORAN", 3);
    const Object tiresias = Thing("tiresias", {700, 180, 220, 440}, Look::Tiresias, "TIRESIAS", 3);
    {
        Level l = CutScene(kStyx, kStyxWater, kPath);
        // The river starts at 300, just where Kaldoran's picture ends (80 + 220), and runs 724 to
        // the right edge at 1024. He stays on the bank while Charon, 660 to 860, stands within the
        // ferry's 420 to 900.
        l.objects = {
            kaldoran,
            Thing("charon", {660, 160, 200, 420}, Look::Charon, "CHARON", 3),
            Thing("ferry", {420, 440, 480, 160}, Look::Boat, "FERRY", 2),
            // The river the ferry lies on, from the bank Kaldoran stands on to the far side.
            Thing("styx", {300, 530, 724, 140}, Look::DarkWater, "RIVER STYX", 1),
        };
        // The phrases are spoken in this order. The name after each text is the speaker's and must
        // be that of an object in the same scene.
        l.phrases = {
            Says(t("Who comes to the river of the dead with a living heart?"), "charon"),
            Says(t("A traveller who must reach the altar. Here is your coin, and a shroud."), "kaldoran"),
            Says(t("The fare is paid. Sit still, and do not touch the water."), "charon"),
        };
        e.levels.push_back(l);
    }
    {
        Level l = CutScene(kTalk, kSeer, kTiresiusRoom);
        l.objects = {kaldoran, tiresias};
        l.phrases = {
            Says(t("The ram's blood has called me. I am Tiresias, who sees without eyes."), "tiresias"),
            Says(t("Seer, tell me the way home to Ithaca."), "kaldoran"),
            Says(t("First set my room in order. My things lie all about, and I cannot see them."),
                 "tiresias"),
        };
        e.levels.push_back(l);
    }
    {
        Level l = CutScene(kLastTalk, kSeer, kNextEpisode);
        // Gives the last talk a second target, the main menu, beside the first scene of the next
        // episode passed above.
        l.nextUntilListed = kMainMenu;
        l.objects = {kaldoran, tiresias};
        l.phrases = {
            Says(t("Every thing in its place. You have a patient heart."), "tiresias"),
            Says(
                t("Sail past the island of the sun, and touch none of its cattle. Then Ithaca will be near."),
                "tiresias"),
            Says(t("I will remember. Thank you, seer."), "kaldoran"),
        };
        e.levels.push_back(l);
    }
}

// Enters the things the player can carry. An item's name is what ties it together: zones that take
// it, hints that point to it and the object it is picked up from use the same string. The label
// and the caption may change freely; the name may not.
void Items(Episode& e, TextBook& t) {
    // Passes the caption through t, so a caller gives plain words and the item keeps the text's
    // number. The three rosettes share a caption but are three items, as the doors take them by
    // separate names.
    auto item = [&](const char* name, Look look, const char* label, const char* caption) {
        e.items.push_back({name, look, label, t(caption), {}});
    };
    item("chisel", Look::Chisel, "CHISEL", "Chisel");
    item("scissors", Look::Knife, "SCISSORS", "Scissors");
    item("ram", Look::Ram, "RAM", "Black ram");
    item("ruby", Look::Gem, "RUBY", "Ruby");
    item("needle", Look::Tool, "NEEDLE", "Needle");
    item("aid_door_detail1", Look::BronzeRosette, "ROSETTE 1", "Door rosette");
    item("aid_door_detail2", Look::BronzeRosette, "ROSETTE 2", "Door rosette");
    item("aid_door_detail3", Look::BronzeRosette, "ROSETTE 3", "Door rosette");
    item("pitcher_ep5", Look::Jar, "PITCHER", "Empty pitcher");
    item("pitcher_with_water_ep5", Look::Jar, "PITCHER OF WATER", "Pitcher of cold water");
    item("thread", Look::Rope, "THREAD", "Thread");
    item("shroud", Look::Shroud, "SHROUD", "Shroud");
    item("coin", Look::Coin, "COIN", "Coin for the ferryman");
}

// These texts are placed under fixed numbers, while the rest of the episode uses the number that t
// hands back. A number here must therefore stay as it is even when a text is reworded.
void StoryTexts(TextBook& t) {
    t.At(2043, "The chimera watches over the dog. While its eye is broken, the dog will not let me pass.");
    t.At(2048, "A fierce dog guards the way into the temple. I cannot get past it.");
    t.At(3750, "Make an offering at the altar of Hades.");
    t.At(3751, "Find a way deeper into the underworld.");
    t.At(3752, "Mend the chimera's eye.");
    t.At(3753, "Find the ferryman's fare and a shroud.");
    t.At(3754, "Get past the spirits on the path.");
    t.At(3755, "Open the altar of Hades.");
    t.At(3756, "Set Tiresias' room in order.");
    // Circe's potion and task 3747 come with the fourth episode, which hands them over.
}

// The hints in the order the steps are played.
std::vector<Hint> Hints() {
    // A hint names its level and then the item, the zone or both, and they must match the level's
    // own spelling. MoveHint also serves plain clicks, such as the one on the sail. The hint names
    // are irregular, with "ropel" in one and no _ep5 on the three for setting rosettes; keep them
    // as they stand.
    std::vector<Hint> h = {
        TakeHint("take_chisel_ep5", kBoatCloseUp, "chisel"),
        TakeHint("take_scissors_ep5", kBoatCloseUp, "scissors"),
        UseHint("use_chisel_ep5", kHimeraCloseUp, "chisel", "to_use_chisel"),
        MoveHint("take_ruby_ep5", kTemple, "to_aids_temple_hidden_ruby"),
        UseHint("use_ruby_ep5", kHimeraCloseUp, "ruby", "to_use_ruby"),
        TakeHint("take_needle_ep5", kChestCloseUp, "needle"),
        TakeHint("take_aid_door_detail1_ep5", kChestCloseUp, "aid_door_detail1"),
        TakeHint("take_aid_door_detail2_ep5", kChestCloseUp, "aid_door_detail2"),
        TakeHint("take_pitcher_ep5", kDoors, "pitcher_ep5"),
        UseHint("use_pitcher_ep5", kBoat, "pitcher_ep5", "to_use_pitcher_ep5"),
        UseHint("use_pitcher_with_water_ep5", kFireBowlCloseUp, "pitcher_with_water_ep5",
                "to_use_pitcher_with_water_ep5"),
        TakeHint("take_aid_door_detail3_ep5", kFireBowlCloseUp, "aid_door_detail3"),
        UseHint("use_aid_door_detail1", kDoors, "aid_door_detail1", "to_use_door_details"),
        UseHint("use_aid_door_detail2", kDoors, "aid_door_detail2", "to_use_door_details"),
        UseHint("use_aid_door_detail3", kDoors, "aid_door_detail3", "to_use_door_details"),
        MoveHint("click_on_sail_ep5", kBoat, "to_sail"),
        UseHint("use_scissors_on_sail_ep5", kBoat, "scissors", "to_use_scissors"),
        UseHint("use_scissors_on_ropel_ep5", kBoat, "scissors", "to_use_scissors_on_rope"),
        UseHint("use_needle_ep5", kBoat, "needle", "to_use_needle"),
        UseHint("use_thread_ep5", kBoat, "thread", "to_use_needle"),
        TakeHint("take_shroud_ep5", kBoat, "shroud"),
        MoveHint("move_to_hidden_coin_ep5", kTemple, "to_aids_temple_hidden_coin"),
        MoveHint("move_to_path_to_altar_ep5", kTemple, "to_stiks_cutscene"),
        MoveHint("click_to_aids_portal_dummy_ep5", kPath, "to_aids_altar_dummy"),
        UseHint("use_circe_potion_ep5", kPath, "circe_potion", "to_use_circe_potion"),
        MoveHint("move_to_aids_altar_ep5", kPath, "to_aids_altar"),
    };
    // Makes one hint for each letter from the zone's name: for n = 1 the zone is to_take_letter_01
    // and the hint to_take_letter_01_ep5. Altar builds the same zone names from "to_take_" and the
    // letter.
    for (int n = 1; n <= 12; ++n) {
        const std::string zone = "to_take_letter_" + Two(n);
        h.push_back(MoveHint(zone + "_ep5", kAltar, zone));
    }
    // Added after the loop because the offering follows the letters; placed in the list above, it
    // would come before them.
    h.push_back(UseHint("use_ram_ep5", kAltarAfter, "ram", "to_use_ram_on_altar"));
    return h;
}

// Puts the episode together. The text book is made on e before anything else needs a text, and the
// builders then fill e one after another, so their order is the order of the levels in it, with
// the boat first.
Episode Build() {
    Episode e;
    e.number = kEpisode;
    TextBook t(e, OwnTextBase(kEpisode));
    StoryTexts(t);
    Boat(e, t);
    Temple(e, t);
    Doors(e, t);
    PathToAltar(e, t);
    Altar(e, t);
    HiddenObjectScenes(e, t);
    CutScenes(e, t);
    Items(e, t);
    e.hints = Hints();
    // Has a row for each motion file the objects above name. One row can serve several objects, as
    // falling_rock does for the three rocks, so a change to its length shows on all of them.
    e.animations = {
        {kAnimations + "aids_altar/altar_shake.anm", Motion::Shake, 16},
        {kAnimations + "aids_altar_after_minigame/falling_rock.anm", Motion::Fall, 12},
        // Short: the eye drops out of its socket at once, leaving it empty.
        {kAnimations + "aids_temple/broken_eye.anm", Motion::Fall, 3},
        {kAnimations + "aids_temple/cerberus_angry.anm", Motion::Shake, 14},
        {kAnimations + "aids_temple/cerberus_stay.anm", Motion::Pulse, 16},
        {kAnimations + "aids_temple/use_chisel.anm", Motion::Shake, 12},
        {kAnimations + "aids_temple/use_pitcher.anm", Motion::Swing, 12},
        {kAnimations + "path_to_altar/camera.anm", Motion::Slide, 16},
        {kAnimations + "path_to_altar/web.anm", Motion::Pulse, 24},
    };
    // Each sound that a level or a zone above names has its row here, this time with .ogg. A new
    // sound needs both: the name without extension where it is played, and a row saying how it is
    // made.
    e.sounds = {
        {kSounds + "boat/waves.ogg", Synth::Wind},
        {kSounds + "boat/cut.ogg", Synth::Swish},
        {kSounds + "boat/sew.ogg", Synth::Swish},
        {kSounds + "boat/fill_pitcher.ogg", Synth::Splash},
        {kSounds + "aids_temple/drip.ogg", Synth::Click},
        {kSounds + "aids_temple/chisel.ogg", Synth::Knock},
        {kSounds + "aids_temple/set_ruby.ogg", Synth::Clink},
        {kSounds + "aids_temple/cool_detail.ogg", Synth::Splash},
        {kSounds + "aids_temple_doors/put_detail.ogg", Synth::Clink},
        {kSounds + "path_to_altar/wind.ogg", Synth::Wind},
        {kSounds + "path_to_altar/potion.ogg", Synth::Chime},
        {kSounds + "aids_altar/tumba_move.ogg", Synth::Creak},
        {kSounds + "aids_altar/offer_ram.ogg", Synth::Fire},
        {kSounds + "aids_altar_after_minigame.ogg", Synth::Thud},
        {kSounds + "dialog_with_tiresiy_after_minigame.ogg", Synth::Chime},
    };
    return e;
}

} // namespace

// Builds the episode at the first call and returns that same object from then on, so the reference
// stays good until the program ends. Build reads the path constants at the top, which are set
// during start-up, so the first call belongs after that and not in another file's static
// initialiser.
const Episode& Episode5() {
    static const Episode episode = Build();
    return episode;
}

} // namespace contentgen::episodes
