// Every name the player reads (a hidden-object list's line, a zone's tooltip, an item's caption)
// beside the picture the thing it names is drawn with, over every episode the generator describes.
// Two names of one scene (or of one episode's toolbar) drawn with one picture cannot be told apart,
// and a picture that is another thing than its name (a stand-in) is guessed wrong: both fail. The
// table is written to <build>/content_shown_names.txt for a person to read.
#include "tools/content/EpisodeArt.h"
#include "tools/content/PictureLibrary.h"
#include "tools/content/WayArt.h"

#include "tests/tools/LookNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace shown_names_test {

using contentgen::LibraryPicture;
using contentgen::PictureLibraryOk;
using namespace contentgen::episodes;

using looknames::LookNames;

// What a thing is drawn with, as one key: the library's code point, else our own painter's look.
std::string PictureKey(const Picture& picture) {
    if (picture.library != 0 && LibraryPicture(picture.library).width() > 0) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%X", static_cast<unsigned>(picture.library));
        return code;
    }
    const size_t look = static_cast<size_t>(picture.look);
    std::string key = "look " + (look < LookNames().size() ? LookNames()[look] : std::to_string(look));
    if (!picture.writing.empty()) key += " '" + picture.writing + "'";
    return key;
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Whether `text` holds `word` as a whole word (or its plural).
bool HasWord(const std::string& text, const std::string& word) {
    const std::string t = Upper(text);
    for (size_t at = t.find(word); at != std::string::npos; at = t.find(word, at + 1)) {
        const size_t after = at + word.size();
        const bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(t[at - 1]));
        const bool endOk = after >= t.size() || !std::isalpha(static_cast<unsigned char>(t[after])) ||
                           ((t[after] == 'S') && (after + 1 >= t.size() ||
                                                  !std::isalpha(static_cast<unsigned char>(t[after + 1]))));
        if (startOk && endOk) return true;
    }
    return false;
}

// A picture that shows one kind of thing: the words a name it draws must hold one of, and the words
// of other things it must never be made to stand for.
struct StandIn {
    std::vector<std::string> pictures;
    std::vector<std::string> names;
    std::vector<std::string> never;
};

const std::vector<StandIn>& StandIns() {
    static const std::vector<StandIn> table = {
        {{"U+1F4DC", "look Scroll", "look RollPart"},
         {"SCROLL", "ROLL", "RECIPE", "PLAN", "PARCHMENT", "LETTER", "NOTE", "PAPER", "MAP", "PAPYRUS",
          "PAGE"},
         {"PIECE", "PART", "DETAIL", "COIL", "SPOUT", "LOCK", "PIPE"}},
        {{"look Cloth"},
         {"CLOTH", "CURTAIN", "SAIL", "CLOAK", "TOWEL", "RAG", "BLANKET", "CANVAS", "SACKING", "TUNIC",
          "LINEN", "TARPAULIN", "BLINDS", "SHROUD", "AWNING"},
         {"SCABBARD", "SHEATH"}},
        {{"look Vat"},
         {"VAT", "POT", "CAULDRON", "TUB", "KETTLE", "BOILER"},
         {"BARREL", "CASK", "PRESS", "SAUCEPAN", "WATERING"}},
        {{"look Box"},
         {"BOX", "CRATE", "CHEST", "CASE", "CASKET", "COFFER"},
         {"STOVE", "SHELF", "SHELVES", "OVEN"}},
        {{"U+1FAB5", "look Wood"},
         {"WOOD", "LOG", "FIREWOOD", "WOODPILE", "TIMBER", "TRUNK", "FELLED"},
         {"HANDLE", "BRANCH", "STICK", "TWIG"}},
        {{"U+1FA99", "look Coin"}, {"COIN", "MONEY", "OBOL", "DRACHMA", "TOKEN"}, {"FLOAT"}},
        {{"look Smoke"}, {"SMOKE", "CLOUD", "STEAM", "SHADOW", "MIST", "FOG"}, {"INCENSE", "DUST"}},
        {{"U+1F52A", "look Knife"}, {"KNIFE", "BLADE", "DAGGER"}, {"HOOK", "SICKLE", "PRUNING"}},
        {{"look Wedge"}, {"WEDGE", "CHOCK"}, {"CORK"}},
        {{"U+1F944", "look Spoon"}, {"SPOON"}, {"LADLE"}},
        {{"U+2702"}, {"SCISSORS", "SHEARS"}, {"TONGS", "PLIERS"}},
        {{"U+1F452"}, {"STRAW", "SUN HAT", "BONNET"}, {"CAPTAIN"}},
        {{"U+1F48D", "look Ring"}, {"RING"}, {"COLLAR", "HOLLOW"}},
        {{"U+1F4A7", "look Water"},
         {"DROP", "WATER", "TEAR", "PUDDLE", "POOL", "SPRING", "STREAM", "RIVER", "SEA", "LAKE"},
         {"PITCHER", "JUG", "JAR", "SKIN", "WINE", "FOUNTAIN", "WATERFALL", "FALLS", "BUCKET"}},
        {{"U+26F5", "look Boat"}, {"BOAT", "DINGHY", "SAILBOAT"}, {"SHIP", "BELLOWS", "GALLEY"}},
        {{"look Sack"}, {"SACK", "BAG", "SACKING", "POUCH"}, {"SKIN"}},
        {{"U+1F9F5"}, {"THREAD", "SPOOL", "REEL", "YARN"}, {"CORD", "BOWSTRING", "STRING"}},
        {{"look Jar", "U+1FAD9"}, {"JAR", "POT", "JAM", "CROCK"}, {"JUG"}},
        {{"U+1FAB4"}, {"PLANT", "POT", "FLOWERPOT"}, {"ROOF"}},
        {{"U+1F3FA", "look Amphora"},
         {"AMPHORA", "JUG", "PITCHER", "VASE", "URN", "JAR", "WINE"},
         {"BROKEN"}},
        {{"U+1F56F"}, {"CANDLE", "CANDLESTICK", "CANDLESTICKS"}, {"UNLIT"}},
        {{"U+1F5DD", "look Key"}, {"KEY"}, {"SUN", "GOLDEN"}},
        {{"U+1F48E", "look Gem"},
         {"GEM", "JEWEL", "STONE", "CRYSTAL", "DIAMOND", "SAPPHIRE"},
         {"RUBY", "SHELL"}},
        {{"look Tree", "U+1F333"},
         {"TREE", "OAK", "OLIVE", "FIG", "WOOD", "WOODS", "FOREST", "GROVE", "EUCALYPTUS", "BRANCH",
          "MONKEY"},
         {"PALM", "ISLAND"}},
        // A generic tool, and a plain panel, stand for nothing of their own.
        {{"look Tool"}, {"TOOL"}, {}},
        {{"look Plain"}, {}, {}},
    };
    return table;
}

