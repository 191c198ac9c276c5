#pragma once
// Turns the episodes' descriptions into the files the game reads: each level's file with its
// object list, zone, on-ground, over-ground, hidden-object and sounds files; a picture per object,
// a backdrop per level and an icon per item; the episode's animations, sounds, hint file and image
// list. The rows of the files the whole tree shares (item catalogue, default-disabled objects,
// game texts) come from here too, and the tree's writers put them beside their own.
//
// Before writing anything the descriptions are checked; a fault refuses the whole set, and each
// message names what is wrong and where.
#include "tools/content/ContentWriter.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/HintLight.h"

#include <string>
#include <vector>

namespace contentgen::episodes {

// What the rest of the tree makes that the episodes may lead to or use.
struct TreeNames {
    std::vector<std::string> levels; // level files other writers make
    std::vector<std::string> items;  // catalogue rows other writers make
};

// The faults of the episodes: a duplicate object or zone name in a level, a level made twice, a
// zone or next level leading to a level nothing makes, an item a zone or hint uses that no
// catalogue row has, an object zone on an object the level lacks, an object of no size.
std::vector<std::string> CheckEpisodes(const std::vector<const Episode*>& episodes, const TreeNames& others);

// Checks the episodes, then writes their files below `out`'s root; a fault is recorded in `out`
// (so generation fails) and nothing of the episodes is written. The levels other writers made are
// those `out` has written so far, so this runs last.
void WriteEpisodes(ContentWriter& out, const std::vector<const Episode*>& episodes,
                   const std::vector<std::string>& otherItems);

// The episode of that number among `episodes`; null when it has no content yet.
const Episode* FindEpisode(const std::vector<const Episode*>& episodes, int number);

// The item catalogue's rows of `items` ("data/items_descs.xml"), one element per item.
std::string ItemRows(const std::vector<Item>& items);
// The catalogue's rows of the listed episodes' items; an item handed over by a listed episode has
// its row there only.
std::string CatalogueRows(const std::vector<const Episode*>& episodes);
// The toolbar icon of an item, as the catalogue names it (no extension).
std::string ItemIconPath(const std::string& item);
// The default-disabled objects of the episode: "entry" elements of "data/game_settings.xml".
std::string DisabledObjectEntries(const Episode& episode);
// "data/hints_epN.xml" of the episode: its hints in play order.
std::string HintsXml(const Episode& episode);
// "images/ep_N/images_list.xml": every picture the episode's levels show, as the image cache keys
// them (backslashes, no extension).
std::string ImageListXml(const Episode& episode);

// A text line of the tree with where it comes from, for the check of ids used twice.
struct TextSource {
    int id;
    std::string source; // "shell", "demo", "minigames", "episode 1"...
};
// A game-text id something asks for, and who.
struct AskedText {
    int id;
    std::string who;
    bool mayBeEmpty = false; // a credits roll's gap between two groups of lines
};
// Every text id the episode's files ask for: level titles, zone and item captions, help texts,
// list lines, found-item texts and cut-scene phrases.
std::vector<AskedText> AskedTextIds(const Episode& episode);

// One message per id used more than once, naming the id and its sources.
std::vector<std::string> TextIdClashes(const std::vector<TextSource>& texts);

// A level's object list: the one the description names, else "<level>_background.xml" beside it.
std::string ObjectListPath(const Level& level);
// The folder of a level's pictures: "images/ep_N/" and the level's folder under the episode's
// level folder.
std::string PictureFolder(const Episode& episode, const Level& level);

// A zone's light as the level shows it: its picture and where the picture's top-left corner lies
// in the level, the place under it as the zone finds it when it can first be lit, the things it
// lights alone there (clear elsewhere), and the zone's box in the picture.
struct ZoneLight {
    std::string zone;
    int x = 0, y = 0;
    Canvas light;
    Canvas scene;
    Canvas things;
    LitBox box;
};
// The lights of a level's zones, as the tree has them.
std::vector<ZoneLight> ZoneLights(const Level& level);

} // namespace contentgen::episodes
