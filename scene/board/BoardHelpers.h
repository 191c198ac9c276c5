#pragma once
// Small helpers that the board base, its objects and the scene kinds share.
#include "framework/Color.h"

#include <string>

namespace Ember {

class CBaseBoard;
class CTransfertZone;

// The cursor kinds of the game's cursor set that boards switch between.
constexpr int kCursorPointer = 0;
constexpr int kCursorPointerDisabled = 1;

// The board the game shows now, when it is a scene board; null otherwise.
CBaseBoard* CurrentBoard();

// Plays a sound once, unlooped at full volume; an empty path plays nothing.
void PlayOnce(const std::string& sound);

// White with the given opacity, held between 0 and 255.
Color White(float alpha);

// A sound or music path that the game's data names, or empty when it would leave the data
// (the resolver logs the refusal).
std::string DataSoundPath(const std::string& path);

// How often the current player's world has changed so far (0 without a player): a click whose
// answer changed it worked, whatever item was in hand.
int CountWorldChanges();

// The story's answer to a click on a zone that takes no items. A held item used there that neither
// the zone (`zoneText`) nor the story's answer has a word for, and that the story left in the hand,
// is refused with one of the board's remarks; a zone that leads somewhere needs none, and neither
// does a click that changed the player's world (the item went along with a click that works).
void ClickZoneThatTakesNoItems(CTransfertZone& zone, std::string& held, const std::u16string& zoneText);

} // namespace Ember
