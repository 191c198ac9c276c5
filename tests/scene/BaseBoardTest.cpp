/*
 * Checks the level board end to end: what its constructor reads, the order of its update steps,
 * hover and picking, the camera, drawing and teardown. Fake objects, zones, walkers and sounds,
 * like the shell, write lines to one shared log, so a test clears the log, runs a call and
 * compares the exact sequence. MakeBoard attaches the board to the widget manager; tests that
 * build several boards remove each one before making the next. Camera, scroll and fade state lives
 * in globals that outlast a board, so tests seed them first and some put them back afterwards. The
 * drawing tests also compare pixels read back from an offscreen window.
 */
#include "scene/board/BaseBoard.h"

#include "scene/animation/AnimationCache.h"
#include "scene/animation/MeshAnimation.h"

#include "framework/Dialog.h"
#include "framework/Graphics.h"
#include "game/MyButton.h"
#include "kit/KInputEvent.h"
#include "kit/KWindow.h"
#include "tests/kit/HeldKey.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ReadBack.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace scenetest;
using Ember::Rect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace base_board_test {

// The lines of the log from the first one that starts with `first`.
Log From(const Log& log, const std::string& first) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. When no line matches, the iterator is the end and the result is an empty log,
    // which then fails the caller's ElementsAre instead of crashing.
    auto it =
        std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(first, 0) == 0; });
    return Log(it, log.end());
}

// ---- construction and destruction

TEST_F(BoardTest, ConstructionReadsSoundsMusicAndFadeSpeedOfTheLevelRoot) {
    // The file must be in place before MakeBoard, because the constructor reads it. The first path
    // mixes case and uses forward slashes so that the expected log line shows both being
    // normalised.
    WriteData("data/levels/test/sounds.xml", "<sounds volume='50'>"
                                             "<s path='Sounds/Ep_1/Wind' looped='1'/>"
                                             "<s path='sounds/ep_1/bird' min_wait='2' max_wait='2'/>"
                                             "</sounds>");
    // Starts capturing before the board exists, since the lines checked at the end are written by
    // the constructor itself.
    testsupport::LogCapture lines;
    auto board = MakeBoard("sounds='data/levels/test/sounds.xml' music='music/camp' fade_speed_mult='0.5'");

    EXPECT_FLOAT_EQ(Ember::gFadeSpeedMultiplier, 0.5f);
    // The fader starts fading in before the level file is read; the looped entry starts at once,
    // at its share of the ambient volume, before the music.
    EXPECT_THAT(log, ElementsAre("fade in", "sound sounds\\ep_1\\wind looped 50", "music music/camp looped"));
    // An assert rather than an expect: the lines below index the list and would read past its end
    // if an entry were lost.
    ASSERT_EQ(board->mLevelSounds.size(), 2u);
    EXPECT_EQ(board->mLevelSounds[0]->channel, 1);
    EXPECT_EQ(board->mLevelSounds[1]->path, "sounds\\ep_1\\bird");
    // With min_wait equal to max_wait the wait has only one possible value, so it can be compared
    // exactly.
    EXPECT_FLOAT_EQ(board->mLevelSounds[1]->nextWait, 2.0f);
    EXPECT_EQ(board->mToolbarSlots.size(), 25u);
    EXPECT_TRUE(lines.contains("Start level start ( CBaseBoard constructor )data/levels/test/test.xml"));
    EXPECT_TRUE(lines.contains("CBaseBoard constructor end"));
}

TEST_F(BoardTest, ALevelFileWithoutTheAttributesOrMissingLeavesFadeSpeedOneAndNoMusic) {
    // Only the plain file is written; the other path stays absent. Both must end in the same
    // defaults.
    for (const std::string level : {"data/levels/test/plain.xml", "data/levels/test/missing.xml"}) {
        if (level.find("plain") != std::string::npos) WriteData(level, "<level level_type='walking'/>");
        // Seeded with a value that is neither the default nor left by an earlier pass, so the 1
        // expected below can only come from the constructor.
        Ember::gFadeSpeedMultiplier = 3.0f;
        log.clear();
        // Built on the stack, so each pass destroys its board before the next one starts.
        TestBoard board(log, level);
        EXPECT_FLOAT_EQ(Ember::gFadeSpeedMultiplier, 1.0f) << level;
        EXPECT_THAT(log, ElementsAre("fade in")) << level;
        EXPECT_THAT(board.mLevelSounds, IsEmpty());
    }
}

// Both files hold a usable looped entry. The outer one shows that the path is refused rather than
// the file being absent or empty, and the inner one shows that the board does not fall back to a
// file of its own choice: either would add a sound and a log line.
TEST_F(BoardTest, ASoundsFileOutsideTheDataIsRefused) {
    dir.write("outside.xml", "<x><s path='a' looped='1'/></x>");
    WriteData("data/levels/test/sounds.xml", "<x><s path='a' looped='1'/></x>");
    testsupport::LogCapture lines;
    auto board = MakeBoard("sounds='../outside.xml'");
    EXPECT_THAT(board->mLevelSounds, IsEmpty());
    EXPECT_THAT(log, ElementsAre("fade in"));
    EXPECT_TRUE(
        lines.contains("ERROR : data path refused (absolute or outside the data folder): ../outside.xml"));
}

