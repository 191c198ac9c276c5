/*
 * Checks which target a hint picks on a hidden-object board, how the hint travels there and how it
 * recharges. The tests write a level, enter it, then ask ChooseHintTarget for its pick, spend a
 * hint or let the casual helper run. A spent hint sends two flights to the target and empties the
 * recharge timer. Time is moved by Update calls, about 100 to the second, so durations are checked
 * by counting updates. WriteLevel has to come before Enter, because the board is built from the
 * files it writes.
 */
#include "tests/scenes/HOBoardTestSupport.h"

#include "game/StartupData.h"
#include "scene/animation/MeshAnimation.h"

#include <gmock/gmock.h>

namespace ho_board_hint_test {

using hotest::HOBoardTest;
using hotest::LevelObject;
using hotest::TestHOBoard;

// Gives "-" for no object, so the tables can compare a missing target as plain text.
std::string Name(const Ember::CDrawableObject* object) {
    return object != nullptr ? object->GetName() : "-";
}

class HOBoardHintTest : public HOBoardTest {
protected:
    // The opened picture gives the lid its second state. 10 s is the full recharge time, which
    // takes 1000 updates to reach.
    void SetUp() override {
        hudHost.images["images/ho/lid_opened"] = scenetest::SolidImage(20, 20);
        Ember::gCurrentHintTime = 10.0f;
    }
    // The lid and the pearl share one corner and one size, so the lid covers the pearl exactly.
    const std::vector<LevelObject> objects{{"cup", 100, 100},   {"lid", 200, 100},    {"pearl", 200, 100},
                                           {"stone", 300, 100}, {"hammer", 400, 100}, {"sword", 500, 100}};
    // Only tool_chest names an item to use on it. That separates the plain container row from
    // those where the wanted part is made by dropping the hammer.
    const std::string zones = R"(<rect_zone name="chest" rect="600 100 700 200" help_pos="650 150"/>
        <rect_zone name="tool_chest" rect="600 300 700 400" item_name_to_use="hammer"/>)";
};

TEST_F(HOBoardHintTest, TheHintPointsAtWhatStandsBetweenThePlayerAndThePart) {
    // The line field goes into the wanted-object file and root adds attributes to the level, such
    // as objects_to_disable, which takes an object out of sight. The last four fields are the
    // expected target, with "-" for none; no row expects both an object and a zone.
    const struct {
        const char* name;
        const char* line;
        const char* root;
        bool openLid;
        bool cupInFlight;
        const char* first;
        const char* second;
        bool blink;
        const char* zone;
    } cases[] = {
        {"plain", R"(<o need_parts="cup"/>)", "", false, false, "cup", "-", false, "-"},
        {"closed cover blinks", R"(<o need_parts="pearl" over_object_name="lid"/>)", "", false, false, "lid",
         "-", true, "-"},
        {"open cover", R"(<o need_parts="pearl" over_object_name="lid"/>)", "", true, false, "pearl", "-",
         false, "-"},
        {"no cover object", R"(<o need_parts="pearl" over_object_name="box"/>)", "", false, false, "pearl",
         "-", false, "-"},
        {"two use objects", R"(<o need_parts="sword" use_objects="stone hammer"/>)",
         R"(objects_to_disable="sword")", false, false, "stone", "hammer", false, "-"},
        {"one use object", R"(<o need_parts="sword" use_objects="hammer"/>)", R"(objects_to_disable="sword")",
         false, false, "hammer", "-", false, "-"},
        {"three use objects", R"(<o need_parts="sword" use_objects="a b c"/>)",
         R"(objects_to_disable="sword")", false, false, "-", "-", false, "-"},
        {"use objects, part shown", R"(<o need_parts="sword" use_objects="stone hammer"/>)", "", false, false,
         "sword", "-", false, "-"},
        {"in a container", R"(<object_in_container need_parts="gem" zone_name="chest"/>)", "", false, false,
         "-", "-", false, "chest"},
        // Made by dropping the hammer on the chest: the chest while the hammer is in sight, the
        // made sword once the hammer is used and the sword shows.
        {"made in a container", R"(<object_in_container need_parts="sword" zone_name="tool_chest"/>)",
         R"(objects_to_disable="sword")", false, false, "-", "-", false, "tool_chest"},
        {"made and shown", R"(<object_in_container need_parts="sword" zone_name="tool_chest"/>)",
         R"(objects_to_disable="hammer")", false, false, "sword", "-", false, "-"},
        {"made, its zone gone", R"(<object_in_container need_parts="sword" zone_name="no_such_zone"/>)", "",
         false, false, "sword", "-", false, "-"},
        {"in flight", R"(<o need_parts="cup"/><o need_parts="nothing"/>)", "", false, true, "-", "-", false,
         "-"},
        {"found part skipped", R"(<o need_parts="cup pearl"/>)", "", false, true, "pearl", "-", false, "-"},
    };
    for (const auto& c : cases) {
        // A board stores its collected and opened objects when it is destroyed, and all rows share
        // one level path. Without this, the lid opened in one row or the cup found in another
        // would still count in later rows.
        profile.EraseHOBoardState(kLevel);
        WriteLevel(objects, c.line, c.root, zones);
        auto board = Enter();
        if (c.openLid) board->FindObject("lid")->ToggleOpenedInstantly();
        // ObjectFound starts the flight without a click. No update follows, so the cup is still in
        // the air when the target is chosen and must not be pointed at; in the last row the choice
        // moves on to the pearl of the same line.
        if (c.cupInFlight) board->ObjectFound(board->FindObject("cup"));
        // A cover takes the hint only while it is closed. The pearl's rows give the blinking lid
        // at first, but the pearl itself once the lid is open or when the named cover, box, is not
        // in the level.
        const Ember::HintTarget target = board->ChooseHintTarget();
        EXPECT_EQ(Name(target.firstObject), c.first) << c.name;
        EXPECT_EQ(Name(target.secondObject), c.second) << c.name;
        EXPECT_EQ(target.blink, c.blink) << c.name;
        EXPECT_EQ(target.zone != nullptr ? target.zone->GetName() : "-", c.zone) << c.name;
    }
}

