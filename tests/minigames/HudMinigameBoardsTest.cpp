// The two minigames with the hidden-object HUD on small scenes written by the test: Tiresius'
// room (icons carried to the places that take them, the second group, captions, the hint to the
// first icon's place, also when that icon is picked up while the trail flies) and the animal
// identification (the wanted animal, wrong clicks, the story set up once, the hint to the animal);
// for both the help, the cheat key and damaged levels.
#include "game/GameGlobals.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "kit/KInputEvent.h"
#include "minigames/IdentificationBoard.h"
#include "minigames/TiresiusRoomBoard.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

namespace hud_minigame_boards_test {

using Ember::CIdentificationBoard;
using Ember::CTiresiusRoomBoard;
using Ember::CVector2;
using Ember::MinigameHintHud;
using testing::ElementsAre;

const char* const kImages = "images/ep_4/hud_test/";
const char* const kZones = "data/levels/ep_3/test_scene/zones.xml";

class HudBoardsTest : public ep34test::Ep34BoardTest {
protected:
    HudBoardsTest() {
        // The hint time and the flight speed are globals that other tests use too. They are saved
        // here, set to fixed values for the tests, and put back by the destructor.
        savedHintTime = Ember::gCurrentHintTime;
        savedSpeed = Ember::gGameSettings.fly_hint_speed;
        Ember::gCurrentHintTime = 5.0f;
        Ember::gGameSettings.fly_hint_speed = 8.0f;
        WriteAnimation("data/animations/hint.anm", 20);
        WriteAnimation("data/animations/wrong_use.anm", 20);
    }
    ~HudBoardsTest() override {
        Ember::gCurrentHintTime = savedHintTime;
        Ember::gGameSettings.fly_hint_speed = savedSpeed;
    }
    // Registers the picture and returns the level text for the object in one call, so an object
    // written to a level has a picture of known size.
    std::string Thing(const std::string& name, int w, int h, int x, int y, int layer = 1) {
        Picture(kImages + name, w, h);
        return Obj(kImages + name, x, y, layer);
    }
    // The pointer moves there and the board updates once.
    void PointAt(Ember::CBaseBoard& board, int x, int y) {
        // The move goes through the manager, as real input would, and exactly one update follows.
        // Tests that count fade steps depend on that single update.
        manager.OnMouseMove(x, y);
        board.Update();
    }
    static bool PlaysHint(const Ember::CDrawableObject* object) {
        const Ember::CMeshAnimation* animation = object->GetAnimation();
        return animation != nullptr && animation->GetPath().find("hint.anm") != std::string::npos;
    }

