#pragma once
// The animal identification of episode 4, played like a hidden-object scene: one icon in the HUD
// shows the animal wanted now; a click on that animal in the crowded picture fades it away and
// brings the next icon; after the last the puzzle is solved. In the advanced difficulty other
// single clicks count towards the wrong-click penalty. The hint flies to the wanted animal.
#include "minigames/AnimalQueue.h"
#include "minigames/MinigameHudBoard.h"

#include <memory>
#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;

class CIdentificationBoard : public CMinigameHudBoard {
public:
    static constexpr int kBoardType = 19;

    explicit CIdentificationBoard(const std::string& levelPath);

    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;

    const AnimalQueue& GetQueue() const { return *mQueue; }
    const std::vector<CDrawableObject*>& GetIconObjects() const { return mIcons; }

protected:
    HintTarget ChooseHintTarget() override;

private:
    // The story's state the board sets up on the first entry.
    void SetUpStoryOnce();
    void ShowNextIcon();

    std::vector<CDrawableObject*> mIcons;
    std::unique_ptr<AnimalQueue> mQueue;
};

} // namespace Ember
