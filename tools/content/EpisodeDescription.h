#pragma once
// The compact description of an episode's content: its levels with their objects, zones, hidden-
// object lists and cut-scene phrases, and the episode's items, texts, hints, animations and
// sounds. One source file per episode in tools/content/episodes/ fills an `Episode`; the episode
// writer turns it into every file the game reads (level XML, object lists, zone, on-ground,
// over-ground, hidden-object and sounds files, pictures, icons, item rows, default-disabled
// objects, text lines, the hint file, animations, sounds, the episode's image list).
//
// Paths are the game's data paths as the story spells them ("data/levels/ep_1/ship/ship.xml").
// A level's side files are named after the level file and lie beside it; object pictures lie in
// images/ep_N/<level folder>/ and are named after the object, so the object's name is its
// picture's file title, as the board looks objects up.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen::episodes {

// What our own painters draw a thing as, where the picture library has no picture of what it is
// named (tools/content/EpisodePictures.cpp): a fixed set of drawn kinds.
enum class Look {
    Person, Head, Hand, Animal,
    Axe, Saw, Hammer, Plane, Knife, Chisel, Key, Lock, Spoon, Oiler, Sword, Bow, Arrow, Torch,
    Rope, Nails, Flint, Tool, // Tool: any other tool
    Basket, Box, Chest, Jar, Amphora, Bottle, Sack, Vat, Cup, Lid,
    Plant, Tree, Rock, Hearth, Wood, Fire, Water, Smoke, Sparks,
    Door, Gate, Tent, Boat, Sail, Lattice, Wall, Table,
    Scroll, RollPart, Coin, Ring, Gem, Feather, Food, Fruit, Fish, Cloth,
    Glow,   // a soft highlight (zone hilites, magic)
    Plain,  // a plain panel, for anything else
    // Drawn by our own painters where the picture library has no picture of the thing.
    Blinds, SternCabin, Hatch, OpenHatch, WindDust, Niche, Coconut,
    LooseBeads, CoveredJam, BakedFish, SpicedFish, BluntAxe,
    EmptyQuiver, RopePiece, SackFewLeaves, SackHalfLeaves, SackFullLeaves, AltarDoorLeft, AltarDoorRight,
    AltarDoorway,
    Spear, Sickle, Oar, Lyre, Helmet, Bellows, Awl, Stick, Plank, Wedge, Funnel, Tablet, Greaves,
    Pomegranate, Fig, Quiver, Armour, Wreath, Figurine,
    Wreckage, Cliff, Landslide, LoweredSail, CutSail, Shroud, HotDetail, OpenSack, Cupboard,
    CupboardWithHandle, KitchenDoors, CoveredChest, LidlessTeapot, Mortar, Dough, SaltedDough, Cage,
    UnstrungBow, Skep, VinegarFlask, Machete, FeatherDuster, OilFlask, IronRing,
    Barrel, Casks, Stove, Shelves, Coil, Pipe, WinePress, Ladle, Cork, Tongs, Float, AppleHalf, Billhook,
    WateringCan, HoneyMug, Incense, GreekShip, Cockle, Sacking, Jug, JuiceJug, AxeHead, Candle, Waterfall,
    UnlitTorch, TorchHolder, OpenDoor, SunKey, SunHollow, FelledTree, BrokenUrns, Ruby, Dust, Darkness,
    Branch, Pliers, Collar, WineDrops, Pitcher, WaterSkin, Cord, Fountain, LockPart, SpoutPiece, CarvedPiece,
    DoorDetail, Saucepan, CoveredPan, Scabbard, CaptainHat, WaterPitcher, Bowstring, HoledShip, CrackedJug, Thatch, BurntThatch, Oil, Target, TargetWithArrow, TargetOnStand, SunLackingRay, SunRay, FullBasket, SheathedDagger, Needle, KeyBunch, BurningBranch, MugAndVase, Poker, Knocker, Spindle, CupboardHandle, Saucer, SaucerOfMilk, CrackedWalnut, WaterBottle, WaxTablet, MortarPestle, Tray, Belt, Strap, Net, Bracelet,
    // The temple of Helios' things (tools/content/EpisodeLooksTemple.cpp).
    BrokenSteps, BridgedSteps, SettlingDust, GoatShadow, Udder, GoatHindLeg, EmptyTorchHolder, DryTorchInHolder,
    BurningTorchInHolder, FallenColumn, DustyBracket, BronzeShield, ShiningShield, GreekCloak, SandalPair,
    WebbedBranch, HidingSlab,
    // Ithaca's things in each state the story gives them (tools/content/EpisodeLooksIthaca.cpp).
    Keyhole, KeyEndInHole, KeyInKeyhole, RustyKeyhole, RustyPadlock, BareArrows, LooseFeatheredArrows, BoundArrows,
    BeeSwarm, HiveInSack, Pestle, OpenCupboard, OpenCupboardDoor, OpenChestBody, OpenChestLid, OpenGates,
    LockerInBoat, LockerLid, ShutLocker, OpenLocker, PenelopeWeeping,
    SpikeAwl, DoorWithGap, TrayUnderDoor, CoiledBowstring, ArmourInChest, RawDough, SaltedRawDough,
    ArchedDoorway, ArchedOpenDoors, ChestWithKeyStub, KitchenTableThings, HiveTree, StairsDownToKitchen,
    BrokenBridge, RopedBridge, // the gorge's rope bridge torn, then strung without treads (EpisodeLooksBridge.cpp)
    OpenChest, OpenCrate, HollowedDoors, // open from above their front; doors with three sockets (EpisodeLooksOpenChestAndDoors.cpp)
    // Circe's island (tools/content/EpisodeLooksCirceIsland.cpp).
    TallPalm, PalmGroup, PalmFronds, PalmLogs, SmokingIsland, BareMastShip, SetSail, SailingShip, BoiledCrabs,
    BrokenFountain, SpoutCap, SpoutOnFountain, FountainJet, FountainPool, BrokenSpout, SpoutOnColumn,
    CarvedRelief, RoundTable, Goblet, WineStream, SeaChest, OpenSeaChest,
    CutBamboo, ClayMug, MugHoldingVase, BambooStalk, PalmBoards,
    LooseRocks, StepsOutToCourtyard,
    // The Greek camp's things, drawn as their words say (tools/content/EpisodeLooksCamp.cpp).
    ColdFireRing, LaidFirewood, LogPile, SplitFirewood, HammerOutline, AxeOutline, SawOutline, PlaneOutline,
    ShutTent, IronPotInStove, Brazier, SmokePlume, WinePool, ChestStandingOpen, CrateStandingOpen,
    CrateOfFeathers, CrateOfCrockery, CrateOfNails,
    KeyInLock, FruitBasketOneShort, FruitBasketFull, Crockery,
    NailHeap, NailedCrateLid, OpenCrateBody, CrateFront,
    DriedFish, WholeWatermelon, LockedLattice, TroyHill,
    // The cyclops' island's things (episode 2) (tools/content/EpisodeLooksCyclopsIsland.cpp).
    ThornyThicket, FarCliffCave, CrackedBoulder, PostHole, StoneDoor, OpenCaveDoor, EmptyHook, OsierRod,
    ColdFirePit, SplittingWedge, IronGrid, RingInKnot, RiverWater, FirewoodLog, OsierBush,
    WholeWalnut, SpiltGrain, EmptyKnot, FishSkeleton, EmptyJeroboam,
    Gorge, HearthFire, JarOfOlives, OpenGridOnShore, TempleIsland,
    // The shore camp's and the temple of Helios' things (episode 3) (tools/content/EpisodeLooksHeliosTemple.cpp).
    NickedAxe, SharpAxe, ShieldBracket, Grindstone, LogMendedSteps, WetLeaves, StepsDown, Sconce, SconceWithDryTorch, SconceWithBurningTorch,
    OilSoakedHead, BareBracket, OfferingPile, StoneAltar, LongRope, CutLongRope,
    SpiderWebBranch, MilkSaucer, ThreadedNeedle, RootedTree, AltarKey, DaylightDoorway,
    // The underworld's things (episode 5) (tools/content/EpisodeLooksUnderworld.cpp).
    DarkWater, CrackedStoneEye, EmptyEyeSocket, BronzeRosette, HotBronzeRosette, Steam, BareDagger, BarringSpirits,
    GatheringSpirits, WanderingSpirit, ArchOn, HadesAltar, DaggerInSheath, LeatherLace, FireBowl, TombLeft,
    TombRight, CutSailPiece, FoldedShroud, EmptySheath, HangingRope, FuneralUrns, BronzeBowl, MastedBoat, Plinth, Pedestal, TempleStairs,
    // The distillery's and the eucalyptus grove's things (episode 6) (tools/content/EpisodeLooksDistillery.cpp).
    DistilleryHouse, BurntRafters, OpenDistilleryDoor, FlatStone, CopperStill, FallsOverRock, EmptyMug, FrogLips, TornPage, Shrine,
    River, StandingDryGrass, GrassBundle, CutGrass, SmokeHaze, DaylitDoorway,
    PressLever, HidingNiche, TrunkAcrossRiver, TrunkPinnedBySpear,
    // Things drawn as their words say where a shared picture read as something else.
    JamJar, SlippingKnot, TiedBasketLid, LooseBasketLid, SunkRollPart, AwningOverBarrels, TallTable,
    // What the cut scenes' words name and no walking scene shows (tools/content/EpisodeLooksCutScenes.cpp).
    MastWithFullSail, HomeCoast, HoleInDeck, SeaThroughCaveMouth, OpenDoorsOnWholeWall, BurntCamp,
    FleeingStranger,
    // People, each drawn as themselves.
    Kaldoran, KaldoranHand, Athena, AthenaCrest, Agamemnon, AgamemnonHandLeft, AgamemnonHandRight, Carpenter,
    CarpenterHead, CarpenterHeadSilent, CarpenterProfile, CarpenterHand, Hoplite, HopliteHead, Sailor, Circe,
    CirceHead, Tiresias, Charon, Penelope, PenelopeProfile, PenelopeHand, PenelopeMouth, WaterGod,
    // Ways that lead somewhere.
    Path, Road, GangwayUp, GangwayDown, Doorway, Steps, CaveMouth, Ladder, Bridge,
    // Creatures, each drawn as itself.
    CyclopsHead, CyclopsBody, CyclopsHand, CyclopsLeftHand, CyclopsLegs,
    SleepingCyclopsHead, SleepingCyclopsBody, SleepingCyclopsHand, SleepingCyclopsLeftHand, SleepingCyclopsLegs,
    Satyr, SatyrHead, SatyrBody, SatyrHand, SatyrLeftHand, SatyrLeg, SatyrLeftLeg,
    Cerberus, Chimera, ChimeraHead, WoodenHorse, GoatLeg,
    Dog, DogHead, DogWithBone, DogWithCollar, Lion, Snake, Goat, Crow, Monkey, Crab, Frog, Ram, Parrot,
    ParrotInCage, Cat, CatHead, WholeCat, Pegasus, WingedPegasus, LionWalking,
};

