// The walking board driven by scripted clicks on a small walking level of the test's own: what a
// click means, taking items from the ground and the toolbar, the tutorial, the hint recharge,
// the casual helper and what the board leaves in the profile.
#include "scenes/WalkBoard.h"

#include "game/GameGlobals.h"
#include "game/HintErasure.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/PassLevelMoveHint.h"
#include "game/PassLevelTakeHint.h"
#include "game/PassLevelUseHint.h"
#include "game/StartupData.h"
#include "game/XmlNode.h"
#include "kit/KImageDecoder.h"
#include "kit/KPicture.h"
#include "kit/KWindow.h"
#include "scene/animation/AnimationCache.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/CloseUpWindow.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/ObjectList.h"
#include "scene/hints/PassLevelHintController.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/scenes/DemoContentCopy.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace scenetest;
using Ember::CWalkBoard;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace walk_board_test {

// Both paths are relative to the data root, where the fixture's constructor writes the files anew
// for each test. The gate leads from the yard to the hall, so the hall has to exist and parse as
// well: the board refuses a change to a level it cannot enter.
const char* const kLevel = "data/levels/walk/yard.xml";
const char* const kHall = "data/levels/walk/hall.xml";

// The story's answers to zone clicks, written to the shared log.
class WalkStory : public RecordingStory {
public:
    // Keeps a reference to the log of the test base, which is constructed before this member of
    // the fixture and outlives it.
    explicit WalkStory(Log& log) : RecordingStory(log) {}
    // The line is logged before any answer is shown, with the held item's name between the
    // brackets, so an empty hand reads as "[]". With clickAnswer empty the story shows nothing,
    // and the words on the help line are the board's own.
    void QuestClickZone(Ember::CTransfertZone& zone, std::string& item) override {
        log.push_back("quest click " + zone.GetName() + " [" + item + "]");
        if (!clickAnswer.empty())
            if (Ember::CBaseBoard* board = Ember::CurrentBoard()) board->ShowHelpText(clickAnswer, 0.0f);
    }
    // What the story says to every zone click, when anything.
    std::u16string clickAnswer;
    // Logs the use and leaves the item alone. That is why the decision table still finds the key
    // in the hand after the chest has accepted it.
    void QuestUseItemOnZone(Ember::CTransfertZone& zone, std::string item) override {
        log.push_back("quest use " + item + " on " + zone.GetName());
    }
};

// An emitter of the pool that remembers where it was last started.
class PoolEmitter : public MP_Emitter {
public:
    // Stands in for a real particle emitter: it loads nothing and draws nothing. Tests put its
    // address into shell.pool, so it has to live as long as a board may ask the pool for it.
    PoolEmitter() : MP_Emitter(0, nullptr) {}
    // Keeps the number it is given, so a test can read it back with GetState: the ring test sets 0
    // and finds 1 once the board has started the ring.
    void SetState(int newState) override { state = newState; }
    void SetLoopMode(int mode) override {}
    int Render(float alpha) override { return 0; }
};

// The board with the base's fields open to the test.
class WalkBoard : public CWalkBoard {
public:
    using CBaseBoard::mHelpLine;
    using CBaseBoard::mItemFlights;
    using CBaseBoard::mMenuButton;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CBaseBoard::mToolbarScroll;
    using CBaseBoard::mZones;
    using CWalkBoard::CWalkBoard;
};

// Fixture for a walking board on the small yard level. Enter makes a board and registers it,
// MoveTo and ClickAt play the mouse, and the results are read from the shared log, the profile and
// the board's own fields. Tests that need the tutorial out of the way call TutorialSeen before
// Enter, since the board decides about it while it is being constructed.
class WalkBoardTest : public BoardTest {
protected:
    // Much of what a board reads is global to the process: the story, the object lists, the
    // animations, the settings, the wrong-click count and the item catalogue. Each is set or
    // emptied here, so a test does not depend on which one ran before it.
    WalkBoardTest() : walkStory(log), profile(nullptr, u"Ann") {
        Ember::SetBoardStory(&walkStory);
        Ember::ObjectListCache().clear();
        // Animations are cached by path for the whole process; each test's data tree has its own.
        Ember::CAnimationCache::DestroyInstance();
        // The shell gets the address of the fixture's own profile. What one board stores there is
        // therefore found by the next board of the same test, which the tests that enter twice
        // rely on.
        shell.user = &profile;
        // Casual play is what makes hint_time_casual the recharge time and what the helper and
        // wrong-click tests need.
        profile.SetDifficulty("casual");
        Ember::gGameSettings = Ember::GameSettings();
        Ember::gWrongClickCount = 0;
        Ember::gItemCatalogue.clear();
        // Each item needs one part, which is itself, so a single TakeItem makes it whole. A name
        // missing from this list would have neither a catalogue entry nor a toolbar icon.
        for (const char* name : {"key", "rope", "jug_wine_ep4"}) {
            Ember::InventoryItem item;
            item.name = name;
            item.needParts = {name};
            Ember::gItemCatalogue[name] = item;
            host.images[std::string("images/interface/items_icons/") + name] = SolidImage(40, 40);
        }
        // Each picture is 20 by 20. An object at (400, 400) thus covers the points up to about
        // (420, 420) and has its middle at (410, 410), which is the point the casual helper test
        // expects for the jug.
        for (const char* name : {"key", "key_shadow", "jug_wine_ep4", "barrel"})
            host.images[std::string("images/walk/") + name] = SolidImage(20, 20);
        // The yard: a key lying on the ground with its shadow, a jug of wine and a barrel; a gate
        // to the hall, a well that only talks, a chest that takes the key and has a word for
        // the rope.
        WriteData(kLevel, R"(<level level_type="walking" background="data/levels/walk/yard_objects.xml"
            transfert_zones="data/levels/walk/yard_zones.xml"
            on_ground_items="data/levels/walk/yard_ground.xml" level_draw_name="300"/>)");
        // The hall has no objects, zones or ground items. It serves as a valid target for the gate
        // and as a second walking level for the recharge test.
        WriteData(kHall, R"(<level level_type="walking"/>)");
        // The objects have no name attribute: FindObject knows them by the last part of the image
        // path, such as "key_shadow". The key and its shadow overlap, and the click at (305, 405)
        // falls inside both rectangles.
        WriteData("data/levels/walk/yard_objects.xml", R"(<objects>
            <Object image="images/walk/key_shadow.png" pos="300 405" render_queue="1"/>
            <Object image="images/walk/key.png" pos="300 400" render_queue="2"/>
            <Object image="images/walk/jug_wine_ep4.png" pos="400 400" render_queue="2"/>
            <Object image="images/walk/barrel.png" pos="500 400" render_queue="2"/>
            </objects>)");
        // Names refer to the objects above. The barrel is left out, so a click on it takes nothing
        // unless the profile lists it, as the construction test does.
        WriteData("data/levels/walk/yard_ground.xml",
                  R"(<items><item name="key"/><item name="jug_wine_ep4"/></items>)");
        // The four zones lie side by side along the top, each 100 wide with its help point in the
        // middle, so (150, 50) hits the well and (250, 50) the chest. The bush has no item, no
        // text and no target, which makes it the zone that has nothing to say. Nothing covers
        // (600, 300), the empty ground many tests click on.
        WriteData("data/levels/walk/yard_zones.xml", R"(<zones>
            <rect_zone name="gate" rect="0 0 100 100" transfert_to="data/levels/walk/hall.xml" help_pos="50 50"/>
            <rect_zone name="well" rect="100 0 200 100" help_text="305" help_pos="150 50"/>
            <rect_zone name="chest" rect="200 0 300 100" item_name_to_use="key"
                use_sound="key sounds/unlock 0" use_sound_1="sounds/knock" help_text="307" help_pos="250 50">
                <help_texts><entry item="rope" help_text="308"/></help_texts>
            </rect_zone>
            <rect_zone name="bush" rect="300 0 400 100" help_pos="350 50" skip_from_help_blink="1"/>
            </zones>)");
    }
    // The story pointer and the catalogue would otherwise outlive what they point to: the story is
    // a member of this fixture, and a catalogue icon can belong to the host's pictures. The
    // animations go too, because they are cached by path and the next test may write other data
    // under the same one.
    ~WalkBoardTest() override {
        Ember::CAnimationCache::DestroyInstance();
        Ember::gItemCatalogue.clear();
        Ember::SetBoardStory(nullptr);
    }

    // Makes the board and hands ownership to the caller, while the widget manager and host.board
    // keep plain pointers to it. Leave takes those pointers back before it destroys the board, so
    // use it wherever a test goes on after the board.
    std::unique_ptr<WalkBoard> Enter(const std::string& level = kLevel) {
        auto board = std::make_unique<WalkBoard>(level);
        // The test's pictures have no hit masks: their rectangles are hit.
        for (const auto& object : board->mObjects)
            object->boundsHitTest = true;
        // The size has to be set before any click: the HUD, the toolbar slots and the hint's
        // flight are all checked at positions that belong to a 1024 by 768 screen.
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    // Unregisters first and destroys last, so neither the manager nor the host is left with a
    // pointer to a dead board. Tests also call it to see what a board stores in the profile as it
    // goes, such as the opened objects and the hint recharge.
    void Leave(std::unique_ptr<WalkBoard>& board) {
        manager.RemoveWidget(board.get());
        host.board = nullptr;
        board.reset();
    }
    // The mouse goes to the point, the board sees it, and the left button clicks there.
    void MoveTo(WalkBoard& board, int x, int y) {
        // The point is given three times because it is read from three places: the manager's own
        // cursor, the global mouse position and the board. The direct call reaches the board even
        // when a dialog or a button lies over the point.
        manager.OnMouseMove(x, y);
        Ember::gLastMouseX = x;
        Ember::gLastMouseY = y;
        board.MouseMove(x, y);
    }
    // The kind is 1 for the left button and -1 for the right; the table also tries -2, which the
    // board ignores. The press goes straight to the board without the manager's hit test, so a
    // test about which widget gets a click has to use the manager instead.
    void ClickAt(WalkBoard& board, int x, int y, int kind = 1) {
        MoveTo(board, x, y);
        board.MouseDown(x, y, kind);
    }
    // Gives the player a whole item and takes it into the hand.
    void Hold(WalkBoard& board, const std::string& item) {
        // The item must be in the profile before the hand can take it. This path skips the
        // toolbar, so it works with the HUD hidden and plays no click of its own.
        profile.TakeItem(item, nullptr);
        board.TakeItemInHand(item);
    }
    // The player has seen the tutorial already.
    void TutorialSeen() { profile.SetFlag("tutorial_was_shown", "yes"); }
    // The demo's fixture (a copy of the generated tree where new game opens the demo and the first
    // episode's hints are the demo's), with plain pictures for the courtyard's objects; the
    // tutorial already seen.
    void UseDemoCourtyard() {
        // The copy is kept in a member because the data root points into it for the rest of the
        // test. Call this before Enter: a board reads its level through the data root while it is
        // being constructed.
        demoContent = std::make_unique<scenetest::DemoContentCopy>();
        kit::SetDataRoot(demoContent->root());
        // Hints count in the episode being played; a test that played another one leaves it set.
        Ember::gCurrentEpisode = "ep_1";
        TutorialSeen();
        for (const char* name : {"key", "amphora_shard_2", "well"})
            host.images[std::string("images/demo/courtyard/") + name] = SolidImage(40, 40);
    }
    // Compares whole lines, so "quest click well []" does not match a click made with the rope in
    // hand.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // The story is declared ahead of the profile, in the order in which the constructor
    // initialises them. Both are destroyed after the destructor's body has taken the story away
    // from the board code.
    WalkStory walkStory;
    Ember::CUserProfile profile;
    // Null unless the test called UseDemoCourtyard.
    std::unique_ptr<scenetest::DemoContentCopy> demoContent;
};

TEST_F(WalkBoardTest, RegisteredForWalkingLevels) {
    // Registering an empty factory for kind 1 hands back the one in place, so the board made below
    // can come from RegisterWalkBoard alone. The saved factory goes back at the end, because the
    // registry is shared by the whole process.
    Ember::BoardFactory before = Ember::RegisterBoardKind(1, {});
    Ember::RegisterWalkBoard();
    TutorialSeen();
    // The level's type is read from its file: level_type="walking" gives 1, the kind registered
    // above.
    Ember::MadeBoard made = Ember::MakeBoard(Ember::GetLevelType(kLevel), kLevel);
    ASSERT_NE(made.board, nullptr);
    EXPECT_EQ(made.board->GetBoardType(), 1);
    EXPECT_NE(dynamic_cast<CWalkBoard*>(made.widget), nullptr);
    // MadeBoard holds two pointers to one object, as a board and as a widget. The caller owns it,
    // and it is deleted once, through the widget.
    delete made.widget;
    Ember::RegisterBoardKind(1, std::move(before));
}

TEST_F(WalkBoardTest, ConstructionReadsTheLevelAndAppliesTheProfile) {
    TutorialSeen();
    // The barrel belongs to this level and has to join the key and the jug from the level's own
    // list. The lamp belongs to the hall and has to stay out.
    profile.AddOnGroundItem(kLevel, "barrel");
    profile.AddOnGroundItem(kHall, "lamp");
    profile.AddOpenedObject(kLevel, "barrel");
    auto board = Enter();
    EXPECT_EQ(board->GetOnGroundItems(), (std::set<std::string>{"barrel", "jug_wine_ep4", "key"}))
        << "the level's list and the profile's entries of this level only";
    EXPECT_EQ(board->mZones.size(), 4u);
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
    EXPECT_TRUE(board->IsCasualMode());
    EXPECT_FLOAT_EQ(board->GetHudOffset(), 80.0f) << "the HUD starts hidden";
    EXPECT_EQ(board->GetBoardType(), 1);
}

TEST_F(WalkBoardTest, TutorialShowsOnceAndItsFlagIsStoredAtOnce) {
    auto board = Enter();
    EXPECT_TRUE(board->IsTutorialShowing());
    // The flag is checked while the tutorial is still showing, so a player who quits before
    // clicking does not see it a second time.
    EXPECT_EQ(profile.GetFlag("tutorial_was_shown"), "yes") << "stored before any click";
    Update(*board);
    EXPECT_FLOAT_EQ(board->GetTutorialAlpha(), 1.0f);
    // The click that dismisses it does nothing else, and so do clicks while it fades out.
    ClickAt(*board, 150, 50);
    // The click lies on the well, which would log a line if the board handled it. That makes the
    // missing line proof that the click went no further than the tutorial.
    EXPECT_FALSE(board->IsTutorialShowing());
    EXPECT_FALSE(Logged("quest click well []"));
    // A hundred updates make one second here, and the tutorial takes a second to fade, so 50 of
    // them leave it half visible and still taking clicks.
    Update(*board, 50);
    ClickAt(*board, 150, 50);
    EXPECT_FALSE(Logged("quest click well []")) << "half faded";
    // With the 50 before, 101 updates have passed: the whole fade and one more, after which the
    // alpha is exactly 0.
    Update(*board, 51);
    EXPECT_FLOAT_EQ(board->GetTutorialAlpha(), 0.0f);
    Leave(board);
    auto again = Enter();
    EXPECT_FALSE(again->IsTutorialShowing()) << "a second walking board of the same player";
}

TEST_F(WalkBoardTest, ClickDecisionTable) {
    // One click and all that should follow from it. A row that drops the held item expects one
    // flight, because the item flies back to the toolbar; a row where the item stays in the hand
    // expects none.
    struct Case {
        const char* what;
        const char* held; // item in the hand before the click, "" for none
        // Where to click and with which kind: (600, 300) is bare ground, and x of 150, 250 or 350
        // at y 50 is the well, the chest or the bush.
        int x, y, kind;
        std::vector<std::string> expected; // log lines that must appear
        std::vector<std::string> absent;   // log lines that must not
        const char* heldAfter;
        int flights;      // item flights after the click
        // Counts clicks on bare ground alone. A refused item on a zone leaves it at 0, since the
        // player did hit something.
        int wrongClicks;  // gWrongClickCount after the click
        // The four remarks share the beginning "text 465", and which one comes up is left open, so
        // the check looks for that beginning. Other rows need the exact text, and "" means that
        // the help line says nothing.
        const char* text; // help-line text after the click; "remark" for any of the four remarks
    } cases[] = {
        {"right click returns the held item", "rope", 600, 300, -1, {}, {}, "", 1, 0, ""},
        {"other click kinds do nothing", "rope", 600, 300, -2, {}, {}, "rope", 0, 0, ""},
        {"empty ground with an item held: the item goes back, refused in words",
         "rope",
         600,
         300,
         1,
         {"sound sounds/game_sounds/ho_click_wrong once 100"},
         {},
         "",
         1,
         1,
         "remark"},
        {"empty ground with nothing held",
         "",
         600,
         300,
         1,
         {},
         {"sound sounds/game_sounds/ho_click_wrong once 100"},
         "",
         0,
         1,
         ""},
        {"a zone without usable items", "", 150, 50, 1, {"quest click well []"}, {}, "", 0, 0, "text 305"},
        {"a zone without usable items, item held",
         "rope",
         150,
         50,
         1,
         {"quest click well [rope]"},
         {},
         "",
         1,
         0,
         "text 305"},
        {"a zone with neither a use nor a word, item held",
         "rope",
         350,
         50,
         1,
         {"quest click bush [rope]"},
         {},
         "",
         1,
         0,
         "remark"},
        {"a zone with neither a use nor a word, nothing held",
         "",
         350,
         50,
         1,
         {"quest click bush []"},
         {},
         "",
         0,
         0,
         ""},
        {"an accepted item",
         "key",
         250,
         50,
         1,
         {"quest use key on chest", "sound sounds/unlock once 100"},
         {"quest click chest [key]"},
         "key",
         0,
         0,
         ""},
        {"a refused item with a text of its own",
         "rope",
         250,
         50,
         1,
         {"quest click chest [rope]"},
         {},
         "",
         1,
         0,
         "text 308"},
        {"a refused item",
         "jug_wine_ep4",
         250,
         50,
         1,
         {"quest click chest [jug_wine_ep4]"},
         {},
         "",
         1,
         0,
         "remark"},
        {"a click on a zone that takes items, nothing held",
         "",
         250,
         50,
         1,
         {"quest click chest []"},
         {},
         "",
         0,
         0,
         "text 307"},
    };
    // For the chest, the hand decides: the key fits item_name_to_use and is used, the rope has an
    // entry in help_texts and gets text 308, the jug has none and gets a remark, and an empty hand
    // gets the zone's own text 307. Each row starts with no items, a count of 0 and a new board,
    // so the rows can be reordered freely.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialSeen();
        profile.GetItems().clear();
        Ember::gWrongClickCount = 0;
        auto board = Enter();
        if (*c.held) Hold(*board, c.held);
        // One update settles the new board, and the log is cleared after it, so lines from
        // entering the level or taking the item do not count for the row.
        board->Update();
        log.clear();
        ClickAt(*board, c.x, c.y, c.kind);
        for (const std::string& line : c.expected)
            EXPECT_THAT(log, Contains(line));
        for (const std::string& line : c.absent)
            EXPECT_THAT(log, Not(Contains(line)));
        EXPECT_EQ(board->GetHeldItemName(), c.heldAfter);
        EXPECT_EQ(static_cast<int>(board->mItemFlights.size()), c.flights);
        EXPECT_EQ(Ember::gWrongClickCount, c.wrongClicks);
        // The board has no help line until something is said, and a null one counts as empty text.
        const std::u16string shown = board->mHelpLine ? board->mHelpLine->text : u"";
        if (std::string(c.text) == "remark")
            EXPECT_THAT(Ember::WideToNarrow(shown), HasSubstr("text 465"));
        else
            EXPECT_EQ(Ember::WideToNarrow(shown), c.text);
        // The board has to go before the next row clears the profile's items and enters again.
        Leave(board);
    }
}

TEST_F(WalkBoardTest, AnItemOnAZoneThatSaysNothingIsRefusedUnlessTheStoryAnswers) {
    TutorialSeen();
    // In the table this same click, the rope on the bush, ends in a remark. Here the story shows
    // words of its own while it handles the click, and the board must notice that and keep its
    // remark back, or it would replace the story's answer.
    walkStory.clickAnswer = u"The bush rustles.";
    auto board = Enter();
    Hold(*board, "rope");
    board->Update();
    ClickAt(*board, 350, 50);
    ASSERT_NE(board->mHelpLine, nullptr);
    EXPECT_EQ(board->mHelpLine->text, u"The bush rustles.") << "the story's own answer stands alone";
    // The rope still goes back to the toolbar: an answer from the story replaces the words of the
    // refusal and nothing else.
    EXPECT_EQ(board->GetHeldItemName(), "");
}

TEST_F(WalkBoardTest, ATransferZoneChangesLevelAndKeepsTheHintRecharge) {
    TutorialSeen();
    // Stored before Enter, since the board takes its recharge from the profile when it is made.
    profile.SetHintRechargeTime(2.0f);
    auto board = Enter();
    Hold(*board, "rope");
    board->Update();
    log.clear();
    ClickAt(*board, 50, 50);
    EXPECT_THAT(log, Contains("quest click gate [rope]"));
    // The click records the level to go to and starts the fade; this board is still the current
    // one while the screen darkens.
    EXPECT_EQ(board->mPendingLevelPath, kHall);
    EXPECT_EQ(board->GetHeldItemName(), "") << "the hand is emptied on the way out";
    EXPECT_THAT(log, Contains("fade out 0")) << "no transfer animation: the fade starts at once";
    // The board is still alive here, so it was the click that stored the value. It is compared
    // with the board's own figure and not with 2.0, because an update has passed since the board
    // read it.
    EXPECT_FLOAT_EQ(profile.GetHintRechargeTime(), board->GetHintRechargeTime());
}

TEST_F(WalkBoardTest, ATransferAnimationDelaysTheFadeOut) {
    TutorialSeen();
    WriteData("data/animations/walk_in.anm", "");
    auto board = Enter();
    // Set on the live zone, as the yard's file gives the gate no animation. Each new board reads
    // the file again, so the second half of the test has to set it once more.
    board->FindZone("gate")->transferAnimation = "data/animations/walk_in.anm";
    board->Update();
    log.clear();
    ClickAt(*board, 50, 50);
    EXPECT_THAT(log, Contains("fade out 0")) << "the change fades out";
    EXPECT_THAT(log, Contains("fader delay 1.5")) << "after the camera move";
    EXPECT_EQ(board->mPendingLevelPath, kHall);

    // A refused change starts no fade: the delay alone leaves the screen lit.
    Leave(board);
    // A new board is needed because the first one already has a level change pending.
    board = Enter();
    board->FindZone("gate")->transferAnimation = "data/animations/walk_in.anm";
    // No file is written under this name, so the change is refused after the animation has been
    // asked for.
    board->FindZone("gate")->targetLevel = "data/levels/walk/nowhere.xml";
    board->Update();
    log.clear();
    ClickAt(*board, 50, 50);
    // Matches any fade out whatever its delay. The delay of 1.5 is still set, which is harmless as
    // long as no fade follows it.
    EXPECT_THAT(log, Not(Contains(::testing::StartsWith("fade out"))));
    EXPECT_THAT(log, Contains("fader delay 1.5"));
    EXPECT_EQ(board->mPendingLevelPath, "");
}

TEST_F(WalkBoardTest, AZoneToALevelThatCannotBeEnteredLeavesThePlayerHereInTheLight) {
    TutorialSeen();
    WriteData("data/animations/walk_in.anm", "");
    // Three ways for a level to be unusable: no file at all, a file cut off in the middle of a
    // tag, and text that is not XML. The empty string stands for the missing file.
    for (const std::string hall : {"", "<level level_type=\"walking\" backgr", "no XML here"}) {
        SCOPED_TRACE(hall);
        // The fixture wrote a good hall, so it has to go first; otherwise the missing-file case
        // would find it.
        std::filesystem::remove(dir.file(kHall));
        if (!hall.empty()) WriteData(kHall, hall);
        // Put back for each case, so the check after the click shows that this click left the
        // active level alone.
        profile.SetActiveLevel(kLevel);
        auto board = Enter();
        board->FindZone("gate")->transferAnimation = "data/animations/walk_in.anm";
        board->Update();
        log.clear();
        // Capturing starts just before the click, which leaves out whatever was logged while the
        // board was made.
        testsupport::LogCapture lines;
        ClickAt(*board, 50, 50);
        // Two seconds, longer than the 1.5 s the transfer animation holds the fade back, so a late
        // fade or level change would show up too.
        Update(*board, 200);
        EXPECT_FALSE(board->IsLevelChangePending());
        EXPECT_EQ(profile.GetActiveLevel(), kLevel);
        EXPECT_FALSE(std::any_of(log.begin(), log.end(),
                                 [](const std::string& line) { return line.rfind("fade out", 0) == 0; }));
        // Both parts must be in the same line: the refusal and the path of the level that was
        // refused.
        EXPECT_TRUE(std::any_of(lines.lines().begin(), lines.lines().end(), [](const std::string& line) {
            return line.find(std::string("level change refused")) != std::string::npos &&
                   line.find(kHall) != std::string::npos;
        }));
        Leave(board);
    }
}

TEST_F(WalkBoardTest, AGroundItemFliesToTheToolbarAndItsShadowStaysHidden) {
    TutorialSeen();
    auto board = Enter();
    board->Update();
    log.clear();
    ClickAt(*board, 305, 405);
    EXPECT_THAT(log, Contains("sound sounds/game_sounds/ho_click_right once 100"));
    ASSERT_EQ(board->mItemFlights.size(), 1u);
    // The shadow is disabled in the profile at the click, while the key is still in the air. The
    // second board below reads that entry and keeps the shadow hidden.
    EXPECT_TRUE(profile.IsObjectDisabled(kLevel, "key_shadow"));
    EXPECT_FALSE(board->FindObject("key_shadow")->IsVisible());
    // The flight lands: the key is the player's and gone from the yard.
    for (int i = 0; i < 2000 && !board->mItemFlights.empty(); ++i)
        board->Update();
    // The loop above stops after 2000 updates, or 20 seconds, so a flight that does not land fails
    // here instead of hanging the test.
    EXPECT_TRUE(board->mItemFlights.empty());
    EXPECT_TRUE(profile.HasItem("key"));
    Leave(board);
    auto again = Enter();
    EXPECT_FALSE(again->FindObject("key_shadow")->IsVisible());
    EXPECT_FALSE(again->FindObject("key")->IsVisible());
}

TEST_F(WalkBoardTest, SomeGroundItemsGoStraightIntoTheHand) {
    TutorialSeen();
    auto board = Enter();
    board->Update();
    ClickAt(*board, 405, 405);
    // The jug goes from the ground to the hand in one click: it is in the profile and held at
    // once, with no flight and no toolbar click between.
    EXPECT_TRUE(board->mItemFlights.empty()) << "no flight left over";
    EXPECT_TRUE(profile.HasItem("jug_wine_ep4"));
    EXPECT_EQ(board->GetHeldItemName(), "jug_wine_ep4");
    ASSERT_NE(board->GetHeldIcon(), nullptr);
    EXPECT_TRUE(Ember::IsItemTakenIntoHand("glass_wine_ep4"));
    EXPECT_TRUE(Ember::IsItemTakenIntoHand("kitchen_key_ep7"));
    // The names are compared exactly, so a capital letter makes it another item.
    EXPECT_FALSE(Ember::IsItemTakenIntoHand("Jug_wine_ep4"));
}

TEST_F(WalkBoardTest, AToolbarItemIsTakenIntoTheHandFromTheShownHud) {
    TutorialSeen();
    profile.TakeItem("rope", nullptr);
    auto board = Enter();
    // The cursor near the bottom edge brings the HUD up: its offset goes from 80, hidden, to 0
    // within these 60 updates. The slot's position is asked for after that, with the HUD at rest.
    MoveTo(*board, 300, 760);
    Update(*board, 60);
    EXPECT_FLOAT_EQ(board->GetHudOffset(), 0.0f) << "the HUD slides up under the cursor";
    const Ember::CVector2 slot = board->GetToolbarSlotPosition(0);
    MoveTo(*board, static_cast<int>(slot.x), static_cast<int>(slot.y));
    EXPECT_EQ(board->GetToolbarItemUnderCursor(), "rope");
    log.clear();
    // The press goes to the board directly, since MoveTo has already put the cursor there.
    // Splitting the two lets the test check the item under the cursor before anything is pressed.
    board->MouseDown(static_cast<int>(slot.x), static_cast<int>(slot.y), 1);
    EXPECT_EQ(board->GetHeldItemName(), "rope");
    EXPECT_THAT(log, Contains("sound sounds/game_sounds/take_tool_from_toolbar once 100"));
    Update(*board, 30);
    EXPECT_FLOAT_EQ(board->GetHeldIconAlpha(), 255.0f);
    // Two alphas run here: the icon at the cursor rises to 255 while the slot it came from drops
    // to 100, so the item is not shown at full strength twice.
    EXPECT_FLOAT_EQ(profile.GetItems()[0].iconAlpha, 100.0f) << "the held item's slot is dimmed";
    // Away from the HUD, it hides again after 1.5 s.
    MoveTo(*board, 500, 300);
    // Three seconds cover the 1.5 s wait and the slide back down to 80.
    Update(*board, 300);
    EXPECT_FLOAT_EQ(board->GetHudOffset(), 80.0f);
}

TEST_F(WalkBoardTest, SevenWrongClicksInCasualShowATask) {
    TutorialSeen();
    profile.AddTask(41);
    auto board = Enter();
    board->Update();
    for (int i = 0; i < 7; ++i)
        ClickAt(*board, 600, 300);
    // The clicks only count. The board acts on the count in its next update, so the seven are
    // still there at this point and gone after the update below.
    EXPECT_EQ(Ember::gWrongClickCount, 7);
    board->Update();
    EXPECT_EQ(Ember::gWrongClickCount, 0) << "the count restarts";
    ASSERT_TRUE(board->mHelpLine);
    // Text 3700 leads in and text 41 is the task given to the profile above, joined by one space
    // into a single help line.
    EXPECT_EQ(Ember::WideToNarrow(board->mHelpLine->text), "text 3700 text 41") << "two sentences";
}

TEST_F(WalkBoardTest, HintRechargeCarriesToTheNextWalkingBoard) {
    TutorialSeen();
    Ember::gGameSettings.hint_time_casual = 10.0f;
    auto board = Enter();
    // Four hundred updates are 4 s of the 10 s recharge, so the button stays disabled.
    Update(*board, 400);
    EXPECT_NEAR(board->GetHintRechargeTime(), 4.0f, 0.02f);
    EXPECT_TRUE(board->GetHintButton()->IsDisabled());
    Leave(board);
    // Read after the board is gone: leaving is enough to store the recharge, without a click on a
    // zone.
    EXPECT_NEAR(profile.GetHintRechargeTime(), 4.0f, 0.02f);
    auto next = Enter(kHall);
    EXPECT_NEAR(next->GetHintRechargeTime(), 4.0f, 0.02f) << "6 s left on the next board";
    // The 6 s that remain are 600 updates, and one more gets past any rounding. The time then
    // stands at exactly 10, the full recharge, and does not run beyond it.
    Update(*next, 601);
    EXPECT_FLOAT_EQ(next->GetHintRechargeTime(), 10.0f);
    EXPECT_FALSE(next->GetHintButton()->IsDisabled());
    EXPECT_THAT(log, Contains("sound sounds/game_sounds/hint_recharged once 100"));
    EXPECT_THAT(log, Contains("acquire emitter hint_recharged"));
    Update(*next, 50);
    EXPECT_FLOAT_EQ(next->GetHintGlow(), 1.0f) << "the eyes glow in half a second";
}

TEST_F(WalkBoardTest, CasualHelperPointsAtZonesFromTheLastThenAtGroundItems) {
    TutorialSeen();
    PoolEmitter helper;
    // The pool stores the emitter's address, and without an entry the helper would have nothing to
    // show. The emitter is declared before the board, so it is destroyed after it.
    shell.pool["casual_mode_helper"] = &helper;
    auto board = Enter();
    board->FindZone("well")->Disable();
    // The chest, then the gate (the well is disabled, the bush is skipped), the jug and the key
    // in name order.
    const std::vector<std::pair<float, float>> expected = {
        {250.0f, 50.0f}, {50.0f, 50.0f}, {410.0f, 410.0f}, {310.0f, 410.0f}};
    // The index is raised until the board has no point for it, which gives the whole round. Zones
    // come first, from the last to the first: the bush is skipped by its flag, the chest counts,
    // the well is disabled, the gate counts. The ground items follow at the middle of their
    // pictures.
    std::vector<std::pair<float, float>> points;
    Ember::CVector2 at;
    for (int i = 0; board->GetCasualHelperPoint(i, at); ++i)
        points.emplace_back(at.x, at.y);
    EXPECT_EQ(points, expected);
    // Each call shows the next one (a new board's first call shows the second); past the last a
    // call shows nothing and the next round starts at the first.
    std::vector<int> shown;
    // The index starts at 0 and is raised before it is used, hence 1 first. With four points the
    // calls give 1, 2, 3, then one that shows nothing, recorded as -9, then 0 and 1.
    for (int i = 0; i < 6; ++i) {
        log.clear();
        board->ShowCasualHelper();
        shown.push_back(Logged("acquire emitter casual_mode_helper") ? board->GetCasualHelperIndex() : -9);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, -9, 0, 1}));
    EXPECT_EQ(board->GetCasualHelperIndex(), 1);
    // A hidden ground item is passed over.
    board->FindObject("jug_wine_ep4")->Hide(0.0f);
    ASSERT_TRUE(board->GetCasualHelperPoint(2, at));
    EXPECT_EQ(at.x, 310.0f);
}

