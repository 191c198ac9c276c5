#pragma once
// The wooden horse of the first episode: the frame around HorseStages read from the level's
// "contours". The current outlines lie over the scene with their glow, the held part over
// everything; the skip button and the cheat key put every part in its place.
#include "minigames/HorseStages.h"
#include "minigames/MinigameBoard.h"

#include <memory>
#include <string>

namespace Ember {

class CBuildHorseBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 7;
    static constexpr int kStoryTask = 3703;

    explicit CBuildHorseBoard(const std::string& levelPath);
    ~CBuildHorseBoard() override;

    void Update() override;
    void Draw(Graphics& g) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void DrawObjectOverlay(Graphics& g, CDrawableObject* object) override;

    const HorseStages& GetStages() const { return *mStages; }

protected:
    void SkipPuzzle() override;
    void SolvePuzzle() override;

private:
    void LoadLevel();
    void SolveAll();

    std::unique_ptr<HorseStages> mStages;
};

} // namespace Ember
