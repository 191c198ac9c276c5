// A place the story wakes shows that it woke: every zone that is off when its level starts and that
// the story turns on later either changes the picture where it lies in the reaction that turns it on
// (a thing appears, opens, lights, falls there), or the casual-mode helper's first round on that
// level reaches it. The table of every such zone and its sign is printed.
#include "tests/tools/GeneratedTree.h"
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeDescription.h"

#include "game/DataPath.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KImageEncoder.h"
#include "scene/board/ObjectList.h"
#include "story/StoryTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace waking_places_test {

using namespace contentgen::episodes;
using Ember::StoryAction;
using Kind = Ember::StoryAction::Kind;

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const Object* FindObject(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

const Level* FindLevel(const Episode& episode, const std::string& path) {
    for (const Level& l : episode.levels)
        if (l.path == path) return &l;
    return nullptr;
}

// The levels of an episode that have a zone of that name.
std::vector<const Level*> LevelsWithZone(const Episode& episode, const std::string& zone) {
    std::vector<const Level*> levels;
    for (const Level& l : episode.levels)
        if (std::any_of(l.zones.begin(), l.zones.end(), [&](const Zone& z) { return z.name == zone; }))
            levels.push_back(&l);
    return levels;
}

// Where a zone takes the clicks: its object's picture, else its rectangle.
Box AreaOf(const Level& level, const Zone& zone) {
    if (!zone.object.empty())
        if (const Object* o = FindObject(level, zone.object)) return o->box;
    return zone.box;
}

// A step that changes what a board draws of one object, and that object's name.
bool ChangesObject(const StoryAction& a, std::string& object) {
    switch (a.kind) {
    case Kind::EnableObject:
    case Kind::DisableObject:
    case Kind::Move:
    case Kind::ShowObject:
    case Kind::ShowObjects:
    case Kind::HideObjects:
    case Kind::PlayCellsOnce:
    case Kind::ObjectCellsOnce:
    case Kind::ObjectFadeIn:
    case Kind::ObjectAnimation:
    case Kind::Reveal:
    case Kind::PlaceResult:
    case Kind::Object:
    // The open close-up's steps act on the row's board when the row is the close-up's own.
    case Kind::CloseUpUseObject:
    case Kind::CloseUpAnimation:
    case Kind::CloseUpShowObject:
    case Kind::CloseUpObject:
        object = a.name;
        return !object.empty();
    default:
        return false;
    }
}

// One zone the story turns on, with the steps that run with it: those of its own list and of the
// lists around it, but not the steps of other guarded branches.
struct Wake {
    std::string episode;
    std::string level; // as the step names it; empty: the row's board
    std::string zone;
    std::string rowLevel; // the row's board, where the table tells it; else empty
    std::vector<const StoryAction*> together;
};

void CollectWakes(const std::vector<StoryAction>& list, std::vector<const std::vector<StoryAction>*>& around,
                  const Wake& base, std::vector<Wake>& wakes) {
    around.push_back(&list);
    for (const StoryAction& a : list) {
        if (a.kind == Kind::EnableZone) {
            Wake w = base;
            w.level = a.level;
            w.zone = a.name;
            for (const std::vector<StoryAction>* steps : around)
                for (const StoryAction& s : *steps)
                    if (s.kind != Kind::When && s.kind != Kind::FirstOf) w.together.push_back(&s);
            wakes.push_back(w);
        }
        if (a.kind == Kind::When || a.kind == Kind::FirstOf) CollectWakes(a.then, around, base, wakes);
    }
    around.pop_back();
}

// The board a table's row acts on, where its triggers tell it.
std::string RowLevel(const Episode& episode, const std::string& trigger, bool zoneTable) {
    if (zoneTable) {
        const std::vector<const Level*> levels = LevelsWithZone(episode, trigger);
        return levels.size() == 1 ? levels.front()->path : std::string();
    }
    return FindLevel(episode, trigger) != nullptr ? trigger : std::string();
}

std::vector<Wake> WakesOf(const Episode& episode) {
    const std::string key = "ep_" + std::to_string(episode.number);
    struct Source {
        const Ember::StoryTable& table;
        bool zoneTable;
    };
    const Source sources[] = {{Ember::UseItemOnZoneTable(), true},  {Ember::ClickZoneTable(), true},
                              {Ember::CombineInSceneTable(), true}, {Ember::EnterLevelTable(), false},
                              {Ember::CutSceneSetUpTable(), false}, {Ember::MinigameSolvedTable(), false},
                              {Ember::ItemTakenTable(), false}};
    std::vector<Wake> wakes;
    for (const Source& source : sources)
        for (const Ember::StoryBlock& block : source.table) {
            if (block.episode != key && block.episode != Ember::kEveryEpisode) continue;
            for (const Ember::StoryRow& row : block.rows) {
                Wake base;
                base.episode = key;
                if (row.triggers.size() >= 1)
                    base.rowLevel = RowLevel(episode, row.triggers.front(), source.zoneTable);
                std::vector<const std::vector<StoryAction>*> around;
                CollectWakes(row.actions, around, base, wakes);
            }
        }
    return wakes;
}

// What a wake leaves for the next entry into the zone's level: the rows of that level's entry that wait
// for a flag the wake sets, as one more wake on that level.
Wake OnNextEntry(const std::string& level, const Wake& wake) {
    Wake next;
    next.episode = wake.episode;
    next.level = level;
    next.zone = wake.zone;
    next.rowLevel = level;
    auto setByWake = [&](const Ember::StoryCondition& c) {
        return c.kind == Ember::StoryCondition::Kind::FlagIs && !c.names.empty() &&
               std::any_of(wake.together.begin(), wake.together.end(), [&](const StoryAction* s) {
                   return s->kind == Kind::SetFlag && s->name == c.names.front() && s->value == c.value;
               });
    };
    for (const Ember::StoryBlock& block : Ember::EnterLevelTable()) {
        if (block.episode != wake.episode && block.episode != Ember::kEveryEpisode) continue;
        for (const Ember::StoryRow& row : block.rows) {
            if (std::find(row.triggers.begin(), row.triggers.end(), level) == row.triggers.end()) continue;
            if (std::none_of(row.conditions.begin(), row.conditions.end(), setByWake)) continue;
            for (const StoryAction& a : row.actions)
                if (a.kind != Kind::When && a.kind != Kind::FirstOf) next.together.push_back(&a);
        }
    }
    return next;
}

// Zones the story turns on in code outside the tables (a routine that reads the board, a level's
// own event), by "level path|zone": only the helper can be checked for them.
bool WokenOutsideTheTables(const std::string& level, const std::string& zone) {
    static const std::vector<std::string> known = {
        "data/levels/ep_2/cyclops_cave/cyclops_cave.xml|to_inaccessible_table_have_stone",
        "data/levels/ep_2/cyclops_cave/cyclops_cave.xml|to_table_food_stocks",
        "data/levels/ep_2/cyclops_cave/cyclops_cave.xml|to_table_key",
        "data/levels/ep_2/cyclops_cave/cyclops_cave.xml|to_use_key",
        "data/levels/ep_2/cyclops_cave/cyclops_cave.xml|sleeping_cyclops_text",
        "data/levels/ep_4/forest/forest.xml|to_monkeys",
    };
    return std::find(known.begin(), known.end(), level + "|" + zone) != known.end();
}

// The object the steps change where the zone lies in its level, or empty.
std::string PictureChange(const Level& level, const Zone& zone, const Wake& wake) {
    const Box area = AreaOf(level, zone);
    for (const StoryAction* step : wake.together) {
        std::string name;
        if (!ChangesObject(*step, name)) continue;
        const std::string stepLevel = !step->level.empty() ? step->level : wake.rowLevel;
        if (!stepLevel.empty() && stepLevel != level.path) continue;
        const Object* object = FindObject(level, name);
        if (object == nullptr || object->box.w <= 0 || object->box.h <= 0) continue;
        if (Overlap(object->box, area)) return name;
    }
    return {};
}

// The particle system a zone runs while it is on, lighting where it lies from the moment it wakes;
// empty when it has none.
std::string OwnGlint(const Zone& zone) {
    for (const Attr& a : zone.extra)
        if (a.name == "particle_system") return a.value;
    return {};
}

bool HasHelper(LevelKind kind) {
    return kind == LevelKind::Walking || kind == LevelKind::CloseUp || kind == LevelKind::Chest ||
           kind == LevelKind::HiddenObject;
}

// The casual-mode helper counts the enabled zones from the last to the first that are not skipped
// (a "query" cursor skips one), and its turn starts at the second of them when a board opens; a
// round ends past the last. Whether its first round on the level points at the zone, on the screen,
// with the zone just woken, the zones its wake turns on or off as they are left, and the others as
// the level starts (no wake: as the level starts). When nothing else is there to point at, the
// helper's first sparkle after the empty turn is on the zone.
bool HelperReachesAfter(const Level& level, const Zone& woken, const Wake* wake) {
    if (!HasHelper(level.kind) || woken.cursor == "query") return false;
    const int width = level.kind == LevelKind::CloseUp || level.kind == LevelKind::Chest
                          ? (level.width > 0 ? level.width : 600)
                          : 1024;
    const int height = level.kind == LevelKind::CloseUp || level.kind == LevelKind::Chest
                           ? (level.height > 0 ? level.height : 460)
                           : 768;
    const Box area = AreaOf(level, woken);
    const int x = woken.helpPointGiven ? woken.helpX : area.x + area.w / 2;
    const int y = woken.helpPointGiven ? woken.helpY : area.y + area.h / 2;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    std::map<std::string, bool> on;
    for (const Zone& z : level.zones)
        on[z.name] = z.on;
    if (wake != nullptr)
        for (const StoryAction* step : wake->together) {
            const std::string stepLevel = !step->level.empty() ? step->level : wake->rowLevel;
            if (stepLevel != level.path) continue;
            if (step->kind == Kind::EnableZone) on[step->name] = true;
            if (step->kind == Kind::ZoneOff) on[step->name] = false;
        }
    on[woken.name] = true;
    int count = 0;
    for (auto it = level.zones.rbegin(); it != level.zones.rend(); ++it) {
        if (!on[it->name] || it->cursor == "query") continue;
        if (it->name == woken.name) {
            if (count >= 1) return true;
            continue;
        }
        ++count;
    }
    const bool itemsLie = std::any_of(level.objects.begin(), level.objects.end(),
                                      [](const Object& o) { return o.item && o.start == Start::Shown; });
    return count == 0 && !itemsLie;
}

bool HelperReaches(const Level& level, const Zone& woken, const std::vector<const Wake*>& wakes) {
    if (wakes.empty()) return HelperReachesAfter(level, woken, nullptr);
    return std::all_of(wakes.begin(), wakes.end(),
                       [&](const Wake* w) { return HelperReachesAfter(level, woken, w); });
}

// Zones that still wake with neither sign, as "episode level zone"; each leaves the list as it gains one.
const std::set<std::string> kNotYetShown = {};

struct Entry {
    int episode = 0;
    std::string level;
    std::string zone;
    std::string sign; // empty: none
    const Level* where = nullptr;
    const Zone* place = nullptr;
    std::vector<const StoryAction*> together; // the steps of the wake that changes the picture
};

std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

// Every zone off at its level's start (its own "enabled" 0, or its object disabled until the story
// shows it) that the story turns on, with its sign.
std::vector<Entry> Table(const std::vector<const Episode*>& episodes, std::vector<std::string>& unknown) {
    std::vector<Entry> entries;
    for (const Episode* episode : episodes) {
        const std::vector<Wake> wakes = WakesOf(*episode);
        for (const Level& level : episode->levels)
            for (const Zone& zone : level.zones) {
                const Object* object = zone.object.empty() ? nullptr : FindObject(level, zone.object);
                const bool objectOff = object != nullptr && object->start != Start::Shown;
                if (zone.on && !objectOff) continue;
                std::vector<const Wake*> mine;
                for (const Wake& w : wakes) {
                    if (w.zone != zone.name) continue;
                    std::string at = !w.level.empty() ? w.level : w.rowLevel;
                    if (at.empty()) {
                        const std::vector<const Level*> levels = LevelsWithZone(*episode, zone.name);
                        if (levels.size() == 1) at = levels.front()->path;
                    }
                    if (at == level.path) mine.push_back(&w);
                }
                Entry entry{episode->number, Folder(level.path), zone.name, {}, &level, &zone, {}};
                if (!zone.on) {
                    if (mine.empty() && !WokenOutsideTheTables(level.path, zone.name)) {
                        unknown.push_back(level.path + "|" + zone.name);
                        continue;
                    }
                    std::string change;
                    for (const Wake* w : mine)
                        for (const Wake& seen : {*w, OnNextEntry(level.path, *w)})
                            if (change.empty()) {
                                change = PictureChange(level, zone, seen);
                                entry.together = seen.together;
                            }
                    if (!change.empty())
                        entry.sign = "picture: " + change;
                    else if (const std::string glint = OwnGlint(zone); !glint.empty())
                        entry.sign = "glint: " + glint;
                    else if (HelperReaches(level, zone, mine))
                        entry.sign = "helper";
                } else {
                    // The zone is the object's picture: it wakes as the object is drawn.
                    entry.sign = "picture: " + zone.object + " itself";
                }
                entries.push_back(entry);
            }
    }
    return entries;
}

TEST(WakingPlaces, EveryZoneTheStoryTurnsOnChangesThePictureThereOrTheHelperReachesIt) {
    std::vector<std::string> unknown;
    const std::vector<Entry> entries = Table(Episodes(), unknown);
    std::string table = "episode | level | zone | sign\n";
    std::vector<std::string> missing;
    std::set<std::string> stillListed;
    std::map<std::string, int> signs;
    for (const Entry& e : entries) {
        const std::string sign = e.sign.empty() ? "NONE" : e.sign;
        table += std::to_string(e.episode) + " | " + e.level + " | " + e.zone + " | " + sign + "\n";
        ++signs[e.sign.empty() ? "none" : e.sign.substr(0, e.sign.find(':'))];
        const std::string key = std::to_string(e.episode) + " " + e.level + " " + e.zone;
        if (e.sign.empty() && !kNotYetShown.count(key)) missing.push_back(key);
        if (e.sign.empty() && kNotYetShown.count(key)) stillListed.insert(key);
    }
    std::vector<std::string> signedNow;
    for (const std::string& key : kNotYetShown)
        if (!stillListed.count(key)) signedNow.push_back(key);
    std::printf("%s", table.c_str());
    std::printf("zones woken: %zu; picture %d, glint %d, helper %d, none %d\n", entries.size(),
                signs["picture"], signs["glint"], signs["helper"], signs["none"]);
    EXPECT_TRUE(missing.empty()) << "zones woken with neither a change in the picture nor the helper:\n"
                                 << ::testing::PrintToString(missing);
    EXPECT_TRUE(signedNow.empty()) << "listed as without a sign, but woken with one or not at all:\n"
                                   << ::testing::PrintToString(signedNow);
    EXPECT_TRUE(unknown.empty()) << "zones off at the start that no table row turns on:\n"
                                 << ::testing::PrintToString(unknown);
}

bool IsLookedInto(LevelKind kind) {
    return kind == LevelKind::CloseUp || kind == LevelKind::Chest || kind == LevelKind::HiddenObject;
}

// The episodes where every woken place shows in the scene's picture: a player who last saw a place
// without a way in, or a search already done, does not go back to it for a helper's passing sparkle.
const std::set<int> kShownInThePicture = {2, 3, 5, 6};

TEST(WakingPlaces, InTheDrawnEpisodesEveryWokenWayIntoASearchChangesThePictureOrGlints) {
    std::vector<std::string> unknown;
    std::vector<std::string> helperOnly;
    for (const Entry& e : Table(Episodes(), unknown)) {
        const Episode* episode = nullptr;
        for (const Episode* each : Episodes())
            if (each->number == e.episode) episode = each;
        const Level* into = episode != nullptr ? FindLevel(*episode, e.place->target) : nullptr;
        // A way into a search or a close-up: what wakes there is something new to find or take.
        if (into != nullptr && IsLookedInto(into->kind) && kShownInThePicture.count(e.episode) &&
            e.sign.rfind("picture: ", 0) != 0 && e.sign.rfind("glint: ", 0) != 0)
            helperOnly.push_back(std::to_string(e.episode) + " " + e.level + " " + e.zone + " (" +
                                 (e.sign.empty() ? "none" : e.sign) + ")");
    }
    EXPECT_TRUE(helperOnly.empty())
        << "ways into searches and close-ups woken with nothing drawn where they lie:\n"
        << ::testing::PrintToString(helperOnly);
}

// Something new in a close-up or a search: a thing shown there or a place of it turned on, by a row
// that runs on another board. The steps that run with it.
struct Arrival {
    const Level* closeUp = nullptr;
    std::string what;
    std::string rowLevel;
    std::vector<const StoryAction*> together;
};

void CollectArrivals(const Episode& episode, const std::vector<StoryAction>& list,
                     std::vector<const std::vector<StoryAction>*>& around, const std::string& rowLevel,
                     std::vector<Arrival>& arrivals) {
    around.push_back(&list);
    for (const StoryAction& a : list) {
        const bool shows = a.kind == Kind::EnableObject || a.kind == Kind::EnableZone;
        if (shows && !a.level.empty() && a.level != rowLevel) {
            const Level* level = FindLevel(episode, a.level);
            if (level != nullptr && IsLookedInto(level->kind)) {
                Arrival arrival{level, a.name, rowLevel, {}};
                for (const std::vector<StoryAction>* steps : around)
                    for (const StoryAction& s : *steps)
                        if (s.kind != Kind::When && s.kind != Kind::FirstOf) arrival.together.push_back(&s);
                arrivals.push_back(arrival);
            }
        }
        if (a.kind == Kind::When || a.kind == Kind::FirstOf)
            CollectArrivals(episode, a.then, around, rowLevel, arrivals);
    }
    around.pop_back();
}

std::vector<Arrival> ArrivalsOf(const Episode& episode) {
    const std::string key = "ep_" + std::to_string(episode.number);
    struct Source {
        const Ember::StoryTable& table;
        bool zoneTable;
    };
    const Source sources[] = {{Ember::UseItemOnZoneTable(), true},  {Ember::ClickZoneTable(), true},
                              {Ember::CombineInSceneTable(), true}, {Ember::EnterLevelTable(), false},
                              {Ember::CutSceneSetUpTable(), false}, {Ember::MinigameSolvedTable(), false},
                              {Ember::ItemTakenTable(), false}};
    std::vector<Arrival> arrivals;
    for (const Source& source : sources)
        for (const Ember::StoryBlock& block : source.table) {
            if (block.episode != key && block.episode != Ember::kEveryEpisode) continue;
            for (const Ember::StoryRow& row : block.rows) {
                const std::string rowLevel = row.triggers.empty()
                                                 ? std::string()
                                                 : RowLevel(episode, row.triggers.front(), source.zoneTable);
                std::vector<const std::vector<StoryAction>*> around;
                CollectArrivals(episode, row.actions, around, rowLevel, arrivals);
            }
        }
    return arrivals;
}

// A close-up or search that gains something new while the player is elsewhere shows it where its way
// in lies: the same steps change the picture there, the way in glints while it is on, or the way in
// itself wakes (and the table above holds it to a sign of its own).
TEST(WakingPlaces, InTheDrawnEpisodesACloseUpThatGainsSomethingShowsItWhereItsWayInLies) {
    std::vector<std::string> unseen;
    std::string table = "episode | close-up | new | way in | sign\n";
    for (const Episode* episode : Episodes()) {
        if (!kShownInThePicture.count(episode->number)) continue;
        for (const Arrival& arrival : ArrivalsOf(*episode))
            for (const Level& level : episode->levels)
                for (const Zone& zone : level.zones) {
                    if (zone.target != arrival.closeUp->path || &level == arrival.closeUp) continue;
                    Wake wake;
                    wake.rowLevel = arrival.rowLevel;
                    wake.together = arrival.together;
                    const bool woken = std::any_of(
                        arrival.together.begin(), arrival.together.end(), [&](const StoryAction* s) {
                            return s->kind == Kind::EnableZone && s->name == zone.name;
                        });
                    std::string sign;
                    if (woken)
                        sign = "woken";
                    else if (const std::string change = PictureChange(level, zone, wake); !change.empty())
                        sign = "picture: " + change;
                    else if (const std::string glint = OwnGlint(zone); !glint.empty())
                        sign = "glint: " + glint;
                    table += std::to_string(episode->number) + " | " + Folder(arrival.closeUp->path) + " | " +
                             arrival.what + " | " + zone.name + " | " + (sign.empty() ? "NONE" : sign) + "\n";
                    if (sign.empty())
                        unseen.push_back(std::to_string(episode->number) + " " + Folder(level.path) + " " +
                                         zone.name + " (" + arrival.what + ")");
                }
    }
    std::printf("%s", table.c_str());
    EXPECT_TRUE(unseen.empty()) << "ways into close-ups that gain something, with nothing drawn there:\n"
                                << ::testing::PrintToString(unseen);
}

// The camp's tent is woken for each of its two searches by a step taken on the ship or in the yard,
// and nothing drawn of the tent changes: a player back in the camp sees a light glint in its
// doorway, an emitter of the particle file, for as long as a search waits there.
TEST(WakingPlaces, TheCampTentGlintsInItsDoorwayWhileASearchWaits) {
    ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
    kit::SetDataRoot(contenttest::Tree().root);
    std::string particles;
    for (const std::string& file : contenttest::Tree().files)
        if (file.rfind("particles/", 0) == 0 && file.size() > 4 && file.substr(file.size() - 4) == ".ptc")
            particles += contenttest::Read(contenttest::Tree().Full(file));
    auto zones =
        Ember::CXmlNode::Load(Ember::ResolveDataPath("data/levels/ep_1/greeks_camp/greeks_camp_zones.xml"));
    ASSERT_NE(zones, nullptr);
    std::vector<std::string> unknown;
    const std::vector<Entry> entries = Table(Episodes(), unknown);
    for (const char* name : {"to_kaldoras_tent_key", "to_kaldoras_tent_chisel"}) {
        SCOPED_TRACE(name);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.episode == 1 && e.level == "greeks_camp" && e.zone == name;
        });
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->sign.rfind("glint: ", 0), 0u) << entry->sign;
        const Ember::CXmlNode* zone = nullptr;
        for (unsigned i = 0; i < zones->GetChildCount(); ++i)
            if (zones->ChildAt(static_cast<int>(i))->GetAttribute("name") == name)
                zone = zones->ChildAt(static_cast<int>(i));
        ASSERT_NE(zone, nullptr);
        const std::string system = zone->GetAttribute("particle_system");
        ASSERT_FALSE(system.empty());
        EXPECT_NE(particles.find("emitter " + system + "\n"), std::string::npos) << system;
        int x = -1, y = -1, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(std::sscanf(zone->GetAttribute("particle_system_pos").c_str(), "%d %d", &x, &y), 2);
        ASSERT_EQ(std::sscanf(zone->GetAttribute("rect").c_str(), "%d %d %d %d", &x0, &y0, &x1, &y1), 4);
        EXPECT_TRUE(x > x0 && x < x1 && y > y0 && y < y1) << x << " " << y;
        // Drawn over the tent, not behind it.
        EXPECT_GT(std::stoi(zone->GetAttribute("render_queue", "0")), 1);
    }
}