TEST_F(WalkBoardTest, MissingEmittersGiveNoEffect) {
    TutorialSeen();
    auto board = Enter();
    // The pool is empty in this test, so each effect is asked for and not found. The board has to
    // carry on without it, and the recharge must still enable the button.
    board->ShowCasualHelper();
    Ember::gGameSettings.hint_time_casual = 0.5f;
    Update(*board, 60);
    EXPECT_FALSE(board->GetHintButton()->IsDisabled());
    EXPECT_THAT(log, Contains("acquire emitter help_particles"));
}

TEST_F(WalkBoardTest, LeavingStoresOpenedObjects) {
    TutorialSeen();
    // No object of the yard has this name, so the entry can survive only if the board adds to the
    // old list on leaving instead of replacing it.
    profile.AddOpenedObject(kLevel, "stale");
    auto board = Enter();
    Leave(board);
    for (const Ember::ObjectRef& opened : profile.GetOpenedObjects())
        EXPECT_NE(opened.name, "stale") << "the level's list is written anew";
}

} // namespace walk_board_test

namespace walk_board_test {

// The demo courtyard of the game's own content, played with scripted clicks: the player looks
// at the well, picks up the key, takes it from the toolbar, unlocks the chest with it and walks
// through the gate to the gatehouse.
TEST_F(WalkBoardTest, TheDemoCourtyardPlays) {
    const char* const courtyard = "data/levels/demo/courtyard/courtyard.xml";
    const char* const gatehouse = "data/levels/demo/gatehouse/gatehouse.xml";
    // Has to come before Enter: it moves the data root to the demo's tree and marks the tutorial
    // as seen, so the first click below is not swallowed.
    UseDemoCourtyard();
    auto board = Enter(courtyard);
    ASSERT_EQ(board->mZones.size(), 4u);
    EXPECT_EQ(board->GetOnGroundItems(), (std::set<std::string>{"amphora_shard_2", "key"}));
    board->Update();

    log.clear();
    ClickAt(*board, 150, 440);
    EXPECT_THAT(log, Contains("quest click old_well []"));
    ASSERT_TRUE(board->mHelpLine);
    EXPECT_EQ(Ember::WideToNarrow(board->mHelpLine->text), "text 8305");

    ClickAt(*board, 320, 605);
    ASSERT_EQ(board->mItemFlights.size(), 1u);
    for (int i = 0; i < 2000 && !board->mItemFlights.empty(); ++i)
        board->Update();
    // The key counts as the player's once its flight has landed, which is why the loop above runs
    // until there are no flights. The toolbar step below needs it in the first slot.
    ASSERT_TRUE(profile.IsItemComplete("key"));
    EXPECT_FALSE(board->FindObject("key")->IsVisible());

    // The HUD hides while the cursor is away, so the cursor goes to the bottom edge and 60 updates
    // bring the slots up before one is clicked.
    MoveTo(*board, 300, 760);
    Update(*board, 60);
    const Ember::CVector2 slot = board->GetToolbarSlotPosition(0);
    ClickAt(*board, static_cast<int>(slot.x), static_cast<int>(slot.y));
    ASSERT_EQ(board->GetHeldItemName(), "key");

    MoveTo(*board, 760, 560);
    Update(*board, 31);
    log.clear();
    ClickAt(*board, 760, 560);
    // The story in this fixture logs the use and does nothing more. What the chest does next in
    // the game is not part of this test.
    EXPECT_THAT(log, Contains("quest use key on iron_chest"));
    EXPECT_THAT(log, Contains("sound sounds/demo/courtyard/unlock once 100"));

    MoveTo(*board, 520, 300);
    Update(*board, 31);
    log.clear();
    ClickAt(*board, 520, 300);
    EXPECT_EQ(board->mPendingLevelPath, gatehouse);
    EXPECT_THAT(log, Contains("fader delay 1.5")) << "the walk through the gate plays first";
    // The profile names the new level from the click on, while the board itself is still waiting
    // for the animation and the fade.
    EXPECT_EQ(profile.GetActiveLevel(), gatehouse);
}

// A picture of the content tree as the game decodes it.
std::unique_ptr<Ember::EmberImage> ContentPicture(const std::string& path) {
    // Reads through the current data root, so it finds the demo's pictures once UseDemoCourtyard
    // has run. The path comes without its extension, as the host's picture table has it. A missing
    // file gives no bytes, the decoding fails, and the null result makes the caller's check fail
    // with the path.
    std::ifstream in(kit::GetDataRoot() + "/" + path + ".png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KPicture picture;
    if (!kit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture))
        return nullptr;
    auto image = std::make_unique<Ember::EmberImage>();
    image->SetPixels(picture.pixels.data(), picture.width, picture.height);
    return image;
}

// Wherever the demo's HUD buttons are painted, a click takes the button and not the board
// beneath: a button takes the mouse only inside its insets, so its picture must stay inside them.
TEST_F(WalkBoardTest, TheDemoHudButtonsTakeTheClicksOnWhatTheyPaint) {
    UseDemoCourtyard();
    // The real pictures replace the plain ones before Enter, because the test compares the
    // buttons' clickable areas with what these very pictures paint. The variants for hover and
    // press are loaded so that the buttons find them as well.
    for (const char* name : {"button_to_menu", "button_to_menu_over", "button_to_menu_clicked", "scroll",
                             "scroll_over", "button_hint", "button_hint_over"}) {
        const std::string path = std::string("images/interface/hud/") + name;
        host.images[path] = ContentPicture(path);
        ASSERT_TRUE(host.images[path]) << path;
    }
    auto board = Enter("data/levels/demo/courtyard/courtyard.xml");
    const std::pair<Ember::CMyButton*, const char*> buttons[] = {
        {board->mMenuButton.get(), "images/interface/hud/button_to_menu"},
        {board->GetTaskListButton(), "images/interface/hud/scroll"},
        {board->GetHintButton(), "images/interface/hud/button_hint"},
    };
    // Walks through every pixel of a button's normal picture, placed at the button's corner, and
    // asks the manager which widget would get a click there.
    for (const auto& [button, path] : buttons) {
        Ember::EmberImage* picture = host.images.at(path).get();
        const uint32_t* pixels = picture->GetPixels();
        int painted = 0, missed = 0;
        for (int y = 0; y < picture->GetHeight(); ++y)
            for (int x = 0; x < picture->GetWidth(); ++x) {
                // A pixel less than half opaque does not count as painted: soft edges may lie
                // outside the clickable area.
                if ((pixels[y * picture->GetWidth() + x] >> 24) < 128) continue;
                ++painted;
                Ember::Widget* hit = manager.GetWidgetAtPoint(button->X() + x, button->Y() + y);
                // Any HUD button will do as the taker, so two overlapping buttons are no miss.
                // What counts as one is the board, or no widget, under a painted pixel.
                if (dynamic_cast<Ember::CMyButton*>(hit) == nullptr) ++missed;
            }
        // A fully transparent picture would have no misses either, so this keeps the next check
        // from passing without testing anything.
        EXPECT_GT(painted, 0);
        EXPECT_EQ(missed, 0) << "painted pixels of " << path << " that the board takes";
    }

    // A player's click on the middle of the menu tab opens the options over the board.
    const Ember::Rect tab = board->mMenuButton->GetInsetRect();
    const int x = tab.x + tab.width / 2, y = tab.y + tab.height / 2;
    manager.OnMouseMove(x, y);
    log.clear();
    // Goes through the manager and not through ClickAt, which would hand the press to the board
    // and bypass the button. Both the press and the release are sent, as for a real click.
    manager.OnMouseDown(x, y, 1);
    manager.OnMouseUp(x, y, 1);
    EXPECT_THAT(log, Contains("options dialog over board"));
}

} // namespace walk_board_test

