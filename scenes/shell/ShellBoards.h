#pragma once
// Registers the game shell's boards (the splash screens, the main menu and the two load screens)
// in the level-type table.
namespace Ember {

void RegisterShellBoards();

} // namespace Ember