// Three searches of Ithaca open while the player is elsewhere (the kitchen table's and the hearth's,
// the fishing gear's while the bow is held on the coast) and nothing of them is drawn changed: each
// shows it in its own scene's picture, not only by the helper's sparkle.
TEST(WakingPlaces, IthacasSearchesShowInTheSceneWhileTheyWait) {
    std::vector<std::string> unknown;
    const std::vector<Entry> entries = Table(Episodes(), unknown);
    for (const char* place :
         {"kitchen|to_hidden_tray", "kitchen|to_hidden_feathers", "itaka_coast|to_sack_ho"}) {
        SCOPED_TRACE(place);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.episode == 7 && e.level + "|" + e.zone == place;
        });
        ASSERT_NE(entry, entries.end());
        EXPECT_TRUE(entry->sign.rfind("glint: ", 0) == 0 || entry->sign.rfind("picture: ", 0) == 0)
            << entry->sign;
    }
}

// The places a player met woken without a sign, each before and after its wake as the board draws
// its objects (first cell, no animation), side by side in content_waking_places.png in the build
// folder for a person to look at.
TEST(WakingPlaces, BeforeAndAfterForReview) {
    ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
    kit::SetDataRoot(contenttest::Tree().root);
    const std::set<std::string> places = {"camp|to_camp_ho_shield",
                                          "before_fontain|to_increase_dialog",
                                          "fountain|to_door_puzzle_part",
                                          "altar|to_sun_key_ep3",
                                          "distillery|to_baskets_increase",
                                          "distillery_inside|to_distillery_ho_fish",
                                          "vineyard|to_vineyard_candle",
                                          "distillery_inside|to_distillery_ho_refrigerant",
                                          "to_luggage_increase_dialog|to_use_key_after_oiler_ep1",
                                          "building_yard|use_spoon_ep1",
                                          "kaldoras_house|to_house_doors_ep7"};
    std::vector<std::string> unknown;
    std::vector<Entry> shown;
    for (const Entry& e : Table(Episodes(), unknown))
        if (places.count(e.level + "|" + e.zone) && e.where != nullptr) shown.push_back(e);
    ASSERT_EQ(shown.size(), places.size());
    constexpr int kCrop = 380;
    contentgen::Canvas sheet(2 * kCrop + 30, static_cast<int>(shown.size()) * (kCrop + 10) + 10,
                             contentgen::Rgb(30, 30, 30));
    int row = 0;
    for (const Entry& e : shown) {
        std::set<std::string> after;
        std::set<std::string> gone;
        for (const StoryAction* step : e.together) {
            if (!step->level.empty() && step->level != e.where->path) continue;
            const bool shows = std::any_of(
                step->objectSteps.begin(), step->objectSteps.end(),
                [](const Ember::ObjectStep& o) { return o.kind == Ember::ObjectStep::Kind::Show; });
            if (step->kind == Kind::EnableObject || step->kind == Kind::CloseUpShowObject ||
                ((step->kind == Kind::Object || step->kind == Kind::CloseUpObject) && shows))
                after.insert(step->name);
            if (step->kind == Kind::DisableObject) gone.insert(step->name);
        }
        auto root = Ember::CXmlNode::Load(Ember::ResolveDataPath(e.where->path));
        ASSERT_NE(root, nullptr) << e.where->path;
        auto list = Ember::CXmlNode::Load(Ember::ResolveDataPath(root->GetAttribute("background")));
        ASSERT_NE(list, nullptr) << e.where->path;
        const Ember::ObjectRecords records = Ember::ReadObjectRecords(*list);
        const Box area = AreaOf(*e.where, *e.place);
        const int left = std::max(0, area.x + area.w / 2 - kCrop / 2);
        const int top = std::max(0, area.y + area.h / 2 - kCrop / 2);
        for (int side = 0; side < 2; ++side)
            for (int layer = -255; layer < 255; ++layer)
                for (const Ember::BackgroundObjectRecord& r : records) {
                    if (r.renderQueue != layer || r.image.find(".emt") != std::string::npos) continue;
                    // A zone keeps its hint light hidden until a hint points at it.
                    if (r.name.rfind("hint_light_", 0) == 0) continue;
                    const Object* o = FindObject(*e.where, r.name);
                    const bool atStart = o == nullptr || o->start == Start::Shown;
                    const bool drawn =
                        side == 0 ? atStart : (atStart || after.count(r.name)) && !gone.count(r.name);
                    if (!drawn) continue;
                    std::string file = Ember::ResolveDataPath(r.image);
                    for (const char* ext : {".png", ".jpg"})
                        if (file.empty() || !kit::FileExists(file))
                            file = Ember::ResolveDataPath(r.image + ext);
                    const std::string bytes = contenttest::Read(file);
                    KPicture picture;
                    ASSERT_TRUE(kit::DecodeImage(file, reinterpret_cast<const uint8_t*>(bytes.data()),
                                                 bytes.size(), picture))
                        << r.image;
                    int cells = 1;
                    if (auto sidecar = Ember::CXmlNode::Load(
                            Ember::ResolveDataPath(r.image.substr(0, r.image.rfind('.')) + ".xml")))
                        cells = std::stoi(sidecar->GetAttribute("rows", "1"));
                    for (int y = 0; y < picture.height; ++y)
                        for (int x = 0; x < picture.width / cells; ++x) {
                            const int cx = static_cast<int>(r.x) + x - left;
                            const int cy = static_cast<int>(r.y) + y - top;
                            if (cx < 0 || cy < 0 || cx >= kCrop || cy >= kCrop) continue;
                            sheet.Blend(10 + side * (kCrop + 10) + cx, 10 + row * (kCrop + 10) + cy,
                                        picture.pixels[static_cast<size_t>(y) * picture.width + x]);
                        }
                }
        ++row;
    }
    std::string png;
    ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
    EXPECT_TRUE(
        kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_waking_places.png", png, 0644));
}

} // namespace waking_places_test