namespace walk_board_test {

// Each picture gets one opaque colour of its own, so a single sampled pixel tells which picture
// lies there. Black is the background and means that nothing was drawn.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kHudBack = 0xFF3050A0u;
constexpr uint32_t kHelmet = 0xFFC08020u;
constexpr uint32_t kHintReady = 0xFF20C040u;
constexpr uint32_t kRope = 0xFFE0E0E0u;
constexpr uint32_t kTutorial = 0xFF804080u;

// Adds an offscreen window and the HUD's pictures, so the board can be drawn and single pixels
// compared. The pictures are in place before any test body runs and thus before Enter.
class WalkBoardDrawTest : public WalkBoardTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        host.images["images/interface/hud/hud_back"] = SolidImage(1024, 100, kHudBack);
        host.images["images/interface/hud/helmet"] = SolidImage(60, 60, kHelmet);
        // In spite of its name, this is the picture the drawing test finds beside the HUD once the
        // hint is charged, hence the colour's name.
        host.images["images/interface/hud/hint_reloading"] = SolidImage(40, 40, kHintReady);
        host.images["images/interface/items_icons/rope"] = SolidImage(40, 40, kRope);
        host.images["images/ep_1/troy_day/tutorial"] = SolidImage(300, 200, kTutorial);
    }
    // The overlay is drawn second so that it lies on top, and the frame is read back last. Expect
    // looks at that copy, so draw again after an update before checking pixels.
    void DrawBoard(WalkBoard& board) {
        frame.Clear();
        Ember::Graphics g;
        board.Draw(g);
        board.DrawOverlay(g);
        frame.Refresh();
    }
    // On the demo's courtyard, with the key held, the hint button sends the trail to the key's
    // toolbar slot: the HUD rises and the slot plays the key.
    void PlayTheKeysUseHint() {
        UseDemoCourtyard();
        // The demo's hints, the key and the coin already taken: the next one is to use the key on the
        // iron chest.
        Ember::LoadHints(nullptr);
        // With these two hints gone, the key's use on the chest is the next one in the demo's
        // list. If either stayed, the hint button would point at an item to take and no item would
        // play in the toolbar.
        Ember::EraseHint("demo_take_key", false);
        Ember::EraseHint("demo_take_coin", false);
        host.images["images/interface/items_icons/key"] = SolidImage(40, 40, kRope);
        // The catalogue keeps a plain pointer to the host's picture; the fixture's destructor
        // empties the catalogue. The icon has the rope's colour, which is why the key's slot is
        // checked for that colour below.
        Ember::gItemCatalogue["key"].icon = host.images["images/interface/items_icons/key"].get();
        profile.TakeItem("key", nullptr);
        auto board = Enter("data/levels/demo/courtyard/courtyard.xml");
        board->Update();
        ASSERT_GT(board->GetHudOffset(), 0.0f) << "the HUD starts hidden";
        board->UseHint();
        // The item's effect begins when the trail reaches the slot, not at the press, so up to 400
        // updates are allowed for the flight.
        for (int i = 0; i < 400 && board->GetLevelPassEffect() == nullptr; ++i)
            board->Update();
        ASSERT_NE(board->GetLevelPassEffect(), nullptr);
        EXPECT_EQ(board->GetLevelPassEffect()->itemName, "key");
        Update(*board, 4);
        DrawBoard(*board);
        testsupport::SaveScreenshot(window, "kaldoran-walk-use-hint.png");
        frame.Expect({{10, 700, kHudBack}, {255, 726, kRope}}); // the HUD up, the key in its slot
        // The hints live in process-wide lists, and a later test would otherwise find the demo's
        // hints there.
        Ember::ResetStartupData();
    }

    // Declared before the frame, which is constructed with a reference to it.
    KWindow window;
    testsupport::ReadBack frame{window, kBlack};
};

