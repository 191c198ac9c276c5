#pragma once
// The fishing of the second episode: the frame around FishingLine. The rod bends with the line's
// tension about its butt, the float drifts and bobs on the waves and sinks in its cells at a bite,
// the line runs red with the strain from the rod's tip to the float, the reel's sound swells while
// the line is strained, and a break or a catch ends in a black fade. Caught fish fly to their
// places on the bank and stay counted in the player's profile.
#include "minigames/FishingLine.h"
#include "minigames/MinigameBoard.h"

#include <memory>
#include <string>

namespace Ember {

class CMeshAnimation;

class CFishingBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 21;
    static constexpr const char* kStoryFlag = "raw_fish_ep2_enabled";
    static constexpr const char* kCaughtFlag = "fishes_ep2_catching";
    static constexpr const char* kDropAnimation = "data/animations/ep_2/riverside/fishing_rod_drop.anm";
    static constexpr const char* kCatchAnimation = "data/animations/ep_2/riverside/fishing_rod_catch.anm";
    static constexpr const char* kBreakAnimation = "data/animations/ep_2/riverside/fishing_rod_break.anm";
    static constexpr const char* kDriftAnimation = "data/animations/ep_2/riverside/float_stay.anm";
    static constexpr const char* kReelSound = "sounds/ep_2/fishing_minigame/fishing_minigame_1";
    static constexpr const char* kBreakSound = "sounds/ep_2/fishing_minigame/fishing_minigame_2";

    explicit CFishingBoard(const std::string& levelPath);
    ~CFishingBoard() override;

    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;

    const FishingLine& GetLine() const { return mLine; }
    // The rod's tip, where the line starts: vertex 0 of its animation's mesh.
    CVector2 LineStart() const;
    // The float's end of the line.
    CVector2 LineEnd() const;

protected:
    // The fish still in the water are landed at once, so that a skip leaves what catching them
    // does: their count and their pictures by the basket.
    void SkipPuzzle() override;

private:
    void ApplyStoryState();
    void Cast();
    FishingLine::FloatCells ReadFloat() const;
    CVector2 Drift() const;
    void Apply(const FishingLine::Events& events);
    void Catch();
    bool IsLeftButtonDown() const;

    FishingLine mLine;
    CDrawableObject* mRod = nullptr;
    CDrawableObject* mFloat = nullptr;
    std::unique_ptr<CMeshAnimation> mFloatDrift;
    int mReelChannel = -1;
};

} // namespace Ember
