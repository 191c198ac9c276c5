// Every item of the generated episodes leaves the bag again: the story takes what it uses (a row
// that answers an item used on a zone removes it, or a later step does), and an item a player can
// pick up is used somewhere. What stays in the bag at an episode's end is only what a later step of
// the story takes. Read from the story's tables and the generated tree's zone, on-ground and item
// files, so that every item a player may meet is asked about, not only those a walkthrough carries.
#include "story/StoryTables.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace items_leave_the_bag_test {

using Ember::StoryAction;
using Kind = Ember::StoryAction::Kind;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path Tree() {
    return std::filesystem::path(testsupport::ContentRoot());
}

// What a row's steps do to the bag, through every guarded step.
struct BagSteps {
    // What the steps hand to the player or lay in reach.
    std::set<std::string> given;
    bool removesHeld = false;
    // A routine the row calls may take the item itself (the carpenter's tools put in their places).
    bool calls = false;
    std::set<std::string> removed;
};

void Collect(const std::vector<StoryAction>& steps, BagSteps& bag) {
    for (const StoryAction& step : steps) {
        if (step.kind == Kind::RemoveHeldItem) bag.removesHeld = true;
        if (step.kind == Kind::Call) bag.calls = true;
        if (step.kind == Kind::Remove) bag.removed.insert(step.name);
        if (step.kind == Kind::Give || step.kind == Kind::TakeItem || step.kind == Kind::TakeItemInHand ||
            step.kind == Kind::OnGround)
            bag.given.insert(step.name);
        Collect(step.then, bag);
    }
}

// What every row of every table does to the bag.
BagSteps AllRows() {
    BagSteps bag;
    for (const Ember::StoryTable* table :
         {&Ember::ItemTakenTable(), &Ember::CombineInSceneTable(), &Ember::MinigameSolvedTable(),
          &Ember::CutSceneSetUpTable(), &Ember::UseItemOnZoneTable(), &Ember::ClickZoneTable(),
          &Ember::EnterLevelTable()})
        for (const Ember::StoryBlock& block : *table)
            for (const Ember::StoryRow& row : block.rows)
                Collect(row.actions, bag);
    // Two puzzle boards take their item themselves when they start.
    bag.removed.insert({"athena_roll", "bunch_of_keys_ep7"});
    return bag;
}

// The steps of the rows of the episode's block (and the blocks of every episode) that answer a
// use on the zone.
BagSteps UseRows(int episode, const std::string& zone) {
    BagSteps bag;
    const std::string name = "ep_" + std::to_string(episode);
    for (const Ember::StoryBlock& block : Ember::UseItemOnZoneTable()) {
        if (block.episode != name && block.episode != Ember::kEveryEpisode) continue;
        for (const Ember::StoryRow& row : block.rows)
            for (const std::string& trigger : row.triggers)
                if (trigger == zone) Collect(row.actions, bag);
    }
    return bag;
}