TEST_F(WalkBoardDrawTest, HudHelmetHintPictureAndTheHeldItemAtTheCursor) {
    TutorialSeen();
    // The lock is set before Enter and keeps the HUD up although the cursor is at (600, 300), far
    // from the bottom edge. This lets the HUD and the held icon be checked in one picture.
    profile.ToggleToolbarLock();
    Ember::gGameSettings.hint_time_casual = 0.5f;
    auto board = Enter();
    Hold(*board, "rope");
    MoveTo(*board, 600, 300);
    // Sixty updates are 0.6 s, enough for the half-second recharge to finish and for the HUD to
    // arrive.
    Update(*board, 60);
    ASSERT_FLOAT_EQ(board->GetHudOffset(), 0.0f) << "a locked toolbar keeps the HUD up";
    DrawBoard(*board);
    testsupport::SaveScreenshot(window, "kaldoran-walk-board.png");
    // With the cursor at (600, 300) the held icon starts at (550, 250), so (555, 255) is just
    // inside it and (545, 245) just outside. The HUD back begins at 669, which puts 660 above it
    // and 700 on it.
    frame.Expect({
        {10, 660, kBlack},      // above the HUD back, whose top is at 768 - 100 + 1
        {10, 700, kHudBack},    // the HUD back along the bottom
        {1000, 740, kHelmet},   // the helmet in the bottom-right corner
        {880, 630, kHintReady}, // the charged hint at (875, 619)
        {555, 255, kRope},      // the held icon's top-left at the cursor less 50
        {545, 245, kBlack},
    });
}

