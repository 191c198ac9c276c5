#pragma once
// The program's run of the game: the application's start-up, the particle library on the
// "particles" folder of the data, the first level, the main loop and the release at exit.
#include <memory>

namespace Ember {

class CGameApp;

// Configures the particle manager and loads every particle file for a screen of that size.
void StartParticles(int screenWidth, int screenHeight);
// The first level: the splash screens when the game settings ask for them, else the main menu.
const char* GetFirstLevel();
// Runs the game on the application and deletes it; the program's exit status: 1 when no game
// data was found, else 0.
int RunGame(std::unique_ptr<CGameApp> app);

} // namespace Ember