TEST_F(BoardTest, ConstructionResetsTheCameraAndPlacesTheFeatherOutsideIt) {
    // The camera globals get values unlike the defaults, as a board built after another level may
    // find them. The expected scale centre (512, 384) is half of the 1024 by 768 screen.
    Ember::gCameraOffset = {5, 6};
    Ember::gCameraScale = {2, 2};
    Ember::gCameraScaleCentre = {1, 1};
    // Unlike the camera, the toolbar scroll is carried over: the new board takes -3 from the
    // global. Update writes it back, which is how the scroll passes from one board to the next.
    Ember::gToolbarScroll = -3;
    auto board = MakeBoard();
    EXPECT_EQ(Ember::gCameraOffset, Ember::CVector2(0, 0));
    EXPECT_EQ(Ember::gCameraScale, Ember::CVector2(1, 1));
    EXPECT_EQ(Ember::gCameraScaleCentre, Ember::CVector2(512, 384));
    EXPECT_EQ(board->mToolbarScroll, -3);
    EXPECT_EQ(board->mFeather->centreX, 75.0f);
    EXPECT_EQ(board->mFeather->centreY, 690.0f);
    EXPECT_FALSE(board->mFeather->cameraZoomApplies);
    EXPECT_FALSE(board->mFeather->cameraOffsetApplies);
    EXPECT_EQ(board->mPenaltyCursor->imagePath, "images\\interface\\cursors\\pointer");
}

TEST_F(BoardTest, AdvancedFollowsTheCurrentPlayersDifficulty) {
    struct Case {
        bool withPlayer;
        std::string difficulty;
        bool advanced;
    } cases[] = {{false, "", false}, {true, "casual", false}, {true, "advanced", true}};
    // Having no player counts as not advanced, so the constructor has to cope with a null user.
    for (const Case& c : cases) {
        Ember::CUserProfile player(nullptr, u"p");
        player.SetDifficulty(c.difficulty);
        shell.user = c.withPlayer ? &player : nullptr;
        TestBoard board(log, "data/levels/none.xml");
        EXPECT_EQ(board.mAdvanced, c.advanced) << c.difficulty;
        // The shell holds a plain pointer to the local player, so it is cleared before the player
        // goes out of scope.
        shell.user = nullptr;
    }
}

TEST_F(BoardTest, DestructionReleasesEverythingItOwnsAndResetsTheCamera) {
    auto board = MakeBoard();
    board->Add(std::make_unique<FakeObject>(log, "rock", 1, Rect{0, 0, 10, 10}));
    board->mZones.push_back(std::make_unique<FakeZone>(log, "gate"));
    board->mWalkers.push_back(std::make_unique<FakeWalker>(log, "crab"));
    board->mLevelSounds.push_back(std::make_unique<FakeSound>(log, "wind"));
    // The emitters live on the stack and the board keeps only their addresses. Its destructor must
    // hand them back to the shell and not delete them.
    MP_Emitter sparks, smoke;
    board->mBoardParticles.push_back({&sparks, 0.0f, false});
    board->mBoardParticles.push_back({&smoke, 0.5f, true});
    board->StartCameraAnimation("data/animations/board_test_absent.anm");
    // 65.5 seconds is one minute and 5.5 seconds; the log line drops the fraction and pads the
    // seconds to two digits, giving 1:05.
    board->mPlayTime = 65.5f;
    Ember::gCameraOffset = {10, 20};
    Ember::gCameraScale = {2, 2};
    // Detaching comes before the log is cleared, so what follows holds only the lines of the
    // destructor.
    manager.RemoveWidget(board.get());
    EXPECT_EQ(manager.GetChildren().size(), 0u);
    log.clear();

    testsupport::LogCapture lines;
    // Resets the pointer by hand instead of leaving it to the end of the scope, because the log,
    // the emitters and the capture must still exist when the results are checked.
    board.reset();
    // The order is part of the check: sounds go first, then objects, zones and walkers, and the
    // particle emitters are released last.
    EXPECT_THAT(log, ElementsAre("delete sound wind", "delete rock", "delete zone gate", "delete walker crab",
                                 "release emitter", "release emitter"));
    EXPECT_THAT(shell.released, ElementsAre(&sparks, &smoke));
    EXPECT_EQ(Ember::gCameraOffset, Ember::CVector2(0, 0));
    EXPECT_EQ(Ember::gCameraScale, Ember::CVector2(1, 1));
    EXPECT_TRUE(lines.contains("End level data/levels/test/test.xml play time - 1:05"));
}

// ---- HUD buttons

