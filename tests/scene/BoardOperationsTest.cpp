// The operations that scenes, the story and the profile call on the board by name: objects,
// zones, particles, close-up dialogs, and the restores of the profile's world state.
#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "game/UserProfile.h"
#include "scene/board/SceneDialogs.h"
#include "tests/scene/BoardTestSupport.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace scenetest;
using Ember::CDrawableObject;
using Ember::Rect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace board_operations_test {

// The boards under test belong to kLevel. kOtherLevel stands in records that the board has to pass
// over.
const char* const kLevel = "data/levels/ep_2/yard/yard.xml";
const char* const kOtherLevel = "data/levels/ep_2/field/field.xml";

// An emitter of the pool that records what the board does with it.
class FakeEmitter : public MP_Emitter {
public:
    // The parameter log has the same name as the member. In the initializer the outer log is the
    // member, a reference, and the inner one is the parameter, so the list it refers to must
    // outlive the emitter.
    FakeEmitter(Log& log, std::string name) : log(log), name(std::move(name)) {}
    // The state is stored as well as logged, because the board reads it to learn whether the
    // effect still runs. The tests also write it directly to end an effect.
    void SetState(int newState) override {
        state = newState;
        log.push_back(name + " state " + std::to_string(newState));
    }
    void SetLoopMode(int mode) override { log.push_back(name + " loop mode " + std::to_string(mode)); }
    int Render(float alpha) override {
        log.push_back(name + " render " + Num(alpha));
        return 0;
    }
    Log& log;
    std::string name;
};

// Makes plain dialogs for the close-up openers and records what it was asked for.
class FakeSceneDialogs : public Ember::SceneDialogs {
public:
    explicit FakeSceneDialogs(Log& log) : log(log) {}
    Ember::Dialog* MakeCloseUpDialog(const std::string& levelPath, bool flag) override {
        log.push_back("make close-up " + levelPath + (flag ? " flag" : ""));
        return Make(2);
    }
    Ember::Dialog* MakeChestDialog(const std::string& levelPath) override {
        log.push_back("make chest " + levelPath);
        return Make(7);
    }
    Ember::Dialog* MakeCircTableDialog(const std::string& levelPath) override {
        log.push_back("make round table " + levelPath);
        return Make(6);
    }
    // The numbers 2, 7 and 6 passed in are the ids under which the manager must find the dialogs.
    // With refuse set, made keeps its earlier value, so it says nothing about the refused request.
    Ember::Dialog* Make(int id) {
        if (refuse) return nullptr;
        made = new Ember::Dialog(nullptr, nullptr, id, false, u"", u"", u"", -1);
        return made;
    }
    Log& log;
    bool refuse = false;
    Ember::Dialog* made = nullptr;
};

// Gives the tests a small yard whose contents are known. The objects are 20 x 20 and their
// position is their centre, so the tree placed at x 100 reports 110.
class BoardOperationsTest : public BoardTest {
protected:
    // A board of the yard with two rocks (the second in a higher layer), a tree and two zones.
    std::unique_ptr<TestBoard> Yard() {
        auto board = std::make_unique<TestBoard>(log, kLevel);
        manager.AddWidget(board.get());
        // Two objects share the name "rock", with the tree between them in the list. That tells
        // operations on the first match from those on all matches, and shows that the search does
        // not stop at the first other name.
        rock1 = board->Add(std::make_unique<FakeObject>(log, "rock", 1, Rect{0, 0, 20, 20}));
        tree = board->Add(std::make_unique<FakeObject>(log, "tree", 2, Rect{100, 0, 20, 20}));
        rock2 = board->Add(std::make_unique<FakeObject>(log, "rock", 3, Rect{200, 0, 20, 20}));
        for (const char* name : {"gate", "door"}) {
            auto zone = std::make_unique<Ember::CTransfertZone>();
            zone->name = name;
            board->mZones.push_back(std::move(zone));
        }
        // One zone starts open and the other closed, so both enabling and disabling can be seen to
        // change something.
        board->FindZone("door")->Disable();
        // Building the yard may leave entries in the log; after this it holds only what the test
        // itself causes.
        log.clear();
        return board;
    }

    // What a player sees of the board's objects and zones, one line each.
    static std::string Snapshot(const TestBoard& board) {
        // The text follows the order of the board's lists, so two boards give the same snapshot
        // only if their objects also stand in the same order. Delays and running fades are
        // included, since a replay could leave them behind even where the picture looks right.
        std::ostringstream out;
        for (const auto& object : board.mObjects) {
            const Ember::CVector2 at = object->GetPosition();
            out << object->GetName() << " image=" << object->imagePath << " at=" << at.x << "," << at.y
                << " layer=" << object->GetRenderQueue() << " visible=" << object->IsVisible()
                << " owner=" << object->IsDrawnByOwner() << " alpha=" << object->GetAlpha()
                << " fadingIn=" << object->IsFadingIn() << " fadingOut=" << object->fadingOut
                << " appear=" << object->appearDelay << " hide=" << object->hideDelay
                << " moving=" << object->IsMoving() << "\n";
        }
        for (const auto& zone : board.mZones)
            out << "zone " << zone->GetName() << " enabled=" << zone->IsEnabled() << "\n";
        return out.str();
    }

    // These three point into the board that Yard made last and do not own anything. They are set
    // again by the next call and must not be used once that board is gone.
    FakeObject* rock1 = nullptr;
    FakeObject* tree = nullptr;
    FakeObject* rock2 = nullptr;
};

TEST_F(BoardOperationsTest, NameOperationsReachEveryObjectOfTheNameOrTheFirstAsTheyDeclare) {
    // first and second say whether rock1 and rock2 must pass the check in touched. The pair true
    // and false marks an operation that stops at the first object of the name.
    struct Case {
        const char* what;
        bool startHidden; // hidden and drawn by their owner before, or shown and drawn by the board
        std::function<void(TestBoard&)> run;
        std::function<bool(const CDrawableObject&)> touched;
        bool first, second;
    } cases[] = {
        {"ShowObject", true, [](TestBoard& b) { b.ShowObject("rock", true, true); },
         [](const CDrawableObject& o) { return o.IsVisible() && !o.looped && o.GetAlpha() == 255.0f; }, true,
         false},
        {"ShowObjects", true, [](TestBoard& b) { b.ShowObjects("rock", true, true, 0.5f); },
         [](const CDrawableObject& o) {
             // The object counts as visible at once, although it has an appearDelay of 0.5 s still
             // to run.
             return o.IsVisible() && !o.looped && o.GetAlpha() == 255.0f && o.appearDelay == 0.5f;
         },
         true, true},
        {"HideObjects", false, [](TestBoard& b) { b.HideObjects("rock", false, 0.0f); },
         [](const CDrawableObject& o) { return !o.IsVisible(); }, true, true},
        {"HideObjects fading", false, [](TestBoard& b) { b.HideObjects("rock", true, 1.0f); },
         [](const CDrawableObject& o) {
             // The caller gives only the delay; the fade step of 5 is the board's own choice.
             return o.fadingOut && o.fadeOutStep == 5.0f && o.fadeOutDelay == 1.0f;
         },
         true, true},
        {"ShowObjectsByName", true, [](TestBoard& b) { b.ShowObjectsByName("rock", 4.0f, 0.3f); },
         [](const CDrawableObject& o) {
             // The fade starts from alpha 0, not from the 100 set before the call, and the object
             // returns from its owner to the board.
             return o.IsVisible() && !o.IsDrawnByOwner() && o.IsFadingIn() && o.GetAlpha() == 0.0f &&
                    o.fadeInStep == 4.0f && o.fadeInDelay == 0.3f;
         },
         true, true},
        {"SetObjectFadeOutStep", false, [](TestBoard& b) { b.SetObjectFadeOutStep("rock", 9.0f); },
         [](const CDrawableObject& o) { return o.fadeOutStep == 9.0f; }, true, false},
        {"PlaceObjectInLevel", false,
         [](TestBoard& b) { b.PlaceObjectInLevel(kLevel, "rock", 500, 400, false, 1, 0); },
         [](const CDrawableObject& o) { return o.GetPosition().x == 500.0f && o.GetPosition().y == 400.0f; },
         true, false},
        {"PlayObjectCellsOnce", true, [](TestBoard& b) { b.PlayObjectCellsOnce("rock", false); },
         [](const CDrawableObject& o) { return o.IsVisible() && !o.looped && !o.cellLoop; }, true, false},
        {"HideObjectsOfRecord", false,
         [](TestBoard& b) {
             b.HideObjectsOfRecord({kLevel, "rock", false}, false, 0);
         },
         [](const CDrawableObject& o) { return !o.IsVisible(); }, true, true},
        {"HideObjectsOfRecord skipping draw", false,
         [](TestBoard& b) {
             // The last field of the record makes the difference to the case above: the objects
             // stay visible, but their drawing passes to the owner.
             b.HideObjectsOfRecord({kLevel, "rock", true}, false, 0);
         },
         [](const CDrawableObject& o) { return o.IsVisible() && o.IsDrawnByOwner(); }, true, true},
        {"HideObjectsOfRecord fading", false,
         [](TestBoard& b) {
             // The fade takes precedence over that field. The board must go on drawing the objects
             // while they fade, so they are not handed to the owner.
             b.HideObjectsOfRecord({kLevel, "rock", true}, true, 2);
         },
         [](const CDrawableObject& o) {
             return o.fadingOut && o.fadeOutDelay == 2.0f && !o.IsDrawnByOwner();
         },
         true, true},
    };
    for (const Case& c : cases) {
        auto board = Yard();
        for (FakeObject* o : {rock1, tree, rock2}) {
            // The starting state is the opposite of what the operation should produce. Otherwise
            // touched could hold before the call and prove nothing.
            if (c.startHidden) o->Hide(0.0f);
            o->SetDrawnByOwner(c.startHidden);
            // An alpha of 100 is neither full nor zero, so a check for 255 or 0 passes only if the
            // operation set it.
            o->SetAlpha(100.0f);
        }
        c.run(*board);
        EXPECT_EQ(c.touched(*rock1), c.first) << c.what;
        EXPECT_EQ(c.touched(*rock2), c.second) << c.what;
        EXPECT_FALSE(c.touched(*tree)) << c.what;
        // The manager holds a plain pointer to the board, which is destroyed at the end of this
        // round.
        manager.RemoveWidget(board.get());
    }
}

TEST_F(BoardOperationsTest, FindObjectsByNamesGivesAnObjectOnceForEveryEntryNamingIt) {
    auto board = Yard();
    // The result follows the board's order, and an object appears as often as entries name it:
    // "rock" stands twice in the list, so both rocks come twice. "none" adds nothing.
    EXPECT_THAT(board->FindObjectsByNames({"rock", "tree", "rock", "none"}),
                ElementsAre(rock1, rock1, tree, rock2, rock2));
    EXPECT_THAT(board->FindObjectsByNames({}), IsEmpty());
    // Names are compared with their case, unlike level paths.
    EXPECT_THAT(board->FindObjectsByName("Rock"), IsEmpty());
}

TEST_F(BoardOperationsTest, HidingAfterSecondsKeepsTheObjectUntilThen) {
    auto board = Yard();
    board->HideObjects("tree", false, 2.0f);
    EXPECT_TRUE(tree->IsVisible());
    int hiddenAt = 0;
    // Stops at the first update that hides the tree. If none does, hiddenAt stays 0 and fails the
    // lower bound.
    for (int step = 1; step <= 300 && hiddenAt == 0; ++step) {
        board->Update();
        if (!tree->IsVisible()) hiddenAt = step;
    }
    // 2 s are 200 updates. One more is allowed because the summed steps of 0.01 may fall just
    // short of 2.
    EXPECT_GE(hiddenAt, 200);
    EXPECT_LE(hiddenAt, 201);
}

TEST_F(BoardOperationsTest, HidingPicksTheHoveredObjectAgain) {
    auto board = Yard();
    // The point (210, 10) is the centre of rock2. Setting the position alone picks nothing, so the
    // hover is still null.
    Ember::gLastMouseX = 210;
    Ember::gLastMouseY = 10;
    EXPECT_EQ(board->mHoveredObject, nullptr);
    // The tree is nowhere near the mouse, but hiding it makes the board look again at what lies
    // under the mouse, and it finds rock2.
    board->HideObjects("tree", false, 0.0f);
    EXPECT_EQ(board->mHoveredObject, rock2);
    board->HideObjects("rock", false, 0.0f);
    EXPECT_EQ(board->mHoveredObject, nullptr);
    // Another level's record changes nothing but the hover.
    rock2->Show();
    // Show did not pick by itself, so it is this call that finds rock2 again, although its record
    // belongs to another level and hides nothing.
    board->HideObjectsOfRecord({kOtherLevel, "rock", false}, false, 0.0f);
    EXPECT_EQ(board->mHoveredObject, rock2);
    EXPECT_TRUE(rock2->IsVisible());
}

TEST_F(BoardOperationsTest, AnObjectLeftToItsOwnerStaysFoundAndMovableButIsNotPicked) {
    auto board = Yard();
    // The path differs in its slashes and capitals and still means the board's level. The last
    // field leaves the tree visible but drawn by its owner.
    board->HideObjectsOfRecord({"DATA\\Levels\\ep_2\\yard\\YARD.xml", "tree", true}, false, 0.0f);
    EXPECT_EQ(board->FindObject("tree"), tree);
    // This is the centre of the tree. An object that the board does not draw must not catch clicks
    // there.
    EXPECT_EQ(board->ObjectAt(110, 10, false), nullptr);
    board->PlaceObjectInLevel(kLevel, "tree", 600, 300, false, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(tree->GetPosition().x, 600.0f);
}

TEST_F(BoardOperationsTest, PlayingCellsOnceHoldsInputUntilTheCellsEnd) {
    auto board = Yard();
    // The picture gets a second row, so that there are cells to play.
    tree->picture->SetRows(2);
    tree->Hide(0.0f);
    board->PlayObjectCellsOnce("tree", true);
    EXPECT_TRUE(tree->IsVisible());
    EXPECT_TRUE(tree->cellLoop);
    // The object is listed as busy while its cells play. As long as the list has an entry, the
    // board's update shows cursor 1 and holds input.
    EXPECT_EQ(board->mBusyObjects.count(tree), 1u);
    board->Update();
    EXPECT_EQ(shell.cursorKind, 1);
    // The end of the cells is reported by hand. The next update must hide the tree and take it off
    // the list, or input would stay blocked.
    tree->cellsFinished = true;
    board->Update();
    EXPECT_FALSE(tree->IsVisible());
    EXPECT_THAT(board->mBusyObjects, IsEmpty());
    // A name that fits no object must leave no entry, since nothing would ever finish and remove
    // it.
    board->PlayObjectCellsOnce("none", true);
    EXPECT_THAT(board->mBusyObjects, IsEmpty());
}

TEST_F(BoardOperationsTest, PlacingMovesOrAnimatesOnlyOnTheBoardsLevel) {
    auto board = Yard();
    board->PlaceObjectInLevel(kOtherLevel, "tree", 600, 300, false, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(tree->GetPosition().x, 110.0f);

    // Capitals in the path do not matter. With animation the call only stores the target, so the
    // tree is still at 110 until updates move it. The delay of 1.5 s goes to updateDelay, and
    // moveDelay stays 0.
    board->PlaceObjectInLevel("data/levels/EP_2/yard/yard.xml", "tree", 600, 300, true, 4.0f, 1.5f);
    EXPECT_FLOAT_EQ(tree->GetPosition().x, 110.0f);
    EXPECT_FLOAT_EQ(tree->moveTargetX, 600.0f);
    EXPECT_FLOAT_EQ(tree->moveTargetY, 300.0f);
    EXPECT_FLOAT_EQ(tree->moveSpeed, 4.0f);
    EXPECT_FLOAT_EQ(tree->moveDelay, 0.0f);
    EXPECT_FLOAT_EQ(tree->updateDelay, 1.5f);

    // Without a delay the object starts at once.
    tree->SetUpdateDelay(0.0f);
    board->PlaceObjectInLevel(kLevel, "tree", 700, 300, true, 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(tree->updateDelay, 0.0f);
}

TEST_F(BoardOperationsTest, AddedObjectsComeFromTheirRecordOnTheirLevelOnly) {
    host.images["images/ep_2/lamp"] = SolidImage(40, 30);
    auto board = Yard();
    // The point lies in rock1 and also in the second lamp, so a new pick would have to change the
    // hover.
    Ember::gLastMouseX = Ember::gLastMouseY = 5;
    board->AddObjectFromRecord({kOtherLevel, "images/ep_2/lamp", 10, 20, 5}, false, 0.0f);
    EXPECT_EQ(board->mObjects.size(), 3u);

    // The lamp is named after the last part of its image path. Without fading, the 1.5 s become
    // its appearDelay; with fading, the delay goes to fadeInDelay and alpha starts at 0.
    board->AddObjectFromRecord({kLevel, "images/ep_2/lamp", 10, 20, 5}, false, 1.5f);
    board->AddObjectFromRecord({kLevel, "images/ep_2/lamp", 0, 0, 7}, true, 0.5f);
    ASSERT_EQ(board->mObjects.size(), 5u);
    // Layers 5 and 7 lie above the yard's 1 to 3, so the lamps follow the three older objects in
    // the list.
    CDrawableObject* still = board->mObjects[3].get();
    CDrawableObject* fading = board->mObjects[4].get();
    EXPECT_EQ(still->GetName(), "lamp");
    // The record gives the left upper corner and the position is the centre: 10 + 40 / 2 = 30 and
    // 20 + 30 / 2 = 35.
    EXPECT_FLOAT_EQ(still->GetPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(still->GetPosition().y, 35.0f);
    EXPECT_EQ(still->GetRenderQueue(), 5);
    EXPECT_FLOAT_EQ(still->appearDelay, 1.5f);
    EXPECT_FALSE(still->IsFadingIn());
    EXPECT_TRUE(fading->IsFadingIn());
    EXPECT_FLOAT_EQ(fading->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(fading->fadeInStep, 5.0f);
    EXPECT_FLOAT_EQ(fading->fadeInDelay, 0.5f);
    // No new pick: the lamp lies under the mouse but the hover stays as it was.
    EXPECT_EQ(board->mHoveredObject, nullptr);
}

TEST_F(BoardOperationsTest, ZonesAreEnabledAndDisabledByNameOnTheBoardsLevel) {
    auto board = Yard();
    Ember::CTransfertZone* gate = board->FindZone("gate");
    Ember::CTransfertZone* door = board->FindZone("door");
    board->DisableZoneInLevel({kOtherLevel, "gate"});
    EXPECT_TRUE(gate->IsEnabled());
    // Zone records find their level by the same loose comparison as objects: backslashes name the
    // same path.
    board->DisableZoneInLevel({"data\\levels\\ep_2\\yard\\yard.xml", "gate"});
    EXPECT_FALSE(gate->IsEnabled());
    board->DisableZoneInLevel({kLevel, "Gate"});
    board->EnableZoneInLevel({kOtherLevel, "door"}, 0.0f);
    EXPECT_FALSE(door->IsEnabled());
    board->EnableZoneInLevel({kLevel, "door"}, 0.0f);
    EXPECT_TRUE(door->IsEnabled());

    // With a delay the zone stays unusable for that long, then opens.
    board->EnableZoneInLevel({kLevel, "gate"}, 3.0f);
    int usableAt = 0;
    for (int step = 1; step <= 400 && usableAt == 0; ++step) {
        // The zone counts its own delay, so it is updated here without the board. 3 s are 300
        // updates, with one more allowed for rounding.
        gate->Update(false);
        if (gate->IsEnabled()) usableAt = step;
    }
    EXPECT_GE(usableAt, 300);
    EXPECT_LE(usableAt, 301);
}

TEST_F(BoardOperationsTest, ParticlesStartOnceAndGoBackToThePoolAboutASecondAfterStopping) {
    // The emitters stand before the board, so they outlive it, and the board's list never points
    // to a destroyed one.
    FakeEmitter sparks(log, "sparks"), smoke(log, "smoke");
    shell.pool = {{"sparks", &sparks}, {"smoke", &smoke}};
    auto board = Yard();
    // The pool is asked even for an unknown name, as the log below shows. It has nothing to give,
    // so the caller gets null and no entry is added.
    EXPECT_EQ(board->StartParticles(10, 20, "none", false), nullptr);
    EXPECT_THAT(board->mBoardParticles, IsEmpty());

    // The last argument says whether the owner draws the effect instead of the board. Both kinds
    // are started and kept in the list alike.
    EXPECT_EQ(board->StartParticles(10, 20, "sparks", false), &sparks);
    EXPECT_EQ(board->StartParticles(30, 40, "smoke", true), &smoke);
    EXPECT_THAT(log, ElementsAre("acquire emitter none", "acquire emitter sparks", "sparks state 1",
                                 "sparks loop mode 0", "acquire emitter smoke", "smoke state 1",
                                 "smoke loop mode 0"));
    EXPECT_FLOAT_EQ(sparks.z, 0.0f);

    // Only the emitters the board draws itself render, in list order.
    Ember::Graphics g;
    log.clear();
    board->DrawParticles(g);
    EXPECT_THAT(log, ElementsAre("sparks render 1"));
    // The two emitters swap roles here. Null belongs to no entry, so the third call must change
    // nothing.
    board->SetParticlesDrawnByOwner(&smoke, false);
    board->SetParticlesDrawnByOwner(&sparks, true);
    board->SetParticlesDrawnByOwner(nullptr, false);
    log.clear();
    board->DrawParticles(g);
    EXPECT_THAT(log, ElementsAre("smoke render 1"));

    // Both effects end after 0.3 s; they go back together at the first look after a second.
    int releasedAt = 0;
    for (int step = 1; step <= 250 && releasedAt == 0; ++step) {
        // The effects end at update 30 but are not released then. The board looks at an emitter
        // only when its timer reaches a second, near update 100.
        if (step == 30) sparks.state = smoke.state = 0;
        board->Update();
        if (!shell.released.empty()) releasedAt = step;
    }
    EXPECT_GE(releasedAt, 100);
    EXPECT_LE(releasedAt, 101);
    // They go back in the order in which they were started.
    EXPECT_THAT(shell.released, ElementsAre(&sparks, &smoke));
    EXPECT_THAT(board->mBoardParticles, IsEmpty());
}

TEST_F(BoardOperationsTest, ARunningEmitterStaysAndIsLookedAtAgainEverySecond) {
    FakeEmitter fire(log, "fire");
    shell.pool = {{"fire", &fire}};
    auto board = Yard();
    board->StartParticles(0, 0, "fire", false);
    // Interrupting still counts as running.
    fire.state = 2;
    // The look near update 100 finds the emitter running and sets its timer back. About 50 updates
    // of the new second have passed when the loop ends.
    for (int step = 0; step < 150; ++step)
        board->Update();
    EXPECT_THAT(shell.released, IsEmpty());
    fire.state = 0;
    int releasedAt = 0;
    for (int step = 1; step <= 150 && releasedAt == 0; ++step) {
        board->Update();
        if (!shell.released.empty()) releasedAt = step;
    }
    // The timer was set back at about 1 s, so the next look is about half a second away.
    EXPECT_GE(releasedAt, 49);
    EXPECT_LE(releasedAt, 52);
}

TEST_F(BoardOperationsTest, CloseUpsOpenCentredOnTheFrameRegisteredAndFocused) {
    FakeSceneDialogs dialogs(log);
    Ember::SetSceneDialogs(&dialogs);
    // The frame picture gives the dialog its size. The odd numbers pin the rounding: the halves
    // are 300 and 200, so the corner is at 512 - 300 = 212 and 378 - 200 = 178.
    host.images["images/interface/dialogs/increase/over"] = SolidImage(601, 401);
    auto board = Yard();
    struct Case {
        std::function<void()> open;
        int id;
        const char* made;
    } cases[] = {
        {[&] { board->OpenCloseUpDialog("data/levels/ep_2/box/box.xml", true); }, 2,
         "make close-up data/levels/ep_2/box/box.xml flag"},
        {[&] { board->OpenChestDialog("data/levels/ep_2/chest/chest.xml"); }, 7,
         "make chest data/levels/ep_2/chest/chest.xml"},
        {[&] { board->OpenCircTableDialog("data/levels/ep_2/table/table.xml"); }, 6,
         "make round table data/levels/ep_2/table/table.xml"},
    };
    for (const Case& c : cases) {
        // A dialog with the same id is already open, so the opener has to replace it and not add a
        // second one beside it.
        Ember::Dialog* older = OpenDialog(c.id);
        log.clear();
        host.requested.clear();
        c.open();
        EXPECT_THAT(log, ElementsAre(c.made));
        // The frame must be the only picture the opener asks for.
        EXPECT_THAT(host.requested, ElementsAre("images/interface/dialogs/increase/over"));
        ASSERT_NE(dialogs.made, nullptr);
        EXPECT_NE(dialogs.made, older);
        EXPECT_EQ(manager.GetDialog(c.id), dialogs.made);
        EXPECT_EQ(manager.GetFocusWidget(), dialogs.made);
        const Rect rect = dialogs.made->GetRect();
        EXPECT_EQ(rect.x, 512 - 300);
        EXPECT_EQ(rect.y, 378 - 200);
        EXPECT_EQ(rect.width, 601);
        EXPECT_EQ(rect.height, 401);
        CloseDialog(c.id);
    }

    // A dialog that cannot be made leaves the board as it was.
    dialogs.refuse = true;
    board->OpenCloseUpDialog("data/levels/ep_2/box/box.xml", false);
    EXPECT_EQ(manager.GetDialog(2), nullptr);
    // The pointer is global and dialogs is local to this test, so it must be cleared before the
    // test ends.
    Ember::SetSceneDialogs(nullptr);
}

TEST_F(BoardOperationsTest, RestoringTheWorldStateGivesTheBoardTheStoryLeft) {
    Ember::CUserProfile player(nullptr, u"p");
    shell.user = &player;

    // The story changes the yard while it is on screen.
    auto live = Yard();
    // The profile reaches the visible board through the host. The calls below therefore both
    // record a change and carry it out on the yard.
    host.board = live.get();
    player.AddObject(kLevel, "images/ep_2/lamp", 100, 50, 4, false, 0.0f);
    // The changes for the other level are recorded too. They must show neither in the yard now nor
    // when the lists are replayed.
    player.AddObject(kOtherLevel, "images/ep_2/cart", 0, 0, 1, false, 0.0f);
    player.DisableObject(kLevel, "rock", false, false, 0.0f, true, 0.0f);
    player.DisableObject(kOtherLevel, "tree", false, false, 0.0f, true, 0.0f);
    player.MoveObject(kLevel, "tree", 300, 200, true, false, 1.0f, 0.0f);
    player.MoveObject(kOtherLevel, "rock", 10, 10, true, false, 1.0f, 0.0f);
    player.DisableZone(kLevel, "gate");
    player.EnableZone(kLevel, "door", 0.0f);
    player.DisableZone(kOtherLevel, "door");
    const std::string shown = Snapshot(*live);
    // These two checks make sure that the story did change the yard. If it had not, the comparison
    // at the end would match two untouched boards. The image path is kept with backslashes.
    EXPECT_NE(shown.find("lamp image=images\\ep_2\\lamp"), std::string::npos) << shown;
    EXPECT_NE(shown.find("zone gate enabled=0"), std::string::npos) << shown;
    // The manager must let go of the board before it is destroyed.
    manager.RemoveWidget(live.get());
    live.reset();

    // The next visit builds the yard afresh and replays the profile.
    host.board = nullptr;
    auto rebuilt = Yard();
    const std::string before = Snapshot(*rebuilt);
    // The restores run on a fresh yard, where the rocks are visible, the gate is open and the door
    // is closed. Together they must give the same text as the live changes, down to the order of
    // the objects.
    rebuilt->RestoreAddedObjects();
    rebuilt->RestoreDisabledObjects();
    rebuilt->RestoreMovedObjects();
    rebuilt->RestoreDisabledZones();
    rebuilt->RestoreEnabledZones();
    // Guards against a replay that has nothing to do: the fresh yard must differ from the one the
    // player left.
    EXPECT_NE(before, shown);
    EXPECT_EQ(Snapshot(*rebuilt), shown);
    shell.user = nullptr;
}

TEST_F(BoardOperationsTest, EachRestoreReplaysOnlyItsOwnList) {
    Ember::CUserProfile player(nullptr, u"p");
    shell.user = &player;
    player.AddObject(kLevel, "images/ep_2/lamp", 100, 50, 4, false, 0.0f);
    player.DisableObject(kLevel, "rock", false, false, 0.0f, true, 0.0f);
    player.MoveObject(kLevel, "tree", 300, 200, true, false, 1.0f, 0.0f);
    player.DisableZone(kLevel, "gate");
    player.EnableZone(kLevel, "door", 0.0f);

    // The checks in changed read rock1, rock2 and tree when they are called, so they look at the
    // yard made last and not at the one of an earlier round.
    struct Case {
        const char* what;
        std::function<void(TestBoard&)> restore;
        std::function<bool(TestBoard&)> changed;
    } cases[] = {
        {"added", [](TestBoard& b) { b.RestoreAddedObjects(); },
         [](TestBoard& b) { return b.FindObject("lamp") != nullptr; }},
        {"disabled", [](TestBoard& b) { b.RestoreDisabledObjects(); },
         [&](TestBoard& b) { return !rock1->IsVisible() && !rock2->IsVisible(); }},
        {"moved", [](TestBoard& b) { b.RestoreMovedObjects(); },
         [&](TestBoard& b) { return tree->GetPosition().x == 300.0f; }},
        {"disabled zones", [](TestBoard& b) { b.RestoreDisabledZones(); },
         [](TestBoard& b) { return !b.FindZone("gate")->IsEnabled(); }},
        {"enabled zones", [](TestBoard& b) { b.RestoreEnabledZones(); },
         [](TestBoard& b) { return b.FindZone("door")->IsEnabled(); }},
    };
    for (const Case& c : cases) {
        auto board = Yard();
        const std::string before = Snapshot(*board);
        // None of the five changes may be present before the restore, or the check after it could
        // pass without the restore doing anything.
        for (const Case& other : cases)
            EXPECT_FALSE(other.changed(*board)) << c.what << " before, " << other.what;
        c.restore(*board);
        // After one restore, the check that belongs to it must hold and the other four must fail.
        // A restore that also replayed a neighbouring list would show up here.
        for (const Case& other : cases)
            EXPECT_EQ(other.changed(*board), &other == &c) << c.what << " restored, " << other.what;
        manager.RemoveWidget(board.get());
    }

    // Without a player nothing is restored.
    shell.user = nullptr;
    auto board = Yard();
    const std::string before = Snapshot(*board);
    for (const Case& c : cases)
        c.restore(*board);
    EXPECT_EQ(Snapshot(*board), before);
}

} // namespace board_operations_test
