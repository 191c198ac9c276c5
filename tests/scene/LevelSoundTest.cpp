/*
 * Checks how a level's sound entry is read from XML, when it starts playing and what stopping it
 * does. Most tests go through Read, which loads one element into a CLevelSound. Loading alone may
 * already start a loop; delayed and random entries wait for Update, which moves time on by about
 * 0.01 per call. Calls to the sound host appear as text lines in a shared log, while host hands
 * out channel numbers and says what is already playing. Tests clear the log after loading where
 * only later calls matter. Two tests load a whole sounds file through a TestBoard instead.
 */
#include "scene/board/LevelSound.h"

#include "framework/Log.h"
#include "game/StartupData.h"
#include "game/XmlNode.h"
#include "tests/scene/BoardTestSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace level_sound_test {

class LevelSoundTest : public BoardTest {
protected:
    // One entry read from an element, at the file volume.
    std::unique_ptr<Ember::CLevelSound> Read(const std::string& element, float fileVolume = 1.0f) {
        auto node = Ember::CXmlNode::Parse(element);
        EXPECT_NE(node, nullptr) << element;
        auto sound = std::make_unique<Ember::CLevelSound>();
        // Set before the load, because a plain loop starts inside LoadFromXml and its play volume
        // is worked out from this field: a fileVolume of 0.5 gives the 50 seen in the log.
        sound->volume = fileVolume;
        // The check above does not end the function, so an element that fails to parse gives back
        // an entry that was not loaded instead of dereferencing null.
        if (node) sound->LoadFromXml(*node);
        return sound;
    }
};

// The path is lowered and its slashes become backslashes. A loop without play_on_start plays
// during the load, at volume 0.5 * 100 = 50. A play-on-start entry without a delay gets 0.01, so
// it waits for an update; a delay of -1 is already over and plays during the load.
TEST_F(LevelSoundTest, EntriesOfTheSoundsFile) {
    struct Case {
        const char* element;
        float fileVolume;
        const char* path;
        bool looped, playOnStart;
        float startDelay;
        // Only the calls made while loading; the entries here are not updated.
        std::vector<std::string> calls;
        // 1 is the first channel the host gives out after the reset below; -1 means that the load
        // started nothing.
        int channel;
    } cases[] = {
        {"<s path='Sounds/Ep_1/Wind' looped='1'/>",
         0.5f,
         "sounds\\ep_1\\wind",
         true,
         false,
         0.0f,
         {"sound sounds\\ep_1\\wind looped 50"},
         1},
        {"<s path='a' looped='7' play_on_start='1'/>", 1.0f, "a", true, true, 0.01f, {}, -1},
        {"<s path='a' play_on_start='1' delay_before_play_on_start='2.5'/>",
         1.0f,
         "a",
         false,
         true,
         2.5f,
         {},
         -1},
        {"<s path='a' play_on_start='1' delay_before_play_on_start='-1'/>",
         0.25f,
         "a",
         false,
         true,
         -1.0f,
         {"sound a once 25"},
         1},
        // The delay is read only for a play-on-start entry; the 0 that stays becomes 0.01.
        {"<s path='a' play_on_start='0' delay_before_play_on_start='3'/>",
         1.0f,
         "a",
         false,
         false,
         0.01f,
         {},
         -1},
        {"<s looped='0'/>", 1.0f, "", false, false, 0.0f, {}, -1},
    };
    for (const Case& c : cases) {
        log.clear();
        // Without this reset a case's channel would depend on how many sounds the earlier cases
        // had started.
        host.nextChannel = 1;
        auto sound = Read(c.element, c.fileVolume);
        EXPECT_EQ(sound->path, c.path) << c.element;
        EXPECT_EQ(sound->looped, c.looped) << c.element;
        EXPECT_EQ(sound->playOnStart, c.playOnStart) << c.element;
        EXPECT_FLOAT_EQ(sound->startDelay, c.startDelay) << c.element;
        EXPECT_EQ(log, c.calls) << c.element;
        EXPECT_EQ(sound->channel, c.channel) << c.element;
    }
}

