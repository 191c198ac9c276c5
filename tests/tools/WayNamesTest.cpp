// Every way of the seven episodes (a zone that leads to another level, into a close-up or into a
// search) names where it leads: its tooltip holds one of the words the destination place answers
// to. A way named after the place it leaves, or after a neighbouring place, sends a player the
// wrong way. The ways with their destinations are written to <build>/content_way_names.txt for a
// person to read.
#include "tests/tools/EpisodeLookup.h"
#include "tools/content/EpisodeDescription.h"

#include "kit/KFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace way_names_test {

using namespace contentgen::episodes;
using episodelookup::TextOf;

// The words each destination answers to, under its path below "data/levels/". A way's tooltip
// must hold one of them.
const std::map<std::string, std::vector<std::string>>& PlaceWords() {
    // Built on the first call and kept for the rest of the run. Keys are whole paths matched
    // exactly, so a place with two level files, such as luggage_space.xml and
    // luggage_space_hammer.xml, needs a row for each. Words must be written in lower case, because
    // Fault lowers the tooltip but not the words: "Troy" here would match nothing. A phrase has to
    // occur in one piece, so "Open the chest" does not satisfy "sea chest". If a key is entered
    // twice, the map keeps just one of the two rows without complaint.
    static const std::map<std::string, std::vector<std::string>> words = {
        // Episode 1.
        {"ep_1/ship/ship.xml", {"ship"}},
        {"ep_1/troy_day/troy_day.xml", {"troy"}},
        {"ep_1/building_yard/building_yard.xml", {"carpenter's yard"}},
        {"ep_1/greeks_camp/greeks_camp.xml", {"camp"}},
        {"ep_1/greeks_camp/canopy_increase_dialog/canopy_increase_dialog.xml", {"canopy"}},
        {"ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml", {"tent"}},
        {"ep_1/kaldoras_tent/kaldoras_tent.xml", {"tent"}},
        {"ep_1/kaldoras_tent/kaldoras_tent_chisel.xml", {"tent"}},
        {"ep_1/ship/basket_increase_dialog/basket_increase_dialog.xml", {"basket"}},
        {"ep_1/ship/boiler_increase_dialog/boiler_increase_dialog.xml", {"boiler"}},
        {"ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml", {"sea chest"}},
        {"ep_1/ship/to_luggage_increase_dialog/to_luggage_increase_dialog.xml", {"lattice"}},
        {"ep_1/luggage_space/luggage_space.xml", {"hold"}},
        {"ep_1/luggage_space/luggage_space_hammer.xml", {"hold"}},
        {"ep_1/ship/amfora_increase_dialog/amfora_increase_dialog.xml", {"amphora"}},
        {"ep_1/agamemnon_ship/agamemnon_ship.xml", {"agamemnon's ship"}},
        {"ep_1/troy_day/increase_dialog/increase_dialog.xml", {"carpenter's chest"}},
        {"ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml", {"cabin"}},
        {"ep_1/agamemnon_ship/boxes_increase_dialog/boxes_increase_dialog.xml", {"boxes"}},
        {"ep_1/canopy_hidden/canopy_hidden.xml", {"blinds"}},
        {"ep_1/agamemnon_ship/canopy_increase_dialog/canopy_increase_dialog.xml", {"awning"}},
        // Episode 2.
        {"ep_2/shipwreck/shipwreck.xml", {"shipwreck", "wreck"}},
        {"ep_2/suspension_bridge/suspension_bridge.xml", {"bridge"}},
        {"ep_2/shipwreck_hos/shipwreck_hos.xml", {"hold"}},
        {"ep_2/shipwreck_hos/shipwreck_hos_rump_wine.xml", {"captain's cabin"}},
        {"ep_2/shipwreck/increase_dialog/increase_dialog.xml", {"sea chest"}},
        {"ep_2/entrance_to_cave/entrance_to_cave.xml", {"cave entrance", "entrance to the cave"}},
        {"ep_2/entrance_to_cave/bush_increase_dialog/bush_increase_dialog.xml", {"bush"}},
        {"ep_2/cyclops_cave/cyclops_cave.xml", {"cave"}},
        {"ep_2/riverside/riverside.xml", {"riverside", "river"}},
        {"ep_2/riverside/increase_dialog/increase_dialog.xml", {"fish"}},
        {"ep_2/cyclops_cave/increase_dialog/increase_dialog.xml", {"niche"}},
        {"ep_2/cyclops_table/cyclops_table.xml", {"table"}},
        {"ep_2/cyclops_table/cyclops_table_key.xml", {"table"}},
        // Episode 3.
        {"ep_3/steps_to_temple/steps_to_temple.xml", {"steps"}},
        {"ep_3/camp_hos/camp_hos.xml", {"crates"}},
        {"ep_3/camp_hos/camp_hos_shield.xml", {"armour"}},
        {"ep_3/camp/camp.xml", {"camp"}},
        {"ep_3/before_fontain/before_fontain.xml", {"terrace"}},
        {"ep_3/fountain/fountain.xml", {"fountain"}},
        {"ep_3/enter_to_temple/enter_to_temple.xml", {"temple entrance"}},
        {"ep_3/before_fontain/increase_dialog/increase_dialog.xml", {"sun sign"}},
        {"ep_3/fountain_ho/fountain_ho_saucer.xml", {"urns"}},
        {"ep_3/fountain_ho/fountain_ho_door_puzzle.xml", {"column"}},
        {"ep_3/enter_to_temple/torch_left_increase/torch_left_increase.xml", {"left torch"}},
        {"ep_3/enter_to_temple/torch_right_increase/torch_right_increase.xml", {"right torch"}},
        {"ep_3/altar/altar.xml", {"altar"}},
        {"ep_3/altar_doors/altar_doors.xml", {"great doors"}},
        {"ep_3/altar_ho/altar_ho_sun_key.xml", {"offerings"}},
        {"ep_3/altar_ho/altar_ho_sickle.xml", {"chests"}},
        // Episode 4.
        {"ep_4/coast/increase_dialog/increase_dialog.xml", {"sea chest"}},
        {"ep_4/palm_glove/palm_glove.xml", {"palm grove"}},
        {"ep_4/canyon/canyon.xml", {"canyon"}},
        {"ep_4/coast/coast.xml", {"coast"}},
        {"ep_4/forest/forest.xml", {"forest"}},
        {"ep_4/circ_palace/circ_palace.xml", {"palace"}},
        {"ep_4/forest/increase_dialog/increase_dialog.xml", {"fountain"}},
        {"ep_4/palace_inside/palace_inside.xml", {"hall"}},
        {"ep_4/circ_wall/circ_wall.xml", {"great wall"}},
        {"ep_4/identification_minigame/identification_minigame.xml", {"circe"}},
        {"ep_4/circ_table_minigame/circ_table_minigame.xml", {"table"}},
        {"ep_4/circ_table/circ_table.xml", {"hiding place"}},
        // Episode 5.
        {"ep_5/aids_temple/aids_temple.xml", {"temple"}},
        {"ep_5/boat/boat_increase_dialog/boat_increase_dialog.xml", {"box"}},
        {"ep_5/aids_temple/himera_increase_dialog/himera_increase_dialog.xml", {"chimera"}},
        {"ep_5/aids_temple/fire_bowl_increase_dialog/fire_bowl_increase_dialog.xml", {"fire bowl"}},
        {"ep_5/aids_temple_doors/aids_temple_doors.xml", {"temple doors"}},
        {"ep_5/stiks_cutscene/stiks_cutscene.xml", {"styx"}},
        {"ep_5/aids_temple/chest_increase_dialog/chest_increase_dialog.xml", {"chest"}},
        {"ep_5/aid_temple_hidden/aids_temple_hidden_ruby.xml", {"offerings"}},
        {"ep_5/aid_temple_hidden/aids_temple_hidden_coin.xml", {"urns"}},
        {"ep_5/boat/boat.xml", {"boat"}},
        {"ep_5/aids_altar/aids_altar.xml", {"altar"}},
        {"ep_5/path_to_altar/path_to_altar.xml", {"path"}},
        // Episode 6.
        {"ep_6/distillery/distillery.xml", {"distillery"}},
        {"ep_6/distillery_inside/distillery_inside.xml", {"into the distillery", "inside the distillery"}},
        {"ep_6/distillery/barrel_increase_dialog/barrel_increase_dialog.xml", {"casks"}},
        {"ep_6/distillery/behind_baskets_increase_dialog/behind_baskets_increase_dialog.xml", {"baskets"}},
        {"ep_6/vineyard/vineyard.xml", {"vineyard"}},
        {"ep_6/eucalyptus_grove/eucalyptus_grove.xml", {"eucalyptus grove"}},
        {"ep_6/distillery_hiden/distillery_hiden_refrigerant.xml", {"shelves"}},
        {"ep_6/distillery_hiden/distillery_hiden_fish.xml", {"fishing baskets"}},
        {"ep_6/vineyard/basket_increase_dialog/basket_increase_dialog.xml", {"grape basket"}},
        {"ep_6/vineyard_hidden/vineyard_hidden_sickle.xml", {"grapes"}},
        {"ep_6/vineyard_hidden/vineyard_hidden_candle.xml", {"shrine"}},
        {"ep_6/waterfall/waterfall.xml", {"waterfall"}},
        {"ep_6/riverside/riverside.xml", {"riverside"}},
        {"ep_6/hidding_place/hidding_place.xml", {"hiding place", "behind the waterfall"}},
        // Episode 7.
        {"ep_7/itaka_coast/boats_increase_dialog/boats_increase_dialog.xml", {"boats"}},
        {"ep_7/itaka_coast/gates_increase_dialog/gates_increase_dialog.xml", {"gates"}},
        {"ep_7/itaka_coast_hidden/itaka_coast_hidden_pliers.xml", {"store"}},
        {"ep_7/itaka_coast_hidden/itaka_coast_hidden_sack.xml", {"fishing gear"}},
        {"ep_7/kaldoras_house/kaldoras_house.xml", {"house"}},
        {"ep_7/itaka_coast/itaka_coast.xml", {"coast"}},
        {"ep_7/kitchen/kitchen.xml", {"kitchen"}},
        {"ep_7/kaldoras_house/basket_increase_dialog/basket_increase_dialog.xml", {"basket"}},
        {"ep_7/kaldoras_house/target_increase_dialog/target_increase_dialog.xml", {"target"}},
        {"ep_7/penelopes_room/penelopes_room.xml", {"penelope's room"}},
        {"ep_7/kitchen/door_increase_dialog/door_increase_dialog.xml", {"door"}},
        {"ep_7/kitchen_hidden/kitchen_hidden_tray.xml", {"kitchen things"}},
        {"ep_7/kitchen_hidden/kitchen_hidden_feathers.xml", {"hearth"}},
        {"ep_7/penelopes_room/increase_dialog/increase_dialog.xml", {"shelf"}},
    };
    // Handing out a reference is sound because the map is static and outlives the call.
    return words;
}

