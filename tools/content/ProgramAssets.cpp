/*
 * Holds the table of asset paths that the game's code asks for by name, and checks a list of
 * written files against such a table. ProgramAssetPaths gives all the rows, AskedAssetsOf narrows
 * them to the episodes a tree was made with, and MissingAssets turns each asset without a matching
 * file into a sentence for the reader. The narrowing belongs before the check, since rows of an
 * episode left out of the tree would otherwise be reported as missing. The constant table is the
 * only thing kept between calls; the rest works on its arguments.
 */
#include "tools/content/ContentTree.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace contentgen {

namespace {

// Both sides of a lookup in MissingAssets go through this, the written paths and the asked ones;
// lowering just one of them would make names with capitals fail to match. The string is taken by
// value, so the caller keeps its own spelling for messages.
std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values other than EOF, and a plain
    // char above 127 can be negative.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    // The count is cut to the length of the string, so a string shorter than the prefix simply
    // compares unequal: "images" doesn't start with "images/". No length test is needed first, and
    // an empty string is fine.
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The names the engine tries for a path its code asks for: a picture without its extension is
// looked for as JPEG, PNG, TGA, BMP and JPEG 2000; a sound or a track with none as Ogg, then WAV.
std::vector<std::string> NamesTried(const std::string& path) {
    // The empty ending stands for the path exactly as asked, so a name that already carries its
    // extension matches itself. Paths outside the three folders below get no other ending, which
    // is why the animation rows of the table must spell out ".anm" in full.
    std::vector<std::string> endings = {""};
    // The prefixes are compared in lower case, so the path has to be lowered before it comes here,
    // as MissingAssets does. A capital in the folder's name would leave just the bare path to try.
    if (StartsWith(path, "images/"))
        endings = {"", ".jpg", ".png", ".tga", ".bmp", ".jpf", ".jp2", ".j2k"};
    else if (StartsWith(path, "sounds/") || StartsWith(path, "music/"))
        endings = {"", ".ogg", ".wav"};
    std::vector<std::string> names;
    // Example: "images/ps" gives eight names, from "images/ps" and "images/ps.jpg" to
    // "images/ps.j2k", and a path under "sounds/" gives three. The order doesn't affect the check,
    // which is content with one of them being present.
    for (const std::string& ending : endings)
        names.push_back(path + ending);
    return names;
}

// The word that opens a message about a missing asset. It is given the path in the table's own
// spelling, not the lowered one, so a row has to write its leading folder in lower case to be
// called a picture or a sound. The results are string literals, so the pointer stays good after
// the call.
const char* KindOf(const std::string& path) {
    if (StartsWith(path, "images/")) return "picture";
    if (StartsWith(path, "sounds/") || StartsWith(path, "music/")) return "sound";
    // The length test comes first because size() - 4 is unsigned and would wrap round for a
    // shorter path.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".anm") == 0) return "animation";
    // Animation folders end up here as well: "data/animations/" doesn't end in ".anm", so a
    // message calls it a file.
    return "file";
}

} // namespace

