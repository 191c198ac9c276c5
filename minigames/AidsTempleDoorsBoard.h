#pragma once
// The temple doors of episode 5: a row of symbols shows at the top, and the player clicks the
// same symbols carved on the doors, in any order; four rows open the doors. A found symbol lights
// up in the row with a flash on the door, the fire on the altar flares at each new row, and three
// quick wrong clicks in the advanced difficulty run the penalty cursor.
#include "minigames/MinigameBoard.h"
#include "minigames/SymbolStages.h"

#include <vector>

class MP_Emitter;

namespace Ember {

class CDrawableObject;

class CAidsTempleDoorsBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 12;
    static constexpr int kSolvedHelpText = 2201;

    explicit CAidsTempleDoorsBoard(const std::string& levelPath);

    void Update() override;
    void DrawOverlay(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;

    const SymbolStages& GetStages() const { return mStages; }
    // The row's symbols not yet found, and those found in this stage.
    const std::vector<CDrawableObject*>& GetWantedRow() const { return mWantedRow; }
    const std::vector<CDrawableObject*>& GetLitRow() const { return mLitRow; }
    MP_Emitter* GetFireEmitter() const { return mFireEmitter; }

protected:
    void StartStage();
    // The door symbol a click at the point means, or null.
    CDrawableObject* DoorSymbolAt(int x, int y) const;
    void Found(const std::string& symbol);

    SymbolStages mStages;
    std::vector<CDrawableObject*> mWantedRow;
    std::vector<CDrawableObject*> mLitRow;
    MP_Emitter* mFireEmitter = nullptr;
};

} // namespace Ember