    float savedHintTime = 0.0f;
    float savedSpeed = 0.0f;
};

// --- Tiresius' room.

// The room: every icon 60 x 60; knife's place at (100, 100) to (300, 250) taking the knife, the
// nose's place beside it; each icon's finished picture; the bust before its nose.
class TiresiusTest : public HudBoardsTest {
protected:
    // An icon named in leaveOut loses its finished picture too, but the default zones still
    // include its place. A non-empty zones text replaces the default ones entirely.
    void WriteRoom(const std::vector<std::string>& leaveOut = {}, const std::string& zones = {}) {
        std::string objects;
        for (const Ember::TiresiusIconRow& row : Ember::TiresiusIcons::Rows()) {
            if (std::find(leaveOut.begin(), leaveOut.end(), row.name) != leaveOut.end()) continue;
            objects += Thing(row.name, 60, 60, 0, 0, 3);
            objects += Thing(row.finished, 40, 40, 600, 400, 2);
        }
        objects += Thing("socrat_lay", 40, 40, 600, 400, 1);
        WriteData(kZones, zones.empty() ? DefaultZones() : zones);
        WriteBoardLevel("tiresius_room_minigame", objects, std::string("transfert_zones=\"") + kZones + "\"");
    }
    // A zone for every icon: the knife's and the nose's at the top, the others in a row below.
    static std::string DefaultZones() {
        std::string zones = "<zones>";
        int k = 0;
        for (const Ember::TiresiusIconRow& row : Ember::TiresiusIcons::Rows()) {
            // The first two places are 200 x 150 and stand 300 apart; the rest are 70 x 100 and
            // stand 80 apart. For k = 3 the place runs from (100, 400) to (170, 500) with its help
            // point at (135, 450). PlaceOf repeats this arithmetic and has to change with it.
            const int x = k < 2 ? 100 + 300 * k : 20 + 80 * (k - 2), y = k < 2 ? 100 : 400;
            const int w = k < 2 ? 200 : 70, h = k < 2 ? 150 : 100;
            zones += "<rect_zone name=\"place_" + std::to_string(k) + "\" rect=\"" + std::to_string(x) + " " +
                     std::to_string(y) + " " + std::to_string(x + w) + " " + std::to_string(y + h) +
                     "\" item_name_to_use=\"" + row.name + "\" help_pos=\"" + std::to_string(x + w / 2) +
                     " " + std::to_string(y + h / 2) + "\"/>";
            ++k;
        }
        return zones + "</zones>";
    }
    // Carries the icon from its slot to put its centre at (x, y) and drops it there.
    void Carry(CTiresiusRoomBoard& board, int icon, int x, int y) {
        // The slot position is the icon's centre, so the icon is grabbed there and its centre
        // follows the pointer to (x, y). Carrying works with two clicks: the first takes the icon,
        // the second drops it.
        const CVector2 slot = board.GetIconObject(icon)->GetPosition();
        board.MouseDown(static_cast<int>(slot.x), static_cast<int>(slot.y), 1);
        PointAt(board, x, y);
        board.MouseDown(x, y, 1);
    }
    // The centre of the icon's place.
    static CVector2 PlaceOf(int icon) {
        // Takes the icon's row in the table, which equals its index on the board only while no
        // icon is left out.
        return icon < 2 ? CVector2(200.0f + 300.0f * icon, 175.0f)
                        : CVector2(55.0f + 80.0f * (icon - 2), 450.0f);
    }
};

TEST_F(TiresiusTest, TheIconsStandInTheirSlotsWithGroupTwoAndTheFinishedPicturesHidden) {
    WriteRoom();
    auto board = EnterBoard<CTiresiusRoomBoard>();
    EXPECT_EQ(board->GetBoardType(), 15);
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
    for (int i = 0; i < 12; ++i) {
        const Ember::CDrawableObject* icon = board->GetIconObject(i);
        // Both groups share the six slots because of i % 6: icon 0 and icon 6 both stand at x =
        // 250, icon 5 and icon 11 at x = 775. Group two therefore has to stay hidden until the
        // first group is gone.
        EXPECT_EQ(icon->GetPosition(), CVector2(250.0f + 105.0f * (i % 6), 712.0f)) << i;
        EXPECT_EQ(icon->IsVisible(), i < 6) << i;
        EXPECT_FALSE(board->FindObject(board->GetIcons().RowOf(i).finished)->IsVisible()) << i;
    }
    EXPECT_TRUE(board->FindObject("socrat_lay")->IsVisible());
    EXPECT_EQ(board->GetSkipButton(), nullptr);
    EXPECT_EQ(board->GetHowToPlayButton(), nullptr);
    EXPECT_EQ(board->GetMenuButton()->X(), 10);
}

TEST_F(TiresiusTest, TheHelpOpensHalfASecondIntoEveryEntry) {
    WriteRoom();
    // The log runs on through both entries. Before the fifty-first update of an entry it holds
    // entry - 1 help dialogs, and that update adds one, so the second entry must open the help
    // again.
    for (int entry = 1; entry <= 2; ++entry) {
        auto board = EnterBoard<CTiresiusRoomBoard>();
        Update(*board, 50);
        EXPECT_EQ(Count("make help dialog 2870"), entry - 1) << entry;
        Update(*board);
        EXPECT_EQ(Count("make help dialog 2870"), entry) << entry;
        CloseDialog(1);
        manager.RemoveWidget(board.get());
    }
}

TEST_F(TiresiusTest, AnIconIsPlacedByItsRectangleAndFadesAwayWhereItWasDropped) {
    WriteRoom();
    auto board = EnterBoard<CTiresiusRoomBoard>();
    board->MouseDown(250, 712, 1);
    EXPECT_EQ(board->GetHeldIcon(), 0);
    EXPECT_EQ(Played("sounds/game_sounds/take_tool_from_toolbar"), 1);
    // The pointer lies outside the knife's place (its left edge at 100); the icon's rectangle
    // reaches 25 pixels into it.
    PointAt(*board, 95, 175);
    // The icon was taken at its centre, so its centre is now at the pointer and it covers x from
    // 65 to 125.
    EXPECT_EQ(board->GetIconObject(0)->GetPosition(), CVector2(95, 175)) << "carried by its grab point";
    board->MouseDown(95, 175, 1);
    EXPECT_EQ(board->GetHeldIcon(), -1);
    EXPECT_EQ(board->GetIcons().GetPlacedCount(), 1);
    EXPECT_TRUE(board->FindObject("knife_complete")->IsVisible());
    EXPECT_TRUE(board->FindObject("knife_complete")->IsFadingIn());
    EXPECT_EQ(Count("acquire emitter tiresius_minigame"), 1);
    EXPECT_EQ(board->GetIconObject(0)->GetPosition(), CVector2(95, 175)) << "it fades where it lay";
    // While it fades out it can be neither taken nor counted again.
    board->MouseDown(95, 175, 1);
    EXPECT_EQ(board->GetHeldIcon(), -1);
    // The icon is still drawn at this point while it fades, so the lookup has to skip it although
    // the pointer lies inside its rectangle.
    EXPECT_EQ(board->IconAt(95, 175), -1);
}

TEST_F(TiresiusTest, TheNosesPlaceShowsTheBustWholeAndTheFirstAcceptingZoneTakesTheIcon) {
    // The knife's zone comes first and takes the nose too; the nose's own place comes second.
    WriteRoom(
        {}, "<zones><rect_zone name=\"a\" rect=\"100 100 300 250\" item_name_to_use=\"knife_icon nose_icon\" "
            "help_pos=\"200 175\"/><rect_zone name=\"b\" rect=\"100 100 300 250\" "
            "item_name_to_use=\"nose_icon\" help_pos=\"210 180\"/></zones>");
    auto board = EnterBoard<CTiresiusRoomBoard>();
    Carry(*board, 1, 200, 175);
    EXPECT_EQ(board->GetIcons().GetPlacedCount(), 1);
    EXPECT_TRUE(board->FindObject("socrat_complete")->IsFadingIn());
    EXPECT_GT(board->FindObject("socrat_lay")->GetAlpha(), 0.0f);
    // Right after the drop the broken bust is still partly visible under the finished one. It
    // takes these updates to fade completely, which is why its alpha is checked twice.
    Update(*board, 110);
    EXPECT_EQ(board->FindObject("socrat_lay")->GetAlpha(), 0.0f) << "the broken bust fades out";
    EXPECT_EQ(Count("acquire emitter tiresius_minigame"), 1);
}

TEST_F(TiresiusTest, AWrongDropShakesAndGlidesBackAndOnlyThenCanBeTakenAgain) {
    WriteRoom();
    auto board = EnterBoard<CTiresiusRoomBoard>();
    // An icon centred at (700, 300) covers 670 to 730 by 270 to 330. That lies to the right of the
    // nose's place, which ends at x 600, and above the lower row, which starts at y 400, so no
    // zone can take it.
    Carry(*board, 0, 700, 300);
    EXPECT_EQ(Played("sounds/game_sounds/ho_click_wrong"), 1);
    EXPECT_EQ(board->GetIcons().GetPlacedCount(), 0);
    Ember::CDrawableObject* knife = board->GetIconObject(0);
    EXPECT_TRUE(knife->IsMoving());
    board->MouseDown(700, 300, 1);
    EXPECT_EQ(board->GetHeldIcon(), -1) << "not while it glides back";
    // Ends as soon as the glide does; the limit of 1000 keeps a glide that never ends from hanging
    // the test, and the position check after it would then fail.
    for (int i = 0; i < 1000 && knife->IsMoving(); ++i)
        Update(*board);
    EXPECT_EQ(knife->GetPosition(), CVector2(250, 712));
    board->MouseDown(250, 712, 1);
    EXPECT_EQ(board->GetHeldIcon(), 0);
}

TEST_F(TiresiusTest, GroupTwoComesAfterTheFirstSixAndTheTwelfthSolvesOnce) {
    WriteRoom();
    auto board = EnterBoard<CTiresiusRoomBoard>();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(board->GetIconObject(6)->IsVisible()) << i;
        Carry(*board, i, static_cast<int>(PlaceOf(i).x), static_cast<int>(PlaceOf(i).y));
    }
    EXPECT_TRUE(board->GetIconObject(6)->IsVisible());
    EXPECT_TRUE(board->GetIconObject(6)->IsFadingIn());
    // Gives the new icons time to fade in. The entry's help opens during these updates as well, so
    // it is closed before the second group is carried.
    Update(*board, 200);
    CloseDialog(1);
    for (int i = 6; i < 12; ++i) {
        EXPECT_FALSE(board->GetFrame().mSolved) << i;
        Carry(*board, i, static_cast<int>(PlaceOf(i).x), static_cast<int>(PlaceOf(i).y));
    }
    EXPECT_TRUE(board->GetFrame().mSolved);
    EXPECT_EQ(board->GetIcons().GetPlacedCount(), 12);
    board->MouseDown(250, 712, 1);
    EXPECT_EQ(board->GetHeldIcon(), -1) << "no input once solved";
    // The frame is solved at the twelfth drop, but the story hears of it some updates later. The
    // loop waits for that, and the five updates after it check that it is not told twice.
    for (int i = 0; i < 400 && solvedStory.solved.empty(); ++i)
        Update(*board);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    Update(*board, 5);
    EXPECT_EQ(solvedStory.solved.size(), 1u);
}