TEST_F(BoardTest, TheHudButtonsLiveWhileTheBoardIsAttached) {
    // The images are registered before the board is built because the buttons take their size from
    // them: 120 by 60 becomes the menu button's rectangle, and the right arrow gets the width of
    // 30.
    host.images["images/interface/hud/button_to_menu"] = SolidImage(120, 60);
    host.images["images/interface/hud/button_right"] = SolidImage(30, 40);
    auto board = MakeBoard();
    Ember::CMyButton* menu = board->mMenuButton.get();
    Ember::CMyButton* right = board->mRightArrowButton.get();
    Ember::CMyButton* left = board->mLeftArrowButton.get();
    ASSERT_TRUE(menu && right && left);
    EXPECT_EQ(menu->GetId(), 0);
    EXPECT_EQ(right->GetId(), 100);
    EXPECT_EQ(left->GetId(), 101);
    // The buttons are children of the manager and so siblings of the board, which is why the board
    // has to add and remove them along with itself.
    for (Ember::CMyButton* b : {menu, right, left})
        EXPECT_EQ(b->GetParent(), &manager);

    EXPECT_EQ(menu->GetRect().x, 0);
    EXPECT_EQ(menu->GetRect().y, 595);
    EXPECT_EQ(menu->GetRect().width, 120);
    EXPECT_EQ(menu->GetRect().height, 60);
    EXPECT_EQ(menu->mLabel, u"text 30");
    EXPECT_EQ(menu->labelOffsetY, 10);
    // The inset rectangle is in screen coordinates: the button's corner (0, 595) moved by 40 and
    // 15.
    EXPECT_EQ(menu->GetInsetRect().x, 40);
    EXPECT_EQ(menu->GetInsetRect().y, 610);
    EXPECT_TRUE(menu->IsMouseVisible());
    EXPECT_FALSE(menu->ownerDrawn);
    // The arrows wait off screen and out of the mouse's reach; the toolbar draws them.
    EXPECT_EQ(right->GetRect().x, 1024);
    EXPECT_EQ(right->GetRect().y, 768);
    EXPECT_EQ(right->GetRect().width, 30);
    for (Ember::CMyButton* arrow : {right, left}) {
        EXPECT_FALSE(arrow->IsMouseVisible());
        EXPECT_TRUE(arrow->ownerDrawn);
    }

    // The board object is still alive after it is detached and still owns the buttons, so the
    // pointers taken above can be read to see that their parent is gone.
    manager.RemoveWidget(board.get());
    for (Ember::CMyButton* b : {menu, right, left})
        EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_TRUE(manager.GetChildren().empty());
}

// ---- update

TEST_F(BoardTest, UpdateRunsItsStepsInOrder) {
    auto board = MakeBoard();
    FakeObject* rock = board->Add(std::make_unique<FakeObject>(log, "rock", 1, Rect{0, 0, 10, 10}));
    FakeObject* tree = board->Add(std::make_unique<FakeObject>(log, "tree", 1, Rect{20, 0, 10, 10}));
    board->mWalkers.push_back(std::make_unique<FakeWalker>(log, "crab"));
    board->mLevelSounds.push_back(std::make_unique<FakeSound>(log, "wind"));
    board->mDelayedLevelPath = "data/levels/next.xml";
    // An update step lasts 0.01 seconds, so a delay of 0.005 is over within the first update.
    board->mDelayedLevelTime = 0.005f;
    // Exactly one step long: the block still shows the wait cursor in the first update and is gone
    // by the second.
    board->BlockInput(0.01f);
    // A second reason for the wait cursor, next to the input block. The two account for the two
    // "cursor 1" lines expected below.
    board->mBusyObjects.insert(tree);
    // Hovered on entry, but the input block clears it before the objects update, so the log has
    // "update rock" without the highlight.
    board->mHoveredObject = rock;
    log.clear();

    board->Update();
    EXPECT_THAT(log, ElementsAre("cursor 0", "fader update", "change level data/levels/next.xml 0",
                                 "cursor 1", "quest update", "walker update crab", "cursor 1",
                                 "sound update wind", "update rock", "update tree"));
    // The path is emptied once the change is requested, so the next update does not ask for it
    // again, as the second log below confirms.
    EXPECT_TRUE(board->mDelayedLevelPath.empty());
    EXPECT_EQ(board->mHoveredObject, nullptr);

    // The block ran out and nothing is busy: no cursor change after the first, and the hovered
    // zone's marked objects are highlighted.
    board->mBusyObjects.clear();
    Ember::CTransfertZone zone;
    zone.overObjects.insert(tree);
    // The board keeps a bare pointer to this local zone. It is set back to null straight after the
    // update, because the zone is destroyed before the board is.
    board->mHoveredZone = &zone;
    log.clear();
    board->Update();
    board->mHoveredZone = nullptr;
    EXPECT_THAT(log, ElementsAre("cursor 0", "fader update", "quest update", "walker update crab",
                                 "sound update wind", "update rock", "update tree highlighted"));
}

TEST_F(BoardTest, WithoutFocusOnlyTheCursorAndRedrawRequestRun) {
    auto board = MakeBoard();
    board->Add(std::make_unique<FakeObject>(log, "rock", 1, Rect{0, 0, 10, 10}));
    board->mDelayedLevelPath = "data/levels/next.xml";
    // The delay has already run out, so lack of focus is the only thing that holds the level
    // change back. The first update after focus returns carries it out.
    board->mDelayedLevelTime = 0.0f;
    board->BlockInput(1.0f);
    shell.focus = false;
    log.clear();
    board->Update();
    EXPECT_THAT(log, ElementsAre("cursor 0"));
    EXPECT_TRUE(board->IsDirty());
    EXPECT_EQ(board->mDelayedLevelPath, "data/levels/next.xml");
    // Play time stands still without focus, so time spent in another window does not count towards
    // the level.
    EXPECT_FLOAT_EQ(board->mPlayTime, 0.0f);
    shell.focus = true;
    board->Update();
    EXPECT_TRUE(board->mDelayedLevelPath.empty());
}

TEST_F(BoardTest, UpdateCopiesToolbarScrollAndMousePosition) {
    auto board = MakeBoard();
    // Changed on the board after construction, so the global can only reach -4 if Update copies it
    // out. The constructor reads the same global for the next board.
    board->mToolbarScroll = -4;
    manager.OnMouseMove(300, 200);
    board->Update();
    EXPECT_EQ(Ember::gToolbarScroll, -4);
    EXPECT_EQ(Ember::gLastMouseX, 300);
    EXPECT_EQ(Ember::gLastMouseY, 200);
}

