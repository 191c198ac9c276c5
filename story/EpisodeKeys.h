#pragma once
// Every name an episode's story keys on or erases, listed once per episode: its zones, objects,
// levels, items, flags, tasks, texts, hints, sounds and animations, from the zone, level-entry,
// item-taken, combine, cut-scene and minigame rows and from the scripts the rows call. A zone or
// object names its level and the state it must start in, so that the generated content can be
// checked against the story. A later episode adds its own table and lists it in EpisodeKeys.
#include <string>
#include <utility>
#include <vector>

namespace Ember {

struct StoryKey {
    enum class Kind { Zone, Object, Level, Item, Flag, Task, Text, Hint, Sound, Animation };
    enum class Start {
        None,              // not a zone or object
        ZoneOn,            // the zone is usable when the level starts
        ZoneOff,           // the zone waits for the story to enable it
        Shown,             // the object is shown when the level starts
        HiddenAtStart,     // the object is in the level but hidden until the story shows it
        DisabledByDefault, // the object is disabled until the story enables it
    };
    StoryKey(Kind kind, std::string name, std::string level = {}, Start start = Start::None)
        : kind(kind), name(std::move(name)), level(std::move(level)), start(start) {}

    Kind kind;
    std::string name;
    // The level path of a zone or object, or of an item lying there; empty for the others.
    std::string level;
    Start start = Start::None;
};

const std::vector<StoryKey>& Episode1Keys();
const std::vector<StoryKey>& Episode2Keys();
const std::vector<StoryKey>& Episode3Keys();
const std::vector<StoryKey>& Episode4Keys();
const std::vector<StoryKey>& Episode5Keys();
const std::vector<StoryKey>& Episode6Keys();
const std::vector<StoryKey>& Episode7Keys();

// The table of episode 1 to 7; empty for an episode whose table is still to come.
const std::vector<StoryKey>& EpisodeKeys(int episode);

} // namespace Ember