TEST_F(TiresiusTest, AMissingIconIsLoggedOnceAndTheOthersStillSolveThePuzzle) {
    testsupport::LogCapture captured;
    WriteRoom({"stick_icon", "calf_icon"});
    auto board = EnterBoard<CTiresiusRoomBoard>();
    // Several updates show that the message is not repeated per frame. With the one update in each
    // of the ten carries they make 40, fewer than the 51 after which the help opens.
    Update(*board, 30);
    EXPECT_EQ(minigametest::CountLines(captured, "Tiresius room: no icon stick_icon, calf_icon in"), 1);
    ASSERT_EQ(board->GetIcons().GetIcons().size(), 10u);
    // The table rows still present, without rows 4 and 8. The board numbers its icons without
    // gaps, so icon 4 is row 5 here; the carry uses the board's index and the place uses the row.
    const std::vector<int> rows = {0, 1, 2, 3, 5, 6, 7, 9, 10, 11};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows 0, 1, 2, 3 and 5 are what is left of the first group. Once these five are placed,
        // icon 5, which is row 6, must appear; waiting for six would block the puzzle.
        if (i == 5) {
            EXPECT_TRUE(board->GetIconObject(5)->IsVisible()) << "group two after the five found";
        }
        const CVector2 place = PlaceOf(rows[i]);
        Carry(*board, static_cast<int>(i), static_cast<int>(place.x), static_cast<int>(place.y));
    }
    EXPECT_TRUE(board->GetFrame().mSolved);
}

