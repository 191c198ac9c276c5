// A board's scene objects: built from the level's object list, added and removed during play.
#include "scene/board/BaseBoard.h"

#include "scene/board/ObjectList.h"
#include "tests/scene/BoardTestSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using Ember::Rect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace board_background_test {

// Copies the names in mObjects order, so a single ElementsAre check covers which objects are
// there, how many, and their sequence.
std::vector<std::string> Names(const TestBoard& board) {
    std::vector<std::string> names;
    for (const auto& object : board.mObjects)
        names.push_back(object->GetName());
    return names;
}

// The object list cache lives for the whole run; every test uses lists of its own and drops them.
class BoardBackgroundTest : public BoardTest {
protected:
    // Erases by the exact strings collected in lists. An entry left behind would hand its old
    // objects to a later test that loads the same path.
    ~BoardBackgroundTest() override {
        for (const std::string& path : lists)
            Ember::ObjectListCache().erase(path);
    }
    // Notes the name for the cleanup before the file is written and returns what WriteData gives,
    // which the tests pass to LoadBackground. That string has to equal the noted one, or the
    // destructor erases the wrong key.
    std::string List(const std::string& name, const std::string& objects) {
        lists.push_back(name);
        return WriteData(name, "<objects>" + objects + "</objects>");
    }
    // For tests that need a certain level path or more than one board. The board is sized here but
    // not handed to the widget manager, so the returned pointer is all that has to be released.
    std::unique_ptr<TestBoard> MakeBoardAt(const std::string& levelPath) {
        auto board = std::make_unique<TestBoard>(log, levelPath);
        board->Resize(0, 0, 1024, 768);
        return board;
    }
    std::vector<std::string> lists;
};

TEST_F(BoardBackgroundTest, TheListsObjectsFollowTheBoardsOwnInOrder) {
    const std::string list = List("data/levels/bg1/objects.xml", R"(
        <Object image="images/bg1/Tree.png" render_queue="2" pos="10 20"/>
        <Other image="images/bg1/skipped.png"/>
        <Object image="images/bg1/rock.jpg" colladable="0"/>
        <Object image="images/bg1/wave.png" render_queue="-4" scale="2 3"/>)");
    // Only the tree gets a picture here, registered under a lower-case path without its extension
    // although the list says Tree.png. The rock and the wave still become objects without one.
    host.images["images/bg1/tree"] = SolidImage(40, 30);
    auto board = MakeBoard();
    // Put in before the load, to show that loading appends to mObjects rather than replacing what
    // is there.
    board->Add(std::make_unique<FakeObject>(log, "earlier", 1, Rect{0, 0, 4, 4}));

    board->LoadBackground(list);

    // The file name, lower-cased and without folder or extension, becomes the object's name:
    // images/bg1/Tree.png gives tree. The Other element leaves no gap, so the list's objects sit
    // at indexes 1, 2 and 3.
    EXPECT_THAT(Names(*board), ElementsAre("earlier", "tree", "rock", "wave"));
    const Ember::CDrawableObject& tree = *board->mObjects[1];
    EXPECT_EQ(tree.GetRenderQueue(), 2);
    // pos gives the top left corner. Were it the centre of the 40 by 30 picture, the corner would
    // be at (-10, 5).
    EXPECT_EQ(tree.GetTopLeft(), Ember::CVector2(10, 20));
    // The rock is the one entry with colladable="0", which takes it out of hit testing.
    EXPECT_FALSE(board->mObjects[2]->IsHitTestable());
    // A negative queue is kept as given and does not move the object: the wave has the lowest
    // value and still stands last in mObjects.
    EXPECT_EQ(board->mObjects[3]->GetRenderQueue(), -4);
    EXPECT_EQ(board->mObjects[3]->GetScale(), Ember::CVector2(2, 3));
    // Not the palm glove beach: no walkers.
    EXPECT_THAT(board->mWalkers, IsEmpty());
}

