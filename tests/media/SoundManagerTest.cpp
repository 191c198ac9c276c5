/*
 * Drives SoundManager against a recording sound kit, so the tests can compare exact kit calls,
 * warning lines and volumes without real audio. A test registers file names with the kit, loads
 * samples, and then moves time forward by calling Update: delays, chains, throttling and fades are
 * measured in Update calls, not in seconds. To imitate a sound that has ended, a test clears the
 * playing flag on the kit object by hand. GoogleTest builds a new fixture for each test, so the
 * manager's ids and queues do not carry over.
 */
#include "media/SoundManager.h"
#include "framework/StringUtil.h"
#include "tests/media/RecordingSound.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace sound_manager_test {

using Ember::SoundManager;
using testsupport::RecordingSound;

class SoundManagerTest : public ::testing::Test {
protected:
    // Loads a sample whose file the kit has, under the given id, and returns its kit object.
    RecordingSound* Load(int id, const std::string& name, int volume = 100) {
        // The kit must know the name before the load, or the search finds no file and the load
        // fails.
        scope.kit.files.insert(name);
        EXPECT_TRUE(manager.LoadSampleToId(id, std::u16string(name.begin(), name.end()), volume));
        // Takes the kit object the load has just created, so nothing else may create a sound in
        // between.
        return scope.kit.newest();
    }
    // A count of 0 runs no step. Tests rely on this when they pass the expected step minus one and
    // that step is the first.
    void Updates(int n) {
        for (int i = 0; i < n; ++i)
            manager.Update();
    }
    const std::vector<std::string>& Log() { return scope.log.lines(); }

    // Declared before the manager so that it is built first and destroyed last: the manager owns a
    // base sound and releases its samples in its destructor, and the recording must be in place at
    // both ends.
    testsupport::RecordingKitScope scope;
    SoundManager manager;
};

