// The board's level sounds, delayed sounds and random music, stepped update by update.
#include "scene/board/BaseBoard.h"

#include "game/StartupData.h"
#include "game/XmlNode.h"
#include "tests/scene/BoardTestSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace board_sounds_test {

using Plays = std::vector<std::pair<int, std::string>>;

class BoardSoundsTest : public BoardTest {
protected:
    Plays Run(Ember::CBaseBoard& board, int updates, const std::string& prefix = "sound") {
        return Timeline(log, updates, prefix, [&] { board.Update(); });
    }
    // The plays of one line, by update.
    static std::vector<int> StepsOf(const Plays& plays, const std::string& line) {
        std::vector<int> steps;
        for (const auto& [step, text] : plays)
            if (text == line) steps.push_back(step);
        return steps;
    }
    // Updates count time in steps of 0.01 s, summed in floats: a time of n steps falls due at
    // update n or n + 1.
    static void ExpectNear(const std::vector<int>& steps, const std::vector<int>& expected) {
        ASSERT_EQ(steps.size(), expected.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_GE(steps[i], expected[i]) << i;
            EXPECT_LE(steps[i], expected[i] + 1) << i;
        }
    }
    // The update (from 1) in which a line starting with `prefix` first appears; 0 when none does.
    int RunUntil(Ember::CBaseBoard& board, const std::string& prefix, int limit) {
        for (int step = 1; step <= limit; ++step)
            if (!Run(board, 1, prefix).empty()) return step;
        return 0;
    }
    void LoadMusic(Ember::CBaseBoard& board, const std::string& element) {
        auto node = Ember::CXmlNode::Parse(element);
        ASSERT_NE(node, nullptr);
        board.LoadRandomMusic(*node);
    }
};

TEST_F(BoardSoundsTest, TheSoundsFilePlaysEachKindOfEntryAtItsUpdate) {
    WriteData("data/levels/test/sounds.xml",
              "<sounds volume='50'>"
              "<a path='sounds/wind' looped='1'/>"
              "<b path='sounds/bird' min_wait='0.5' max_wait='0.5'/>"
              "<c path='sounds/gong' play_on_start='1' delay_before_play_on_start='1'/>"
              "<d path='sounds/creek' looped='1' play_on_start='1'/>"
              "</sounds>");
    auto board = MakeBoard("sounds='data/levels/test/sounds.xml'");
    // The plain loop starts while the board is built.
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound sounds\\wind looped 50"), 1);

    const Plays plays = Run(*board, 260);
    EXPECT_EQ(StepsOf(plays, "sound sounds\\creek looped 50"), std::vector<int>{1});
    ExpectNear(StepsOf(plays, "sound sounds\\gong once 50"), {100});
    // The random one-shot comes back at the same pause, counted from its previous start.
    const std::vector<int> birds = StepsOf(plays, "sound sounds\\bird once 50");
    ASSERT_EQ(birds.size(), 5u);
    ExpectNear({birds[0]}, {50});
    for (size_t i = 1; i < birds.size(); ++i)
        EXPECT_EQ(birds[i] - birds[i - 1], birds[0]);
    EXPECT_EQ(plays.size(), 7u);
}

TEST_F(BoardSoundsTest, NothingCountsWhileTheWindowHasNoFocus) {
    WriteData("data/levels/test/sounds.xml",
              "<x><b path='bird' min_wait='0.5' max_wait='0.5'/><c path='gong' play_on_start='1'/></x>");
    auto board = MakeBoard("sounds='data/levels/test/sounds.xml'");
    board->PlaySoundDelayed("bell", 0.2f);
    shell.focus = false;
    EXPECT_THAT(Run(*board, 300), IsEmpty());
    shell.focus = true;
    const Plays plays = Run(*board, 60);
    EXPECT_EQ(StepsOf(plays, "sound gong once 100"), std::vector<int>{1});
    ExpectNear(StepsOf(plays, "sound bell once 100"), {20});
    ExpectNear(StepsOf(plays, "sound bird once 100"), {50});
}

TEST_F(BoardSoundsTest, LeavingTheLevelStopsEveryLevelSound) {
    WriteData("data/levels/test/sounds.xml", "<x><a path='wind' looped='1'/><b path='rain' looped='1'/>"
                                             "<c path='bird'/></x>");
    auto board = MakeBoard("sounds='data/levels/test/sounds.xml'");
    board->StartLevelSound("creek", 0.0f);
    log.clear();
    // The list names loops of the next level; they stop all the same. The one-shot never played.
    board->StopLevelSounds({"wind", "creek"});
    EXPECT_THAT(log, ElementsAre("stop channel 1", "stop channel 2", "stop channel 3"));
}