TEST_F(WalkBoardDrawTest, AUseHintRaisesTheHudAndPlaysItsItemInTheToolbar) {
    PlayTheKeysUseHint();
}

// A game run earlier in the same process (an episode's walkthrough) ends in an episode, which stays
// behind when it is over: episode 3's ends on episode 4's opening. A board test after it still plays
// outside the episodes, where the demo's hints count.
class WalkBoardAfterAGameRun : public WalkBoardDrawTest {
public:
    // The object is made by hand inside another test, so the framework does not call SetUp for it
    // and this does. A failed assertion in SetUp returns from SetUp alone, hence the check before
    // the play goes on.
    void Play() {
        SetUp();
        if (!HasFatalFailure()) PlayTheKeysUseHint();
    }

private:
    // The framework's base class leaves this pure virtual, so the class could not be instantiated
    // without it. The work is done in Play.
    void TestBody() override {}
};

TEST(WalkBoardAfterAGameRunTest, AUseHintStillFindsTheDemosNextHint) {
    // A plain test sets the episode before the fixture is even constructed, as a finished game
    // would leave it. The constructor does not touch it; UseDemoCourtyard puts it back to the
    // first episode, without which the demo's hints would not count.
    Ember::gCurrentEpisode = "ep_4";
    WalkBoardAfterAGameRun().Play();
}