// The search stops at the first name the kit has. With just sounds/door.ogg present there are two
// load calls; with no file there are three, then the unused kit object is deleted and id 255 stays
// free.
TEST_F(SoundManagerTest, LoadTriesTheNameThenOggThenWavAndKeepsThePassedName) {
    struct Case {
        const char* file;
        int attempts;
    } cases[] = {{"sounds/door", 1}, {"sounds/door.ogg", 2}, {"sounds/door.wav", 3}, {nullptr, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        scope.kit.files.clear();
        scope.kit.calls.clear();
        if (c.file) scope.kit.files.insert(c.file);
        int id = manager.LoadSample(u"sounds/door", 80);
        std::vector<std::string> tried = {"loadSample sounds/door 80 0 2",
                                          "loadSample sounds/door.ogg 80 0 2",
                                          "loadSample sounds/door.wav 80 0 2"};
        // Cuts the full list to the expected attempts, so one load call too many fails the
        // comparison as surely as one too few.
        tried.resize(size_t(c.attempts));
        if (!c.file) tried.push_back("delete");
        EXPECT_EQ(scope.kit.calls, tried);
        if (c.file) {
            EXPECT_EQ(id, 255);
            // The manager reports the name as passed, without extension, while loadedAs on the kit
            // object tells which file was found.
            EXPECT_EQ(manager.GetSampleName(255), "sounds/door");
            EXPECT_EQ(scope.kit.newest()->loadedAs, c.file);
            // Frees the id and the name for the next case. Otherwise the name would count as
            // loaded, and the next load would return 255 without calling the kit.
            manager.ReleaseSample(255);
        } else {
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(manager.IsSampleIdFree(255));
            EXPECT_TRUE(scope.kit.live.size() == 1) << "only the base sound lives";
        }
    }
    EXPECT_TRUE(Log().empty()) << "a failed load reports nothing";
}

TEST_F(SoundManagerTest, IdsAreHandedOutFromTheTopAndNamesAreShared) {
    scope.kit.files = {"a", "b"};
    EXPECT_EQ(manager.LoadSample(u"a", 60), 255);
    EXPECT_EQ(manager.LoadSample(u"b", 60), 254);
    // Moves the current volume away from the base of 60, so the checks after the second load can
    // tell that its 90 changed neither value.
    manager.SetSampleVolume(255, 30);
    int created = scope.kit.created;
    EXPECT_EQ(manager.LoadSample(u"a", 90), 255);
    EXPECT_EQ(scope.kit.created, created) << "an already loaded name is not loaded again";
    EXPECT_EQ(manager.GetSampleVolume(255), 30);
    EXPECT_EQ(manager.GetSampleBaseVolume(255), 60);
    // An empty name takes no id: 255 and 254 are in use, and 253 is still the next free one.
    EXPECT_EQ(manager.LoadSample(u"", 50), -1);
    EXPECT_EQ(manager.GetFreeSampleId(), 253);
}

TEST_F(SoundManagerTest, AllIdsInUseLeaveNoneFree) {
    for (int id = 0; id < 256; ++id)
        scope.kit.files.insert("s" + std::to_string(id));
    // Ids go out downwards, so s0 gets 255, s155 gets 100 and s255 gets 0.
    for (int id = 0; id < 256; ++id)
        manager.LoadSample(Ember::NarrowToWide("s" + std::to_string(id)), 50);
    // With the file present, the -1 below comes from the lack of an id and not from a failed
    // search.
    scope.kit.files.insert("new");
    EXPECT_EQ(manager.LoadSample(u"new", 50), -1);
    EXPECT_EQ(manager.GetFreeSampleId(), -1);
    manager.ReleaseSample(100);
    EXPECT_EQ(manager.GetFreeSampleId(), 100);
    EXPECT_EQ(manager.LoadSample(u"new", 50), 100);
}

TEST_F(SoundManagerTest, VolumesAreClampedWhereTheyEnter) {
    Load(10, "a", 150);
    EXPECT_EQ(manager.GetSampleBaseVolume(10), 100);
    EXPECT_EQ(scope.kit.calls[0], "loadSample a 100 0 2");
    RecordingSound* sound = Load(11, "b", -20);
    EXPECT_EQ(manager.GetSampleVolume(11), 0);
    // The cases build on each other, so their order matters: 50 plus 30 gives 80, and INT_MAX on
    // top of 80 must end at 100. That sum does not fit in an int, so the limit has to hold without
    // a plain int addition.
    struct Case {
        std::function<void()> act;
        int expected;
    } cases[] = {
        {[&] { manager.SetSampleVolume(11, 150); }, 100},
        {[&] { manager.SetSampleVolume(11, -5); }, 0},
        {[&] { manager.SetSampleVolume(11, 50); }, 50},
        {[&] { manager.AdjustSampleVolume(11, 30); }, 80},
        {[&] { manager.AdjustSampleVolume(11, INT_MAX); }, 100},
        {[&] { manager.AdjustSampleVolume(11, INT_MIN); }, 0},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(manager.GetSampleVolume(11), c.expected);
        EXPECT_EQ(sound->volume, c.expected);
    }
    // Setting and adjusting move the current volume only; the base keeps what the load stored,
    // here -20 clamped to 0.
    EXPECT_EQ(manager.GetSampleBaseVolume(11), 0);
}

// A delay of n plays on Update n + 1: 3 lets three steps pass and plays on the fourth. Zero and
// negative delays play on the next Update, never inside the call itself.
TEST_F(SoundManagerTest, DelayedPlaysComeDueOnTheStepAfterTheirCount) {
    struct Case {
        int delay;
        int playsOnUpdate;
    } cases[] = {{0, 1}, {3, 4}, {-2, 1}};
    RecordingSound* sound = Load(5, "a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        sound->plays = 0;
        manager.PlaySampleDelayed(5, c.delay);
        Updates(c.playsOnUpdate - 1);
        EXPECT_EQ(sound->plays, 0);
        manager.Update();
        EXPECT_EQ(sound->plays, 1);
        // Further steps show that the entry left the queue after its one play.
        Updates(5);
        EXPECT_EQ(sound->plays, 1);
    }
}

TEST_F(SoundManagerTest, DueDelayedPlaysOfBadOrFreeIdsWarn) {
    manager.PlaySampleDelayed(300, 0);
    manager.PlaySampleDelayed(-1, 0);
    // With a delay of 1 this entry is not yet due on the first Update, which is why the log holds
    // two lines there and the third comes a step later.
    manager.PlaySampleDelayed(7, 1);
    manager.Update();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"WARNING : Invalid sample ID.", "WARNING : Invalid sample ID."}));
    manager.Update();
    EXPECT_EQ(Log().back(), "WARNING : No sound instance for specified sample ID.");
}