TEST_F(TiresiusTest, ACaptionFadesInOverTheIconUnderThePointerUnlessOneIsHeld) {
    WriteRoom();
    // The caption's text is set before the board is entered, so it is there whenever the board
    // asks for it.
    hudHost.texts[2857] = u"Knife";
    auto board = EnterBoard<CTiresiusRoomBoard>();
    PointAt(*board, 250, 712);
    EXPECT_NEAR(board->GetCaptionAlpha(0), 0.03f, 1e-6f);
    // One update raised the alpha by 0.03. Forty more would take it to 1.23, so the exact 1.0
    // below shows that it stops at full.
    for (int i = 0; i < 40; ++i)
        PointAt(*board, 250, 712);
    EXPECT_EQ(board->GetCaptionAlpha(0), 1.0f);
    EXPECT_EQ(board->GetCaptionAlpha(1), 0.0f);
    board->MouseDown(250, 712, 1);
    PointAt(*board, 250, 712);
    // One update after the pick-up the alpha is down by the same 0.03, although the pointer is
    // still over the icon.
    EXPECT_NEAR(board->GetCaptionAlpha(0), 0.97f, 1e-5f) << "no caption while an icon is carried";
}

TEST_F(TiresiusTest, WhileTheTaskListIsOpenAClickOverAnIconOnlyClosesIt) {
    WriteRoom();
    auto board = EnterBoard<CTiresiusRoomBoard>();
    board->ButtonDepress(MinigameHintHud::kScrollButtonId);
    ASSERT_TRUE(board->mTaskListOpen);
    board->MouseDown(250, 712, 1);
    EXPECT_FALSE(board->mTaskListOpen);
    EXPECT_EQ(board->GetHeldIcon(), -1);
}