TEST_F(BoardTest, BusyObjectsHoldTheCursorUntilTheirCellsEnd) {
    auto board = MakeBoard();
    FakeObject* door = board->Add(std::make_unique<FakeObject>(log, "door", 1, Rect{0, 0, 20, 10}));
    door->picture->SetRows(2);
    board->mBusyObjects.insert(door);
    // The mouse is over the door and the door is visible, yet it must not become hovered while it
    // is busy.
    manager.OnMouseMove(5, 5);
    board->MouseMove(5, 5);
    EXPECT_EQ(board->mHoveredObject, nullptr);
    Update(*board, 100);
    EXPECT_EQ(shell.cursorKind, 1);
    EXPECT_TRUE(door->IsVisible());

    // Finishing the cells makes the next update hide the door and take it off the busy list. The
    // cursor is read one update later, the first that begins with nothing busy.
    door->cellsFinished = true;
    board->Update();
    EXPECT_FALSE(door->IsVisible());
    EXPECT_TRUE(board->mBusyObjects.empty());
    board->Update();
    EXPECT_EQ(shell.cursorKind, 0);
}

TEST_F(BoardTest, TheHoverFollowsAnObjectMovingUnderAStillMouseWithinHalfASecond) {
    auto board = MakeBoard();
    FakeObject* bird = board->Add(std::make_unique<FakeObject>(log, "bird", 1, Rect{0, 0, 10, 10}));
    manager.OnMouseMove(105, 105);
    board->MouseMove(105, 105);
    EXPECT_EQ(board->mHoveredObject, nullptr);
    // The object moves but no mouse event follows, so only the board's own repeated pick inside
    // Update can find it.
    bird->SetPosition(105, 105);
    int steps = 0;
    // The limit of 100 keeps the loop from running forever if the pick never happens.
    while (board->mHoveredObject == nullptr && steps < 100) {
        board->Update();
        ++steps;
    }
    EXPECT_EQ(board->mHoveredObject, bird);
    // Half a second at 0.01 seconds a step is 50 updates. One step either way is allowed because
    // the time is summed in floats.
    EXPECT_GE(steps, 49);
    EXPECT_LE(steps, 51);
}

TEST_F(BoardTest, InputBlockClearsHoverShowsTheWaitCursorAndRunsOut) {
    auto board = MakeBoard();
    FakeObject* rock = board->Add(std::make_unique<FakeObject>(log, "rock", 1, Rect{0, 0, 10, 10}));
    board->BlockInput(2.0f);
    // The later call replaces the earlier one even though it is shorter. If the longer block were
    // kept, input would still be blocked after the 51 updates below.
    board->BlockInput(0.5f);
    EXPECT_TRUE(board->IsInputBlocked());
    board->MouseMove(5, 5);
    EXPECT_EQ(board->mHoveredObject, nullptr);
    // 49 steps make 0.49 seconds, just short of the block; the two further steps bring it to 0.51,
    // just past it.
    Update(*board, 49);
    EXPECT_TRUE(board->IsInputBlocked());
    EXPECT_EQ(shell.cursorKind, 1);
    Update(*board, 2);
    EXPECT_FALSE(board->IsInputBlocked());
    // The cursor returns to normal in the first update that starts unblocked, so one more is
    // needed here.
    board->Update();
    EXPECT_EQ(shell.cursorKind, 0);
    board->MouseMove(5, 5);
    EXPECT_EQ(board->mHoveredObject, rock);
}

// Each row opens one dialog over a hovered object and gives how many of the 60 updates still
// highlight it, whether the pending level change goes through, and whether the object is hovered
// at the end.
TEST_F(BoardTest, ModalDialogsStopHoverAndWhatWaitsBehindThem) {
    struct Case {
        int dialog;
        int highlightedUpdates;
        bool delayedLevelChange;
        bool repicks;
    } cases[] = {
        // Found item, help: objects update unhighlighted, the delayed change waits, no re-pick.
        {0, 0, false, false},
        {1, 0, false, false},
        // Options: the same, but the delayed change runs.
        {8, 0, true, false},
        // Close-up and chest: the hover goes only after the objects' first update; no re-pick.
        {2, 1, true, false},
        {7, 1, true, false},
        // An unrelated dialog changes nothing.
        {4, 60, true, true},
    };
    for (const Case& c : cases) {
        auto board = MakeBoard();
        FakeObject* rock = board->Add(std::make_unique<FakeObject>(log, "rock", 1, Rect{0, 0, 10, 10}));
        manager.OnMouseMove(5, 5);
        board->MouseMove(5, 5);
        ASSERT_EQ(board->mHoveredObject, rock);
        OpenDialog(c.dialog);
        board->mDelayedLevelPath = "data/levels/next.xml";
        board->mDelayedLevelTime = 0.0f;
        log.clear();
        // 60 updates are 0.6 seconds, longer than the half second between picks, so a hover that
        // is still missing afterwards means that picking was really suspended.
        Update(*board, 60);
        const auto highlighted = std::count(log.begin(), log.end(), "update rock highlighted");
        // The count compares whole lines, so highlighted updates are counted apart and added. The
        // total of 60 shows that objects keep updating under each of these dialogs.
        EXPECT_EQ(std::count(log.begin(), log.end(), "update rock") + highlighted, 60) << c.dialog;
        EXPECT_EQ(highlighted, c.highlightedUpdates) << c.dialog;
        EXPECT_EQ(board->mDelayedLevelPath.empty(), c.delayedLevelChange) << c.dialog;
        EXPECT_EQ(board->mHoveredObject == rock, c.repicks) << c.dialog;
        // The mouse moving over the object does not hover it under a close-up.
        board->MouseMove(5, 5);
        // The event goes straight to the board, past the manager's modal handling. Under dialogs
        // 0, 1 and 8 it therefore hovers the rock again; only 2 and 7 make the board itself
        // refuse.
        const bool hoverStopped = c.dialog == 2 || c.dialog == 7;
        EXPECT_EQ(board->mHoveredObject == nullptr, hoverStopped) << c.dialog;
        CloseDialog(c.dialog);
        manager.RemoveWidget(board.get());
        widgetHost.DeleteQueued();
    }
}