// Why `name` drawn with `key` is a stand-in; empty when it is not.
std::string StandInFault(const std::string& name, const std::string& key) {
    for (const StandIn& s : StandIns()) {
        if (std::find(s.pictures.begin(), s.pictures.end(), key) == s.pictures.end()) continue;
        for (const std::string& w : s.never)
            if (HasWord(name, w)) return "names a " + w + " but draws " + s.names.front();
        const bool fits = std::any_of(s.names.begin(), s.names.end(),
                                      [&](const std::string& w) { return HasWord(name, w); });
        if (!fits) return "draws a stand-in " + s.names.front();
    }
    return {};
}

struct Row {
    int episode = 0;
    std::string scope; // the level, or "toolbar" for an episode's items
    std::string what;  // "list", "tooltip", "item"
    std::string thing; // the object or item the name is drawn by
    std::string name;  // the words shown
    std::string picture;
};

std::string TextOf(const Episode& episode, int id) {
    for (const Text& t : episode.texts)
        if (t.id == id) return t.line;
    return {};
}

const Object* FindObject(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

// The thing a zone's tooltip names: the object it lies on, else the thing drawn just where the
// zone lies (a way's own picture names no thing).
const Object* ZoneThing(const Level& level, const Zone& zone) {
    if (!zone.object.empty()) return FindObject(level, zone.object);
    for (const Object& o : level.objects)
        if (!IsWayLook(o.look) && o.box.x == zone.box.x && o.box.y == zone.box.y && o.box.w == zone.box.w &&
            o.box.h == zone.box.h)
            return &o;
    return nullptr;
}

std::vector<Row> ShownNames() {
    std::vector<Row> rows;
    for (const Episode* episode : Episodes()) {
        for (const Level& level : episode->levels) {
            for (const HOLine& line : level.lines)
                for (const std::string& part : line.parts)
                    if (const Object* o = FindObject(level, part))
                        rows.push_back({episode->number, level.path, "list", o->name,
                                        TextOf(*episode, line.text),
                                        PictureKey(PictureOf(o->look, o->name, o->label))});
            for (const Zone& zone : level.zones) {
                if (zone.mouseText == 0) continue;
                if (const Object* o = ZoneThing(level, zone))
                    rows.push_back({episode->number, level.path, "tooltip", o->name,
                                    TextOf(*episode, zone.mouseText),
                                    PictureKey(PictureOf(o->look, o->name, o->label))});
            }
        }
        for (const Item& item : episode->items)
            if (item.caption != 0)
                rows.push_back({episode->number, "toolbar", "item", item.name, TextOf(*episode, item.caption),
                                PictureKey(PictureOf(item.look, item.name, item.label))});
    }
    return rows;
}

struct Fault {
    const Row* row;
    std::string why;
};

std::vector<Fault> Faults(const std::vector<Row>& rows) {
    std::vector<Fault> faults;
    // Within a scope, the things a picture draws and the names they are shown by; a pair of things
    // is told once.
    std::map<std::pair<std::string, std::string>, std::map<std::string, const Row*>> byPicture;
    std::set<std::string> toldPairs;
    for (const Row& row : rows) {
        if (std::string why = StandInFault(row.name, row.picture); !why.empty())
            faults.push_back({&row, why});
        const std::string scope = std::to_string(row.episode) + " " + row.scope;
        auto& things = byPicture[{scope, row.picture}];
        for (const auto& [thing, other] : things)
            if (thing != row.thing && Upper(other->name) != Upper(row.name)) {
                const std::string pair =
                    scope + " " + std::min(thing, row.thing) + " " + std::max(thing, row.thing);
                if (toldPairs.insert(pair).second)
                    faults.push_back({&row, "shares " + row.picture + " with \"" + other->name + "\""});
                break;
            }
        things.emplace(row.thing, &row);
    }
    return faults;
}

std::string Table(const std::vector<Row>& rows, const std::vector<Fault>& faults) {
    std::map<const Row*, std::string> why;
    for (const Fault& f : faults)
        why[f.row] += (why[f.row].empty() ? "" : "; ") + f.why;
    std::ostringstream out;
    out << "episode | scope | kind | thing | shown name | picture | fault\n";
    for (const Row& row : rows)
        out << row.episode << " | " << row.scope << " | " << row.what << " | " << row.thing << " | "
            << row.name << " | " << row.picture << " | " << (why.count(&row) ? why[&row] : "") << "\n";
    std::map<int, int> perEpisode;
    for (const auto& [row, w] : why)
        ++perEpisode[row->episode];
    out << "\n" << rows.size() << " shown names, " << why.size() << " at fault";
    for (const auto& [episode, count] : perEpisode)
        out << "; episode " << episode << ": " << count;
    out << "\n";
    return out.str();
}

TEST(ShownNames, TheLooksAreReadFromTheirHeader) {
    ASSERT_GT(LookNames().size(), static_cast<size_t>(Look::Plain));
    EXPECT_EQ(LookNames()[static_cast<size_t>(Look::Person)], "Person");
    EXPECT_EQ(LookNames()[static_cast<size_t>(Look::Scroll)], "Scroll");
    EXPECT_EQ(LookNames()[static_cast<size_t>(Look::Spear)], "Spear");
    EXPECT_EQ(LookNames()[static_cast<size_t>(Look::LionWalking)], "LionWalking");
}

struct StandInCase {
    const char* name;
    const char* picture;
    bool standIn;
};

class StandInCases : public testing::TestWithParam<StandInCase> {};

TEST_P(StandInCases, AreToldByTheNamesWords) {
    const StandInCase c = GetParam();
    EXPECT_EQ(!StandInFault(c.name, c.picture).empty(), c.standIn) << c.name << " drawn with " << c.picture;
}

INSTANTIATE_TEST_SUITE_P(
    ShownNames, StandInCases,
    testing::Values(
        StandInCase{"Cooling coil", "look Scroll", true},
        StandInCase{"Part of the door lock", "U+1F4DC", true}, StandInCase{"An old scroll", "U+1F4DC", false},
        StandInCase{"Recipes", "look Scroll", false}, StandInCase{"A heavy barrel", "look Vat", true},
        StandInCase{"Float", "U+1FA99", true}, StandInCase{"Coins", "U+1FA99", false},
        StandInCase{"Jar of spring water", "U+1F4A7", true}, StandInCase{"Drops", "U+1F4A7", false},
        StandInCase{"Cord", "U+1F9F5", true}, StandInCase{"A sharp knife", "U+1F52A", false},
        StandInCase{"Pruning hook", "U+1F52A", true}, StandInCase{"A bell", "U+1F514", false}));

TEST(ShownNames, TwoThingsOfAScopeUnderTwoNamesSharingAPictureAreFaults) {
    const std::vector<Row> rows = {
        {6, "a", "list", "honey_pot", "Honey pot", "U+1F36F"},
        {6, "a", "list", "honey_mug", "Mug of honey", "U+1F36F"},
        {6, "a", "tooltip", "honey_pot", "The honey pot", "U+1F36F"},
        {6, "b", "list", "honey_cup", "Honey cup", "U+1F36F"},
        {6, "a", "list", "urn_1", "Urns", "U+1F3FA"},
        {6, "a", "list", "urn_2", "Urns", "U+1F3FA"},
    };
    const std::vector<Fault> faults = Faults(rows);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].row->name, "Mug of honey");
}

// The whole game: every shown name is drawn as itself, and no two names of a scope share a picture.
TEST(ShownNames, EveryShownNameIsDrawnAsItselfAndByAPictureOfItsOwn) {
    ASSERT_TRUE(PictureLibraryOk());
    const std::vector<Row> rows = ShownNames();
    const std::vector<Fault> faults = Faults(rows);
    const std::string table = Table(rows, faults);
    EXPECT_TRUE(
        kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_shown_names.txt", table, 0644));
    std::ostringstream list;
    for (const Fault& f : faults)
        list << "episode " << f.row->episode << ", " << f.row->scope << ", " << f.row->what << " \""
             << f.row->name << "\" (" << f.row->thing << "): " << f.why << "\n";
    EXPECT_TRUE(list.str().empty()) << "shown names at fault:\n" << list.str();
}

} // namespace shown_names_test