TEST_F(TiresiusTest, TheHintFliesToTheFirstIconAndOnToItsPlaceOrIsSpentWithoutTrails) {
    // The knife's zone lists the jaw first (the first item is the first by name).
    WriteRoom(
        {}, "<zones><rect_zone name=\"a\" rect=\"100 100 300 250\" item_name_to_use=\"knife_icon jaw_icon\" "
            "help_pos=\"200 175\"/></zones>");
    auto board = EnterBoard<CTiresiusRoomBoard>();
    // Here the knife is the icon to hint at, but the one zone counts as the jaw's, since
    // "jaw_icon" sorts before "knife_icon". Without a place to fly to no trail starts, yet the
    // recharge drops to 0 as after a normal hint.
    board->ButtonDepress(MinigameHintHud::kHintButtonId);
    EXPECT_EQ(Played("sounds/game_sounds/button_click"), 1);
    EXPECT_TRUE(board->GetHintHud().GetHud().GetFlights().empty());
    EXPECT_EQ(board->GetHintHud().GetHud().GetRechargeTime(), 0.0f) << "spent";

    WriteRoom();
    auto second = EnterBoard<CTiresiusRoomBoard>();
    second->ButtonDepress(MinigameHintHud::kHintButtonId);
    // A reference to the HUD's own list, so the loops below see the flights change and end without
    // asking again.
    const std::vector<Ember::HintFlight>& flights = second->GetHintHud().GetHud().GetFlights();
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].hint.firstObject, second->GetIconObject(0));
    EXPECT_EQ(CVector2(flights[0].hint.pointX, flights[0].hint.pointY), CVector2(200, 175));
    // The help of the entry stops the HUD while it is open.
    Update(*second, 52);
    CloseDialog(1);
    for (int i = 0; i < 2000 && !PlaysHint(second->GetIconObject(0)); ++i)
        Update(*second);
    EXPECT_TRUE(PlaysHint(second->GetIconObject(0)));
    for (int i = 0; i < 2000 && !second->GetHintHud().GetHud().GetFlights().empty(); ++i)
        Update(*second);
    EXPECT_EQ(Count("acquire emitter help_particles_ring"), 1);
}

TEST_F(TiresiusTest, AHintedIconPickedUpWhileTheTrailFliesStillTurnsItOnToItsPlace) {
    WriteRoom();
    auto board = EnterBoard<CTiresiusRoomBoard>();
    // The help is opened and closed before the hint this time, so the flight is not interrupted
    // and the pick-up surely happens on its first leg.
    Update(*board, 52);
    CloseDialog(1);
    board->ButtonDepress(MinigameHintHud::kHintButtonId);
    const std::vector<Ember::HintFlight>& flights = board->GetHintHud().GetHud().GetFlights();
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].target, CVector2(250, 712));
    Update(*board, 20);
    board->MouseDown(250, 712, 1);
    ASSERT_EQ(board->GetHeldIcon(), 0);
    bool secondLeg = false, hintPlayed = false;
    // The icon is held away at (700, 300) throughout, so a trail that followed it would miss the
    // slot. The turn and the animation can be over before the flight ends, so the two flags
    // remember having seen them.
    for (int i = 0; i < 2000 && !flights.empty(); ++i) {
        PointAt(*board, 700, 300);
        // The list empties when the trails finish, so it is checked again after the update before
        // its first element is read.
        secondLeg = secondLeg || (!flights.empty() && flights[0].target == CVector2(200, 175));
        hintPlayed = hintPlayed || PlaysHint(board->GetIconObject(0));
    }
    EXPECT_TRUE(secondLeg) << "the trail turns where the icon stood when it started";
    EXPECT_TRUE(hintPlayed);
    EXPECT_EQ(Count("acquire emitter help_particles_ring"), 1);
}

// --- the animal identification.