// The particle system a zone may run while it is on (its "particle_system"): a soft glint on a
// place the story opened while the player was elsewhere, where nothing else of it changes.
inline constexpr const char* kWokenPlaceGlint = "woken_place_glint";

// The scenery a backdrop is painted as.
enum class Scenery {
    Camp, Deck, ShipInside, Shore, Town, Yard, Cave, Temple, Forest, Palace, Room, Sea, Sky, Dark,
    PalmGrove,  // palms over a sandy shore
    TentInside, // striped canvas round a pole
    Sanctum,    // a temple's hall within: walls of dressed stone, a frieze, a tiled floor
    TableTop,   // a giant's table top in his cave
};

struct Palette {
    uint32_t top = 0xFF6A8CB0;    // ARGB: sky or ceiling
    uint32_t bottom = 0xFF8A7050; // ground or floor
    uint32_t accent = 0xFFD8B070; // details
};

struct Backdrop {
    Scenery scenery = Scenery::Camp;
    Palette palette = {};
};

enum class LevelKind { Walking, CloseUp, Chest, HiddenObject, CutScene };

enum class Start {
    Shown,             // drawn when the level starts
    HiddenAtStart,     // in the level's "objects_to_disable": hidden until the story shows it
    DisabledByDefault, // in data/game_settings.xml's default-disabled objects
};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Attr {
    std::string name;
    std::string value;
};

