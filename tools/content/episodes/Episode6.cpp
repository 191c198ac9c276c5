// Episode 6, the distillery: the burning roof pulled down with the gaff and smothered with the sacking,
// the dry grass of the eucalyptus grove cut and bundled to mend the roof from the moved barrel, the
// cooling coil put together from three parts, the wine jug, the bellows and the press lever inside,
// the distillery run and its juice, the water god at the waterfall, the axe put together and the
// tree felled at the riverside, the waterfall opened, the candle lit at the stove, the six symbols
// of the hiding place and the shell behind its doors. Every name below is the name the story's
// rows use, odd spellings included.
#include "tools/content/CreatureArt.h"
#include "tools/content/episodes/DescriptionHelpers.h"

namespace contentgen::episodes {

namespace {

using namespace describe;

// LevelPath, InnerPath, OwnTextBase and e.number all take the episode from this constant, but the
// hidden-object scenes, kAnimations and kSounds spell "ep_6" out in their text. Changing the
// number alone would leave those paths on the old folder.
constexpr int kEpisode = 6;

// Fills in the episode for LevelPath, so the constants below give just a folder name. The name
// goes into the path as it stands: "hidding_place" must keep its spelling, since a tidied one
// would be a different path.
std::string L(const std::string& folder) {
    return LevelPath(kEpisode, folder);
}

// The object drawn as the picture its label names.
Object Labelled(Object o, std::string label) {
    // The object comes in by value, so the caller's own copy keeps its old label and the changed
    // one is handed back. Inside() needs this for its doorway, because WayOut is given a name, a
    // box and a look there but no label.
    o.label = std::move(label);
    return o;
}

// These paths tie the parts of the episode together. kGrove, for instance, makes the level in
// Grove(), is the target of the way back from the yard, is where the first cut scene leads, and
// names the place of several hints. Using the constant in each spot keeps them from drifting
// apart.
const std::string kGrove = L("eucalyptus_grove");
const std::string kDistillery = L("distillery");
const std::string kInside = L("distillery_inside");
const std::string kVineyard = L("vineyard");
const std::string kWaterfall = L("waterfall");
const std::string kHidingPlace = L("hidding_place");
const std::string kRiverside = L("riverside");
// A close-up takes two names, the level it belongs to and its own. The first two hang under
// "distillery" and the third under "vineyard", matching the levels whose Way zones open them.
const std::string kBarrelCloseUp = InnerPath(kEpisode, "distillery", "barrel_increase_dialog");
const std::string kBasketsCloseUp = InnerPath(kEpisode, "distillery", "behind_baskets_increase_dialog");
const std::string kBasketCloseUp = InnerPath(kEpisode, "vineyard", "basket_increase_dialog");
// Written out in full because folder and file differ: one folder holds two scenes, told apart by
// the end of the file name. Note the two spellings, "distillery_hiden" and "vineyard_hidden"; each
// must stay as it is.
const std::string kRefrigerantScene = "data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml";
const std::string kFishScene = "data/levels/ep_6/distillery_hiden/distillery_hiden_fish.xml";
const std::string kSickleScene = "data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml";
const std::string kCandleScene = "data/levels/ep_6/vineyard_hidden/vineyard_hidden_candle.xml";
const std::string kStartScene = L("start_cut_scene");
const std::string kAfterExtinguish = L("cut_scene_after_extinguish");
const std::string kAfterRoof = L("cut_scene_after_repair_roof");
const std::string kAfterDistillery = L("cut_scene_after_distillery");
const std::string kEndScene = L("end_cut_scene");
// The end scene leads here, out of this episode. CutScenes() also gives that scene kMainMenu in
// nextUntilListed, so both constants have to stay valid paths.
const std::string kNextEpisode = "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml";
const std::string kMainMenu = "data/levels/main_menu/mainmenu.xml";
const std::string kMusic = "music/demo_stroll.ogg";
// Both folders end in a slash because names are appended to them directly. Animation names carry
// their ".anm" wherever they are used, while zones and levels give sound names without an ending
// and the list in Build() gives the same names with ".ogg".
const std::string kAnimations = "data/animations/ep_6/";
const std::string kSounds = "sounds/ep_6/";

// Several levels share one backdrop, so a change of colour reaches further than the first use.
// kYard also lies behind both yard close-ups and two cut scenes, kVines behind the basket close-up
// and both vineyard hidden-object scenes, and kClutter behind the two scenes reached from inside
// the distillery.
const Backdrop kGroveLight = {Scenery::Forest, {0xFF9CC4A0, 0xFF7A8A4A, 0xFFB0C070}};
const Backdrop kYard = {Scenery::Yard, {0xFFB0A890, 0xFF8A7454, 0xFFC06030}};
const Backdrop kStillRoom = {Scenery::Room, {0xFF3A3028, 0xFF5C4A38, 0xFFD09050}};
const Backdrop kVines = {Scenery::Forest, {0xFFA8C8E0, 0xFF6A7A3A, 0xFF8A3A6A}};
const Backdrop kFalls = {Scenery::Forest, {0xFF8CB8D8, 0xFF4A6A5A, 0xFFB8E0F0}};
const Backdrop kRiver = {Scenery::Shore, {0xFF9CC0E0, 0xFF5A7A4A, 0xFF4A8AB8}};
const Backdrop kCave = {Scenery::Cave, {0xFF2A2C34, 0xFF4A4640, 0xFF60B0C0}};
const Backdrop kClutter = {Scenery::Room, {0xFF4A3A30, 0xFF7A6448, 0xFFD8B070}};
const Backdrop kSea = {Scenery::Sea, {0xFF7AAAD8, 0xFF2E6090, 0xFFF0E0A0}};

// Sets up the grove with the grass in three states, each a separate object: standing, cut and
// bundled. Just the standing grass starts visible; the heap and the bundle are Off, and the
// sickle's and the rope's zones are Closed, so the work can't begin on arrival.
void Grove(Episode& e, TextBook& t) {
    Level l = Walking(kGrove, kGroveLight, t("The eucalyptus grove"), kMusic);
    // The sound is named without an ending; its partner in Build() is
    // "eucalyptus_grove/birds.ogg". Rename one and the other has to follow.
    l.sounds = {{"birds", kSounds + "eucalyptus_grove/birds", false, false, 6, 14}};
    // Boxes are left, top, width, height. This one covers x 100 to 420 and y 400 to 590, and so
    // takes in the standing grass, drawn from 120 to 420 and 420 to 580. The sickle's zone and the
    // grass's text share it.
    const Box grass = {100, 400, 320, 190};
    l.objects = {
        WayOut("way_to_distillery", {880, 390, 144, 230}, Look::Path),
        Still(Thing("eucalyptus_trees", {0, 40, 300, 360}, Look::Tree, "EUCALYPTUS", 1)),
        Still(Thing("smoke_roof", {800, 30, 210, 170}, Look::Smoke, "SMOKE", 1)),
        Thing("dry_grass", {120, 420, 300, 160}, Look::StandingDryGrass, "TALL DRY GRASS", 2),
        Off(Thing("dry_grass_on_ground", {120, 500, 300, 90}, Look::CutGrass, "HEAP OF CUT GRASS", 2)),
        // Tied up where the grass stood, above the heap's zone, whose light shows the heap alone.
        Off(Thing("pack_of_dry_grass_ep6", {200, 440, 140, 100}, Look::GrassBundle, "GRASS BUNDLE", 3)),
        OnceOver(Thing("use_sickle", {160, 360, 160, 160}, Look::Knife, "SICKLE", 6),
                 kAnimations + "eucalyptus_grove/use_sickle.anm"),
        Thing("fire_in_bowls_small", {500, 500, 100, 70}, Look::Fire, "FIRE BOWLS", 2),
        Still(Thing("satir_shadow", {600, 590, 220, 40}, Look::Smoke, "SHADOW", 1)),
        // The satyr's parts where his figure puts them, so they join into one body.
        Thing("satir_left_leg", CreaturePartBox(Look::SatyrLeftLeg), Look::SatyrLeftLeg, "", 2),
        Thing("satir_right_leg", CreaturePartBox(Look::SatyrLeg), Look::SatyrLeg, "", 2),
        Thing("satir_body", CreaturePartBox(Look::SatyrBody), Look::SatyrBody, "", 3),
        Thing("satir_left_hand", CreaturePartBox(Look::SatyrLeftHand), Look::SatyrLeftHand, "", 4),
        Thing("satir_right_hand", CreaturePartBox(Look::SatyrHand), Look::SatyrHand, "", 4),
        Animated(Thing("satir_head_talk", CreaturePartBox(Look::SatyrHead), Look::SatyrHead, "", 4),
                 kAnimations + "eucalyptus_grove/satir_head_talk.anm"),
        Ground(Thing("bellows_ep6", {460, 580, 120, 60}, Look::Tool, "BELLOWS")),
    };
    // Texts that would meet another text in the same call are made beforehand as constants. C++
    // leaves the order in which a call's arguments are evaluated open, so two t(...) calls inside
    // one Click could run in either order, and any number that follows the order of the calls
    // could change with the compiler. Keep at most one t(...) in a call when adding zones.
    const int grassMouse = t("Dry grass");
    // The zones that take items lie over the grass's text: once open, they answer first.
    const int cutGrassMouse = t("Cut grass");
    const int cutGrassHelp = t("Loose grass. Tied into a bundle it would thatch a roof.");
    // The satyr is drawn from six parts but answers through one zone over the box of his whole
    // figure. Parts and zone all take their place from CreaturePartBox; his shadow has a box
    // written by hand and would not follow if the figure moved.
    const int satyrMouse = t("The satyr");
    const int satyrHelp = t("Satyr: My distillery is burning! Save it, stranger, and the satyr of this hill "
                            "will not forget you.");
    // The order matters where boxes overlap. The sickle's zone and the grass's text have the same
    // box: while the sickle's zone is Closed, a click gets the warning about the fire, and once it
    // is open it comes first. Placed after the text, it would be covered by it.
    l.zones = {
        Closed(Takes("to_use_sickle_ep6", grass, {"sickle_ep6"}, grassMouse,
                     t("Long dry grass. A blade would cut it."), kSounds + "eucalyptus_grove/cut_grass")),
        // Over the heap the grass lies in once cut, below where it stood: the zone's light shows
        // the heap alone, not the standing grass it was nor the bundle it becomes.
        Closed(Takes("to_use_rope_ep6", {110, 505, 320, 90}, {"rope_ep6"}, cutGrassMouse, cutGrassHelp,
                     kSounds + "eucalyptus_grove/tie")),
        Click("to_dry_glass_text", grass, grassMouse,
              t("The grass is dry as tinder. With the fire so close, I had better put the fire out first."),
              "eye"),
        // The satyr answers anywhere on him while he stands by his burning house.
        Click("to_satyr_ep6", CreaturePartBox(Look::Satyr), satyrMouse, satyrHelp, "hand"),
        Way("to_distillery", {904, 400, 120, 200}, kDistillery, "move_right", t("To the distillery")),
    };
    e.levels.push_back(l);
}

// Builds the yard and its two close-ups. The roof passes through burning, bare rafters and new
// thatch. Its pictures lie over one another, told apart by their last number: the rafters at 2
// stay under the burning roof or the thatch at 3, with the fire at 4 in front.
void Distillery(Episode& e, TextBook& t) {
    Level l = Walking(kDistillery, kYard, t("The distillery"), kMusic);
    // One box serves the gaff, the sacking and the grass bundle. Just the gaff's zone starts open;
    // the other two are Closed, so the burning thatch has to come down before it can be smothered,
    // and be smothered before new thatch goes on.
    const Box roof = {170, 60, 440, 170};
    const Box casks = {700, 420, 160, 140};
    // Used for the picture of the baskets and for the way behind them. The sacking lies across
    // their top, from y 440 to 510 against the baskets' 470, and is drawn at 3 over their 2.
    const Box baskets = {870, 470, 140, 150};
    l.objects = {
        WayOut("way_to_eucalyptus_grove", {0, 400, 160, 230}, Look::Path),
        WayOut("way_to_vineyard", {880, 330, 144, 125}, Look::Path),
        Still(Thing("distillery_house", {180, 150, 420, 420}, Look::DistilleryHouse, "DISTILLERY WALLS", 1)),
        // The roof's bare rafters, under the thatch while there is any: the gaping roof between its
        // burning and its mending.
        Still(Thing("roof_rafters", {170, 90, 440, 130}, Look::BurntRafters, "BURNT RAFTERS", 2)),
        // A door, as ways go; drawn standing open on the dark room (tools/content/EpisodePictures.cpp).
        Still(Thing("distillery_door", {250, 380, 120, 180}, Look::Door, "DISTILLERY DOOR OPEN", 2)),
        Thing("roof_burning", {170, 90, 440, 130}, Look::Wood, "BURNING ROOF", 3),
        Thing("roof_fire", {200, 30, 380, 140}, Look::Fire, "FIRE", 4),
        Off(Thing("roof", {170, 90, 440, 130}, Look::Plant, "THATCH", 3)),
        OnceOver(Thing("use_gaff", {420, 120, 180, 180}, Look::Tool, "GAFF", 6),
                 kAnimations + "distillery/use_gaff.anm"),
        Hidden(Thing("use_sacking_ep6", {220, 60, 340, 160}, Look::Cloth, "SACKING", 6)),
        // Where the barrel must stand to reach the roof from: a flat stone before the door, under the
        // roof's edge; the rolled barrel stands on it.
        Still(Thing("barrel_stone", {200, 505, 130, 60}, Look::FlatStone, "FLAT STONE", 3)),
        Thing("barrel", {159, 522, 100, 120}, Look::Vat, "BARREL", 4),
        Thing("casks", casks, Look::Vat, "CASKS", 2),
        Thing("baskets", baskets, Look::Basket, "BASKETS", 2),
        // Lights up behind the baskets once the sacking over them is taken.
        Off(Still(Cells(Thing("baskets_glow", {845, 445, 179, 195}, Look::Glow, "LIGHT", 1), 4))),
        Ground(Thing("sacking_ep6", {880, 440, 130, 70}, Look::Cloth, "SACKING", 3)),
    };
    // The three roof zones share this caption, so the roof reads the same under the mouse at each
    // stage; what changes is the help text, which tells the player what the roof needs next.
    const int roofMouse = t("The roof");
    // Shared by the Closed way to the vineyard and the dummy zone over the same box. The caption
    // is therefore the same before and after the fire; during it the dummy explains why the player
    // can't leave. The real way stands first, so it answers once it opens.
    const int vineyardMouse = t("To the vineyard");
    // The door has two zones because the rolled barrel covers its foot. The first runs from y 380
    // to 560; the one for later ends at 485, leaving the lowest 75 to the barrel. The barrel's own
    // zone is tied to the object with OnObject, so its name must stay "barrel" in both places.
    l.zones = {
        OnObject(Click("barrel_ep6_zone", {159, 522, 100, 120}, t("Roll the heavy barrel"), 0, "hand"),
                 "barrel"),
        Takes("to_use_gaff_ep6", roof, {"gaff_ep6"}, roofMouse,
              t("The roof is on fire. I must pull the burning thatch down before the whole house catches."),
              kSounds + "distillery/use_gaff"),
        Closed(Takes("to_use_sacking_ep6", roof, {"sacking_ep6"}, roofMouse,
                     t("The fallen thatch still burns. Something heavy and wet would smother it."),
                     kSounds + "distillery/use_sacking")),
        Closed(Takes("to_use_pack_of_dry_grass_ep6", roof, {"pack_of_dry_grass_ep6"}, roofMouse,
                     t("The roof has a gaping hole. Fresh thatch would close it."))),
        Way("to_distillery_inside", {250, 380, 120, 180}, kInside, "move_up", t("Into the distillery")),
        // The barrel now stands on the stone before the door: the way goes in past it.
        Closed(Way("to_distillery_inside_barrel", {265, 380, 100, 105}, kInside, "move_up",
                   t("Past the barrel, into the distillery"))),
        Way("to_barrel_increase", casks, kBarrelCloseUp, "magnifier", t("Old casks")),
        Closed(Way("to_baskets_increase", baskets, kBasketsCloseUp, "magnifier", t("Behind the baskets"))),
        Way("to_eucalyptus_grove", {0, 410, 150, 215}, kGrove, "move_left", t("To the eucalyptus grove")),
        Closed(Way("to_vineyard", {904, 340, 120, 100}, kVineyard, "move_right", vineyardMouse)),
        Click("to_vineyard_dummy", {904, 340, 120, 100}, vineyardMouse,
              t("I cannot leave while the distillery burns."), "move_right"),
    };
    // The string has to match the name of the grove's way in the list above; rename the zone and
    // this entry must change with it. The call returns a new list, which replaces l.zones before
    // the level is stored.
    l.zones = WaysLast(l.zones, {"to_eucalyptus_grove"});
    e.levels.push_back(l);

    // The axe is put together here. The handle lies in view, the finished ax_ep6 at the same spot
    // is Off, and the zone takes head_of_axe_ep6 from the vineyard basket. The result is a new
    // object under the item's own name, not the handle changed.
    Level barrel = CloseUp(kBarrelCloseUp, kYard, t("The old casks"));
    barrel.objects = {
        Still(Thing("casks_inside", {40, 60, 520, 340}, Look::Vat, "CASKS", 1)),
        Thing("axe_lever", {110, 190, 230, 50}, Look::Wood, "AXE HANDLE", 3),
        Off(Ground(Thing("ax_ep6", {110, 140, 230, 110}, Look::Axe, "AXE", 4))),
        Ground(Thing("refrigerant_part3_ep6", {390, 200, 120, 90}, Look::RollPart, "COIL PART 3")),
    };
    const int axeHandleMouse = t("An axe handle");
    const int axeHandleHelp = t("A good handle without a head.");
    // The zone reaches from y 160 to 270, wider than the handle at 190 to 240, so that the head
    // can be dropped a little beside it and still count.
    barrel.zones = {
        Takes("use_head_of_axe_ep6", {110, 160, 230, 110}, {"head_of_axe_ep6"}, axeHandleMouse, axeHandleHelp,
              kSounds + "distillery/put_axe_head"),
    };
    e.levels.push_back(barrel);

    // This close-up sets no zones of its own, just three things to pick up. It is reached through
    // to_baskets_increase, which starts Closed, so the press lever, the second coil part and the
    // feather are all out of reach until that way opens.
    Level behind = CloseUp(kBasketsCloseUp, kYard, t("Behind the baskets"));
    behind.objects = {
        Still(Thing("baskets_inside", {40, 60, 520, 340}, Look::Basket, "BASKETS", 1)),
        Ground(Thing("lever_for_press_ep6", {90, 180, 260, 50}, Look::PressLever, "SHOD PRESS LEVER")),
        Ground(Thing("refrigerant_part2_ep6", {380, 150, 120, 90}, Look::RollPart, "COIL PART 2")),
        Ground(Thing("feather_ep6", {300, 290, 140, 60}, Look::Feather, "FEATHER")),
    };
    e.levels.push_back(behind);
}

// Lays out the still room, where the long chain of the distilling takes place. On arrival the
// plan, the way out and the two texts about the broken roof are the open zones; the working zones
// for stove, still, spout and press start Closed, as do the ways to both hidden-object scenes.
void Inside(Episode& e, TextBook& t) {
    Level l = Walking(kInside, kStillRoom, t("Inside the distillery"), kMusic);
    // The stove and the two zones for it, bellows and candle, share this box. The bellows' zone
    // comes first in the list, since the embers have to be blown up before a candle can be lit at
    // them.
    const Box stove = {80, 330, 220, 230};
    // Places the still and all three of its zones: the one that takes items, the text for when the
    // coil is fitted, and the text about the broken roof. Moving the still here moves them with
    // it, but not the pipes, the drops or the pouring jug, which have boxes of their own.
    const Box alembic = {380, 200, 260, 300};
    // The lever at rest and the lever at work share this box, so one can take the other's place
    // without a jump.
    const Box pressTop = {700, 180, 220, 120};
    // The whole press, from its beam to its tub, above the spout's zone.
    const Box press = {700, 180, 220, 315};
    // Starts at y 500, just below the press, whose box ends at 180 + 315 = 495, so a jug meant for
    // the spout can't land on the press. The text press_text_ep6 reaches down to 510 and does
    // overlap, but it stands later in the list.
    const Box spout = {740, 500, 120, 140};
    const Box shelves = {880, 60, 140, 260};
    // The glow objects behind the shelves and baskets are meant to show as a rim, so their boxes
    // are larger. Here the margin is 25 on each side: 240 - 25 = 215 across, 560 - 25 = 535 down,
    // and 170 + 50 by 100 + 50 gives 220 by 150. Move the baskets and the glow must be moved by
    // hand.
    const Box fishBaskets = {240, 560, 170, 100};
    // On the wall beside the door, clear of the still's smoke.
    const Box plan = {130, 90, 170, 110};
    // Two of the objects that start Off, juice_jug_ep6 and candle_burning_ep6, carry item names:
    // they are the results of work done in this room. The names must agree with Items() and with
    // the zones that later take them, the still for the juice and the six signs for the candle.
    l.objects = {
        // A door, as ways go; drawn as the doorway with the bright yard beyond it
        // (tools/content/EpisodePictures.cpp).
        Labelled(WayOut("way_to_distillery", {0, 60, 100, 270}, Look::Door), "DOORWAY TO THE YARD"),
        Still(Thing("stove", stove, Look::Box, "STOVE", 1)),
        Off(Thing("stove_light", {110, 400, 160, 100}, Look::Glow, "STOVE LIGHT", 2)),
        Off(Thing("hearth", {100, 470, 180, 80}, Look::Fire, "HEARTH", 3)),
        OnceOver(Thing("use_bellows", {120, 400, 130, 100}, Look::Tool, "BELLOWS", 6),
                 kAnimations + "distillery_inside/use_bellows.anm"),
        Still(Thing("alembic", alembic, Look::CopperStill, "COPPER STILL", 1)),
        // The cooling coil fitted to the still's tub, shown from its fitting on.
        Off(Thing("pipes", {560, 320, 90, 150}, Look::Coil, "COIL", 2)),
        Off(Thing("vine_drops", {480, 470, 60, 90}, Look::Water, "WINE DROPS", 3)),
        OnceOver(Thing("use_juice_jug_ep6", {430, 360, 110, 130}, Look::Jar, "JUICE", 6),
                 kAnimations + "distillery_inside/use_juice_jug.anm"),
        Hidden(Cells(Thing("use_juice_jug_wine_pouring", {460, 440, 70, 100}, Look::Water, "POURING", 6), 4)),
        Still(Thing("wine_press", {700, 250, 220, 260}, Look::Vat, "WINE PRESS", 1)),
        Off(Thing("press_with_lever", pressTop, Look::Wood, "PRESS LEVER", 3)),
        Hidden(Cells(Thing("lever_pressing", pressTop, Look::Wood, "PRESSING", 4), 4)),
        Hidden(Cells(Thing("vint_pressing", {720, 300, 180, 120}, Look::Fruit, "GRAPES", 4), 4)),
        Hidden(Cells(Thing("vine_juice", {770, 420, 60, 100}, Look::Water, "JUICE", 4), 4)),
        // The spout the juice runs out of, at the press's foot; the jug stands under it.
        Still(Thing("press_spout", {760, 478, 80, 70}, Look::Funnel, "SPOUT", 2)),
        Off(Thing("juice_jug_ep6", {750, 520, 90, 110}, Look::Jar, "JUG", 5)),
        // The lit candle flies from the stove to the bag as this picture.
        Off(Thing("candle_burning_ep6", {300, 560, 40, 90}, Look::Torch, "LIT CANDLE", 5)),
        Still(Thing("distillery_plan", plan, Look::Scroll, "PLAN", 1)),
        Thing("shelves", shelves, Look::Box, "SHELVES", 1),
        Thing("fish_baskets", fishBaskets, Look::Basket, "FISH BASKETS", 1),
        // Light behind the shelves and the fishing baskets once the story opens them.
        Off(Still(Cells(Thing("shelves_glow", {860, 40, 164, 300}, Look::Glow, "LIGHT", 0), 4))),
        Off(Still(Cells(Thing("fish_baskets_glow", {215, 535, 220, 150}, Look::Glow, "LIGHT", 0), 4))),
        Ground(Thing("gaff_ep6", {560, 590, 240, 50}, Look::Tool, "GAFF")),
        Still(Thing("smoke_inside", {0, 0, 1024, 320}, Look::SmokeHaze, "SMOKE UNDER THE CEILING", 7)),
    };
    // Both stove zones use this caption, so the change from dying embers to a bright fire shows in
    // the help text alone.
    const int stoveMouse = t("The stove");
    const int alembicMouse = t("The still");
    // The still's two zones answer as one thing, whichever a click lands on.
    auto still = [](Zone zone) {
        // The zone is taken by value, marked and handed back, which lets the mark go around a zone
        // that Closed and Takes have already built. The roof text over the same still is left
        // unmarked.
        zone.extra.push_back({"person", "still"});
        return zone;
    };
    // Three zones speak for the press under this caption: the one that takes the lever, the one
    // that works it and the text about the roof. They follow one another as the room is opened up,
    // and the caption stays the same.
    const int pressMouse = t("The wine press");
    // The zones that take items lie over the texts of the dark room: once open, they answer first.
    const int spoutMouse = t("The press's spout");
    const int spoutHelp = t("The juice runs out here. A jug should stand under it.");
    const int planMouse = t("A plan on the wall");
    const int planHelp =
        t("A drawing of the still: the juice is boiled, and its steam cooled in a coil of pipes.");
    // The still's zone takes two items, the coil and the juice, so one zone serves two steps. The
    // press, in contrast, has one zone to receive its lever and another to be worked by a bare
    // click; that one has 0 where a help text's number would stand.
    l.zones = {
        Closed(Takes("use_bellows_ep6", stove, {"bellows_ep6"}, stoveMouse,
                     t("The embers in the stove are almost out. They need air."),
                     kSounds + "distillery_inside/bellows")),
        Closed(Takes("use_candle_ep6", stove, {"candle_ep6"}, stoveMouse, t("The stove burns brightly."),
                     kSounds + "distillery_inside/light_candle")),
        // The still answers a bare click by what it still lacks: the coil with what to distil, then,
        // once the coil is fitted, only what to distil; an item in hand goes to the zone that takes it.
        still(Closed(Takes("use_juice_jug_ep6", alembic, {"refrigerant_ep6", "juice_jug_ep6"}, alembicMouse,
                           t("The still needs its cooling coil, and something to distil.")))),
        still(
            Closed(Click("still_ready_text_ep6", alembic, alembicMouse,
                         t("The cooling coil is fitted. Now the still wants something to distil."), "eye"))),
        Closed(Takes("use_wine_jug_ep6", spout, {"wine_jug_ep6"}, spoutMouse, spoutHelp,
                     kSounds + "distillery_inside/put_jug")),
        Closed(Takes("use_lever_for_press_ep6", press, {"lever_for_press_ep6"}, pressMouse,
                     t("The press has lost its lever."), kSounds + "distillery_inside/put_lever")),
        Closed(Click("use_press_with_lever", press, pressMouse, 0, "hand")),
        Click("distillery_text_ep6", alembic, alembicMouse,
              t("Rain and ash come in through the broken roof. Nothing can be made here until it is mended."),
              "eye"),
        Click("press_text_ep6", {700, 180, 220, 330}, pressMouse,
              t("The press stands under the hole in the roof. The roof must be mended first."), "eye"),
        Click("to_plan_increase_ep6", plan, planMouse, planHelp, "eye"),
        Closed(Way("to_distillery_ho_refrigerant", shelves, kRefrigerantScene, "magnifier",
                   t("Cluttered shelves"))),
        Closed(Way("to_distillery_ho_fish", fishBaskets, kFishScene, "magnifier", t("Fishing baskets"))),
        Way("to_distillery", {0, 75, 90, 250}, kDistillery, "move_left", t("Out to the distillery yard")),
    };
    e.levels.push_back(l);
}

// The vineyard joins four places: the distillery, the riverside, the waterfall and two
// hidden-object scenes with the basket close-up. The heap, the basket and the riverside are open
// from the start, while the waterfall and the shrine are Closed until the story is further on.
void Vineyard(Episode& e, TextBook& t) {
    Level l = Walking(kVineyard, kVines, t("The vineyard"), kMusic);
    l.sounds = {{"bees", kSounds + "vineyard/bees", false, false, 5, 12}};
    // The path, the overgrowth on it and the way to the waterfall all use this box. The overgrowth
    // is drawn at 2 and fits the path exactly, so no edge of the path gives it away early.
    const Box road = {700, 290, 200, 260};
    const Box basket = {500, 480, 160, 120};
    // Despite the name, nothing here draws a press: the box places the heap of grapes and the way
    // into the scene that holds the sickle.
    const Box press = {60, 260, 220, 200};
    // The glow behind the shrine leaves a margin of 65 all round: 320 - 65 = 255, 190 - 65 = 125,
    // and 160 + 130 = 290 for both width and height. It is written out by hand, so it must be
    // changed along with this box.
    const Box shrine = {320, 190, 160, 160};
    l.objects = {
        Still(Thing("vines", {0, 120, 1024, 160}, Look::Plant, "VINES", 1)),
        // The way to the waterfall runs on under the overgrowth.
        WayOut("way_to_waterfall", road, Look::Path),
        WayOut("way_to_riverside", {880, 420, 144, 210}, Look::Path),
        WayOut("way_to_distillery", {0, 450, 170, 180}, Look::Path),
        Thing("secret_road", road, Look::Plant, "OVERGROWN PATH", 2),
        Thing("grape_heap", press, Look::Fruit, "GRAPES", 2),
        Thing("shrine", shrine, Look::Shrine, "WAYSIDE SHRINE", 2),
        // Lights up behind the shrine once the water god has spoken.
        Off(Still(Cells(Thing("shrine_glow", {255, 125, 290, 290}, Look::Glow, "LIGHT", 1), 4))),
        Thing("grape_basket", basket, Look::Basket, "BASKET", 2),
        Ground(Thing("wine_jug_ep6", {300, 560, 80, 100}, Look::Jar, "JUG")),
    };
    l.zones = {
        Way("to_basket_increase", basket, kBasketCloseUp, "magnifier", t("A grape basket")),
        Way("to_vineyard_sickle", press, kSickleScene, "magnifier", t("A heap of grapes")),
        Closed(Way("to_vineyard_candle", shrine, kCandleScene, "magnifier", t("A little shrine"))),
        Closed(Way("to_waterfall", road, kWaterfall, "move_up", t("To the waterfall"))),
        Way("to_riverside", {904, 430, 120, 195}, kRiverside, "move_right", t("To the riverside")),
        Way("to_distillery", {0, 462, 150, 165}, kDistillery, "move_left", t("Back to the distillery")),
    };
    e.levels.push_back(l);

    // Holds things for three separate tasks: the rope for the roof, the axe head for the tree and
    // the flower for the hiding place. The basket is open from the start, so the player may carry
    // the flower and the axe head long before they are of use.
    Level c = CloseUp(kBasketCloseUp, kVines, t("The grape basket"));
    c.objects = {
        Still(Thing("basket_inside", {40, 60, 520, 340}, Look::Basket, "BASKET", 1)),
        Ground(Thing("rope_ep6", {90, 170, 170, 110}, Look::Rope, "ROPE")),
        Ground(Thing("flower_ep6", {300, 140, 90, 110}, Look::Plant, "FLOWER")),
        Ground(Thing("head_of_axe_ep6", {410, 240, 120, 90}, Look::Axe, "AXE HEAD")),
    };
    e.levels.push_back(c);
}

// Three zones lie over the falls with the same box: the way behind them, the first talk and the
// later talk with the god. The first talk is the open one at the start. The way stands first in
// the list, so once it opens it takes the click from the talks.
void Waterfall(Episode& e, TextBook& t) {
    Level l = Walking(kWaterfall, kFalls, t("The waterfall"), kMusic);
    l.sounds = {{"water", kSounds + "waterfall/water", true, true}};
    // Covers x 360 to 660 and y 100 to 520. The cave mouth, x 390 to 630 and y 200 to 500, lies
    // wholly within it, so the water hides the cave completely. Shrinking the falls would let the
    // opening show.
    const Box falls = {360, 100, 300, 420};
    l.objects = {
        Still(Thing("cliff", {280, 0, 460, 620}, Look::Rock, "CLIFF", 1)),
        // The hiding place opens behind the falling water.
        WayOut("way_to_hidding_place", {390, 200, 240, 300}, Look::CaveMouth),
        WayOut("way_to_vineyard", {0, 430, 250, 120}, Look::Path),
        Thing("hiding_place_water", falls, Look::FallsOverRock, "FALLS OVER ROCK", 2),
        Thing("hiding_place_water_1", {340, 480, 340, 120}, Look::Water, "POOL", 2),
        Off(Animated(Thing("god", {420, 150, 180, 300}, Look::WaterGod, "WATER GOD", 4),
                     kAnimations + "waterfall/god_stay.anm")),
        Animated(Thing("frog", {150, 530, 100, 80}, Look::Frog, "FROG", 3),
                 kAnimations + "waterfall/frog_stay.anm"),
        Still(Thing("frog_zob", {170, 580, 60, 30}, Look::Glow, "THROAT", 4)),
        Still(Thing("frog_lips", {175, 560, 50, 20}, Look::FrogLips, "FROG'S MOUTH", 4)),
        Ground(Thing("rump_ep6", {800, 560, 80, 100}, Look::Amphora, "WATER JAR")),
    };
    const int fallsMouse = t("The waterfall");
    const int frogHelp = t("A fat frog puffs out its throat and croaks at me.");
    // The frog's zone has the same box as the frog itself and is tied to it by name. The throat
    // and the mouth are separate objects without zones, so a click on them is a click on the frog.
    l.zones = {
        Closed(Way("to_hidding_place", falls, kHidingPlace, "move_up", t("Behind the waterfall"))),
        Click("to_talk_with_god", falls, fallsMouse, 0, "hand"),
        // Once he has risen, the god stands in his falls.
        Closed(Click("to_talk_with_god_2", falls, t("The god of the waterfall"), 0, "hand")),
        OnObject(Click("to_frog", {150, 530, 100, 80}, t("A frog"), frogHelp, "hand"), "frog"),
        Way("to_vineyard", {0, 440, 240, 85}, kVineyard, "move_left", t("Back to the vineyard")),
    };
    e.levels.push_back(l);
}

// The tree has three pictures: standing, felled and held by the spear. The last two share one box,
// so driving in the spear does not shift the trunk; the standing tree is taller and has its own.
void Riverside(Episode& e, TextBook& t) {
    Level l = Walking(kRiverside, kRiver, t("The riverside"), kMusic);
    l.sounds = {{"river", kSounds + "riverside/river", true, true}};
    const Box tree = {600, 100, 200, 380};
    // This is the target for the spear, not the picture of the river, which spans the whole width
    // under the same name. It covers x 360 to 820 and y 360 to 500, across the upper part of the
    // felled trunk.
    const Box river = {360, 360, 460, 140};
    l.objects = {
        Still(Thing("river", {0, 420, 1024, 160}, Look::River, "FLOWING RIVER", 0)),
        WayOut("way_to_vineyard", {0, 400, 220, 200}, Look::Path),
        Thing("tree", tree, Look::Tree, "OLD TREE", 2),
        // Felled towards the near bank, it spans the river from where it stood.
        Off(Thing("tree_cut", {590, 400, 220, 220}, Look::TrunkAcrossRiver, "TRUNK ACROSS THE RIVER", 2)),
        // Where the felled trunk lay, held by the spear driven in beside it: from the spear on and on
        // every later visit.
        Off(Thing("tree_fixed", {590, 400, 220, 220}, Look::TrunkPinnedBySpear, "TRUNK HELD BY A SPEAR", 3)),
        OnceOver(Thing("use_axe", {620, 200, 140, 140}, Look::Axe, "AXE", 6),
                 kAnimations + "riverside/use_axe.anm"),
        OnceOver(Thing("use_spear", {450, 320, 220, 100}, Look::Arrow, "SPEAR", 6),
                 kAnimations + "riverside/use_spear.anm"),
        Ground(Thing("shell_ep6", {200, 560, 80, 60}, Look::Plain, "SHELL")),
        Ground(Thing("spear_ep6", {800, 570, 190, 40}, Look::Arrow, "SPEAR")),
    };
    // The zones that take items lie over the river's text: once open, they answer first.
    const int oldTreeMouse = t("An old tree");
    const int oldTreeHelp = t("An old tree leans over the water.");
    // The spear's zone speaks of the felled trunk although its box is called river. It starts
    // Closed, so the player doesn't read of a felled tree while the tree still stands.
    const int felledTreeMouse = t("The felled tree");
    const int felledTreeHelp =
        t("The trunk lies across the river, but it rolls. Something driven in would hold it.");
    const int riverMouse = t("The river");
    const int riverHelp = t("The river runs fast and deep. Nothing crosses it here.");
    // The river's text starts at y 480, exactly where the tree's zone ends (100 + 380), so those
    // two don't overlap. It does share y 480 to 500 with the spear's zone, which stands earlier in
    // the list and so goes first once open.
    l.zones = {
        Closed(
            Takes("to_use_ax_ep6", tree, {"ax_ep6"}, oldTreeMouse, oldTreeHelp, kSounds + "riverside/chop")),
        Closed(Takes("to_use_spear_ep6", river, {"spear_ep6"}, felledTreeMouse, felledTreeHelp,
                     kSounds + "riverside/use_spear")),
        // The open water below the tree and its felled trunk: the river itself, not the log across it.
        Click("log_text_ep6", {300, 480, 400, 90}, riverMouse, riverHelp, "eye"),
        Way("to_vineyard", {0, 410, 200, 180}, kVineyard, "move_left", t("Back to the vineyard")),
    };
    e.levels.push_back(l);
}

// Sets up the rock wall with its niche, the doors over it and the row of signs below. The shell
// has to be drawn behind the doors: it is at 2 and they are at 3.
void HidingPlace(Episode& e, TextBook& t) {
    Level l = Walking(kHidingPlace, kCave, t("The hiding place"), kMusic);
    // The panel leaves a margin of 15 around the row of signs. The first sign starts at 205
    // against 190, the last ends at 205 + 5 * 105 + 85 = 815 against 830, and from top to bottom
    // they run 560 to 640 inside 545 to 655.
    const Box panel = {190, 545, 640, 110};
    // The doors meet at x 510 and together cover the niche exactly, 360 to 660, with a post on
    // either side. The shell lies across that middle line, from 470 to 560. The list is kept apart
    // at first because the loop below still adds the signs to it.
    std::vector<Object> objects = {
        WayOut("way_to_waterfall", {10, 233, 250, 320}, Look::CaveMouth),
        WayOut("way_to_vineyard", {860, 250, 164, 300}, Look::CaveMouth),
        Still(Thing("rock_wall", {280, 100, 460, 460}, Look::Wall, "ROCK WALL", 1)),
        // The recess behind the doors, on whose ledge the shell lies once they stand open.
        Still(Thing("hiding_niche", {360, 150, 300, 380}, Look::HidingNiche, "HIDING NICHE", 2)),
        Off(Ground(Thing("cockleshell_ep6", {470, 380, 90, 70}, Look::Gem, "COCKLESHELL", 2))),
        // The doors stand shut until the story plays their opening.
        Still(Thing("door_left", {360, 150, 150, 380}, Look::Door, "DOOR", 3)),
        Still(Thing("door_right", {510, 150, 150, 380}, Look::Door, "DOOR", 3)),
        Still(Thing("door_left_end", {320, 150, 40, 380}, Look::Wood, "POST", 3)),
        Still(Thing("door_right_end", {660, 150, 40, 380}, Look::Wood, "POST", 3)),
        Still(Thing("symbol_panel", panel, Look::Wall, "SYMBOLS", 1)),
    };
    // The first word builds the object's name, the second its label: "feather" and "FEATHER"
    // become symbol_feather, symbol_feather_grey and "CARVED FEATHER". The looks below are matched
    // by position, so a sign that moves in one table must move in the other, and the 6 is repeated
    // in both and in the loop.
    const char* const symbols[6][2] = {{"flower", "FLOWER"},   {"fire", "FIRE"},   {"water", "WATER"},
                                       {"feather", "FEATHER"}, {"shell", "SHELL"}, {"fish", "FISH"}};
    const Look looks[6] = {Look::Plant, Look::Fire, Look::Water, Look::Feather, Look::Gem, Look::Fish};
    // Each turn adds two objects at one spot, the carving at 2 and the coloured sign at 3, the
    // latter Off. A step of 105 with a width of 85 leaves 20 between signs: the third, i = 2, runs
    // from 415 to 500.
    for (int i = 0; i < 6; ++i) {
        const Box at = {205 + i * 105, 560, 85, 80};
        const std::string name = std::string("symbol_") + symbols[i][0];
        // Carved in the rock until its thing is set there, which then shows in its colours.
        objects.push_back(
            Still(Thing(name + "_grey", at, Look::Plain, std::string("CARVED ") + symbols[i][1], 2)));
        objects.push_back(Off(Still(Thing(name, at, looks[i], symbols[i][1], 3))));
    }
    l.objects = objects;
    const int signsMouse = t("Six carved signs");
    const int signsHelp =
        t("Six signs are carved in the stone: a flower, a flame, water, a feather, a shell and a fish.");
    // One zone over the whole panel takes all six things, so the player need not aim at the
    // matching sign. The items don't share the signs' names throughout: the flame takes
    // candle_burning_ep6, not the unlit candle, and water takes rump_ep6.
    l.zones = {
        Takes("to_use_symbols_ep6", panel,
              {"flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6", "shell_ep6", "fish_ep6"},
              signsMouse, signsHelp, kSounds + "hidding_place/put_symbol"),
        Way("to_waterfall", {30, 260, 210, 250}, kWaterfall, "move_left", t("Out to the waterfall")),
        Way("to_vineyard", {880, 300, 144, 240}, kVineyard, "move_right", t("To the vineyard")),
    };
    e.levels.push_back(l);
}

// Builds four search scenes on one pattern. Each gives HiddenObjects a title, the item it yields,
// the text for finding it and the level to return to. Then come the objects, the lines to be
// searched for, and a zone for the one line that needs something used on something else.
void HiddenObjectScenes(Episode& e, TextBook& t) {
    {
        // Title and finding text go into the same HiddenObjects call, so they are made here one
        // after the other to keep their order fixed.
        const int refrigerantTitle = t("The cluttered shelves");
        const int refrigerantFound = t("A bent copper pipe: a part of the still's cooling coil.");
        Level l = HiddenObjects(kRefrigerantScene, kClutter, refrigerantTitle, "refrigerant_part1_ep6",
                                refrigerantFound, kInside);
        // The whole recipe starts Off in the box of paper_part1, so that it appears where the
        // second half was laid on the first. The two bunches of grapes belong to no line below and
        // are there to distract.
        l.objects = {
            Thing("paper_part1", {140, 200, 100, 80}, Look::TornPage, "TORN PAGE"),
            Thing("paper_part2", {760, 520, 100, 80}, Look::TornPage, "TORN PAGE"),
            Off(Thing("paper", {140, 200, 100, 80}, Look::Scroll, "RECIPE")),
            Thing("bunch1", {420, 120, 110, 130}, Look::Fruit, "GRAPES"),
            Thing("bunch2", {560, 120, 110, 130}, Look::Fruit, "GRAPES"),
            Thing("copper_ladle", {300, 460, 150, 50}, Look::Spoon, "LADLE"),
            Thing("funnel", {860, 200, 90, 100}, Look::Cup, "FUNNEL"),
            Thing("cork", {620, 420, 50, 50}, Look::Wood, "CORK"),
            Thing("tongs", {80, 560, 140, 50}, Look::Tool, "TONGS"),
            Thing("wine_cup", {480, 540, 80, 80}, Look::Cup, "CUP"),
            Still(Thing("shelf_boards", {240, 300, 560, 100}, Look::Wood, "SHELVES")),
        };
        // Combine names, in order, the result, the zone, the thing used and the thing it is used
        // on. For the recipe that is paper, to_use_paper_part_ep6, paper_part2 and paper_part1;
        // each must match an object above or the zone below, letter for letter.
        l.lines = {
            Find(t("Copper ladle"), {"copper_ladle"}),
            Find(t("Funnel"), {"funnel"}),
            Find(t("Cork"), {"cork"}),
            Find(t("Tongs"), {"tongs"}),
            Find(t("Cup"), {"wine_cup"}),
            Combine(t("Recipe"), "paper", "to_use_paper_part_ep6", "paper_part2", "paper_part1"),
        };
        l.zones = {
            OnObject(
                Takes("to_use_paper_part_ep6", {140, 200, 100, 80}, {"paper_part2"}, t("Half a page"), 0),
                "paper_part1"),
        };
        e.levels.push_back(l);
    }
    {
        const int fishTitle = t("The fishing baskets");
        const int fishFound = t("A fish, fresh from the river.");
        Level l = HiddenObjects(kFishScene, kClutter, fishTitle, "fish_ep6", fishFound, kInside);
        // The mended jug waits Off in the cracked jug's box, ready to replace it. Unlike the
        // grapes among the shelves, the loose things here all serve a line: five are searched for,
        // and the hammer and cracked jug make the sixth.
        l.objects = {
            Thing("hammer2", {700, 180, 140, 60}, Look::Hammer, "HAMMER"),
            Thing("jug1", {300, 380, 90, 110}, Look::Jar, "CRACKED JUG"),
            Off(Thing("jug1_completed", {300, 380, 90, 110}, Look::Jar, "MENDED JUG")),
            Thing("net_float", {120, 160, 80, 80}, Look::Coin, "FLOAT"),
            Thing("fish_hook", {520, 560, 70, 60}, Look::Tool, "HOOK"),
            Thing("oar", {820, 420, 180, 50}, Look::Wood, "OAR"),
            Thing("bucket", {600, 300, 90, 80}, Look::Vat, "BUCKET"),
            Thing("line_reel", {160, 520, 90, 90}, Look::Rope, "REEL"),
            Still(Thing("fishing_net", {220, 200, 580, 140}, Look::Lattice, "NET")),
        };
        l.lines = {
            Find(t("Float"), {"net_float"}),
            Find(t("Fish hook"), {"fish_hook"}),
            Find(t("Oar"), {"oar"}),
            Find(t("Bucket"), {"bucket"}),
            Find(t("Reel of line"), {"line_reel"}),
            Combine(t("Mended jug"), "jug1_completed", "to_use_hammer_on_jug_ep6", "hammer2", "jug1"),
        };
        l.zones = {
            OnObject(
                Takes("to_use_hammer_on_jug_ep6", {300, 380, 90, 110}, {"hammer2"}, t("A cracked jug"), 0),
                "jug1"),
        };
        e.levels.push_back(l);
    }
    {
        const int sickleTitle = t("The heap of grapes");
        const int sickleFound = t("A sickle. It will cut the dry grass.");
        Level l = HiddenObjects(kSickleScene, kVines, sickleTitle, "sickle_ep6", sickleFound, kVineyard);
        // Both vineyard scenes show the same sparrow, which is why they are built in one block:
        // the constant has to be in scope for the two object lists.
        const Object sparrow =
            Still(Cells(Thing("sparrow", {820, 60, 90, 70}, Look::Feather, "SPARROW", 5), 4));
        // The apple starts in view and its halves start Off. They fall on either side of it, at x
        // 600 to 660 and 670 to 730 around the apple's 620 to 700. The two bunches of grapes are
        // again on no line.
        l.objects = {
            sparrow,
            Thing("knife", {180, 480, 140, 40}, Look::Knife, "KNIFE"),
            Thing("apple", {620, 500, 80, 80}, Look::Fruit, "APPLE"),
            Off(Thing("apple_half", {600, 500, 60, 70}, Look::Fruit, "HALF APPLE")),
            Off(Thing("apple_half2", {670, 510, 60, 70}, Look::Fruit, "HALF APPLE")),
            Thing("grape_left", {120, 160, 130, 150}, Look::Fruit, "GRAPES"),
            Thing("grape_right", {760, 200, 130, 150}, Look::Fruit, "GRAPES"),
            Thing("pruning_hook", {420, 200, 150, 50}, Look::Knife, "PRUNER"),
            Thing("straw_hat", {300, 300, 120, 80}, Look::Cloth, "HAT"),
            Thing("watering_can", {850, 540, 80, 70}, Look::Jar, "CAN"),
            Thing("wooden_peg", {520, 380, 40, 90}, Look::Wood, "PEG"),
            Still(Thing("vine_rows", {0, 80, 1024, 80}, Look::Plant, "VINES")),
        };
        l.lines = {
            Find(t("Pruning hook"), {"pruning_hook"}),
            Find(t("Straw hat"), {"straw_hat"}),
            Find(t("Watering can"), {"watering_can"}),
            Find(t("Wooden peg"), {"wooden_peg"}),
        };
        // Filled in by hand because one cut gives two results, whereas the Combine lines elsewhere
        // name a single one. The line lists both halves as its parts, and useObjects holds the
        // knife and the apple that make them.
        HOLine halves;
        halves.text = t("Two apple halves");
        halves.parts = {"apple_half", "apple_half2"};
        halves.containerZone = "to_use_knife_on_apple_ep6";
        halves.useObjects = {"knife", "apple"};
        l.lines.push_back(halves);
        l.zones = {
            OnObject(Takes("to_use_knife_on_apple_ep6", {620, 500, 80, 80}, {"knife"}, t("An apple"), 0),
                     "apple"),
        };
        e.levels.push_back(l);

        const int candleTitle = t("The little shrine");
        const int candleFound = t("A candle. Lit, it would burn like the sign of fire.");
        Level candle = HiddenObjects(kCandleScene, kVines, candleTitle, "candle_ep6", candleFound, kVineyard);
        // The honey pot is a find of its own and has no part in filling the mug; that takes the
        // spoon on the empty mug. The clay figure is given 3 so that it stands in front of the
        // shrine's niche, in whose box it lies.
        candle.objects = {
            sparrow,
            Thing("spoon", {160, 500, 130, 40}, Look::Spoon, "SPOON"),
            Thing("mug", {600, 420, 90, 90}, Look::EmptyMug, "EMPTY MUG"),
            Off(Thing("mug_completed", {600, 420, 90, 90}, Look::Cup, "HONEY MUG")),
            Thing("clay_figure", {420, 160, 80, 130}, Look::Person, "FIGURE", 3),
            Thing("garland", {120, 120, 200, 70}, Look::Plant, "GARLAND"),
            Thing("incense", {760, 300, 90, 70}, Look::Smoke, "INCENSE"),
            Thing("honey_pot", {820, 520, 90, 90}, Look::Jar, "HONEY"),
            Thing("bell", {300, 330, 70, 80}, Look::Cup, "BELL"),
            Still(Thing("shrine_niche", {360, 120, 300, 260}, Look::Wall, "SHRINE")),
        };
        candle.lines = {
            Find(t("Clay figure"), {"clay_figure"}),
            Find(t("Garland"), {"garland"}),
            Find(t("Incense"), {"incense"}),
            Find(t("Honey pot"), {"honey_pot"}),
            Find(t("Bell"), {"bell"}),
            Combine(t("Mug of honey"), "mug_completed", "to_use_spoon_on_mug_ep6", "spoon", "mug"),
        };
        candle.zones = {
            OnObject(Takes("to_use_spoon_on_mug_ep6", {600, 420, 90, 90}, {"spoon"}, t("An empty mug"), 0),
                     "mug"),
        };
        e.levels.push_back(candle);
    }
}

// Builds the five scenes between the stages of play. Each names the level that follows: the first
// leads to the grove, the three in the middle go back to the place where the work was done, and
// the last leaves the episode.
void CutScenes(Episode& e, TextBook& t) {
    // Appears in all five scenes. The name "kaldoran" is also what Says uses to give a line its
    // speaker, so it must match in both places.
    const Object kaldoran = Thing("kaldoran", {80, 200, 220, 420}, Look::Kaldoran, "KALDORAN", 3);
    {
        Level l = CutScene(kStartScene, kSea, kGrove);
        l.objects = {
            kaldoran,
            // Kaldoran's ship under him, its mast and sail; the coast ahead, the smoke rising from
            // its hill.
            Thing("ship", {330, 90, 190, 500}, Look::MastWithFullSail, "MAST AND SAIL", 2),
            Thing("smoke_on_hill", {540, 120, 460, 262}, Look::SmokingIsland, "GREEN COAST", 1),
        };
        l.phrases = {
            Says(t("Past the island of the sun, a green coast. Smoke rises from the hill above the bay."),
                 "kaldoran"),
            Says(t("Something is burning up there. I will go and see whether anyone needs help."),
                 "kaldoran"),
        };
        e.levels.push_back(l);
    }
    // Here the satyr is one picture, not the separate parts he has in the grove. He stands from x
    // 672, to the right of the house, which ends at 600, and so leaves the roof in view.
    const Object satyr = Thing("satyr", {672, 180, 282, 440}, Look::Satyr, "", 3);
    // The distillery behind the two where the yard has it: its roof burnt off, then thatched anew.
    const Object house =
        Thing("distillery_house", {180, 150, 420, 420}, Look::DistilleryHouse, "DISTILLERY WALLS", 1);
    // House, door and roof repeat the boxes from Distillery(), so the scene's picture fits the
    // yard the player has just left and returns to. If the yard is rearranged, these have to be
    // changed too.
    const Object door = Thing("distillery_door", {250, 380, 120, 180}, Look::Door, "DISTILLERY DOOR OPEN", 2);
    {
        Level l = CutScene(kAfterExtinguish, kYard, kDistillery);
        l.objects = {kaldoran, satyr, house, door,
                     Thing("roof_rafters", {170, 90, 440, 130}, Look::BurntRafters, "BURNT RAFTERS", 2)};
        l.phrases = {
            Says(t("My distillery! You saved it, stranger. But the roof is gone."), "satyr"),
            Says(t("A roof can be mended. Dry grass grows in the grove."), "kaldoran"),
            Says(t("Mend it, and I will tell you the secret of the waterfall."), "satyr"),
        };
        e.levels.push_back(l);
    }
    {
        // Differs from the scene before in one object: the thatch has taken the place of the
        // rafters, in the same box.
        Level l = CutScene(kAfterRoof, kYard, kDistillery);
        l.objects = {kaldoran, satyr, house, door,
                     Thing("roof", {170, 90, 440, 130}, Look::Plant, "THATCH", 2)};
        l.phrases = {
            Says(t("A fine roof. Now the still can work again, if only it had its cooling coil."), "satyr"),
            Says(t("The coil fell apart in the fire. Its pieces lie all about the place."), "satyr"),
        };
        e.levels.push_back(l);
    }
    {
        // The still, the coil and the drops have the same boxes as in Inside(). There the coil and
        // the drops start Off; here they are shown at once, because by now the still is running.
        Level l = CutScene(kAfterDistillery, kStillRoom, kInside);
        // The still at work, its coil fitted and the first drops running.
        l.objects = {kaldoran, satyr,
                     Thing("alembic", {380, 200, 260, 300}, Look::CopperStill, "COPPER STILL", 1),
                     Thing("pipes", {560, 320, 90, 150}, Look::Coil, "COIL", 2),
                     Thing("vine_drops", {480, 470, 60, 90}, Look::Water, "WINE DROPS", 2)};
        l.phrases = {
            Says(t("The first drops of the season! The god of the waterfall loves this wine."), "satyr"),
            Says(t("Go to him. Behind his water lies a place that keeps something of the sea."), "satyr"),
        };
        e.levels.push_back(l);
    }
    {
        Level l = CutScene(kEndScene, kCave, kNextEpisode);
        // A second target beside kNextEpisode, given for this scene alone. The other cut scenes
        // lead to levels of this same episode and need none.
        l.nextUntilListed = kMainMenu;
        l.objects = {
            kaldoran,
            Thing("cockleshell", {460, 300, 120, 100}, Look::Gem, "COCKLESHELL", 2),
            // The sea he speaks of, seen out of the cave's mouth as he turns to go.
            Hidden(Thing("sea_beyond_cave", {640, 130, 330, 440}, Look::SeaThroughCaveMouth,
                         "CAVE MOUTH ON THE SEA", 1)),
        };
        // The second line also names sea_beyond_cave, which starts Hidden, so the sea comes into
        // view with the words about going home and not before. The name must be that of an object
        // in this scene.
        l.phrases = {
            Says(t("A cockleshell, the sign of the sea. It sings of Ithaca when I hold it to my ear."),
                 "kaldoran"),
            Says(t("The sea will carry me home now. Ithaca is near."), "kaldoran", {"sea_beyond_cave"}),
        };
        e.levels.push_back(l);
    }
}

// Lists what the player can carry. The names are the link to the rest: the same string marks the
// object picked up, the zone that takes it and the hint about it.
void Items(Episode& e, TextBook& t) {
    // Catches the episode and the text book by reference, so each call adds one item and one
    // caption at once. The list of parts is empty unless given, and the cooling coil is the one
    // item that gives it.
    auto item = [&](const char* name, Look look, const char* label, const char* caption,
                    std::vector<std::string> parts = {}) {
        e.items.push_back({name, look, label, t(caption), std::move(parts)});
    };
    item("gaff_ep6", Look::Tool, "GAFF", "Gaff hook");
    item("sacking_ep6", Look::Cloth, "SACKING", "Heavy sacking");
    item("sickle_ep6", Look::Knife, "SICKLE", "Sickle");
    item("rope_ep6", Look::Rope, "ROPE", "Rope");
    item("pack_of_dry_grass_ep6", Look::GrassBundle, "GRASS BUNDLE", "Bundle of dry grass");
    // The three parts come from different places: the shelves' scene, the baskets' close-up and
    // the casks' close-up. The still takes refrigerant_ep6, the whole coil, and none of the single
    // parts.
    item("refrigerant_ep6", Look::RollPart, "COIL", "Cooling coil",
         {"refrigerant_part1_ep6", "refrigerant_part2_ep6", "refrigerant_part3_ep6"});
    item("wine_jug_ep6", Look::Jar, "JUG", "Empty wine jug");
    item("bellows_ep6", Look::Tool, "BELLOWS", "Bellows");
    item("lever_for_press_ep6", Look::PressLever, "SHOD PRESS LEVER", "Press lever");
    item("juice_jug_ep6", Look::Jar, "JUICE", "Jug of grape juice");
    item("head_of_axe_ep6", Look::Axe, "AXE HEAD", "Axe head");
    item("ax_ep6", Look::Axe, "AXE", "Axe");
    item("spear_ep6", Look::Arrow, "SPEAR", "Spear");
    // The candle is two items. The stove takes candle_ep6, and what the six signs accept is
    // candle_burning_ep6, so an unlit candle can't be set in the rock.
    item("candle_ep6", Look::Torch, "CANDLE", "Candle");
    item("candle_burning_ep6", Look::Fire, "LIT CANDLE", "Burning candle");
    item("flower_ep6", Look::Plant, "FLOWER", "Flower");
    item("rump_ep6", Look::Amphora, "WATER JAR", "Jar of spring water");
    item("feather_ep6", Look::Feather, "FEATHER", "Feather");
    item("shell_ep6", Look::Plain, "SHELL", "Sea shell");
    item("fish_ep6", Look::Fish, "FISH", "Fish");
    item("cockleshell_ep6", Look::Gem, "COCKLESHELL", "Cockleshell");
}

// These texts are entered under fixed numbers, unlike those made with t(...), whose numbers come
// back from the call. The numbers must therefore stay as they are when a text is reworded, and a
// new text needs a number that isn't taken.
void StoryTexts(TextBook& t) {
    t.At(3760, "Put out the fire at the distillery.");
    t.At(3761, "Mend the distillery's roof.");
    t.At(3762, "Get the distillery working.");
    t.At(3763, "Open the way behind the waterfall.");
    t.At(3764, "Find what the hiding place keeps.");
    t.At(3765, "Take the first wine to the god of the waterfall.");
    t.At(3854,
         "I cannot reach the roof from the ground. The barrel, rolled onto the flat stone by the door, would "
         "be something to stand on.");
    // This and the next two are the answers for working the room out of order: pressing with no
    // jug under the spout, distilling without the coil, and distilling without a fire.
    t.At(4104, "The juice would run onto the floor. A jug must stand under the spout first.");
    t.At(4105, "The still is not ready: its pipes are not joined.");
    t.At(4106, "The embers in the stove are almost out. Without a fire, nothing will distil.");
    t.At(4552, "The falling water thins and parts before me! There is a way behind it.");
    t.At(4553, "Who disturbs my water? Ah, the satyr's wine. You are welcome, stranger.");
    t.At(4554, "Fell the old tree by the river and fix it well, and my water will let you pass.");
    t.At(4606, "A cockleshell from the hiding place. It hums with the sound of the sea.");
}

// The hints in the order the steps are played.
std::vector<Hint> Hints() {
    // Each hint gives its own name, the level and what to use there. A thing that is the prize of
    // a hidden-object scene gets a MoveHint to the way into that scene, as the sickle does,
    // because it doesn't lie in the level itself. The press is also a MoveHint, since it needs a
    // click and no item.
    std::vector<Hint> h = {
        TakeHint("take_sacking_ep6", kDistillery, "sacking_ep6"),
        TakeHint("take_gaff_ep6", kInside, "gaff_ep6"),
        UseHint("use_gaff_ep6", kDistillery, "gaff_ep6", "to_use_gaff_ep6"),
        UseHint("use_sacking_ep6", kDistillery, "sacking_ep6", "to_use_sacking_ep6"),
        MoveHint("take_sickle_ep6", kVineyard, "to_vineyard_sickle"),
        UseHint("use_sickle_ep6", kGrove, "sickle_ep6", "to_use_sickle_ep6"),
        TakeHint("take_rope_ep6", kBasketCloseUp, "rope_ep6"),
        UseHint("use_rope_ep6", kGrove, "rope_ep6", "to_use_rope_ep6"),
        TakeHint("take_pack_of_dry_grass_ep6", kGrove, "pack_of_dry_grass_ep6"),
        UseHint("use_pack_of_dry_grass_ep6", kDistillery, "pack_of_dry_grass_ep6",
                "to_use_pack_of_dry_grass_ep6"),
        MoveHint("take_refrigerant_part1_ep6", kInside, "to_distillery_ho_refrigerant"),
        TakeHint("take_wine_jug_ep6", kVineyard, "wine_jug_ep6"),
        UseHint("use_wine_jug_ep6", kInside, "wine_jug_ep6", "use_wine_jug_ep6"),
        TakeHint("take_bellows_ep6", kGrove, "bellows_ep6"),
        UseHint("use_bellows_ep6", kInside, "bellows_ep6", "use_bellows_ep6"),
        TakeHint("take_lever_for_press_ep6", kBasketsCloseUp, "lever_for_press_ep6"),
        UseHint("use_lever_for_press_ep6", kInside, "lever_for_press_ep6", "use_lever_for_press_ep6"),
        MoveHint("use_press_with_lever_ep6", kInside, "use_press_with_lever"),
        TakeHint("take_refrigerant_part2_ep6", kBasketsCloseUp, "refrigerant_part2_ep6"),
        TakeHint("take_refrigerant_part3_ep6", kBarrelCloseUp, "refrigerant_part3_ep6"),
        UseHint("use_refrigerant_ep6", kInside, "refrigerant_ep6", "use_juice_jug_ep6"),
        TakeHint("take_juice_jug_ep6", kInside, "juice_jug_ep6"),
        UseHint("use_juice_jug_ep6", kInside, "juice_jug_ep6", "use_juice_jug_ep6"),
        MoveHint("click_on_water_god_ep6", kWaterfall, "to_talk_with_god"),
        TakeHint("take_head_of_axe_ep6", kBasketCloseUp, "head_of_axe_ep6"),
        UseHint("use_head_of_axe_ep6", kBarrelCloseUp, "head_of_axe_ep6", "use_head_of_axe_ep6"),
        TakeHint("take_ax_ep6", kBarrelCloseUp, "ax_ep6"),
        UseHint("use_ax_ep6", kRiverside, "ax_ep6", "to_use_ax_ep6"),
        TakeHint("take_spear_ep6", kRiverside, "spear_ep6"),
        UseHint("use_spear_ep6", kRiverside, "spear_ep6", "to_use_spear_ep6"),
        MoveHint("move_to_water_good_ep6", kWaterfall, "to_hidding_place"),
        MoveHint("take_candle_ep6", kVineyard, "to_vineyard_candle"),
        UseHint("use_candle_ep6", kInside, "candle_ep6", "use_candle_ep6"),
        MoveHint("take_fish_ep6", kInside, "to_distillery_ho_fish"),
        TakeHint("take_shell_ep6", kRiverside, "shell_ep6"),
        TakeHint("take_rump_ep6", kWaterfall, "rump_ep6"),
        TakeHint("take_flower_ep6", kBasketCloseUp, "flower_ep6"),
        TakeHint("take_feather_ep6", kBasketsCloseUp, "feather_ep6"),
    };
    // Makes one hint for each sign, such as "use_rump_ep6", all aimed at the same zone. The list
    // must hold the items that zone takes, so the two lists have to be changed together. The
    // prefix is turned into a std::string first because two plain C strings can't be joined with a
    // plus.
    for (const char* symbol :
         {"flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6", "shell_ep6", "fish_ep6"})
        h.push_back(UseHint(std::string("use_") + symbol, kHidingPlace, symbol, "to_use_symbols_ep6"));
    // Added after the loop because the cockleshell lies behind the doors and can be taken last,
    // when the six signs have been filled.
    h.push_back(TakeHint("take_cockleshell_ep6", kHidingPlace, "cockleshell_ep6"));
    return h;
}

// Puts the whole episode together: texts with fixed numbers first, then the levels in the order of
// the calls, then items, hints, animations and sounds. The text book is made from e, so e has to
// exist before it, and both are handed by reference to each builder.
Episode Build() {
    Episode e;
    e.number = kEpisode;
    TextBook t(e, OwnTextBase(kEpisode));
    StoryTexts(t);
    Grove(e, t);
    Distillery(e, t);
    Inside(e, t);
    Vineyard(e, t);
    Waterfall(e, t);
    Riverside(e, t);
    HidingPlace(e, t);
    HiddenObjectScenes(e, t);
    CutScenes(e, t);
    Items(e, t);
    e.hints = Hints();
    // Names the movement behind each animation path. A path must agree with the one given to
    // OnceOver or Animated in the levels, as "waterfall/frog_stay.anm" does. Where no number
    // follows the motion, the type's own default applies.
    e.animations = {
        {kAnimations + "distillery/roof_burning_falling.anm", Motion::Fall, 16},
        {kAnimations + "distillery/roof_fire_falling.anm", Motion::Fall, 16},
        {kAnimations + "distillery/use_gaff.anm", Motion::Swing},
        {kAnimations + "eucalyptus_grove/use_sickle.anm", Motion::Swing},
        {kAnimations + "eucalyptus_grove/satir_head_talk.anm", Motion::Talk, 24},
        {kAnimations + "distillery_inside/use_bellows.anm", Motion::Pulse},
        {kAnimations + "distillery_inside/use_juice_jug.anm", Motion::Swing},
        {kAnimations + "riverside/use_axe.anm", Motion::Swing},
        {kAnimations + "riverside/use_spear.anm", Motion::Slide},
        {kAnimations + "riverside/tree_cut.anm", Motion::Shake, 14},
        {kAnimations + "waterfall/god_stay.anm", Motion::Pulse, 24},
        {kAnimations + "waterfall/god_speak.anm", Motion::Talk, 24},
        {kAnimations + "waterfall/frog_stay.anm", Motion::Pulse, 24},
        {kAnimations + "waterfall/frog_click.anm", Motion::Shake, 12},
        {kAnimations + "waterfall/frog_zob_click.anm", Motion::Pulse, 12},
        {kAnimations + "waterfall/frog_lips_click.anm", Motion::Talk, 12},
        // The doors stand open at the last frame.
        {kAnimations + "hidding_place/door_left.anm", Motion::FadeOut, 24},
        {kAnimations + "hidding_place/door_right.anm", Motion::FadeOut, 24},
    };
    // Gives each sound file the kind of noise to make for it. A zone's "riverside/chop" is the
    // entry "riverside/chop.ogg" here, so a sound added to a zone or a level needs its line in
    // this list as well.
    e.sounds = {
        {kSounds + "eucalyptus_grove/birds.ogg", Synth::Chime},
        {kSounds + "eucalyptus_grove/cut_grass.ogg", Synth::Swish},
        {kSounds + "eucalyptus_grove/tie.ogg", Synth::Swish},
        {kSounds + "distillery/fire.ogg", Synth::Fire},
        {kSounds + "distillery/use_gaff.ogg", Synth::Thud},
        {kSounds + "distillery/use_sacking.ogg", Synth::Swish},
        {kSounds + "distillery/use_pack_of_dry_grass_ep6.ogg", Synth::Swish},
        {kSounds + "distillery/put_axe_head.ogg", Synth::Knock},
        {kSounds + "distillery_inside/roof_fire.ogg", Synth::Fire},
        {kSounds + "distillery_inside/vines_drop.ogg", Synth::Splash},
        {kSounds + "distillery_inside/use_press_with_lever.ogg", Synth::Creak},
        {kSounds + "distillery_inside/bellows.ogg", Synth::Wind},
        {kSounds + "distillery_inside/light_candle.ogg", Synth::Fire},
        {kSounds + "distillery_inside/put_jug.ogg", Synth::Clink},
        {kSounds + "distillery_inside/put_lever.ogg", Synth::Knock},
        {kSounds + "vineyard/bees.ogg", Synth::Wind},
        {kSounds + "waterfall/water.ogg", Synth::Splash},
        {kSounds + "waterfall/frog1.ogg", Synth::Voice},
        {kSounds + "riverside/river.ogg", Synth::Wind},
        {kSounds + "riverside/chop.ogg", Synth::Knock},
        {kSounds + "riverside/use_spear.ogg", Synth::Thud},
        {kSounds + "hidding_place/put_symbol.ogg", Synth::Chime},
        // The juice poured plays the wine of episode 4's palace; nothing else writes it.
        {"sounds/ep_4/palace_inside/to_use_jug_wine_ep4.ogg", Synth::Splash},
    };
    return e;
}

} // namespace

// The episode is built on the first call and kept until the program ends, so later calls return
// the same object and the reference stays valid. Build() reads the path strings at the top, which
// are set up at program start; don't call this from another file's static initialiser, where they
// may not exist yet.
const Episode& Episode6() {
    static const Episode episode = Build();
    return episode;
}

} // namespace contentgen::episodes
