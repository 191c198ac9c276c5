// Erasing pass-level hints: the list and the player's profile, and the names that clicked zones,
// taken items and used items erase.
#include "game/HintErasure.h"

#include "game/BoardShell.h"
#include "game/PassLevelMoveHint.h"
#include "game/UserProfile.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace Ember;

namespace hint_erasure_test {

// Stands in for the board shell so that a test decides who the current player is by setting user.
// The pointer is not owned, and null plays the case of nobody being selected.
class PlayerShell : public BoardShell {
public:
    CUserProfile* GetCurrentUser() override { return user; }
    CUserProfile* user = nullptr;
};

class HintErasure : public gametest::GameDataTest {
protected:
    // The shell is registered by address, so it has to be a member that lives as long as the
    // fixture, not a local of the constructor.
    HintErasure() {
        shell.user = &player;
        SetBoardShell(&shell);
    }
    // A destructor body runs before the members are destroyed, so the registration ends while
    // shell still exists. Without this the next test would start with a registered pointer to a
    // dead object.
    ~HintErasure() override { SetBoardShell(nullptr); }

    // Appends straight to the global list, which owns the record from then on. The order of the
    // calls is the order of the list, and the tests on equal names depend on it.
    void AddHint(const std::string& name, const std::string& level = "") {
        auto hint = std::make_unique<CPassLevelMoveHint>();
        hint->name = name;
        hint->level_xml = level;
        gPassLevelHints.push_back(std::move(hint));
    }
    // Gives the list in its order, a record with a level as name@level and one without as the bare
    // name. This tells records of equal name apart: "a" with level "2" reads "a@2".
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const auto& hint : gPassLevelHints)
            out.push_back(hint->name + (hint->level_xml.empty() ? "" : "@" + hint->level_xml));
        return out;
    }

    CUserProfile player{nullptr, u"p"};
    PlayerShell shell;
};

TEST_F(HintErasure, OnlyTheFirstOfEqualRecordsLeavesAndOnlyPersistTouchesTheProfile) {
    AddHint("a", "1");
    AddHint("b");
    AddHint("a", "2");
    // Two records are called "a". The one with level "1" stands first and goes, which leaves "b"
    // and "a@2" in their old order.
    EraseHint("a", false);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b", "a@2"}));
    EXPECT_TRUE(player.GetErasedHints().empty()) << "persist off leaves the profile alone";
    EXPECT_FALSE(IsHintErased("a"));

    EraseHint("a", true);
    EXPECT_EQ(Listed(), std::vector<std::string>{"b"});
    EXPECT_TRUE(IsHintErased("a"));

    EraseHint("gone", true);
    EXPECT_TRUE(IsHintErased("gone")) << "recorded though no record of it is loaded";
    // Near misses of "b": another case, a trailing blank and the empty name. None of them may
    // remove it.
    for (const char* near : {"B", "b ", ""})
        EraseHint(near, false);
    EXPECT_EQ(Listed(), std::vector<std::string>{"b"}) << "names are compared exactly";

    // The profile of player still holds "a" from above, yet IsHintErased("a") turns false below,
    // because the answer belongs to the current player and there is none now.
    shell.user = nullptr;
    EraseHint("b", true);
    EXPECT_TRUE(gPassLevelHints.empty()) << "without a player the record still leaves the list";
    EXPECT_FALSE(IsHintErased("a"));
}

TEST_F(HintErasure, ErasedNextHintMakesTheFollowingOneNext) {
    // The names listed for the current episode decide which records count. "other_episode" stands
    // between the two in the list but is not named here, so it must be passed over, and at the end
    // the result is null although that record is still loaded.
    gEpisodeHintNames["ep_1"] = {"first", "second"};
    gCurrentEpisode = "ep_1";
    AddHint("first");
    AddHint("other_episode");
    AddHint("second");
    EXPECT_EQ(FindFirstEnabledHint()->name, "first");
    EraseHint("first", true);
    EXPECT_EQ(FindFirstEnabledHint()->name, "second");
    EraseHint("second", true);
    EXPECT_EQ(FindFirstEnabledHint(), nullptr);
}

TEST_F(HintErasure, ClickedZones) {
    struct Case {
        const char* zone;
        const char* erased; // null: nothing
    };
    gCurrentEpisode = "ep_5"; // the click table has no episode test
    for (const Case& c : {Case{"to_basket_lid", "click_on_basket_lid_ep1"},
                          Case{"to_lattice", "click_on_lattice_increase_ep1"},
                          Case{"to_use_key_after_oiler_ep1", "click_key_after_oiler_ep1"},
                          Case{"to_code_helper", "look_at_code_ep_1"}, Case{"to_basket_lid_", nullptr},
                          Case{"to_ship", nullptr},
                          // The demo's zones are the story's demo table's, outside the episodes only.
                          Case{"to_gatehouse", nullptr}, Case{"sea_chest", nullptr}}) {
        // A new profile for each row, so that the count of 1 or 0 erased names comes from this
        // click alone.
        CUserProfile fresh(nullptr, u"q");
        shell.user = &fresh;
        // A row that expects nothing loads "kept" instead, so the list has something in it that
        // must survive the click. The profile is counted as well, which catches a name recorded
        // without a matching record in the list.
        AddHint(c.erased != nullptr ? c.erased : "kept");
        EraseClickHint(c.zone);
        EXPECT_EQ(gPassLevelHints.empty(), c.erased != nullptr) << c.zone;
        EXPECT_EQ(fresh.GetErasedHints().size(), c.erased != nullptr ? 1u : 0u) << c.zone;
        if (c.erased != nullptr) {
            EXPECT_TRUE(fresh.HasErasedHint(c.erased)) << c.zone;
        }
        // Drops "kept", which would otherwise make the list look untouched in the next row.
        gPassLevelHints.clear();
    }
}

