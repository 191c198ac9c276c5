// The demo's hidden-object scene of the game's own content, played with scripted clicks on its
// real pictures (hit by their solid pixels): in through the gatehouse door, every object of the
// list found, the found item given through the found-item dialog, and back in the gatehouse with
// the item in the toolbar.
#include "framework/PathUtil.h"
#include "game/GameApp.h"
#include "game/GameImageCache.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "kit/KWindow.h"
#include "media/AppMediaServices.h"
#include "media/EmberImage.h"
#include "scene/GameEntry.h"
#include "scenes/WalkBoard.h"
#include "scenes/shell/GameSceneServices.h"
#include "tests/scene/DemoGameSupport.h"
#include "tests/scenes/HOBoardTestSupport.h"
#include "tests/scenes/SolidPoint.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

namespace ho_board_demo_test {

using ::testing::Contains;
using ::testing::Not;

const char* const kGatehouse = "data/levels/demo/gatehouse/gatehouse.xml";
const char* const kStoreroom = "data/levels/demo/storeroom/storeroom.xml";

// The game's pictures as the game's image cache loads them, hit masks included.
class ContentHost : public hudtest::HudHost {
public:
    explicit ContentHost(scenetest::Log& log) : HudHost(log) {}
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        requested.push_back(path);
        return cache.GetImage(path, fallback, hitMask);
    }
    const Ember::HitMask* GetHitMask(const std::string& key) override { return cache.GetHitMask(key); }
    Ember::CGameImageCache cache;
};

// Stands in for the story's reaction to the found item, which moves the game on to the board's
// next level.
class MovingOnStory : public scenetest::RecordingStory {
public:
    explicit MovingOnStory(scenetest::Log& log) : RecordingStory(log) {}
    void QuestItemTaken(const std::string& name, Ember::WorldBoard* board) override {
        log.push_back("quest item taken " + name);
        if (auto* taken = dynamic_cast<Ember::CBaseBoard*>(board)) taken->GoToNextLevel();
    }
};

class WalkBoard : public Ember::CWalkBoard {
public:
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CWalkBoard::CWalkBoard;
};

class HOBoardDemoTest : public hotest::HOBoardTest {
protected:
    HOBoardDemoTest() : contentHost(log), movingOn(log) {
        kit::SetDataRoot(testsupport::ContentRoot());
        Ember::SetWorldHost(&contentHost);
        Ember::SetBoardStory(&movingOn);
        Ember::gItemCatalogue["rope"] = hudtest::Item("rope");
        Ember::gItemCatalogue["rope"].haveParts.clear();
        profile.SetFlag("ho_help_was_found", "");
        profile.SetFlag("tutorial_was_shown", "yes");
    }
    ~HOBoardDemoTest() override { Ember::SetWorldHost(&hudHost); }

    template <class Board> void Attach(Board& board) {
        board.Resize(0, 0, 1024, 768);
        manager.AddWidget(&board);
        contentHost.board = &board;
    }
    template <class Board> void Detach(std::unique_ptr<Board>& board) {
        manager.RemoveWidget(board.get());
        contentHost.board = nullptr;
        board.reset();
    }
    void MoveTo(Ember::CBaseBoard& board, int x, int y) {
        manager.OnMouseMove(x, y);
        Ember::gLastMouseX = x;
        Ember::gLastMouseY = y;
        board.MouseMove(x, y);
    }
    // A solid pixel of the object nearest to its middle, on the screen.
    static std::pair<int, int> SolidPoint(const Ember::CDrawableObject& object) {
        EXPECT_NE(object.hitMask, nullptr) << object.GetName();
        return scenetest::SolidPoint(object);
    }

    ContentHost contentHost;
    MovingOnStory movingOn;
};