// Queued plays refer to samples by id, and an id can be reused. Release must therefore drop
// entries that name the id in either role, as the sample to play or as the one waited for, or a
// new sample would inherit them.
TEST_F(SoundManagerTest, ReleasingASampleDropsItsQueuedPlays) {
    Load(5, "a");
    RecordingSound* b = Load(6, "b");
    manager.PlaySampleDelayed(5, 2);
    manager.PlaySampleThen(6, 5, 1);
    manager.PlaySampleThen(5, 6, 1);
    // Ends the sample that the chain from 6 to 5 waits for; while it played, a leftover entry
    // would not count down and would go unnoticed.
    b->playing = false;
    manager.ReleaseSample(5);
    RecordingSound* replacement = Load(5, "c");
    // Clears the play that PlaySampleThen made at once for its first sample.
    b->plays = 0;
    Updates(5);
    EXPECT_EQ(replacement->plays, 0);
    EXPECT_EQ(b->plays, 0);
    EXPECT_TRUE(Log().empty());
}

// The first sample starts inside the call, and the steps count down only in Updates that find it
// silent. Unlike a plain delay there is no extra step: 2 plays on the second silent Update, and 0
// or less acts like 1.
TEST_F(SoundManagerTest, ChainedPlayCountsOnlyWhileTheFirstSampleIsSilent) {
    struct Case {
        int steps;
        int updatesAfterStop;
    } cases[] = {{2, 2}, {1, 1}, {0, 1}, {-3, 1}};
    RecordingSound* first = Load(1, "first");
    RecordingSound* second = Load(2, "second");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        first->plays = second->plays = 0;
        manager.PlaySampleThen(1, 2, c.steps);
        EXPECT_EQ(first->plays, 1);
        Updates(10);
        EXPECT_EQ(second->plays, 0) << "nothing counts while the first plays";
        first->playing = false;
        Updates(c.updatesAfterStop - 1);
        EXPECT_EQ(second->plays, 0);
        manager.Update();
        EXPECT_EQ(second->plays, 1);
        // With both samples silent, a chain entry that survived its play would fire again within
        // these three steps.
        second->playing = false;
        Updates(3);
        EXPECT_EQ(second->plays, 1);
    }
    // Both ids are checked in the call itself: no Update follows, yet the free second id and the
    // out-of-range first id have each logged one line.
    manager.PlaySampleThen(1, 3, 1);
    manager.PlaySampleThen(300, 2, 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"WARNING : No sound instance for specified sample ID.",
                                               "WARNING : Invalid sample ID."}));
}

// The gap must be greater than the minimum. Five Updates after the play, a minimum of 5 still
// blocks; the sixth lets it through. An ordinary PlaySample starts the gap as well.
TEST_F(SoundManagerTest, ThrottledPlayWaitsMoreThanTheMinimumSinceTheLastPlay) {
    RecordingSound* sound = Load(9, "a");
    manager.PlaySample(9);
    manager.PlaySampleThrottled(9, 5);
    EXPECT_EQ(sound->plays, 1);
    Updates(5);
    manager.PlaySampleThrottled(9, 5);
    EXPECT_EQ(sound->plays, 1);
    manager.Update();
    manager.PlaySampleThrottled(9, 5);
    EXPECT_EQ(sound->plays, 2);
    manager.PlaySampleThrottled(9, 5);
    EXPECT_EQ(sound->plays, 2) << "the throttled play was recorded";
    manager.PlaySampleThrottled(8, 0);
    EXPECT_EQ(sound->plays, 2);
}

