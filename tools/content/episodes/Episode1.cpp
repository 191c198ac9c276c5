// Episode 1, the camp before Troy: Kaldoran lights a fire and brews an offering to call Athena,
// gathers the six pieces of her scroll, wins Agamemnon's ring at cards and brings the carpenter
// his tools and nails, and the wooden horse is built.
//
// Every zone, object, item, flag and path the story's rows key on stands here under the story's
// own spelling, in the state the rows expect it at the start. The tables read top-down in the
// order a player meets the places.
#include "tools/content/episodes/DescriptionHelpers.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace contentgen::episodes {

namespace {

// The builders the episodes share; the other level, zone and hint builders below are this
// episode's own (its boxes are corners, its close-ups fixed in place, its scenes with music).
using describe::Animated;
using describe::Cells;
using describe::Ground;
using describe::Hidden;
using describe::MoveHint;
using describe::Off;
using describe::OnObject;
using describe::TakeHint;
using describe::UseHint;
using describe::Walking;
using describe::WayOut;

const std::string kLevels = "data/levels/ep_1/";
const std::string kAnims = "data/animations/ep_1/";
const std::string kSounds = "sounds/ep_1/";
const std::string kMenu = "data/levels/main_menu/mainmenu.xml";

std::string LevelPath(const std::string& folder, const std::string& file) {
    return kLevels + folder + "/" + file + ".xml";
}

const std::string kStart = LevelPath("start_cut_scene", "start_cut_scene");
const std::string kCamp = LevelPath("greeks_camp", "greeks_camp");
const std::string kCampCanopy = LevelPath("greeks_camp/canopy_increase_dialog", "canopy_increase_dialog");
const std::string kNearTent = LevelPath("greeks_camp/near_tent_increase_dialog", "near_tent_increase_dialog");
const std::string kTentKey = LevelPath("kaldoras_tent", "kaldoras_tent");
const std::string kTentChisel = LevelPath("kaldoras_tent", "kaldoras_tent_chisel");
const std::string kAthena = LevelPath("dialog_with_athena", "dialog_with_athena");
const std::string kShip = LevelPath("ship", "ship");
const std::string kLuggage = LevelPath("ship/to_luggage_increase_dialog", "to_luggage_increase_dialog");
const std::string kBasket = LevelPath("ship/basket_increase_dialog", "basket_increase_dialog");
const std::string kBoiler = LevelPath("ship/boiler_increase_dialog", "boiler_increase_dialog");
const std::string kShipChest = LevelPath("ship/chest_increase_dialog", "chest_increase_dialog");
const std::string kAmfora = LevelPath("ship/amfora_increase_dialog", "amfora_increase_dialog");
const std::string kLuggagePart = LevelPath("luggage_space", "luggage_space");
const std::string kLuggageHammer = LevelPath("luggage_space", "luggage_space_hammer");
const std::string kTroy = LevelPath("troy_day", "troy_day");
const std::string kTroyChest = LevelPath("troy_day/increase_dialog", "increase_dialog");
const std::string kYard = LevelPath("building_yard", "building_yard");
const std::string kAgamemnonShip = LevelPath("agamemnon_ship", "agamemnon_ship");
const std::string kBoxes = LevelPath("agamemnon_ship/boxes_increase_dialog", "boxes_increase_dialog");
const std::string kAgamemnonCanopy =
    LevelPath("agamemnon_ship/canopy_increase_dialog", "canopy_increase_dialog");
const std::string kCanopyHidden = LevelPath("canopy_hidden", "canopy_hidden");
const std::string kCabin = LevelPath("agamemnon_ship_inside", "agamemnon_ship_inside");
const std::string kRollPuzzle = LevelPath("athena_roll_puzzle", "athena_roll_puzzle");
const std::string kCards = LevelPath("cards_minigame", "cards_minigame");
const std::string kEnd = LevelPath("end_cut_scene", "end_cut_scene_01");

// ---- Building blocks

Object Obj(const std::string& name, Box box, Look look, const std::string& label = {}, int layer = 2,
           Start start = Start::Shown) {
    Object o;
    o.name = name;
    o.box = box;
    o.look = look;
    o.label = label;
    o.layer = layer;
    o.start = start;
    return o;
}

// A backdrop-like piece of scenery the mouse passes through.
Object Prop(const std::string& name, Box box, Look look, const std::string& label, int layer = 1) {
    Object o = Obj(name, box, look, label, layer);
    o.still = true;
    return o;
}

// Zone rectangles are written by their corners, x y x2 y2, as the zone files read them.
Box Corners(Box corners) {
    return {corners.x, corners.y, corners.w - corners.x, corners.h - corners.y};
}

// A zone that leads to another level or opens a close-up.
Zone Go(const std::string& name, Box box, const std::string& target, const std::string& cursor, int mouseText,
        bool on = true) {
    Zone z;
    z.name = name;
    z.box = Corners(box);
    z.target = target;
    z.cursor = cursor;
    z.mouseText = mouseText;
    z.on = on;
    return z;
}

// A zone that is only clicked: the story answers, or its help text does.
Zone Click(const std::string& name, Box box, int mouseText, int helpText = 0, bool on = true,
           const std::string& cursor = "hand") {
    Zone z;
    z.name = name;
    z.box = Corners(box);
    z.cursor = cursor;
    z.mouseText = mouseText;
    z.helpText = helpText;
    z.on = on;
    return z;
}

// A zone that takes items.
Zone Use(const std::string& name, Box box, std::vector<Accept> accepts, int mouseText, int helpText = 0,
         bool on = true) {
    Zone z = Click(name, box, mouseText, helpText, on, "use");
    z.accepts = std::move(accepts);
    return z;
}

// One of the zones a person is drawn with: a click anywhere on the person with an empty hand talks
// to them, and with an item in hand shows it to them, whichever of their zones it lands on.
Zone Of(const std::string& person, Zone zone) {
    zone.extra.push_back({"person", person});
    return zone;
}

// Every item of the episode that the zone does not take is answered with the line, as the zone's
// words for that item in hand.
void AnswerOtherItems(Episode& e, const std::string& level, const std::string& zoneName, int line) {
    for (Level& l : e.levels) {
        if (l.path != level) continue;
        for (Zone& zone : l.zones) {
            if (zone.name != zoneName) continue;
            for (const Item& item : e.items) {
                const bool answered = std::any_of(zone.accepts.begin(), zone.accepts.end(),
                                                  [&](const Accept& a) { return a.item == item.name; });
                if (!answered) zone.accepts.push_back({item.name, {}, line, false});
            }
        }
    }
}

Level CloseUp(const std::string& path, Scenery scenery, Palette palette, int title) {
    Level l;
    l.path = path;
    l.kind = LevelKind::CloseUp;
    l.backdrop = {scenery, palette};
    l.title = title;
    return l;
}

Level HiddenObjects(const std::string& path, Scenery scenery, Palette palette, int title,
                    const std::string& item, int itemText, const std::string& next) {
    Level l;
    l.path = path;
    l.kind = LevelKind::HiddenObject;
    l.backdrop = {scenery, palette};
    l.title = title;
    l.music = "music/demo_stroll.ogg";
    l.foundItem = item;
    l.foundItemText = itemText;
    l.next = next;
    return l;
}

Level CutScene(const std::string& path, Scenery scenery, Palette palette, const std::string& next) {
    Level l;
    l.path = path;
    l.kind = LevelKind::CutScene;
    l.backdrop = {scenery, palette};
    l.music = "music/main_theme.ogg";
    l.next = next;
    return l;
}

Phrase Say(int text, const std::string& head = {}, const std::string& headAnimation = {}) {
    Phrase p;
    p.text = text;
    p.talkingHead = head;
    p.talkingHeadAnimation = headAnimation;
    return p;
}

HOLine Find(int text, std::vector<std::string> parts) {
    HOLine line;
    line.text = text;
    line.parts = std::move(parts);
    return line;
}

// A line whose object is made in the scene by dropping one object on a zone.
// Cells the story plays once, with a motion that runs once beside them.
Object Once(Object o, const std::string& motion) {
    return Animated(Cells(std::move(o), 6), kAnims + motion, false);
}

HOLine Make(int text, std::vector<std::string> parts, const std::string& zone, std::vector<std::string> use) {
    HOLine line = Find(text, std::move(parts));
    line.containerZone = zone;
    line.useObjects = std::move(use);
    return line;
}

// Palettes: sky (or ceiling), ground (or floor), details.
constexpr Palette kMorning = {0xFF9CB8D0, 0xFFB09060, 0xFFE0B878};
constexpr Palette kSeaDay = {0xFF7FA8D0, 0xFF8A6A48, 0xFFD8C090};
constexpr Palette kWalls = {0xFFA8B8C8, 0xFFC0A070, 0xFFE8D0A0};
constexpr Palette kTimber = {0xFF90A8B8, 0xFF9A7A50, 0xFFD0A868};
constexpr Palette kCabinLight = {0xFF5A4632, 0xFF6E5236, 0xFFD8A860};
constexpr Palette kTentLight = {0xFFB8A070, 0xFF7A5E3C, 0xFFE0C080};
constexpr Palette kHold = {0xFF3C3024, 0xFF54402C, 0xFFC89858};
constexpr Palette kDusk = {0xFF4A5A8A, 0xFF3A3A4A, 0xFFE0A060};
constexpr Palette kGlow = {0xFF6A7AB0, 0xFF8A7A90, 0xFFF0E0A0};

// The chest's wheels show one of four signs each.
const char* const kSigns[4] = {"OWL", "HELM", "SHIP", "OLIVE"};

// ---- The episode

Episode Build() {
    Episode e;
    e.number = 1;
    describe::TextBook T(e, OwnTextBase(1));

    // The story's own text ids.
    e.texts.insert(
        e.texts.end(),
        {
            {311, "The last chip is in place. Click a chip beside the empty place to slide it there, until "
                  "the chips read 1 to 11 in rows and the empty place is at the bottom right."},
            {370, "Timber ends, sawn off the carpenter's planks. He gave his leave to open his chest by the Trojan road."},
            {374, "Timber ends, sawn off the carpenter's planks. Nothing here I need."},
            {400, "The fireplace is cold and empty. It wants firewood first."},
            {401, "Sparks will not catch on bare stones. Firewood first."},
            {412, "The fire is laid. Now a vessel must stand over it."},
            {413, "Fire and vat are ready. The brew still wants its herbs and incense."},
            {607, "Carpenter: Wood, nails and patience - that is all my trade asks."},
            {608, "Carpenter: My chest by the road to Troy? Open it, friend, if you can read its lock."},
            {609, "Carpenter: Show me something worth building and I will listen."},
            {610, "Carpenter: A horse big enough to hide men! Without Agamemnon's word I cut no plank."},
            {611, "Carpenter: The king's ring! Then fetch my four tools and a box of nails."},
            {614, "Carpenter: Nails at last. Now the tools, all four of them."},
            {615, "Carpenter: Is that Agamemnon's ring you carry? Show it to me and we begin."},
            {4401, "Agamemnon: A horse of wood? First prove your wits at my table, craftsman."},
            {4402, "Agamemnon: You play well. Take my ring - the carpenter will know it as my word."},
            {3701, "Call on Athena for counsel."},
            {3702, "Gather the six pieces of Athena's scroll."},
            {3703, "See the wooden horse built."},
            {3704, "Win Agamemnon's word for the horse."},
            {3705, "Find the signs that open the carpenter's chest."},
            {3706, "Light a fire in the camp's fireplace."},
            {3707, "Set the copper vat over the fire."},
            {3708, "Brew herbs and incense for Athena."},
            {3709, "Bring the carpenter his four tools."},
            {3710, "Bring the carpenter a box of nails."},
            {3711, "Show Athena's scroll to Agamemnon."},
        });

    // Level titles.
    const int tCamp = T("The Greek camp");
    const int tShip = T("Kaldoran's ship");
    const int tTroy = T("Before the walls of Troy");
    const int tYard = T("The carpenter's yard");
    const int tAgShip = T("Agamemnon's ship");
    const int tCabin = T("Agamemnon's cabin");
    const int tCampCanopy = T("Under the canopy");
    const int tNearTent = T("Beside the tent");
    const int tLuggage = T("The lattice lock");
    const int tBasket = T("The basket");
    const int tBoiler = T("The galley's iron boiler");
    const int tShipChest = T("The sea chest");
    const int tAmfora = T("The water amphora");
    const int tTroyChest = T("The carpenter's chest");
    const int tBoxes = T("Agamemnon's boxes");
    const int tAgCanopy = T("Under Agamemnon's awning");
    const int tTent = T("Kaldoran's tent");
    const int tHold = T("The luggage hold");
    const int tCanopyHidden = T("Behind the blinds");

    // Moving about.
    const int mToShip = T("To the ship");
    const int mToCamp = T("To the camp");
    const int mToTroy = T("To the walls of Troy");
    const int mToYard = T("To the carpenter's yard");
    const int mToAgShip = T("To Agamemnon's ship");
    const int mToCabin = T("Into Agamemnon's cabin");
    const int mLook = T("The basket");
    const int mTent = T("Search the tent");
    const int mHold = T("Search the hold");

    // ==== The opening: four scenes, one task list.
    {
        const std::string folder = kLevels + "start_cut_scene/";
        const std::string anims = kAnims + "start_cut_scene/";
        const std::string scenes[4] = {kStart, folder + "start_cut_scene_01.xml",
                                       folder + "start_cut_scene_02.xml", folder + "start_cut_scene_03.xml"};
        Level walls = CutScene(scenes[0], Scenery::Shore, kDusk, scenes[1]);
        // Troy stands inland on its hill, the road from the beach climbing to it.
        walls.objects = {Prop("troy_hill", {380, 240, 660, 240}, Look::TroyHill, "TROY'S HILL", 0),
                         Prop("troy_walls", {540, 90, 420, 252}, Look::Wall, "TROY"),
                         // Drawn up on the sand, holed and mastless after ten years.
                         Prop("greek_ships", {30, 440, 400, 200}, Look::HoledShip, "ROTTING SHIPS", 2),
                         Animated(Prop("sea_gull", {300, 90, 80, 50}, Look::Feather, "GULL", 3),
                                  anims + "gull_glide.anm", true)};
        walls.phrases = {
            Say(T("Ten summers the Greeks have camped before Troy, and ten summers its walls have "
                  "stood.")),
            Say(T("Spears break on the stones. Ships rot on the sand. The men long for home."))};
        walls.phrases[1].camera = anims + "camera_along_walls.anm";

        Level camp = CutScene(scenes[1], Scenery::Camp, kMorning, scenes[2]);
        camp.objectList = folder + "start_cut_scene_background_01.xml";
        camp.objects = {Prop("camp_tents", {60, 220, 520, 260}, Look::Tent, "CAMP"),
                        Prop("camp_fire_cold", {620, 440, 160, 90}, Look::ColdFireRing, "FIRE RING", 2),
                        Obj("kaldoran", {760, 260, 170, 320}, Look::Kaldoran, "KALDORAN", 3)};
        camp.phrases = {
            Say(T("Among them is Kaldoran of Ithaca, a craftsman who would rather build than "
                  "burn.")),
            Say(T("Kaldoran: No sword will open those gates. Only the gods know a way in."), "kaldoran")};

        // The camp at night: the owl flies over Kaldoran's tent.
        Level dream = CutScene(scenes[2], Scenery::Camp, kDusk, scenes[3]);
        dream.objectList = folder + "start_cut_scene_background_02.xml";
        dream.objects = {Prop("dream_glow", {300, 60, 420, 380}, Look::Glow, "", 1),
                         Prop("dream_tent", {360, 300, 300, 240}, Look::Tent, "KALDORAN'S TENT", 1),
                         Animated(Obj("athena_owl", {440, 90, 150, 150}, Look::Feather, "OWL", 2),
                                  anims + "owl_circle.anm", true)};
        dream.phrases = {Say(T("That night an owl circles his tent: the bird of grey-eyed Athena.")),
                         Say(T("A voice: Light a fire, craftsman, and brew herbs and incense in copper. "
                               "Then I will answer."))};

        Level morning = CutScene(scenes[3], Scenery::Camp, kMorning, kCamp);
        morning.objectList = folder + "start_cut_scene_background_03.xml";
        morning.objects = {Prop("morning_tent", {80, 200, 380, 300}, Look::Tent, "KALDORAN'S TENT"),
                           Obj("kaldoran_awake", {600, 250, 170, 320}, Look::Kaldoran, "KALDORAN", 3)};
        morning.phrases = {Say(T("Kaldoran: Fire, a copper vat, herbs and incense. The camp must have them "
                                 "somewhere."),
                               "kaldoran_awake")};
        for (Level* scene : {&walls, &camp, &dream, &morning})
            e.levels.push_back(std::move(*scene));
    }

    // ==== The Greek camp.
    // The tent is searched twice, each time woken by a step taken far from the camp, where nothing
    // of the tent changes: while a search waits, a light glints in the tent's doorway.
    auto Glinting = [](Zone zone) {
        zone.extra.push_back({"particle_system", kWokenPlaceGlint});
        zone.extra.push_back({"particle_system_pos", "180 420"});
        zone.extra.push_back({"render_queue", "5"});
        return zone;
    };
    const int mCanopy = T("The woodpile under the canopy");
    const int mNearTent = T("Sacks by the tent");
    const int mFireplace = T("The fireplace");
    const int mVat = T("The copper vat");
    const int mFireOut = T("The fire");
    // An empty hand on the fireplace hears the story's line of what the hearth still lacks, so the
    // zone has no line of its own; the vat has none from the story and says what it waits for.
    const int hVat = T("The water simmers. It waits for herbs and incense.");
    {
        Level l = Walking(kCamp, {Scenery::Camp, kMorning}, tCamp, "music/demo_stroll.ogg");
        l.sounds = {{"wind", kSounds + "greeks_camp/camp_wind", true, false, 0, 0},
                    {"gulls", kSounds + "greeks_camp/gulls", false, false, 6, 14}};
        const Box hearth = {420, 430, 200, 130};
        l.objects = {
            // The ships lie drawn up on the beach beside the camp; the road climbs to Troy's walls.
            WayOut("way_to_ship", {0, 480, 240, 150}, Look::GangwayUp),
            WayOut("way_to_troy", {450, 190, 260, 170}, Look::Road),
            WayOut("way_to_building_yard", {660, 440, 364, 190}, Look::Path),
            Prop("kaldoras_tent", {30, 170, 300, 330}, Look::Tent, "KALDORAN'S TENT"),
            Prop("canopy", {700, 170, 300, 250}, Look::Cloth, "CANOPY"),
            Prop("woodpile", {740, 310, 200, 120}, Look::LogPile, "LOG PILE", 2),
            // The logs once the axe has split them under the canopy; gone with the firewood taken.
            Off(Prop("woodpile_split", {760, 330, 170, 100}, Look::SplitFirewood, "SPLIT LOG PILE", 2)),
            Prop("tent_corner", {330, 330, 130, 110}, Look::Sack, "SACKS", 2),
            Prop("fireplace", hearth, Look::ColdFireRing, "FIRE RING", 2),
            // The split firewood laid in the ring, the ring drawn with it.
            Off(Obj("woods_on_fireplace", hearth, Look::LaidFirewood, "LAID FIREWOOD", 3)),
            Off(Animated(Obj("fireplace_fire", {455, 400, 130, 110}, Look::Fire, "FIRE", 4),
                         kAnims + "greeks_camp/fire_flicker.anm", true)),
            // Set down in the flames on the ring's stones.
            Off(Obj("copper_vat_on_fire", {450, 392, 140, 108}, Look::Vat, "VAT", 5)),
            // What the story plays once while the pointer waits moves once as well: the story loops
            // its cells, so the end of its motion is what lets the pointer go.
            Hidden(Once(Obj("flint_kremen", {620, 470, 60, 50}, Look::Flint, "FLINT", 6),
                        "greeks_camp/strike_flint.anm")),
            // The steel and the tinder are laid down for the stroke and put away after it, and the
            // sparks die into the flames: none of them is kept by the saved game, so the lit ring
            // looks the same on a later visit as it does once the stroke is over.
            Hidden(Animated(Obj("flint_kresalo", {600, 500, 60, 40}, Look::Flint, "STEEL", 6),
                            kAnims + "greeks_camp/strike_flint.anm", false)),
            Hidden(Animated(Obj("flint_trut", {580, 520, 60, 36}, Look::Plain, "TINDER", 6),
                            kAnims + "greeks_camp/strike_flint.anm", false)),
            Hidden(Animated(Cells(Obj("sparks_to_fire", {500, 440, 120, 80}, Look::Sparks, "", 7), 6),
                            kAnims + "greeks_camp/sparks_die.anm", false)),
            Hidden(Once(Obj("use_herbs", {470, 300, 110, 80}, Look::Plant, "HERBS", 7),
                        "greeks_camp/drop_herbs.anm")),
            Hidden(Cells(Obj("use_herbs_pt", {470, 280, 110, 70}, Look::SmokePlume, "", 8), 6)),
            Hidden(Once(Obj("use_incense_1", {480, 300, 100, 80}, Look::Jar, "INCENSE", 7),
                        "greeks_camp/pour_incense.anm")),
            Hidden(Cells(Obj("use_incense_2", {470, 270, 120, 80}, Look::SmokePlume, "", 8), 6)),
            Hidden(Cells(Obj("water_from_two_bottles", {460, 250, 140, 100}, Look::SmokePlume, "", 8), 6)),
            Hidden(Once(Obj("use_bottle", {520, 330, 80, 100}, Look::Bottle, "WATER", 7),
                        "greeks_camp/pour_bottle.anm")),
            Hidden(Cells(Obj("wine_on_fire", {440, 360, 160, 120}, Look::SmokePlume, "STEAM", 8), 6)),
            Hidden(Cells(Obj("water_from_bottle", {480, 400, 90, 100}, Look::Water, "", 8), 6)),
            // Lies in the flames until the fire is put out.
            Off(Obj("athena_roll_part_5", {505, 470, 70, 50}, Look::RollPart, "PIECE 5", 5)),
            // A corner of the scroll's piece blown in among the sacks, shown while it lies there.
            Off(Prop("roll_piece_in_sacks", {392, 398, 56, 40}, Look::RollPart, "PIECE 2", 3)),
        };
        l.zones = {
            Go("to_ship", {0, 500, 220, 630}, kShip, "move_left", mToShip),
            Go("to_troy_day", {460, 195, 700, 328}, kTroy, "move_up", mToTroy),
            Go("to_building_yard", {690, 455, 1024, 630}, kYard, "move_right", mToYard),
            Go("canopy_increase_dialog", {730, 300, 960, 440}, kCampCanopy, "magnifier", mCanopy),
            Go("near_tent_increase_dialog", {330, 330, 460, 440}, kNearTent, "magnifier", mNearTent),
            Glinting(Go("to_kaldoras_tent_key", {80, 260, 290, 500}, kTentKey, "magnifier", mTent, false)),
            Glinting(
                Go("to_kaldoras_tent_chisel", {80, 260, 290, 500}, kTentChisel, "magnifier", mTent, false)),
            Use("use_fireplace", {420, 430, 620, 560},
                {{"firewood", kSounds + "greeks_camp/put_wood", 0},
                 {"copper_vat", kSounds + "greeks_camp/put_vat", 0},
                 {"flint", {}, 0}},
                mFireplace),
            Use("use_copper_vat_on_fire", {420, 330, 620, 560},
                {{"herbs", kSounds + "greeks_camp/splash_vat", 0},
                 {"incense", kSounds + "greeks_camp/splash_vat", 0}},
                mVat, hVat, false),
            Use("use_vine_bottle_with_water_ep1", {420, 430, 620, 560},
                {{"vine_bottle_with_water_ep1", kSounds + "greeks_camp/pour_water", 0}}, mFireOut,
                T("Only water will put out this fire."), false),
        };
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kCampCanopy, Scenery::Camp, kTentLight, tCampCanopy);
        const Box woods = {150, 180, 300, 170};
        l.objects = {
            Obj("woods", woods, Look::Wood, "LONG LOGS", 2),
            // The tools' and the bottle's motions are shown by their use, never before.
            Hidden(Animated(Obj("use_axe", {380, 90, 110, 130}, Look::Axe, "AXE", 4),
                            kAnims + "greeks_camp/use_axe.anm", false)),
            Off(Ground(Obj("firewood", {190, 240, 220, 100}, Look::SplitFirewood, "SPLIT FIREWOOD", 3))),
            Ground(Obj("plane", {60, 370, 130, 60}, Look::Plane, "PLANE", 3)),
            Ground(Obj("vine_bottle_ep1", {470, 250, 70, 130}, Look::Bottle, "WINE BOTTLE", 3)),
        };
        const int axOnWoodsMouse = T("Logs, too long for the hearth");
        const int axOnWoodsHelp = T("They need chopping.");
        // The other tools a player may carry here say in their own words why they will not do.
        const int sawOnWoods = T("Sawing these would take all day. They want splitting.");
        const int planeOnWoods = T("A plane smooths boards. It will not cut a log.");
        l.zones = {Use("to_use_ax_on_woods", {150, 180, 450, 350},
                       {{"ax", kSounds + "greeks_camp/chop", 0},
                        {"saw", {}, sawOnWoods, false},
                        {"plane", {}, planeOnWoods, false}},
                       axOnWoodsMouse, axOnWoodsHelp)};
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kNearTent, Scenery::Camp, kTentLight, tNearTent);
        l.moveRect = {60, 80, 460, 300};
        l.objects = {
            Obj("symbols_scroll", {230, 250, 140, 90}, Look::Scroll, "SHIP OWL OLIVE", 2),
            Obj("helmet_move", {200, 190, 130, 100}, Look::Plain, "HELMET", 4),
            Obj("sack_move", {330, 210, 150, 130}, Look::Sack, "SACK", 4),
            Obj("cup_move", {120, 300, 80, 80}, Look::Cup, "CUP", 4),
            Off(Ground(Obj("athena_roll_part_2", {420, 340, 90, 60}, Look::RollPart, "PIECE 2", 3))),
        };
        l.zones = {
            OnObject(Click("to_code_helper", {}, T("A scrap of parchment with signs")), "symbols_scroll")};
        e.levels.push_back(std::move(l));
    }
    {
        // The first search of the tent gives the key of the lattice lock.
        Level l = HiddenObjects(kTentKey, Scenery::TentInside, kTentLight, tTent, "key_ep1",
                                T("The key of the lattice lock."), kCamp);
        l.objects = {
            Obj("key_ep1", {610, 520, 70, 40}, Look::Key, "KEY", 3),
            Obj("arrows", {120, 430, 120, 60}, Look::Arrow, "ARROWS", 3),
            Obj("target", {760, 160, 130, 130}, Look::Plain, "TARGET", 2),
            // What a combination makes is out of the scene until the combination shows it, or a
            // click on its edge under the thing it replaces would find it without the piece.
            Off(Obj("target_completed", {760, 160, 130, 130}, Look::Plain, "TARGET HIT", 1)),
            Obj("sun", {420, 100, 120, 120}, Look::Coin, "SUN WITHOUT RAY", 2),
            Obj("sun_part", {300, 560, 70, 50}, Look::Coin, "RAY", 3),
            Off(Obj("sun_completed", {420, 100, 120, 120}, Look::Coin, "SUN WHOLE", 1)),
            Obj("tent_helmet", {520, 300, 110, 90}, Look::Plain, "HELMET", 3),
            Obj("tent_sandal", {880, 520, 90, 50}, Look::Cloth, "SANDAL", 3),
            Obj("tent_lamp", {230, 200, 70, 80}, Look::Jar, "LAMP", 3),
            Obj("tent_comb", {380, 420, 80, 40}, Look::Tool, "COMB", 3),
        };
        l.zones = {
            Use("to_use_arrows_on_target_ep1", {760, 160, 890, 290}, {{"arrows", {}, 0}},
                T("A target without arrows")),
            Use("to_use_sun_part_ep1", {420, 100, 540, 220}, {{"sun_part", {}, 0}}, T("The sun lacks a ray")),
        };
        l.lines = {
            Find(T("Key"), {"key_ep1"}),
            Make(T("Target hit"), {"target_completed"}, "to_use_arrows_on_target_ep1", {"arrows", "target"}),
            Make(T("Whole sun"), {"sun_completed"}, "to_use_sun_part_ep1", {"sun", "sun_part"}),
            Find(T("Helmet"), {"tent_helmet"}),
            Find(T("Sandal"), {"tent_sandal"}),
            Find(T("Lamp"), {"tent_lamp"}),
            Find(T("Comb"), {"tent_comb"})};
        e.levels.push_back(std::move(l));
    }
    {
        // The second search, once the carpenter waits for the nails: the chisel.
        Level l = HiddenObjects(kTentChisel, Scenery::TentInside, kTentLight, tTent, "chisel_ep1",
                                T("A chisel that will pry any lid."), kCamp);
        l.objects = {
            Obj("chisel_ep1", {700, 540, 100, 40}, Look::Chisel, "CHISEL", 3),
            Obj("knife", {160, 520, 110, 40}, Look::Knife, "KNIFE", 3),
            // Whole, the watermelon its cut halves and its slice show.
            Obj("watermelon", {420, 430, 150, 110}, Look::WholeWatermelon, "WHOLE WATERMELON", 2),
            Off(Obj("watermelon_completed", {420, 430, 150, 110}, Look::Fruit, "CUT MELON", 2)),
            Off(Obj("watermelon_piece", {590, 470, 70, 50}, Look::Fruit, "SLICE", 3)),
            Obj("candlestics", {820, 300, 70, 130}, Look::Torch, "CANDLE", 3),
            Hidden(Obj("candlestics_completed", {820, 300, 70, 130}, Look::Fire, "LIT CANDLE", 2)),
            // Wider than the candle held to it, so that its embers still show round the candle.
            Obj("tent_brazier", {660, 385, 160, 150}, Look::Brazier, "BRAZIER", 2),
            Obj("tent_strap", {250, 260, 120, 40}, Look::Rope, "STRAP", 3),
            Obj("tent_bowl", {80, 380, 100, 60}, Look::Cup, "BOWL", 3),
            Obj("tent_ring", {350, 560, 50, 40}, Look::Ring, "RING", 3),
        };
        l.zones = {
            Use("to_use_knife_on_watermelon_ep1", {420, 430, 570, 540}, {{"knife", {}, 0}},
                T("A whole melon")),
            Use("to_use_candle_on_fire_ep1", {660, 385, 820, 535}, {{"candlestics", {}, 0}},
                T("Embers in a brazier")),
        };
        l.lines = {
            Find(T("Chisel"), {"chisel_ep1"}),
            Make(T("Melon slice"), {"watermelon_piece"}, "to_use_knife_on_watermelon_ep1",
                 {"knife", "watermelon"}),
            Make(T("Lit candle"), {"candlestics_completed"}, "to_use_candle_on_fire_ep1", {"candlestics"}),
            Find(T("Strap"), {"tent_strap"}),
            Find(T("Bowl"), {"tent_bowl"}),
            Find(T("Ring"), {"tent_ring"})};
        e.levels.push_back(std::move(l));
    }

    // ==== Kaldoran's ship.
    const int mBasketShut = T("A basket, its lid tied down");
    {
        Level l = Walking(kShip, {Scenery::Deck, kSeaDay}, tShip, "music/demo_stroll.ogg");
        l.sounds = {{"waves", kSounds + "ship/waves", true, false, 0, 0},
                    {"creak", kSounds + "ship/creak", false, false, 5, 12}};
        const Box hatch = {120, 420, 330, 560};
        const Box tent = {640, 150, 900, 460}; // corners
        l.objects = {
            WayOut("way_to_greeks_camp", {860, 380, 164, 250}, Look::GangwayDown),
            // The lattice lies over the open hatch: once it falls away the hold shows below.
            Prop("hatch", {110, 410, 230, 160}, Look::OpenHatch, "OPEN HATCH", 1),
            // Shut with the padlock its close-up opens.
            Obj("lattice", {110, 410, 230, 160}, Look::LockedLattice, "LATTICE WITH PADLOCK", 2),
            Prop("basket", {400, 430, 130, 110}, Look::Basket, "BASKET", 2),
            // The lid sits on the basket's rim, tied down, until it is untied and laid on the deck.
            Obj("basket_lid", {395, 425, 140, 95}, Look::TiedBasketLid, "LID", 3),
            Off(Obj("basket_lid_on_ground", {540, 520, 140, 40}, Look::LooseBasketLid, "LID", 3)),
            Prop("boiler", {360, 232, 150, 150}, Look::IronPotInStove, "GALLEY STOVE", 2),
            Obj("kaldora_box", {40, 200, 200, 130}, Look::Chest, "SEA CHEST", 2),
            Off(Obj("kaldora_box_open", {40, 180, 200, 150}, Look::ChestStandingOpen, "OPEN SEA CHEST", 2)),
            Obj("tent_open", {640, 150, 260, 310}, Look::Tent, "TENT OPEN", 1, Start::DisabledByDefault),
            // Standing on the deck before the tent.
            Prop("amphora", {700, 305, 80, 140}, Look::Amphora, "WATER AMPHORA", 2),
            // Listed on the ground from the start as well; the shut tent covers it till it opens.
            Ground(Obj("saw", {782, 404, 100, 40}, Look::Saw, "SAW", 2)),
            // The shut tent hides the amphora and the saw until it is opened.
            Obj("tent_close", {640, 150, 260, 310}, Look::ShutTent, "SHUT TENT", 4),
            // A piece of the scroll blown against the galley stove, shown while it lies there.
            Off(Prop("roll_piece_by_stove", {440, 334, 56, 40}, Look::RollPart, "PIECE 3", 3)),
        };
        l.zones = {
            Go("to_greeks_camp", {902, 400, 1024, 630}, kCamp, "move_right_down", mToCamp),
            // The tied basket holds one thing to do: the whole of it, lid and body, unties the lid.
            Click("to_basket_lid", {395, 410, 535, 540}, T("Untie the basket's lid")),
            Click("to_basket_increase_text", {400, 460, 530, 540}, mBasketShut, T("The lid is tied down.")),
            Go("to_basket_increase", {400, 420, 530, 540}, kBasket, "magnifier", mLook, false),
            Go("to_boiler", {360, 220, 510, 370}, kBoiler, "magnifier", T("The galley's iron boiler")),
            Go("to_ship_chest_ep1", {40, 190, 240, 330}, kShipChest, "magnifier", T("Kaldoran's sea chest")),
            Go("to_lattice", {110, 410, 340, 570}, kLuggage, "magnifier", T("The lattice over the hold")),
            Go("to_luggage_space_puzzle_part", hatch, kLuggagePart, "magnifier", mHold, false),
            Go("to_luggage_space_hammer", hatch, kLuggageHammer, "magnifier", mHold, false),
            Click("use_tent_close", tent, T("Open the tent")),
            Go("to_amfoea_with_water_increase", {700, 305, 780, 445}, kAmfora, "magnifier",
               T("The water amphora"), false),
        };
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kLuggage, Scenery::Deck, kHold, tLuggage);
        // Wide enough to hold the key standing out of the keyhole to its left.
        const Box lock = {160, 150, 370, 330};
        l.objects = {
            Prop("lattice_bars", {60, 40, 480, 380}, Look::Lattice, "LATTICE", 1),
            Obj("lock", {240, 160, 120, 160}, Look::Lock, "LOCK", 2),
            // The key stands out of the keyhole to its left once it is pushed in.
            Off(Obj("key", {168, 242, 146, 54}, Look::KeyInLock, "KEY IN THE LOCK", 3)),
            Hidden(Obj("key_turn", {168, 242, 146, 54}, Look::KeyInLock, "TURN", 4)),
            Hidden(Animated(Obj("oiler", {380, 90, 110, 110}, Look::Oiler, "OILER", 4),
                            kAnims + "ship/to_luggage_increase_dialog/use_oiler.anm", false)),
            Hidden(Cells(Obj("oil", {280, 190, 60, 80}, Look::Water, "OIL", 5), 6)),
        };
        const int keyMouse = T("A lock on the lattice");
        const int keyHelp = T("It wants its key.");
        const int oilerMouse = T("The key will not turn");
        const int oilerHelp = T("Rust holds it fast.");
        l.zones = {
            Use("to_use_key_ep1", lock, {{"key_ep1", kSounds + "ship/to_luggage_increase_dialog/key_in", 0}},
                keyMouse, keyHelp),
            Use("to_use_oiler_ep1", lock, {{"oiler_ep1", kSounds + "ship/to_luggage_increase_dialog/oil", 0}},
                oilerMouse, oilerHelp, false),
            Click("to_use_key_after_oiler_ep1", lock, T("Turn the key"), 0, false),
        };
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kBasket, Scenery::Deck, kTentLight, tBasket);
        l.objects = {Prop("basket_inside", {80, 80, 440, 320}, Look::Basket, "BASKET", 1),
                     Obj("basket_fish", {140, 150, 160, 80}, Look::DriedFish, "DRIED FISH", 2),
                     Obj("basket_bread", {320, 260, 130, 80}, Look::Food, "BREAD", 2),
                     Ground(Obj("flint", {230, 260, 80, 60}, Look::Flint, "FLINT", 3))};
        // The crew's food lies loose in the basket; a click on it says why it stays there. (Each text
        // is numbered before its call: two numbered in one call's arguments come out in the order
        // the compiler picks.)
        const int fishMouse = T("Dried fish");
        const int fishHelp = T("The crew's dried fish, for the long way home. I leave it be.");
        const int breadMouse = T("Ship's bread");
        const int breadHelp = T("Hard ship's bread for the crew. I am not hungry.");
        l.zones = {
            OnObject(Click("basket_fish_text", {}, fishMouse, fishHelp, true, "eye"), "basket_fish"),
            OnObject(Click("basket_bread_text", {}, breadMouse, breadHelp, true, "eye"), "basket_bread")};
        e.levels.push_back(std::move(l));
    }
    {
        // The galley stove stands on the open deck, in the day's light.
        Level l = CloseUp(kBoiler, Scenery::Deck, kTentLight, tBoiler);
        l.objects = {
            Prop("boiler_pot", {120, 100, 340, 280}, Look::IronPotInStove, "GALLEY STOVE", 1),
            Obj("boiler_ladle", {440, 120, 70, 170}, Look::Spoon, "LADLE", 2),
            Off(Ground(Obj("athena_roll_part_3", {455, 372, 90, 60}, Look::RollPart, "PIECE 3", 3)))};
        e.levels.push_back(std::move(l));
    }
    {
        // The sliding puzzle: chips on a 4 x 3 grid, 93 apart, the first cell's centre at (110.5, 90.5).
        // Chips 7, 8 and 11 start out of place; 11 is the missing one, 12 shows when the chips are in order.
        // The chest stands on the open deck, in the day's light.
        Level l = CloseUp(kShipChest, Scenery::Deck, kTentLight, tShipChest);
        auto chip = [](int number, int column, int row) {
            return Obj("chip_" + std::to_string(number), {66 + column * 93, 46 + row * 93, 90, 90},
                       Look::Plain, std::to_string(number), 3);
        };
        l.objects = {Prop("chest_frame", {55, 35, 392, 299}, Look::Chest, "", 1),
                     Obj("herbs", {285, 380, 60, 40}, Look::Plant, "HERBS", 2),
                     Obj("middle", {99, 365, 320, 70}, Look::Wood, "DRAWER", 3)};
        const int layout[12][3] = {{1, 0, 0},  {2, 1, 0}, {3, 2, 0}, {4, 3, 0},  {5, 0, 1}, {6, 1, 1},
                                   {11, 2, 1}, {7, 3, 1}, {9, 0, 2}, {10, 1, 2}, {8, 2, 2}, {12, 3, 2}};
        for (const auto& [number, column, row] : layout) {
            Object o = chip(number, column, row);
            if (number >= 11) o.start = Start::DisabledByDefault;
            l.objects.push_back(o);
        }
        const int puzzlePartMouse = T("An empty place among the chips");
        const int puzzlePartHelp = T("A chip is missing here.");
        l.zones = {Use("to_use_puzzle_part_ep1", {252, 139, 341, 228}, {{"puzzle_part_ep1", {}, 0}},
                       puzzlePartMouse, puzzlePartHelp)};
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kAmfora, Scenery::Deck, kTentLight, tAmfora);
        l.objects = {Prop("amphora_big", {180, 60, 220, 360}, Look::Amphora, "WATER AMPHORA", 1),
                     Hidden(Animated(Obj("vine_bottle_with_water_ep1", {400, 200, 80, 150}, Look::Bottle,
                                         "BOTTLE OF WATER", 3),
                                     kAnims + "ship/amfora_increase_dialog/fill_bottle.anm", false))};
        const int freshWaterMouse = T("An amphora of fresh water");
        const int freshWaterHelp = T("Something to carry it in would help.");
        l.zones = {Use("to_water_in_amfora", {180, 60, 400, 420},
                       {{"vine_bottle_ep1", kSounds + "ship/fill_bottle", 0}}, freshWaterMouse,
                       freshWaterHelp)};
        e.levels.push_back(std::move(l));
    }
    for (const auto& [path, item, itemText, extra] :
         {std::tuple{kLuggagePart, "puzzle_part_ep1", "A chip of carved wood.", 0},
          std::tuple{kLuggageHammer, "hammer", "The carpenter's hammer.", 1}}) {
        Level l = HiddenObjects(path, Scenery::ShipInside, kHold, tHold, item, T(itemText), kShip);
        if (extra == 0) {
            l.objects = {
                Obj("puzzle_part_ep1", {640, 540, 80, 80}, Look::Plain, "CHIP", 3),
                Obj("knife", {120, 520, 110, 40}, Look::Knife, "KNIFE", 3),
                Obj("sacks", {380, 300, 180, 150}, Look::Sack, "SACKS", 2),
                Off(Obj("sacks_completed", {380, 300, 180, 150}, Look::Sack, "OPEN SACKS", 2)),
                Off(Obj("salt", {400, 460, 90, 50}, Look::Food, "SALT", 3)),
                Hidden(Obj("salt_", {500, 470, 80, 40}, Look::Food, "SALT", 3)),
                Obj("hold_rope", {760, 200, 150, 70}, Look::Rope, "ROPE", 3),
                Obj("hold_oar", {80, 160, 200, 50}, Look::Wood, "OAR", 3),
                Obj("hold_jar", {860, 420, 70, 100}, Look::Jar, "JAR", 3),
                Obj("hold_coin", {300, 560, 50, 40}, Look::Coin, "COIN", 3),
            };
            l.zones = {Use("to_use_knife_on_sacks_ep1", {380, 300, 560, 450}, {{"knife", {}, 0}},
                           T("Sacks sewn shut"))};
            l.lines = {Find(T("Carved chip"), {"puzzle_part_ep1"}),
                       Make(T("Salt"), {"salt", "salt_"}, "to_use_knife_on_sacks_ep1", {"knife", "sacks"}),
                       Find(T("Rope"), {"hold_rope"}),
                       Find(T("Oar"), {"hold_oar"}),
                       Find(T("Jar"), {"hold_jar"}),
                       Find(T("Coin"), {"hold_coin"})};
        } else {
            l.objects = {
                Obj("hammer", {600, 520, 120, 60}, Look::Hammer, "HAMMER", 3),
                Obj("peach", {150, 480, 70, 60}, Look::Fruit, "PEACH", 3),
                Obj("basket2", {700, 240, 150, 114}, Look::FruitBasketOneShort, "BASKET ONE SHORT", 2),
                Off(Obj("basket2_completed", {700, 240, 150, 114}, Look::FruitBasketFull, "BASKET OF PEACHES",
                        1)),
                Obj("hold_net", {320, 150, 180, 90}, Look::Rope, "FISHING NET", 3),
                Obj("hold_anchor", {80, 280, 100, 120}, Look::Tool, "ANCHOR", 3),
                Obj("hold_lamp", {480, 380, 70, 80}, Look::Jar, "LAMP", 3),
                Obj("hold_cloak", {860, 480, 120, 90}, Look::GreekCloak, "GREEK CLOAK", 3),
            };
            l.zones = {Use("to_use_peach_on_basket", {700, 240, 850, 350}, {{"peach", {}, 0}},
                           T("A basket of fruit, one short"))};
            l.lines = {
                Find(T("Hammer"), {"hammer"}),
                Make(T("Full basket"), {"basket2_completed"}, "to_use_peach_on_basket", {"peach", "basket2"}),
                Find(T("Net"), {"hold_net"}),
                Find(T("Anchor"), {"hold_anchor"}),
                Find(T("Lamp"), {"hold_lamp"}),
                Find(T("Cloak"), {"hold_cloak"})};
        }
        e.levels.push_back(std::move(l));
    }

    // ==== Before Troy, with the carpenter's chest.
    {
        Level l = Walking(kTroy, {Scenery::Shore, kWalls}, tTroy, "music/main_theme.ogg");
        l.sounds = {{"wind", kSounds + "greeks_camp/camp_wind", true, false, 0, 0},
                    {"horns", kSounds + "troy_day/horn", false, false, 10, 20}};
        l.objects = {
            // Agamemnon's ship lies on past the walls, to the right; back on board, the way to Troy
            // goes down the gangway to the left.
            WayOut("way_to_agamemnon_ship", {870, 331, 154, 118}, Look::GangwayUp),
            WayOut("way_to_greeks_camp", {850, 440, 174, 190}, Look::Path),
            // Troy stands on its hill above the beach, the road from the camp climbing to its gate.
            Prop("troy_hill", {180, 236, 720, 262}, Look::TroyHill, "TROY'S HILL", 0),
            Prop("walls", {360, 60, 490, 260}, Look::Wall, "WALLS OF TROY"),
            Prop("gate", {540, 160, 140, 160}, Look::Gate, "SCAEAN GATE", 2),
            Obj("carpenters_chest", {150, 420, 200, 130}, Look::Chest, "CARPENTER'S CHEST", 2),
            // Drawn in its place once the first thing is taken out of it.
            Off(Obj("carpenters_chest_open", {150, 420, 200, 130}, Look::ChestStandingOpen,
                    "OPEN CARPENTER'S CHEST", 2)),
            // The chest's axe shows by its foot as the close-up shows it, inside the chest's zone, so
            // a click on it opens the close-up where it is taken; it goes from here once taken.
            Obj("axe", {172, 508, 116, 40}, Look::Axe, "AXE", 3),
            Off(Obj("athena_roll_part_1", {760, 470, 90, 60}, Look::RollPart, "PIECE 1", 3)),
        };
        l.zones = {
            Go("to_greeks_camp", {870, 455, 1024, 630}, kCamp, "move_right", mToCamp),
            Go("to_agamemnon_ship", {885, 330, 1024, 438}, kAgamemnonShip, "move_right", mToAgShip),
            Go("to_chest_increase_dialog_ep1", {150, 420, 350, 550}, kTroyChest, "magnifier",
               T("The carpenter's chest")),
            Click("to_take_roll_part_on_troy_day", {750, 460, 860, 540}, T("A piece of parchment"), 0, false),
        };
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kTroyChest, Scenery::Shore, kTimber, tTroyChest);
        l.kind = LevelKind::Chest;
        l.code = "sign_1_3 sign_2_1 sign_3_4";
        l.codePicture = "images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks.png";
        l.objects = {
            Prop("chest_body", {60, 150, 480, 270}, Look::Chest, "", 1),
            Off(Obj("chest_lid_opened", {70, 40, 460, 120}, Look::Lid, "OPEN LID", 2)),
            // Listed as lying there from the start: the lid's opening records it too, but an open
            // chest learns of that record only when it is opened again. The lids cover it till then.
            Ground(Obj("incense", {250, 220, 100, 70}, Look::Jar, "INCENSE", 3)),
            Obj("chest_lid_closed", {70, 130, 460, 200}, Look::Lid, "LOCKED LID", 4),
            Off(Obj("chest_lid_half_closed", {70, 110, 460, 200}, Look::Lid, "LID UNLOCKED", 4)),
            Obj("code", {180, 20, 240, 60}, Look::Scroll, "SHIP OWL OLIVE", 6),
            Ground(Obj("ax", {40, 380, 150, 60}, Look::Axe, "AXE", 6)),
            Ground(Obj("oiler_ep1", {430, 350, 90, 90}, Look::Oiler, "OILER", 6)),
        };
        // The three wheels, and the signs they turn to; only the first sign of each wheel is drawn
        // as it stands, the others are its pictures in waiting.
        for (int wheel = 1; wheel <= 3; ++wheel)
            for (int sign = 1; sign <= 4; ++sign) {
                Object o = Obj("sign_" + std::to_string(wheel) + "_" + std::to_string(sign),
                               {130 + (wheel - 1) * 120, 300, 100, 80}, Look::Plain, kSigns[sign - 1], 5);
                if (sign != 1) o.start = Start::DisabledByDefault;
                l.objects.push_back(o);
            }
        e.levels.push_back(std::move(l));
    }

    // ==== The carpenter's yard.
    {
        Level l = Walking(kYard, {Scenery::Yard, kTimber}, tYard, "music/demo_stroll.ogg");
        l.sounds = {{"saw", kSounds + "building_yard/sawing", false, false, 8, 16},
                    {"wind", kSounds + "greeks_camp/camp_wind", true, false, 0, 0}};
        const Box talk = {590, 170, 730, 300};
        // Out to his working hand, held at his right side.
        const Box show = {560, 300, 800, 560};
        // The four tools' outlines lie side by side on the workbench's top. A placed tool is drawn at
        // its outline's corner at its own picture's size, so each waiting picture (out of sight) is the
        // size of its outline.
        const Box sawAt = {120, 455, 110, 55}, planeAt = {228, 462, 70, 45}, hammerAt = {296, 452, 60, 55},
                  axAt = {352, 448, 72, 60};
        auto spare = [](const std::string& name, Look look, int row, const Box& place) {
            return Obj(name, {1040, 40 + row * 90, place.w, place.h}, look, name, 6);
        };
        l.objects = {
            // The camp lies back the way the player came, to the left.
            WayOut("way_to_greeks_camp", {0, 300, 120, 170}, Look::Path),
            // Stacked behind the workbench, clear of its top, where the tools' outlines are chalked.
            Prop("horse_frame", {80, 170, 400, 270}, Look::Wood, "HORSE FRAME"),
            Prop("workbench", {80, 440, 380, 150}, Look::Table, "WORKBENCH", 2),
            Prop("yard_chest", {850, 450, 150, 110}, Look::Box, "TIMBER BOX", 2),
            Obj("carpenter", {560, 180, 200, 390}, Look::Carpenter, "CARPENTER", 3),
            // The talking and listening faces show only while he talks, under the profile fading out.
            Hidden(Obj("carpenter_head_unface", {610, 170, 100, 110}, Look::CarpenterHead, "TALKING", 4)),
            Hidden(Obj("carpenter_head_unface_silent", {610, 170, 100, 110}, Look::CarpenterHeadSilent,
                       "LISTENING", 5)),
            Obj("carpenter_head_profile", {610, 170, 100, 110}, Look::CarpenterProfile, "CARPENTER", 6),
            Animated(Obj("carpenters_hand", {720, 330, 80, 80}, Look::CarpenterHand, "HAND", 6),
                     kAnims + "building_yard/carpenters_hand.anm"),
            Prop("soup_pot", {440, 500, 110, 80}, Look::Food, "SOUP", 2),
            // Left on the stacked planks behind the box of timber ends, clear of it and of the
            // carpenter, so that no light of theirs carries its shape once it is taken.
            Ground(Obj("spoon_ep1", {900, 338, 90, 40}, Look::Spoon, "SPOON", 3)),
            // Sunk in the stew, only a corner of it showing.
            Off(Obj("athena_roll_part_4", {465, 505, 60, 40}, Look::SunkRollPart, "PIECE 4", 3)),
            Hidden(Animated(Obj("falling_roll_part", {470, 60, 60, 40}, Look::RollPart, "PIECE 4", 7),
                            kAnims + "building_yard/falling_roll_part.anm", false)),
            Hidden(Once(Obj("use_spoon", {460, 460, 80, 80}, Look::Spoon, "SPOON", 7),
                        "building_yard/stir_spoon.anm")),
            // The outlines pulse once as the story shows them, and stand still from then on: an
            // animation of their own in the level would pulse at every entry and stay behind, finished,
            // drawing them filtered a half pixel off where they stood crisp before.
            Off(Obj("hammer_place", hammerAt, Look::HammerOutline, "HAMMER OUTLINE", 3)),
            Off(Obj("ax_place", axAt, Look::AxeOutline, "AXE OUTLINE", 3)),
            Off(Obj("saw_place", sawAt, Look::SawOutline, "SAW OUTLINE", 3)),
            Off(Obj("plane_place", planeAt, Look::PlaneOutline, "PLANE OUTLINE", 3)),
            spare("hammer", Look::Hammer, 0, hammerAt),
            spare("ax", Look::Axe, 1, axAt),
            spare("saw", Look::Saw, 2, sawAt),
            spare("plane", Look::Plane, 3, planeAt),
            spare("tool_hammer", Look::Hammer, 4, hammerAt),
            spare("tool_axe", Look::Axe, 5, axAt),
            spare("tool_saw", Look::Saw, 6, sawAt),
            spare("tool_plane", Look::Plane, 7, planeAt),
        };
        const int mTools = T("The carpenter's workbench");
        const int hTool = T("Each tool has its own place.");
        // Every place takes every tool over the whole bench, its own tool first: a tool laid anywhere on
        // the bench goes to its outline, whichever place is still open.
        const Box bench = {80, 440, 460, 590};
        auto place = [&](const std::string& tool) {
            std::vector<Accept> tools = {{tool, kSounds + "building_yard/put_tool", 0}};
            for (const char* other : {"hammer", "ax", "saw", "plane"})
                if (tool != other) tools.push_back({other, kSounds + "building_yard/put_tool", 0});
            return Use("use_" + tool + "_place", bench, tools, mTools, hTool, false);
        };
        const int soupMouse = T("The carpenter's soup");
        const int soupHelp = T("It smells of onions.");
        const int spoonMouse = T("Something sank in the soup");
        const int spoonHelp = T("Not with bare fingers - it is hot.");
        const int timberMouse = T("The carpenter's timber");
        const int timberHelp =
            T("Beams for something big, and far too heavy to carry. The carpenter keeps them.");
        l.zones = {
            Go("to_greeks_camp", {0, 310, 78, 462}, kCamp, "move_left", mToCamp),
            Of("carpenter", Click("to_woodworker", talk, T("Talk to the carpenter"))),
            Of("carpenter",
               Use("to_woodworker_show_roll", show, {{"athena_roll", {}, 0}, {"agamemnon_ring_ep1", {}, 0}},
                   T("Show the carpenter something"))),
            Of("carpenter", Use("to_woodworker_wait_nails", show,
                                {{"box_nail_ep1", {}, 0},
                                 {"ax", {}, 0},
                                 {"saw", {}, 0},
                                 {"plane", {}, 0},
                                 {"hammer", {}, 0}},
                                T("The carpenter waits for nails"), 0, false)),
            Of("carpenter", Use("to_woodworker_wait_instruments", show,
                                {{"ax", {}, 0}, {"saw", {}, 0}, {"plane", {}, 0}, {"hammer", {}, 0}},
                                T("The carpenter waits for his tools"), 0, false)),
            Click("to_chest", {850, 450, 1000, 560}, T("A box of timber ends")),
            Click("soup_text", {440, 500, 550, 580}, soupMouse, soupHelp, false),
            Use("use_spoon_ep1", {440, 500, 550, 580}, {{"spoon_ep1", {}, 0}}, spoonMouse, spoonHelp, false),
            // Before anything has sunk in it, the pot is only the carpenter's supper.
            Click("soup_pot_text", {440, 500, 550, 580}, soupMouse,
                  T("The carpenter's supper, simmering. It is his, and it is hot."), true, "eye"),
            place("hammer"),
            place("ax"),
            place("saw"),
            place("plane"),
            // The stacked timber of the horse to be is the carpenter's, and far too heavy to carry.
            Click("horse_frame_text", {80, 180, 480, 440}, timberMouse, timberHelp, true, "eye"),
        };
        e.levels.push_back(std::move(l));
    }

    // ==== Agamemnon's ship.
    {
        Level l = Walking(kAgamemnonShip, {Scenery::Deck, kSeaDay}, tAgShip, "music/main_theme.ogg");
        l.sounds = {{"waves", kSounds + "ship/waves", true, false, 0, 0}};
        l.objects = {
            WayOut("way_to_troy_day", {0, 440, 210, 190}, Look::GangwayDown),
            Prop("cabin_door", {420, 170, 160, 260}, Look::Door, "CABIN"),
            Animated(Obj("hoplite", {600, 190, 150, 380}, Look::Hoplite, "HOPLITE", 3),
                     kAnims + "agamemnon_ship/hoplite_stand.anm", true),
            // His talking head is drawn over his body's own: a click on it is a click on him.
            Prop("hoplite_head", {635, 180, 80, 90}, Look::HopliteHead, "HOPLITE", 4),
            Prop("awning", {770, 120, 250, 300}, Look::Cloth, "AWNING", 1),
            Obj("blinds_closed", {790, 200, 210, 200}, Look::Blinds, "BLINDS", 2),
            Prop("barrels", {820, 430, 170, 130}, Look::Box, "BARRELS", 2),
            // The awning's front stretched over the barrels, so that what lies under it shows so.
            Prop("awning_over_barrels", {820, 400, 170, 160}, Look::AwningOverBarrels, "AWNING", 3),
            // The crates stand in the order their close-up shows them: the feathers', the crockery's
            // and the nails'. Each is drawn open with what it holds once prised; the nails' stands
            // open and empty once they are taken.
            Prop("box_02", {60, 360, 100, 90}, Look::Box, "BOX", 2),
            Prop("box_01", {170, 360, 100, 90}, Look::Box, "BOX", 2),
            Off(Obj("box_02_open", {60, 360, 100, 90}, Look::CrateOfFeathers, "OPEN CRATE OF FEATHERS", 3)),
            Off(Obj("box_01_open", {170, 360, 100, 90}, Look::CrateOfCrockery, "OPEN CRATE OF CROCKERY", 3)),
            Obj("nails_box", {280, 360, 100, 90}, Look::Box, "BOX", 2),
            Off(Obj("nails_box_emptied", {280, 360, 100, 90}, Look::CrateStandingOpen, "EMPTY OPEN CRATE",
                    3)),
            Off(Obj("nails_box_open", {280, 360, 100, 90}, Look::CrateOfNails, "OPEN CRATE OF NAILS", 3)),
            Obj("box_cover", {50, 330, 340, 130}, Look::Cloth, "TARPAULIN", 4),
            Off(Obj("box_cover_on_ground", {205, 565, 260, 45}, Look::Cloth, "TARPAULIN", 3)),
            Off(Ground(Obj("athena_roll_part_6", {480, 540, 90, 60}, Look::RollPart, "PIECE 6", 3))),
        };
        const int guardMouse = T("Agamemnon's guard");
        const int guardHelp = T("Guard: The king is in his cabin. Speak to him, not to me.");
        l.zones = {
            Go("to_troy_day", {0, 462, 200, 630}, kTroy, "move_left_down", mToTroy),
            OnObject(Click("to_agamemnon_ship_inside_fake", {}, guardMouse, guardHelp), "hoplite"),
            Go("to_agamemnon_ship_inside", {430, 180, 570, 420}, kCabin, "move_up", mToCabin),
            Click("to_open_boxes", {50, 330, 390, 460}, T("Boxes under a tarpaulin")),
            Go("to_boxes_increase", {50, 350, 390, 460}, kBoxes, "magnifier", T("Agamemnon's boxes"), false),
            Click("to_open_canopy", {790, 200, 1000, 400}, T("Draw the blinds aside")),
            Go("to_canopy_ho", {790, 200, 1000, 400}, kCanopyHidden, "magnifier", T("Behind the blinds"),
               false),
            Go("to_canopy_increase", {820, 400, 990, 560}, kAgamemnonCanopy, "magnifier",
               T("Under the awning")),
        };
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kBoxes, Scenery::Deck, kTimber, tBoxes);
        const int mLid = T("A nailed-down lid");
        const int hLid = T("The lid is nailed fast. It wants prying.");
        // Each crate stands open under its lid: its inside behind what it holds, its front face over
        // the lower part of it, and the nailed lid over the whole top until it is prised off.
        for (int box = 1; box <= 3; ++box)
            l.objects.push_back(Prop("crate_" + std::to_string(box), {40 + (box - 1) * 180, 200, 170, 130},
                                     Look::OpenCrateBody, "OPEN CRATE", 1));
        l.objects.insert(l.objects.end(),
                         {
                             Obj("feathers", {60, 220, 140, 90}, Look::Feather, "FEATHERS", 1),
                             Obj("crockery", {230, 220, 140, 90}, Look::Crockery, "CROCKERY", 1),
                             Obj("box_nail_1_ep1", {410, 230, 120, 70}, Look::Nails, "NAILS", 1),
                         });
        for (int box = 1; box <= 3; ++box) {
            const std::string n = std::to_string(box);
            const int x = 40 + (box - 1) * 180;
            l.objects.push_back(
                Prop("crate_front_" + n, {x, 278, 170, 52}, Look::CrateFront, "CRATE FRONT", 2));
            l.objects.push_back(
                Animated(Obj("lid_" + n, {x, 200, 170, 130}, Look::NailedCrateLid, "NAILED LID", 2),
                         kAnims + "agamemnon_ship/boxes_increase_dialog/lid_" + n + "_stand.anm", false));
            l.objects.push_back(
                Hidden(Animated(Obj("use_chisel_" + n, {x + 100, 120, 60, 110}, Look::Chisel, "CHISEL", 3),
                                kAnims + "agamemnon_ship/boxes_increase_dialog/use_chisel.anm", false)));
            l.zones.push_back(Use("to_boxes_lid_" + n + "_ep1", {x, 200, x + 170, 330},
                                  {{"chisel_ep1", kSounds + "agamemnon_ship/pry_lid", 0}}, mLid, hLid));
            // Toward the close-up's right edge the pointer's words open to its left, inside the frame.
            if (box >= 2) l.zones.back().extra.push_back({"on_mouse_text_dir", "left"});
        }
        const int boxFeathersMouse = T("Goose feathers");
        const int boxFeathersHelp = T("Soft, but no use to a carpenter.");
        l.zones.push_back(
            Click("to_box_feathers_ep1", {60, 220, 200, 310}, boxFeathersMouse, boxFeathersHelp, false));
        const int boxCrockeryMouse = T("The king's crockery");
        const int boxCrockeryHelp = T("Fine plates. Nothing to build with.");
        l.zones.push_back(
            Click("to_box_crockery_ep1", {230, 220, 370, 310}, boxCrockeryMouse, boxCrockeryHelp, false));
        e.levels.push_back(std::move(l));
    }
    {
        Level l = CloseUp(kAgamemnonCanopy, Scenery::Deck, kTentLight, tAgCanopy);
        l.objects = {Prop("awning_barrels", {60, 80, 480, 320}, Look::Box, "BARRELS", 1),
                     Obj("awning_rope", {100, 300, 160, 60}, Look::Rope, "ROPE", 2),
                     Ground(Obj("box_nail_2_ep1", {330, 280, 120, 70}, Look::Nails, "NAILS", 3))};
        // The rope coiled on the barrels is the crew's; a click on it says so.
        const int ropeMouse = T("A coil of rope");
        const int ropeHelp =
            T("The crew's rope, coiled ready on the king's barrels. It is not mine to take.");
        l.zones = {OnObject(Click("awning_rope_text", {}, ropeMouse, ropeHelp, true, "eye"), "awning_rope")};
        e.levels.push_back(std::move(l));
    }
    {
        Level l = HiddenObjects(kCanopyHidden, Scenery::Room, kTentLight, tCanopyHidden, "copper_vat",
                                T("A copper vat, fit for a brew."), kAgamemnonShip);
        l.objects = {
            Obj("copper_vat", {620, 430, 150, 120}, Look::Vat, "COPPER VAT", 3),
            Obj("knife", {140, 560, 110, 40}, Look::Knife, "KNIFE", 3),
            Obj("wine_jug", {400, 400, 110, 150}, Look::Amphora, "WINE JUG", 2),
            Off(Obj("wine_jug_completed", {400, 400, 110, 150}, Look::Amphora, "OPENED WINE JUG", 2)),
            Animated(Obj("cork", {430, 372, 50, 40}, Look::Plain, "CORK", 3),
                     kAnims + "agamemnon_ship_tent/cork_rest.anm", false),
            // Wine run out of the opened jug, pooling on the floor at its foot, where it stays once
            // the jug is taken; no label, which would fetch the library's wine glass.
            Hidden(Cells(Obj("wine_effluence", {370, 528, 170, 52}, Look::WinePool, "", 1), 6)),
            Obj("canopy_shield", {80, 150, 160, 160}, Look::Plain, "SHIELD", 3),
            Obj("canopy_lyre", {820, 180, 110, 140}, Look::Plain, "LYRE", 3),
            Obj("canopy_goblet", {260, 420, 70, 80}, Look::Cup, "GOBLET", 3),
            Obj("canopy_fig", {900, 520, 60, 50}, Look::Fruit, "FIG", 3),
        };
        l.zones = {
            Use("to_use_cork_ep1", {400, 362, 510, 442}, {{"knife", {}, 0}}, T("A jug, corked tight"))};
        l.lines = {Find(T("Copper vat"), {"copper_vat"}),
                   Make(T("Open wine jug"), {"wine_jug_completed"}, "to_use_cork_ep1", {"knife", "cork"}),
                   Find(T("Shield"), {"canopy_shield"}),
                   Find(T("Lyre"), {"canopy_lyre"}),
                   Find(T("Goblet"), {"canopy_goblet"}),
                   Find(T("Fig"), {"canopy_fig"})};
        e.levels.push_back(std::move(l));
    }
    {
        Level l = Walking(kCabin, {Scenery::ShipInside, kCabinLight}, tCabin, "music/main_theme.ogg");
        l.objectList = kCabin; // the episode load screen preloads the level file as the cabin's list
        const Box king = {380, 150, 640, 560};
        l.objects = {
            WayOut("way_to_deck", {770, 170, 170, 350}, Look::Doorway),
            Prop("map_table", {120, 420, 260, 140}, Look::Table, "MAP TABLE", 1),
            Obj("agamemnon", {400, 150, 220, 410}, Look::Agamemnon, "AGAMEMNON", 2),
            Obj("agamemnon_hand_left", {360, 330, 80, 80}, Look::AgamemnonHandLeft, "HAND", 3),
            Obj("agamemnon_hand_right", {580, 330, 80, 80}, Look::AgamemnonHandRight, "HAND", 3),
            Obj("agamemnon_ring", {600, 360, 40, 36}, Look::Ring, "RING", 4),
            Hidden(Obj("agamemnon_ring_ep1", {600, 360, 40, 36}, Look::Ring, "RING", 5)),
        };
        const int kingMouse = T("Agamemnon, king of Mycenae");
        const int kingBeforePlan =
            T("Agamemnon: Ten years at these walls, craftsman. Come back when you have a "
              "plan to show me.");
        const int kingAfterCards = T("Agamemnon: You have my word, craftsman. Go and build that horse.");
        l.zones = {
            Go("to_agamemnon_ship", {785, 185, 925, 520}, kAgamemnonShip, "move_up", mToAgShip),
            Use("to_agamemnon_show_roll", king, {{"athena_roll", {}, 0}}, kingMouse, kingBeforePlan),
            Click("to_agamemnon_after_cards", king, kingMouse, kingAfterCards),
        };
        e.levels.push_back(std::move(l));
    }

    // ==== Athena, and the end.
    {
        Level l = CutScene(kAthena, Scenery::Camp, kGlow, kCamp);
        const std::string wind = kAnims + "greeks_camp/";
        l.objects = {
            Prop("camp_behind", {0, 200, 1024, 300}, Look::Tent, "CAMP", 1),
            Obj("bung_1", {90, 180, 60, 70}, Look::Plain, "FLAG", 2),
            Obj("parus_2", {180, 150, 120, 140}, Look::Sail, "SAIL", 2),
            Obj("parus_3", {320, 170, 110, 130}, Look::Sail, "SAIL", 2),
            Obj("parus_4", {760, 160, 110, 130}, Look::Sail, "SAIL", 2),
            Obj("parus_5", {880, 180, 100, 120}, Look::Sail, "SAIL", 2),
            Obj("parus_f", {600, 90, 150, 190}, Look::Sail, "BIG SAIL", 2),
            Obj("snast_1", {40, 260, 100, 60}, Look::Rope, "RIGGING", 2),
            Obj("kaldori", {110, 190, 200, 380}, Look::Kaldoran, "KALDORAN", 4),
            Obj("kaldori_hand", {245, 370, 76, 76}, Look::KaldoranHand, "HAND", 5),
            Obj("athena", {400, 140, 230, 430}, Look::Athena, "ATHENA", 4),
            Obj("hair_01", {440, 130, 150, 120}, Look::AthenaCrest, "HELMET CREST", 5),
            Animated(Obj("athena_scroll", {580, 330, 160, 110}, Look::Scroll, "SCROLL", 6),
                     kAnims + "dialog_with_athena/scroll_unroll.anm", false),
            // The wind that takes the scroll lifts the sand: gusts of dust, not smoke.
            Hidden(Cells(Obj("dialog_with_atena_dust_01", {540, 280, 200, 160}, Look::WindDust, "", 7), 6)),
            Hidden(Cells(Obj("dialog_with_atena_dust_02", {700, 320, 200, 160}, Look::WindDust, "", 7), 6)),
        };
        l.phrases = {
            Say(T("Athena: You called, craftsman, and I have come.")),
            Say(T("Athena: Troy will not fall to spears. Build the Trojans a gift they cannot refuse: "
                  "a horse of wood, hollow inside.")),
            Say(T("Athena: The plan is on my scroll. The wind will scatter it over the camp; gather "
                  "its six pieces.")),
            Say(T("Kaldoran: Six pieces... one by one, then."))};
        // Kaldoran reaches for the scroll as Athena tells of the wind.
        l.phrases[2].show = {"athena_scroll"};
        e.levels.push_back(std::move(l));

        const std::string folder = kLevels + "end_cut_scene/";
        const std::string ends[3] = {kEnd, folder + "end_cut_scene_02.xml", folder + "end_cut_scene_03.xml"};
        Level built = CutScene(ends[0], Scenery::Yard, kTimber, ends[1]);
        built.objects = {Obj("wooden_horse", {280, 120, 460, 440}, Look::WoodenHorse, "WOODEN HORSE", 2),
                         Obj("end_carpenter", {780, 260, 160, 320}, Look::Carpenter, "CARPENTER", 3)};
        built.phrases = {
            Say(T("For three days the yard rang with hammers. Then the horse stood, taller than "
                  "the walls' own gate.")),
            Say(T("Carpenter: Hollow as a drum, and strong enough for thirty men."), "end_carpenter")};
        Level gift = CutScene(ends[1], Scenery::Shore, kWalls, ends[2]);
        // The walls on their hill above the beach; the horse left on the sand, then drawn up the road
        // into the gate.
        // The camp burnt black on the beach, the fleet sailing off along the horizon.
        gift.objects = {Prop("end_hill", {240, 250, 804, 292}, Look::TroyHill, "TROY'S HILL", 0),
                        Prop("burnt_camp", {0, 530, 440, 130}, Look::BurntCamp, "BURNT CAMP", 1),
                        Prop("ships_sailing_1", {20, 318, 130, 80}, Look::SailingShip, "SAILING SHIP", 1),
                        Prop("ships_sailing_2", {160, 336, 100, 62}, Look::SailingShip, "SAILING SHIP", 1),
                        Prop("end_walls", {380, 60, 640, 300}, Look::Wall, "TROY"),
                        // The gate the horse is drawn through, in the walls ahead of it.
                        Prop("end_gate", {600, 180, 170, 180}, Look::Gate, "SCAEAN GATE", 2),
                        Animated(Obj("horse_at_gate", {200, 270, 260, 249}, Look::WoodenHorse, "HORSE", 3),
                                 kAnims + "end_cut_scene/horse_roll.anm", false),
                        Hidden(Obj("horse_in_gate", {622, 218, 126, 140}, Look::WoodenHorse, "HORSE", 3))};
        gift.phrases = {
            Say(T("The Greeks burned their camp and sailed behind the island. The horse was left on "
                  "the shore.")),
            Say(T("The Trojans drew it through their gate with songs."))};
        gift.phrases[1].show = {"horse_in_gate"};
        gift.phrases[1].hide = {"horse_at_gate"};
        Level night = CutScene(ends[2], Scenery::Dark, kDusk, "data/levels/ep_2/shipwreck/shipwreck.xml");
        night.nextUntilListed = kMenu;
        // The horse inside the walls, the men come down from it at the gate they opened, the city
        // burning behind; then the dark sea and Kaldoran's ship on it.
        night.objects = {Prop("night_walls", {200, 140, 700, 300}, Look::Wall, "TROY AT NIGHT"),
                         Obj("night_fire", {600, 96, 120, 120}, Look::Fire, "FIRE", 2),
                         Obj("night_gate", {470, 300, 150, 140}, Look::OpenGates, "OPEN GATES", 2),
                         Obj("night_horse", {660, 290, 200, 190}, Look::WoodenHorse, "HORSE", 2),
                         Obj("night_man_1", {400, 330, 48, 122}, Look::Person, "HIDDEN MAN", 3),
                         Obj("night_man_2", {560, 336, 46, 116}, Look::Person, "HIDDEN MAN", 3),
                         Obj("night_man_3", {640, 340, 44, 112}, Look::Person, "HIDDEN MAN", 3),
                         Obj("night_sea", {0, 470, 1024, 200}, Look::DarkWater, "DARK SEA", 1, Start::HiddenAtStart),
                         Obj("kaldoran_ship", {360, 330, 320, 200}, Look::SailingShip, "KALDORAN'S SHIP", 2,
                             Start::HiddenAtStart)};
        night.phrases = {Say(T("At night the hidden men climbed down and opened the gates. Troy fell.")),
                         Say(T("Kaldoran turned his ship for Ithaca. His journey home was only beginning."))};
        night.phrases[1].show = {"night_sea", "kaldoran_ship"};
        night.phrases[1].hide = {"night_walls", "night_fire", "night_gate", "night_horse", "night_man_1",
                                 "night_man_2", "night_man_3"};
        for (Level* scene : {&built, &gift, &night})
            e.levels.push_back(std::move(*scene));
    }

    // ==== Items: the toolbar's catalogue.
    auto item = [&](const std::string& name, Look look, const std::string& label, const char* caption,
                    std::vector<std::string> parts = {}) {
        e.items.push_back({name, look, label, T(caption), std::move(parts)});
    };
    item("agamemnon_ring_ep1", Look::Ring, "RING", "Agamemnon's ring");
    item("athena_roll", Look::Scroll, "SCROLL", "Athena's scroll",
         {"athena_roll_part_1", "athena_roll_part_2", "athena_roll_part_3", "athena_roll_part_4",
          "athena_roll_part_5", "athena_roll_part_6"});
    item("ax", Look::Axe, "AXE", "Axe");
    item("box_nail_ep1", Look::Nails, "NAILS", "Box of nails", {"box_nail_1_ep1", "box_nail_2_ep1"});
    item("chisel_ep1", Look::Chisel, "CHISEL", "Chisel");
    item("copper_vat", Look::Vat, "VAT", "Copper vat");
    item("firewood", Look::SplitFirewood, "SPLIT FIREWOOD", "Firewood");
    item("flint", Look::Flint, "FLINT", "Flint and steel");
    item("hammer", Look::Hammer, "HAMMER", "Hammer");
    item("herbs", Look::Plant, "HERBS", "Herbs");
    item("incense", Look::Jar, "INCENSE", "Incense");
    item("key_ep1", Look::Key, "KEY", "Key of the lattice");
    item("oiler_ep1", Look::Oiler, "OILER", "Oiler");
    item("plane", Look::Plane, "PLANE", "Plane");
    item("puzzle_part_ep1", Look::Plain, "CHIP", "Carved chip");
    item("saw", Look::Saw, "SAW", "Saw");
    item("spoon_ep1", Look::Spoon, "SPOON", "Spoon");
    item("vine_bottle_ep1", Look::Bottle, "WINE BOTTLE", "Empty wine bottle");
    item("vine_bottle_with_water_ep1", Look::Bottle, "BOTTLE OF WATER", "Bottle of water");

    // The carpenter's body takes the scroll and the ring; whatever else is held out to him, he sends
    // the player to speak with him, where the head's "Talk to the carpenter" is the way on. Later he
    // names what he still waits for.
    AnswerOtherItems(e, kYard, "to_woodworker_show_roll",
                     T("Carpenter: Not that, friend. Talk to me, or show me what you came for."));
    AnswerOtherItems(e, kYard, "to_woodworker_wait_nails",
                     T("Carpenter: Not that. My tools and a box of nails."));
    AnswerOtherItems(e, kYard, "to_woodworker_wait_instruments",
                     T("Carpenter: Not that. Only my tools now."));

    // ==== Hints, in the order the story needs its steps.
    e.hints = {
        // The chest by Troy: its code, its owner's leave, its lock and what it holds.
        MoveHint("look_at_code_ep_1", kNearTent, "to_code_helper"),
        MoveHint("look_at_woodworker_chest_ep1", kTroy, "to_chest_increase_dialog_ep1"),
        MoveHint("talk_with_woodworker_about_chest_ep1", kYard, "to_woodworker"),
        MoveHint("click_on_chest_code_ep1", kTroy, "to_chest_increase_dialog_ep1"),
        TakeHint("click_on_chest_lid_ep1", kTroyChest, "chest_lid_half_closed"),
        TakeHint("take_ax_ep1", kTroyChest, "ax"),
        TakeHint("take_oiler_ep1", kTroyChest, "oiler_ep1"),
        TakeHint("take_incense_ep1", kTroyChest, "incense"),
        // Firewood.
        UseHint("use_ax_on_woods_ep1", kCampCanopy, "ax", "to_use_ax_on_woods"),
        TakeHint("take_firewood_ep1", kCampCanopy, "firewood"),
        TakeHint("take_plane_ep1", kCampCanopy, "plane"),
        TakeHint("take_vine_bottle_ep1", kCampCanopy, "vine_bottle_ep1"),
        UseHint("use_firewood_ep1", kCamp, "firewood", "use_fireplace"),
        // The ship: lattice, basket, tent and amphora; the tent's key, the luggage, the sea chest.
        MoveHint("click_on_lattice_increase_ep1", kShip, "to_lattice"),
        MoveHint("click_on_basket_lid_ep1", kShip, "to_basket_lid"),
        TakeHint("take_flint_ep1", kBasket, "flint"),
        MoveHint("click_on_closed_tent", kShip, "use_tent_close"),
        TakeHint("take_saw_ep1", kShip, "saw"),
        UseHint("use_vine_bottle_on_water_ep1", kAmfora, "vine_bottle_ep1", "to_water_in_amfora"),
        MoveHint("click_on_to_kaldoras_tent_key_ep1", kCamp, "to_kaldoras_tent_key"),
        UseHint("use_key_ep1", kLuggage, "key_ep1", "to_use_key_ep1"),
        UseHint("use_oiler_ep1", kLuggage, "oiler_ep1", "to_use_oiler_ep1"),
        MoveHint("click_key_after_oiler_ep1", kLuggage, "to_use_key_after_oiler_ep1"),
        MoveHint("take_puzzle_part_ep1", kShip, "to_luggage_space_puzzle_part"),
        UseHint("use_puzzle_part_ep1", kShipChest, "puzzle_part_ep1", "to_use_puzzle_part_ep1"),
        MoveHint("pass_ship_chest_puzzle_ep_1", kShip, "to_ship_chest_ep1"),
        TakeHint("take_herbs_ep_1", kShipChest, "herbs"),
        // Agamemnon's ship: the copper vat, and a box of nails under the awning.
        MoveHint("open_canopy_ho_ep1", kAgamemnonShip, "to_open_canopy"),
        MoveHint("take_copper_vat_ep1", kAgamemnonShip, "to_canopy_ho"),
        TakeHint("take_nail_box_2_ep1", kAgamemnonCanopy, "box_nail_2_ep1"),
        // Fire and brew.
        UseHint("use_flint_ep1", kCamp, "flint", "use_fireplace"),
        UseHint("use_copper_vat_ep1", kCamp, "copper_vat", "use_fireplace"),
        UseHint("use_herbs_ep1", kCamp, "herbs", "use_copper_vat_on_fire"),
        UseHint("use_incense_ep1", kCamp, "incense", "use_copper_vat_on_fire"),
        // The six pieces of the scroll.
        UseHint("use_vine_bottle_with_water_ep1", kCamp, "vine_bottle_with_water_ep1",
                "use_vine_bottle_with_water_ep1"),
        TakeHint("take_athena_roll_part_5", kCamp, "athena_roll_part_5"),
        TakeHint("take_athena_roll_part_2", kNearTent, "athena_roll_part_2"),
        TakeHint("take_athena_roll_part_3", kBoiler, "athena_roll_part_3"),
        TakeHint("take_spoon_ep1", kYard, "spoon_ep1"),
        UseHint("use_spoon_ep1", kYard, "spoon_ep1", "use_spoon_ep1"),
        MoveHint("take_athena_roll_part_1", kTroy, "to_take_roll_part_on_troy_day"),
        TakeHint("take_athena_roll_part_6", kAgamemnonShip, "athena_roll_part_6"),
        // Agamemnon's word and the carpenter's five things.
        UseHint("use_athena_roll_ep1", kCabin, "athena_roll", "to_agamemnon_show_roll"),
        UseHint("use_agamemnon_ring_ep1", kYard, "agamemnon_ring_ep1", "to_woodworker_show_roll"),
        UseHint("use_ax_place_ep1", kYard, "ax", "use_ax_place"),
        UseHint("use_saw_place_ep1", kYard, "saw", "use_saw_place"),
        UseHint("use_plane_place_ep1", kYard, "plane", "use_plane_place"),
        MoveHint("take_hammer_ep1", kShip, "to_luggage_space_hammer"),
        MoveHint("take_chisel_ep1", kCamp, "to_kaldoras_tent_chisel"),
        MoveHint("enable_wooden_box_inc_dialog_ep1", kAgamemnonShip, "to_open_boxes"),
        UseHint("use_chisel_nails_box_1_ep1", kBoxes, "chisel_ep1", "to_boxes_lid_3_ep1"),
        TakeHint("take_nail_box_1_ep1", kBoxes, "box_nail_1_ep1"),
        UseHint("use_hammer_place_ep1", kYard, "hammer", "use_hammer_place"),
        UseHint("use_nails_ep1", kYard, "box_nail_ep1", "to_woodworker_wait_nails"),
    };

    // ==== Animations.
    const std::string s = kAnims;
    e.animations = {
        // Named by the story.
        {s + "agamemnon_ship/boxes_increase_dialog/lid_1_opening.anm", Motion::Rise, 14},
        {s + "agamemnon_ship/boxes_increase_dialog/lid_2_opening.anm", Motion::Rise, 14},
        {s + "agamemnon_ship/boxes_increase_dialog/lid_3_opening.anm", Motion::Rise, 14},
        {s + "agamemnon_ship/hoplite_head_talk.anm", Motion::Talk, 16},
        {s + "agamemnon_ship/hoplite_talk.anm", Motion::Swing, 16},
        {s + "agamemnon_ship_inside/agamemnon_hand_left_talk.anm", Motion::Swing, 16},
        {s + "agamemnon_ship_inside/agamemnon_hand_right_talk.anm", Motion::Swing, 16},
        {s + "agamemnon_ship_inside/agamemnon_ring_talk.anm", Motion::Swing, 16},
        {s + "agamemnon_ship_inside/agamemnon_talk.anm", Motion::Talk, 16},
        {s + "agamemnon_ship_inside/get_agamemnon_ring.anm", Motion::Pulse, 12},
        {s + "agamemnon_ship_tent/cork.anm", Motion::Rise, 12},
        {s + "building_yard/instruments_contours.anm", Motion::Pulse, 12},
        {s + "greeks_camp/bung_1_wind.anm", Motion::Shake, 14},
        {s + "greeks_camp/parus_2_wind.anm", Motion::Swing, 14},
        {s + "greeks_camp/parus_3_wind.anm", Motion::Swing, 14},
        {s + "greeks_camp/parus_4_wind.anm", Motion::Swing, 14},
        {s + "greeks_camp/parus_5_wind.anm", Motion::Swing, 14},
        {s + "greeks_camp/parus_big_wind.anm", Motion::Swing, 18},
        {s + "greeks_camp/snast_1_wind.anm", Motion::Shake, 14},
        // Our own: the opening and closing scenes, the tools in use, the fire, the scroll.
        {s + "start_cut_scene/gull_glide.anm", Motion::Slide, 16},
        {s + "start_cut_scene/camera_along_walls.anm", Motion::Slide, 20},
        {s + "start_cut_scene/owl_circle.anm", Motion::Reach, 16},
        {s + "end_cut_scene/horse_roll.anm", Motion::Slide, 20},
        {s + "greeks_camp/fire_flicker.anm", Motion::Pulse, 10},
        {s + "greeks_camp/use_axe.anm", Motion::Swing, 12},
        {s + "greeks_camp/strike_flint.anm", Motion::Shake, 18},
        {s + "greeks_camp/sparks_die.anm", Motion::FadeOut, 30},
        {s + "greeks_camp/drop_herbs.anm", Motion::Fall, 18},
        {s + "greeks_camp/pour_incense.anm", Motion::Fall, 18},
        {s + "greeks_camp/pour_bottle.anm", Motion::Fall, 18},
        {s + "building_yard/stir_spoon.anm", Motion::Swing, 18},
        {s + "ship/to_luggage_increase_dialog/use_oiler.anm", Motion::Shake, 12},
        {s + "ship/amfora_increase_dialog/fill_bottle.anm", Motion::Fall, 10},
        {s + "agamemnon_ship/boxes_increase_dialog/use_chisel.anm", Motion::Shake, 12},
        {s + "agamemnon_ship/boxes_increase_dialog/lid_1_stand.anm", Motion::Still, 2},
        {s + "agamemnon_ship/boxes_increase_dialog/lid_2_stand.anm", Motion::Still, 2},
        {s + "agamemnon_ship/boxes_increase_dialog/lid_3_stand.anm", Motion::Still, 2},
        {s + "agamemnon_ship/hoplite_stand.anm", Motion::Still, 2},
        {s + "agamemnon_ship_tent/cork_rest.anm", Motion::Still, 2},
        {s + "building_yard/falling_roll_part.anm", Motion::Fall, 24},
        // The wind starts when the scroll passes its 75th frame.
        {s + "dialog_with_athena/scroll_unroll.anm", Motion::Slide, 100},
        // Kaldoran reaches for the scroll as the wind takes it, his hair and headband blown.
        {s + "dialog_with_athena/kaldori_take_scroll.anm", Motion::Lean, 30},
        {s + "dialog_with_athena/kaldori_hand_take_scroll.anm", Motion::Reach, 30},
        {s + "dialog_with_athena/kaldori_hair_take_scroll.anm", Motion::Swing, 18},
        {s + "dialog_with_athena/kaldori_band_take_scroll.anm", Motion::Swing, 14},
        // The carpenter whets his knife while he waits.
        {s + "building_yard/carpenters_hand.anm", Motion::Whet, 24},
    };

    // ==== Sounds.
    const std::string z = kSounds;
    e.sounds = {
        {z + "building_yard/build_horse_parts.ogg", Synth::Thud},
        {z + "greeks_camp/fire_fireplace.ogg", Synth::Fire},
        {z + "greeks_camp/use_flint.ogg", Synth::Clink},
        {z + "ship/to_luggage_increase_dialog/rusted_lock.ogg", Synth::Creak},
        {z + "greeks_camp/camp_wind.ogg", Synth::Wind},
        {z + "greeks_camp/wind.ogg", Synth::Wind},
        {z + "building_yard/knife_sharpening_1.ogg", Synth::Whet},
        {z + "greeks_camp/gulls.ogg", Synth::Voice},
        {z + "greeks_camp/put_wood.ogg", Synth::Thud},
        {z + "greeks_camp/put_vat.ogg", Synth::Clink},
        {z + "greeks_camp/splash_vat.ogg", Synth::Splash},
        {z + "greeks_camp/pour_water.ogg", Synth::Splash},
        {z + "greeks_camp/chop.ogg", Synth::Knock},
        {z + "ship/waves.ogg", Synth::Splash},
        {z + "ship/creak.ogg", Synth::Creak},
        {z + "ship/fill_bottle.ogg", Synth::Splash},
        {z + "ship/to_luggage_increase_dialog/key_in.ogg", Synth::Clink},
        {z + "ship/to_luggage_increase_dialog/oil.ogg", Synth::Swish},
        {z + "troy_day/horn.ogg", Synth::Music},
        {z + "building_yard/sawing.ogg", Synth::Swish},
        {z + "building_yard/put_tool.ogg", Synth::Knock},
        {z + "agamemnon_ship/pry_lid.ogg", Synth::Creak},
    };
    return e;
}

} // namespace

const Episode& Episode1() {
    static const Episode episode = Build();
    return episode;
}

} // namespace contentgen::episodes