TEST_F(BoardSoundsTest, StopLevelSoundStopsTheFirstEntryOfThePath) {
    auto board = MakeBoard();
    board->StartLevelSound("sounds\\creek", 0.0f);
    board->StartLevelSound("sounds/creek", 0.0f);
    log.clear();
    board->StopLevelSound("nothing");
    EXPECT_THAT(log, IsEmpty());
    board->StopLevelSound("Sounds/Creek");
    EXPECT_THAT(log, ElementsAre("stop channel 1"));
}

TEST_F(BoardSoundsTest, ALaterLevelLoopStartsAfterItsDelayAndStopsWithTheOthers) {
    auto board = MakeBoard();
    board->StartLevelSound("Sounds/Creek", 1.5f);
    EXPECT_THAT(board->mLevelSounds, IsEmpty());
    // Nothing to stop yet, and the loop still comes.
    board->StopLevelSound("sounds/creek");
    const Plays plays = Run(*board, 200);
    ASSERT_EQ(plays.size(), 1u);
    ExpectNear({plays[0].first}, {150});
    // The path stays as the caller wrote it.
    EXPECT_EQ(plays[0].second, "sound Sounds/Creek looped 100");
    ASSERT_EQ(board->mLevelSounds.size(), 1u);
    EXPECT_TRUE(board->mLevelSounds[0]->looped);
    EXPECT_THAT(board->mDelayedSounds, IsEmpty());

    log.clear();
    board->StopLevelSounds({});
    EXPECT_THAT(log, ElementsAre("stop channel 1"));
}

TEST_F(BoardSoundsTest, OneShotSoundsPlayAtFullVolumeNowOrAfterTheirDelay) {
    const int ambient = Ember::gGameSettings.ambient_sounds_volume;
    Ember::gGameSettings.ambient_sounds_volume = 40;
    auto board = MakeBoard();
    board->PlaySoundDelayed("door", 0.0f);
    EXPECT_THAT(log, testing::Contains("sound door once 100"));
    board->PlaySoundDelayed("late", 3.0f);
    board->PlaySoundDelayed("first", 0.5f);
    board->PlaySoundDelayed("second", 0.5f);
    board->StartLevelSound("loop", 0.5f);
    const Plays plays = Run(*board, 320);
    ASSERT_EQ(plays.size(), 4u);
    // Entries due in the same update play in the order they were asked for.
    EXPECT_EQ(plays[0].second, "sound first once 100");
    EXPECT_EQ(plays[1].second, "sound second once 100");
    EXPECT_EQ(plays[2].second, "sound loop looped 40");
    EXPECT_EQ(plays[0].first, plays[2].first);
    ExpectNear({plays[0].first, plays[3].first}, {50, 300});
    EXPECT_EQ(plays[3].second, "sound late once 100");
    EXPECT_THAT(board->mDelayedSounds, IsEmpty());
    Ember::gGameSettings.ambient_sounds_volume = ambient;
}

TEST_F(BoardSoundsTest, RandomMusicReadsTracksAndWaitsFromItsElements) {
    auto board = MakeBoard();
    LoadMusic(*board, "<RandomMusic track1='music/a' my_track_b='music/b' Track='music/c' other='x' "
                      "min_wait_time='2' max_wait_time='3' mintime='9'/>");
    EXPECT_THAT(board->mMusicTracks, ElementsAre("music/a", "music/b"));
    EXPECT_FLOAT_EQ(board->mMusicMinimumWait, 2.0f);
    EXPECT_FLOAT_EQ(board->mMusicMaximumWait, 3.0f);
    EXPECT_GE(board->mMusicNextWait, 2.0f);
    EXPECT_LE(board->mMusicNextWait, 3.0f);

    // A second element adds its tracks; its waits win.
    LoadMusic(*board, "<RandomMusic track='music/d' max_wait_time='7'/>");
    EXPECT_THAT(board->mMusicTracks, ElementsAre("music/a", "music/b", "music/d"));
    EXPECT_FLOAT_EQ(board->mMusicMinimumWait, 2.0f);
    EXPECT_FLOAT_EQ(board->mMusicMaximumWait, 7.0f);

    // A track outside the data is refused.
    testsupport::LogCapture lines;
    LoadMusic(*board, "<RandomMusic track='../../music/e'/>");
    EXPECT_EQ(board->mMusicTracks.size(), 3u);
    EXPECT_TRUE(
        lines.contains("ERROR : data path refused (absolute or outside the data folder): ../../music/e"));
}

TEST_F(BoardSoundsTest, ALevelTrackOutsideTheDataIsRefused) {
    testsupport::LogCapture lines;
    MakeBoard("music='/usr/share/music/x'");
    EXPECT_THAT(log, ElementsAre("fade in"));
    EXPECT_TRUE(lines.contains(
        "ERROR : data path refused (absolute or outside the data folder): /usr/share/music/x"));
}

