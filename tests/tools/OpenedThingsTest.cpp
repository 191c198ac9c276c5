// An opened thing stays drawn as itself, open: in episode 1 a thing and its opened twin
// ("kaldora_box" and "kaldora_box_open") are drawn differently, and a chest opened in its close-up stands
// open in the scene from the first thing taken out of it.
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"

#include "story/StoryTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace opened_things_test {

using namespace contentgen::episodes;
using Kind = Ember::StoryAction::Kind;

const Object* FindObject(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool SamePicture(const Object& a, const Object& b) {
    const Picture pa = PictureOf(a.look, a.name, a.label), pb = PictureOf(b.look, b.name, b.label);
    return pa.look == pb.look && pa.library == pb.library && pa.writing == pb.writing;
}

TEST(OpenedThings, AThingAndItsOpenedTwinAreDrawnDifferently) {
    int pairs = 0;
    for (const Episode* episode : {&Episode1()})
        for (const Level& level : episode->levels)
            for (const Object& open : level.objects)
                for (const char* suffix : {"_open", "_opened"}) {
                    const std::string tail = suffix;
                    if (open.name.size() <= tail.size() ||
                        open.name.compare(open.name.size() - tail.size(), tail.size(), tail) != 0)
                        continue;
                    const Object* shut =
                        FindObject(level, open.name.substr(0, open.name.size() - tail.size()));
                    if (shut == nullptr) continue;
                    ++pairs;
                    EXPECT_FALSE(SamePicture(*shut, open)) << level.path << ": " << open.name;
                }
    EXPECT_GT(pairs, 0);
}

void Flatten(const std::vector<Ember::StoryAction>& list, std::vector<const Ember::StoryAction*>& out) {
    for (const Ember::StoryAction& a : list) {
        out.push_back(&a);
        Flatten(a.then, out);
    }
}

// The carpenter's chest by the road to Troy is opened in its close-up; from the first of its things
// taken, the scene draws an open chest where the shut one stood, and the shut one no more.
TEST(OpenedThings, TheCarpentersChestStandsOpenByTheRoadOnceSomethingIsTakenOut) {
    const Episode& episode = Episode1();
    const std::string road = "data/levels/ep_1/troy_day/troy_day.xml";
    const auto scene = std::find_if(episode.levels.begin(), episode.levels.end(),
                                    [&](const Level& l) { return l.path == road; });
    ASSERT_NE(scene, episode.levels.end());
    const Object* shut = FindObject(*scene, "carpenters_chest");
    ASSERT_NE(shut, nullptr);
    const auto chest = std::find_if(episode.levels.begin(), episode.levels.end(),
                                    [](const Level& l) { return l.kind == LevelKind::Chest; });
    ASSERT_NE(chest, episode.levels.end());
    for (const Object& thing : chest->objects) {
        if (!thing.item) continue;
        SCOPED_TRACE(thing.name);
        std::vector<const Ember::StoryAction*> steps;
        for (const Ember::StoryBlock& block : Ember::ItemTakenTable())
            if (block.episode == "ep_1")
                for (const Ember::StoryRow& row : block.rows)
                    if (std::find(row.triggers.begin(), row.triggers.end(), thing.name) != row.triggers.end())
                        Flatten(row.actions, steps);
        const bool shutGoes = std::any_of(steps.begin(), steps.end(), [&](const Ember::StoryAction* s) {
            return s->kind == Kind::DisableObject && s->level == road && s->name == shut->name;
        });
        const bool openShows = std::any_of(steps.begin(), steps.end(), [&](const Ember::StoryAction* s) {
            if (s->kind != Kind::EnableObject || s->level != road) return false;
            const Object* open = FindObject(*scene, s->name);
            return open != nullptr && Overlap(open->box, shut->box) && !SamePicture(*open, *shut);
        });
        EXPECT_TRUE(shutGoes);
        EXPECT_TRUE(openShows);
    }
}

} // namespace opened_things_test