class IdentificationTest : public HudBoardsTest {
protected:
    // The eight animals in a row, 80 x 80 each from (20, 100), an onlooker over the first, and
    // the icons.
    void WriteCrowd(int icons = 8, const std::vector<int>& leaveOut = {}) {
        std::string objects;
        for (int i = 0; i < 8; ++i) {
            if (std::find(leaveOut.begin(), leaveOut.end(), i) != leaveOut.end()) continue;
            // Animal i starts at x = 20 + 120 * i and is 80 wide, which leaves a gap of 40, so a
            // click at a centre can meet one animal only. AnimalAt gives that centre: for i = 2 it
            // is (300, 140).
            objects += Thing(Ember::AnimalQueue::AnimalName(i), 80, 80, 20 + 120 * i, 100);
        }
        // An animal that is in the scene but not in the queue. Its centre is (60, 340), the point
        // clicked to show that such an animal never counts.
        objects += Thing("animal_goat", 80, 80, 20, 300);
        // The pictures are numbered from 1 while the board's list starts at 0, so icon_1 belongs
        // to animal 0. A smaller count cuts the list off at its end.
        for (int k = 1; k <= icons; ++k)
            objects += Thing("icon_" + std::to_string(k), 100, 40, 0, 0, 3);
        WriteBoardLevel("identification_minigame", objects);
    }
    static CVector2 AnimalAt(int i) { return CVector2(60.0f + 120.0f * i, 140.0f); }
    void ClickAnimal(Ember::CBaseBoard& board, int i, int clicks = 1) {
        board.MouseDown(static_cast<int>(AnimalAt(i).x), static_cast<int>(AnimalAt(i).y), clicks);
    }
};

TEST_F(IdentificationTest, TheFirstEntrySetsUpTheStoryOnce) {
    WriteCrowd();
    // The profile lives through both entries. The sizes must be the same after the second one,
    // which shows that the zone, the two items and the task are not added again.
    for (int entry = 1; entry <= 2; ++entry) {
        auto board = EnterBoard<CIdentificationBoard>();
        EXPECT_EQ(profile.GetFlag("to_puzlle_ep4_enabled"), "yes");
        EXPECT_EQ(profile.GetEnabledZones().size(), 1u) << entry;
        EXPECT_EQ(profile.GetOnGroundItems().size(), 2u) << entry;
        EXPECT_THAT(profile.GetTasksCompleted(), ElementsAre(3743)) << entry;
        manager.RemoveWidget(board.get());
    }
    const std::string palace = "data/levels/ep_4/palace_inside/palace_inside.xml";
    EXPECT_EQ(profile.GetEnabledZones()[0].name, "to_move_table_ep4");
    EXPECT_EQ(profile.GetEnabledZones()[0].level, palace);
    EXPECT_EQ(profile.GetOnGroundItems()[0].name, "sail_ep4");
    EXPECT_EQ(profile.GetOnGroundItems()[1].name, "puzzle_part_1_ep4");
}

