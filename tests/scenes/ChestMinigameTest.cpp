// The chest close-up on a chest of the test's own at the chest level's path: how its wheels turn,
// what the code unlocks, what the lid does, the skip button and what it keeps in the profile.
#include "scenes/ChestMinigame.h"

#include "game/MyButton.h"
#include "scene/board/DrawableObject.h"
#include "tests/scenes/PuzzleCloseUpSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using Ember::CChestMinigame;
using ::testing::Contains;
using ::testing::Not;

namespace chest_minigame_test {

// Runs a CChestMinigame on generated scene files, solid pictures and a profile, then checks what
// it shows, logs and stores. Open puts the dialog on the board, Step runs its updates, Click feeds
// it mouse events, and Discard ends it so that another Open can read back what the profile kept.
// The profile outlives a single dialog, so the flags stored by one closing shape the next opening
// in the same test. An update counts as a hundredth of a second: 41 of them take a countdown of 13
// s to 12.59 s.
const std::string kChest = CChestMinigame::kChestLevel;
// Unlocking the chest also disables a zone on this other level; the test reads that back from the
// profile under this path.
const char* const kNearTent =
    "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml";

class ChestMinigameTest : public PuzzleCloseUpTest {
protected:
    ChestMinigameTest() {
        host.images["images/ch/back"] = SolidImage(kWidth, kHeight);
        for (const char* name : {"chest_lid_closed", "chest_lid_half_closed", "chest_lid_opened"})
            host.images[std::string("images/ch/") + name] = SolidImage(200, 60);
        // The scene file places symbol 1 of the three wheels, but turning swaps in the other
        // symbols, so pictures for the full 3 by 4 set have to exist.
        for (int wheel = 1; wheel <= 3; ++wheel)
            for (int symbol = 1; symbol <= 4; ++symbol)
                host.images["images/ch/sign_" + std::to_string(wheel) + "_" + std::to_string(symbol)] =
                    SolidImage(60, 60);
        host.images["images/ch/code"] = SolidImage(80, 40);
        host.images["images/ch/incense"] = SolidImage(40, 40);
        WriteScene("");
        // The three lid states share one place and size, so the point 300, 70 is the middle of
        // whichever is showing: 200 + 200 / 2 and 40 + 60 / 2.
        WriteData("data/levels/ch/objects.xml", R"(<objects>
            <Object image="images/ch/back.png" pos="0 0" render_queue="-255"/>
            <Object image="images/ch/chest_lid_closed.png" pos="200 40" render_queue="1"/>
            <Object image="images/ch/chest_lid_half_closed.png" pos="200 40" render_queue="1"/>
            <Object image="images/ch/chest_lid_opened.png" pos="200 40" render_queue="1"/>
            <Object image="images/ch/incense.png" pos="280 120" render_queue="3"/>
            <Object image="images/ch/sign_1_1.png" pos="140 250" render_queue="2"/>
            <Object image="images/ch/sign_2_1.png" pos="270 250" render_queue="2"/>
            <Object image="images/ch/sign_3_1.png" pos="400 250" render_queue="2"/>
            <Object image="images/ch/code.png" pos="260 330" render_queue="2"/>
            </objects>)");
        // The lid's other states wait in the profile, as the game's default disabled objects.
        for (const char* name : {"chest_lid_half_closed", "chest_lid_opened"})
            player->DisableObject(kChest, name, false, false, 0.0f, false, 0.0f);
    }

