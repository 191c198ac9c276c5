// Episode 4 on a real board, where the story reads what the board shows: the lion's head that
// roars only at full alpha, with the draw picking its sound, and ducks away for a moment; the
// lion walking away once fed; and the table of the palace moved aside.
#include "story/Episode4Levels.h"
#include "story/StoryReactions.h"
#include "story/StoryTables.h"
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

namespace episode4_board_test {

using namespace storytest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Episode4BoardTest : public StoryBoardTest {
protected:
    Episode4BoardTest() {
        Ember::gCurrentEpisode = "ep_4";
        // The monkey has stolen the bone already: the palace's entry event is over.
        profile.SetFlag("monkey_stole_bone", "yes");
        world.SetRandomInt([this](int n) {
            draws.push_back(n);
            return drawn;
        });
    }
    ~Episode4BoardTest() override { Ember::gCurrentEpisode.clear(); }

    Log Click(const std::string& zone) {
        return Steps([&] { engine.Run(Ember::ClickZoneTable(), Ember::ZoneStoryEvent(zone, "")); });
    }
    Log Use(const std::string& zone, const std::string& item) {
        return Steps([&] { engine.Run(Ember::UseItemOnZoneTable(), Ember::ZoneStoryEvent(zone, item)); });
    }
    static std::vector<std::string> Roar(const std::string& sound) {
        return {"sound sounds/ep_4/circ_palace/" + sound, "lion_head: FadeOut(4.5, 0, true) on circ_palace",
                "lion_head: SetFadeInAfterFadeOut(true, 1.5) on circ_palace"};
    }

    int drawn = 0;
    std::vector<int> draws;
};

TEST_F(Episode4BoardTest, TheDrawPicksTheRoarAbove50AndTheOtherOneUpTo50) {
    for (const auto& [draw, sound] :
         {std::pair{50, "lion_1"}, std::pair{51, "lion"}, std::pair{0, "lion_1"}, std::pair{99, "lion"}}) {
        Board(Ember::ep4::circ_palace);
        Object("lion_head");
        drawn = draw;
        draws.clear();
        EXPECT_THAT(Click("to_use_bone_ep4"), ::testing::ElementsAreArray(Roar(sound))) << draw;
        EXPECT_EQ(draws, std::vector<int>{100}) << draw;
    }
}

TEST_F(Episode4BoardTest, WhileTheHeadFadesAClickDoesNothingAndDrawsNothing) {
    Board(Ember::ep4::circ_palace);
    Ember::CDrawableObject* head = Object("lion_head");
    Click("to_use_bone_ep4");
    Step(3);
    ASSERT_LT(head->GetAlpha(), 255.0f);
    draws.clear();
    EXPECT_THAT(Click("to_use_bone_ep4"), IsEmpty());
    EXPECT_THAT(Click("to_locked_doors"), ElementsAre("add task 3744"));
    EXPECT_TRUE(draws.empty());
}

TEST_F(Episode4BoardTest, TheHeadComesBackAndCanRoarAgain) {
    Board(Ember::ep4::circ_palace);
    Ember::CDrawableObject* head = Object("lion_head");
    Click("to_use_bone_ep4");
    // 255 / 4.5 units: gone after 57 steps; back 1.5 s later, then fading in.
    Step(57);
    EXPECT_FALSE(head->IsVisible() && head->GetAlpha() > 0.0f);
    Step(600);
    EXPECT_TRUE(head->IsVisible());
    EXPECT_EQ(head->GetAlpha(), 255.0f);
    EXPECT_THAT(Click("to_use_bone_ep4"), ::testing::ElementsAreArray(Roar("lion_1")));
}

TEST_F(Episode4BoardTest, WithoutTheHeadNothingIsDrawn) {
    Board(Ember::ep4::circ_palace);
    EXPECT_THAT(Click("to_use_bone_ep4"), IsEmpty());
    EXPECT_TRUE(draws.empty());
}

TEST_F(Episode4BoardTest, TheDoorsClickedWithTheirTaskOpenOnlyRoar) {
    Board(Ember::ep4::circ_palace);
    Object("lion_head");
    profile.AddTask(3744, -1);
    drawn = 70;
    EXPECT_THAT(Click("to_locked_doors"), ::testing::ElementsAreArray(Roar("lion")));
}

TEST_F(Episode4BoardTest, TheFedLionWalksAwayAndGoesAgain) {
    Board(Ember::ep4::circ_palace);
    Ember::CDrawableObject* head = Object("lion_head");
    Ember::CDrawableObject* walking = Object("lion_walk_away", false);
    walking->SetAlpha(0.0f);
    profile.AddTask(3744, -1);
    Use("to_use_bone_ep4", "bone_ep4");
    EXPECT_FALSE(profile.IsTaskActive(3744));
    Step(1);
    EXPECT_LT(head->GetAlpha(), 255.0f);
    // Half a second before the fade-in starts, then 2.5 alpha units a step.
    Step(49);
    EXPECT_TRUE(walking->IsVisible());
    EXPECT_LE(walking->GetAlpha(), 2.5f);
    Step(110);
    EXPECT_EQ(walking->GetAlpha(), 255.0f);
    // 1.5 s at full alpha, then the fade-out.
    Step(170);
    EXPECT_LT(walking->GetAlpha(), 255.0f);
}

TEST_F(Episode4BoardTest, TheTableMovesAsideAndItsPlaceIsRecorded) {
    Board(Ember::ep4::palace_inside);
    Ember::CDrawableObject* table = Object("table", true, {595, 480, 10, 10});
    Click("to_move_table_ep4");
    EXPECT_EQ(profile.GetFlag("palace_inside_table_pos"), "365 490");
    Step(1);
    EXPECT_LT(table->GetPosition().x, 600.0f);
    for (int i = 0; i < 2000 && table->GetPosition().x != 365.0f; ++i)
        Step();
    EXPECT_EQ(table->GetPosition().x, 365.0f);
    EXPECT_EQ(table->GetPosition().y, 490.0f);
}

} // namespace episode4_board_test
