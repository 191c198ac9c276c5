// The game application's level change over a data tree of its own, one level file per minigame
// word: a built kind opens its board, the others the stand-in board, each reporting its type.
#include "game/GameApp.h"

#include "framework/PathUtil.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/StartupData.h"
#include "kit/KFile.h"
#include "media/AppMediaServices.h"
#include "minigames/MinigameKinds.h"
#include "scenes/shell/GameSceneServices.h"
#include "scenes/shell/PlainBoard.h"
#include "tests/game/GameTestSupport.h"
#include "tests/minigames/MinigameTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace minigame_level_types_test {

constexpr int kProbeType = 24; // the cards board

class MinigameLevelTypesTest : public ::testing::Test, protected testsupport::HeadlessHome {
protected:
    // Everything changed here is shared by the whole process, so each old value is kept for the
    // destructor to put back.
    MinigameLevelTypesTest() {
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
        kit::SetDataRoot(root.path());
        previousMedia = Ember::SetAppMediaFactory([] { return std::make_unique<Ember::AppMediaServices>(); });
        Ember::InstallGameSceneServices();
        // Registering an empty factory returns the one it replaces. The kinds thus start without
        // boards, and those the test finds later come from RegisterMinigameBoards.
        for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds())
            saved[kind.type] = Ember::RegisterBoardKind(kind.type, {});
        // Swapped in before the test registers the boards, so that type 24 opens the probe and
        // shows that the registration uses the factory set here.
        savedProbe = Ember::SetMinigameFactory(kProbeType, [](const std::string& path) {
            auto* board = new minigametest::ProbeBoard(path, *Ember::FindMinigameKind(kProbeType));
            return Ember::MadeBoard{board, board};
        });
    }
    ~MinigameLevelTypesTest() override {
        // The application goes first, while the factories and the data root its board was made
        // with are still in place.
        app.reset();
        Ember::SetMinigameFactory(kProbeType, std::move(savedProbe));
        for (auto& [type, factory] : saved)
            Ember::RegisterBoardKind(type, std::move(factory));
        Ember::SetAppMediaFactory(std::move(previousMedia));
        Ember::ResetStartupData();
        kit::SetDataRoot(savedRoot);
        Ember::ResetFolderCachesForTesting();
    }

    testsupport::TempDir root;
    // Read by the member initializer, which runs before the constructor's body points the data
    // root at the temporary folder.
    std::string savedRoot = kit::GetDataRoot();
    Ember::AppMediaFactory previousMedia;
    std::map<int, Ember::BoardFactory> saved;
    Ember::BoardFactory savedProbe;
    std::unique_ptr<Ember::CGameApp> app;
};

TEST_F(MinigameLevelTypesTest, EveryWordBuildsItsKindOrTheStandIn) {
    ASSERT_EQ(Ember::GetMinigameKinds().size(), 21u);
    // The level files have to exist before the application starts and changes to them. Each holds
    // nothing but its type word.
    for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds())
        gametest::WriteFile(root.path() + "/data/levels/minigames/" + kind.word + ".xml",
                            std::string("<level level_type=\"") + kind.word + "\"/>");
    Ember::RegisterMinigameBoards();
    app = std::make_unique<Ember::CGameApp>();
    ASSERT_TRUE(app->Init());

    std::set<int> types;
    for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds()) {
        SCOPED_TRACE(kind.word);
        // The row's word is the level-type table's word of the same type.
        EXPECT_EQ(Ember::GetLevelTypeOfWord(kind.word), kind.type);
        types.insert(kind.type);
        const std::string path = std::string("data/levels/minigames/") + kind.word + ".xml";
        app->ChangeLevel(path);
        Ember::WorldBoard* board = app->GetCurrentBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->GetBoardType(), kind.type);
        EXPECT_TRUE(Ember::PathsEqual(board->GetLevelPath(), path));
        // The probe's type is asked about first, because its board must be exactly the swapped
        // one. Other kinds with a factory need only be some minigame board, and the rest get the
        // plain one.
        if (kind.type == kProbeType)
            EXPECT_NE(dynamic_cast<minigametest::ProbeBoard*>(board), nullptr);
        else if (kind.factory)
            EXPECT_NE(dynamic_cast<Ember::CMinigameBoard*>(board), nullptr);
        else
            EXPECT_NE(dynamic_cast<Ember::CPlainBoard*>(board), nullptr);
        // Clears out what the level change queued for deletion before the next one is opened.
        app->DeleteQueuedWidgets();
    }
    // Types 6 to 27 but the episode starter.
    EXPECT_EQ(*types.begin(), 6);
    // The set is sorted, so its ends are the lowest and highest type. 6 to 27 are 22 numbers, and
    // without the episode starter 21, the count asserted at the top.
    EXPECT_EQ(*types.rbegin(), 27);
    EXPECT_EQ(types.count(Ember::kBoardTypeEpisodeStarter), 0u);
}

} // namespace minigame_level_types_test
