// The story on a real board: the player's profile behind the board shell, the board's own
// objects for the object steps, and the board's level change, found objects and sounds.
#include "story/LiveStoryWorld.h"
#include "game/StartupData.h"
#include "story/StoryEngine.h"
#include "story/StoryReactions.h"
#include "tests/scene/BoardTestSupport.h"

#include <gmock/gmock.h>

namespace live_story_world_test {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A board that writes the objects it counts as found, with their centres.
class SceneBoard : public scenetest::TestBoard {
public:
    using TestBoard::TestBoard;
    // The position is read at the moment of the call, so the logged line shows whether the object
    // had already been moved. An area of 100, 100, 20, 20 gives "110 110".
    void ObjectFound(Ember::CDrawableObject* object) override {
        const Ember::CVector2 at = object->GetPosition();
        log.push_back("found " + object->GetName() + " at " + scenetest::Num(at.x) + " " +
                      scenetest::Num(at.y));
    }
};

// Stands in for an open close-up. Closing only writes a line with the delay, so a test can count
// how often it was asked and with what delay.
class CloseUp : public Ember::WorldCloseUp {
public:
    explicit CloseUp(scenetest::Log& log) : log(log) {}
    std::string GetLevelXml() const override { return "data/levels/ep_1/ship/basket/basket.xml"; }
    void Close(float delay) override { log.push_back("close-up closes after " + scenetest::Num(delay)); }
    scenetest::Log& log;
};

class LiveStoryWorldTest : public scenetest::BoardTest {
protected:
    // The story and the startup data are reached through global functions, so they are set up
    // before each test. The profile and the reactions are members and already built when their
    // addresses are handed out.
    LiveStoryWorldTest() : profile(nullptr, u"player") {
        shell.user = &profile;
        Ember::SetBoardStory(&reactions);
        Ember::ResetStartupData();
    }
    ~LiveStoryWorldTest() override {
        Ember::ResetStartupData();
        // The current episode is a global that several tests set, and it would otherwise carry
        // over into the next test.
        Ember::gCurrentEpisode.clear();
    }

    // A board of that level on screen.
    SceneBoard& Board(const std::string& level) {
        // The level file holds an empty element, so the objects a test relies on are the ones it
        // adds through Object.
        WriteData(level, "<level/>");
        board = std::make_unique<SceneBoard>(log, level);
        board->Resize(0, 0, 1024, 768);
        // The manager gets a plain pointer while the fixture keeps ownership. A test that calls
        // Board again must first take the old board out of the manager, because the assignment
        // above destroys it.
        manager.AddWidget(board.get());
        host.board = board.get();
        return *board;
    }
    Ember::CDrawableObject* Object(const std::string& name, Ember::Rect area, bool visible = true) {
        auto* object = board->Add(std::make_unique<scenetest::FakeObject>(log, name, 0, area));
        if (!visible) object->Hide(0.0f);
        return object;
    }
    // Keeps the lines that begin with the prefix, in order, so that a test can compare them
    // exactly without listing unrelated lines.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }

