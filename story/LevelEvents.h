#pragma once
// The story's events that time brings rather than a click: an animation passing a frame or
// ending, the screen fader coming to rest, a flag an earlier reaction left in the profile. The
// board calls Update once per update step; eight levels have events, every other level none.
// Nothing is remembered here: the flags and objects the events change keep them from running
// again, except for the crows, which take turns for as long as the level is shown.
#include <functional>
#include <vector>

#include "story/EpisodeKeys.h"

namespace Ember {

class CBaseBoard;
class EpisodeScripts;
class StoryEngine;
class StoryWorld;
struct StoryAction;

class LevelEvents {
public:
    // `random(x)` draws a number from 0 to x; the game's is RandomFloat.
    LevelEvents(StoryWorld& world, StoryEngine& engine, EpisodeScripts& scripts,
                std::function<float(float)> random = {});

    void Update(CBaseBoard& board);

    // The names the events of an episode's levels key on, for the key audit of episodes 4 and 5;
    // empty for the others.
    static std::vector<StoryKey> KeysOf(int episode);

private:
    void DialogWithAthena(CBaseBoard& board);
    void DialogWithCyclops(CBaseBoard& board);
    void EnterTemple(CBaseBoard& board);
    void EntranceToCave(CBaseBoard& board);
    void AltarAfterMinigame(CBaseBoard& board);
    void Forest(CBaseBoard& board);
    void CircePalace(CBaseBoard& board);
    void PalaceInside(CBaseBoard& board);

    // A step of the story's vocabulary with `board` as the row's board and the board shown as
    // the one for sounds, input blocks and level changes.
    void Perform(const StoryAction& action, CBaseBoard& board);

    StoryWorld& mWorld;
    StoryEngine& mEngine;
    EpisodeScripts& mScripts;
    std::function<float(float)> mRandom;
};

} // namespace Ember