    // The chest's scene file, with extra root attributes.
    void WriteScene(const std::string& attributes) {
        // The scene file names the objects and zones files, and the extra attributes land in the
        // root element, where a code attribute replaces the default code. It has to be written
        // before the chest opens.
        WriteData(kChest, "<level level_type=\"chest_minigame\" background=\"data/levels/ch/objects.xml\" "
                          "transfert_zones=\"data/levels/ch/zones.xml\" " +
                              attributes + "/>");
        WriteData("data/levels/ch/zones.xml", R"(<zones>
            <rect_zone name="keyhole" rect="0 400 100 460" item_name_to_use="key" help_text="307"
                use_sound="key sounds/ch/unlock 0" help_pos="50 430"/></zones>)");
    }
    CChestMinigame* Open() {
        auto* chest = new CChestMinigame(kChest);
        // The host gets the pointer before Show, and a test that deletes the chest through the
        // widget host's queue clears it by hand afterwards.
        host.chest = chest;
        return Show(chest, CChestMinigame::kDialogId);
    }
    CChestMinigame* OpenFully() {
        CChestMinigame* chest = Open();
        // The 41 updates carry the dialog past its opening fade; the skip countdown already runs
        // during them.
        Step(*chest, 41);
        return chest;
    }
    // Without this flag a click on a wheel is refused and counted as a wrong click.
    void Playable() { player->SetFlag("chest_ep_1_can_be_opened", "yes"); }
    // A single left click on a point of the dialog.
    void Click(CChestMinigame& chest, int x, int y, int count = 1) {
        // The global mouse position is in screen coordinates while the two calls below take
        // dialog-local ones, hence the added dialog origin. A count of 2 stands for the second
        // press of a double click, -1 for a right click.
        Ember::gLastMouseX = kDialogX + x;
        Ember::gLastMouseY = kDialogY + y;
        chest.MouseMove(x, y);
        chest.MouseDown(x, y, count);
    }
    // Centres of the wheels and the lid, dialog-local.
    static constexpr int kWheelY = 280;
    static int WheelX(int wheel) { return 10 + 130 * wheel; }
    // Tests number the wheels from 1 and GetSign from 0. The name changes as soon as a turn is
    // accepted, before the cross-fade has ended.
    std::string Shows(CChestMinigame& chest, int wheel) { return chest.GetSign(wheel - 1)->GetName(); }
    // Turns the wheel and lets its cross-fade end.
    void Turn(CChestMinigame& chest, int wheel) {
        Click(chest, WheelX(wheel), kWheelY);
        // The cross-fade takes 15 updates, since 14 times 18 is 252 and falls short of 255. One
        // more leaves the wheel ready for the next click.
        Step(chest, 16);
    }
};

TEST_F(ChestMinigameTest, WheelsStartFromTheFlagsOrTheirDefaults) {
    const struct {
        const char* what;
        const char* saved[3];
        const char* shows[3];
    } cases[] = {
        {"nothing saved: wheels 1 and 2 start on symbols 2 and 4, wheel 3 as its file has it",
         {"", "", ""},
         {"sign_1_2", "sign_2_4", "sign_3_1"}},
        {"saved symbols come back",
         {"sign_1_3", "sign_2_1", "sign_3_4"},
         {"sign_1_3", "sign_2_1", "sign_3_4"}},
        {"an empty flag of wheel 3 alone",
         {"sign_1_4", "sign_2_2", ""},
         {"sign_1_4", "sign_2_2", "sign_3_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three flags are written in each case, empty ones included, because discarding the
        // previous chest stored its wheels in this same profile.
        for (int i = 0; i < 3; ++i)
            player->SetFlag("chest_sign_" + std::to_string(i + 1) + "_image", c.saved[i]);
        // No update runs before the checks: the signs must be right as soon as the chest is shown.
        CChestMinigame* chest = Open();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shows(*chest, i + 1), c.shows[i]);
            EXPECT_TRUE(chest->GetSign(i)->boundsHitTest);
        }
        EXPECT_FALSE(chest->IsChestOpened());
        Discard();
    }
}

TEST_F(ChestMinigameTest, WheelsTurnOnceACrossFadeAndCycleFromFourToOne) {
    Playable();
    CChestMinigame* chest = OpenFully();
    ASSERT_EQ(Shows(*chest, 2), "sign_2_4");
    log.clear();
    Click(*chest, WheelX(2), kWheelY);
    EXPECT_EQ(Shows(*chest, 2), "sign_2_1") << "after 4 comes 1";
    EXPECT_THAT(log, Contains("sound sounds/ep_1/troy_day/chest_lid_change_symbol once 100"));
    EXPECT_EQ(Ember::gWrongClickCount, 0);

    // A click during the cross-fade (18 alpha an update from 255: 15 updates) is refused.
    Step(*chest, 13);
    // 13 of the 15 fade updates have run, so this click comes too early; the two steps after it
    // complete the fade and the same click is then accepted.
    Click(*chest, WheelX(2), kWheelY);
    EXPECT_EQ(Shows(*chest, 2), "sign_2_1");
    EXPECT_EQ(Ember::gWrongClickCount, 1) << "a refused turn is a wrong click";
    Step(*chest, 2);
    Click(*chest, WheelX(2), kWheelY);
    EXPECT_EQ(Shows(*chest, 2), "sign_2_2");

    // The second click of a double click does nothing at all.
    Step(*chest, 16);
    // The fade is over by now, so it is the click count alone that stops the turn. Unlike a click
    // refused during the fade, this one leaves the wrong click counter at 1.
    Click(*chest, WheelX(2), kWheelY, 2);
    EXPECT_EQ(Shows(*chest, 2), "sign_2_2");
    EXPECT_EQ(Ember::gWrongClickCount, 1);
    // A right click neither.
    Click(*chest, WheelX(2), kWheelY, -1);
    EXPECT_EQ(Shows(*chest, 2), "sign_2_2");
}

TEST_F(ChestMinigameTest, ALockedChestDoesNotTurnAndItsLidSaysWhy) {
    // The locked pass has to come first. It leaves wheel 1 on symbol 2, so the playable pass
    // starts there too and its click shows symbol 3; the other way round, the stored symbol 3
    // would break the locked pass.
    for (bool playable : {false, true}) {
        SCOPED_TRACE(playable);
        player->SetFlag("chest_ep_1_can_be_opened", playable ? "yes" : "");
        // The counter is global and would carry the first pass's two wrong clicks into the second.
        Ember::gWrongClickCount = 0;
        CChestMinigame* chest = OpenFully();
        EXPECT_EQ(chest->IsPuzzleActive(), playable);
        Click(*chest, WheelX(1), kWheelY);
        EXPECT_EQ(Shows(*chest, 1), playable ? "sign_1_3" : "sign_1_2");
        EXPECT_EQ(Ember::gWrongClickCount, playable ? 0 : 1);
        Click(*chest, 300, 70);
        ASSERT_TRUE(board->mHelpLine);
        EXPECT_EQ(Ember::WideToNarrow(board->mHelpLine->text), playable ? "text 378" : "text 373");
        // The locked pass has two wrong clicks, the wheel and the lid; the playable one has just
        // the lid, as its wheel turned.
        EXPECT_EQ(Ember::gWrongClickCount, playable ? 1 : 2) << "the closed lid's text is a wrong click too";
        Discard();
    }
}

TEST_F(ChestMinigameTest, TheCodeFromTheSceneFileOrTheDefaultUnlocksTheLid) {
    // The turns follow from the start symbols 2, 4 and 1 with 4 wrapping to 1. For the default
    // code 1, 2, 3, wheel 1 goes 2, 3, 4, 1 in three clicks, wheel 2 goes 4, 1, 2 in two, and
    // wheel 3 goes 1, 2, 3 in two.
    const struct {
        const char* what;
        const char* attributes;
        const char* code[3];
        // Clicks on wheels 1, 2 and 3 from their start (2, 4, 1); the last one unlocks.
        int turns[3];
    } cases[] = {
        {"the default code", "", {"sign_1_1", "sign_2_2", "sign_3_3"}, {3, 2, 2}},
        {"the scene's own code",
         "code=\"sign_1_4  sign_2_1 sign_3_2\"",
         {"sign_1_4", "sign_2_1", "sign_3_2"},
         {2, 1, 1}},
        {"a code written in capitals, as the names are kept",
         "code=\"Sign_1_4 SIGN_2_1 sign_3_2\"",
         {"sign_1_4", "sign_2_1", "sign_3_2"},
         {2, 1, 1}},
        {"a code of two names is refused",
         "code=\"sign_1_4 sign_2_1\"",
         {"sign_1_1", "sign_2_2", "sign_3_3"},
         {3, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Unlocking leaves flags, disabled zones and wheel symbols behind, so each case starts
        // with a new profile. The shell must be pointed at it again, because the old profile is
        // destroyed by the assignment.
        player = std::make_unique<Ember::CUserProfile>(nullptr, u"Ann");
        shell.user = player.get();
        // The fixture's constructor hid these two lids in the profile it made; the new one needs
        // the same entries, or the later lid states would not wait hidden.
        for (const char* name : {"chest_lid_half_closed", "chest_lid_opened"})
            player->DisableObject(kChest, name, false, false, 0.0f, false, 0.0f);
        Playable();
        // The picture of the code is tied to this task: it shows while the task runs and stays
        // hidden when the chest is reopened after unlocking has ended it.
        player->AddTask(3705);
        WriteScene(c.attributes);
        CChestMinigame* chest = OpenFully();
        EXPECT_EQ(chest->GetCode(), (std::array<std::string, 3>{c.code[0], c.code[1], c.code[2]}));
        EXPECT_TRUE(chest->FindObject("code")->IsVisible()) << "the code shows while its task runs";
        for (int wheel = 1; wheel <= 3; ++wheel)
            for (int i = 0; i < c.turns[wheel - 1]; ++i) {
                // Checked before each turn, so an unlock that comes one click early fails here.
                // The code must be complete exactly with the last turn of wheel 3.
                EXPECT_FALSE(chest->IsChestOpened());
                // Turn waits out the cross-fade; without that, a second click on the same wheel
                // would be refused and the count of turns would no longer fit.
                Turn(*chest, wheel);
            }
        ASSERT_TRUE(chest->IsChestOpened());
        for (const char* flag :
             {"chest_ep_1_was_opened", "chest_ep1_was_opened", "not_move_objects_near_tent_inc_ep1"})
            EXPECT_EQ(player->GetFlag(flag), "yes") << flag;
        EXPECT_FALSE(player->IsTaskActive(3705));
        EXPECT_THAT(log, Contains("erase hint click_on_chest_code_ep1 for good"));
        EXPECT_THAT(log, Contains("erase hint look_at_code_ep_1 for good"));
        EXPECT_THAT(log, Contains("sound sounds/ep_1/troy_day/chest_lid_opened once 100"));
        EXPECT_TRUE(player->WasZoneDisabled(kChest, "to_chest"));
        // This zone belongs to the other level, so unlocking has to reach beyond the chest's own
        // entries in the profile.
        EXPECT_TRUE(player->WasZoneDisabled(kNearTent, "to_code_helper"));
        EXPECT_FALSE(chest->FindObject("chest_lid_closed")->IsVisible());
        EXPECT_TRUE(chest->FindObject("chest_lid_half_closed")->IsVisible())
            << "the lid is half open at once";
        EXPECT_TRUE(chest->FindObject("code")->fadingOut);
        // The skip button fades, but it must stop taking the mouse at once rather than when the
        // fade ends.
        EXPECT_TRUE(chest->GetSkipButton()->fadingOut);
        EXPECT_FALSE(chest->GetSkipButton()->IsMouseVisible());

        // The wheels no longer turn; the half-closed lid opens and leaves the incense.
        log.clear();
        // Starting again from zero lets one number cover both clicks below: the refused wheel adds
        // 1, and opening the half-closed lid adds nothing.
        Ember::gWrongClickCount = 0;
        Click(*chest, WheelX(1), kWheelY);
        EXPECT_EQ(Shows(*chest, 1), c.code[0]);
        Click(*chest, 300, 70);
        EXPECT_EQ(Ember::gWrongClickCount, 1) << "only the wheel click";
        EXPECT_TRUE(chest->FindObject("chest_lid_opened")->IsVisible());
        // The swap of lids is recorded in the profile as well as shown on the dialog, so it holds
        // for the next opening.
        EXPECT_TRUE(player->IsObjectDisabled(kChest, "chest_lid_half_closed"));
        EXPECT_THAT(log, Contains("sound sounds/ep_1/kaldoras_tent/chest_lid_close once 100"));
        EXPECT_THAT(log, Contains("erase hint click_on_chest_lid_ep1 for good"));
        EXPECT_TRUE(chest->GetOnGroundItems().empty()) << "the profile's new item waits for the next opening";
        Discard();

        // A second chest on the same profile shows what was stored: it opens already unlocked, and
        // the incense now counts as an item on the ground.
        chest = OpenFully();
        EXPECT_TRUE(chest->IsChestOpened());
        EXPECT_EQ(chest->GetOnGroundItems(), (std::set<std::string>{"incense"}));
        EXPECT_FALSE(chest->FindObject("code")->IsVisible()) << "the task is done: the code stays hidden";
        // The chest goes before the next case replaces the profile, since discarding a chest
        // stores its wheels.
        Discard();
    }
}

TEST_F(ChestMinigameTest, TheSkipButtonBecomesUsableAndTurnsTheWheelsToTheCode) {
    Playable();
    player->SetFlag("time_to_skip_chest_ep1", "1");
    CChestMinigame* chest = Open();
    Ember::CMyButton* skip = chest->GetSkipButton();
    EXPECT_TRUE(skip->IsDisabled());
    // The flag gave 1 s, so 99 updates leave 0.01 s and the button, though visible, is still
    // disabled. The three further updates pass zero and enable it.
    Step(*chest, 99);
    EXPECT_TRUE(skip->IsVisible());
    EXPECT_NEAR(chest->GetSkipCountdown(), 0.01f, 0.001f) << "the countdown runs during the opening fade too";
    EXPECT_TRUE(skip->IsDisabled());
    Step(*chest, 3);
    EXPECT_FALSE(skip->IsDisabled());

    // A click inside the skip button finds no object there.
    for (auto& object : chest->GetObjects())
        if (object->GetName() == "incense") object->SetPosition(300, 438);
    // The incense is 40 pixels high and centred on y 438, so it covers both 438 and 420. That the
    // first point finds nothing is therefore due to the skip button lying over it.
    EXPECT_EQ(chest->ObjectAt(300, 438), nullptr);
    EXPECT_NE(chest->ObjectAt(300, 420), nullptr) << "just above the skip button";

    chest->ButtonDepress(CChestMinigame::kSkipButtonId);
    EXPECT_TRUE(chest->IsChestOpened());
    for (int wheel = 1; wheel <= 3; ++wheel) {
        EXPECT_EQ(Shows(*chest, wheel), chest->GetCode()[static_cast<size_t>(wheel - 1)]);
        // The code differs from the start on each wheel (2 to 1, 4 to 2, 1 to 3), so skipping has
        // to start three cross-fades.
        EXPECT_TRUE(chest->GetSign(wheel - 1)->IsCrossFading());
    }
    EXPECT_EQ(player->GetFlag("chest_ep_1_was_opened"), "yes");
    EXPECT_NE(chest->ObjectAt(300, 438), nullptr)
        << "the faded skip button no longer hides what lies under it";
}

TEST_F(ChestMinigameTest, ClosingKeepsTheWheelsAndTheWholeSecondsLeft) {
    Playable();
    player->SetFlag("time_to_skip_chest_ep1", "13");
    CChestMinigame* chest = OpenFully();
    EXPECT_NEAR(chest->GetSkipCountdown(), 12.59f, 0.001f);
    Turn(*chest, 1);
    Step(*chest, 43);
    EXPECT_NEAR(chest->GetSkipCountdown(), 11.99f, 0.01f) << "running";
    Discard();
    // The fraction is cut off, not rounded: a little under 12 s is stored as 11.
    EXPECT_EQ(player->GetFlag("time_to_skip_chest_ep1"), "11");
    // Closing with 12.9 s left stores "12".
    player->SetFlag("time_to_skip_chest_ep1", "13");
    chest = Open();
    Step(*chest, 10);
    ASSERT_NEAR(chest->GetSkipCountdown(), 12.9f, 0.001f);
    chest->ButtonDepress(CChestMinigame::kCloseButtonId);
    EXPECT_TRUE(chest->IsClosing());
    // The closing fade takes these updates; the dialog then leaves the board but still waits in
    // the widget host's queue to be deleted.
    Step(*chest, 41);
    EXPECT_FALSE(IsShown()) << "the chest leaves at the end of its fade";
    EXPECT_TRUE(board->HasFocus());
    widgetHost.DeleteQueued();
    host.chest = nullptr;
    EXPECT_EQ(player->GetFlag("time_to_skip_chest_ep1"), "12");
    // Wheel 1 was turned once, from 2 to 3, before the first closing, and the second chest took it
    // over and stored it again. Wheel 2 was left alone, yet its start symbol is stored too.
    EXPECT_EQ(player->GetFlag("chest_sign_1_image"), "sign_1_3");
    EXPECT_EQ(player->GetFlag("chest_sign_2_image"), "sign_2_4");

    // An unlocked chest keeps no countdown.
    player->SetFlag("time_to_skip_chest_ep1", "");
    chest = OpenFully();
    chest->ButtonDepress(CChestMinigame::kSkipButtonId);
    Discard();
    // The flag was emptied before this opening, so a value here could only come from the unlocked
    // chest's closing.
    EXPECT_EQ(player->GetFlag("time_to_skip_chest_ep1"), "");
}

TEST_F(ChestMinigameTest, ItemsUsedOnItsZonesPlayNoSoundAndMakeNoRemark) {
    CChestMinigame* chest = OpenFully();
    ASSERT_NE(chest->FindZone("keyhole"), nullptr);
    // The held item is the one named in the zone's item_name_to_use, so the click counts as a use.
    // The quest is told, and the item stays in hand.
    board->held = "key";
    log.clear();
    Click(*chest, 50, 430);
    EXPECT_THAT(log, Contains("quest use key on keyhole"));
    EXPECT_THAT(log, Not(Contains("sound sounds/ch/unlock once 100"))) << "no use sound of the item";
    EXPECT_EQ(board->held, "key");

    // An item the zone does not want turns the click into a plain one: the quest hears of it with
    // the item's name, the hand is emptied and the zone's help text shows.
    board->held = "rope";
    log.clear();
    Click(*chest, 50, 430);
    EXPECT_THAT(log, Contains("quest click keyhole [rope]"));
    EXPECT_EQ(board->held, "");
    ASSERT_TRUE(board->mHelpLine);
    EXPECT_EQ(Ember::WideToNarrow(board->mHelpLine->text), "text 307") << "the zone's text, not a remark";
}

TEST_F(ChestMinigameTest, AClickOutsideClosesAndCloseIgnoresTheDelay) {
    CChestMinigame* chest = OpenFully();
    Click(*chest, 600, 460);
    EXPECT_FALSE(chest->IsClosing()) << "the bottom-right edge is inside";
    Click(*chest, 601, 200);
    EXPECT_TRUE(chest->IsClosing());
    Discard();
    chest = OpenFully();
    // The check follows with no update in between, so a delay that was honoured would still find
    // the chest open.
    chest->Close(2.0f);
    EXPECT_TRUE(chest->IsClosing()) << "the chest has no delayed close";
}

} // namespace chest_minigame_test