TEST_F(BoardTest, AModalDialogKeepsClicksFromTheBoard) {
    // Records clicks instead of handling them. MakeBoard cannot supply this type, so the test
    // sizes and attaches the board itself and must detach it before it goes out of scope.
    struct ClickBoard : TestBoard {
        using TestBoard::TestBoard;
        void MouseDown(int x, int y, int clickCount) override { log.push_back("board click"); }
    };
    const std::string level = WriteData("data/levels/test/test.xml", "<level/>");
    ClickBoard board(log, level);
    board.Resize(0, 0, 1024, 768);
    manager.AddWidget(&board);
    manager.OnMouseMove(600, 700);
    manager.OnMouseDown(600, 700, 1);
    manager.OnMouseUp(600, 700, 1);
    // The first click proves that the point reaches the board, so the unchanged count later is due
    // to the dialog alone.
    EXPECT_EQ(std::count(log.begin(), log.end(), "board click"), 1);

    Ember::Dialog* dialog = OpenDialog(1, true);
    // The dialog covers x 100 to 300 and y 100 to 200, far from the click at (600, 700). The click
    // is stopped because the dialog is modal, not because it lies in the way.
    dialog->Resize(100, 100, 200, 100);
    manager.OnMouseMove(600, 700);
    manager.OnMouseDown(600, 700, 1);
    manager.OnMouseUp(600, 700, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "board click"), 1);
    CloseDialog(1);
    manager.RemoveWidget(&board);
}

TEST_F(BoardTest, ATaskListOpenClearsTheHover) {
    auto board = MakeBoard();
    FakeObject* rock = board->Add(std::make_unique<FakeObject>(log, "rock", 1, Rect{0, 0, 10, 10}));
    board->mHoveredObject = rock;
    board->mTaskListOpen = true;
    board->Update();
    EXPECT_EQ(board->mHoveredObject, nullptr);
}

// ---- camera

class BoardCameraTest : public BoardTest {
protected:
    BoardCameraTest() : cacheHome("XDG_CACHE_HOME", dir.file("cache")) {
        // The cache is dropped once the environment variable points into the test directory, so a
        // new instance starts without animations from earlier tests. The member is initialised
        // before this body runs.
        Ember::CAnimationCache::DestroyInstance();
        // Keyframes at 50 per second: half a keyframe per update step. The pose shown moves from
        // the first keyframe to the second between frames 1 and 2.
        WriteData("data/animations/camera.anm",
                  "3\n50\n0 0 0 1 1 1\n0.1 0.2 0 2 2 1\n0.1 0.2 0 2 2 1\n0.1 0.2 0 2 2 1\n");
    }
    // The body runs before the members are destroyed, so the cache goes away while the variable
    // still points at the test directory.
    ~BoardCameraTest() override { Ember::CAnimationCache::DestroyInstance(); }
    testsupport::ScopedEnv cacheHome;
};

TEST_F(BoardCameraTest, TheCameraFollowsItsAnimationAndReturnsWhenItEnds) {
    auto board = MakeBoard();
    board->StartCameraAnimation("data/animations/camera.anm");
    struct Step {
        float offsetX, offsetY, scale;
    } steps[] = {{0, 0, 1}, {0, 0, 1}, {-51.2f, -76.8f, 1.5f}, {-102.4f, -153.6f, 2}, {-102.4f, -153.6f, 2},
                 {0, 0, 1}};
    // After n updates the animation is at frame n / 2. The third update reaches 1.5, halfway
    // between the poses: -0.05 * 1024 = -51.2, -0.1 * 768 = -76.8 and scale 1.5. The fourth
    // reaches the full pose, and the sixth ends the animation and resets the camera.
    for (const Step& s : steps) {
        board->Update();
        EXPECT_NEAR(Ember::gCameraOffset.x, s.offsetX, 1e-3);
        EXPECT_NEAR(Ember::gCameraOffset.y, s.offsetY, 1e-3);
        EXPECT_NEAR(Ember::gCameraScale.x, s.scale, 1e-5);
        EXPECT_NEAR(Ember::gCameraScale.y, s.scale, 1e-5);
    }
    EXPECT_EQ(board->mCameraAnimation, nullptr);
}

TEST_F(BoardCameraTest, AKeptCameraHoldsItsLastPose) {
    auto board = MakeBoard();
    board->StartCameraAnimation("data/animations/camera.anm");
    board->mRemoveCameraWhenDone = false;
    // Ten updates go well past the sixth, at which the camera would otherwise be removed.
    Update(*board, 10);
    EXPECT_NE(board->mCameraAnimation, nullptr);
    EXPECT_NEAR(Ember::gCameraOffset.x, -102.4f, 1e-3);
    EXPECT_NEAR(Ember::gCameraScale.x, 2.0f, 1e-5);
}