// A row is a path, the source file that asks for it, and optionally the pieces that complete the
// path. The form of the path decides how MissingAssets judges it: a trailing slash asks for a
// folder with something in it, pieces ask for one file each, and anything else asks for one file.
// Nothing removes duplicates, and a file may be asked for twice: "stay_polyphem_body.anm" has its
// own row and is also a piece of "stay_polyphem_", so its absence gives two messages, each naming
// its own asker. Nothing searches by the sort order; it just sets the order of the messages.
const std::vector<AskedAsset>& ProgramAssetPaths() {
    // Sorted by path; a stem the code completes lists the endings it puts after it.
    static const std::vector<AskedAsset> assets = {
        {"data/animations/", "scenes/shell/EpisodeLoadScreen.cpp"},
        {"data/animations/bad_clicks.anm", "scene/board/BaseBoardDimmers.cpp"},
        {"data/animations/collect.anm", "scene/board/ItemFlight.cpp"},
        {"data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/", "story/Episode1UseTable.cpp"},
        {"data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/lid_1_opening.anm",
         "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/lid_2_opening.anm",
         "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/lid_3_opening.anm",
         "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship/hoplite_head_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship/hoplite_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_left_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_right_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship_inside/agamemnon_ring_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship_inside/agamemnon_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/agamemnon_ship_inside/get_agamemnon_ring.anm", "story/Episode1ClickTable.cpp"},
        {"data/animations/ep_1/agamemnon_ship_tent/cork.anm", "story/CombineInSceneTable.cpp"},
        {"data/animations/ep_1/building_yard/carpenters_hand.anm", "scene/animation/MeshAnimation.cpp"},
        {"data/animations/ep_1/building_yard/instruments_contours.anm", "story/Episode1UseTable.cpp"},
        {"data/animations/ep_1/dialog_with_athena/kaldori_band_take_scroll.anm", "scenes/CutScenePhrase.cpp"},
        {"data/animations/ep_1/dialog_with_athena/kaldori_hair_take_scroll.anm", "scenes/CutScenePhrase.cpp"},
        {"data/animations/ep_1/dialog_with_athena/kaldori_hand_take_scroll.anm", "scenes/CutScenePhrase.cpp"},
        {"data/animations/ep_1/dialog_with_athena/kaldori_take_scroll.anm", "scenes/CutScenePhrase.cpp"},
        {"data/animations/ep_1/greeks_camp/bung_1_wind.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/greeks_camp/parus_2_wind.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/greeks_camp/parus_3_wind.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/greeks_camp/parus_4_wind.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/greeks_camp/parus_5_wind.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/greeks_camp/parus_big_wind.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_1/greeks_camp/snast_1_wind.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_2/cyclops_cave/", "story/LevelEvents.cpp"},
        {"data/animations/ep_2/cyclops_cave/stay_polyphem_",
         "story/CutSceneSetUpTable.cpp",
         {"legs.anm", "right_hand.anm", "head.anm", "body.anm", "left_hand.anm"}},
        {"data/animations/ep_2/cyclops_cave/stay_polyphem_body.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_2/cyclops_cave/stay_polyphem_head.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_2/cyclops_cave/stay_polyphem_left_hand.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_2/cyclops_cave/stay_polyphem_legs.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_2/cyclops_cave/stay_polyphem_right_hand.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_2/entrance_to_cave/knocker_hammer.anm", "story/Episode2ClickTable.cpp"},
        {"data/animations/ep_2/flute_mini_game/note_0.anm", "minigames/FluteMiniGameBoard.h"},
        {"data/animations/ep_2/riverside/fishing_rod_break.anm", "minigames/FishingBoard.h"},
        {"data/animations/ep_2/riverside/fishing_rod_catch.anm", "scene/board/DrawableObject.cpp"},
        {"data/animations/ep_2/riverside/fishing_rod_drop.anm", "minigames/FishingBoard.h"},
        {"data/animations/ep_2/riverside/float_stay.anm", "minigames/FishingBoard.h"},
        {"data/animations/ep_2/riverside/osier_falling.anm", "story/Episode2UseTable.cpp"},
        {"data/animations/ep_2/riverside/use_borning_torch.anm", "story/Episode2UseTable.cpp"},
        {"data/animations/ep_2/suspension_bridge/ring_cutting.anm", "story/Episode2UseTable.cpp"},
        {"data/animations/ep_2/suspension_bridge/ring_falling.anm", "story/Episode2ClickTable.cpp"},
        {"data/animations/ep_3/before_fountain/take_web.anm", "story/Episode3UseTable.cpp"},
        {"data/animations/ep_4/canyon/camera.anm", "story/Episode4ClickTable.cpp"},
        {"data/animations/ep_4/dialog_with_circ_on_enter/circ_face_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_4/forest/bone_droping.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_5/aids_altar/altar_shake.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_5/aids_temple/broken_eye.anm", "story/Episode5UseTable.cpp"},
        {"data/animations/ep_5/aids_temple/cerberus_angry.anm", "story/Episode5ClickTable.cpp"},
        {"data/animations/ep_5/aids_temple/cerberus_stay.anm", "story/Episode5ClickTable.cpp"},
        {"data/animations/ep_5/aids_temple_doors_minigame/sybol_scale.anm",
         "minigames/AidsTempleDoorsBoard.cpp"},
        {"data/animations/ep_5/path_to_altar/camera.anm", "story/Episode5ClickTable.cpp"},
        {"data/animations/ep_6/distillery/roof_burning_falling.anm", "story/Episode6ClickTable.cpp"},
        {"data/animations/ep_6/distillery/roof_fire_falling.anm", "story/Episode6ClickTable.cpp"},
        {"data/animations/ep_6/hidding_place/door_left.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_6/hidding_place/door_right.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_6/riverside/tree_cut.anm", "story/Episode6UseTable.cpp"},
        {"data/animations/ep_6/waterfall/frog_click.anm", "story/Episode6ClickTable.cpp"},
        {"data/animations/ep_6/waterfall/frog_lips_click.anm", "story/Episode6ClickTable.cpp"},
        {"data/animations/ep_6/waterfall/frog_zob_click.anm", "story/Episode6ClickTable.cpp"},
        {"data/animations/ep_6/waterfall/god_speak.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/ep_7/itaka_coast/beehive_falling.anm", "story/Episode7ClickTable.cpp"},
        {"data/animations/ep_7/itaka_coast/beehive_hit.anm", "minigames/BowMiniGameBoard.cpp"},
        {"data/animations/ep_7/itaka_coast/boats_increase_dialog/boats_lock.anm",
         "story/Episode7UseTable.cpp"},
        {"data/animations/ep_7/kitchen/door_increase_dialog/key.anm", "story/Episode7UseTable.cpp"},
        {"data/animations/ep_7/penelopes_room/key_broken.anm", "story/Episode7ClickTable.cpp"},
        {"data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm", "story/EpisodeKeys.cpp"},
        {"data/animations/hint.anm", "scene/hints/HintHud.cpp"},
        {"data/animations/level_pass_hint.anm", "scene/hints/PassLevelHintController.cpp"},
        {"data/animations/level_pass_item.anm", "scenes/WalkBoardHints.cpp"},
        {"data/animations/task_added.anm", "scene/board/BaseBoardHelp.cpp"},
        {"data/animations/task_complited.anm", "scene/board/BaseBoardHelp.cpp"},
        {"data/animations/wrong_use.anm", "scene/board/ItemFlight.cpp"},
        {"images/ep_1/athena_roll_puzzle/arrows", "minigames/FragmentPuzzle.h"},
        {"images/ep_1/build_horse/", "minigames/HorseStages.h"},
        {"images/ep_1/building_yard/", "story/EpisodeScripts.cpp"},
        {"images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks", "scene/board/BaseBoardHelp.cpp"},
        {"images/ep_1/troy_day/tutorial", "scenes/WalkBoard.cpp"},
        {"images/ep_2/flute_mini_game/", "minigames/FluteMiniGameBoard.cpp"},
        {"images/ep_3/helios_keys_minigame/button_off", "minigames/HeliosKeysBoard.cpp"},
        {"images/ep_3/helios_keys_minigame/button_on", "minigames/HeliosKeysBoard.cpp"},
        {"images/ep_4/circ_table_minigame/", "scenes/CircTableMinigame.cpp"},
        {"images/ep_4/circe_doors_minigame/selection", "minigames/CirceDoorsBoard.cpp"},
        {"images/ep_4/repair_fountain_minigame/move", "minigames/RepairFountainBoard.cpp"},
        {"images/ep_4/repair_fountain_minigame/rotate", "minigames/RepairFountainBoard.cpp"},
        {"images/ep_5/aids_altar_minigame/", "minigames/AidsAltarBoard.cpp"},
        {"images/ep_5/aids_temple_doors_minigame/", "minigames/AidsTempleDoorsBoard.cpp"},
        {"images/ep_5/untangle_minigame/", "minigames/UntangleBoard.cpp"},
        {"images/ep_6/distillery_inside/candle_burning_ep6", "story/Episode6UseTable.cpp"},
        {"images/ep_6/trianglesMinigame/", "minigames/TrianglesMinigameBoard.cpp"},
        {"images/ep_7/bow_minigame/bow_sight", "minigames/BowMiniGameBoard.cpp"},
        {"images/interface/cursors/eye", "game/GameApp.cpp"},
        {"images/interface/cursors/hand", "game/GameApp.cpp"},
        {"images/interface/cursors/magnifier", "game/GameApp.cpp"},
        {"images/interface/cursors/move_down", "game/GameApp.cpp"},
        {"images/interface/cursors/move_left", "game/GameApp.cpp"},
        {"images/interface/cursors/move_left_down", "game/GameApp.cpp"},
        {"images/interface/cursors/move_right", "game/GameApp.cpp"},
        {"images/interface/cursors/move_right_down", "game/GameApp.cpp"},
        {"images/interface/cursors/move_up", "game/GameApp.cpp"},
        {"images/interface/cursors/pointer", "game/GameApp.cpp"},
        {"images/interface/cursors/pointer_disabled", "game/GameApp.cpp"},
        {"images/interface/cursors/pointer_hide", "game/GameApp.cpp"},
        {"images/interface/cursors/query", "game/GameApp.cpp"},
        {"images/interface/cursors/use", "game/GameApp.cpp"},
        {"images/interface/cut_scenes/", "scenes/CutSceneBoard.cpp"},
        {"images/interface/cut_scenes/button_skip", "scenes/CutSceneBoard.cpp"},
        {"images/interface/cut_scenes/item_back", "scenes/CutSceneBoard.cpp"},
        {"images/interface/dialogs/found_item/button_ok", "game/DialogFade.cpp"},
        {"images/interface/dialogs/found_item/button_ok_over", "game/DialogFade.cpp"},
        {"images/interface/dialogs/found_item/found_item", "scene/board/BaseBoardHelp.cpp"},
        {"images/interface/dialogs/help/help", "scene/board/BaseBoardHelp.cpp"},
        {"images/interface/dialogs/help/help_big", "scene/board/BaseBoardHelp.cpp"},
        {"images/interface/dialogs/increase/button_close", "scenes/CloseUpDialog.cpp"},
        {"images/interface/dialogs/increase/button_skip", "scenes/CloseUpDialog.cpp"},
        {"images/interface/dialogs/increase/button_skip_back", "scenes/CloseUpDialog.cpp"},
        {"images/interface/dialogs/increase/button_skip_disabled", "scenes/CloseUpDialog.cpp"},
        {"images/interface/dialogs/increase/over", "scene/board/BaseBoardOperations.cpp"},
        {"images/interface/dialogs/select_difficulty/", "game/SelectDifficultyDialog.cpp"},
        {"images/interface/dialogs/select_difficulty/select_difficulty", "game/GameApp.cpp"},
        {"images/interface/hud/", "minigames/MinigameBoard.cpp"},
        {"images/interface/hud/button_hint", "scene/hints/HintHud.cpp"},
        {"images/interface/hud/button_hint_over", "scene/hints/HintHud.cpp"},
        {"images/interface/hud/button_how_play", "minigames/CardsBoard.cpp"},
        {"images/interface/hud/button_how_play_over", "minigames/CardsBoard.cpp"},
        {"images/interface/hud/button_left", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_left_down", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_left_over", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_right", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_right_down", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_right_over", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_to_menu", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_to_menu_clicked", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/button_to_menu_over", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/feater", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/gorgone_ayes", "scene/hints/HintHud.cpp"},
        {"images/interface/hud/helmet", "scenes/HOBoard.cpp"},
        {"images/interface/hud/help_line_back", "scene/board/BaseBoardHelp.cpp"},
        {"images/interface/hud/help_line_back_big", "scene/board/BaseBoardHelp.cpp"},
        {"images/interface/hud/help_line_back_super_big", "scene/board/BaseBoardHelp.cpp"},
        {"images/interface/hud/hint_reloading", "game/GameImageCache.cpp"},
        {"images/interface/hud/hud_back", "scenes/HOBoard.cpp"},
        {"images/interface/hud/hud_back_hiddenobjscenes_panel", "scenes/HOBoard.cpp"},
        {"images/interface/hud/hud_back_walk_board_items_panel", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/item_back", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/line", "game/HudBars.cpp", {"_left", "_middle", "_right"}},
        {"images/interface/hud/locked", "scene/board/BaseBoard.cpp"},
        {"images/interface/hud/scroll", "scene/hints/HintHud.cpp"},
        {"images/interface/hud/scroll_over", "scene/hints/HintHud.cpp"},
        {"images/interface/hud/text_back", "game/HudBars.cpp", {"_left", "_middle", "_right"}},
        {"images/interface/hud/unlocked", "scene/board/BaseBoard.cpp"},
        {"images/interface/items_icons/", "game/FoundItemDialog.cpp"},
        {"images/interface/load_screen/progress_center", "scenes/shell/LoadScreen.cpp"},
        {"images/interface/load_screen/progress_left", "scenes/shell/LoadScreen.cpp"},
        {"images/interface/load_screen/progress_right", "scenes/shell/LoadScreen.cpp"},
        {"images/interface/main_menu/button", "scenes/shell/MainMenu.cpp"},
        {"images/interface/more_games/background", "scenes/shell/GameShellDialogs.cpp"},
        {"images/interface/more_games/button_back", "scenes/shell/MoreGamesDialog.cpp"},
        {"images/interface/more_games/button_back_down", "scenes/shell/MoreGamesDialog.cpp"},
        {"images/interface/more_games/button_back_over", "scenes/shell/MoreGamesDialog.cpp"},
        {"images/interface/options_dialog/", "game/OptionsDialog.cpp"},
        {"images/interface/options_dialog/options_menu", "game/GameApp.cpp"},
        {"images/interface/options_dialog/options_menu_2", "game/GameApp.cpp"},
        {"images/interface/user_manager/change_player", "game/GameApp.cpp"},
        {"images/interface/user_manager/delete_player", "game/GameApp.cpp"},
        {"images/interface/user_manager/new_player", "game/GameApp.cpp"},
        {"images/interface/user_manager/select_line", "game/UserManagerDialog.cpp"},
        {"images/interface/user_manager/slider", "game/UserManagerDialog.cpp"},
        {"images/no_image", "game/GameApp.cpp"},
        {"images/ps", "scene/board/DrawableObject.cpp"},
        {"sounds/ep_1/building_yard/build_horse_parts", "story/EpisodeKeys.cpp"},
        {"sounds/ep_1/building_yard/knife_sharpening_1", "scene/animation/MeshAnimation.cpp"},
        {"sounds/ep_1/cards/click", "minigames/CardsBoard.h"},
        {"sounds/ep_1/cards/click_on_two_right", "minigames/CardsBoard.h"},
        {"sounds/ep_1/greeks_camp/fire_fireplace", "story/Episode1ClickTable.cpp"},
        {"sounds/ep_1/greeks_camp/move_objects_1", "scenes/IncreaseDialog.cpp"},
        {"sounds/ep_1/greeks_camp/move_objects_2", "scenes/IncreaseDialog.cpp"},
        {"sounds/ep_1/greeks_camp/use_flint", "story/Episode1UseTable.cpp"},
        {"sounds/ep_1/greeks_camp/wind", "scenes/CutScenePhrase.cpp"},
        {"sounds/ep_1/kaldoras_tent/chest_lid_close", "scenes/ChestMinigame.cpp"},
        {"sounds/ep_1/ship/to_luggage_increase_dialog/rusted_lock", "story/Episode1ClickTable.cpp"},
        {"sounds/ep_1/troy_day/chest_lid_change_symbol", "scenes/ChestMinigame.cpp"},
        {"sounds/ep_1/troy_day/chest_lid_opened", "scenes/ChestMinigame.cpp"},
        {"sounds/ep_2/cyclops_cave/snoring", "story/Episode2ClickTable.cpp"},
        {"sounds/ep_2/cyclops_cave/use_rump_wine_on_jeroboam", "story/Episode2UseTable.cpp"},
        {"sounds/ep_2/entrance_to_cave/crow1", "story/Episode2ClickTable.cpp"},
        {"sounds/ep_2/entrance_to_cave/crow2", "story/LevelEvents.cpp"},
        {"sounds/ep_2/fishing_minigame/fishing_minigame_1", "minigames/FishingBoard.h"},
        {"sounds/ep_2/fishing_minigame/fishing_minigame_2", "minigames/FishingBoard.h"},
        {"sounds/ep_2/fishing_minigame/rod_catch", "scene/board/DrawableObject.cpp"},
        {"sounds/ep_2/flute_mini_game/flute_mini_game_",
         "minigames/FluteMiniGameBoard.cpp",
         {"1", "2", "3", "4"}},
        {"sounds/ep_2/flute_mini_game/flute_mini_game_5", "minigames/FluteMiniGameBoard.h"},
        {"sounds/ep_2/riverside/fire_fireplace", "story/Episode2ClickTable.cpp"},
        {"sounds/ep_2/riverside/fish_jump_end_1", "scene/board/DrawableObjectUpdate.cpp"},
        {"sounds/ep_2/riverside/fish_jump_end_2", "scene/board/DrawableObjectUpdate.cpp"},
        {"sounds/ep_2/riverside/fish_jump_start_1", "scene/board/DrawableObjectUpdate.cpp"},
        {"sounds/ep_2/riverside/fish_jump_start_2", "scene/board/DrawableObjectUpdate.cpp"},
        {"sounds/ep_3/altar/open_doors", "story/Episode3ClickTable.cpp"},
        {"sounds/ep_3/before_fontain/open_hiding_place", "story/Episode3UseTable.cpp"},
        {"sounds/ep_3/enter_to_temple/open_door", "story/Episode3ClickTable.cpp"},
        {"sounds/ep_3/enter_to_temple/snake", "story/Episode3ClickTable.cpp"},
        {"sounds/ep_3/fountain/use_goat", "story/Episode3ClickTable.cpp"},
        {"sounds/ep_3/helios_keys_minigame/helios_keys_minigame",
         "minigames/HeliosKeysBoard.cpp",
         {"_on", "_3", "_off"}},
        {"sounds/ep_3/mirrors_minigame/skrip1", "minigames/MirrorsBoard.cpp"},
        {"sounds/ep_3/open_doors_minigame/complete", "minigames/OpenDoorsBoard.cpp"},
        {"sounds/ep_3/open_doors_minigame/rock1", "minigames/DoorRings.h"},
        {"sounds/ep_3/open_doors_minigame/rock2", "minigames/DoorRings.h"},
        {"sounds/ep_3/open_doors_minigame/shelchok", "minigames/OpenDoorsBoard.cpp"},
        {"sounds/ep_3/steps_to_temple/falling_steps", "story/Episode3UseTable.cpp"},
        {"sounds/ep_4/canyon/rockfall", "story/Episode4ClickTable.cpp"},
        {"sounds/ep_4/circ_palace/lion", "story/Episode4ClickTable.cpp"},
        {"sounds/ep_4/circ_palace/lion_1", "story/Episode4ClickTable.cpp"},
        {"sounds/ep_4/circ_palace/monkey_steals_bone", "story/EpisodeKeys.cpp"},
        {"sounds/ep_4/circ_table_minigame/move_1", "scenes/CircTableMinigame.cpp"},
        {"sounds/ep_4/circ_table_minigame/move_2", "scenes/CircTableMinigame.cpp"},
        {"sounds/ep_4/circe_doors_minigame/move_1", "minigames/CirceDoorsBoard.cpp"},
        {"sounds/ep_4/circe_doors_minigame/move_2", "minigames/CirceDoorsBoard.cpp"},
        {"sounds/ep_4/coast/digg_sand", "scenes/IncreaseDialog.cpp"},
        {"sounds/ep_4/coast/digg_sand_1", "scenes/IncreaseDialog.cpp"},
        {"sounds/ep_4/forest/creek", "story/Episode4ClickTable.cpp"},
        {"sounds/ep_4/palace_inside/to_use_jug_wine_ep4", "story/Episode6UseTable.cpp"},
        {"sounds/ep_4/repair_fontan_minigame/moving_piece", "minigames/RepairFountainBoard.cpp"},
        {"sounds/ep_4/repair_fontan_minigame/piece_on_right_place", "minigames/RepairFountainBoard.cpp"},
        {"sounds/ep_4/repair_ship_minigame/hammering", "minigames/RepairShipBoard.cpp"},
        {"sounds/ep_4/repair_ship_minigame/place_part", "minigames/RepairShipBoard.cpp"},
        {"sounds/ep_4/repair_ship_minigame/take_part", "minigames/RepairShipBoard.cpp"},
        {"sounds/ep_5/aids_altar/tumba_move", "story/Episode5ClickTable.cpp"},
        {"sounds/ep_5/aids_altar_after_minigame", "story/EpisodeKeys.cpp"},
        {"sounds/ep_5/aids_altar_minigame/", "minigames/AidsAltarBoard.cpp"},
        {"sounds/ep_5/aids_temple_doors_minigame/", "minigames/AidsTempleDoorsBoard.cpp"},
        {"sounds/ep_5/dialog_with_tiresiy_after_minigame", "story/Episode5ClickTable.cpp"},
        {"sounds/ep_6/distillery/fire", "story/Episode6ClickTable.cpp"},
        {"sounds/ep_6/distillery/use_pack_of_dry_grass_ep6", "story/Episode6UseTable.cpp"},
        {"sounds/ep_6/distillery_inside/roof_fire", "story/Episode6ClickTable.cpp"},
        {"sounds/ep_6/distillery_inside/use_press_with_lever", "story/Episode6ClickTable.cpp"},
        {"sounds/ep_6/distillery_inside/vines_drop", "story/Episode6ClickTable.cpp"},
        {"sounds/ep_6/distillery_mini_game/", "minigames/DistilleryBoard.cpp"},
        {"sounds/ep_6/trianglesminigame/", "minigames/TrianglesMinigameBoard.cpp"},
        {"sounds/ep_6/waterfall/frog1", "story/Episode6ClickTable.cpp"},
        {"sounds/ep_7/bow_minigame/", "minigames/BowMiniGameBoard.cpp"},
        {"sounds/ep_7/itaka_coast/bees", "story/Episode7ClickTable.cpp"},
        {"sounds/ep_7/kaldoras_house/dog_growl", "story/EpisodeKeys.cpp"},
        {"sounds/ep_7/keys_minigame/", "minigames/KeysBoard.cpp"},
        {"sounds/game_sounds/build_horse_click_right", "minigames/HorseStages.h"},
        {"sounds/game_sounds/build_horse_click_wrong", "minigames/HorseStages.h"},
        {"sounds/game_sounds/button_click", "game/DialogFade.cpp"},
        {"sounds/game_sounds/button_enter", "game/DialogFade.cpp"},
        {"sounds/game_sounds/game_click", "scenes/WalkBoardInput.cpp"},
        {"sounds/game_sounds/hint_recharged", "scene/board/BaseBoard.cpp"},
        {"sounds/game_sounds/ho_click_right", "scenes/HOBoardInput.cpp"},
        {"sounds/game_sounds/ho_click_wrong", "scenes/HOBoardInput.cpp"},
        {"sounds/game_sounds/penalty_click", "scene/board/BaseBoardDimmers.cpp"},
        {"sounds/game_sounds/scroll", "scene/board/BaseBoardHelp.cpp"},
        {"sounds/game_sounds/take_tool_from_toolbar", "scenes/WalkBoardInput.cpp"},
        {"sounds/game_sounds/xo_end_fly", "scene/board/BaseBoardHelp.cpp"},
    };
    return assets;
}