// Works on its own copy, so the caller's string keeps its capitals; the report can therefore print
// the tooltip as the player reads it.
std::string Lower(std::string s) {
    // The cast to unsigned char comes first because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 127 can be. Bytes are changed one at a time, so a
    // letter stored in several bytes is not treated as one letter.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One row of the report. Ways and the first test fill it by position, and the four fields after
// the number are all strings, so swapping or inserting one would still compile and put texts in
// the wrong place.
struct Way {
    int episode = 0;
    std::string from; // the level the way lies in
    // With the episode and the level, this lets a reader find the way in a report; Fault does not
    // look at it.
    std::string zone;
    std::string name; // its tooltip
    // Must have the same form as the keys of PlaceWords, since Fault looks it up as it stands.
    std::string to;   // its destination, below "data/levels/"
};

// Cuts the common prefix so that paths match the table's keys: "data/levels/ep_1/ship/ship.xml"
// becomes "ep_1/ship/ship.xml". A path without the prefix comes back unchanged, and one shorter
// than the prefix is no problem, as compare looks only at the characters there are.
std::string BelowLevels(const std::string& path) {
    const std::string levels = "data/levels/";
    return path.compare(0, levels.size(), levels) == 0 ? path.substr(levels.size()) : path;
}

// Collects the zones that have a target, from levels of every kind, in the order of episodes,
// levels and zones; the written list keeps that order. Both paths are shortened here, so the later
// steps need not know the prefix. The pointers are followed unchecked and must not be null.
std::vector<Way> Ways(const std::vector<const Episode*>& episodes) {
    std::vector<Way> ways;
    for (const Episode* episode : episodes)
        for (const Level& level : episode->levels)
            for (const Zone& zone : level.zones)
                if (!zone.target.empty())
                    ways.push_back({episode->number, BelowLevels(level.path), zone.name,
                                    TextOf(*episode, zone.mouseText), BelowLevels(zone.target)});
    return ways;
}

// Why the way's name does not name its destination; empty when it does.
std::string Fault(const Way& way, const std::map<std::string, std::vector<std::string>>& places) {
    // A destination without a row is itself a fault, so a way to a new level fails the test until
    // PlaceWords gets words for it.
    const auto place = places.find(way.to);
    if (place == places.end()) return "its destination has no place words in the table";
    const std::string name = Lower(way.name);
    // One matching word is enough: for {"shipwreck", "wreck"}, the name "Back to the wreck" fails
    // on the first, passes on the second and gives an empty result.
    for (const std::string& word : place->second)
        if (name.find(word) != std::string::npos) return {};
    // Reached only when no word matched. The words are quoted and joined by commas for the
    // message, the comma going before each word but the first: "shipwreck", "wreck".
    std::string words;
    for (const std::string& word : place->second)
        words += (words.empty() ? "\"" : ", \"") + word + "\"";
    return "names none of " + words;
}

TEST(WayNames, AWayNamedAfterAnotherPlaceIsAFault) {
    // A small table of its own keeps this test independent of the game's texts and of the real
    // place words.
    const std::map<std::string, std::vector<std::string>> places = {
        {"ep_9/terrace/terrace.xml", {"terrace"}}, {"ep_9/fountain/fountain.xml", {"fountain"}}};
    struct Case {
        std::string name, to;
        // Whether Fault should accept the name, that is, return an empty text.
        bool named;
    };
    // The second row passes only because the tooltip is lowered before the search. The third names
    // the place being left, which is no help to the destination. The last two share a tooltip and
    // differ in destination: the garden has no row in the table, so its way is a fault whatever it
    // is called.
    const Case cases[] = {
        {"Back to the fountain court", "ep_9/terrace/terrace.xml", false},
        {"Back to the Terrace", "ep_9/terrace/terrace.xml", true},
        {"Back from the fountain", "ep_9/terrace/terrace.xml", false},
        {"To the fountain", "ep_9/fountain/fountain.xml", true},
        {"To the fountain", "ep_9/garden/garden.xml", false},
    };
    // The episode, level and zone given here are fillers, as Fault reads just the name and the
    // destination.
    for (const Case& c : cases)
        EXPECT_EQ(Fault({9, "ep_9/a/a.xml", "to_x", c.name, c.to}, places).empty(), c.named)
            << c.name << " -> " << c.to;
}

// The whole game: every way names the place it leads to.
TEST(WayNames, EveryWayNamesWhereItLeads) {
    const std::vector<Way> ways = Ways(Episodes());
    // Stops the test at once: with no ways the loop below would find no faults, and the test would
    // pass having checked nothing.
    ASSERT_FALSE(ways.empty());
    // The table takes every way, faulty or not, while the second stream takes the faulty ones for
    // the failure message.
    std::ostringstream table, faults;
    for (const Way& way : ways) {
        const std::string fault = Fault(way, PlaceWords());
        // Columns are parted by tabs, and a faulty way gets one more column at the end of its row,
        // so it can be searched for by "FAULT".
        table << "episode " << way.episode << "\t" << way.from << "\t" << way.zone << "\t\"" << way.name
              << "\"\t-> " << way.to << (fault.empty() ? "" : "\tFAULT: " + fault) << "\n";
        if (!fault.empty())
            faults << "episode " << way.episode << ", " << way.from << ", " << way.zone << " \"" << way.name
                   << "\" -> " << way.to << ": " << fault << "\n";
    }
    // The list is written before the faults are judged, so it is there to read when the test
    // fails. A failed write is reported without hiding the faults, since EXPECT lets the test go
    // on. The mode is octal: the owner may write, others only read.
    EXPECT_TRUE(
        kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_way_names.txt", table.str(), 0644));
    // Checked once after the loop, so a single failure shows all the faulty ways together.
    EXPECT_TRUE(faults.str().empty()) << "ways that do not name where they lead:\n" << faults.str();
}

} // namespace way_names_test