TEST_F(HOBoardHintTest, TheLastOfSeveralCandidatesIsNeverChosen) {
    // A single candidate is still pointed at, as the first row of the table above shows. From two
    // on the last is left out: cup and stone give only cup, and adding hammer gives cup or stone.
    for (const int count : {2, 3}) {
        WriteLevel(objects, count == 2
                                ? R"(<o need_parts="cup"/><o need_parts="stone"/>)"
                                : R"(<o need_parts="cup"/><o need_parts="stone"/><o need_parts="hammer"/>)");
        auto board = Enter();
        std::set<std::string> chosen;
        // If both picks are equally likely, the chance that sixty draws miss one of them is 2 /
        // 2^60.
        for (int i = 0; i < 60; ++i)
            chosen.insert(Name(board->ChooseHintTarget().firstObject));
        const std::set<std::string> expected =
            count == 2 ? std::set<std::string>{"cup"} : std::set<std::string>{"cup", "stone"};
        EXPECT_EQ(chosen, expected) << count;
    }
}

TEST_F(HOBoardHintTest, AHintFliesToItsTargetAndTheButtonRecharges) {
    WriteAnimation("data/animations/hint.anm", 50);
    WriteLevel(objects, R"(<o need_parts="cup"/>)");
    auto board = Enter();
    board->ButtonDepress(Ember::CHOBoard::kHintButtonId);
    ASSERT_EQ(board->GetHintFlights().size(), 2u);
    // The press empties the timer, which then climbs back to gCurrentHintTime.
    EXPECT_EQ(board->GetHintRechargeTime(), 0.0f);
    // A reference into the board's list, so it is read here, before the updates below remove the
    // flights.
    const Ember::HintFlight& first = board->GetHintFlights()[0];
    EXPECT_EQ(first.base, Ember::CVector2(916, 680));
    // The cup's centre: its corner (100, 100) plus half of 20 x 20.
    EXPECT_EQ(first.target, Ember::CVector2(110, 110));
    // |start - target| / (6.5 * 100) seconds.
    EXPECT_NEAR(first.duration, std::hypot(806.0f, 570.0f) / 650.0f, 1e-4f);

    int steps = 0;
    // The first trail covers hypot(806, 570) = 987 pixels in about 1.52 s, some 152 updates. The
    // limit keeps a flight that never ends from hanging the test and makes the check after the
    // loop fail instead.
    while (!board->GetHintFlights().empty() && steps < 1000) {
        Update(*board);
        ++steps;
    }
    EXPECT_LT(steps, 1000);
    Ember::CMeshAnimation* hint = board->FindObject("cup")->GetAnimation();
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->GetPath().find("hint.anm"), std::string::npos);

    // The recharge needs 1000 updates, so the sound must still be missing when the flights are
    // over. Another 1000 carry the timer to its end, where it stops at 10.0 with the sound played
    // just once.
    EXPECT_EQ(CountLogged("sound sounds/game_sounds/hint_recharged once 100"), 0);
    Update(*board, 1000);
    EXPECT_EQ(CountLogged("sound sounds/game_sounds/hint_recharged once 100"), 1);
    EXPECT_EQ(CountLogged("acquire emitter hint_recharged"), 1);
    EXPECT_FLOAT_EQ(board->GetHintRechargeTime(), 10.0f);
}