TEST_F(BoardBackgroundTest, ASecondBoardReadsTheListFromTheCache) {
    const std::string list = List("data/levels/bg2/objects.xml", R"(
        <Object image="images/bg2/a.png"/><Object image="images/bg2/b.png"/>)");
    auto first = MakeBoard();
    // The first load fills the cache entry for this path; everything below depends on it.
    first->LoadBackground(list);
    ASSERT_THAT(Names(*first), ElementsAre("a", "b"));

    // A changed file is not read again while the cache holds its path.
    WriteData(list, R"(<objects><Object image="images/bg2/changed.png"/></objects>)");
    // The second board has a level path of its own, which shows that the cache goes by the list's
    // path and not by the board's level.
    auto second = MakeBoardAt("data/levels/bg2/other.xml");
    second->LoadBackground(list);
    EXPECT_THAT(Names(*second), ElementsAre("a", "b"));
    // The objects are the boards' own, not shared.
    EXPECT_NE(first->mObjects[0].get(), second->mObjects[0].get());

    // The same file spelled otherwise is another entry, read from the file as it is now.
    const std::string otherSpelling = "data\\levels\\bg2\\objects.xml";
    // Noted by hand because List() never saw this spelling; the destructor's erase would otherwise
    // miss the entry.
    lists.push_back(otherSpelling);
    auto third = MakeBoardAt("data/levels/bg2/third.xml");
    third->LoadBackground(otherSpelling);
    EXPECT_THAT(Names(*third), ElementsAre("changed"));
}

TEST_F(BoardBackgroundTest, AnUnreadableListGivesNoObjectsAndIsNotTriedAgain) {
    const std::string list = "data/levels/bg3/objects.xml";
    // No file is written yet, so List() is not used and the path has to be noted for the cleanup
    // here.
    lists.push_back(list);
    auto board = MakeBoard();
    board->LoadBackground(list);
    EXPECT_THAT(board->mObjects, IsEmpty());
    // A failed read leaves an empty entry rather than none. The count is asserted first because
    // at() throws for a missing key.
    ASSERT_EQ(Ember::ObjectListCache().count(list), 1u);
    EXPECT_THAT(Ember::ObjectListCache().at(list), IsEmpty());

    // The file is now present and valid, so only the remembered empty entry can explain why the
    // later board gets nothing.
    WriteData(list, R"(<objects><Object image="images/bg3/late.png"/></objects>)");
    auto later = MakeBoardAt("data/levels/bg3/later.xml");
    later->LoadBackground(list);
    EXPECT_THAT(later->mObjects, IsEmpty());
}

TEST_F(BoardBackgroundTest, AListOutsideTheDataFolderIsRefused) {
    // The file really exists and holds a usable object, so an empty board cannot be put down to a
    // missing or broken list.
    dir.write("secret.xml", R"(<objects><Object image="images/a.png"/></objects>)");
    // The path starts with data/ but reduces to ../secret.xml, so a check of the prefix alone
    // would let it through.
    const std::string path = "data/../../secret.xml";
    lists.push_back(path);
    auto board = MakeBoard();
    board->LoadBackground(path);
    EXPECT_THAT(board->mObjects, IsEmpty());
}

TEST_F(BoardBackgroundTest, AddingPicksTheHoveredObjectAgain) {
    auto board = MakeBoard();
    // The mouse stays at (15, 15) for the whole test and no mouse event is sent; AddObject has to
    // pick from these two globals by itself.
    Ember::gLastMouseX = 15;
    Ember::gLastMouseY = 15;
    // The steps build on each other on one board, so a row's expectation depends on the rows above
    // it. "lower" covers the mouse but its layer 2 loses to layer 3, while "higher" spans just 14
    // to 16 and wins with layer 9.
    struct Step {
        const char* name;
        int layer;
        Rect area;
        const char* hovered; // null: nothing
    } steps[] = {
        {"away", 1, {100, 100, 10, 10}, nullptr},
        {"first", 3, {0, 0, 20, 20}, "first"},
        // The later object of the same layer wins the tie.
        {"second", 3, {10, 10, 20, 20}, "second"},
        {"lower", 2, {0, 0, 30, 30}, "second"},
        {"higher", 9, {14, 14, 2, 2}, "higher"},
    };
    for (const Step& s : steps) {
        board->AddObject(new FakeObject(log, s.name, s.layer, s.area));
        Ember::CDrawableObject* hovered = board->mHoveredObject;
        EXPECT_EQ(hovered ? hovered->GetName() : "none", s.hovered ? s.hovered : "none") << s.name;
    }
    // Layers decide the hover but not the storage: mObjects keeps the order of adding.
    EXPECT_THAT(Names(*board), ElementsAre("away", "first", "second", "lower", "higher"));
}