// Whole strings are compared, so the written paths must be relative to the root of the tree and
// use forward slashes, as the table does. An empty list of asked rows gives an empty result, while
// an empty list of written files makes each asked row report what it lacks.
std::vector<std::string> MissingAssets(const std::vector<std::string>& written,
                                       const std::vector<AskedAsset>& asked) {
    // The kit finds a file whatever the case of its name.
    std::set<std::string> files;
    // An ordered set rather than a hashed one, because the folder test below depends on paths with
    // the same beginning lying side by side. Two written paths that differ only in case become one
    // entry.
    for (const std::string& path : written)
        files.insert(Lower(path));
    // Paths that begin with the folder sort directly from the folder's own name onwards, so
    // looking at the first entry not below it is enough. Example: with no files in
    // "images/ep_1/build_horse/", the search may stop at something in
    // "images/ep_1/building_yard/", and the prefix test then turns it down. The trailing slash is
    // part of the prefix, so a folder whose name merely starts the same way can't answer for this
    // one.
    auto inFolder = [&files](const std::string& folder) {
        const auto next = files.lower_bound(folder);
        // The end test has to come first: when the folder sorts after all the files there is no
        // entry to read.
        return next != files.end() && StartsWith(*next, folder);
    };
    // Expects a lowered path, since the set holds lowered names and count looks for an exact
    // match.
    auto there = [&files](const std::string& path) {
        // The names are kept in a variable so that both iterators of the search belong to the same
        // vector; calling NamesTried once for each end would pair iterators of two different ones.
        const std::vector<std::string> names = NamesTried(path);
        return std::any_of(names.begin(), names.end(),
                           [&files](const std::string& n) { return files.count(n) > 0; });
    };
    std::vector<std::string> missing;
    for (const AskedAsset& a : asked) {
        // Used for looking up only. What goes into the message is built from a.path, so
        // "images/ep_6/trianglesMinigame/" is searched for in lower case but reported with its
        // capital, as the asking code spells it.
        const std::string path = Lower(a.path);
        // Collects what this one row lacks, in the table's spelling: at most one entry for a
        // folder or a plain path, and up to one for each piece of a stem.
        std::vector<std::string> lacking;
        // The empty test protects back(), which is undefined on an empty string. The slash is
        // looked at before the pieces, so a path that ends in one is judged as a folder and its
        // pieces, if it had some, would not be read.
        if (!path.empty() && path.back() == '/') {
            // A single file at whatever depth below is enough. The row can't say which files the
            // code will build names for in that folder, so a folder that is only partly filled
            // passes here.
            if (!inFolder(path)) lacking.push_back(a.path);
        } else if (a.pieces.empty()) {
            // A row without pieces is one file: either the path as it stands or, for pictures,
            // sounds and music, the path with one of the engine's endings.
            if (!there(path)) lacking.push_back(a.path);
        } else {
            // Each piece is judged alone, so a stem with one of three files gone gives one message
            // and not three. The piece is joined on before the endings are tried:
            // "images/interface/hud/line" with "_left" looks for "images/interface/hud/line_left",
            // then the same with ".jpg" and so on. Pieces of an animation stem, such as
            // "legs.anm", carry their extension themselves because no ending is tried for them.
            for (const std::string& piece : a.pieces)
                if (!there(path + Lower(piece))) lacking.push_back(a.path + piece);
        }
        // The loop's path hides the lowered one above on purpose of spelling: here it is the asset
        // as the table writes it. A finished message reads "picture
        // images/interface/hud/line_left, which game/HudBars.cpp names, is missing from the tree".
        // KindOf returns a plain character pointer, so it is made a std::string first; the joining
        // with + needs a string on one side.
        for (const std::string& path : lacking)
            missing.push_back(std::string(KindOf(path)) + " " + path + ", which " + a.who +
                              " names, is missing from the tree");
    }
    // Empty when nothing is lacking. Otherwise the messages follow the order of the asked rows
    // and, within a row, the order of its pieces.
    return missing;
}

