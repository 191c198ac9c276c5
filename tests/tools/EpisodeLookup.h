#pragma once
// Finding an episode's parts in the descriptions the generator writes the tree from: an episode by
// its number, a level by its path, a zone or an object of a level by its name, a text by its id.
#include "tools/content/EpisodeDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace episodelookup {

using contentgen::episodes::Episode;
using contentgen::episodes::Level;
using contentgen::episodes::Object;
using contentgen::episodes::Zone;

inline const Episode& EpisodeNumber(int number) {
    for (const Episode* e : contentgen::episodes::Episodes())
        if (e->number == number) return *e;
    ADD_FAILURE() << "no episode " << number;
    return *contentgen::episodes::Episodes().front();
}

inline const Level* LevelAt(const Episode& episode, const std::string& path) {
    for (const Level& level : episode.levels)
        if (level.path == path) return &level;
    return nullptr;
}

inline const Zone* ZoneOf(const Level& level, const std::string& name) {
    for (const Zone& zone : level.zones)
        if (zone.name == name) return &zone;
    return nullptr;
}

inline const Object* ObjectOf(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

// Empty for an id the episode does not write.
inline std::string TextOf(const Episode& episode, int id) {
    for (const contentgen::episodes::Text& t : episode.texts)
        if (t.id == id) return t.line;
    return {};
}

} // namespace episodelookup