TEST_F(BoardBackgroundTest, RemovingDeletesTheObjectAndLeavesStrangersAlone) {
    auto board = MakeBoard();
    // The point (5, 5) lies in both a and b but not in c, and b wins by its higher layer.
    Ember::gLastMouseX = Ember::gLastMouseY = 5;
    auto* a = new FakeObject(log, "a", 1, Rect{0, 0, 10, 10});
    auto* b = new FakeObject(log, "b", 2, Rect{0, 0, 10, 10});
    auto* c = new FakeObject(log, "c", 1, Rect{50, 50, 10, 10});
    board->AddObject(a);
    board->AddObject(b);
    board->AddObject(c);
    ASSERT_EQ(board->mHoveredObject, b);
    // Entered by hand, so that the board holds a second pointer to b which the removal must drop.
    board->mBusyObjects.insert(b);
    log.clear();

    // Unlike adding, removing does not pick again: a also lies under the mouse, yet the hover is
    // expected to be null afterwards.
    board->RemoveObject(b);
    EXPECT_THAT(log, ElementsAre("delete b"));
    EXPECT_THAT(Names(*board), ElementsAre("a", "c"));
    // Nothing keeps pointing at the deleted object.
    EXPECT_EQ(board->mHoveredObject, nullptr);
    EXPECT_THAT(board->mBusyObjects, IsEmpty());

    // It lives on the stack, so a board that deleted objects it does not hold would free memory
    // that was never allocated. Its log is cleared after construction, leaving only what the two
    // calls below write.
    FakeObject stranger(log, "stranger", 1, Rect{0, 0, 10, 10});
    log.clear();
    board->RemoveObject(&stranger);
    board->RemoveObject(nullptr);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(Names(*board), ElementsAre("a", "c"));

    // Removing another object keeps the hover.
    board->mHoveredObject = a;
    // The log was empty before this call, so "delete c" is the one entry expected.
    board->RemoveObject(c);
    EXPECT_EQ(board->mHoveredObject, a);
    EXPECT_THAT(log, ElementsAre("delete c"));
}

TEST_F(BoardBackgroundTest, TheBoardDeletesWhatWasLoadedAndAdded) {
    const std::string list = List("data/levels/bg4/objects.xml", R"(
        <Object image="images/bg4/a.png"/><Object image="images/bg4/b.png"/>)");
    auto board = MakeBoard();
    board->LoadBackground(list);
    board->AddObject(new FakeObject(log, "added", 1, Rect{0, 0, 4, 4}));
    ASSERT_EQ(board->mObjects.size(), 3u);
    // The board leaves the manager before it is destroyed, so that no pointer to it stays there,
    // and before the log is cleared, so that nothing written by leaving counts below.
    manager.RemoveWidget(board.get());
    log.clear();
    // The loaded objects are plain ones; the sanitizer build reports any that stay.
    board.reset();
    EXPECT_THAT(log, ElementsAre("delete added"));
}

TEST_F(BoardBackgroundTest, ThePalmGloveBeachGetsItsFiveCrabWalkers) {
    // Crab 3 stands before crab 1, and 2, 4 and 5 are absent, so walkers matched by position in
    // the list would get the wrong objects.
    const std::string list = List("data/levels/ep_4/palm_glove/objects.xml", R"(
        <Object image="images/ep_4/palm_glove/crab_3.png"/>
        <Object image="images/ep_4/palm_glove/crab_1.png"/>
        <Object image="images/ep_4/palm_glove/sand.png"/>)");
    // The level path is compared without regard to letter case or slash direction.
    auto board = MakeBoardAt("data\\levels\\EP_4\\palm_glove\\palm_glove.xml");
    board->LoadBackground(list);

    ASSERT_EQ(board->mWalkers.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const std::string crab = "crab_" + std::to_string(i + 1);
        const Ember::CWaypointWalker& walker = *board->mWalkers[i];
        EXPECT_EQ(walker.GetWaypointPath(), "data/levels/ep_4/palm_glove/" + crab + ".xml");
        // For an absent crab both sides are null and the check passes, which is why the three
        // checks after the loop pin down who has an object.
        EXPECT_EQ(walker.GetObject(), board->FindObject(crab)) << crab;
    }
    EXPECT_NE(board->mWalkers[0]->GetObject(), nullptr);
    EXPECT_EQ(board->mWalkers[1]->GetObject(), nullptr);
    EXPECT_NE(board->mWalkers[2]->GetObject(), nullptr);

    // Another level of the same episode gets none.
    auto other = MakeBoardAt("data/levels/ep_4/palm_glove/palm_glove2.xml");
    // The same list is loaded, so the level path alone makes the difference.
    other->LoadBackground(list);
    EXPECT_THAT(other->mWalkers, IsEmpty());
}

