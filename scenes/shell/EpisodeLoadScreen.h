#pragma once
// The screen shown while a whole episode is preloaded (when the game settings ask for it): it
// loads every image of the episode's image list, then every animation file below the episode's
// animation folder, at most ten files between two frames so that the bar keeps moving, fills the
// object-list cache for the episode's levels, and then asks for the level the player is going to.
#include "scene/board/BaseBoard.h"
#include "scenes/shell/LoadScreen.h"

#include <cstdint>
#include <set>
#include <string>

namespace Ember {

class EmberImage;

class CEpisodeLoadScreen : public CBaseBoard {
public:
    static constexpr int kBoardType = 3;
    // Files loaded between two draws at most.
    static constexpr int kLoadsPerDraw = 10;

    explicit CEpisodeLoadScreen(const std::string& levelPath);

    void AddedToManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    int GetBoardType() const override { return kBoardType; }

    // The level to go to once everything is loaded.
    void SetTargetLevel(const std::string& level) override { mTargetLevel = level; }
    const std::string& GetTargetLevel() const { return mTargetLevel; }
    // The bar's fill, 0 to 1: an animation counts a fifth of an image.
    float Progress() const;

    // The object lists of the episode's levels, read into the cache as the screen is built.
    static const std::vector<std::string>& GetEpisodeObjectLists(const std::string& episode);

private:
    std::string mTargetLevel;
    const std::set<std::string>* mImageSet = nullptr;
    std::set<std::string>::const_iterator mImagePosition;
    bool mImagesDone = false;
    bool mNothingToLoad = false;
    ProgressBarImages mBar;
    int mImageTotal = 0;
    // Counts from 1, so the bar never shows quite empty.
    int mImagesLoaded = 1;
    int mAnimationTotal = 0;
    int mAnimationsLoaded = 0;
    uint32_t mStartTime = 0;
    int mLoadsSinceDraw = 0;
    bool mTargetAsked = false;
};

} // namespace Ember
