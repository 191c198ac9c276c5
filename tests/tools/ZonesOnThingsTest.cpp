// Every zone of every level lies on something drawn there: a click or a held item aimed at a
// zone meets a thing the player sees, never bare backdrop, and never under the toolbar's strip
// or a search's HUD panel. And the things a use of an item plays once (the axe hitting, the oiler
// pouring) are hidden until then, so that none stands in a scene looking like a thing to take.
#include "tools/content/EpisodeDescription.h"
#include "tools/content/EpisodeScenes.h"

#include "story/StoryTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zones_on_things_test {

using namespace contentgen::episodes;

// The first row the walking scene's toolbar takes the mouse at while it is pinned up.
constexpr int kToolbarStripTop = 665;

// Ways to other levels that nothing drawn marks yet, or that reach into the toolbar's strip, as
// "level path|zone".
const std::set<std::string> kWaysNotYetDrawn = {};

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string BoxText(const Box& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
           std::to_string(b.h);
}

const Object* FindObject(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

// The lowest row a zone may reach: the toolbar's strip on the screen-sized scenes, the HUD panel's
// edge over the zone's columns in a search, and the close-up's own bottom in a close-up.
int FloorOf(const Level& level, const Box& box) {
    switch (level.kind) {
    case LevelKind::CloseUp:
    case LevelKind::Chest:
        return level.height > 0 ? level.height : 460;
    case LevelKind::HiddenObject: {
        int floor = INT_MAX;
        for (int x = std::max(0, box.x); x < std::min(1024, box.x + box.w); ++x)
            floor = std::min(floor, SearchHudTop(x));
        return floor;
    }
    default:
        return kToolbarStripTop;
    }
}

// What is wrong with a zone's place, or empty.
std::string ZoneFault(const Level& level, const Zone& zone) {
    Box box = zone.box;
    if (!zone.object.empty()) {
        const Object* object = FindObject(level, zone.object);
        if (object == nullptr) return "its object is missing";
        if (zone.on && object->start != Start::Shown) return "its object is not shown at the start";
        box = object->box;
    } else {
        // A zone that starts on needs its thing shown at the start; one the story enables may lie on
        // a thing the story shows with it.
        const bool onAThing = std::any_of(level.objects.begin(), level.objects.end(), [&](const Object& o) {
            return (!zone.on || o.start == Start::Shown) && o.box.w > 0 && o.box.h > 0 && Overlap(o.box, box);
        });
        if (!onAThing) return "on no drawn thing";
    }
    if (box.y + box.h > FloorOf(level, box)) return "below the toolbar's strip or the HUD panel";
    return {};
}

struct Fault {
    std::string level, zone, box, what;
    bool way = false; // the zone leads to another level, not into a close-up of its own
};

bool LeadsAway(const Episode& episode, const Zone& zone) {
    if (zone.target.empty()) return false;
    return std::none_of(episode.levels.begin(), episode.levels.end(), [&](const Level& l) {
        return l.path == zone.target && (l.kind == LevelKind::CloseUp || l.kind == LevelKind::Chest);
    });
}

bool SameBox(const Box& a, const Box& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// A way to another level, or the click that stands where a way lies until the story opens it.
bool IsWay(const Episode& episode, const Level& level, const Zone& zone) {
    if (LeadsAway(episode, zone)) return true;
    return zone.object.empty() && zone.target.empty() && zone.accepts.empty() &&
           std::any_of(level.zones.begin(), level.zones.end(), [&](const Zone& way) {
               return way.object.empty() && LeadsAway(episode, way) && SameBox(way.box, zone.box);
           });
}

std::string Table(const std::vector<Fault>& faults) {
    std::string text = "\n  level | zone | box | fault";
    for (const Fault& f : faults)
        text += "\n  " + f.level + " | " + f.zone + " | " + f.box + " | " + f.what;
    return text;
}

// Every zone of the episodes and its fault, or none.
std::vector<Fault> ZoneFaults(const std::vector<const Episode*>& episodes) {
    std::vector<Fault> faults;
    for (const Episode* episode : episodes)
        for (const Level& level : episode->levels)
            for (const Zone& zone : level.zones) {
                const std::string what = ZoneFault(level, zone);
                if (!what.empty())
                    faults.push_back(
                        {level.path, zone.name, BoxText(zone.box), what, IsWay(*episode, level, zone)});
            }
    return faults;
}

// The objects a step shows for the length of their animation only.
void CollectProps(const Ember::StoryAction& step, std::set<std::string>& props) {
    using K = Ember::StoryAction::Kind;
    switch (step.kind) {
    case K::PlayCellsOnce:
    case K::ObjectCellsOnce:
    case K::CloseUpUseObject:
        props.insert(step.name);
        break;
    case K::ShowObject:
    case K::ShowObjects:
        if (step.once) props.insert(step.name);
        break;
    default:
        break;
    }
    for (const Ember::StoryAction& inner : step.then)
        CollectProps(inner, props);
}

struct Prop {
    std::string name;
    std::vector<std::string> zones; // the zones whose use or click plays it
};

// The props of an episode's item uses, by the zones that play them.
std::vector<Prop> PropsOf(int episode) {
    const std::string key = "ep_" + std::to_string(episode);
    std::vector<Prop> props;
    for (const Ember::StoryBlock& block : Ember::UseItemOnZoneTable()) {
        if (block.episode != key) continue;
        for (const Ember::StoryRow& row : block.rows) {
            std::set<std::string> names;
            for (const Ember::StoryAction& step : row.actions)
                CollectProps(step, names);
            for (const std::string& name : names)
                props.push_back({name, row.triggers});
        }
    }
    return props;
}

// The props drawn when a level starts, as "level: object"; a prop is looked for in the levels of the
// zones that play it, in every level of the episode when no level has such a zone.
std::vector<std::string> PropsShownAtStart(const Episode& episode, const std::vector<Prop>& props) {
    std::set<std::string> shown;
    for (const Prop& prop : props) {
        std::vector<const Level*> levels;
        for (const Level& level : episode.levels)
            for (const Zone& zone : level.zones)
                if (std::find(prop.zones.begin(), prop.zones.end(), zone.name) != prop.zones.end())
                    levels.push_back(&level);
        if (levels.empty())
            for (const Level& level : episode.levels)
                levels.push_back(&level);
        for (const Level* level : levels)
            for (const Object& o : level->objects)
                if (o.name == prop.name && o.start == Start::Shown) shown.insert(level->path + ": " + o.name);
    }
    return {shown.begin(), shown.end()};
}

Level Yard() {
    Level l;
    l.path = "data/levels/ep_7/yard/yard.xml";
    l.kind = LevelKind::Walking;
    Object well;
    well.name = "well";
    well.box = {400, 300, 120, 140};
    Object rope;
    rope.name = "rope";
    rope.box = {100, 100, 40, 40};
    rope.start = Start::HiddenAtStart;
    l.objects = {well, rope};
    return l;
}

Zone RectZone(const std::string& name, Box box, bool on = true) {
    Zone z;
    z.name = name;
    z.box = box;
    z.on = on;
    return z;
}

TEST(ZonesOnThings, AZoneMustLieOnAThingDrawnWhileItIsOnAndAboveTheToolbar) {
    const Level yard = Yard();
    Zone onObject;
    onObject.name = "on_well";
    onObject.object = "well";
    Zone onHidden = onObject;
    onHidden.object = "rope";
    Zone onNothing = onObject;
    onNothing.object = "bucket";
    struct Case {
        Zone zone;
        bool fine;
    };
    const Case cases[] = {
        {RectZone("at_well", {450, 400, 60, 60}), true},
        {RectZone("at_well_edge", {300, 200, 101, 101}), true},
        {RectZone("beside_well", {300, 200, 100, 100}), false},
        {RectZone("at_hidden_rope", {100, 100, 40, 40}), false},
        {RectZone("at_rope_the_story_shows", {100, 100, 40, 40}, false), true},
        {RectZone("down_to_toolbar", {400, 400, 100, 300}), false},
        {onObject, true},
        {onHidden, false},
        {onNothing, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoneFault(yard, c.zone).empty(), c.fine) << c.zone.name << ": " << ZoneFault(yard, c.zone);
    Level closeUp = yard;
    closeUp.kind = LevelKind::CloseUp;
    EXPECT_TRUE(ZoneFault(closeUp, RectZone("low_in_close_up", {400, 380, 60, 60})).empty());
    EXPECT_FALSE(ZoneFault(closeUp, RectZone("out_of_close_up", {400, 420, 60, 60})).empty());
}

TEST(ZonesOnThings, OnlyAWayOutOfTheLevelAndTheClickStandingInForItMayWaitForItsWayToBeDrawn) {
    Episode e;
    Level yard = Yard();
    Level chest = yard;
    chest.path = "data/levels/ep_7/yard/chest/chest.xml";
    chest.kind = LevelKind::CloseUp;
    Zone toBarn = RectZone("to_barn", {900, 100, 124, 300});
    toBarn.target = "data/levels/ep_7/barn/barn.xml";
    Zone toChest = RectZone("to_chest", {450, 400, 60, 60});
    toChest.target = chest.path;
    const Zone barnShut = RectZone("to_barn_shut", toBarn.box);
    Zone wellTakes = RectZone("to_use_bucket", toBarn.box);
    wellTakes.accepts.push_back({"bucket", {}, 0});
    yard.zones = {toBarn, toChest, barnShut, wellTakes};
    e.levels = {yard, chest};
    EXPECT_TRUE(IsWay(e, yard, toBarn));
    EXPECT_FALSE(IsWay(e, yard, toChest)) << "a close-up of the level";
    EXPECT_TRUE(IsWay(e, yard, barnShut));
    EXPECT_FALSE(IsWay(e, yard, wellTakes)) << "takes an item";
}

TEST(ZonesOnThings, APropIsLookedForInTheLevelOfTheZoneThatPlaysIt) {
    Episode e;
    Level yard = Yard();
    yard.zones = {RectZone("at_well", {450, 400, 60, 60})};
    Object axe;
    axe.name = "use_axe";
    yard.objects.push_back(axe);
    Level barn = yard;
    barn.path = "data/levels/ep_7/barn/barn.xml";
    barn.zones = {RectZone("at_barn", {450, 400, 60, 60})};
    barn.objects.back().start = Start::HiddenAtStart;
    e.levels = {yard, barn};
    EXPECT_EQ(PropsShownAtStart(e, {{"use_axe", {"at_barn"}}}), std::vector<std::string>{});
    EXPECT_EQ(PropsShownAtStart(e, {{"use_axe", {"at_well"}}}),
              std::vector<std::string>{yard.path + ": use_axe"});
    EXPECT_EQ(PropsShownAtStart(e, {{"use_axe", {"nowhere"}}}),
              std::vector<std::string>{yard.path + ": use_axe"});
}

TEST(ZonesOnThings, EveryZoneOfTheEpisodesLiesOnAThingDrawnThere) {
    std::vector<Fault> faults;
    std::vector<Fault> waysLeft;
    for (const Fault& f : ZoneFaults(Episodes())) {
        if (f.way && kWaysNotYetDrawn.count(f.level + "|" + f.zone) != 0)
            waysLeft.push_back(f);
        else
            faults.push_back(f);
    }
    EXPECT_TRUE(faults.empty()) << Table(faults);
    // A way that the list still holds once it lies well leaves the list.
    for (const std::string& way : kWaysNotYetDrawn) {
        const bool stillFaulty = std::any_of(waysLeft.begin(), waysLeft.end(),
                                             [&](const Fault& f) { return f.level + "|" + f.zone == way; });
        EXPECT_TRUE(stillFaulty) << way << " lies on a drawn thing now";
    }
}

TEST(ZonesOnThings, NoPropOfAUseStandsInAScene) {
    for (const Episode* episode : Episodes()) {
        SCOPED_TRACE("episode " + std::to_string(episode->number));
        const std::vector<std::string> shown = PropsShownAtStart(*episode, PropsOf(episode->number));
        std::string text;
        for (const std::string& line : shown)
            text += "\n  " + line;
        EXPECT_TRUE(shown.empty()) << "shown when the level starts:" << text;
    }
}

} // namespace zones_on_things_test
