// The demo's levels ("data/levels/demo/") lie outside the episodes, and so do their reactions:
// every block here is the block of the levels outside the episodes, so none of it acts while an
// episode runs, whatever names the episodes' levels share with the demo's.
#include "story/StoryTables.h"

namespace Ember {

using namespace story;

const StoryTable& DemoItemTakenTable() {
    static const StoryTable table = {
        {"",
         {
             Row({"key"}, {EraseHint("demo_take_key")}),
             // The coin from the basket shows the symbols that let the gatehouse chest's wheels
             // turn (the chest looks at that flag whatever the level).
             Row({"silver_coin"}, {EraseHint("demo_take_coin"), SetFlag("chest_ep_1_can_be_opened", "yes")}),
             Row({"amphora_shard_1"}, {EraseHint("demo_take_shard")}),
             Row({"rope"}, {EraseHint("demo_go_to_storeroom")}),
         }},
    };
    return table;
}

const StoryTable& DemoItemUsedTable() {
    static const StoryTable table = {{"", {Row({"key"}, {EraseHint("demo_open_chest")})}}};
    return table;
}

const StoryTable& DemoZoneClickedTable() {
    // A hint already erased is left alone, so that a zone clicked again does not ask the profile
    // to save again.
    auto click = [](const char* zone, const char* hint) {
        return Row({zone}, {HintNotErased(hint)}, {EraseHint(hint)});
    };
    static const StoryTable table = {
        {"",
         {
             click("to_gatehouse", "demo_go_to_gatehouse"),
             click("sea_chest", "demo_open_sea_chest"),
             click("round_table", "demo_turn_round_table"),
         }},
    };
    return table;
}

const StoryTable& DemoCombineInSceneTable() {
    // The storeroom's zone names are its own.
    static const StoryTable table = {
        {"",
         {
             Row({"open_saffron_jar"}, {Hide("saffron_jar"), Show("saffron_jar_open"), Show("amber_bead")}),
             Row({"fill_dry_lamp"}, {Hide("oil_flask"), Hide("dry_lamp"), Show("lit_lamp")}),
         }},
    };
    return table;
}

} // namespace Ember
