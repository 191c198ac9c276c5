#pragma once
// The story's longer moments that a table row cannot hold: characters that talk while clicked,
// the carpenter's turning head, the growling dog, the hiding place's doors and symbols, the tools
// of the building yard that end in the wooden horse, and Penelope turning to the player. The
// reaction tables call them by name. Unless a board is passed, they act on the board shown, and
// they skip every object that board lacks; the player's changes go through the story world.
#include <string>
#include <utility>
#include <vector>

#include "story/EpisodeKeys.h"

namespace Ember {

class CBaseBoard;
class StoryEngine;
class StoryWorld;
struct StoryAction;

class EpisodeScripts {
public:
    // Makes the scripts the engine's routines, by their names.
    EpisodeScripts(StoryWorld& world, StoryEngine& engine);

    void StartObjectAnimation(const std::string& object, const std::string& path, bool looped);

    void TalkHoplite();
    void TalkAgamemnon();
    void TalkCarpenter();
    void TalkCirce();
    void TalkGod(int playCount);
    void GrowlDog();

    void AnimateHidingPlaceDoors();
    void SetUpHidingPlaceSymbols();

    void SetUpBuildHorse();
    void PlaceToolAx();
    void PlaceToolSaw();
    void PlaceToolPlane();
    void PlaceToolHammer();

    // The names a routine keys on, for the episodes' key audit; empty for a routine whose
    // episode's table is still to come.
    static std::vector<StoryKey> KeysOf(const std::string& routine);

    void SetUpPenelope(CBaseBoard& board);
    void TalkPenelope(CBaseBoard& board, bool crying);

private:
    using Part = std::pair<std::string, std::string>;
    // The first part guards the talk: when its object already plays its talk, nothing happens.
    void Talk(const std::vector<Part>& parts);
    void PlaceTool(const std::string& tool, const std::string& hint);
    // A step of the story's vocabulary, acted out on the board shown.
    void Perform(const StoryAction& action);

    StoryWorld& mWorld;
    StoryEngine& mEngine;
};

} // namespace Ember
