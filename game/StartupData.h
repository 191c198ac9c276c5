#pragma once
// The data files that ship with the game and are read at start-up or when a player is selected:
// the tuning values of "data/game_settings.xml", the item catalogue of "data/items_descs.xml",
// the image lists of the episodes and the pass-level hint lists. The values land in process-wide
// tables that boards, dialogs and the story read. The game application runs these readers; a
// file that does not load is skipped and every value keeps its built-in default.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/PassLevelBaseHint.h"
#include "game/WorldRecords.h"

namespace Ember {

class CUserProfile;
class CXmlNode;

// The values of "data/game_settings.xml" with their built-in defaults.
struct GameSettings {
    int ambient_sounds_volume = 100;
    // Developer switches: off unless the data turns them on, so that a missing or broken
    // settings file never opens them to players.
    bool cheats_can_be_enabled = false;
    // The player name that switches the developer cheat mode on (when cheats are allowed). A
    // setting rather than a name built into the program, so that a build whose players might
    // pick the built-in name can reserve another; without the setting it is the usual one.
    std::string cheats_player_name = "wizards";
    int options_checker_x_shift = 0;
    int ho_names_start_draw_y = 671;
    int ho_names_draw_y_step = 30;
    float hint_time_casual = 10.0f;
    float hint_time_advanced = 30.0f;
    bool load_all_resources = false;
    bool show_splashes = true;
    bool have_more_games = false;
    bool can_enable_f5 = false;
    float time_from_active_zones_blink = 15.0f;
    float fly_hint_speed = 6.5f;
    float scip_mini_game_time_casual = 120.0f;
    float scip_mini_game_time_advanced = 250.0f;
};

extern GameSettings gGameSettings;
// Copied into every new player's disabled objects.
extern std::vector<DisabledObject> gDefaultDisabledObjects;
// Item name -> catalogue entry.
extern std::map<std::string, InventoryItem> gItemCatalogue;
// The name of the first catalogue item, in name order, whose needed parts include the part;
// empty when none does.
std::string FindItemNameByPart(const std::string& part);
// "ep_1" .. "ep_7" -> image names of that episode.
extern std::map<std::string, std::set<std::string>> gEpisodeImageLists;
// The animation files that the episode load screen will load.
extern std::vector<std::string> gEpisodeAnimationFiles;
// Every pass-level hint, in file order, episode 1 first.
extern std::vector<std::unique_ptr<CPassLevelBaseHint>> gPassLevelHints;
// The first pass-level hint, in list order, that is enabled and belongs to the current episode;
// null when none does.
CPassLevelBaseHint* FindFirstEnabledHint();
// "ep_1" .. "ep_7" -> names of the hints of that episode's file.
extern std::map<std::string, std::set<std::string>> gEpisodeHintNames;
// The hint recharge time and minigame skip time of the current player's difficulty.
extern float gCurrentHintTime;
extern float gCurrentSkipTime;

void LoadGameSettings();
// Sets the current hint and skip times from the player's difficulty; nothing without a player.
void ApplyDifficulty(const CUserProfile* user);
void LoadItemDescriptions();
void LoadEpisodeImageLists();
void LoadImageList(std::string_view path);
void UnloadEpisodeImages(const std::string& episode);
// Walks a folder depth-first for ".anm" files: lists them for the episode load screen, or
// loads each into the animation cache at once.
void ScanAnimations(const std::string& folder, bool preloadOnly);
// Rebuilds the hint lists from the seven hint files and drops the hints the player has used up.
void LoadHints(const CUserProfile* user);
void LoadHintFile(std::string_view path);
// "ep_N" for the first N = 1..7 whose "epN" occurs in the path; empty when none.
std::string GetEpisodeOfHintFile(std::string_view path);
bool IsHintInCurrentEpisode(const std::string& hintName);
// The first of "ep_1" .. "ep_7" that occurs in the path; empty when none.
std::string GetEpisodeOfPath(std::string_view path);

// Back to the built-in defaults and empty tables.
void ResetStartupData();

} // namespace Ember
