// The key audit: every name the episode's rows and routines key on is listed once in the
// episode's key table, and every listed name is used.
#include "story/EpisodeScripts.h"
#include "story/EpisodeTables.h"
#include "story/StoryTables.h"
#include "tests/story/StoryKeyWalker.h"

#include <gtest/gtest.h>


namespace {

using namespace storytest;

bool InEpisode(const Ember::StoryRow& row, const std::string& episode) {
    for (const std::string& trigger : row.triggers)
        if (trigger.rfind("data/levels/" + episode + "/", 0) == 0) return true;
    return false;
}

// The rows of the episode in a table of episode blocks, and in a table of levels.
void WalkBlocks(KeyWalker& walker, const Ember::StoryTable& table, const std::string& episode, KeyKind kind) {
    for (const Ember::StoryBlock& block : table)
        if (block.episode == episode) walker.Table(block.rows, kind);
}
void WalkLevels(KeyWalker& walker, const Ember::StoryTable& table, const std::string& episode) {
    for (const Ember::StoryBlock& block : table)
        for (const Ember::StoryRow& row : block.rows)
            if (InEpisode(row, episode)) walker.Table({row}, KeyKind::Level);
}

KeyWalker WalkEpisode1() {
    KeyWalker walker;
    walker.Table(Ember::Episode1UseBlock().rows, KeyKind::Zone);
    walker.Table(Ember::Episode1ClickBlock().rows, KeyKind::Zone);
    walker.Table(Ember::Episode1EntryBlock().rows, KeyKind::Level);
    WalkBlocks(walker, Ember::ItemTakenTable(), "ep_1", KeyKind::Item);
    WalkBlocks(walker, Ember::CombineInSceneTable(), "ep_1", KeyKind::Zone);
    WalkLevels(walker, Ember::MinigameSolvedTable(), "ep_1");
    WalkLevels(walker, Ember::CutSceneSetUpTable(), "ep_1");
    for (const std::string& routine : std::set<std::string>(walker.routines))
        for (const StoryKey& key : Ember::EpisodeScripts::KeysOf(routine))
            walker.Add(key.kind, key.name, key.level);
    return walker;
}

// What the audit finds wrong: names used and not listed, and names listed and not used. A name
// used without a level matches a listed name of any level.
std::vector<std::string> Audit(const KeyWalker& walker, const std::vector<StoryKey>& keys) {
    std::vector<std::string> problems;
    std::vector<bool> listedUsed(keys.size(), false);
    for (const UsedKey& used : walker.used) {
        bool found = false;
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
            problems.push_back(std::string("listed, not used: ") + KindName(keys[i].kind) + " " + keys[i].name);
    return problems;
}

TEST(EpisodeKeysTest, EveryNameOfEpisode1IsListedOnceAndEveryListedNameIsUsed) {
    const KeyWalker walker = WalkEpisode1();
    for (const std::string& routine : walker.routines)
        EXPECT_FALSE(Ember::EpisodeScripts::KeysOf(routine).empty()) << "routine without its names: " << routine;
    EXPECT_EQ(Audit(walker, Ember::Episode1Keys()), std::vector<std::string>{});
    std::set<std::tuple<KeyKind, std::string, std::string>> once;
    for (const StoryKey& key : Ember::Episode1Keys())
        EXPECT_TRUE(once.insert({key.kind, key.name, key.level}).second) << "listed twice: " << key.name;
}

TEST(EpisodeKeysTest, AMisspeltNameInATableIsReported) {
    KeyWalker walker;
    walker.Table({Ember::story::Row({"use_fireplace"}, {Ember::story::SetFlag("firewood_ep1_on_rigth_place", "yes")})},
                 KeyKind::Zone);
    const std::vector<StoryKey> keys = {
        {KeyKind::Zone, "use_fireplace", "data/levels/ep_1/greeks_camp/greeks_camp.xml", StoryKey::Start::ZoneOn},
        {KeyKind::Flag, "firewood_ep1_on_right_place"},
    };
    EXPECT_EQ(Audit(walker, keys), (std::vector<std::string>{"not listed: flag firewood_ep1_on_rigth_place",
                                                             "listed, not used: flag firewood_ep1_on_right_place"}));
}

} // namespace
