// Episode 6 on a real board, where the story reads what the board shows: the frog that croaks
// only at rest, the burnt roof set to the end of its fall, one looped roof-fire sound inside the
// distillery whatever the flags ask, a symbol shrinking to its size with its burst, and the
// press's lever and screw that stop when the juice has run.
#include "story/Episode6Levels.h"
#include "story/StoryReactions.h"
#include "story/StoryTables.h"
#include "tests/story/StoryBoardSupport.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace episode6_board_test {

using namespace storytest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kFrogStay = "data/animations/ep_6/waterfall/frog_stay.anm";
const std::string kFrogClick = "data/animations/ep_6/waterfall/frog_click.anm";
const std::string kRoofFall = "data/animations/ep_6/distillery/roof_burning_falling.anm";
const std::string kRoofFire = "sounds/ep_6/distillery_inside/roof_fire";

class Episode6BoardTest : public StoryBoardTest {
protected:
    Episode6BoardTest() { Ember::gCurrentEpisode = "ep_6"; }
    ~Episode6BoardTest() override { Ember::gCurrentEpisode.clear(); }
    // The looped copies of the sound that the board has started.
    long LoopsOf(const std::string& sound) const {
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.rfind("sound " + sound + " looped", 0) == 0;
        });
    }
};

TEST_F(Episode6BoardTest, OnlyAFrogAtRestCroaks) {
    Board(Ember::ep6::waterfall);
    Ember::CDrawableObject* frog = Object("frog");
    Animation(kFrogStay, 50);
    Animation(kFrogClick, 50);
    frog->SetAnimation(kFrogStay, true, true);
    EXPECT_THAT(Click("to_frog"), Contains("sound sounds/ep_6/waterfall/frog1"));
    EXPECT_EQ(PathOf(frog), kFrogClick);
    EXPECT_THAT(Click("to_frog"), IsEmpty()) << "while it plays its click";
    frog->RemoveAnimation();
    EXPECT_THAT(Click("to_frog"), IsEmpty()) << "without an animation";
}

TEST_F(Episode6BoardTest, TheBurntRoofLiesAtTheEndOfItsFall) {
    Board(Ember::ep6::distillery);
    Ember::CDrawableObject* roof = Object("roof_burning");
    Animation(kRoofFall, 8);
    profile.SetFlag("burning_roof_ep6_on_ground", "yes");
    Enter();
    ASSERT_NE(roof->GetAnimation(), nullptr);
    EXPECT_EQ(PathOf(roof), kRoofFall);
    EXPECT_EQ(roof->GetAnimation()->GetFrame(), 7.0f);
}

// Fire burning and stove lit ask for the roof-fire sound twice; one looped copy plays, and
// stopping it leaves none.
TEST_F(Episode6BoardTest, OneRoofFireSoundPlaysInsideWhateverTheFlags) {
    struct Flags {
        const char* fireOut;
        const char* bellows;
        long loops;
    };
    for (const Flags& f :
         {Flags{"", "", 1}, Flags{"", "yes", 1}, Flags{"yes", "yes", 1}, Flags{"yes", "", 0}}) {
        Board(Ember::ep6::distillery_inside);
        log.clear();
        profile.SetFlag("fire_not_burning_ep6", f.fireOut);
        profile.SetFlag("bellows_ep6_used", f.bellows);
        Enter();
        EXPECT_EQ(LoopsOf(kRoofFire), f.loops) << f.fireOut << " " << f.bellows;
    }
}

TEST_F(Episode6BoardTest, ASoundStoppedCanStartAgainAndOneWaitingIsNotStartedTwice) {
    Board(Ember::ep6::distillery_inside);
    world.StartLevelSound(board.get(), kRoofFire, 0);
    board->StopLevelSound(kRoofFire);
    world.StartLevelSound(board.get(), kRoofFire, 0);
    EXPECT_EQ(LoopsOf(kRoofFire), 2);

    const std::string vines = "sounds/ep_6/distillery_inside/vines_drop";
    world.StartLevelSound(board.get(), vines, 2.5f);
    world.StartLevelSound(board.get(), vines, 0);
    EXPECT_EQ(LoopsOf(vines), 0);
    Step(260);
    EXPECT_EQ(LoopsOf(vines), 1);
}

TEST_F(Episode6BoardTest, TheLevelsOwnLoopCountsAsPlaying) {
    const std::string level = Ember::ep6::distillery_inside;
    WriteData("data/levels/ep_6/distillery_inside/sounds.xml",
              "<sounds><sound path='" + kRoofFire + "' looped='1'/></sounds>");
    WriteData(level, "<level sounds='data/levels/ep_6/distillery_inside/sounds.xml'/>");
    log.clear();
    scenetest::TestBoard own(log, level);
    // The level's own entry keeps the path as its sounds file writes it, with the other slash.
    EXPECT_THAT(log,
                Contains(::testing::StartsWith("sound sounds\\ep_6\\distillery_inside\\roof_fire looped")));
    world.StartLevelSound(&own, kRoofFire, 0);
    EXPECT_EQ(LoopsOf(kRoofFire), 0);
}

TEST_F(Episode6BoardTest, ASymbolShrinksToItsSizeWithABurstAtItsPlace) {
    Board(Ember::ep6::hidding_place);
    Ember::CDrawableObject* symbol = Object("symbol_water", true, {100, 200, 10, 10});
    Use("to_use_symbols_ep6", "rump_ep6");
    EXPECT_EQ(symbol->GetScale().x, 6.0f);
    EXPECT_THAT(log, Contains("acquire emitter hiden_place_activete"));
    Step(200);
    EXPECT_FLOAT_EQ(symbol->GetScale().x, 1.0f);
    EXPECT_FLOAT_EQ(symbol->GetScale().y, 1.0f);
}

TEST_F(Episode6BoardTest, ThePressesLeverAndScrewStopWhenTheJuiceHasRun) {
    Board(Ember::ep6::distillery_inside);
    Ember::CDrawableObject* juice = Object("vine_juice");
    profile.SetFlag("juice_jug_ep6_on_right_place", "yes");
    Click("use_press_with_lever");
    EXPECT_THAT(juice->hideOnAnimationEnd, ElementsAre("lever_pressing", "vint_pressing"));
}

} // namespace episode6_board_test