// Copies the rows that apply to a tree made with the given episodes, in the table's order, ready
// to be handed to MissingAssets. The table itself stays whole, so calls with different lists don't
// affect each other.
std::vector<AskedAsset> AskedAssetsOf(const EpisodeList& episodes) {
    std::vector<AskedAsset> asked;
    for (const AskedAsset& a : ProgramAssetPaths()) {
        // Finds the first folder whose name starts with "ep_". The leading slash keeps file names
        // out of it: the "_ep6" at the end of "candle_burning_ep6" is no match, and that row is
        // tied to its episode by its "/ep_6/" folder. A path with no such folder, like
        // "data/animations/hint.anm", belongs to no episode and is kept for each tree, even one
        // made with an empty list.
        const size_t at = a.path.find("/ep_");
        // Makes sure there is a character after the four of "/ep_" before it is read as the
        // number.
        if (at != std::string::npos && at + 4 < a.path.size()) {
            // In "images/ep_1/build_horse/" the match is at 6, so the character at 10 is read, and
            // '1' - '0' gives 1. One digit is read, which covers the table's episodes 1 to 7; a
            // longer number would need more than this.
            const int number = a.path[at + 4] - '0';
            // A tree made with a stand-in for an episode holds none of that episode's own files.
            const episodes::Episode* described = episodes::FindEpisode(episodes::Episodes(), number);
            if (std::find(episodes.begin(), episodes.end(), described) == episodes.end()) continue;
        }
        asked.push_back(a);
    }
    return asked;
}

} // namespace contentgen