    Ember::CUserProfile profile;
    Ember::StoryReactions reactions;
    std::unique_ptr<SceneBoard> board;
};

// With the old candlestick on the board, the new one is found at the old one's centre: 100 + 20 /
// 2 = 110. Without it, the new one stays at its own place, 300 + 20 / 2 = 310.
TEST_F(LiveStoryWorldTest, ACombinedCandlestickTakesThePlaceOfTheOldOneAndCountsAsFound) {
    const std::string level = "data/levels/ep_1/tent_ho/tent_ho.xml";
    struct Case {
        bool oldOnBoard;
        std::string found;
    } cases[] = {{true, "found candlestics_completed at 110 110"},
                 {false, "found candlestics_completed at 310 310"}};
    Ember::gCurrentEpisode = "ep_1";
    for (const Case& c : cases) {
        SceneBoard& scene = Board(level);
        if (c.oldOnBoard) Object("candlestics", {100, 100, 20, 20});
        Ember::CDrawableObject* result = Object("candlestics_completed", {300, 300, 20, 20}, false);
        // Hidden and fully transparent are separate states, and the result must leave both: a
        // visible object with alpha 0 would still not be seen.
        result->SetAlpha(0.0f);
        // Drops the lines of the case before and of the setup, so exactly one found line may
        // remain.
        log.clear();
        Ember::GetBoardStory().QuestCombineInScene("to_use_candle_on_fire_ep1", scene);
        EXPECT_TRUE(result->IsVisible());
        EXPECT_EQ(result->GetAlpha(), 255.0f);
        EXPECT_THAT(Lines("found "), ElementsAre(c.found));
        EXPECT_TRUE(profile.IsObjectDisabled(level, "candlestics"));
        // Must come before the next Board call, which destroys this board.
        manager.RemoveWidget(board.get());
    }
}

TEST_F(LiveStoryWorldTest, CombiningOnAnotherBoardThanTheOneShownActsOnTheGivenScene) {
    SceneBoard& scene = Board("data/levels/ep_1/field_ho/field_ho.xml");
    Ember::CDrawableObject* salt = Object("salt_", {0, 0, 10, 10}, false);
    salt->SetAlpha(0.0f);
    scenetest::TestBoard shown(log, "data/levels/ep_1/ship/ship.xml");
    // The host now reports the ship as the board on screen. A step that asked the host for its
    // board, not the scene passed in, would miss the salt and record the sacks under the wrong
    // level.
    host.board = &shown;
    Ember::gCurrentEpisode = "ep_1";
    Ember::GetBoardStory().QuestCombineInScene("to_use_knife_on_sacks_ep1", scene);
    EXPECT_TRUE(salt->IsVisible());
    EXPECT_EQ(salt->GetAlpha(), 255.0f);
    EXPECT_TRUE(profile.IsObjectDisabled(scene.GetLevelPath(), "sacks"));
}

TEST_F(LiveStoryWorldTest, AthenasCutSceneFadesInHerFirstObjectsAndShowsTheRollParts) {
    SceneBoard& scene = Board("data/levels/ep_1/dialog_with_athena/dialog_with_athena.xml");
    Ember::CDrawableObject* athena = Object("athena", {0, 0, 10, 10});
    Ember::CDrawableObject* second = Object("athena", {20, 0, 10, 10});
    Ember::CDrawableObject* hair = Object("hair_01", {40, 0, 10, 10});
    const std::string troy = "data/levels/ep_1/troy_day/troy_day.xml";
    // The roll part is disabled first, so finding it enabled afterwards proves that the cut scene
    // did it.
    profile.DisableObject(troy, "athena_roll_part_1", false, false, 0.0f, false, 0.0f);
    Ember::GetBoardStory().SetUpCutScene(scene);
    EXPECT_TRUE(athena->IsFadingIn());
    EXPECT_TRUE(hair->IsFadingIn());
    // Only the first object of a name fades in; the second athena is left as it was.
    EXPECT_FALSE(second->IsFadingIn());
    // No step has run since the set-up, so the fade has begun but not yet raised the alpha from 0.
    EXPECT_EQ(athena->GetAlpha(), 0.0f);
    EXPECT_FALSE(profile.IsObjectDisabled(troy, "athena_roll_part_1"));
    EXPECT_EQ(profile.GetFlag("athena_roll_parts_was_enabled"), "yes");
}

TEST_F(LiveStoryWorldTest, TakenItemsCloseTheCloseUpAndLeaveTheHiddenObjectSceneForItsNextLevel) {
    SceneBoard& scene = Board("data/levels/ep_1/canopy_ho/canopy_ho.xml");
    // Set by hand because the empty level file names no next level. The expected level change has
    // to lead to this path.
    scene.mNextLevelPath = "data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml";
    CloseUp closeUp(log);
    host.closeUp = &closeUp;
    Ember::gCurrentEpisode = "ep_1";
    log.clear();
    // Both items go through the profile with the scene passed along. The exact lists below allow
    // one level change and one closing for the two together, so neither may be repeated.
    profile.TakeItem("copper_vat", &scene);
    profile.TakeItem("flint", &scene);
    EXPECT_THAT(Lines("change level"),
                ElementsAre("change level data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml 0"));
    EXPECT_THAT(Lines("close-up"), ElementsAre("close-up closes after 1"));
    // The zones are recorded under the levels that hold them, not under the scene where the items
    // were taken.
    EXPECT_TRUE(
        profile.WasZoneDisabled("data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml", "to_canopy_ho"));
    EXPECT_TRUE(profile.WasZoneDisabled("data/levels/ep_1/ship/ship.xml", "to_basket_increase"));
}

TEST_F(LiveStoryWorldTest, TheRoundTablePlaysItsSoundAndErasesItsHintForGood) {
    Board("data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml");
    Ember::GetBoardStory().QuestMinigameSolved(
        "data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml");
    EXPECT_THAT(log, Contains("sound sounds/ep_3/before_fontain/open_hiding_place once 100"));
    EXPECT_TRUE(profile.HasErasedHint("start_table_minigame_ep4"));
    // The erased hint must show in the profile and not as a line in the log, so both sides are
    // checked.
    EXPECT_THAT(log, Not(Contains("erase hint start_table_minigame_ep4 for good")));
}

// Two objects share the name dog_head and the first is hidden. The condition must be false
// although the second is visible, so it may not search on for a visible one.
TEST_F(LiveStoryWorldTest, TheVisibleConditionLooksAtTheFirstObjectOfThatNameOnTheRowsBoard) {
    SceneBoard& scene = Board("data/levels/ep_7/kaldoras_house/kaldoras_house.xml");
    Object("dog_head", {0, 0, 10, 10}, false);
    Object("dog_head", {20, 0, 10, 10});
    Object("bowl", {40, 0, 10, 10});
    Ember::LiveStoryWorld live;
    // The engine is built directly on the live world, so the condition is tested alone, without a
    // table row around it.
    Ember::StoryEngine engine(live);
    const Ember::StoryEvent onScene{"", Ember::StoryMatch::Zone, &scene, nullptr, &scene, {}};
    EXPECT_FALSE(engine.Holds(Ember::story::ObjectVisible("dog_head"), onScene));
    EXPECT_TRUE(engine.Holds(Ember::story::ObjectVisible("bowl"), onScene));
    EXPECT_FALSE(engine.Holds(Ember::story::ObjectVisible("cat"), onScene));
    // An event without a board makes the condition false, even though a visible bowl is on the
    // board the host shows.
    EXPECT_FALSE(engine.Holds(Ember::story::ObjectVisible("bowl"), Ember::StoryEvent{}));
}

} // namespace live_story_world_test
