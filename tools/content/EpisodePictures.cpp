// What each thing of the episodes is drawn as: the library's picture of what it is named where the
// library has one, else our own painter's drawing of it. A thing is looked up by its label (or, for
// a thing without one, its name in words), so two things the story names alike look alike.
#include "tools/content/EpisodeArt.h"

#include "tools/content/CreatureArt.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace contentgen::episodes {

namespace {

// Library pictures, by the words of a label.
const std::map<std::string, char32_t>& LibraryTable() {
    // Built on the first call and kept from then on. PictureOf matches the whole key exactly, so a
    // label with one more word, such as a new state of a thing, needs a row of its own even when
    // it shares a picture: AXE, SHARP AXE and BLUNT AXE are three rows with one code point. Keys
    // must be in capitals with spaces between words, or no lookup can reach them. If a key is
    // entered twice, the map keeps the first row and drops the second without a warning. The
    // values are Unicode code points.
    static const std::map<std::string, char32_t> table = {
        // Tools and weapons.
        {"AX", 0x1FA93},
        {"AXE", 0x1FA93},
        {"SHARP AXE", 0x1FA93},
        {"BLUNT AXE", 0x1FA93},
        {"SAW", 0x1FA9A},
        {"HAMMER", 0x1F528},
        {"MALLET", 0x1F528},
        {"KNIFE", 0x1F52A},
        {"DAGGER", 0x1F5E1},
        {"SWORD", 0x1F5E1},
        {"SCISSORS", 0x2702},
        {"KEY", 0x1F5DD},
        {"KEY IN LOCK", 0x1F510},
        {"LOCK", 0x1F512},
        {"GATE LOCK", 0x1F512},
        {"OPEN LOCK", 0x1F513},
        {"SPOON", 0x1F944},
        {"BOW", 0x1F3F9},
        {"BOW+ARROWS", 0x1F3F9},
        {"SHIELD", 0x1F6E1},
        {"TARGET HIT", 0x1F3AF},
        {"ANCHOR", 0x2693},
        {"HOOK", 0x1FA9D},
        {"GAFF", 0x1FA9D},
        {"THREADED NEEDLE", 0x1FAA1},
        {"ROD", 0x1F3A3},
        {"FISHING GEAR", 0x1F3A3},
        {"SPYGLASS", 0x1F52D},
        {"COMPASS", 0x1F9ED},
        {"COMB", 0x1FAAE},
        {"FLUTE", 0x1FA88},
        {"LADDER", 0x1FA9C},
        {"BUCKET", 0x1FAA3},
        {"DUSTER", 0x1F9F9},
        {"DICE", 0x1F3B2},
        {"MASK", 0x1F3AD},
        {"STILL", 0x2697},
        {"DISTILLERY", 0x2697},
        // Ropes and threads.
        {"ROPE", 0x1FAA2},
        {"CUT ROPE", 0x1FAA2},
        {"PIECE OF ROPE", 0x1FAA2},
        {"KNOT", 0x1FAA2},
        {"LACE", 0x1FAA2},
        {"THREAD", 0x1F9F5},
        {"REEL", 0x1F9F5},
        {"WEB", 0x1F578},
        {"WEBBED BRANCH", 0x1F578},
        // Lights and fire.
        {"FIRE", 0x1F525},
        {"FLAME", 0x1F525},
        {"CAMPFIRE", 0x1F525},
        {"LIT CANDLE", 0x1F56F},
        {"LAMP", 0x1FA94},
        {"LANTERN", 0x1F3EE},
        {"TINDER", 0x1FAB9},
        // Vessels.
        {"AMPHORA", 0x1F3FA},
        {"OPEN JUG", 0x1F3FA},
        {"WATER JAR", 0x1F3FA},
        {"VASE", 0x1F3FA},
        {"URNS", 0x1F3FA},
        {"JEROBOAM", 0x1F37E},
        {"BOTTLE", 0x1F37E},
        {"VINEGAR", 0x1F376},
        {"POTION", 0x1F9EA},
        {"JAR", 0x1FAD9},
        {"JAM", 0x1FAD9},
        {"COVERED JAM", 0x1FAD9},
        {"HONEY", 0x1F36F},
        {"TEAPOT", 0x1FAD6},
        {"CUP", 0x1F375},
        {"MUG", 0x1F375},
        {"BOWL", 0x1F963},
        {"GLASS", 0x1F943},
        {"MILK", 0x1F95B},
        {"GOBLET", 0x1F377},
        {"WINE", 0x1F377},
        {"GOLDEN CUP", 0x1F3C6},
        {"BELL", 0x1F514},
        {"SHEEP BELL", 0x1F514},
        {"BASKET", 0x1F9FA},
        {"BASKETS", 0x1F9FA},
        {"WATER", 0x1F4A7},
        {"DROPS", 0x1F4A7},
        {"TEARS", 0x1F4A7},
        // Food.
        {"BREAD", 0x1F35E},
        {"SALTED DOUGH", 0x1FAD3},
        {"DOUGH", 0x1FAD3},
        {"CHEESE", 0x1F9C0},
        {"FOOD", 0x1F372},
        {"SOUP", 0x1F372},
        {"SALT", 0x1F9C2},
        {"ONION", 0x1F9C5},
        {"GARLIC", 0x1F9C4},
        {"PEPPER", 0x1F336},
        {"BOWL OF GRAIN", 0x1F35A},
        {"GRAIN", 0x1F33E},
        {"DRY GRASS", 0x1F33E},
        {"CUT GRASS", 0x1F33E},
        {"BONE", 0x1F9B4},
        {"BONES", 0x1F9B4},
        {"OFFERING", 0x1F356},
        {"FISH", 0x1F41F},
        {"RAW FISH", 0x1F41F},
        {"BAKED FISH", 0x1F41F},
        {"SPICED FISH", 0x1F41F},
        {"DRIED FISH", 0x1F41F},
        {"SHELL", 0x1F41A},
        {"WALNUT", 0x1F330},
        {"GRAPES", 0x1F347},
        {"VINES", 0x1F347},
        {"APPLE", 0x1F34E},
        {"SLICE", 0x1F349},
        {"CUT MELON", 0x1F349},
        {"MELON", 0x1F348},
        {"PEACH", 0x1F351},
        {"PERSIMMON", 0x1F34A},
        {"COCONUT", 0x1F965},
        {"OPEN COCONUT", 0x1F965},
        {"OLIVES", 0x1FAD2},
        {"OLIVE", 0x1FAD2},
        {"OLIVE BRANCH", 0x1FAD2},
        // Plants and nature.
        {"HERBS", 0x1F33F},
        {"BASIL", 0x1F33F},
        {"BUNDLE", 0x1F33F},
        {"CLOVER", 0x1F340},
        {"FLOWER", 0x1F33C},
        {"LEAVES", 0x1F342},
        {"TREE", 0x1F333},
        {"OLD TREE", 0x1F333},
        {"EUCALYPTUS", 0x1F333},
        {"PALM", 0x1F334},
        {"BAMBOO", 0x1F38B},
        {"YOUNG BAMBOO", 0x1F38B},
        {"ROCK", 0x1FAA8},
        {"STONE", 0x1FAA8},
        {"STONES", 0x1FAA8},
        {"WOOD", 0x1FAB5},
        {"FIREWOOD", 0x1FAB5},
        {"LOGS", 0x1FAB5},
        {"WOODPILE", 0x1FAB5},
        {"FEATHER", 0x1FAB6},
        {"FEATHERS", 0x1FAB6},
        {"SUN", 0x1F31E},
        {"SUN WHOLE", 0x1F31E},
        // Treasures.
        {"COIN", 0x1FA99},
        {"RING", 0x1F48D},
        {"SEAL RING", 0x1F48D},
        {"NECKLACE", 0x1F4FF},
        {"BEADS", 0x1F4FF},
        {"AMULET", 0x1F9FF},
        {"MEDALLION", 0x1F3C5},
        {"GEM", 0x1F48E},
        {"MIRROR", 0x1FA9E},
        {"HAND MIRROR", 0x1FA9E},
        {"SCROLL", 0x1F4DC},
        {"RECIPE", 0x1F4DC},
        {"PLAN", 0x1F4DC},
        {"MAP", 0x1F5FA},
        // Clothes.
        {"CLOAK", 0x1F9E5},
        {"HAT", 0x1F452},
        {"SANDAL", 0x1F461},
        {"SANDALS", 0x1F461},
        // Animals.
        {"CRAB", 0x1F980},
        {"CRABS", 0x1F980},
        {"PARROT", 0x1F99C},
        {"PARROT IN CAGE", 0x1F99C},
        {"PUPPY", 0x1F436},
        {"PUPPY WITH COLLAR", 0x1F436},
        {"DOG", 0x1F415},
        {"GUARD DOG", 0x1F415},
        {"DOG WITH BONE", 0x1F415},
        {"RAM", 0x1F40F},
        {"GOAT", 0x1F410},
        {"WHOLE CAT", 0x1F408},
        {"CAT FIGURE", 0x1F408},
        {"HORSE", 0x1F40E},
        {"PEGASUS", 0x1F40E},
        {"WINGED PEGASUS", 0x1F40E},
        {"LION", 0x1F981},
        {"SNAKE", 0x1F40D},
        {"FROG", 0x1F438},
        {"MONKEY", 0x1F412},
        {"CROW", 0x1F426},
        {"SPARROW", 0x1F426},
        {"GULL", 0x1F54A},
        {"OWL", 0x1F989},
        {"BEES", 0x1F41D},
        {"HIVE", 0x1F41D},
        {"HIVE IN SACK", 0x1F41D},
        {"BEEHIVE", 0x1F41D},
        // Places a thing of the scene may be.
        {"TENT", 0x26FA},
        {"BOAT", 0x26F5},
        {"HELM", 0x2638},
        {"FLAG", 0x1F6A9},
        {"SUN SIGN", 0x2600},
        {"UDDER", 0x1F410},
        {"ROAR", 0x1F981},
        {"LIPS", 0x1F444},
    };
    // Returned by reference to the one static map. PictureOf calls this function twice in a
    // lookup, once for `find` and once for `end`, and may compare the two iterators because both
    // come from the same map; returning a copy would break that.
    return table;
}

// Our own painters' drawings of what the library has no picture of, by the words of a label.
const std::map<std::string, Look>& OwnTable() {
    // The same key rules hold as for the library's table, but here a row replaces the look the
    // caller passed in. States of a thing can therefore lead to different drawings: TORCH and DRY
    // TORCH give UnlitTorch while BURNING TORCH gives Torch, and HOLED SHIP differs from SHIP and
    // MENDED SHIP. A label without a row leaves the caller's look in place, so forgetting one
    // shows up as a more general drawing and not as an error.
    static const std::map<std::string, Look> table = {
        {"SPEAR", Look::Spear},
        {"SPEAR HEAD", Look::Spear},
        {"SICKLE", Look::Sickle},
        {"OAR", Look::Oar},
        {"LYRE", Look::Lyre},
        {"HELMET", Look::Helmet},
        {"BELLOWS", Look::Bellows},
        {"AWL", Look::Awl},
        {"STAFF", Look::Stick},
        {"WAND", Look::Stick},
        {"LEVER", Look::Stick},
        {"PRESS LEVER", Look::Stick},
        {"PEG", Look::Stick},
        {"DOOR BAR", Look::Stick},
        {"BAR", Look::Stick},
        {"POST", Look::Stick},
        {"BOARDS", Look::Plank},
        {"PLANKS", Look::Plank},
        {"STEP", Look::Plank},
        {"WEDGE", Look::Wedge},
        {"CORK", Look::Cork},
        {"BRIDGE", Look::Plank},
        {"BROKEN BRIDGE", Look::Plank},
        {"MENDED BRIDGE", Look::Plank},
        {"FUNNEL", Look::Funnel},
        {"TABLET", Look::Tablet},
        {"GREAVES", Look::Greaves},
        {"POMEGRANATE", Look::Pomegranate},
        {"FIG", Look::Fig},
        {"FIGS", Look::Fig},
        {"QUIVER", Look::Quiver},
        {"FULL QUIVER", Look::Quiver},
        {"ARMOUR", Look::Armour},
        {"WREATH", Look::Wreath},
        {"FIGURE", Look::Figurine},
        {"GARLAND", Look::Wreath},
        {"TONGS", Look::Tongs},
        {"CHISEL", Look::Chisel},
        {"PLANE", Look::Plane},
        {"NAILS", Look::Nails},
        {"OILER", Look::Oiler},
        {"LADLE", Look::Ladle},
        {"TORCH", Look::UnlitTorch},
        {"DRY TORCH", Look::UnlitTorch},
        {"BURNING TORCH", Look::Torch},
        {"HOLDER", Look::TorchHolder},
        {"EMPTY HOLDER", Look::TorchHolder},
        {"OPEN DOOR", Look::OpenDoor},
        {"SUN KEY", Look::SunKey},
        {"EMPTY SUN", Look::SunHollow},
        {"FELLED TREE", Look::FelledTree},
        {"BROKEN URNS", Look::BrokenUrns},
        {"RUBY", Look::Ruby},
        {"RUBY EYE", Look::Ruby},
        {"DIRT", Look::Dust},
        {"DARK", Look::Darkness},
        {"BRANCH", Look::Branch},
        {"PLIERS", Look::Pliers},
        {"COLLAR", Look::Collar},
        {"WINE DROPS", Look::WineDrops},
        {"PITCHER", Look::Pitcher},
        {"PITCHER OF WATER", Look::WaterPitcher},
        {"CORD", Look::Cord},
        {"STRING", Look::Bowstring},
        {"BOWSTRING", Look::Bowstring},
        {"FOUNTAIN", Look::Fountain},
        {"LOCK PART 1", Look::LockPart},
        {"LOCK PART 2", Look::LockPart},
        {"SPOUT", Look::SpoutPiece},
        {"CARVED PART 1", Look::CarvedPiece},
        {"CARVED PART 2", Look::CarvedPiece},
        {"CARVED PART 3", Look::CarvedPiece},
        {"DETAIL", Look::DoorDetail},
        {"DETAIL 1", Look::DoorDetail},
        {"DETAIL 2", Look::DoorDetail},
        {"DETAIL 3", Look::DoorDetail},
        {"SAUCEPAN", Look::Saucepan},
        {"COVERED PAN", Look::CoveredPan},
        {"SCABBARD", Look::Scabbard},
        {"CAPTAIN'S HAT", Look::CaptainHat},
        {"ARROWS", Look::Arrow},
        {"MACHETE", Look::Sword},
        {"PRUNER", Look::Billhook},
        {"SACK", Look::Sack},
        {"TIED SACK", Look::Sack},
        {"WATER SKIN", Look::WaterSkin},
        {"AXE HANDLE", Look::Stick},
        {"AXE HEAD", Look::AxeHead},
        {"BARREL", Look::Barrel},
        {"CASKS", Look::Casks},
        {"STOVE", Look::Stove},
        {"SHELVES", Look::Shelves},
        {"COIL", Look::Coil},
        {"COIL PART", Look::Pipe},
        {"COIL PART 1", Look::Pipe},
        {"COIL PART 2", Look::Pipe},
        {"COIL PART 3", Look::Pipe},
        {"WINE PRESS", Look::WinePress},
        {"FLOAT", Look::Float},
        {"HALF APPLE", Look::AppleHalf},
        {"CAN", Look::WateringCan},
        {"WATERING CAN", Look::WateringCan},
        {"HONEY MUG", Look::HoneyMug},
        {"INCENSE", Look::Incense},
        {"SHIP", Look::GreekShip},
        {"SHIPS", Look::GreekShip},
        {"MENDED SHIP", Look::GreekShip},
        {"HOLED SHIP", Look::HoledShip},
        {"CRACKED JUG", Look::CrackedJug},
        {"BARRELS", Look::Casks},
        {"STEPS", Look::Plank},
        {"THATCH", Look::Thatch},
        {"BURNING ROOF", Look::BurntThatch},
        {"OIL", Look::Oil},
        {"TARGET", Look::Target},
        {"SUN WITHOUT RAY", Look::SunLackingRay},
        {"RAY", Look::SunRay},
        {"FULL BASKET", Look::FullBasket},
        {"SHEATHED DAGGER", Look::SheathedDagger},
        {"NEEDLE", Look::Needle},
        {"KEYS", Look::KeyBunch},
        {"COCKLESHELL", Look::Cockle},
        {"SACKING", Look::Sacking},
        {"JUG", Look::Jug},
        {"MENDED JUG", Look::Jug},
        {"JUICE", Look::JuiceJug},
        {"CANDLE", Look::Candle},
        {"WATERFALL", Look::Waterfall},
        {"BURNING BRANCH", Look::BurningBranch},
        {"MUG AND VASE", Look::MugAndVase},
        {"POKER", Look::Poker},
        {"KNOCKER", Look::Knocker},
        {"SPINDLE", Look::Spindle},
        {"HANDLE", Look::CupboardHandle},
        {"SAUCER", Look::Saucer},
        {"SAUCER OF MILK", Look::SaucerOfMilk},
        {"CRACKED NUT", Look::CrackedWalnut},
        {"BOTTLE OF WATER", Look::WaterBottle},
        {"WAX TABLET", Look::WaxTablet},
        {"MORTAR AND PESTLE", Look::MortarPestle},
        {"TRAY", Look::Tray},
        {"BELT", Look::Belt},
        {"STRAP", Look::Strap},
        {"FISHING NET", Look::Net},
        {"BRACELET", Look::Bracelet},
    };
    // Shared by reference for the same reason as the library's table: the iterators PictureOf
    // compares must belong to one map.
    return table;
}

// Labels are written as the thing's words in capitals; a thing without one is looked up by its
// name, in the same words.
std::string Words(const std::string& name) {
    // Works on a copy, since the caller still needs the untouched name for WritingOn.
    std::string base = name;
    // Searches from the end, so an earlier "_ep" inside the name is left alone: in "old_epee_ep2"
    // the last one is found, and the result is OLD EPEE.
    const size_t suffix = base.rfind("_ep");
    // The ending is dropped when something follows "_ep" and all of it is digits or underscores.
    // "rope_ep3_2" becomes ROPE, while "old_epic" keeps its ending because letters follow, and a
    // bare "rope_ep" keeps it because nothing does. The size test matters, as all_of is true for
    // an empty range and would let the bare ending through.
    if (suffix != std::string::npos && suffix + 3 < base.size() &&
        std::all_of(base.begin() + static_cast<long>(suffix) + 3, base.end(),
                    [](char c) { return c == '_' || std::isdigit(static_cast<unsigned char>(c)); }))
        base.erase(suffix);
    std::string words;
    // Underscores become spaces to match the tables' keys, so "key_in_lock_ep2" ends up as KEY IN
    // LOCK. Other signs pass through unchanged; a key such as CAPTAIN'S HAT is found by a name
    // only if that name has the apostrophe too. The cast to unsigned char is required because
    // toupper is undefined for negative char values.
    for (char c : base)
        words += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return words;
}

// What a tile carries written on it: the number of a sliding puzzle's chip, the carved letter of a
// tomb's inscription ("letter_03" and its place "letter_03_right" carry a C).
std::string WritingOn(const std::string& name, const std::string& label) {
    // The sliding puzzle's missing chip, found in the hold, is its eleventh.
    if (name == "puzzle_part_ep1") return "11";
    // A label made up of digits is the writing itself, so "7" gives 7. The check for an empty
    // label comes first because all_of holds for an empty range; without it a thing with no label
    // would return here with nothing and never reach the letter test below.
    if (!label.empty() && std::all_of(label.begin(), label.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return label;
    // The prefix is compared in lower case and with its underscore, so this needs the raw name and
    // not the words made from it.
    const std::string letter = "letter_";
    // The size test stands before the two index reads and guarantees two characters after the
    // prefix. The digit tests in turn guarantee that stoi below gets a number and cannot throw. A
    // name shorter than the prefix simply compares unequal.
    if (name.compare(0, letter.size(), letter) == 0 && name.size() >= letter.size() + 2 &&
        std::isdigit(static_cast<unsigned char>(name[letter.size()])) &&
        std::isdigit(static_cast<unsigned char>(name[letter.size() + 1]))) {
        // Takes exactly two characters, so whatever follows them, such as "_right", plays no part.
        const int n = std::stoi(name.substr(letter.size(), 2));
        // Numbers count from 1: 1 gives A and 26 gives Z. 00 and anything from 27 up have no
        // letter and fall through to the empty result. The arithmetic relies on the capitals being
        // consecutive, as they are in ASCII.
        if (n >= 1 && n <= 26) return std::string(1, static_cast<char>('A' + n - 1));
    }
    // An empty string means the tile carries no writing.
    return {};
}

} // namespace

// Settles a thing's picture in steps: the caller's look is the starting point, the library's table
// may add a code point, our own table may replace the look, and the writing is decided last from
// the look that came out. A label "Torch" becomes TORCH, has no library row, and turns the look
// into UnlitTorch whatever was passed in.
Picture PictureOf(Look look, const std::string& name, const std::string& label) {
    Picture picture;
    picture.look = look;
    // A creature leaves with its look alone. Its label is not looked up, so even one that matches
    // a row, such as LION, brings in neither a library picture nor another look.
    if (IsCreatureLook(look)) return picture;
    // A label is taken whole: the episode ending and the underscores are treated by Words alone,
    // so a label containing them would match no row.
    std::string key = label.empty() ? Words(name) : label;
    // Needed for labels written in small or mixed letters; a key that came from Words is in
    // capitals already and does not change.
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The look stays set beside the code point, so a picture can hold both, and whoever draws it
    // has to choose between them.
    if (auto it = LibraryTable().find(key); it != LibraryTable().end()) picture.library = it->second;
    // This is a second lookup and not an alternative to the first: a key present in both tables
    // would fill in the code point and change the look as well.
    if (auto it = OwnTable().find(key); it != OwnTable().end()) picture.look = it->second;
    // Tests the look after the own table has had its say, so a plain thing that found a drawing
    // there gets no writing, while one that found just a library picture is still asked. It must
    // stay below that lookup. The original name and label are passed and not `key`, because in
    // capitals and without its ending "puzzle_part_ep1" or "letter_03" would no longer be
    // recognised.
    if (picture.look == Look::Plain) picture.writing = WritingOn(name, label);
    return picture;
}

} // namespace contentgen::episodes