TEST_F(HOBoardDemoTest, TheStoreroomIsPlayedToItsEndAndTheRopeComesBackToTheGatehouse) {
    // Through the gatehouse door.
    auto gatehouse = std::make_unique<WalkBoard>(kGatehouse);
    Attach(*gatehouse);
    gatehouse->Update();
    MoveTo(*gatehouse, 900, 400);
    gatehouse->Update();
    gatehouse->MouseDown(900, 400, 1);
    ASSERT_EQ(gatehouse->mPendingLevelPath, kStoreroom);
    Detach(gatehouse);

    auto board = std::make_unique<hotest::TestHOBoard>(kStoreroom);
    Attach(*board);
    // The first visit explains the scene after a second.
    for (int i = 0; i < 200 && !Logged("make help dialog 4509"); ++i)
        board->Update();
    ASSERT_TRUE(Logged("make help dialog 4509"));
    CloseDialog(Ember::CBaseBoard::kHelpDialog);
    ASSERT_EQ(board->GetWantedObjects().size(), 8u);
    EXPECT_THAT(log, Contains("acquire emitter help_particles"));

    // A click on the clutter is no find.
    const Ember::CDrawableObject* barrel = board->FindObject("barrel");
    ASSERT_NE(barrel, nullptr);
    const auto [bx, by] = SolidPoint(*barrel);
    log.clear();
    Click(*board, bx, by);
    EXPECT_TRUE(Logged("sound sounds/game_sounds/ho_click_wrong once 100"));
    EXPECT_EQ(board->CountFlyingItems(), 0);

    for (const char* name : {"jug", "horseshoe", "candle_1", "candle_2", "dagger", "coin"}) {
        Ember::CDrawableObject* object = board->FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        const auto [x, y] = SolidPoint(*object);
        Click(*board, x, y);
        ASSERT_EQ(board->CountFlyingItems(), 1) << name << " at " << x << "," << y;
        Land(*board);
        EXPECT_FALSE(object->IsVisible()) << name;
    }
    auto find = [&](const char* name) {
        Ember::CDrawableObject* object = board->FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return;
        const auto [x, y] = SolidPoint(*object);
        Click(*board, x, y);
        ASSERT_EQ(board->CountFlyingItems(), 1) << name << " at " << x << "," << y;
        Land(*board);
    };
    // The thimble shows once the sewing box's lid is thrown back.
    const auto [boxX, boxY] = SolidPoint(*board->FindObject("sewing_box"));
    Click(*board, boxX, boxY);
    EXPECT_EQ(board->CountFlyingItems(), 0) << "the box is no find";
    find("thimble");
    // A click on the jar's zone opens it (this run's story only records it); the bead is found
    // after.
    Click(*board, 735, 120);
    board->Update();
    EXPECT_TRUE(profile.WasZoneDisabled(kStoreroom, "open_saffron_jar"));
    find("amber_bead");
    // The oil flask is taken up and poured into the dry lamp's zone.
    const auto [flaskX, flaskY] = SolidPoint(*board->FindObject("oil_flask"));
    Click(*board, flaskX, flaskY);
    Click(*board, 930, 585);
    EXPECT_FALSE(board->FindObject("oil_flask")->IsVisible());
    board->Update();
    find("lit_lamp");
    for (const Ember::WantedObject& line : board->GetWantedObjects())
        EXPECT_TRUE(line.completed);

    log.clear();
    Update(*board, 30);
    ASSERT_TRUE(Logged("make found item dialog rope 8345 fly"));
    ASSERT_NE(manager.GetDialog(Ember::CBaseBoard::kFoundItemDialog), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "make found item dialog rope 8345 fly"), 1);

    // The dialog's OK sends the rope's icon to the toolbar and closes.
    Ember::EmberImage* icon = contentHost.GetImage("images/interface/items_icons/rope", false, false);
    ASSERT_NE(icon, nullptr);
    CloseDialog(Ember::CBaseBoard::kFoundItemDialog);
    board->FlyImageToToolbar(icon, 512.0f, 384.0f, 0.0f, true, true);
    for (int i = 0; i < 2000 && !profile.IsItemComplete("rope"); ++i)
        board->Update();
    ASSERT_TRUE(profile.IsItemComplete("rope"));
    EXPECT_TRUE(Logged("quest item taken rope"));
    EXPECT_EQ(board->mPendingLevelPath, kGatehouse);
    Detach(board);
    EXPECT_EQ(profile.GetHOBoardState(kStoreroom), nullptr) << "the held found item ends the saved scene";

    // Back in the gatehouse the rope waits in the toolbar.
    gatehouse = std::make_unique<WalkBoard>(kGatehouse);
    Attach(*gatehouse);
    // The hidden HUD comes up under the cursor at its lock button.
    MoveTo(*gatehouse, 510, 760);
    Update(*gatehouse, 60);
    ASSERT_EQ(gatehouse->GetHudOffset(), 0.0f);
    const Ember::CVector2 slot = gatehouse->GetToolbarSlotPosition(0);
    MoveTo(*gatehouse, static_cast<int>(slot.x), static_cast<int>(slot.y));
    gatehouse->MouseDown(static_cast<int>(slot.x), static_cast<int>(slot.y), 1);
    EXPECT_EQ(gatehouse->GetHeldItemName(), "rope");
    Detach(gatehouse);
}

