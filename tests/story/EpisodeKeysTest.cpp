// The key audit: every name the episode's rows and routines key on is listed once in the
// episode's key table, and every listed name is used.
#include "story/EpisodeScripts.h"
#include "story/EpisodeTables.h"
#include "story/LevelEvents.h"
#include "story/StoryTables.h"
#include "tests/story/StoryKeyWalker.h"

#include <gtest/gtest.h>

namespace episode_keys_test {

using namespace storytest;

// Compares two sets of names for each episode: those its story tables and routines use, and those
// its key table lists. A KeyWalker is filled first from the rows, then from the names declared for
// the routines those rows run, and for some episodes from the level events. Audit matches used
// against listed in both directions and returns the mismatches as text. The walk has to be
// complete before Audit runs, because a name not walked yet would come out as listed and not used.
bool InEpisode(const Ember::StoryRow& row, const std::string& episode) {
    // One trigger under the episode's folder is enough. rfind from position 0 tests just the start
    // of the string, and the slash after the episode keeps ep_1 from matching a path such as
    // data/levels/ep_10/x.xml.
    for (const std::string& trigger : row.triggers)
        if (trigger.rfind("data/levels/" + episode + "/", 0) == 0) return true;
    return false;
}

// The rows of the episode in a table of episode blocks, and in a table of levels.
void WalkBlocks(KeyWalker& walker, const Ember::StoryTable& table, const std::string& episode, KeyKind kind) {
    for (const Ember::StoryBlock& block : table)
        if (block.episode == episode) walker.Table(block.rows, kind);
}
// The block's own episode is not looked at: a row is chosen by the level paths among its triggers.
// Rows are handed over one at a time, so a row of another episode in the same block is left out.
void WalkLevels(KeyWalker& walker, const Ember::StoryTable& table, const std::string& episode) {
    for (const Ember::StoryBlock& block : table)
        for (const Ember::StoryRow& row : block.rows)
            if (InEpisode(row, episode)) walker.Table({row}, KeyKind::Level);
}

// The episode's zone and entry blocks, its rows of the other tables, and its routines' names.
KeyWalker WalkEpisode(const std::string& episode, const Ember::StoryBlock& use,
                      const Ember::StoryBlock& click, const Ember::StoryBlock& entry) {
    KeyWalker walker;
    walker.Table(use.rows, KeyKind::Zone);
    walker.Table(click.rows, KeyKind::Zone);
    walker.Table(entry.rows, KeyKind::Level);
    WalkBlocks(walker, Ember::ItemTakenTable(), episode, KeyKind::Item);
    WalkBlocks(walker, Ember::CombineInSceneTable(), episode, KeyKind::Zone);
    WalkLevels(walker, Ember::MinigameSolvedTable(), episode);
    WalkLevels(walker, Ember::CutSceneSetUpTable(), episode);
    // This has to follow the walks above, which collect the routines the rows name. The loop runs
    // over a copy of those names, so whatever Add does to the walker cannot disturb the iteration.
    for (const std::string& routine : std::set<std::string>(walker.routines))
        for (const StoryKey& key : Ember::EpisodeScripts::KeysOf(routine))
            walker.Add(key.kind, key.name, key.level);
    return walker;
}

KeyWalker WalkEpisode1() {
    return WalkEpisode("ep_1", Ember::Episode1UseBlock(), Ember::Episode1ClickBlock(),
                       Ember::Episode1EntryBlock());
}

// What the audit finds wrong: names used and not listed, and names listed and not used. A name
// used without a level matches a listed name of any level.
std::vector<std::string> Audit(const KeyWalker& walker, const std::vector<StoryKey>& keys) {
    std::vector<std::string> problems;
    std::vector<bool> listedUsed(keys.size(), false);
    for (const UsedKey& used : walker.used) {
        bool found = false;
        // There is no break after a match, because a use without a level has to mark its key in
        // each level. With one name listed for levels A and B, a use without a level marks both,
        // while a use in A leaves B to be reported.
        for (size_t i = 0; i < keys.size(); ++i) {
            const StoryKey& key = keys[i];
            if (key.kind != used.kind || key.name != used.name) continue;
            if (!used.level.empty() && key.level != used.level) continue;
            listedUsed[i] = true;
            found = true;
        }
        if (!found)
            problems.push_back(std::string("not listed: ") + KindName(used.kind) + " " + used.name +
                               (used.level.empty() ? "" : " in " + used.level));
    }
    for (size_t i = 0; i < keys.size(); ++i)
        if (!listedUsed[i])
            problems.push_back(std::string("listed, not used: ") + KindName(keys[i].kind) + " " +
                               keys[i].name);
    return problems;
}

void ExpectTheAuditPasses(const KeyWalker& walker, const std::vector<StoryKey>& keys) {
    // A routine for which KeysOf returns nothing adds no names in WalkEpisode, so Audit could not
    // notice what it uses. This check turns that gap into a failure of its own.
    for (const std::string& routine : walker.routines)
        EXPECT_FALSE(Ember::EpisodeScripts::KeysOf(routine).empty())
            << "routine without its names: " << routine;
    EXPECT_EQ(Audit(walker, keys), std::vector<std::string>{});
    std::set<std::tuple<KeyKind, std::string, std::string>> once;
    // Kind, name and level together must be unique, so one name may be listed for two levels.
    // Audit cannot see a repeated key, since one use marks both copies.
    for (const StoryKey& key : keys)
        EXPECT_TRUE(once.insert({key.kind, key.name, key.level}).second) << "listed twice: " << key.name;
}

// The names the levels' own events use (episode 1, and from episode 4 on).
KeyWalker WithLevelEvents(KeyWalker walker, int episode) {
    // The walker comes in by value and is returned, so the call can be wrapped around WalkEpisode.
    // Without this step, keys that just the level events use would be reported as not used.
    for (const StoryKey& key : Ember::LevelEvents::KeysOf(episode))
        walker.Add(key.kind, key.name, key.level);
    return walker;
}

TEST(EpisodeKeysTest, EveryNameOfEpisode1IsListedOnceAndEveryListedNameIsUsed) {
    ExpectTheAuditPasses(WithLevelEvents(WalkEpisode1(), 1), Ember::Episode1Keys());
}

TEST(EpisodeKeysTest, EveryNameOfEpisode2IsListedOnceAndEveryListedNameIsUsed) {
    ExpectTheAuditPasses(WalkEpisode("ep_2", Ember::Episode2UseBlock(), Ember::Episode2ClickBlock(),
                                     Ember::Episode2EntryBlock()),
                         Ember::Episode2Keys());
}

TEST(EpisodeKeysTest, EveryNameOfEpisode3IsListedOnceAndEveryListedNameIsUsed) {
    ExpectTheAuditPasses(WalkEpisode("ep_3", Ember::Episode3UseBlock(), Ember::Episode3ClickBlock(),
                                     Ember::Episode3EntryBlock()),
                         Ember::Episode3Keys());
}

TEST(EpisodeKeysTest, EveryNameOfEpisode4IsListedOnceAndEveryListedNameIsUsed) {
    ExpectTheAuditPasses(
        WithLevelEvents(WalkEpisode("ep_4", Ember::Episode4UseBlock(), Ember::Episode4ClickBlock(),
                                    Ember::Episode4EntryBlock()),
                        4),
        Ember::Episode4Keys());
}

TEST(EpisodeKeysTest, EveryNameOfEpisode5IsListedOnceAndEveryListedNameIsUsed) {
    ExpectTheAuditPasses(
        WithLevelEvents(WalkEpisode("ep_5", Ember::Episode5UseBlock(), Ember::Episode5ClickBlock(),
                                    Ember::Episode5EntryBlock()),
                        5),
        Ember::Episode5Keys());
}

TEST(EpisodeKeysTest, EveryNameOfEpisode6IsListedOnceAndEveryListedNameIsUsed) {
    ExpectTheAuditPasses(WalkEpisode("ep_6", Ember::Episode6UseBlock(), Ember::Episode6ClickBlock(),
                                     Ember::Episode6EntryBlock()),
                         Ember::Episode6Keys());
}

TEST(EpisodeKeysTest, EveryNameOfEpisode7IsListedOnceAndEveryListedNameIsUsed) {
    ExpectTheAuditPasses(WalkEpisode("ep_7", Ember::Episode7UseBlock(), Ember::Episode7ClickBlock(),
                                     Ember::Episode7EntryBlock()),
                         Ember::Episode7Keys());
}

// One misspelling gives two problems: the flag as written has no key, and the key has no use.
// use_fireplace gives none, since the row names it without a level and so matches the key listed
// for greeks_camp.
TEST(EpisodeKeysTest, AMisspeltNameInATableIsReported) {
    KeyWalker walker;
    walker.Table(
        {Ember::story::Row({"use_fireplace"}, {Ember::story::SetFlag("firewood_ep1_on_rigth_place", "yes")})},
        KeyKind::Zone);
    const std::vector<StoryKey> keys = {
        {KeyKind::Zone, "use_fireplace", "data/levels/ep_1/greeks_camp/greeks_camp.xml",
         StoryKey::Start::ZoneOn},
        {KeyKind::Flag, "firewood_ep1_on_right_place"},
    };
    EXPECT_EQ(Audit(walker, keys),
              (std::vector<std::string>{"not listed: flag firewood_ep1_on_rigth_place",
                                        "listed, not used: flag firewood_ep1_on_right_place"}));
}

} // namespace episode_keys_test
