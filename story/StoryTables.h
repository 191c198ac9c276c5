#pragma once
// The story's reaction tables, in the order their blocks and rows are tested.
#include "story/StoryRules.h"

namespace Ember {

// By the taken item's name, per episode.
const StoryTable& ItemTakenTable();
// By the combine zone's name, per episode; the steps act on the hidden-object scene's level.
const StoryTable& CombineInSceneTable();
// By the solved puzzle's level path, in every episode.
const StoryTable& MinigameSolvedTable();
// By the cut scene's level path, in every episode; the steps act on the cut scene's board.
const StoryTable& CutSceneSetUpTable();
// By the zone's name, per episode: an item used on a zone that takes it, and any other click on
// a zone (the held item, if any, is the event's).
const StoryTable& UseItemOnZoneTable();
const StoryTable& ClickZoneTable();
// By the entered level's path, per episode; the steps act on the board entered.
const StoryTable& EnterLevelTable();

// The demo's levels, outside the episodes: by the taken item's name, the used item's name, the
// clicked zone's name and the combine zone's name.
const StoryTable& DemoItemTakenTable();
const StoryTable& DemoItemUsedTable();
const StoryTable& DemoZoneClickedTable();
const StoryTable& DemoCombineInSceneTable();

} // namespace Ember