TEST_F(IdentificationTest, OnlyTheWantedAnimalMovesTheIconsOnAndTheLastSolves) {
    WriteCrowd();
    auto board = EnterBoard<CIdentificationBoard>();
    EXPECT_EQ(board->GetBoardType(), 19);
    const std::vector<Ember::CDrawableObject*>& icons = board->GetIconObjects();
    ASSERT_EQ(icons.size(), 8u);
    // The icons lie on top of each other in one place, so showing a single one at a time is what
    // makes the wanted animal readable.
    for (size_t k = 0; k < icons.size(); ++k) {
        EXPECT_EQ(icons[k]->GetPosition(), CVector2(518, 712)) << k;
        EXPECT_EQ(icons[k]->IsVisible(), k == 0) << k;
    }
    ClickAnimal(*board, 1);
    EXPECT_EQ(board->GetQueue().GetCurrentIndex(), 0) << "the baboon's turn has not come";
    board->MouseDown(60, 340, 1);
    EXPECT_EQ(board->GetQueue().GetCurrentIndex(), 0) << "an animal never wanted";
    ClickAnimal(*board, 0);
    EXPECT_EQ(Played("sounds/game_sounds/ho_click_right"), 1);
    EXPECT_EQ(board->GetQueue().GetCurrentIndex(), 1);
    EXPECT_TRUE(icons[1]->IsVisible());
    EXPECT_TRUE(icons[1]->IsFadingIn());
    // The queue moves on at the click itself, while the found animal and its icon need time to
    // fade. Their alpha is therefore checked after these updates.
    Update(*board, 120);
    EXPECT_EQ(icons[0]->GetAlpha(), 0.0f);
    EXPECT_EQ(board->FindObject("animal_monkey_with_bandana")->GetAlpha(), 0.0f);
    for (int i = 1; i < 8; ++i)
        ClickAnimal(*board, i);
    EXPECT_TRUE(board->GetFrame().mSolved);
    for (int i = 0; i < 400 && solvedStory.solved.empty(); ++i)
        Update(*board);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

TEST_F(IdentificationTest, OtherSingleClicksCountAsWrongInTheAdvancedDifficultyOnly) {
    WriteCrowd();
    const struct {
        bool advanced;
        int clicks;
        size_t wrong;
    } cases[] = {{true, 1, 1}, {true, 2, 0}, {true, -1, 0}, {false, 1, 0}};
    // Animal 3 is wrong at the start, as animal 0 is wanted. A new board for each case starts
    // without wrong clicks, and the difficulty is set after entering so that the case decides it.
    for (const auto& c : cases) {
        auto board = EnterBoard<CIdentificationBoard>();
        board->mAdvanced = c.advanced;
        ClickAnimal(*board, 3, c.clicks);
        EXPECT_EQ(board->mWrongClickAges.size(), c.wrong) << c.advanced << " " << c.clicks;
        manager.RemoveWidget(board.get());
    }
}

TEST_F(IdentificationTest, TheHelpNeverOpensByItself) {
    WriteCrowd();
    auto board = EnterBoard<CIdentificationBoard>();
    // Far more than the 51 updates after which Tiresius' room opens its help.
    Update(*board, 200);
    EXPECT_EQ(Count("make help dialog"), 0);
}

TEST_F(IdentificationTest, AMissingIconShortensTheListAndNoIconSolvesAtOnce) {
    WriteCrowd(5);
    auto board = EnterBoard<CIdentificationBoard>();
    for (int i = 0; i < 5; ++i)
        ClickAnimal(*board, i);
    EXPECT_TRUE(board->GetFrame().mSolved);
    manager.RemoveWidget(board.get());

    // Without icons there is nothing to ask for, so the board counts as solved on entry, before a
    // click or an update. With five icons above, the fifth animal was the last.
    WriteCrowd(0);
    auto none = EnterBoard<CIdentificationBoard>();
    EXPECT_TRUE(none->GetFrame().mSolved);
}

TEST_F(IdentificationTest, AWantedAnimalTheSceneLacksIsPassedOverAndLoggedOnce) {
    testsupport::LogCapture captured;
    WriteCrowd(8, {2});
    auto board = EnterBoard<CIdentificationBoard>();
    // After animals 0 and 1 the next in the queue would be number 2, which was left out. The queue
    // must go straight on to number 3, the elephant, with icon 3 to match; otherwise no click
    // could move it on.
    ClickAnimal(*board, 0);
    ClickAnimal(*board, 1);
    EXPECT_EQ(board->GetQueue().GetWantedAnimalName(), "animal_elephant");
    EXPECT_TRUE(board->GetIconObjects()[3]->IsVisible());
    Update(*board, 50);
    EXPECT_EQ(minigametest::CountLines(captured, "no animal \"monkey6\""), 1);
}

TEST_F(IdentificationTest, TheHintFliesToTheWantedAnimalWhichPlaysItsHint) {
    // With animal 0 left out, the baboon, animal 1, is wanted from the start, so the hint must
    // lead to it.
    WriteCrowd(8, {0});
    auto board = EnterBoard<CIdentificationBoard>();
    board->ButtonDepress(MinigameHintHud::kHintButtonId);
    EXPECT_EQ(Played("sounds/game_sounds/button_click"), 0);
    const std::vector<Ember::HintFlight>& flights = board->GetHintHud().GetHud().GetFlights();
    ASSERT_EQ(flights.size(), 2u);
    Ember::CDrawableObject* baboon = board->FindObject("animal_baboon");
    EXPECT_EQ(flights[0].hint.firstObject, baboon) << "the monkey was passed over";
    EXPECT_EQ(flights[0].target, baboon->GetPosition());
    for (int i = 0; i < 2000 && !flights.empty(); ++i)
        Update(*board);
    EXPECT_TRUE(PlaysHint(baboon));
}

// --- both boards.

struct KindCase {
    const char* name;
    int type;
};

// The parameter comes through WithParamInterface because HudBoardsTest already brings the test
// base class; TestWithParam would add a second one.
class HudBoardsFrame : public HudBoardsTest, public ::testing::WithParamInterface<KindCase> {
protected:
    std::unique_ptr<Ember::CMinigameBoard> Build() {
        // The board is made by the factory registered for its type number, so the tests also cover
        // that registration. The unique_ptr takes over the widget, and the manager and the host
        // get plain pointers to it.
        Ember::MadeBoard made = Ember::FindMinigameKind(GetParam().type)->factory(kLevel);
        std::unique_ptr<Ember::CMinigameBoard> board(dynamic_cast<Ember::CMinigameBoard*>(made.widget));
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    void WriteScene() {
        // Each board gets the least it needs to stay unsolved. The identification has to have an
        // icon and its animal, since it would count as solved on entry without one, and the cheat
        // key would then have nothing to finish.
        const bool tiresius = GetParam().type == CTiresiusRoomBoard::kBoardType;
        WriteData(kZones, "<zones/>");
        WriteBoardLevel(tiresius ? "tiresius_room_minigame" : "identification_minigame",
                        tiresius ? Thing("knife_icon", 60, 60, 0, 0)
                                 : Thing("icon_1", 60, 60, 0, 0) +
                                       Thing("animal_monkey_with_bandana", 60, 60, 0, 0),
                        std::string("transfert_zones=\"") + kZones + "\"");
    }
};

TEST_P(HudBoardsFrame, F1FinishesOnlyInTheCheatMode) {
    WriteScene();
    auto board = Build();
    minigametest::ExpectF1FinishesOnlyInTheCheatMode(*board);
}

TEST_P(HudBoardsFrame, ADamagedLevelOpensWithWhatWasReadAndIsLoggedOnce) {
    // The board type is part of the name, so the two boards look for different files and the path
    // expected in the log belongs to this one.
    const std::string gone = "data/levels/ep_3/test_scene/gone_" + std::to_string(GetParam().type) + ".xml";
    // A null level means that no file is written, an empty one stands for a readable level whose
    // background does not exist, and other text is written as it is, here broken off inside an
    // attribute.
    const struct {
        const char* name;
        const char* level;
        std::string logged;
    } damages[] = {
        {"missing", nullptr, "Minigame level file missing or unreadable: "},
        {"cut short", "<level level_type=\"x\" background=\"data/levels/ep_3/test_scene/sc",
         "Minigame level file missing or unreadable: "},
        {"without pictures", "", gone},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        testsupport::LogCapture captured;
        // Takes away the level an earlier round may have written; otherwise the case without a
        // file would find one.
        std::remove((dir.path() + "/" + kLevel).c_str());
        if (damage.level != nullptr && *damage.level != '\0')
            WriteData(kLevel, damage.level);
        else if (damage.level != nullptr)
            WriteData(kLevel, "<level background=\"" + gone + "\" next_level=\"" + kNextLevel + "\"/>");
        auto board = Build();
        // Enough updates for the help to open where the board has one; it is then closed so that
        // the input below reaches the board.
        Update(*board, 60);
        CloseDialog(1);
        // Clicks, the hint and the task list have to work on a board that has neither icons nor
        // zones. The second click comes after the scroll button, so it also meets the state that
        // button leaves.
        board->MouseDown(300, 300, 1);
        board->ButtonDepress(MinigameHintHud::kHintButtonId);
        board->ButtonDepress(MinigameHintHud::kScrollButtonId);
        board->MouseDown(300, 300, 1);
        // The cheat mode is a global and is switched on for this one key press, so that later
        // rounds and tests start without it.
        Ember::gCheatMode = true;
        board->KeyDown(K_VK_F1);
        Ember::gCheatMode = false;
        EXPECT_TRUE(board->GetFrame().mSolved);
        Update(*board, 10);
        // Counted at the end, after the updates and the input, so a message repeated by any of
        // them would show. The capture is new in each round and holds no lines from the one
        // before.
        EXPECT_EQ(minigametest::CountLines(captured, damage.logged), 1);
        manager.RemoveWidget(board.get());
    }
}

INSTANTIATE_TEST_SUITE_P(, HudBoardsFrame,
                         ::testing::Values(KindCase{"TiresiusRoom", 15}, KindCase{"Identification", 19}),
                         [](const auto& info) { return info.param.name; });

} // namespace hud_minigame_boards_test