TEST_F(WalkBoardDrawTest, TheTutorialCoversTheBoardUntilItHasFaded) {
    auto board = Enter();
    board->Update();
    DrawBoard(*board);
    // The tutorial picture is 300 wide, and the two points lie on either side of its right edge:
    // 150 is on it, 350 beyond it. The second also shows that the board draws nothing else there.
    frame.Expect({{150, 100, kTutorial}, {350, 100, kBlack}});
    ClickAt(*board, 600, 300);
    // The click on bare ground starts the fade, and 101 updates see it through, so the same point
    // is black again.
    Update(*board, 101);
    DrawBoard(*board);
    frame.Expect({{150, 100, kBlack}});
}

} // namespace walk_board_test

namespace walk_board_test {

// A close-up over the board that records being asked to close.
class RecordingCloseUp : public Ember::WorldCloseUp {
public:
    // Stores a reference, so the log has to outlive the close-up.
    explicit RecordingCloseUp(Log& log) : log(log) {}
    // The hint test names this same path in its last case, which is how the board can tell that
    // the hint belongs to the open close-up and not to the yard.
    std::string GetLevelXml() const override { return "data/levels/walk/well_close_up.xml"; }
    // The delay is part of the line and tells two callers apart: a click outside asks with 0, the
    // hint button with 0.3. Nothing closes here; the test removes the dialog itself.
    void Close(float delay) override { log.push_back("close-up close " + Num(delay)); }
    bool IsFullyOpen() const override { return fullyOpen; }
    void ShowCasualHelper() override { log.push_back("close-up casual helper"); }
    Log& log;
    bool fullyOpen = true;
};

// A close-up of any kind as the walking board finds it on screen: a dialog it can close.
class RecordingWindow : public Ember::Dialog, public Ember::CloseUpWindow {
public:
    // The id is given by the test, so one class can play the close-up, the chest and the round
    // table.
    RecordingWindow(Log& log, int id) : Dialog(nullptr, nullptr, id, false, u"", u"", u"", -1), log(log) {}
    bool IsClosing() const override { return closing; }
    bool IsFullyOpen() const override { return fullyOpen; }
    void Close(float delay) override { log.push_back("close-up close " + Num(delay)); }
    Log& log;
    // The defaults describe a window at rest, fully open and not closing, which is the state in
    // which a click outside may close it. A test changes one of the two flags at a time.
    bool fullyOpen = true;
    bool closing = false;
};

TEST_F(WalkBoardTest, AClickOutsideAnOpenCloseUpChestOrRoundTableTakesAToolbarItemOrClosesIt) {
    for (int id : {Ember::CBaseBoard::kCloseUpDialog, Ember::CBaseBoard::kChestDialog,
                   Ember::CBaseBoard::kRoundTableDialog}) {
        SCOPED_TRACE(id);
        TutorialSeen();
        // The profile lives through all three rounds, so the rope is given once. The lock is a
        // toggle and has to be checked first: a second call would unlock the toolbar and let the
        // HUD hide.
        if (!profile.IsItemComplete("rope")) profile.TakeItem("rope", nullptr);
        if (!profile.IsToolbarLocked()) profile.ToggleToolbarLock();
        auto board = Enter();
        Update(*board, 2);
        auto* view = new RecordingWindow(log, id);
        manager.AddDialog(id, view);
        // The window covers 212 to 812 across and 84 to 584 down. The first click, at (812, 584),
        // is on the far corner and must count as inside.
        view->Resize(212, 84, 600, 500);
        Ember::gWrongClickCount = 0;

        log.clear();
        ClickAt(*board, 812, 584);
        EXPECT_THAT(log, Not(Contains("close-up close 0"))) << "the corner is inside";
        const Ember::CVector2 slot = board->GetToolbarSlotPosition(0);
        ClickAt(*board, static_cast<int>(slot.x), static_cast<int>(slot.y));
        EXPECT_EQ(board->GetHeldItemName(), "rope");
        EXPECT_THAT(log, Not(Contains("close-up close 0"))) << "taking an item leaves it open";
        // The same click at (100, 300) is made three times: while the window is opening, while it
        // is closing, and at rest. The log is not cleared in between, so each check also covers
        // the clicks before it, and the closing line can come from the last click alone.
        view->fullyOpen = false;
        ClickAt(*board, 100, 300);
        EXPECT_THAT(log, Not(Contains("close-up close 0"))) << "not while it is still opening";
        view->fullyOpen = true;
        view->closing = true;
        ClickAt(*board, 100, 300);
        EXPECT_THAT(log, Not(Contains("close-up close 0"))) << "not while it closes already";
        view->closing = false;
        ClickAt(*board, 100, 300);
        EXPECT_THAT(log, Contains("close-up close 0"));
        // For the plain close-up the click that closes it is used up: the rope stays in the hand
        // and bare ground under the cursor is not counted as a wrong click.
        if (id == Ember::CBaseBoard::kCloseUpDialog) {
            EXPECT_EQ(board->GetHeldItemName(), "rope") << "nothing else happens to the click";
            EXPECT_EQ(Ember::gWrongClickCount, 0);
        }
        // Closing queues the dialog for deletion and the next line carries it out, so the next
        // round starts without the old window.
        CloseDialog(id);
        widgetHost.DeleteQueued();
    }
}

TEST_F(WalkBoardTest, TheCasualHelperPointsIntoAnOpenCloseUp) {
    TutorialSeen();
    PoolEmitter helper;
    shell.pool["casual_mode_helper"] = &helper;
    RecordingCloseUp closeUp(log);
    // The board needs both: the close-up from the host and an open dialog with the close-up's id.
    // With the two in place ShowCasualHelper passes the call on and leaves its own index at 0.
    host.closeUp = &closeUp;
    auto board = Enter();
    OpenDialog(Ember::CBaseBoard::kCloseUpDialog);
    log.clear();
    board->ShowCasualHelper();
    EXPECT_THAT(log, Contains("close-up casual helper"));
    EXPECT_THAT(log, Not(Contains("acquire emitter casual_mode_helper")));
    EXPECT_EQ(board->GetCasualHelperIndex(), 0) << "the board's own turn waits";
    CloseDialog(Ember::CBaseBoard::kCloseUpDialog);
    // The close-up is a local of this test, while the host lasts longer, so the pointer is taken
    // back.
    host.closeUp = nullptr;
}

TEST_F(WalkBoardTest, TheTaskListTakesTheNextClick) {
    TutorialSeen();
    auto board = Enter();
    board->Update();
    // Calls the button's handler directly; this test is about what the open list does to clicks,
    // not about hitting the button.
    board->ButtonDepress(CWalkBoard::kTaskListButtonId);
    EXPECT_TRUE(board->IsTaskListOpen());
    EXPECT_FALSE(board->GetHintButton()->IsMouseVisible());
    Hold(*board, "rope");
    // A right click would normally send the held rope back to the toolbar, as the decision table
    // shows. With the list open it does nothing, not even close the list.
    ClickAt(*board, 150, 50, -1);
    EXPECT_EQ(board->GetHeldItemName(), "rope") << "no right click while the list is open";
    log.clear();
    // The point is on the well, so a click that went through would be logged. The list takes it,
    // closes and gives the hint button its mouse back.
    ClickAt(*board, 150, 50);
    EXPECT_FALSE(board->IsTaskListOpen());
    EXPECT_TRUE(board->GetHintButton()->IsMouseVisible());
    EXPECT_THAT(log, Not(Contains("quest click well [rope]"))) << "the closing click does nothing else";
}

} // namespace walk_board_test