TEST_F(BoardCameraTest, TheCameraWaitsBehindDialogs) {
    for (int dialog : {0, 1, 8, 2, 7}) {
        auto board = MakeBoard();
        board->StartCameraAnimation("data/animations/camera.anm");
        OpenDialog(dialog);
        Update(*board, 5);
        // Five updates behind the dialog leave the frame at exactly 0.
        EXPECT_EQ(board->mCameraAnimation->GetFrame(), 0.0f) << dialog;
        CloseDialog(dialog);
        // Three updates give the same halfway pose as in an undisturbed run, so no time was stored
        // up while the dialog was open.
        Update(*board, 3);
        EXPECT_NEAR(Ember::gCameraOffset.x, -51.2f, 1e-3) << dialog;
        manager.RemoveWidget(board.get());
        board.reset();
        widgetHost.DeleteQueued();
    }
}

TEST_F(BoardCameraTest, AMissingCameraAnimationEndsAtOnce) {
    auto board = MakeBoard();
    board->StartCameraAnimation("data/animations/board_test_none.anm");
    // The first update drops an animation whose file does not exist, and the camera keeps its
    // neutral scale instead of being stuck or broken.
    board->Update();
    EXPECT_EQ(board->mCameraAnimation, nullptr);
    EXPECT_EQ(Ember::gCameraScale, Ember::CVector2(1, 1));
}

// ---- picking

TEST_F(BoardTest, PickingTakesTheTopmostHitObject) {
    struct Obj {
        const char* name;
        int layer;
        Rect area;
    };
    struct Case {
        const char* what;
        std::vector<Obj> objects;
        int x, y;
        const char* expected; // null: nothing
    } cases[] = {
        {"same layer: the later one", {{"a", 3, {0, 0, 20, 20}}, {"b", 3, {10, 10, 20, 20}}}, 15, 15, "b"},
        {"higher layer wins whatever the order",
         {{"a", 7, {0, 0, 20, 20}}, {"b", 3, {10, 10, 20, 20}}},
         15,
         15,
         "a"},
        {"only one covers the point", {{"a", 7, {0, 0, 20, 20}}, {"b", 3, {10, 10, 20, 20}}}, 25, 25, "b"},
        {"the lowest layer is never picked", {{"a", -255, {0, 0, 20, 20}}}, 5, 5, nullptr},
        {"one above the lowest is", {{"a", -254, {0, 0, 20, 20}}}, 5, 5, "a"},
        {"the right and bottom edges lie outside", {{"a", 1, {0, 0, 20, 20}}}, 20, 5, nullptr},
        {"the left and top edges inside", {{"a", 1, {10, 10, 20, 20}}}, 10, 10, "a"},
        {"nothing there", {{"a", 1, {0, 0, 20, 20}}}, 50, 50, nullptr},
    };
    // Each row is tried with both kinds of pick. In the first, (15, 15) lies inside both
    // rectangles, 0 to 20 and 10 to 30; at (25, 25) only the second covers the point, so the
    // higher layer of the first does not matter.
    for (const Case& c : cases) {
        auto board = MakeBoard();
        for (const Obj& o : c.objects)
            board->Add(std::make_unique<FakeObject>(log, o.name, o.layer, o.area));
        Ember::CDrawableObject* hit = board->ObjectAt(c.x, c.y, false);
        EXPECT_EQ(hit ? hit->GetName() : "none", c.expected ? c.expected : "none") << c.what;
        hit = board->ObjectAtByBounds(c.x, c.y);
        EXPECT_EQ(hit ? hit->GetName() : "none", c.expected ? c.expected : "none") << c.what << " (bounds)";
        manager.RemoveWidget(board.get());
    }
}

TEST_F(BoardTest, PickingPassesOverObjectsThatCannotBeHit) {
    auto board = MakeBoard();
    FakeObject* below = board->Add(std::make_unique<FakeObject>(log, "below", 1, Rect{0, 0, 20, 20}));
    FakeObject* above = board->Add(std::make_unique<FakeObject>(log, "above", 5, Rect{0, 0, 20, 20}));
    struct Case {
        const char* what;
        void (*change)(FakeObject&);
        Ember::CDrawableObject* byMask;
        Ember::CDrawableObject* byMaskWithOwner;
        Ember::CDrawableObject* byBounds;
    } cases[] = {
        {"hidden", [](FakeObject& o) { o.Hide(0); }, below, below, below},
        {"not hit-testable", [](FakeObject& o) { o.SetHitTestable(false); }, below, below, below},
        {"drawn by its owner", [](FakeObject& o) { o.SetDrawnByOwner(true); }, below, above, above},
        {"fully transparent", [](FakeObject& o) { o.alpha = 0; }, below, below, above},
    };
    // The object below stays hittable throughout, so each expected value tells whether the upper
    // one was taken or passed over. Bounds picking ignores transparency and accepts owner-drawn
    // objects, while the mask pick accepts those only when its last argument is true.
    for (const Case& c : cases) {
        c.change(*above);
        EXPECT_EQ(board->ObjectAt(5, 5, false), c.byMask) << c.what;
        EXPECT_EQ(board->ObjectAt(5, 5, true), c.byMaskWithOwner) << c.what;
        EXPECT_EQ(board->ObjectAtByBounds(5, 5), c.byBounds) << c.what;
        // Undoes all four changes, whichever was made, so that the rows do not add up.
        above->Show();
        above->SetHitTestable(true);
        above->SetDrawnByOwner(false);
        above->alpha = 255;
    }
}