TEST_F(SoundManagerTest, BadAndFreeIdsReportTheirOwnTexts) {
    const std::string invalid = "WARNING : Invalid sample ID.";
    const std::string none = "WARNING : No sound instance for specified sample ID.";
    // Each row holds the exact line for an out-of-range id and for a free one. Some lines carry
    // the WARNING prefix and some do not, and an empty text means that nothing may be logged.
    struct Case {
        const char* name;
        std::function<void(int)> call;
        std::string badText;
        std::string freeText;
    } cases[] = {
        {"PlaySample", [&](int id) { manager.PlaySample(id); }, "Invalid sample ID.", none},
        {"PlaySampleThrottled", [&](int id) { manager.PlaySampleThrottled(id, 0); }, invalid,
         "No sound instance for specified sample ID."},
        {"SetSampleVolume", [&](int id) { manager.SetSampleVolume(id, 5); }, invalid,
         "No sound instance for specified sample ID."},
        {"AdjustSampleVolume", [&](int id) { manager.AdjustSampleVolume(id, 5); }, invalid, none},
        {"GetSampleBaseVolume", [&](int id) { EXPECT_EQ(manager.GetSampleBaseVolume(id), 0); }, invalid,
         none},
        {"GetSampleVolume", [&](int id) { EXPECT_EQ(manager.GetSampleVolume(id), 0); }, invalid, none},
        {"StopSample", [&](int id) { manager.StopSample(id); }, invalid, none},
        {"PauseSample", [&](int id) { manager.PauseSample(id, true); }, invalid, none},
        {"IsSamplePlaying", [&](int id) { EXPECT_FALSE(manager.IsSamplePlaying(id)); }, invalid, none},
        {"PlaySampleThen", [&](int id) { manager.PlaySampleThen(id, id, 1); }, invalid, none},
        {"LoadSampleToId", [&](int id) { manager.LoadSampleToId(id, u"missing", 5); },
         "LoadSample: WARNING : Invalid sample ID.", ""},
        {"GetSampleName", [&](int id) { EXPECT_EQ(manager.GetSampleName(id), ""); }, invalid, ""},
        {"ReleaseSample", [&](int id) { manager.ReleaseSample(id); }, "", ""},
        {"SetSampleLooping", [&](int id) { manager.SetSampleLooping(id, 1.0f); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Id 4 is in range but free; the others lie just outside either end, with INT_MIN as the
        // extreme.
        for (int id : {256, -1, 4, INT_MIN}) {
            scope.log.clear();
            c.call(id);
            const std::string& expected = (id == 4) ? c.freeText : c.badText;
            if (expected.empty())
                EXPECT_TRUE(Log().empty());
            else
                EXPECT_EQ(Log(), std::vector<std::string>{expected});
        }
    }
    // Out-of-range ids count as free, so a true result does not mean that a sample can be loaded
    // there.
    EXPECT_TRUE(manager.IsSampleIdFree(-1));
    EXPECT_TRUE(manager.IsSampleIdFree(256));
    EXPECT_TRUE(manager.IsSampleIdFree(4));
}

TEST_F(SoundManagerTest, LoadingInTheBackgroundLeavesTheSoundSuspended) {
    bool focus = false;
    // The hook reads focus by reference, so changing the variable later switches the same manager
    // from background to foreground.
    Ember::MusicSoundBase::SetAppHooks({[&] { return focus; }, {}, {}});
    KSound::suspendAll();
    EXPECT_EQ(manager.LoadSample(u"a", 50), -1);
    scope.kit.files.insert("a");
    EXPECT_EQ(manager.LoadSample(u"a", 50), 255) << "the load resumes the kit for itself";
    EXPECT_TRUE(KSound::isSuspended());
    // With focus, a load that starts on a suspended kit leaves it running instead of suspending it
    // again.
    focus = true;
    KSound::suspendAll();
    scope.kit.files.insert("b");
    EXPECT_EQ(manager.LoadSample(u"b", 50), 254);
    EXPECT_FALSE(KSound::isSuspended());
}

TEST_F(SoundManagerTest, KitCallsOfPlayStopPauseLoopAndRelease) {
    RecordingSound* sound = Load(3, "a");
    Load(4, "b");
    scope.kit.calls.clear();
    manager.PauseSample(3, true);
    manager.PauseSample(3, false);
    manager.SetSampleLooping(3, 0.5f);
    sound->playing = true;
    EXPECT_TRUE(manager.IsSamplePlaying(3));
    manager.StopAllSamples();
    EXPECT_FALSE(manager.IsSamplePlaying(3));
    manager.ReleaseSample(3);
    // Any looping value above zero reaches the kit as 1, here from 0.5. The first two stops come
    // from StopAllSamples, one per loaded sample; the third belongs to ReleaseSample, which stops
    // before it frees and deletes.
    EXPECT_EQ(scope.kit.calls,
              (std::vector<std::string>{"pauseSample 1", "pauseSample 0", "setLoop 1", "stopSample",
                                        "stopSample", "stopSample", "free", "delete"}));
    EXPECT_TRUE(manager.IsSampleIdFree(3));
    EXPECT_EQ(manager.GetSampleName(3), "");
}

TEST_F(SoundManagerTest, LoopingSamplesRestartMuteAndFadeOut) {
    manager.FadeOutLoopingSample(3, 1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"WARNING : Trying to fade out a not looping sample."});
    RecordingSound* sound = Load(3, "a", 50);
    EXPECT_FALSE(manager.AddLoopingSample(4));
    ASSERT_TRUE(manager.AddLoopingSample(3));
    EXPECT_TRUE(manager.IsLoopingSample(3));
    // Loading does not start the sample, so the first Update finds it silent and plays it; the
    // second finds it playing and leaves it alone.
    manager.Update();
    EXPECT_EQ(sound->plays, 1) << "a looping sample that has ended is played again";
    manager.Update();
    EXPECT_EQ(sound->plays, 1);

    // Mutes are counted: two need two unmutes before the volume returns to 50. The surplus unmute
    // further down changes nothing.
    manager.MuteLoopingSamples(true);
    manager.MuteLoopingSamples(true);
    EXPECT_EQ(sound->volume, 0);
    manager.MuteLoopingSamples(false);
    EXPECT_EQ(sound->volume, 0) << "still muted once";
    manager.MuteLoopingSamples(false);
    EXPECT_EQ(sound->volume, 50);
    manager.MuteLoopingSamples(false);
    EXPECT_EQ(sound->volume, 50);

    manager.FadeOutLoopingSample(3, -1.0f);
    EXPECT_EQ(Log().back(), "WARNING : Fade out speed is < 0.");
    // The speed is volume lost per Update: 50 falls to 37.5, 25, 12.5 and 0 in four steps. At
    // exactly 0 the entry stays; the fifth step goes below and removes it.
    manager.FadeOutLoopingSample(3, 12.5f);
    Updates(4);
    EXPECT_EQ(sound->volume, 0);
    EXPECT_TRUE(manager.IsLoopingSample(3));
    manager.Update();
    EXPECT_FALSE(manager.IsLoopingSample(3)) << "the fade ends below 0 and removes the entry";

    manager.AddLoopingSample(3);
    manager.RemoveLoopingSample(3);
    EXPECT_FALSE(manager.IsLoopingSample(3));
    manager.AddLoopingSample(3);
    // Release must also end the looping, or the following Update would still handle an id that has
    // no sound.
    manager.ReleaseSample(3);
    EXPECT_FALSE(manager.IsLoopingSample(3));
    manager.Update();
}

TEST_F(SoundManagerTest, DestroyingTheManagerReleasesEverySample) {
    auto& kit = scope.kit;
    {
        SoundManager local;
        kit.files = {"a", "b"};
        local.LoadSample(u"a", 10);
        local.LoadSample(u"b", 10);
        // Drops the load calls, so the counts below come from the destructor of the local manager
        // alone.
        kit.calls.clear();
    }
    EXPECT_EQ(kit.count("stopSample"), 2u);
    EXPECT_EQ(kit.count("free"), 2u);
    EXPECT_EQ(kit.count("delete"), 3u) << "both samples and the base sound";
    EXPECT_EQ(kit.live.size(), 1u) << "only the fixture's base sound is left";
}

} // namespace sound_manager_test
