#pragma once
// The stand-in board for a level whose kind has no board class yet: it shows the level's
// background objects and nothing else, and Escape goes back to the main menu. It reports the
// level type it stands in for. Each kind's own board replaces it as that kind is registered.
#include "scene/board/BaseBoard.h"

namespace Ember {

class CPlainBoard : public CBaseBoard {
public:
    CPlainBoard(const std::string& levelPath, int boardType);

    int GetBoardType() const override { return mBoardType; }
    void KeyDown(int keyCode) override;

private:
    int mBoardType;
};

// Makes the plain board the level-type table's stand-in.
void RegisterPlainBoardStandIn();

} // namespace Ember
