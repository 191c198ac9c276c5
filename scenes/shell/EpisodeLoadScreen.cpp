/*
 * Spreads the preload of an episode over many frames. The constructor reads the object lists at
 * once and measures the remaining work; Update then walks the image set with an iterator and
 * afterwards eats the global animation list from its front. Each Draw renews the loading
 * allowance, so loading advances only as fast as the screen is drawn. When both sources are used
 * up Update asks for the target level a single time, so SetTargetLevel has to be called before
 * that.
 */
#include "scenes/shell/EpisodeLoadScreen.h"

#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "kit/KMiscTools.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/ObjectList.h"

#include <map>

namespace Ember {

namespace {

// The cursor kind that hides the cursor.
constexpr int kCursorHidden = 2;
// An animation weighs a fifth of an image on the bar.
constexpr int kAnimationsPerImage = 5;
constexpr float kBarX = 321.0f;
constexpr float kBarY = 695.0f;
constexpr float kBarWidth = 384.0f;

// Under "data/levels/", by episode.
const std::map<std::string, std::vector<std::string>> kEpisodeObjectLists = {
    {"ep_1",
     {"ep_1/start_cut_scene/start_cut_scene_background.xml",
      "ep_1/start_cut_scene/start_cut_scene_background_01.xml",
      "ep_1/start_cut_scene/start_cut_scene_background_02.xml",
      "ep_1/start_cut_scene/start_cut_scene_background_03.xml", "ep_1/troy_day/troy_day_background.xml",
      "ep_1/ship/ship_background.xml", "ep_1/kaldoras_tent/kaldoras_tent_background.xml",
      "ep_1/luggage_space/luggage_space_background.xml", "ep_1/greeks_camp/greeks_camp_background.xml",
      "ep_1/dialog_with_athena/dialog_with_athena_background.xml",
      "ep_1/building_yard/building_yard_background.xml", "ep_1/agamemnon_ship/agamemnon_ship_background.xml",
      "ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml", "ep_1/build_horse/build_horse.xml",
      "ep_1/canopy_hidden/canopy_hidden_background.xml", "ep_1/cards_minigame/cards_minigame.xml",
      "ep_1/athena_roll_puzzle/athena_roll_puzzle.xml", "ep_1/end_cut_scene/end_cut_scene_01_background.xml",
      "ep_1/end_cut_scene/end_cut_scene_03_background.xml"}},
    {"ep_2",
     {"ep_2/cyclops_cave/cyclops_cave_background.xml", "ep_2/cyclops_table/cyclops_table_background.xml",
      "ep_2/dialog_with_cyclop/dialog_with_cyclop_background.xml",
      "ep_2/dialog_with_cyclop_after_fish/dialog_with_cyclop_after_fish_background.xml",
      "ep_2/dialog_with_drunk_cyclop/dialog_with_drunk_cyclop_background.xml",
      "ep_2/end_cut_scene/end_cut_scene_background.xml",
      "ep_2/entrance_to_cave/entrance_to_cave_background.xml",
      "ep_2/fishing_mini_game/fishing_mini_game_background.xml",
      "ep_2/flute_mini_game/flute_mini_game_background.xml",
      "ep_2/repair_bridge/repair_bridge_background.xml", "ep_2/riverside/riverside_background.xml",
      "ep_2/shipwreck/shipwreck_background.xml", "ep_2/shipwreck_hos/shipwreck_hos_background.xml",
      "ep_2/suspension_bridge/suspension_bridge_background.xml"}},
    {"ep_3",
     {"ep_3/altar/altar_background.xml", "ep_3/altar_doors/altar_doors_background.xml",
      "ep_3/before_fontain/before_fontain_background.xml", "ep_3/camp/camp_background.xml",
      "ep_3/camp_hos/camp_hos_background.xml", "ep_3/enter_to_temple/enter_to_temple_background.xml",
      "ep_3/steps_to_temple/steps_to_temple_background.xml"}},
    {"ep_4",
     {"ep_4/canyon/canyon_background.xml", "ep_4/circ_palace/circ_palace_background.xml",
      "ep_4/circ_table/circ_table_background.xml", "ep_4/circ_wall/circ_wall_background.xml",
      "ep_4/coast/coast_background.xml", "ep_4/forest/forest_background.xml",
      "ep_4/palace_inside/palace_inside_background.xml", "ep_4/palm_glove/palm_glove_background.xml"}},
    {"ep_5",
     {"ep_5/aids_altar/aids_altar_background.xml", "ep_5/aids_temple/aids_temple_background.xml",
      "ep_5/aids_temple_doors/aids_temple_doors_background.xml", "ep_5/boat/boat_background.xml",
      "ep_5/path_to_altar/path_to_altar_background.xml", "ep_5/tiresius_room/tiresius_room_background.xml"}},
    {"ep_6",
     {"ep_6/distillery/distillery_background.xml", "ep_6/distillery_inside/distillery_inside_background.xml",
      "ep_6/eucalyptus_grove/eucalyptus_grove_background.xml",
      "ep_6/hidding_place/hidding_place_background.xml", "ep_6/riverside/riverside_background.xml",
      "ep_6/vineyard/vineyard_background.xml", "ep_6/waterfall/waterfall_background.xml"}},
    {"ep_7",
     {"ep_7/itaka_coast/itaka_coast_background.xml", "ep_7/kitchen/kitchen_background.xml",
      "ep_7/kaldoras_house/kaldoras_house_background.xml",
      "ep_7/penelopes_room/penelopes_room_background.xml"}},
};

// Kept in 32 unsigned bits: the subtraction in Update still gives the right elapsed time if the
// counter wraps once in between.
uint32_t NowMilliseconds() {
    return static_cast<uint32_t>(kit::GetMilliseconds());
}

} // namespace

// An unknown or empty episode gives a shared empty list, so the constructor's loop simply does
// nothing. The reference stays valid for the whole run, since both sources are static.
const std::vector<std::string>& CEpisodeLoadScreen::GetEpisodeObjectLists(const std::string& episode) {
    static const std::vector<std::string> kNone;
    auto it = kEpisodeObjectLists.find(episode);
    return it != kEpisodeObjectLists.end() ? it->second : kNone;
}

CEpisodeLoadScreen::CEpisodeLoadScreen(const std::string& levelPath) : CBaseBoard(levelPath) {
    // The level change has made the new episode current already. Without one (the level picker
    // can open this screen anywhere) there is nothing to preload: the episode's folder would be
    // the whole animation folder.
    const bool inEpisode = !gCurrentEpisode.empty();
    // The folder is scanned only if the global list is empty; a list that was filled earlier is
    // used as it stands.
    if (inEpisode && gEpisodeAnimationFiles.empty())
        ScanAnimations("data/animations/" + gCurrentEpisode, true);
    mBar = ProgressBarImages::Load();
    // Measured now, because Update shrinks the list while it loads and the bar needs the full
    // count.
    mAnimationTotal = static_cast<int>(gEpisodeAnimationFiles.size());
    LoadLevelBackground();

    auto images = inEpisode ? gEpisodeImageLists.find(gCurrentEpisode) : gEpisodeImageLists.end();
    // Without an image list the episode is not preloaded at all. The animations are dropped too,
    // so the first Update finds both sources finished and goes straight on to the target level.
    if (images == gEpisodeImageLists.end()) {
        mImagesDone = true;
        mNothingToLoad = true;
        gEpisodeAnimationFiles.clear();
    } else {
        // The pointer and the iterator refer into gEpisodeImageLists, so this episode's entry must
        // not be changed or removed while the screen is loading.
        mImageSet = &images->second;
        mImagePosition = mImageSet->begin();
        mImageTotal = static_cast<int>(mImageSet->size());
        // An empty set counts as finished from the start, which keeps Update from dereferencing
        // its end iterator.
        mImagesDone = mImagePosition == mImageSet->end();
    }

    // These lists are read in one go, outside the allowance per draw and without a share in the
    // bar.
    for (const std::string& list : GetEpisodeObjectLists(gCurrentEpisode))
        LoadObjectList("data/levels/" + list);
    // Set last, so the logged load time does not include the scan or the object lists.
    mStartTime = NowMilliseconds();
}

void CEpisodeLoadScreen::AddedToManager(WidgetManager* manager) {
    CBaseBoard::AddedToManager(manager);
    if (mMenuButton) mMenuButton->SetVisible(false);
}

// Loading waits until the screen fader is idle. When there is nothing to load that wait is
// skipped, and the level change can be asked for at once.
void CEpisodeLoadScreen::Update() {
    CBaseBoard::Update();
    MarkDirty();
    BoardShell& shell = GetBoardShell();
    shell.SetCursorKind(kCursorHidden);

    if (!mNothingToLoad && shell.IsScreenFaderIdle()) {
        // The allowance is spent, and Update does nothing more until Draw has set the counter back
        // to 0.
        if (mLoadsSinceDraw >= kLoadsPerDraw) return;
        WorldHost& host = GetWorldHost();
        // The episode's images stay cached only until the episode is left.
        host.BeginEpisodePreload();
        while (mLoadsSinceDraw < kLoadsPerDraw && !mImagesDone) {
            host.GetImage(*mImagePosition, true, true);
            ++mImagePosition;
            ++mImagesLoaded;
            ++mLoadsSinceDraw;
            // Checked after every step, so the iterator is never read at the end of the set.
            mImagesDone = mImagePosition == mImageSet->end();
        }
        host.EndEpisodePreload();
        // Animations start once the images are done, within the same allowance: if 3 images were
        // left, 7 animations can follow before the next draw.
        while (mLoadsSinceDraw < kLoadsPerDraw && mImagesDone && !gEpisodeAnimationFiles.empty()) {
            ++mAnimationsLoaded;
            // Building it leaves it in the animation cache.
            CMeshAnimation animation(gEpisodeAnimationFiles.front());
            // The list is consumed rather than indexed. Once empty it serves as the finished sign
            // below, and it also makes the constructor of a later screen scan its own episode's
            // folder.
            gEpisodeAnimationFiles.erase(gEpisodeAnimationFiles.begin());
            ++mLoadsSinceDraw;
        }
    }

    // Asked once: a refused target would otherwise be asked for, and logged, on every frame.
    if (gEpisodeAnimationFiles.empty() && mImagesDone && !IsLevelChangePending() && !mTargetAsked) {
        mTargetAsked = true;
        ChangeLevel(mTargetLevel, 0.0f);
        LogLine(
            StrFormat("Load time - %i seconds", static_cast<int>((NowMilliseconds() - mStartTime) / 1000)));
    }
}

// Both divisions drop the remainder, so the bar moves once per five animations. With 40 images and
// 50 animations the total is 10 + 40 = 50 and the bar starts at 1/50 = 0.02. Because the image
// count starts at 1, the end gives 51/50, which the clamp brings back to 1.
float CEpisodeLoadScreen::Progress() const {
    const int done = mAnimationsLoaded / kAnimationsPerImage + mImagesLoaded;
    const int total = mAnimationTotal / kAnimationsPerImage + mImageTotal;
    if (done == 0) return 0.0f;
    // Happens with no images and fewer than five animations, where the division below would be by
    // zero.
    if (total <= 0) return 1.0f;
    return Clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f);
}

void CEpisodeLoadScreen::Draw(Graphics& g) {
    // Renews the allowance: without this reset Update would stop after its first ten files.
    mLoadsSinceDraw = 0;
    CBaseBoard::Draw(g);
    // The fill is scaled to pixels, so a progress of 0.5 draws 192 of the 384.
    DrawThreePartBar(g, kBarX, kBarY, Progress() * kBarWidth, mBar.left, mBar.middle, mBar.right);
}

} // namespace Ember
