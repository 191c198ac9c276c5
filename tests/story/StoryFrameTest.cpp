// The frame of the zone and level-entry tables: the episode gate, the first matching zone ending
// its block, "first of" alternatives as the tables' "else" rows, held items compared exactly,
// close-up steps without a close-up, entry rows on the board entered, and steps that never save.
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "game/ProfileManager.h"
#include "scene/board/TransfertZone.h"
#include "story/StoryTables.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>

namespace story_frame_test {

using namespace Ember::story;
using storytest::Log;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Tests how zone clicks and level entries become events, and how rows, alternatives and close-up
// steps behave once the engine runs them. A shared zone table serves the cases about held items,
// while the other tests build a small table of their own. The host supplies the board and the
// close-up, the shell supplies the player, and the current episode selects the block, so each must
// be set before a run. The last test uses a real profile manager to watch the file on disk.
const std::string kShip = "data/levels/ep_1/ship/ship.xml";

// Built on the first call and shared by all cases, which is fine because running a table takes it
// as const.
const Ember::StoryTable& ZoneTable() {
    // The order of the alternatives matters. The flint guarded by the wood flag must come before
    // the plain flint, or the plain one would win every time. In the same way "to_chest" is
    // claimed by its own row first, so the later row that lists it too is reached only through
    // "to_any".
    static const Ember::StoryTable table = {
        {"ep_1",
         {
             Row({"use_fireplace"},
                 {FirstOf({
                     When({HeldItemIs({"firewood"})}, {SetFlag("used", "firewood")}),
                     When({HeldItemIs({"flint"}), FlagIs("wood", "yes")}, {SetFlag("used", "flint")}),
                     When({HeldItemIs({"flint"})}, {SetFlag("used", "flint too early")}),
                     Otherwise({SetFlag("used", "any other")}),
                 })}),
             Row({"to_chest"}, {NoItemHeld()}, {SetFlag("clicked", "chest")}),
             Row({"to_chest", "to_any"}, {SetFlag("clicked", "a later row")}),
             Row({"to_tools"}, {FirstOf({When({HeldItemIs({"ax", "saw"})}, {SetFlag("tool", "placed")})})}),
             Row({"to_lid"},
                 {
                     EnableZone(kShip, "to_lid_open", 3.5f),
                     closeup::PlayUseObject("chisel"),
                     closeup::Object("lid", {obj::Show()}),
                     SetFlag("after", "close-up"),
                 }),
         }},
        {"ep_2", {Row({"use_fireplace"}, {SetFlag("used", "in ep_2")})}},
    };
    return table;
}

class StoryFrameTest : public storytest::StoryTest {
protected:
    // Makes the event after the case has set its board and close-up, and runs it on a new engine,
    // so no engine state passes from one case to the next.
    Log Zone(const std::string& zone, const std::string& held) {
        Ember::StoryEngine engine(world);
        return Steps([&] { engine.Run(ZoneTable(), Ember::ZoneStoryEvent(zone, held)); });
    }
};

TEST_F(StoryFrameTest, TheFirstMatchingZoneOfTheCurrentEpisodeDecidesAndItsAlternativesTestTheHeldItem) {
    // The flags are written to the player before the run, and closeUpOpen decides whether the host
    // has a close-up to offer. For "to_tools" with "plane" no alternative holds and there is no
    // Otherwise, so the row matches and does nothing.
    struct Case {
        std::string episode;
        std::string zone;
        std::string held;
        std::map<std::string, std::string> flags;
        bool closeUpOpen;
        std::vector<std::string> steps;
    } cases[] = {
        {"ep_1", "use_fireplace", "firewood", {}, false, {"set used = firewood"}},
        {"ep_1", "use_fireplace", "flint", {{"wood", "yes"}}, false, {"set used = flint"}},
        // The tables' "else": the next alternative whose guard holds.
        {"ep_1", "use_fireplace", "flint", {}, false, {"set used = flint too early"}},
        // Items are compared exactly: "Flint" is any other item.
        {"ep_1", "use_fireplace", "Flint", {{"wood", "yes"}}, false, {"set used = any other"}},
        {"ep_1", "use_fireplace", "", {}, false, {"set used = any other"}},
        // "none": only without an item; with one the zone still ends the block.
        {"ep_1", "to_chest", "", {}, false, {"set clicked = chest"}},
        {"ep_1", "to_chest", "key_ep1", {}, false, {}},
        // "any": the item is not tested.
        {"ep_1", "to_any", "key_ep1", {}, false, {"set clicked = a later row"}},
        {"ep_1", "to_tools", "saw", {}, false, {"set tool = placed"}},
        {"ep_1", "to_tools", "plane", {}, false, {}},
        // Without the close-up its steps and the steps after them are left out; the zone is
        // enabled all the same.
        {"ep_1", "to_lid", "", {}, false, {"zone on to_lid_open in ship unusable for 3.5"}},
        {"ep_1",
         "to_lid",
         "",
         {},
         true,
         {"zone on to_lid_open in ship unusable for 3.5", "close-up use object chisel", "close-up lid: Show",
          "set after = close-up"}},
        {"ep_2", "use_fireplace", "firewood", {}, false, {"set used = in ep_2"}},
        // Only "ep_1" to "ep_7", exactly, select a block.
        {"", "use_fireplace", "firewood", {}, false, {}},
        {"ep_8", "use_fireplace", "firewood", {}, false, {}},
        {"EP_1", "use_fireplace", "firewood", {}, false, {}},
    };
    storytest::CloseUp closeUp(log, {"lid"});
    for (const Case& c : cases) {
        // A new player for each case keeps flags from leaking. If "wood" stayed at "yes" from the
        // second case, the third would report "flint" instead of "flint too early".
        Ember::CUserProfile player(nullptr, u"p");
        shell.user = &player;
        for (const auto& [flag, value] : c.flags)
            player.SetFlag(flag, value);
        host.closeUp = c.closeUpOpen ? &closeUp : nullptr;
        Ember::gCurrentEpisode = c.episode;
        EXPECT_THAT(Zone(c.zone, c.held), ElementsAreArray(c.steps))
            << c.episode << " " << c.zone << " " << c.held;
        // Holds with and without the close-up, because the zone is enabled by the step before the
        // first one that needs it.
        if (c.zone == "to_lid") {
            EXPECT_TRUE(player.WasZoneEnabled(Ember::ObjectRef{kShip, "to_lid_open"}));
        }
    }
}

TEST_F(StoryFrameTest, AnEntryRowActsOnTheBoardEnteredAndTheZoneRowsOnTheBoardShown) {
    // The trigger is written with backslashes and mixed case to show that an entry row is matched
    // as a level path.
    const Ember::StoryTable table = {{"ep_1",
                                      {Row({"Data\\Levels\\EP_1\\greeks_camp\\Greeks_Camp.xml"},
                                           {StartLevelSound("sounds/fire", 0.0f), BlockInput(4.0f),
                                            FlyObjectToToolbar("ring", 0.0f, true, true)})}}};
    // This board is never made the host's board. Only the event carries it, so "on greeks_camp" in
    // the steps proves that they use the board entered.
    storytest::Board entered("data/levels/ep_1/greeks_camp/greeks_camp.xml", {"ring"});
    Ember::gCurrentEpisode = "ep_1";
    Ember::StoryEngine engine(world);
    EXPECT_THAT(Steps([&] { engine.Run(table, Ember::EnterLevelStoryEvent(entered)); }),
                ElementsAre("level sound sounds/fire on greeks_camp", "block input 4 on greeks_camp",
                            "ring: FlyObjectToToolbar(0, true, true) on greeks_camp"));
    // A zone event takes no board from its caller. Both of its boards must come from the one on
    // screen.
    const Ember::StoryEvent zone = Ember::ZoneStoryEvent("to_chest", "key_ep1");
    EXPECT_EQ(zone.currentBoard, &screen);
    EXPECT_EQ(zone.rowBoard, &screen);
    EXPECT_EQ(zone.heldItem, "key_ep1");
}

TEST_F(StoryFrameTest, AnObjectStepIsLeftOutWithoutItsObjectAndTheRestRuns) {
    // The missing object costs only its own two operations, and the flag is still set. This
    // differs from a close-up step, where a missing close-up also drops the steps after it.
    const Ember::StoryTable table = {
        {"", {Row({"z"}, {Object("ring", {obj::Show(), obj::SetAlpha(255)}), SetFlag("f", "after")})}}};
    // Both boards have the same level path and differ only in the ring, so nothing else can
    // explain a difference in the steps.
    storytest::Board without("data/levels/ep_1/ship/ship.xml");
    storytest::Board with("data/levels/ep_1/ship/ship.xml", {"ring"});
    Ember::StoryEngine engine(world);
    for (auto* board : {&without, &with}) {
        host.board = board;
        const Log steps = Steps([&] { engine.Run(table, Ember::ZoneStoryEvent("z", "")); });
        if (board == &with) {
            EXPECT_THAT(steps,
                        ElementsAre("ring: Show on ship", "ring: SetAlpha(255) on ship", "set f = after"));
        } else {
            EXPECT_THAT(steps, ElementsAre("set f = after"));
        }
    }
}

TEST_F(StoryFrameTest, StepsAskOnlyForTheProfilesDeferredSave) {
    testsupport::TempDir home;
    testsupport::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
    // The data folder was redirected just above. Clearing the cached folders after that makes the
    // profile path resolve inside the temporary directory, and it has to happen before the manager
    // is used.
    Ember::ResetFolderCachesForTesting();
    Ember::CProfileManager players;
    players.CreateUser(u"Saver");
    players.SelectUser(u"Saver");
    ASSERT_NE(players.GetCurrentUser(), nullptr);
    shell.user = players.GetCurrentUser();
    const std::string path = Ember::WideToNarrow(Ember::CProfileManager::GetProfilesPath());
    auto contents = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Writes out what creating and selecting the user left pending, so the text read next is a
    // settled baseline.
    players.Flush();
    const std::string before = contents();
    const std::string yard = "data/levels/ep_1/building_yard/building_yard.xml";
    // One row with many kinds of step that change the profile. If any of them saved at once, the
    // file would differ from the baseline.
    const Ember::StoryTable table = {
        {"",
         {Row({"z"},
              {EnableObject(yard, "a", true, true, 0, 3), DisableObject(yard, "b", true, true, 0, true, 0),
               EnableZone(yard, "c", 1), DisableZone(yard, "d"), AddOnGroundItem(yard, "e"), RemoveItem("f"),
               TakeItem("g"), SetFlag("h", "yes"), IncrementFlag("i"), AddTask(3704, -1), CompleteTask(3704),
               EraseHint("j", true), MoveObject(yard, "k", 1, 2, true, true, 0.5f, 0)})}}};
    Ember::StoryEngine engine(world);
    engine.Run(table, Ember::ZoneStoryEvent("z", ""));
    // The two checks belong together: the dirty mark shows that the steps did reach the profile,
    // and the unchanged file shows that the save was put off.
    EXPECT_TRUE(players.IsDirty());
    EXPECT_EQ(contents(), before);
    // The manager and its user are destroyed at the end of this test, so the shell goes back to
    // the fixture's own profile first.
    shell.user = &profile;
    Ember::ResetFolderCachesForTesting();
}

} // namespace story_frame_test