// The item each collected part belongs to, from the item catalogue.
std::map<std::string, std::string> ItemOfPart() {
    std::map<std::string, std::string> items;
    const std::string bytes = ReadFile(Tree() / "data/items_descs.xml");
    const std::regex element(R"re(<([a-z0-9_]+) [^>]*>)re");
    const std::regex part(R"re(collect_part_\d+="([^"]+)")re");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), element); it != std::sregex_iterator();
         ++it) {
        const std::string tag = (*it)[0].str();
        for (auto p = std::sregex_iterator(tag.begin(), tag.end(), part); p != std::sregex_iterator(); ++p)
            items[(*p)[1].str()] = (*it)[1].str();
    }
    return items;
}

struct Use {
    std::string zone;
    std::string item;
    std::string file;
};

// The uses the zones of the episode's walks and close-ups take (a hidden-object scene's zones take
// its own things, not items) and the things lying on their ground, as their files list them.
void ReadEpisode(int episode, std::vector<Use>& uses, std::set<std::string>& lying) {
    const std::regex type(R"re(level_type="(walking|increase_dialog|chest_minigame)")re");
    const std::regex zonesFile(R"re(transfert_zones="([^"]+)")re");
    const std::regex groundFile(R"re(on_ground_items="([^"]+)")re");
    const std::regex zone(R"re(<(rect_zone|object_zone) name="([^"]+)"[^>]*>)re");
    const std::regex usable(R"re(item_name_to_use(_\d+)?="([^"]+)")re");
    const std::regex named(R"re(name="([^"]+)")re");
    const std::filesystem::path folder = Tree() / ("data/levels/ep_" + std::to_string(episode));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        const std::string level = ReadFile(entry.path());
        std::smatch found;
        if (!std::regex_search(level, type)) continue;
        if (std::regex_search(level, found, zonesFile)) {
            const std::string file = found[1].str();
            const std::string bytes = ReadFile(Tree() / file);
            for (auto z = std::sregex_iterator(bytes.begin(), bytes.end(), zone); z != std::sregex_iterator();
                 ++z) {
                const std::string tag = (*z)[0].str();
                for (auto i = std::sregex_iterator(tag.begin(), tag.end(), usable);
                     i != std::sregex_iterator(); ++i) {
                    std::istringstream items((*i)[2].str());
                    for (std::string item; items >> item;)
                        uses.push_back({(*z)[2].str(), item, file});
                }
            }
        }
        if (std::regex_search(level, found, groundFile)) {
            const std::string bytes = ReadFile(Tree() / found[1].str());
            for (auto g = std::sregex_iterator(bytes.begin(), bytes.end(), named);
                 g != std::sregex_iterator(); ++g)
                lying.insert((*g)[1].str());
        }
    }
}

TEST(ItemsLeaveTheBag, WhatTheStoryTakesLeavesAndWhatAPlayerPicksUpIsUsed) {
    const BagSteps story = AllRows();
    const std::set<std::string>& removed = story.removed;
    const std::map<std::string, std::string> itemOfPart = ItemOfPart();
    std::vector<std::string> keptAfterUse, neverUsed;
    int uses = 0, things = 0;
    std::vector<Use> zoneUses[7];
    std::set<std::string> lying[7];
    std::set<std::string> usedSomewhere;
    for (int episode = 1; episode <= 7; ++episode) {
        ReadEpisode(episode, zoneUses[episode - 1], lying[episode - 1]);
        for (const Use& use : zoneUses[episode - 1])
            usedSomewhere.insert(use.item);
    }
    // The items some use takes away: its row removes the held item or names it, or calls a routine.
    std::set<std::string> takenByAUse;
    for (int episode = 1; episode <= 7; ++episode)
        for (const Use& use : zoneUses[episode - 1]) {
            const BagSteps bag = UseRows(episode, use.zone);
            if (bag.removesHeld || bag.calls || bag.removed.count(use.item) != 0)
                takenByAUse.insert(use.item);
        }
    for (int episode = 1; episode <= 7; ++episode) {
        for (const Use& use : zoneUses[episode - 1]) {
            ++uses;
            // A tool a use keeps must leave by another use or a later step.
            if (takenByAUse.count(use.item) == 0 && removed.count(use.item) == 0)
                keptAfterUse.push_back("episode " + std::to_string(episode) + ": " + use.item + " used on " +
                                       use.zone + " (" + use.file + ") stays in the bag for good");
        }
        for (const std::string& thing : lying[episode - 1]) {
            const auto part = itemOfPart.find(thing);
            if (part == itemOfPart.end()) continue; // not an item: a hidden-object scene's thing
            ++things;
            const std::string& item = part->second;
            if (usedSomewhere.count(item) == 0 && removed.count(item) == 0)
                neverUsed.push_back("episode " + std::to_string(episode) + ": " + item +
                                    " is picked up and never used");
        }
    }
    // What the story hands over or lays in reach on the way.
    for (const std::string& given : story.given) {
        const auto part = itemOfPart.find(given);
        const std::string& item = part != itemOfPart.end() ? part->second : given;
        if (part == itemOfPart.end() || usedSomewhere.count(item) != 0 || removed.count(item) != 0) continue;
        ++things;
        neverUsed.push_back(item + ", handed over or laid in reach by the story, is never used");
    }
    std::printf("%d uses of an item on a zone and %d things lying about read; %zu uses keep the item for "
                "good, %zu things picked up are never used\n",
                uses, things, keptAfterUse.size(), neverUsed.size());
    for (const std::string& fault : keptAfterUse)
        ADD_FAILURE() << fault;
    for (const std::string& fault : neverUsed)
        ADD_FAILURE() << fault;
    EXPECT_GT(uses, 0);
    EXPECT_GT(things, 0);
}

} // namespace items_leave_the_bag_test