// What the game saw in the storeroom, kept past the application's deletion.
struct StoreroomRun {
    size_t reloadFramesBefore = 0;
    size_t reloadFramesWithBoard = 0;
    int framesOfScene = 0;
    uint32_t shelfJugPixel = 0;
    uint32_t emptyWallPixel = 0;
    uint32_t panelPixel = 0;
    bool jugLineStruck = false;
    bool hintInFlight = false;
};

// The game as the program runs it, sent into the storeroom from its first board. The jug is found
// and a hint is sent off, and a frame of the scene is kept as a picture.
class StoreroomGame : public Ember::CGameApp {
public:
    StoreroomGame(StoreroomRun& run, testsupport::FakeClock& clock) : run(run), clock(clock) {}

protected:
    void FlipScreen() override {
        // The particle effects follow the clock: a frame of the game takes its 10 ms.
        clock.advance(10);
        Ember::WorldBoard* current = GetCurrentBoard();
        if (current != nullptr && !entered) {
            entered = true;
            run.reloadFramesBefore = Ember::gHintReloadFrames.size();
            ChangeLevel(kStoreroom);
        }
        auto* board = dynamic_cast<Ember::CHOBoard*>(current);
        if (board != nullptr) {
            ++run.framesOfScene;
            if (run.framesOfScene == 1) run.reloadFramesWithBoard = Ember::gHintReloadFrames.size();
            if (run.framesOfScene == 2) board->ObjectFound(board->FindObject("jug"));
            if (run.framesOfScene == kHintFrame) board->UseHint();
            if (run.framesOfScene == kShotFrame) {
                testsupport::SaveScreenshot(*GetWindow(), "kaldoran-ho-demo.png");
                testsupport::ReadBack frame(*GetWindow());
                run.shelfJugPixel = frame.At(590, 175);
                run.emptyWallPixel = frame.At(300, 100);
                run.panelPixel = frame.At(512, 745);
                run.jugLineStruck = board->GetWantedObjects().front().completed;
                run.hintInFlight = !board->GetHintFlights().empty();
                KWindow::postQuitRequest();
            }
        }
        Ember::CGameApp::FlipScreen();
    }

private:
    static constexpr int kHintFrame = 285;
    static constexpr int kShotFrame = 300;
    StoreroomRun& run;
    testsupport::FakeClock& clock;
    bool entered = false;
};

TEST(HOBoardGameTest, TheGameShowsTheStoreroomWithItsListAndPreparesTheHintFrames) {
    scenetest::DemoGameRun game;
    Ember::RegisterHOBoard();

    StoreroomRun run;
    EXPECT_EQ(Ember::RunGame(std::make_unique<StoreroomGame>(run, game.clock)), 0);

    EXPECT_EQ(run.reloadFramesBefore, 0u);
    EXPECT_EQ(run.reloadFramesWithBoard, static_cast<size_t>(Ember::CGameImageCache::kHintReloadFrameCount))
        << "the scene prepares the hint recharge frames";
    ASSERT_EQ(run.framesOfScene, 300);
    EXPECT_TRUE(run.jugLineStruck);
    EXPECT_TRUE(run.hintInFlight);
    // The jug has flown off its shelf; the wall and the list's panel show.
    EXPECT_NE(run.shelfJugPixel & 0x00FFFFFFu, 0x00AA542Cu);
    EXPECT_NE(run.emptyWallPixel & 0x00FFFFFFu, 0u);
    EXPECT_NE(run.panelPixel & 0x00FFFFFFu, 0u);
}

} // namespace ho_board_demo_test