// A scene object. Its picture is solid where the object is drawn and transparent around it.
struct Object {
    std::string name;         // the picture's file title: the name the story uses
    Box box;                  // top-left corner and size, in the level's (or close-up's) coordinates
    Look look = Look::Plain;
    std::string label;        // a short label drawn on it ("KEY"); empty: the name, shortened
    int layer = 1;            // render queue
    Start start = Start::Shown;
    std::string animation;    // an ".anm" path of the episode's animations; empty: none
    bool animationLooped = true;
    int cells = 0;            // > 1: a picture of that many image cells side by side (cell animations)
    bool item = false;        // lies on the ground as an item that a click takes
    std::string coveredBy;    // the over-ground cover that must go before the item can be taken
    bool still = false;       // the mouse passes through it ("colladable" 0)
    std::vector<Attr> extra;  // further attributes of its "Object" element, as they stand
};

// An item a zone accepts, with the sound its use plays and the help text for it.
struct Accept {
    std::string item;
    std::string sound; // a sound path without extension; empty: none
    int helpText = 0;  // text id shown when the item is refused or used; 0: none
    bool taken = true; // false: the zone only answers this item with its help text, a click with it held
};

struct Zone {
    std::string name;
    Box box;                     // a rect zone; ignored when `object` is set
    std::string object;          // an object zone on that object
    std::string cursor = "hand"; // cursor_type
    std::vector<Accept> accepts; // item_name_to_use and use sounds
    int helpText = 0;            // the general help text
    std::string target;          // transfert_to: the level (or close-up) it leads to
    bool on = true;              // false: "enabled" 0, the story enables it
    int mouseText = 0;           // on_mouse_text
    bool helpPointGiven = false;
    int helpX = 0, helpY = 0;    // help_pos
    std::vector<Attr> extra;     // further attributes as they stand (hilite_name, mark_object_as_over...)
};