TEST_F(HOBoardHintTest, InAnOpenCloseUpTheHintFliesToItsFirstItemAndPlaysItsHint) {
    WriteLevel(objects, R"(<o need_parts="cup"/>)");
    auto board = Enter();
    OpenDialog(Ember::CBaseBoard::kCloseUpDialog);
    // The position the close-up reports for its first item. The zero vector set further down means
    // that no item lies there.
    hudHost.closeUp.itemPosition = Ember::CVector2(400.0f, 300.0f);
    const Ember::HintTarget target = board->ChooseHintTarget();
    EXPECT_EQ(target.firstObject, nullptr) << "the board's own objects are not pointed at";
    EXPECT_EQ(target.zone, nullptr);
    EXPECT_EQ(Ember::CVector2(target.pointX, target.pointY), Ember::CVector2(400.0f, 300.0f));

    board->UseHint();
    ASSERT_EQ(board->GetHintFlights().size(), 2u);
    EXPECT_EQ(board->GetHintFlights()[0].target, Ember::CVector2(400.0f, 300.0f));
    for (int i = 0; i < 1000 && !board->GetHintFlights().empty(); ++i)
        Update(*board);
    EXPECT_EQ(hudHost.closeUp.itemHintsPlayed, 1) << "the first trail only";
    EXPECT_EQ(board->FindObject("cup")->GetAnimation(), nullptr);

    // Nothing lies in the close-up: no hint.
    hudHost.closeUp.itemPosition = Ember::CVector2();
    // 11 s of updates, more than the 10 s recharge, so a spent hint cannot be the reason why no
    // flight starts.
    Update(*board, 1100);
    board->UseHint();
    EXPECT_TRUE(board->GetHintFlights().empty());
    CloseDialog(Ember::CBaseBoard::kCloseUpDialog);
}

TEST_F(HOBoardHintTest, APressWithoutACandidateChangesNothing) {
    WriteLevel(objects, R"(<o need_parts="nothing"/>)");
    auto board = Enter();
    board->UseHint();
    EXPECT_TRUE(board->GetHintFlights().empty());
    // The timer is still full, so a press that finds no target does not cost the player the hint.
    EXPECT_EQ(board->GetHintRechargeTime(), 10.0f);
}

TEST_F(HOBoardHintTest, TheCasualHelperPointsAtEachCandidateInTurn) {
    // One second between the helper's runs, so the 450 updates below hold four of them.
    Ember::gGameSettings.time_from_active_zones_blink = 1.0f;
    WriteLevel(objects, R"(<o need_parts="cup"/>)", "",
               R"(<rect_zone name="a" rect="0 0 10 10" help_pos="5 5" item_name_to_use="stone"/>
                  <rect_zone name="b" rect="0 0 10 10" help_pos="7 7"/>)");
    auto board = Enter();
    // Zones from the last, then the usable objects: b, a, stone; the first run points at the
    // second, the fourth at nothing and starts the turn again (a second is 100 updates, give or
    // take the rounding of the timer).
    const auto shown =
        scenetest::Timeline(log, 450, "acquire emitter casual_mode_helper", [&] { Update(*board); });
    std::vector<int> when;
    for (const auto& s : shown)
        when.push_back(s.first);
    // The runs fall on updates 101, 202, 303 and 404. The one at 303 shows nothing, which leaves a
    // gap of 202 between the last two entries.
    EXPECT_THAT(when, testing::ElementsAre(101, 202, 404));
    EXPECT_EQ(CountLogged("ERROR : no emitter"), 0);
}

} // namespace ho_board_hint_test
