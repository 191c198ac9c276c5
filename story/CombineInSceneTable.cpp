// What putting one object of a hidden-object scene on another makes: the two parts go and the
// combined object shows, recorded for the scene's own level.
#include "story/StoryTables.h"

namespace Ember {

using namespace story;

namespace {

// The usual combination: both parts hidden, then each result shown, in order.
StoryRow Combine(const char* zone, const char* first, const char* second, std::vector<std::string> results) {
    // Both parts are hidden whichever is named first, so the order of the two arguments changes
    // nothing but the order of the hiding. The rope row, for example, names the rope before the
    // scissors.
    std::vector<StoryAction> actions = {Hide(first), Hide(second)};
    // Each result adds one action after the two hides. The rope and scissors row has the results
    // piece_of_rope and rope_completed and so becomes four actions: hide rope, hide scissors, show
    // piece_of_rope, show rope_completed. An empty list would leave just the two hides.
    for (const std::string& result : results)
        actions.push_back(Show(result));
    // Row takes a list of zones, so the single zone is wrapped in one. The actions are moved in,
    // and the local list must not be used after this.
    return Row({zone}, std::move(actions));
}

} // namespace

// Rows are grouped by episode and found by the zone where the part is used. The group decides the
// episode, not the ending of the zone name: to_use_head_on_cat_ep2 stands under ep_3 and
// to_use_vase2_on_mug_ep3 under ep_4. Copy zone and object names exactly as the level files spell
// them, odd spellings such as candlestics included.
const StoryTable& CombineInSceneTable() {
    // Combine covers the plain cases, and a row is written out where it needs more than hiding two
    // parts and showing results. The cork row plays an animation and fades wine_jug out and
    // wine_jug_completed in with the same 2.5, so change those two numbers together. The candle
    // row hides a single object, and PlaceResult takes that object's name along with the result's.
    // The knife on the sacks also brings up the salt.
    static const StoryTable table = {
        {"ep_1",
         {
             Combine("to_use_arrows_on_target_ep1", "arrows", "target", {"target_completed"}),
             Row({"to_use_cork_ep1"},
                 {
                     Hide("cork", {}, 4.0f),
                     ObjectAnimation("cork", "data/animations/ep_1/agamemnon_ship_tent/cork.anm", false),
                     ObjectCellsOnce("wine_effluence"),
                     FadeOut("wine_jug", {}, 2.5f),
                     FadeIn("wine_jug_completed", {}, 2.5f),
                 }),
             Row({"to_use_knife_on_sacks_ep1"}, {Hide("knife"), Hide("sacks"), Show("sacks_completed"),
                                                 FadeIn("salt", {}, 2.0f), Reveal("salt_")}),
             Row({"to_use_knife_on_watermelon_ep1"},
                 {Hide("watermelon"), Show("watermelon_completed"), Hide("knife"), Show("watermelon_piece")}),
             Combine("to_use_sun_part_ep1", "sun", "sun_part", {"sun_completed"}),
             Combine("to_use_peach_on_basket", "peach", "basket2", {"basket2_completed"}),
             Row({"to_use_candle_on_fire_ep1"},
                 {Hide("candlestics"), PlaceResult("candlestics_completed", "candlestics")}),
         }},
        {"ep_2",
         {
             Combine("to_use_mollet_on_coconut_ep2", "mollet", "coconut", {"coconut_completed"}),
             Combine("to_use_thread_on_beads_ep2", "thread", "beads", {"beads_completed"}),
             Combine("to_use_key_on_lock_ep2", "key", "lock", {"lock_completed"}),
             Row({"to_use_cup_on_cereals_ep2"}, {Hide("cup"), Hide("cereals"), Show("cereals_completed"),
                                                 PlaceResult("cup_completed", "cup")}),
             Combine("to_use_mollet_on_walnut_ep2", "mollet", "walnut", {"walnut_completed"}),
             Row({"to_use_cloth_on_jam_ep2"}, {Hide("cloth"), Hide("jam"), Show("jam_completed"),
                                               PlaceResult("cloth_completed", "cloth")}),
         }},
        {"ep_3",
         {
             Combine("to_use_head_on_cat_ep2", "cat", "head_of_cat", {"cat_completed"}),
             Combine("to_use_scissors_on_rope_ep3", "rope", "scissors", {"piece_of_rope", "rope_completed"}),
             Combine("to_use_thread_on_needle_ep3", "thread", "needle", {"needle_completed"}),
             Combine("to_use_arrows_on_quiver_ep3", "arrows", "quiver", {"quiver_completed"}),
             Combine("to_use_wings_on_pegasus_ep3", "wings", "pegasus", {"pegasus_completed"}),
             Combine("to_use_grindstone_on_axe_ep3", "grindstone", "axe", {"axe_completed"}),
             Combine("to_use_persimmon_on_basket_ep3", "basket", "persimmon", {"basket_completed"}),
             Combine("to_use_lid_on_saucepan_ep3", "lid", "saucepan", {"saucepan_completed"}),
         }},
        {"ep_4",
         {
             Combine("to_use_vase2_on_mug_ep3", "vase2", "mug", {"mug_completed"}),
         }},
        {"ep_5",
         {
             Combine("to_use_scabbard_on_dagger_ep5", "dagger", "scabbard", {"dagger_completed"}),
             Combine("to_use_lace_on_sack_ep5", "lace", "sack", {"sack_completed"}),
         }},
        {"ep_6",
         {
             Combine("to_use_paper_part_ep6", "paper_part1", "paper_part2", {"paper"}),
             Combine("to_use_knife_on_apple_ep6", "knife", "apple", {"apple_half", "apple_half2"}),
             Combine("to_use_spoon_on_mug_ep6", "spoon", "mug", {"mug_completed"}),
             Combine("to_use_hammer_on_jug_ep6", "hammer2", "jug1", {"jug1_completed"}),
         }},
        {"ep_7",
         {
             Combine("to_use_lid_on_teapot_ep7", "lid", "teapot", {"teapot_completed"}),
             Combine("to_use_pestle_on_mortar_ep7", "pestle", "mortar", {"mortar_completed"}),
             Combine("to_use_salt_on_dough_ep7", "salt", "dough", {"dough_completed"}),
             Combine("to_use_parrot_on_cage_ep7", "parrot", "cage", {"parrot_completed"}),
             Combine("to_use_collar_on_dog_ep7", "collar", "dog", {"dog_completed"}),
         }},
    };
    // The table is built on the first call and lives until the program ends, so the reference
    // stays valid for callers that keep it.
    return table;
}

} // namespace Ember