TEST_F(BoardTest, LookupsByName) {
    auto board = MakeBoard();
    FakeObject* a1 = board->Add(std::make_unique<FakeObject>(log, "crab", 1, Rect{0, 0, 4, 4}));
    board->Add(std::make_unique<FakeObject>(log, "Crab", 1, Rect{0, 0, 4, 4}));
    FakeObject* a2 = board->Add(std::make_unique<FakeObject>(log, "crab", 2, Rect{0, 0, 4, 4}));
    board->mZones.push_back(std::make_unique<FakeZone>(log, "gate"));
    // Names are compared with their case, and the first match in list order wins; "Crab" is
    // neither returned here nor listed below.
    EXPECT_EQ(board->FindObject("crab"), a1);
    EXPECT_EQ(board->FindObject("crab_2"), nullptr);
    EXPECT_THAT(board->FindObjectsByName("crab"), ElementsAre(a1, a2));
    EXPECT_THAT(board->FindObjectsByName("rock"), IsEmpty());
    EXPECT_EQ(board->FindZone("gate"), board->mZones[0].get());
    EXPECT_EQ(board->FindZone("Gate"), nullptr);
}

// ---- drawing

class BoardDrawTest : public BoardTest {
protected:
    void SetUp() override {
        // A small screen keeps the read-back short. TearDown restores 1024 by 768 because the size
        // is global and other tests rely on it.
        Ember::Graphics::SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(window.createOffscreen(kWidth, kHeight)) << window.getLastError();
    }
    void TearDown() override { Ember::Graphics::SetScreenSize(1024, 768); }

    void DrawFrame(TestBoard& board) {
        frame.Clear();
        Ember::Graphics g;
        board.Draw(g);
        frame.Refresh();
    }
    void SaveScreenshot(const std::string& name) { testsupport::SaveScreenshot(window, name); }

    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;
    KWindow window;
    // Built from the window, so it has to be declared after it: members are initialised in the
    // order of declaration. Opaque black is what untouched pixels read as.
    testsupport::ReadBack frame{window, 0xFF000000u};
};

TEST_F(BoardDrawTest, ObjectsDrawByRenderLayerThenListOrder) {
    auto board = MakeBoard();
    // List order: top (layer 9), red and green sharing layer 4, blue in layer -200 last.
    board->Add(std::make_unique<FakeObject>(log, "top", 9, Rect{40, 10, 20, 20}, 0xFFFFFF00u));
    board->Add(std::make_unique<FakeObject>(log, "red", 4, Rect{10, 10, 40, 30}, 0xFFFF0000u));
    board->Add(std::make_unique<FakeObject>(log, "green", 4, Rect{30, 20, 40, 30}, 0xFF00FF00u));
    board->Add(std::make_unique<FakeObject>(log, "blue", -200, Rect{0, 0, 96, 64}, 0xFF0000FFu));
    board->mZones.push_back(std::make_unique<FakeZone>(log, "gate"));
    log.clear();
    DrawFrame(*board);
    SaveScreenshot("kaldoran-board-layers.png");

    // Zones come after all objects, and their highlights follow in a separate step.
    EXPECT_THAT(log, ElementsAre("draw blue", "draw red", "draw green", "draw top", "zone draw gate",
                                 "zone highlight gate"));
    frame.Expect({
        {2, 2, 0xFF0000FFu},   // only the lowest layer
        {15, 15, 0xFFFF0000u}, // red alone
        {35, 35, 0xFF00FF00u}, // green over red: later in the same layer
        {45, 15, 0xFFFFFF00u}, // the higher layer over red, although it comes first
        {55, 25, 0xFFFFFF00u}, // and over green
        {65, 45, 0xFF00FF00u},
    });
    // Each layer from -255 to 254 once, the hook before the objects of its layer.
    ASSERT_EQ(board->layers.size(), 510u);
    // From -255 to 254 makes 510 passes, so an object in layer 255 would have none.
    EXPECT_EQ(board->layers.front(), -255);
    EXPECT_EQ(board->layers.back(), 254);
}

TEST_F(BoardDrawTest, TheCameraMovesTheViewButNotTheHud) {
    testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", dir.file("cache"));
    // The view moves by (-10.24, -7.68): one hundredth of the screen.
    WriteData("data/animations/pan.anm", "1\n50\n0.01 0.01\n0.01 0.01\n");
    host.images["images/scene/tower"] = SolidImage(10, 10, 0xFFFF0000u);
    host.images["images/hud/badge"] = SolidImage(10, 10, 0xFF00FF00u);
    auto board = MakeBoard();
    // Real drawable objects are used here instead of fakes, so the pixels show the offset that the
    // board's camera gives them.
    auto* tower = board->Add(std::make_unique<Ember::CDrawableObject>("images/scene/tower"));
    auto* badge = board->Add(std::make_unique<Ember::CDrawableObject>("images/hud/badge"));
    // Positions are centres: a 10 by 10 image at (45, 25) covers 40 to 49 across and 20 to 29
    // down.
    tower->SetPosition(45, 25);
    badge->SetPosition(75, 25);
    badge->cameraOffsetApplies = false;
    badge->cameraZoomApplies = false;
    DrawFrame(*board);
    frame.Expect({{40, 20, 0xFFFF0000u}, {49, 29, 0xFFFF0000u}, {70, 20, 0xFF00FF00u}});

    board->StartCameraAnimation("data/animations/pan.anm");
    // One update is enough, as both keyframes hold the same pose. The offset is scaled by 1024 by
    // 768 although the window is only 96 by 64. The tower's corner moves to 40 - 10.24 = 29.76 and
    // 20 - 7.68 = 12.32, cut to (29, 12).
    board->Update();
    DrawFrame(*board);
    SaveScreenshot("kaldoran-board-camera.png");
    // Drawn 11 and 8 pixels up and left (the top-left is cut to whole pixels).
    frame.Expect(
        {{29, 12, 0xFFFF0000u}, {38, 21, 0xFFFF0000u}, {39, 22, 0xFF000000u}, {70, 20, 0xFF00FF00u}});
    // Picking follows what is drawn.
    EXPECT_EQ(board->ObjectAtByBounds(30, 13), tower);
    // The tower's old centre: a pick that ignored the camera would still find it there.
    EXPECT_EQ(board->ObjectAtByBounds(45, 25), nullptr);
}

