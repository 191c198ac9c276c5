// The program entry: the game runs until its window closes.
#include "framework/AppConstants.h"
#include "game/GameApp.h"
#include "media/AppMediaServices.h"
#include "minigames/MinigameKinds.h"
#include "scene/GameEntry.h"
#include "scenes/shell/GameSceneServices.h"
#include "scenes/CloseUpDialogMaker.h"
#include "scenes/CutSceneBoard.h"
#include "scenes/HOBoard.h"
#include "scenes/WalkBoard.h"
#include "story/StoryReactions.h"

#include <memory>

int main() {
    // The product name is fixed before anything works out the per-user folder from it.
    Ember::gProductName = u"Kaldoran";
    Ember::InstallAppMedia();
    Ember::InstallGameSceneServices();
    Ember::RegisterHOBoard();
    Ember::RegisterWalkBoard();
    Ember::InstallStory();
    Ember::RegisterCutSceneBoard();
    Ember::RegisterCloseUpDialogs();
    Ember::RegisterMinigameBoards();
    return Ember::RunGame(std::make_unique<Ember::CGameApp>());
}