// The crabs of the palm glove beach as the level's list gives them: no name of their own, so the
// picture names them.
class PalmGloveCrabTest : public BoardBackgroundTest {
protected:
    // Pictures, list and waypoint file are all in place before LoadBackground sets up the walkers.
    // Minimum and maximum are equal for speed and stay, which leaves nothing to chance in the
    // timing.
    PalmGloveCrabTest() {
        list = List("data/levels/ep_4/palm_glove/objects.xml", R"(
            <Object image="images/ep_4/palm_glove/crab_1.png" pos="100 100"/>
            <Object image="images/ep_4/palm_glove/sand.png"/>)");
        for (const char* picture : {"crab_1", "crab_stay_1"})
            host.images[std::string("images/ep_4/palm_glove/") + picture] = SolidImage(20, 10);
        // Two near points, walked fast, with short stays.
        WriteData("data/levels/ep_4/palm_glove/crab_1.xml", R"(<path>
            <p pos="100 100" move_speed_max="1000" move_speed_min="1000" stay_time_max="0.2" stay_time_min="0.2"/>
            <p pos="120 100" move_speed_max="1000" move_speed_min="1000" stay_time_max="0.2" stay_time_min="0.2"/>
            </path>)");
        board = MakeBoardAt("data/levels/ep_4/palm_glove/palm_glove.xml");
        board->LoadBackground(list);
    }
    std::string list;
    std::unique_ptr<TestBoard> board;
};

TEST_F(PalmGloveCrabTest, ACrabOfTheListRestsWithItsStayPictureAndWalksOnAsItself) {
    Ember::CDrawableObject* crab = board->FindObject("crab_1");
    ASSERT_NE(crab, nullptr);
    Ember::CWaypointWalker& walker = *board->mWalkers[0];
    ASSERT_EQ(walker.GetObject(), crab);
    // Several rounds, because the swap to the stay picture and back has to work at each stop, not
    // just the first.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int steps = 0;
        // The step limit turns a walker that never rests into a failed check instead of an endless
        // loop.
        while (!walker.GetWaypoints()[walker.GetCurrentWaypoint()].staying && ++steps < 1000)
            walker.Update();
        EXPECT_EQ(crab->GetName(), "crab_stay_1");
        steps = 0;
        const int resting = walker.GetCurrentWaypoint();
        // A change of waypoint index marks the end of the rest, and the name has to be back by
        // that very update.
        while (walker.GetCurrentWaypoint() == resting && ++steps < 1000)
            walker.Update();
        EXPECT_EQ(crab->GetName(), "crab_1") << "the walking picture comes back";
    }
}

TEST_F(PalmGloveCrabTest, RemovingTheCrabLeavesItsWalkerIdle) {
    Ember::CDrawableObject* crab = board->FindObject("crab_1");
    ASSERT_NE(crab, nullptr);
    const int waypoint = board->mWalkers[0]->GetCurrentWaypoint();
    board->RemoveObject(crab);
    EXPECT_EQ(board->FindObject("crab_1"), nullptr);
    // The walker itself stays in mWalkers; the removal only clears its object pointer.
    EXPECT_EQ(board->mWalkers[0]->GetObject(), nullptr);
    // Under the address sanitizer a walker that kept the object would touch freed memory here.
    for (int i = 0; i < 100; ++i)
        board->Update();
    EXPECT_EQ(board->mWalkers[0]->GetCurrentWaypoint(), waypoint) << "the walker stays idle";
}

} // namespace board_background_test