TEST_F(BoardDrawTest, ZoneHighlightsWaitWhileACloseUpIsOpen) {
    auto board = MakeBoard();
    board->mZones.push_back(std::make_unique<FakeZone>(log, "gate"));
    for (int dialog : {2, 7}) {
        OpenDialog(dialog);
        log.clear();
        DrawFrame(*board);
        // Only the highlight step is held back; the zone's ordinary drawing goes on.
        EXPECT_THAT(log, ElementsAre("zone draw gate")) << dialog;
        CloseDialog(dialog);
    }
}

TEST_F(BoardDrawTest, ObjectsAddedWhileDrawingWaitForTheNextFrame) {
    struct GrowingObject : FakeObject {
        using FakeObject::FakeObject;
        void Draw(Ember::Graphics& g, int layer, float alpha) override {
            FakeObject::Draw(g, layer, alpha);
            // Acts in the object's own layer pass only, and clearing the pointer afterwards limits
            // it to a single child.
            if (layer == renderQueue && board != nullptr) {
                // Layer 10 lies above the seed's layer 1, so its pass is still to come in this
                // frame. The child would be drawn at once if the board did not fix its set of
                // objects before drawing.
                board->Add(std::make_unique<FakeObject>(log, "child", 10, Ember::Rect{0, 0, 4, 4}));
                board = nullptr;
            }
        }
        TestBoard* board = nullptr;
    };
    auto board = MakeBoard();
    auto* seed = board->Add(std::make_unique<GrowingObject>(log, "seed", 1, Rect{0, 0, 4, 4}));
    seed->board = board.get();
    log.clear();
    DrawFrame(*board);
    EXPECT_THAT(log, ElementsAre("draw seed"));
    log.clear();
    DrawFrame(*board);
    EXPECT_THAT(log, ElementsAre("draw seed", "draw child"));
}

TEST_F(BoardDrawTest, OverlayDrawsTheFaderThenWalkersAndZoneRectsOnlyInCheatModeWithF2) {
    // F2 is asked of the system's key state: the widget manager's own record of pressed keys
    // does not count.
    struct Case {
        bool cheatMode;
        bool f2Held;
        bool f2InManager;
        bool debugRects;
    } cases[] = {{false, false, false, false},
                 {false, true, false, false},
                 {true, false, false, false},
                 {true, true, false, true},
                 {true, false, true, false}};
    for (const Case& c : cases) {
        auto board = MakeBoard();
        board->mZones.push_back(std::make_unique<FakeZone>(log, "gate"));
        board->mWalkers.push_back(std::make_unique<FakeWalker>(log, "crab"));
        Ember::gCheatMode = c.cheatMode;
        // Held only in the rows that ask for it; the optional releases the key at the end of each
        // pass.
        std::optional<testsupport::HeldKey> f2;
        if (c.f2Held) f2.emplace(SDLK_F2);
        if (c.f2InManager) manager.OnKeyDown(K_VK_F1 + 1);
        log.clear();
        Ember::Graphics g;
        board->DrawOverlay(g);
        // The debug rectangles belong between the fader and the walkers, so the whole sequence is
        // compared in both branches.
        if (c.debugRects)
            EXPECT_THAT(log, ElementsAre("fader draw", "zone debug rect gate", "walker draw crab"));
        else
            EXPECT_THAT(log, ElementsAre("fader draw", "walker draw crab"));
        // Released again, or the manager would carry the key into whatever uses it next.
        if (c.f2InManager) manager.OnKeyUp(K_VK_F1 + 1);
        manager.RemoveWidget(board.get());
    }
    Ember::gCheatMode = false;
}

TEST_F(BoardDrawTest, TheBoardDefersItsOverlayBehindTheWidgetTree) {
    auto board = MakeBoard();
    board->mWalkers.push_back(std::make_unique<FakeWalker>(log, "crab"));
    log.clear();
    // Marks the widgets as needing a redraw, so that DrawScreen does not skip the board.
    manager.MarkAllDirty();
    Ember::Graphics g;
    manager.DrawScreen(g);
    // Lines written while the tree is drawn are cut off. The exact match to the end also shows
    // that nothing is logged after the overlay.
    EXPECT_THAT(From(log, "fader draw"), ElementsAre("fader draw", "walker draw crab"));
}

TEST_F(BoardDrawTest, DrawClearsTheDebugCounters) {
    auto board = MakeBoard();
    // Both counters start with non-zero leftovers, and the board has no objects or particles of
    // its own to count, so zero afterwards means that Draw cleared them.
    Ember::gParticlesDrawnCount = 12;
    Ember::gDrawnArea = 99;
    DrawFrame(*board);
    EXPECT_EQ(Ember::gParticlesDrawnCount, 0);
    EXPECT_EQ(Ember::gDrawnArea, 0);
}

} // namespace base_board_test