namespace walk_board_test {

TEST_F(WalkBoardTest, ANewTaskWaitsForTheTutorialThenShowsAfterThreeSeconds) {
    auto board = Enter();
    // The tutorial has not been marked as seen, so this board opens with it showing and the
    // pending task has to wait behind it.
    profile.SetTaskAddedPending(true);
    profile.SetCasualFirstNewTask(41);
    Update(*board, 5);
    EXPECT_TRUE(profile.IsTaskAddedPending()) << "not while the tutorial shows";
    ClickAt(*board, 600, 300);
    int announced = -1, shown = -1;
    // The log is emptied before each update, which ties the scroll sound to the exact step that
    // played it. The loop ends when the task's text appears or after 800 updates, and the -1
    // values then make the checks fail.
    for (int step = 1; step <= 800 && shown == -1; ++step) {
        log.clear();
        board->Update();
        if (announced == -1 && Logged("sound sounds/game_sounds/scroll once 100")) announced = step;
        if (board->mHelpLine && board->mHelpLine->text == u"text 41") shown = step;
    }
    // The fade alone takes 100 updates after the click. If the sound came at step 101, for
    // example, the text would be due near step 401.
    EXPECT_GE(announced, 100) << "after the tutorial has faded";
    EXPECT_FALSE(profile.IsTaskAddedPending());
    EXPECT_NEAR(shown - announced, 300, 2) << "3 s after the announcement";
}

} // namespace walk_board_test

namespace walk_board_test {

// A close-up view of the well registered as dialog 2, recording being asked to close.
class ViewCloseUp : public Ember::Dialog, public RecordingCloseUp {
public:
    // Is a dialog the manager can own and a close-up the host can hand out, in one object. The
    // hint test registers it both ways, as the board looks in both places.
    explicit ViewCloseUp(Log& log)
        : Dialog(nullptr, nullptr, Ember::CBaseBoard::kCloseUpDialog, false, u"", u"", u"", -1),
          RecordingCloseUp(log) {}
};

// The hint button's presses on the yard, with the hint lists of the test's own.
class WalkBoardHintTest : public WalkBoardTest {
protected:
    // The hint lists are global, so they are emptied here and again in the destructor; otherwise a
    // hint from one test would be chosen in another. The recharge of 10 s is the full value the
    // press test stores in the profile.
    WalkBoardHintTest() {
        Ember::ResetStartupData();
        Ember::gGameSettings.hint_time_casual = 10.0f;
        TutorialSeen();
    }
    ~WalkBoardHintTest() override { Ember::ResetStartupData(); }

    // The item's animation of a use trail: twenty frames at 100 a second, so one frame for
    // every advance of 0.01 s.
    void WriteLevelPassAnimation() {
        // The first number is the index of the last frame, 19 for twenty frames, and the second
        // the frames per second. Then one line follows for each frame, all of them at rest.
        std::string text = "19\n100\n";
        for (int i = 0; i < 20; ++i)
            text += "0 0\n";
        WriteData("data/animations/level_pass_item.anm", text);
    }
    // A use hint for the key, which the player holds, on the chest; the board entered, the hint
    // pressed, and updated until the trail leaves the key's slot.
    std::unique_ptr<WalkBoard> UseTheKeyUntilTheTrailLeavesItsSlot() {
        // The key is put into the toolbar's list by hand, with just a name, so there is no flight
        // to wait for. Call WriteLevelPassAnimation first: the tests here look at the effect that
        // plays it.
        Ember::InventoryItem key;
        key.name = "key";
        profile.GetItems().push_back(key);
        AddHint<Ember::CPassLevelUseHint>(
            "<use level_xml='data/levels/walk/yard.xml' item_name='key' transfert_zone_name='chest'/>");
        auto board = Enter();
        board->Update();
        board->UseHint();
        // Stops at the first update that has an effect, so the caller can check the effect's very
        // first frame. If none comes within 400 updates the caller's own assertion fails.
        for (int i = 0; i < 400 && board->GetLevelPassEffect() == nullptr; ++i)
            board->Update();
        return board;
    }

