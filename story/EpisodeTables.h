#pragma once
// The episodes' blocks of the zone and level-entry tables, one file per episode and kind of
// event (Episode1UseTable.cpp, Episode1ClickTable.cpp, ...), rows in the order they are tested;
// and the reactions that read the board (a zone's first object, positions) and so run as
// routines, written beside the rows that call them.
#include "story/EpisodeKeys.h"
#include "story/StoryRules.h"

namespace Ember {

class CDrawableObject;
class StoryEngine;
class StoryWorld;
struct StoryEvent;

StoryBlock Episode1UseBlock();
StoryBlock Episode1ClickBlock();
StoryBlock Episode1EntryBlock();

StoryBlock Episode2UseBlock();
StoryBlock Episode2ClickBlock();
StoryBlock Episode2EntryBlock();

StoryBlock Episode3UseBlock();
StoryBlock Episode3ClickBlock();
StoryBlock Episode3EntryBlock();
// The fountain's zone of the second door-puzzle part opens, once.
StoryAction Episode3FountainDoorPart();

StoryBlock Episode4UseBlock();
StoryBlock Episode4ClickBlock();
StoryBlock Episode4EntryBlock();

StoryBlock Episode5UseBlock();
StoryBlock Episode5ClickBlock();
StoryBlock Episode5EntryBlock();

StoryBlock Episode6UseBlock();
StoryBlock Episode6ClickBlock();
StoryBlock Episode6EntryBlock();

StoryBlock Episode7UseBlock();
StoryBlock Episode7ClickBlock();
StoryBlock Episode7EntryBlock();

// The steps of `first`, then those of `second`.
std::vector<StoryAction> Joined(std::vector<StoryAction> first, const std::vector<StoryAction>& second);

// A stone of the cyclops's cave clicked: it flies to the lowest free place.
void StoneReaction(StoryEngine& engine, StoryWorld& world, const StoryEvent& event);
// A mirror of the altar clicked on the ground: it flies to its place on the altar.
void MirrorReaction(StoryEngine& engine, StoryWorld& world, const StoryEvent& event);
// The names the two reactions key on, for the key audit.
std::vector<StoryKey> StoneReactionKeys();
std::vector<StoryKey> MirrorReactionKeys();
// A letter of the altar clicked: it flies to its place, and the twelfth moves the tomb.
void LetterReaction(StoryEngine& engine, StoryWorld& world, const StoryEvent& event);
std::vector<StoryKey> LetterReactionKeys();

// The seconds an image flies from one object's position to the other's, at 650 pixels a second.
float FlightSeconds(const CDrawableObject& from, const CDrawableObject& to);

} // namespace Ember