// One line of a hidden-object list.
struct HOLine {
    int text = 0;                    // draw_name
    std::vector<std::string> parts;  // need_parts
    std::string cover;               // over_object_name: a cover opened first
    std::string containerZone;       // zone_name: the object lies in a container opened by this zone
    std::vector<std::string> useObjects; // use_objects: objects combined in the scene
};

// One phrase of a cut scene.
struct Phrase {
    int text = 0;
    std::string talkingHead;      // an object of the scene
    std::string talkingHeadAnimation;
    std::string camera;           // camera_anim
    std::vector<std::string> show; // objects_to_enable
    std::vector<std::string> hide; // objects_to_disable
};

struct LevelSound {
    std::string name;
    std::string path;   // without extension
    bool looped = false;
    bool onStart = false;
    float minWait = 0, maxWait = 0; // > 0: played at random waits
};

// A stop on a walker's loop: the walker goes to a random spot of the area and rests there a while.
struct Waypoint {
    float x = 0, y = 0;                // the area's corner ("pos")
    float dx = 0, dy = 0;              // its size ("delta_pos")
    float speedMin = 5, speedMax = 15; // pixels a second
    float stayMin = 5, stayMax = 10;   // seconds
};

// An object of the level that walks a loop of waypoints (the board gives walkers to the objects it
// knows), showing a picture of its own while it rests.
struct Walker {
    std::string object;      // the walking object
    std::string path;        // its waypoint file
    std::string restPicture; // drawn like the object; empty: none
    std::vector<Waypoint> waypoints;
};