// The host reports the path as playing on channel 6, so the load sends a volume call (0.8 gives
// 80) in place of a second start and takes over that channel. The path is registered in its
// backslash form, the one the entry looks up.
TEST_F(LevelSoundTest, ALoopAlreadyPlayingIsJoinedNotStartedTwice) {
    host.playing["sounds\\creek"] = 6;
    auto sound = Read("<s path='sounds/creek' looped='1'/>", 0.8f);
    EXPECT_THAT(log, ElementsAre("volume sounds\\creek 80"));
    EXPECT_EQ(sound->channel, 6);
}

TEST_F(LevelSoundTest, RandomOneShotsDrawTheirFirstWaitBetweenTheBounds) {
    // Equal bounds leave the draw only one possible result, which proves that the attributes are
    // used.
    auto fixed = Read("<s path='a' min_wait='2' max_wait='2'/>");
    EXPECT_FLOAT_EQ(fixed->nextWait, 2.0f);
    // The wait is random, so one draw would prove little; twenty draws have to stay within the
    // default bounds of 12 and 15.
    for (int i = 0; i < 20; ++i) {
        auto sound = Read("<s path='a'/>");
        EXPECT_GE(sound->nextWait, 12.0f);
        EXPECT_LE(sound->nextWait, 15.0f);
    }
    // None of the 21 loads above made a sound: a one-shot without play_on_start waits even before
    // its first play.
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(LevelSoundTest, ThePlayingVolumeIsTheShareOfTheAmbientVolume) {
    // The setting is global and outlives this test, so it is kept here and put back on the last
    // line. The checks between are EXPECTs, which do not return early and so cannot skip that
    // line.
    const int ambient = Ember::gGameSettings.ambient_sounds_volume;
    Ember::gGameSettings.ambient_sounds_volume = 70;
    Ember::CLevelSound sound;
    sound.volume = 0.5f;
    // 0.5 * 70 = 35, and Play has to send this same number to the host.
    EXPECT_EQ(sound.GetPlayVolume(), 35);
    sound.path = "a";
    sound.looped = true;
    sound.Play();
    EXPECT_THAT(log, ElementsAre("sound a looped 35"));
    Ember::gGameSettings.ambient_sounds_volume = ambient;
}

// The file gives percent: 40 becomes 0.4, 250 is cut to 1 and -20 to 0, and a root without the
// attribute counts as full volume. The root and entry names differ from those in the other tests,
// since neither decides what is read.
TEST_F(LevelSoundTest, TheBoardClampsTheFileVolume) {
    for (const auto& [volume, expected] :
         std::vector<std::pair<std::string, float>>{{"250", 1.0f}, {"-20", 0.0f}, {"40", 0.4f}, {"", 1.0f}}) {
        const std::string root = volume.empty() ? "<x>" : "<x volume='" + volume + "'>";
        WriteData("data/sounds.xml", root + "<s path='a'/><t path='b'/></x>");
        TestBoard board(log, WriteData("data/level.xml", "<level sounds='data/sounds.xml'/>"));
        ASSERT_EQ(board.mLevelSounds.size(), 2u) << volume;
        // The second entry is checked, so the file volume has to reach more than the first one.
        EXPECT_FLOAT_EQ(board.mLevelSounds[1]->volume, expected) << volume;
    }
}

// A number that is no finite value reads as if it were missing: the loop plays at the ambient
// volume, the one-shot waits its default pause, the play-on-start entry plays at the first update;
// the file is named once.
TEST_F(LevelSoundTest, ANumberThatIsNotFiniteReadsAsMissing) {
    // 1e39 is written as an ordinary number but is beyond the largest float, about 3.4e38, so it
    // has to be treated like a written infinity.
    for (const std::string value : {"nan", "-nan", "inf", "-infinity", "1e39"}) {
        SCOPED_TRACE(value);
        // A new capture for each value, so that the warnings counted below belong to this value's
        // file alone.
        testsupport::LogCapture lines;
        log.clear();
        WriteData("data/sounds.xml",
                  "<sounds volume='" + value +
                      "'>"
                      "<wind path='sounds/wind' looped='1'/>"
                      "<bird path='sounds/bird' min_wait='" +
                      value + "' max_wait='" + value +
                      "'/>"
                      "<gong path='sounds/gong' play_on_start='1' delay_before_play_on_start='" +
                      value + "'/></sounds>");
        TestBoard board(log, WriteData("data/level.xml", "<level sounds='data/sounds.xml'/>"));
        EXPECT_THAT(log, Contains("sound sounds\\wind looped 100"));
        ASSERT_EQ(board.mLevelSounds.size(), 3u);
        EXPECT_FLOAT_EQ(board.mLevelSounds[0]->volume, 1.0f);
        EXPECT_GE(board.mLevelSounds[1]->nextWait, 12.0f);
        EXPECT_LE(board.mLevelSounds[1]->nextWait, 15.0f);
        EXPECT_FLOAT_EQ(board.mLevelSounds[2]->startDelay, 0.01f);
        // Drops the loop started by the load, so that the exact match below sees only what the
        // update does.
        log.clear();
        board.mLevelSounds[2]->Update();
        EXPECT_THAT(log, ElementsAre("sound sounds\\gong once 100"));
        std::vector<std::string> warnings;
        // Trace lines are left out because ordinary loading may write them. Four attributes in the
        // file are bad, yet one warning is expected, for the volume on the root element.
        for (const std::string& line : lines.lines())
            if (Ember::LevelOfLine(line) != Ember::LogLevel::Trace) warnings.push_back(line);
        EXPECT_THAT(warnings,
                    ElementsAre("WARNING : data/sounds.xml: element \"sounds\", attribute \"volume\": "
                                "the value \"" +
                                value + "\" is no finite number; taken as missing"));
    }
}

// An update takes about 0.01 off the delay: 2 runs out near update 200 and 0.5 near update 50. The
// bounds allow one update either side for float rounding.
TEST_F(LevelSoundTest, PlayOnStartEntriesPlayOnceWhenTheirDelayRunsOut) {
    struct Case {
        const char* element;
        int earliest, latest; // the update of the one play, 0 for none
        const char* play;
    } cases[] = {
        {"<s path='a' play_on_start='1'/>", 1, 1, "sound a once 100"},
        {"<s path='a' play_on_start='1' delay_before_play_on_start='2'/>", 199, 201, "sound a once 100"},
        {"<s path='a' looped='1' play_on_start='1' delay_before_play_on_start='0.5'/>", 49, 51,
         "sound a looped 100"},
        // Present but 0: neither due at load nor play on start, so never.
        {"<s path='a' looped='1' play_on_start='0'/>", 0, 0, ""},
        // A loop without play on start started at load and runs by itself.
        {"<s path='a' looped='1'/>", 0, 0, ""},
    };
    for (const Case& c : cases) {
        auto sound = Read(c.element);
        // A plain loop has already logged its start during the load; that line must not count as a
        // play from Update.
        log.clear();
        // 600 updates cover three times the longest delay, so an entry that played again would
        // show up as a second item.
        const auto plays = Timeline(log, 600, "sound", [&] { sound->Update(); });
        if (c.earliest == 0) {
            EXPECT_THAT(plays, IsEmpty()) << c.element;
            continue;
        }
        // Has to be an ASSERT, since the lines below index the first play.
        ASSERT_EQ(plays.size(), 1u) << c.element;
        EXPECT_GE(plays[0].first, c.earliest) << c.element;
        EXPECT_LE(plays[0].first, c.latest) << c.element;
        EXPECT_EQ(plays[0].second, c.play) << c.element;
    }
}

// The default delay of 0.01 leaves room for something else to start the same path before the first
// update. Unlike the join at load, Update then sends no volume call and does not take channel 4.
TEST_F(LevelSoundTest, ADelayedLoopAlreadyPlayingIsLeftAlone) {
    auto sound = Read("<s path='creek' looped='1' play_on_start='1'/>");
    host.playing["creek"] = 4;
    sound->Update();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(sound->channel, -1);
}

// With both waits at 1, plays come about 100 updates apart. The defaults of 12 to 15 give 1200 to
// 1500, plus a little for rounding. Even at the longest gap, 8000 updates hold five plays, so the
// four asked for below are certain to fit.
TEST_F(LevelSoundTest, RandomOneShotsComeBackAfterPausesCountedFromTheirStart) {
    struct Case {
        const char* element;
        int steps;
        int shortest, longest; // updates between two plays, and before the first
    } cases[] = {
        {"<s path='a' min_wait='1' max_wait='1'/>", 1000, 100, 102},
        {"<s path='a'/>", 8000, 1200, 1502},
    };
    for (const Case& c : cases) {
        auto sound = Read(c.element);
        const auto plays = Timeline(log, c.steps, "sound", [&] { sound->Update(); });
        ASSERT_GE(plays.size(), 4u) << c.element;
        // Starting from 0 puts the wait before the first play under the same bounds as the gaps
        // between plays.
        int previous = 0;
        for (const auto& [step, line] : plays) {
            EXPECT_EQ(line, "sound a once 100");
            EXPECT_GE(step - previous, c.shortest) << c.element;
            EXPECT_LE(step - previous, c.longest) << c.element;
            previous = step;
        }
        // The host's counter is one past the last channel it gave out, so the entry must hold the
        // channel of its latest play.
        EXPECT_EQ(sound->channel, host.nextChannel - 1);
    }
}

// Stop compares what the channel holds now with the entry's own path, ignoring case and slash
// direction, because a channel may have been reused since. The last case registers a matching
// sound under -1, so the name alone is not enough: an entry without a channel stops nothing.
TEST_F(LevelSoundTest, StopLeavesAChannelThatNowHoldsAnotherSound) {
    struct Case {
        int channel;
        const char* loaded; // what the channel holds, null for nothing
        bool stopped;
    } cases[] = {
        {5, "sounds\\wind", true}, {5, "Sounds/Wind", true},    {5, "sounds\\rain", false},
        {5, nullptr, false},       {-1, "sounds\\wind", false},
    };
    for (const Case& c : cases) {
        log.clear();
        host.channelSounds.clear();
        if (c.loaded != nullptr) host.channelSounds[c.channel] = c.loaded;
        Ember::CLevelSound sound;
        sound.path = "sounds\\wind";
        sound.channel = c.channel;
        sound.Stop();
        EXPECT_EQ(log, c.stopped ? Log{"stop channel 5"} : Log{})
            << c.channel << " " << (c.loaded ? c.loaded : "");
        // Stop leaves the field as it was, so a channel number there does not mean that the sound
        // is still playing.
        EXPECT_EQ(sound.channel, c.channel);
    }
}

// A valid path on this loop would play during the load. The refused path is emptied instead, and
// the error shows it with backslashes, in its converted form.
TEST_F(LevelSoundTest, ASoundPathOutsideTheDataPlaysNothing) {
    testsupport::LogCapture lines;
    auto sound = Read("<s path='../../elsewhere/wind' looped='1'/>");
    EXPECT_EQ(sound->path, "");
    EXPECT_EQ(sound->channel, -1);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(lines.contains(
        "ERROR : data path refused (absolute or outside the data folder): ..\\..\\elsewhere\\wind"));
}

} // namespace level_sound_test