    template <class Hint> void AddHint(const std::string& xml) {
        // The caller picks the class to match the element in the XML. The node is used without a
        // check, so the text has to be well formed.
        Ember::gPassLevelHints.push_back(std::make_unique<Hint>(*Ember::CXmlNode::Parse(xml)));
    }
    // Updates until controller 1 is gone; the number of updates, or -1 after `limit`.
    int UpdateUntilTrailEnds(WalkBoard& board, int limit = 1000) {
        // Counts from 1, so the result is the number of updates made, including the one in which
        // the trail ended.
        for (int i = 1; i <= limit; ++i) {
            board.Update();
            if (board.GetHintController(1) == nullptr) return i;
        }
        return -1;
    }
};

TEST_F(WalkBoardHintTest, APressChoosesWhatTheButtonAndAnOpenCloseUpDo) {
    struct Case {
        const char* what;
        const char* xml; // empty: no hint
        bool take;
        bool trail;       // controllers left running
        bool recharging;  // the button disabled and the recharge restarted
        const char* help; // the help line's text afterwards
        bool closeUpCloses;
    };
    // A press without a hint costs nothing. A take text is shown at once, without a trail. A hint
    // on another level shows the way but leaves the charge, since the player has yet to walk
    // there. A hint inside the open close-up is the one that leaves it open; the others that find
    // a hint close it to show the board.
    const Case cases[] = {
        {"no hint", "", false, false, false, "", false},
        {"a take text on screen",
         "<take level_xml='data/levels/walk/yard.xml' object_name='key' on_level_only_text='4512'/>", true,
         false, true, "text 4512", true},
        {"a zone on screen", "<move level_xml='data/levels/walk/yard.xml' transfert_zone_name='gate'/>",
         false, true, true, "", true},
        {"a walk hint", "<move level_xml='data/levels/walk/cellar.xml' transfert_zone_name='door'/>", false,
         true, false, "", true},
        {"the open close-up's level",
         "<move level_xml='data/levels/walk/well_close_up.xml' transfert_zone_name='bucket'/>", false, true,
         true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ember::gPassLevelHints.clear();
        if (*c.xml != '\0') {
            if (c.take)
                AddHint<Ember::CPassLevelTakeHint>(c.xml);
            else
                AddHint<Ember::CPassLevelMoveHint>(c.xml);
        }
        // Equal to the recharge time set in the constructor, so the board starts charged and its
        // button enabled. The row before may have spent the charge.
        profile.SetHintRechargeTime(10.0f);
        auto board = Enter();
        auto* closeUp = new ViewCloseUp(log);
        manager.AddDialog(Ember::CBaseBoard::kCloseUpDialog, closeUp);
        // The same object is registered as a dialog and as the host's close-up. The dialog is
        // closed and the pointer cleared at the end of the row, before the board goes.
        host.closeUp = closeUp;
        board->Update();
        ASSERT_FALSE(board->GetHintButton()->IsDisabled());
        log.clear();

        board->UseHint();
        EXPECT_EQ(board->GetHintController(1) != nullptr, c.trail);
        EXPECT_EQ(board->GetHintController(2) != nullptr, c.trail);
        EXPECT_EQ(board->GetHintButton()->IsDisabled(), c.recharging);
        // A spent hint starts again from 0; one that was not spent stays at the full 10.
        EXPECT_FLOAT_EQ(board->GetHintRechargeTime(), c.recharging ? 0.0f : 10.0f);
        EXPECT_EQ(Ember::WideToNarrow(board->mHelpLine ? board->mHelpLine->text : u""), c.help);
        EXPECT_EQ(Logged("close-up close 0.3"), c.closeUpCloses);

        CloseDialog(Ember::CBaseBoard::kCloseUpDialog);
        host.closeUp = nullptr;
        Leave(board);
    }
}

TEST_F(WalkBoardHintTest, AMoveTrailFliesToItsZoneAndHighlightsIt) {
    AddHint<Ember::CPassLevelMoveHint>(
        "<move level_xml='data/levels/walk/yard.xml' transfert_zone_name='gate'/>");
    auto board = Enter();
    board->UseHint();
    Ember::CPassLevelHintController* first = board->GetHintController(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->pathPoints.size(), 1u);
    Ember::CTransfertZone* gate = board->FindZone("gate");
    // Set to false beforehand, so finding it true at the end shows that the arriving trail started
    // the highlight.
    gate->pulseRising = false;
    // From (916, 680) to the gate's help point (50, 50): 1071 pixels at 6.5 a step.
    const int updates = UpdateUntilTrailEnds(*board);
    // The way is 866 across and 630 down, about 1071 pixels. At 6.5 a step that is 165 steps, and
    // the trail ends in the update after, give or take one for rounding.
    EXPECT_NEAR(updates, 166, 1);
    // The second trail starts farther away and ends on its own a few updates later.
    for (int i = 0; i < 5 && board->GetHintController(2) != nullptr; ++i)
        board->Update();
    EXPECT_EQ(board->GetHintController(2), nullptr);
    EXPECT_TRUE(gate->pulseRising);
    EXPECT_FALSE(board->FindZone("chest")->pulseRising);
}

TEST_F(WalkBoardHintTest, AUseTrailBringsTheItemIntoViewThenGoesOnToTheZone) {
    WriteLevelPassAnimation();
    // Eight items are more than the toolbar shows at once, so the last of them is out of sight
    // until the toolbar scrolls.
    for (int i = 0; i < 8; ++i) {
        Ember::InventoryItem item;
        item.name = "item" + std::to_string(i);
        profile.GetItems().push_back(item);
    }
    AddHint<Ember::CPassLevelUseHint>(
        "<use level_xml='data/levels/walk/yard.xml' item_name='item7' transfert_zone_name='chest'/>");
    auto board = Enter();
    board->Update();
    ASSERT_EQ(board->mToolbarScroll, 0);
    board->UseHint();
    Ember::CPassLevelHintController* first = board->GetHintController(1);
    ASSERT_NE(first, nullptr);
    // Two points to fly to: first the item's slot in the toolbar, then the help point of the zone
    // it is used on.
    ASSERT_EQ(first->pathPoints.size(), 2u);

    board->Update();
    // Eight items scrolled by two leave the last six in view, so the eighth stands in the last
    // visible place. The trail's first point is then that slot's position after the scroll, not
    // before it.
    EXPECT_EQ(board->mToolbarScroll, -2) << "the eighth item is brought to the last visible place";
    // Half of the 6.5 pixels a move trail covers in one step.
    EXPECT_FLOAT_EQ(first->step, 3.25f) << "both trails slow down to half speed";
    EXPECT_FLOAT_EQ(board->GetHintController(2)->step, 3.25f);
    EXPECT_EQ(first->pathPoints.front(), Ember::CVector2(767.5f, 726.0f));

    std::string effectItem;
    int updates = 0;
    Ember::CVector2 lastGuide;
    while (board->GetHintController(1) != nullptr && updates < 1000) {
        // Read before the update, because the controller is gone once the trail has ended and the
        // last point could not be asked for any more. The effect is noted in the same way below,
        // as it plays for just a part of the flight.
        lastGuide = board->GetHintController(1)->guidePoint;
        board->Update();
        ++updates;
        if (board->GetLevelPassEffect() != nullptr) effectItem = board->GetLevelPassEffect()->itemName;
        if (updates == 40) {
            EXPECT_FLOAT_EQ(board->GetHudOffset(), 0.0f) << "the HUD shows while a use trail runs";
        }
    }
    EXPECT_LT(updates, 1000);
    EXPECT_EQ(effectItem, "item7");
    EXPECT_THAT(log, Contains("acquire emitter help_particles_ring"));
    EXPECT_EQ(lastGuide, Ember::CVector2(250.0f, 50.0f)) << "the trail went on to the chest's help point";
    EXPECT_TRUE(board->FindZone("chest")->pulseRising);
}

TEST_F(WalkBoardHintTest, TheLevelPassEffectAdvancesOnceForEachTrail) {
    WriteLevelPassAnimation();
    auto board = UseTheKeyUntilTheTrailLeavesItsSlot();
    ASSERT_NE(board->GetLevelPassEffect(), nullptr);
    // The frame counts below hold only while both trails run, since each of them advances the
    // shared animation.
    ASSERT_NE(board->GetHintController(2), nullptr);
    const Ember::CMeshAnimation& animation = *board->GetLevelPassEffect()->animation;
    // The first trail starts the effect and the second, updated after it, moves it on by one frame
    // in the same update. The next update brings one advance from each, so the frame goes from 1
    // to 3.
    EXPECT_FLOAT_EQ(animation.GetFrame(), 1.0f) << "the second trail advanced it in the update it began";
    board->Update();
    EXPECT_FLOAT_EQ(animation.GetFrame(), 3.0f) << "two trails, two advances";
}

TEST_F(WalkBoardHintTest, AMissingRingEmitterShowsNoRingAndLogsOneLine) {
    WriteLevelPassAnimation();
    // The missing emitter comes first and the present one second, and both rounds must play the
    // item's effect. The difference lies in the ring's state and the number of log lines.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "present" : "missing");
        PoolEmitter ring;
        ring.SetState(0);
        if (present) shell.pool["help_particles_ring"] = &ring;
        testsupport::LogCapture lines;
        auto board = UseTheKeyUntilTheTrailLeavesItsSlot();
        ASSERT_NE(board->GetLevelPassEffect(), nullptr) << "the item's animation plays all the same";
        EXPECT_EQ(ring.GetState(), present ? 1 : 0);
        // The trail is run to its end so that a line repeated at a later update would be counted
        // as well.
        UpdateUntilTrailEnds(*board);
        const auto mentions =
            std::count_if(lines.lines().begin(), lines.lines().end(), [](const std::string& l) {
                return l.find("help_particles_ring") != std::string::npos;
            });
        EXPECT_EQ(mentions, present ? 0 : 1);
        // The ring is a local of this round, so its address has to leave the pool before the round
        // ends. The items and hints are cleared below because the helper adds a key and a hint
        // each time.
        shell.pool.erase("help_particles_ring");
        Leave(board);
        profile.GetItems().clear();
        Ember::gPassLevelHints.clear();
    }
}

TEST_F(WalkBoardHintTest, AUseTrailForAnItemNotHeldGoesStraightToTheZoneAndLeavesTheToolbarScroll) {
    AddHint<Ember::CPassLevelUseHint>(
        "<use level_xml='data/levels/walk/yard.xml' item_name='sword' transfert_zone_name='chest'/>");
    auto board = Enter();
    board->Update();
    board->UseHint();
    board->Update();
    EXPECT_EQ(board->mToolbarScroll, 0);
    ASSERT_NE(board->GetHintController(1), nullptr);
    // One point where a held item gives two: with no sword in the toolbar there is no slot to
    // visit, so the trail heads for the chest at once and the toolbar has no reason to scroll.
    ASSERT_EQ(board->GetHintController(1)->pathPoints.size(), 1u);
    EXPECT_EQ(board->GetHintController(1)->pathPoints.front(), board->FindZone("chest")->GetHelpPoint());
}

} // namespace walk_board_test