TEST_F(HintErasure, ClickOnAHintAlreadyErasedErasesNothingMore) {
    // The names go into the profile directly, which leaves the list alone, so both records are
    // still loaded when the zones are clicked. The lattice click finds its name in the profile and
    // stops; the basket lid click removes its record regardless.
    player.AddErasedHint("click_on_lattice_increase_ep1");
    player.AddErasedHint("click_on_basket_lid_ep1");
    AddHint("click_on_lattice_increase_ep1");
    AddHint("click_on_basket_lid_ep1");
    EraseClickHint("to_lattice");
    EraseClickHint("to_basket_lid");
    EXPECT_EQ(Listed(), std::vector<std::string>{"click_on_lattice_increase_ep1"})
        << "only the lattice and the code helper look at the profile first";
}

TEST_F(HintErasure, TakenAndUsedItemsByEpisode) {
    struct Case {
        const char* episode;
        const char* item;
        bool use;
        const char* hint; // empty: none
    };
    // By the rule "firewood" in ep_1 becomes "take_firewood_ep1", while "oiler_ep1" already ends
    // in the suffix and does not get a second one. The exceptions replace the whole name, and an
    // item can be one when taken but not when used, as "key_ep1" shows.
    const Case cases[] = {
        // The rule: the item and the episode suffix, once.
        {"ep_1", "firewood", false, "take_firewood_ep1"},
        {"ep_1", "oiler_ep1", false, "take_oiler_ep1"},
        {"ep_1", "oiler_ep1", true, "use_oiler_ep1"},
        {"ep_7", "bag_with_hive_ep7", true, "use_bag_with_hive_ep7"},
        {"ep_5", "chisel", false, "take_chisel_ep5"},
        {"ep_2", "firewood_ep2", true, "use_firewood_ep2"},
        // Exceptions.
        {"ep_1", "herbs", false, "take_herbs_ep_1"},
        {"ep_1", "key_ep1", false, "click_on_to_kaldoras_tent_key_ep1"},
        {"ep_1", "key_ep1", true, "use_key_ep1"},
        {"ep_1", "box_nail_ep1", true, "use_nails_ep1"},
        {"ep_2", "machete", false, "to_ho_machete_ep2"},
        {"ep_3", "duster", false, "take_duster"},
        {"ep_3", "stone_ep3", true, "use_stones_on_steps_ep3"},
        {"ep_3", "part_2_door_puzzle", false, "take_part_2_door_puzzle_ep3"},
        {"ep_3", "part_2_door_puzzle", true, "use_part_2_door_pazzle_ep3"},
        {"ep_4", "ropes_fixed", false, "take_rope_ep4"},
        {"ep_5", "aid_door_detail1", true, "use_aid_door_detail1"},
        {"ep_5", "aid_door_detail1", false, "take_aid_door_detail1_ep5"},
        {"ep_5", "coin", false, "move_to_hidden_coin_ep5"},
        // Only the current episode's list counts, and only the list of the right kind.
        {"ep_2", "firewood", false, ""},
        {"ep_2", "firewood_ep2", false, ""},
        {"ep_1", "firewood", true, ""},
        {"ep_6", "pack_of_dry_grass_ep6", true, ""},
        {"ep_1", "athena_roll_part_4", false, ""},
        {"", "firewood", false, ""},
        // Outside the episodes nothing here: the demo's hints are the story's demo table's.
        {"", "key", false, ""},
        {"", "key", true, ""},
        {"", "rope", false, ""},
        {"ep_1", "silver_coin", false, ""},
        {"ep_1", "Firewood", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.episode) + " " + c.item + (c.use ? " used" : " taken"));
        // The lookup gets its episode as an argument, while the two erasing calls below take it
        // from gCurrentEpisode, so both ways are checked against the same row.
        EXPECT_EQ(GetItemHintName(c.episode, c.item, c.use), c.hint);

        CUserProfile fresh(nullptr, u"q");
        shell.user = &fresh;
        gCurrentEpisode = c.episode;
        // No record is loaded in this test, so the result shows in the profile alone.
        c.use ? EraseUseHint(c.item) : EraseTakeHint(c.item);
        // A row without a hint expects an empty set, not a set holding the empty string: an item
        // with no hint must record nothing.
        const std::set<std::string> expected =
            *c.hint == '\0' ? std::set<std::string>() : std::set<std::string>{c.hint};
        EXPECT_EQ(fresh.GetErasedHints(), expected);
    }
}

} // namespace hint_erasure_test