struct Level {
    std::string path;
    LevelKind kind = LevelKind::Walking;
    Backdrop backdrop;
    int title = 0;                // level_draw_name
    std::string music;            // a music path with extension; empty: none
    std::vector<LevelSound> sounds;
    std::string next;             // next_level (hidden-object scenes, cut scenes)
    std::string nextUntilListed;  // where a closing scene goes instead while `next`, the following
                                  // episode's first level, is not generated (that episode unlisted)
    std::string foundItem;        // found_item_name of a hidden-object scene
    int foundItemText = 0;
    std::string code;             // the chest's code attribute
    std::string codePicture;      // where the code's signs are drawn for the task list; empty: nowhere
    Box moveRect;                 // move_in_rect of a close-up
    int width = 0, height = 0;    // a close-up's size (its backdrop's); 0: 600 x 460, and the whole
                                  // screen for the other kinds
    std::string objectList;       // the object list's path when the story or the episode load screen
                                  // names another one; empty: <level>_background.xml beside the level
    std::vector<Object> objects;
    std::vector<Zone> zones;
    std::vector<HOLine> lines;    // a hidden-object scene's list
    std::vector<Phrase> phrases;  // a cut scene's phrases
    std::vector<int> credits;     // a cut scene's credits, rolled after its phrases: the text ids of
                                  // its lines, each one more than the one before
    std::vector<Walker> walkers;
    std::vector<Attr> extra;      // further root attributes as they stand
};

struct Item {
    std::string name;
    Look look = Look::Plain;
    std::string label;
    int caption = 0;                 // on_mouse_text
    std::vector<std::string> parts; // collect_part_N; empty: the item itself
    int handedOverBy = 0;           // an earlier episode's item that this one keys on: its row stands
                                    // here only while that episode is not listed, which has its own
};

struct Text {
    int id;
    std::string line; // our own line
};

// A pass-level hint in play order: kind "take", "use" or "move".
struct Hint {
    std::string kind;
    std::string name;
    std::string level;
    std::string object; // take: object_name
    std::string item;   // use: item_name
    std::string zone;   // use, move: transfert_zone_name
};

// Lean: a body bends towards something and back. Reach: a hand goes out and comes back. Whet: a
// hand draws a blade to and fro, twice a cycle.
enum class Motion {
    Still, Pulse, Swing, Rise, Fall, Slide, Shake, Talk, Spin, FadeIn, FadeOut, Lean, Reach, Whet
};

struct Animation {
    std::string path;
    Motion motion = Motion::Still;
    int frames = 12; // keyframes; a frame the story waits for must exist
};

enum class Synth { Click, Knock, Swish, Splash, Fire, Wind, Chime, Creak, Thud, Voice, Clink, Music, Whet };

struct Sound {
    std::string path; // with extension (".ogg" or ".wav")
    Synth synth = Synth::Click;
};

struct Episode {
    int number = 1;
    std::vector<Level> levels;
    std::vector<Item> items;
    std::vector<Text> texts;
    std::vector<Hint> hints; // play order
    std::vector<Animation> animations;
    std::vector<Sound> sounds;
};

// Our own text ids of an episode (captions, list lines, zone texts) start here, 1000 a episode,
// clear of the ids the story's rows use.
constexpr int OwnTextBase(int episode) {
    return 20000 + 1000 * episode;
}

// The episodes that have content, in order (tools/content/episodes/Episodes.cpp lists them).
const std::vector<const Episode*>& Episodes();
// Each defined in its own file, tools/content/episodes/EpisodeN.cpp.
const Episode& Episode1();
const Episode& Episode2();
const Episode& Episode3();
const Episode& Episode4();
const Episode& Episode5();
const Episode& Episode6();
const Episode& Episode7();

} // namespace contentgen::episodes