TEST_F(BoardSoundsTest, WithoutTracksTheRandomMusicStaysIdle) {
    auto board = MakeBoard();
    LoadMusic(*board, "<RandomMusic min_wait_time='0' max_wait_time='0'/>");
    EXPECT_THAT(Run(*board, 200, "music"), IsEmpty());
    board->PlayNextRandomTrack();
    EXPECT_THAT(log, testing::Not(testing::Contains(testing::StartsWith("music"))));
}

TEST_F(BoardSoundsTest, RandomMusicWaitsBetweenTracksWhileNoneIsPlaying) {
    auto board = MakeBoard();
    LoadMusic(*board, "<RandomMusic track1='music/a' track2='music/b'/>");
    const float firstWait = board->mMusicNextWait;
    EXPECT_GE(firstWait, 1.0f);
    EXPECT_LE(firstWait, 5.0f);

    Plays plays = Run(*board, 600, "music");
    ASSERT_FALSE(plays.empty());
    EXPECT_NEAR(plays[0].first, firstWait * 100, 1.01);
    EXPECT_THAT(plays[0].second, testing::AnyOf("music music/a once", "music music/b once"));
    EXPECT_EQ(board->mCurrentTrack, plays.back().second.substr(6, 7));
    EXPECT_EQ(board->mMusicStream, 3);

    // While the track plays, nothing counts; once it ends the next comes after at most the
    // largest wait less the smallest.
    board = MakeBoard();
    LoadMusic(*board, "<RandomMusic track1='music/a' track2='music/b'/>");
    int ends = 0;
    int lastStart = 0;
    for (int step = 1; step <= 6000; ++step) {
        if (!Run(*board, 1, "music").empty()) {
            if (lastStart != 0) {
                EXPECT_LE(step - ends, 401) << step;
            }
            lastStart = step;
            shell.playingMusic.insert(3);
        } else if (lastStart != 0 && step - lastStart == 250) {
            // The track ends after 2.5 s.
            shell.playingMusic.clear();
            ends = step;
        }
    }
    EXPECT_GT(lastStart, 3000);
}

TEST_F(BoardSoundsTest, TheMusicCountsOnlyWhileItsStreamIsSilent) {
    auto board = MakeBoard();
    LoadMusic(*board, "<RandomMusic track='music/a' min_wait_time='1' max_wait_time='1'/>");
    ExpectNear({RunUntil(*board, "music", 150)}, {100});
    const float counted = board->mMusicWait;
    shell.playingMusic.insert(3);
    EXPECT_THAT(Run(*board, 500, "music"), IsEmpty());
    EXPECT_FLOAT_EQ(board->mMusicWait, counted);
    // The count is never set back, so a single track follows at once when its wait is already
    // behind.
    shell.playingMusic.clear();
    const Plays again = Run(*board, 1, "music");
    EXPECT_THAT(again, ElementsAre(Pair(1, "music music/a once")));
}

TEST_F(BoardSoundsTest, MusicThatCannotPlayIsTriedAgainAtTheNextWait) {
    shell.musicId = -1;
    shell.playingMusic.insert(-1);
    auto board = MakeBoard();
    LoadMusic(*board, "<RandomMusic track='music/a' min_wait_time='0.5' max_wait_time='0.5'/>");
    const Plays plays = Run(*board, 100, "music");
    ASSERT_GE(plays.size(), 2u);
    ExpectNear({plays[0].first}, {50});
    // Id -1 never counts as playing, and the count is past the next wait at once.
    EXPECT_EQ(plays[1].first, plays[0].first + 1);
    EXPECT_EQ(board->mMusicStream, -1);
}

TEST_F(BoardSoundsTest, ALevelSoundCountsWhileItLoopsOrWaitsForItsDelay) {
    WriteData("data/levels/test/sounds.xml", "<x><a path='sounds/wind' looped='1'/><b path='sounds/bird'/>"
                                             "<c path='sounds/creek' looped='1' play_on_start='1' "
                                             "delay_before_play_on_start='1'/></x>");
    auto board = MakeBoard("sounds='data/levels/test/sounds.xml'");
    board->StartLevelSound("sounds/rain", 0.0f);
    board->StartLevelSound("sounds/bell", 2.0f);
    struct Case {
        const char* path;
        bool counts;
    };
    // Either slash; the one-shot of the sounds file and a path of no entry do not count.
    for (const Case& c : {Case{"sounds/wind", true}, Case{"sounds\\rain", true}, Case{"sounds/creek", true},
                          Case{"sounds/bell", true}, Case{"sounds/bird", false}, Case{"sounds/sea", false}})
        EXPECT_EQ(board->HasLevelSound(c.path), c.counts) << c.path;
    board->StopLevelSound("sounds/rain");
    EXPECT_FALSE(board->HasLevelSound("sounds/rain"));
    board->StartLevelSound("sounds/rain", 0.0f);
    EXPECT_TRUE(board->HasLevelSound("sounds/rain"));
}

} // namespace board_sounds_test
