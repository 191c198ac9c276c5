// The particle bridge over our particle library: loading the particle folder, templates and
// duplicates, state copies, emitter states and moves, loop modes and the clock.
#include "framework/Graphics.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "particles/Particles.h"
#include "scene/board/SceneGlobals.h"
#include "scene/particles/MP_Atlas_WRAP.h"
#include "scene/particles/MP_Copy.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/particles/MP_Platform_LINUX.h"
#include "scene/particles/MP_String.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace particle_bridge_test {

// Tests the manager, emitters, atlases and device of the bridge against the real particle library,
// using small effect files and pictures written to a temporary folder. Loading turns files into
// template emitters and queues atlas changes, the device builds atlases from those, and rendering
// sends quads to whichever drawing context a GraphicsScope has set. The fixtures build on each
// other: a hand-driven clock and folders first, then a running emitter or a device, then an
// offscreen window, then a device that can be lost. The manager and the library are shared by the
// whole process, so teardown has to empty both.
constexpr const char* kHeader = "kaldoran-particles 1\ntexture dot.png 8 8\n";

// An emitter block of the given name and keys.
std::string Emitter(const std::string& name, const std::string& keys) {
    return "emitter " + name + "\ntexture dot.png\n" + keys + "\nend\n";
}

class ParticleBridgeTest : public ::testing::Test {
protected:
    // Time moves when a test changes now, or when code sleeps, which adds to now instead of
    // waiting. Results therefore do not depend on the machine's speed.
    void SetUp() override {
        kit::SetClockForTesting([this] { return now; }, [this](uint32_t ms) { now += ms; });
    }
    void TearDown() override {
        MP_Manager::Instance().Destroy();
        Particles_CloseAllFiles();
        ParticlesAtlasChange change;
        // The library returns -1 for as long as it hands out a change, so this empties the queue.
        // Changes left in it would turn up in the next test's atlases.
        while (Particles_GetNextAtlasChange(&change) == -1) {
        }
        Particles_SetCleverModeForAtlas(0);
        Particles_SetStartingScaleForAtlas(1.0f);
        // The clock functions captured this fixture, so they must be taken out before it is
        // destroyed.
        kit::SetClockForTesting({}, {});
    }

    std::string ParticlesFolder() const { return dir.file("root/particles/"); }
    // The part below cache is the bridge's own choice of folder; the part above comes from
    // XDG_CACHE_HOME, set by the cacheHome member.
    std::string CacheFolder() const { return dir.file("cache/Morvale/Kaldoran/Particles/API/"); }

    void WriteParticleFile(const std::string& name, const std::string& text) {
        dir.write("root/particles/" + name, text);
    }

    // Configures the manager as the game does and loads the fixture folder.
    MP_Manager& Start(bool keepCopies = true) {
        MP_Manager& m = MP_Manager::Instance();
        m.Configure(new MP_Platform_LINUX(ParticlesFolder()), 1, 0, 2, 1024, 1024, 1, 1.0f, 0.1f, keepCopies);
        // Half of this screen size, 512 and 384, is added to each template's position, so expected
        // positions in the tests include it.
        m.LoadAllParticleFiles(1024, 768);
        return m;
    }

    std::vector<std::string> Names(MP_Manager& m) {
        std::vector<std::string> names;
        // Ids start at 1 and 0 ends the walk. The names come out in loading order, duplicates of a
        // name included.
        for (int id = m.FirstEmitterId(); id; id = m.NextEmitterId(id))
            names.push_back(m.GetEmitter(id)->GetName());
        return names;
    }

    static int LiveParticles(const MP_Emitter* e) {
        // Asks the library directly, so a test can see its particles even when the bridge's own
        // state says something else.
        ParticlesRenderedList list;
        Particles_CreateFirstRenderedParticlesList(e->GetId(), &list);
        return list.count;
    }

    static float FirstParticleX(const MP_Emitter* e) {
        ParticlesRenderedList list;
        // The vertex call names no emitter: it reads on from the list created last, so this line
        // has to come right before it.
        Particles_CreateFirstRenderedParticlesList(e->GetId(), &list);
        ParticlesQuad quad;
        EXPECT_TRUE(Particles_GetNextParticleVertexes(&quad));
        return quad.corners[0].x;
    }

    testsupport::TempDir dir;
    // Has to stay below dir, because its initial value is a path inside that folder and members
    // are built in the order they are declared.
    testsupport::ScopedEnv cacheHome{"XDG_CACHE_HOME", dir.file("cache")};
    // Starts well above 500 so that a first clock step measured from 0 counts as a pause.
    uint64_t now = 1000;
};

TEST_F(ParticleBridgeTest, LoadsEveryParticleFileMovingTemplatesByHalfTheScreen) {
    WriteParticleFile("a.ptc", std::string(kHeader) + Emitter("sparkle", "position 10 -20") +
                                   Emitter("glow", "position -5 5"));
    // The capital extension must be accepted too, and the second sparkle gives two templates of
    // one name from different files.
    WriteParticleFile("b.PTC", std::string(kHeader) + Emitter("smoke", "position 0 0") +
                                   Emitter("sparkle", "position 100 100"));
    WriteParticleFile("bad.ptc", "not a particle file\n");
    // Valid content under the wrong extension: were it loaded, hidden would be found below. The
    // folder named like a particle file must likewise be passed over.
    WriteParticleFile("notes.txt", std::string(kHeader) + Emitter("hidden", ""));
    kit::MakeDirectory(ParticlesFolder() + "folder.ptc");

    MP_Manager& m = Start();

    EXPECT_EQ(Names(m), (std::vector<std::string>{"sparkle", "glow", "smoke", "sparkle"}));
    // Sparkle at 10, -20 lands at 10 + 512 = 522 and -20 + 384 = 364. The last column shows that
    // the first emitter loaded is running while the others wait in state 0.
    const struct {
        int index;
        float x, y;
        int state;
    } expected[] = {{0, 522, 364, 1}, {1, 507, 389, 0}, {2, 512, 384, 0}, {3, 612, 484, 0}};
    std::vector<int> ids;
    for (int id = m.FirstEmitterId(); id; id = m.NextEmitterId(id))
        ids.push_back(id);
    for (const auto& row : expected) {
        MP_Emitter* e = m.GetEmitter(ids[row.index]);
        MP_POSITION p;
        e->GetPosition(p);
        EXPECT_FLOAT_EQ(p.x, row.x) << row.index;
        EXPECT_FLOAT_EQ(p.y, row.y) << row.index;
        EXPECT_EQ(e->state, row.state) << row.index;
    }
    // The template of the first file is found before the later one of the same name.
    EXPECT_EQ(m.FindEmitterByName("sparkle"), m.GetEmitter(ids[0]));
    EXPECT_EQ(m.FindEmitterByName("smoke"), m.GetEmitter(ids[2]));
    // Names are matched with their case.
    EXPECT_EQ(m.FindEmitterByName("Smoke"), nullptr);
    EXPECT_EQ(m.FindEmitterByName("hidden"), nullptr);
    EXPECT_EQ(m.GetEmitter(0), nullptr);
    EXPECT_EQ(m.GetEmitter(1000), nullptr);
    // Their textures were placed once, at loading.
    EXPECT_FALSE(m.AtlasesNeeded());
    for (int id : ids)
        EXPECT_TRUE(m.GetEmitter(id)->IsAtlasPrepared());
}

TEST_F(ParticleBridgeTest, EmptyOrMissingFolderLoadsNothing) {
    // The first pass has no folder at all, the second an empty one. Destroying the manager at the
    // end of a pass lets the next configure it afresh.
    for (bool makeFolder : {false, true}) {
        if (makeFolder) kit::MakeDirectory(dir.file("root/particles"));
        MP_Manager& m = Start();
        EXPECT_EQ(m.FirstEmitterId(), 0);
        EXPECT_EQ(m.FindEmitterByName("sparkle"), nullptr);
        m.UpdateByClock();
        m.Destroy();
    }
}

TEST_F(ParticleBridgeTest, TableGrowsInStepsOfTenAndIterationSurvivesMovedCursor) {
    std::string text = kHeader;
    for (int i = 0; i < 26; ++i)
        text += Emitter("e" + std::to_string(i), "");
    WriteParticleFile("many.ptc", text);
    MP_Manager& m = Start();
    EXPECT_EQ(m.GetEmitterCount(), 26);
    // Room is added ten places at a time, so 26 emitters leave the table at 30 rather than at 26
    // or at a doubled size.
    EXPECT_EQ(m.GetCapacity(), 30); // ids 1 to 26
    const int first = m.FirstEmitterId();
    const int second = m.NextEmitterId(first);
    // These two lines move the manager's cursor away from second, so the next request for its
    // successor cannot be answered from the cursor alone.
    m.FirstEmitterId();
    m.NextEmitterId(m.NextEmitterId(second));
    // Asked for the one after an id other than the last handed out, the order list is searched.
    EXPECT_EQ(m.NextEmitterId(second), m.NextEmitterId(first) + 1);
    int last = first;
    for (int id = first; id; id = m.NextEmitterId(id))
        last = id;
    // Asking past the last id gives 0, and so does asking after an id that was never handed out.
    EXPECT_EQ(m.NextEmitterId(last), 0);
    EXPECT_EQ(m.NextEmitterId(9999), 0);
}

TEST_F(ParticleBridgeTest, DuplicatesShareOneCopyKeptInTheCacheFolder) {
    WriteParticleFile("a.ptc", std::string(kHeader) +
                                   Emitter("first", "position 1 2 \nprewarm 0.1\nrate 100") +
                                   Emitter("second", "position 3 4"));
    MP_Manager& m = Start();
    MP_Emitter* first = m.FindEmitterByName("first");
    MP_Emitter* second = m.FindEmitterByName("second");
    // Set on the template after loading, so that finding 7 in the duplicate shows it takes the
    // template's present position and not the file's.
    first->z = 7.0f;

    const int d1 = m.DuplicateEmitter(first->GetId());
    const int d2 = m.DuplicateEmitter(first->GetId());
    const int d3 = m.DuplicateEmitter(second->GetId());
    ASSERT_NE(d1, 0);
    ASSERT_NE(d2, 0);
    ASSERT_NE(d3, 0);
    // An id without an emitter yields 0, the same value that ends a walk, and makes nothing.
    EXPECT_EQ(m.DuplicateEmitter(0), 0);
    EXPECT_EQ(m.DuplicateEmitter(12345), 0);

    MP_Emitter* dup = m.GetEmitter(d1);
    EXPECT_STREQ(dup->GetName(), "first");
    EXPECT_EQ(dup->state, 1); // the first template runs, so its duplicate starts running
    EXPECT_EQ(m.GetEmitter(d3)->state, 0);
    EXPECT_TRUE(dup->IsRestartPending());
    // Duplicating has already put the template at its start, as the copy is taken from there,
    // while the duplicate waits for its first update.
    EXPECT_FALSE(first->IsRestartPending());
    MP_POSITION p;
    dup->GetPosition(p);
    EXPECT_FLOAT_EQ(p.x, 513);
    EXPECT_FLOAT_EQ(p.y, 386);
    EXPECT_FLOAT_EQ(p.z, 7.0f);

    // One copy per effect: the template's serves its duplicates.
    EXPECT_EQ(m.GetCopyCount(), 2);
    ASSERT_NE(first->GetCopy(), nullptr);
    EXPECT_EQ(dup->GetCopy(), first->GetCopy());
    // Copies are found by the library's emitter ID, which belongs to the effect, and not by the id
    // the manager gives each emitter.
    EXPECT_EQ(m.FindCopy(Particles_GetEmitterID(first->GetId())), first->GetCopy());
    const std::string name = first->GetCopy()->GetFileName().GetData();
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(name.rfind(CacheFolder(), 0), 0u) << name;

    // The cache folder is the user's alone, and nothing is written there or anywhere else.
    struct stat st {};
    ASSERT_EQ(stat(CacheFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    m.GetEmitter(d1)->Update(20);
    EXPECT_EQ(LiveParticles(dup), 12); // its first interval: 10 from prewarm, 2 more in 20 ms
    EXPECT_TRUE(kit::ListDirectory(CacheFolder()).empty());
    EXPECT_EQ(kit::ListDirectory(dir.path()), (std::vector<std::string>{"cache", "root"}));
    EXPECT_EQ(kit::ListDirectory(ParticlesFolder()), (std::vector<std::string>{"a.ptc"}));
}

TEST_F(ParticleBridgeTest, WithoutKeptCopiesEachEmitterMakesItsOwnAndReleasesIt) {
    WriteParticleFile("a.ptc", std::string(kHeader) + Emitter("first", ""));
    MP_Manager& m = Start(false);
    MP_Emitter* first = m.FindEmitterByName("first");
    const int d1 = m.DuplicateEmitter(first->GetId());
    EXPECT_EQ(m.FindCopy(Particles_GetEmitterID(first->GetId())), nullptr);
    EXPECT_EQ(m.GetEmitter(d1)->GetCopy(), first->GetCopy());
    // The template and its duplicate each hold a reference. The manager's lookup by effect finds
    // nothing in this mode, so these references keep the copy alive.
    EXPECT_EQ(first->GetCopy()->GetReferenceCount(), 2);
    m.GetEmitter(d1)->Restart();
    // The restart must not leave a second copy behind.
    EXPECT_EQ(m.GetCopyCount(), 1);
}

TEST_F(ParticleBridgeTest, CacheFolderThatCannotBeMadeWritesNothingElsewhere) {
    // A plain file where a directory is needed makes creating the cache folder fail on its first
    // missing level.
    dir.write("cache/Morvale", "a file where the folder should be");
    WriteParticleFile("a.ptc", std::string(kHeader) + Emitter("first", ""));
    testsupport::LogCapture log;
    MP_Manager& m = Start();
    MP_Emitter* first = m.FindEmitterByName("first");
    first->Restart();
    ASSERT_NE(first->GetCopy(), nullptr);
    // Without a folder the copy still gets a name, a bare one starting with mp. The checks at the
    // end make sure that no such file appears in the folders.
    EXPECT_EQ(std::string(first->GetCopy()->GetFileName().GetData()).rfind("mp", 0), 0u);
    EXPECT_EQ(std::string(first->GetCopy()->GetFileName().GetData()).find('/'), std::string::npos);
    EXPECT_TRUE(log.contains("particle cache folder"));
    EXPECT_EQ(kit::ListDirectory(dir.path()), (std::vector<std::string>{"cache", "root"}));
    EXPECT_EQ(kit::ListDirectory(dir.file("cache")), (std::vector<std::string>{"Morvale"}));
}

// The states used here are 0 for stopped, 1 for running and 2 for interrupting, in which the
// emitter gives off nothing new while its particles live on. The base fixture has no device, so
// these tests look at particle counts and not at pixels.
class ParticleStateTest : public ParticleBridgeTest {
protected:
    // A looping emitter whose start holds 10 particles and which adds one every 10 ms.
    MP_Emitter* Running() {
        WriteParticleFile("a.ptc", std::string(kHeader) +
                                       Emitter("e", "prewarm 0.1\nrate 100\nlife 100\nduration 100"));
        MP_Manager& m = Start();
        MP_Emitter* e = m.FindEmitterByName("e");
        e->Update(50); // restarts it at its first interval, then 50 ms
        // The prewarm of 0.1 s at 100 a second gives 10, and 50 ms more give 5. With a life of 100
        // s none die, so in these tests a changed count comes from emission, a restart or a stop.
        EXPECT_EQ(LiveParticles(e), 15);
        return e;
    }
};

TEST_F(ParticleStateTest, StoppingARunningEmitterStopsTheLibraryOneAndAnInterruptingOneOnlyEnds) {
    MP_Emitter* e = Running();
    e->SetState(2);
    EXPECT_TRUE(Particles_IsInterrupt(e->GetId()));
    // Coming from 2, state 0 is recorded but the library's emitter is not stopped, which is why
    // the 15 particles remain.
    e->SetState(0);
    EXPECT_EQ(e->state, 0);
    EXPECT_EQ(LiveParticles(e), 15); // not stopped in the library: its particles stay

    e->SetState(1); // from 0 it goes back to its first interval, interrupt cleared
    EXPECT_FALSE(Particles_IsInterrupt(e->GetId()));
    EXPECT_EQ(LiveParticles(e), 10);
    e->Update(30);
    // Now straight from 1 to 0: this does stop the library's emitter, and the 13 particles it had
    // by then are gone.
    e->SetState(0);
    EXPECT_EQ(LiveParticles(e), 0);
}

TEST_F(ParticleStateTest, SameStateMakesNoLibraryCallAndOtherValuesAreOnlyStored) {
    MP_Emitter* e = Running();
    // The flag is set behind the bridge's back. Had SetState(1) done any work, it would have
    // cleared the flag, so finding it still set shows that an unchanged state returns early.
    Particles_SetInterrupt(e->GetId(), true);
    e->SetState(1);
    EXPECT_TRUE(Particles_IsInterrupt(e->GetId()));
    e->SetState(7);
    EXPECT_EQ(e->state, 7);
    e->Update(100); // not running: nothing happens
    EXPECT_EQ(LiveParticles(e), 15);
}

TEST_F(ParticleStateTest, ParticlesOfAnAtlasThatWasNeverMadeAreNotDrawn) {
    // Without a device the library's atlas has no image of ours: its lists are ignored.
    MP_Emitter* e = Running();
    ASSERT_EQ(MP_Manager::Instance().GetAtlas(0), nullptr);
    // The counter is global and keeps counting across tests, so it is compared with its earlier
    // value and not with 0.
    const int before = Ember::gParticlesDrawnCount;
    EXPECT_EQ(e->Render(1.0f), 0);
    EXPECT_EQ(Ember::gParticlesDrawnCount, before);
}

TEST_F(ParticleStateTest, InterruptingInsideItsIntervalKeepsTheParticles) {
    MP_Emitter* e = Running();
    e->SetState(2);
    EXPECT_EQ(LiveParticles(e), 15);
    // At 100 a second these 100 ms would bring 10 more, 25 in all, were the emitter not
    // interrupted.
    e->Update(100);
    EXPECT_EQ(LiveParticles(e), 15); // interrupted: nothing new
    EXPECT_EQ(e->state, 2);
}

TEST_F(ParticleStateTest, StartingBeforeTheFirstRestartDoesNotPutItBack) {
    // The emitter e is here to be loaded first, since the first one starts running by itself and
    // the test needs f in state 0.
    WriteParticleFile("a.ptc", std::string(kHeader) +
                                   Emitter("e", "prewarm 0.1\nrate 100\nlife 100\nduration 100") +
                                   Emitter("f", "prewarm 0.1\nrate 100\nlife 100\nduration 100"));
    MP_Manager& m = Start();
    MP_Emitter* f = m.FindEmitterByName("f");
    ASSERT_EQ(f->state, 0);
    ASSERT_TRUE(f->IsRestartPending());
    f->SetState(1);
    // With the first restart still due, starting must not go back to a copy, because none has been
    // made yet. The update below makes the restart and then adds one particle in 10 ms, giving 11.
    EXPECT_EQ(f->GetCopy(), nullptr);
    f->Update(10);
    EXPECT_FALSE(f->IsRestartPending());
    EXPECT_EQ(LiveParticles(f), 11);
}

TEST_F(ParticleStateTest, RestartKeepsThePositionAndMoveWithRestartPlacesTheNewStart) {
    MP_Emitter* e = Running();
    e->SetPosition({100, 200, 3});
    e->Update(20);
    // The restart brings the 17 particles back to 10. It returns to a saved start, so the position
    // set since has to be put back afterwards.
    e->Restart();
    MP_POSITION p;
    e->GetPosition(p);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 200);
    EXPECT_FLOAT_EQ(p.z, 3);
    EXPECT_EQ(LiveParticles(e), 10);

    e->Update(20);
    // With true, the move also restarts: 10 particles again, now at the new place.
    e->Move({300, 50, 4}, true);
    e->GetPosition(p);
    EXPECT_FLOAT_EQ(p.x, 300);
    EXPECT_FLOAT_EQ(p.y, 50);
    EXPECT_FLOAT_EQ(p.z, 4);
    EXPECT_EQ(LiveParticles(e), 10);
}

TEST_F(ParticleStateTest, MoveWithoutRestartCarriesLiveParticlesAndKeepsPositionMode) {
    MP_Emitter* e = Running();
    ASSERT_EQ(Particles_GetEmitterPositionMode(e->GetId()), 0);
    const float before = FirstParticleX(e);
    MP_POSITION p;
    e->GetPosition(p);
    p.x += 40;
    e->Move(p, false);
    EXPECT_FLOAT_EQ(FirstParticleX(e), before + 40);
    // In mode 0 the library leaves living particles behind when an emitter moves, as the end of
    // this test shows. Move has to carry them along and still leave the mode as it found it.
    EXPECT_EQ(Particles_GetEmitterPositionMode(e->GetId()), 0);
    EXPECT_EQ(LiveParticles(e), 15);

    // A plain SetPosition in position mode 0 leaves the particles where they are.
    p.x += 40;
    e->SetPosition(p);
    // Still 40 from the start and not 80: the second shift reached the emitter but not its living
    // particles.
    EXPECT_FLOAT_EQ(FirstParticleX(e), before + 40);
}

TEST_F(ParticleBridgeTest, LoopModes) {
    WriteParticleFile("a.ptc", std::string(kHeader) + Emitter("e", "duration 0.1\nlife 0.05\nrate 100"));
    // Twenty updates of 50 ms make 1 s, ten times the effect's duration. In mode 0 the emitter
    // ends in state 0; in mode 1 it goes on and still has particles; in mode 2 it stays in state 1
    // with none left.
    const struct {
        int mode;
        int stateAfter;
    } rows[] = {{0, 0}, {1, 1}, {2, 1}};
    for (const auto& row : rows) {
        MP_Manager& m = Start();
        MP_Emitter* e = m.FindEmitterByName("e");
        e->SetLoopMode(row.mode);
        for (int i = 0; i < 20; ++i)
            e->Update(50);
        EXPECT_EQ(e->state, row.stateAfter) << row.mode;
        if (row.mode == 1) {
            EXPECT_GT(LiveParticles(e), 0);
        }
        if (row.mode == 2) {
            EXPECT_EQ(LiveParticles(e), 0);
        }
        // Each mode needs a freshly loaded emitter, not one that has already run to its end.
        m.Destroy();
    }
}

TEST_F(ParticleBridgeTest, UpdateByClockStepsAndAClockThatDoesNotAdvance) {
    // One particle per millisecond, none dying: the count is the time the emitter was given.
    WriteParticleFile("a.ptc", std::string(kHeader) +
                                   Emitter("e", "rate 1000\nlife 3600\nduration 3600\nmax_particles 4096"));
    MP_Manager& m = Start();
    MP_Emitter* e = m.FindEmitterByName("e");
    // The step of 0.01 is in milliseconds, so the four of them add 0.04 of a particle and never
    // show in the count. The limit of 4096 particles stays far above the 900 reached.
    const struct {
        int64_t advance;
        int count;
    } steps[] = {
        {0, 0},      // the first call measures from 0: over 500 ms, so 0.01
        {300, 300},  // a plain step
        {500, 800},  // exactly 500 is passed on
        {501, 800},  // a longer one is a pause: 0.01
        {0, 800},    // the clock stood still: 0.01
        {-200, 800}, // went back: 0.01, and it counts from there
        {100, 900},
    };
    for (const auto& step : steps) {
        // The sum is done with signed numbers so that the step of -200 can take the unsigned clock
        // back.
        now = static_cast<uint64_t>(static_cast<int64_t>(now) + step.advance);
        m.UpdateByClock();
        EXPECT_EQ(LiveParticles(e), step.count) << step.advance;
    }
}

// Colours are written with alpha in the top byte, then red, green and blue.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

// Adds a device, which is built with the fixture and so is there before a test loads anything.
// Atlases made from then on have an image whose pixels can be read.
class ParticleAtlasTest : public ParticleBridgeTest {
protected:
    // Pictures go into the textures folder, where the bridge looks up the names given in atlas
    // changes.
    void WriteTexture(const std::string& name, const KPicture& picture) {
        dir.write("root/particles/textures/" + name, testsupport::PngBytes(picture));
    }
    static ParticlesAtlasChange Change(int type, int x, int y, int w, int h, const char* file = nullptr) {
        // The second value is the atlas index, fixed at 0 because these tests hand the change to
        // an atlas directly.
        return ParticlesAtlasChange{type, 0, x, y, w, h, file, 0, nullptr};
    }
    MP_Device_WRAP device{1024, 768, nullptr};
};

TEST_F(ParticleAtlasTest, AtlasIsBuiltFromTheLibrarysChanges) {
    // A 4 × 4 picture of four quarters, placed at 8 × 8 in the atlas.
    WriteTexture("dot.png", testsupport::MakePicture(4, 4, [](int32_t x, int32_t y) {
                     // Four different quarters show up a flipped or transposed picture, which a
                     // single colour would hide.
                     return x < 2 ? (y < 2 ? kRed : kGreen) : (y < 2 ? kBlue : kWhite);
                 }));
    WriteParticleFile("a.ptc", std::string(kHeader) + Emitter("e", ""));
    MP_Manager& m = Start();
    ASSERT_EQ(m.GetAtlasCount(), 1);
    auto* atlas = dynamic_cast<MP_Atlas_WRAP*>(m.GetAtlas(0));
    ASSERT_NE(atlas, nullptr);
    Ember::EmberImage* image = atlas->GetImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), 1024);
    const uint32_t* px = image->GetPixels();
    // The library chooses where in the atlas the texture goes, so its top left corner is searched
    // for. Both start at the atlas size and shrink to the smallest lit column and row.
    int left = 1024, top = 1024, lit = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            if (px[y * 1024 + x]) {
                ++lit;
                left = std::min(left, x);
                top = std::min(top, y);
            }
    // The header declares dot.png as 8 by 8, so the 4 by 4 picture is doubled to 64 pixels.
    ASSERT_EQ(lit, 64);
    auto at = [&](int x, int y) { return px[(top + y) * 1024 + left + x]; };
    EXPECT_EQ(at(0, 0), kRed);
    // Each picture pixel covers 2 by 2, so the red quarter runs to 3, 3 and blue starts at column
    // 4.
    EXPECT_EQ(at(3, 3), kRed);
    EXPECT_EQ(at(4, 0), kBlue);
    EXPECT_EQ(at(0, 4), kGreen);
    EXPECT_EQ(at(7, 7), kWhite);
    EXPECT_EQ(m.GetAtlas(1), nullptr);
    EXPECT_EQ(m.GetAtlas(-1), nullptr);
}

TEST_F(ParticleAtlasTest, TexturesScaleIntoClippedRectanglesAndCleaningClearsExactlyTheRectangle) {
    WriteTexture("solid.png", testsupport::SolidPicture(2, 2, kGreen));
    MP_Manager& m = MP_Manager::Instance();
    // The atlas below is built by hand, but it still needs the configured platform to find the
    // textures folder.
    m.Configure(new MP_Platform_LINUX(ParticlesFolder()), 1, 0, 2, 32, 32, 1, 1.0f, 0.1f, true);
    MP_Atlas_WRAP atlas(32, 32, nullptr);
    ASSERT_NE(atlas.GetImage(), nullptr);
    const uint32_t* px = atlas.GetImage()->GetPixels();
    auto count = [&](uint32_t value) {
        int n = 0;
        for (int i = 0; i < 32 * 32; ++i)
            n += px[i] == value;
        return n;
    };
    // A new atlas starts fully transparent, which the later counts of cleared pixels build on.
    EXPECT_EQ(count(0), 32 * 32);

    atlas.LoadTexture(Change(kParticlesLoadTexture, 0, 0, 32, 32, "solid.png"));
    EXPECT_EQ(count(kGreen), 32 * 32);

    atlas.CleanRectangle(Change(kParticlesCleanRectangle, 10, 20, 5, 3));
    EXPECT_EQ(count(0), 15);
    // The count of 15 gives the size of the cleared area; this loop makes sure it is also in the
    // right place.
    for (int y = 20; y < 23; ++y)
        for (int x = 10; x < 15; ++x)
            EXPECT_EQ(px[y * 32 + x], 0u) << x << "," << y;

    // Rectangles reaching past the atlas are cut to it.
    atlas.CleanRectangle(Change(kParticlesCleanRectangle, 28, 30, 100, 100));
    // From 28, 30 the atlas has 4 columns and 2 rows left, so 8 pixels are cleared and not 10,000.
    EXPECT_EQ(count(0), 15 + 4 * 2);
    atlas.CleanRectangle(Change(kParticlesCleanRectangle, -5, -5, 6, 6));
    // Six pixels from -5 reach just past 0, so one pixel at the corner is cleared.
    EXPECT_EQ(count(0), 15 + 8 + 1);
    atlas.LoadTexture(Change(kParticlesLoadTexture, 30, 30, 8, 8, "solid.png"));
    // The 8 by 8 texture is cut to 2 by 2 at the corner. Those four pixels were cleared above, so
    // the count falls by 4.
    EXPECT_EQ(count(0), 15 + 8 + 1 - 4);
}

TEST_F(ParticleAtlasTest, TexturesThatCannotBeMadeAreLoggedAndKeepThePixels) {
    WriteTexture("solid.png", testsupport::SolidPicture(2, 2, kGreen));
    // This picture does exist, outside the textures folder, so its row tests that the path is
    // refused and not that the file is missing.
    dir.write("root/particles/secret.png", testsupport::PngBytes(testsupport::SolidPicture(2, 2, kRed)));
    MP_Manager::Instance().Configure(new MP_Platform_LINUX(ParticlesFolder()), 1, 0, 2, 32, 32, 1, 1.0f, 0.1f,
                                     true);
    MP_Atlas_WRAP atlas(4, 4, nullptr);
    testsupport::LogCapture log;
    const struct {
        const char* file;
        const char* line;
    } rows[] = {{"../secret.png", "NOT CREATE := ../secret"},
                {"missing.png", "NOT CREATE := missing"},
                {"abc", "NOT CREATE := "},
                {nullptr, "NOT CREATE := "}};
    for (const auto& row : rows) {
        // Without this a line from an earlier row would satisfy the last two, whose text is the
        // beginning of all the others.
        log.clear();
        atlas.LoadTexture(Change(kParticlesLoadTexture, 0, 0, 4, 4, row.file));
        EXPECT_TRUE(log.contains(row.line)) << (row.file ? row.file : "null");
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(atlas.GetImage()->GetPixels()[i], 0u);
    }
    // An atlas of no pixels is refused rather than made.
    MP_Atlas_WRAP empty(0, 16, nullptr);
    EXPECT_EQ(empty.GetImage(), nullptr);
    // With no image to work on, both calls have to return without touching any pixels.
    empty.CleanRectangle(Change(kParticlesCleanRectangle, 0, 0, 4, 4));
    empty.LoadTexture(Change(kParticlesLoadTexture, 0, 0, 4, 4, "solid.png"));
}

// A drawing context that keeps the triangles it is given instead of drawing them.
class RecordingGraphics : public Ember::Graphics {
public:
    void DrawTrianglesTex(Ember::GraphicsImage* image, const Ember::TriVertex (*triangles)[3],
                          int count) override {
        std::vector<Ember::TriVertex> batch;
        // Triangles are laid out as single vertices, so a batch holds 3 per triangle and 6 per
        // particle. Each call makes its own batch, which lets the tests count how often the atlas
        // drew.
        for (int t = 0; t < count; ++t)
            batch.insert(batch.end(), triangles[t], triangles[t] + 3);
        batches.push_back(batch);
    }
    std::vector<std::vector<Ember::TriVertex>> batches;
};

ParticlesQuad Quad(uint32_t color) {
    ParticlesQuad q{};
    // Every corner has its own values, so a mixed-up corner shows in any of them: corner 2 is at
    // 20, 200 with texture position 0.5, 1.
    for (int i = 0; i < 4; ++i)
        q.corners[i] =
            ParticlesCorner{static_cast<float>(i * 10), static_cast<float>(i * 100), i * 0.25f, i * 0.5f};
    q.color = color;
    return q;
}

TEST_F(ParticleAtlasTest, ParticleColoursFadeByBlendingAndQuadsBecomeTwoTranslatedTriangles) {
    MP_Atlas_WRAP atlas(4, 4, nullptr);
    // At 0.5 the alpha 0xFF becomes 0x7F, as 127.5 is rounded down. Normal particles fade by alpha
    // alone; intense ones scale their colour too, 80 40 20 becoming 40 20 10. Above 1 the opacity
    // counts as 1 and below 0 as 0, which leaves intense particles with a colour of zero.
    const struct {
        bool intense;
        float alpha;
        uint32_t color;
    } rows[] = {{true, 0.5f, 0x7F402010u},  {false, 0.5f, 0x7F804020u}, {true, 1.5f, 0xFF804020u},
                {false, 1.5f, 0xFF804020u}, {true, -0.2f, 0x00000000u}, {false, -0.2f, 0x00804020u}};
    for (const auto& row : rows) {
        RecordingGraphics g;
        g.TranslateF(5, 7);
        // Declared after g, so it ends first and the device never points at a destroyed context.
        MP_Device_WRAP::GraphicsScope scope(g);
        atlas.SetIntense(row.intense);
        atlas.DrawParticle(Quad(0xFF804020u), row.alpha);
        // One particle does not fill the batch, so nothing would reach g without this.
        atlas.FlushBatch();
        ASSERT_EQ(g.batches.size(), 1u);
        const std::vector<Ember::TriVertex>& v = g.batches[0];
        ASSERT_EQ(v.size(), 6u);
        // The quad is split along the line from corner 1 to corner 3, which both triangles share.
        // The fifth vertex is corner 2, expected at 20 + 5 and 200 + 7.
        const int corners[6] = {0, 1, 3, 1, 2, 3};
        for (int i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(v[i].x, corners[i] * 10 + 5.0f);
            EXPECT_FLOAT_EQ(v[i].y, corners[i] * 100 + 7.0f);
            EXPECT_FLOAT_EQ(v[i].u, corners[i] * 0.25f);
            EXPECT_FLOAT_EQ(v[i].v, corners[i] * 0.5f);
            EXPECT_EQ(v[i].color, row.color) << row.intense << " " << row.alpha;
        }
    }
}

TEST_F(ParticleAtlasTest, TheSharedBatchIsDrawnWhenFullAndAtTheEnd) {
    MP_Atlas_WRAP atlas(4, 4, nullptr);
    RecordingGraphics g;
    MP_Device_WRAP::GraphicsScope scope(g);
    for (int i = 0; i < 250; ++i)
        atlas.DrawParticle(Quad(0xFFFFFFFFu), 1.0f);
    ASSERT_EQ(g.batches.size(), 1u); // right after the 250th particle's two triangles
    EXPECT_EQ(g.batches[0].size(), 1500u);
    // The batch was emptied when it was drawn, so this particle starts a new one and its 6
    // vertices come out alone.
    atlas.DrawParticle(Quad(0xFFFFFFFFu), 1.0f);
    atlas.FlushBatch();
    ASSERT_EQ(g.batches.size(), 2u);
    EXPECT_EQ(g.batches[1].size(), 6u);
    // Flushing an empty batch makes no draw call.
    atlas.FlushBatch();
    EXPECT_EQ(g.batches.size(), 2u);
}

// Particles drawn into the software target: a red square of normal blending and a red one of
// additive blending, over blue.
class ParticleDrawTest : public ParticleAtlasTest {
protected:
    void SetUp() override {
        ParticleAtlasTest::SetUp();
        // The screen size is static and shared with other tests, so TearDown sets it back to 1024
        // by 768.
        Ember::Graphics::SetScreenSize(128, 96);
        ASSERT_TRUE(window.createOffscreen(128, 96)) << window.getLastError();
        WriteTexture("dot.png", testsupport::SolidPicture(4, 4, kWhite));
        // No steady rate and a burst of 1 give exactly one particle. Its long life and equal start
        // and end colours keep it a plain red square of 16 pixels for the whole test.
        const std::string keys = "rate 0\nburst 1\nlife 100\nduration 100\nsize 16\nstart_color 255 0 0 255\n"
                                 "end_color 255 0 0 255\n";
        WriteParticleFile("a.ptc", std::string(kHeader) + Emitter("solid", keys + "blend normal") +
                                       Emitter("glow", keys + "blend additive"));
        MP_Manager& m = Start();
        solid = m.FindEmitterByName("solid");
        glow = m.FindEmitterByName("glow");
        // The second emitter in the file does not start by itself, and a stopped one would neither
        // update nor draw.
        glow->SetState(1);
        // Put back to their start where they stand, each emits its one particle there.
        solid->Move({32, 48, 0}, false);
        glow->Move({96, 48, 0}, false);
        solid->Restart();
        glow->Restart();
        solid->Update(1);
        glow->Update(1);
        // Fills the window with the blue given to frame, the background that the pixel checks
        // compare with.
        frame.Clear();
    }
    void TearDown() override {
        Ember::Graphics::SetScreenSize(1024, 768);
        ParticleAtlasTest::TearDown();
    }

    KWindow window;
    testsupport::ReadBack frame{window, kBlue};
    MP_Emitter* solid = nullptr;
    MP_Emitter* glow = nullptr;
};

TEST_F(ParticleDrawTest, NormalAndAdditiveParticlesAtFullAndHalfOpacity) {
    Ember::Graphics g;
    const int before = Ember::gParticlesDrawnCount;
    {
        MP_Device_WRAP::GraphicsScope scope(g);
        EXPECT_EQ(solid->Render(1.0f), 1);
        EXPECT_EQ(glow->Render(1.0f), 1);
        EXPECT_EQ(g.GetDrawMode(), Ember::DRAWMODE_ADDITIVE); // that of the last list drawn
    }
    // The scope took the context back when its block ended, so nothing can draw into g by accident
    // afterwards.
    EXPECT_EQ(device.GetGraphics(), nullptr);
    EXPECT_EQ(Ember::gParticlesDrawnCount, before + 2);
    EXPECT_EQ(frame.At(32, 48), kRed);
    EXPECT_EQ(frame.At(96, 48), 0xFFFF00FFu); // red added to blue
    // Lit counts the pixels that differ from the background. The left half holds just the normal
    // particle, centred at 32, 48, whose square of 256 pixels leaves column 20 blue.
    EXPECT_EQ(frame.Lit(0, 0, 64, 96), 16 * 16);
    EXPECT_EQ(frame.At(20, 48), kBlue);
    testsupport::SaveScreenshot(window, "kaldoran-particles-drawn.png");

    frame.Clear();
    {
        MP_Device_WRAP::GraphicsScope scope(g);
        solid->Render(0.5f);
        glow->Render(0.5f);
    }
    const uint32_t normal = frame.At(32, 48), additive = frame.At(96, 48);
    // Half red over half of the blue gives about 128 and 127.
    EXPECT_NEAR(static_cast<int>((normal >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(normal & 0xFF), 127, 2);
    // Additive particles fade both by their colour and by the blending's use of alpha.
    EXPECT_NEAR(static_cast<int>((additive >> 16) & 0xFF), 63, 2);
    // Adding takes nothing away from the background, so blue stays full however faint the particle
    // is.
    EXPECT_EQ(additive & 0xFF, 0xFFu);
}

TEST_F(ParticleDrawTest, AnAtlasOnTheDeviceTakesOnlyTheChangedRectangles) {
    WriteTexture("solid.png", testsupport::SolidPicture(2, 2, kGreen));
    MP_Atlas_WRAP atlas(32, 32, nullptr);
    Ember::EmberImage* image = atlas.GetImage();
    ASSERT_NE(image, nullptr);
    Ember::Graphics g;
    g.DrawImage(image, 0, 0); // the whole atlas goes to the device once, at its first drawing
    ASSERT_TRUE(image->IsTextureCurrent());
    EXPECT_EQ(frame.Lit(0, 0, 32, 32), 0);

    atlas.LoadTexture(Change(kParticlesLoadTexture, 4, 4, 8, 8, "solid.png"));
    // Cuts a hole of 2 by 2 out of the green square, which covers 4 to 11 both ways, so 60 of its
    // 64 pixels remain.
    atlas.CleanRectangle(Change(kParticlesCleanRectangle, 8, 8, 2, 2));
    EXPECT_FALSE(image->ArePixelsChanged()) << "no whole upload is left to do";
    frame.Clear();
    g.DrawImage(image, 0, 0);
    EXPECT_EQ(frame.At(4, 4), kGreen);
    EXPECT_EQ(frame.At(11, 11), kGreen);
    EXPECT_EQ(frame.At(8, 8), kBlue);
    EXPECT_EQ(frame.Lit(0, 0, 32, 32), 8 * 8 - 2 * 2);
}

TEST_F(ParticleDrawTest, NothingIsDrawnWhenStoppedOrOutsideADraw) {
    Ember::Graphics g;
    // Shifts the drawing by 10, so the particle at 32 appears around 42 and covers 34 to 49.
    // Column 26, which it would cover without the shift, has to stay blue.
    g.TranslateF(10, 0);
    {
        MP_Device_WRAP::GraphicsScope scope(g);
        solid->SetState(2);
        EXPECT_EQ(solid->Render(1.0f), 1); // interrupting: still drawn, moved by the translation
        solid->SetState(0);
        EXPECT_EQ(solid->Render(1.0f), 0);
    }
    EXPECT_EQ(frame.At(42, 48), kRed);
    EXPECT_EQ(frame.At(26, 48), kBlue);
    frame.Clear();
    EXPECT_EQ(glow->Render(1.0f), 1); // counted, but there is no drawing context to draw into
    EXPECT_EQ(frame.Lit(0, 0, 128, 96), 0);
}

// A device that can be told it lost its textures, and that keeps the atlases it is asked for.
class LosingDevice : public MP_Device_WRAP {
public:
    LosingDevice(int width, int height) : MP_Device_WRAP(width, height, nullptr) {}
    bool ResetDevice() override {
        ++resets;
        return true;
    }
    // The flag stays as the test set it; a reset does not clear it.
    bool IsDeviceLost() override { return lost; }
    MP_Atlas* NewAtlas(int width, int height, const char* file) override {
        // A request without a file is noted with an empty name, so atlases made from a file can be
        // told from the library's own.
        made.push_back(std::to_string(width) + "x" + std::to_string(height) + " " + (file ? file : ""));
        return MP_Device_WRAP::NewAtlas(width, height, file);
    }
    bool lost = false;
    int resets = 0;
    std::vector<std::string> made;
};

std::vector<uint32_t> Pixels(MP_Atlas* atlas) {
    auto* wrap = dynamic_cast<MP_Atlas_WRAP*>(atlas);
    // An atlas with no image or pixels gives an empty list instead of a crash. The pixels are
    // copied, so a result stays valid for comparison after the atlas has been remade.
    if (!wrap || !wrap->GetImage() || !wrap->GetImage()->GetPixels()) return {};
    Ember::EmberImage* image = wrap->GetImage();
    return std::vector<uint32_t>(image->GetPixels(),
                                 image->GetPixels() + image->GetWidth() * image->GetHeight());
}

class ParticleRestoreTest : public ParticleDrawTest {
protected:
    // Built after the fixture's plain device, and the one asked for new atlases from then on, as
    // its made list shows.
    LosingDevice losing{128, 96};
};

TEST_F(ParticleRestoreTest, RestoringALostDeviceRemakesAtlasesOfTextureFilesAndPlacesNewTextures) {
    const auto quarters = testsupport::MakePicture(4, 4, [](int32_t x, int32_t y) {
        return x < 2 ? (y < 2 ? kRed : kGreen) : (y < 2 ? kBlue : kWhite);
    });
    WriteTexture("sheet.png", quarters);
    WriteTexture("ring.png", testsupport::SolidPicture(6, 6, kGreen));
    MP_Manager& m = MP_Manager::Instance();
    ASSERT_EQ(m.GetAtlasCount(), 1);
    // Adds a second atlas that comes from a picture file, next to the library's own at index 0.
    // The two kinds are treated differently by a restore.
    m.ApplyAtlasChange(ParticlesAtlasChange{kParticlesNewAtlas, 1, 0, 0, 4, 4, "sheet.png", 0, nullptr});
    ASSERT_EQ(m.GetAtlasCount(), 2);
    const std::vector<uint32_t> library = Pixels(m.GetAtlas(0));
    const std::vector<uint32_t> sheet = Pixels(m.GetAtlas(1));
    ASSERT_EQ(sheet, (std::vector<uint32_t>{kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue, kGreen,
                                            kGreen, kWhite, kWhite, kGreen, kGreen, kWhite, kWhite}));
    // The sheet's pixels are spoilt, as a lost device's textures are.
    auto* sheetAtlas = dynamic_cast<MP_Atlas_WRAP*>(m.GetAtlas(1));
    std::fill(sheetAtlas->GetImage()->GetPixels(), sheetAtlas->GetImage()->GetPixels() + 16, 0u);
    // An emitter loaded after the atlases were built has its texture placed by the restore.
    WriteParticleFile("b.ptc",
                      "kaldoran-particles 1\ntexture ring.png 6 6\nemitter ring\ntexture ring.png\nend\n");
    ASSERT_NE(m.LoadParticleFile((ParticlesFolder() + "b.ptc").c_str()), 0);
    solid->SetFileName((ParticlesFolder() + "a.ptc").c_str());
    // One emitter gets the name of a file that does not exist, and the restore has to get through
    // it.
    glow->SetFileName("missing.ptc");
    // Forgets the atlases requested during set-up, so that the list shows the restore's requests
    // alone.
    losing.made.clear();

    Ember::Graphics g;
    {
        // A device that lost nothing keeps its atlases; the screen is cleared to black either way.
        MP_Device_WRAP::GraphicsScope scope(g);
        losing.RestoreDevice();
    }
    EXPECT_EQ(losing.resets, 0);
    // The spoilt pixels are still zero, which shows that the atlas was not remade when nothing was
    // lost.
    EXPECT_EQ(Pixels(m.GetAtlas(1)), std::vector<uint32_t>(16, 0u));
    EXPECT_EQ(frame.At(0, 0), 0xFF000000u);
    EXPECT_EQ(frame.At(127, 95), 0xFF000000u);

    frame.Clear();
    losing.lost = true;
    {
        MP_Device_WRAP::GraphicsScope scope(g);
        losing.RestoreDevice();
    }
    EXPECT_EQ(losing.resets, 1);
    // Just the atlas with a picture file is asked for again; the library's own is kept and added
    // to.
    EXPECT_EQ(losing.made, (std::vector<std::string>{"4x4 sheet.png"}));
    ASSERT_EQ(m.GetAtlasCount(), 2);
    EXPECT_EQ(Pixels(m.GetAtlas(1)), sheet);
    EXPECT_FALSE(m.AtlasesNeeded());
    // The library's atlas keeps its pixels but for the new texture.
    const std::vector<uint32_t> after = Pixels(m.GetAtlas(0));
    ASSERT_EQ(after.size(), library.size());
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != library[i]) {
            ++changed;
            EXPECT_EQ(after[i], kGreen);
        }
    // The ring texture measures 6 by 6, so 36 pixels turn green and all the others must match what
    // was there before.
    EXPECT_EQ(changed, 36);
    EXPECT_EQ(frame.Lit(0, 0, 128, 96), 128 * 96);
    EXPECT_EQ(frame.At(64, 48), 0xFF000000u);

    // Particles are drawn from the atlas as before.
    frame.Clear();
    {
        MP_Device_WRAP::GraphicsScope scope(g);
        EXPECT_EQ(solid->Render(1.0f), 1);
    }
    EXPECT_EQ(frame.At(32, 48), kRed);
    EXPECT_EQ(frame.Lit(0, 0, 128, 96), 16 * 16);
}

TEST_F(ParticleAtlasTest, AtlasChangesDeleteCleanAndLoadByTheLibrarysNumbering) {
    WriteTexture("solid.png", testsupport::SolidPicture(2, 2, kGreen));
    MP_Manager& m = MP_Manager::Instance();
    m.Configure(new MP_Platform_LINUX(ParticlesFolder()), 1, 0, 2, 32, 32, 1, 1.0f, 0.1f, true);
    auto change = [](int type, int atlas, int x, int y, int w, int h, const char* file = nullptr) {
        return ParticlesAtlasChange{type, atlas, x, y, w, h, file, 0, nullptr};
    };
    // Different sizes make the atlases easy to tell apart after a deletion. New ones are added at
    // the end, whatever index the change carries.
    for (int side : {4, 5, 6})
        m.ApplyAtlasChange(change(kParticlesNewAtlas, 0, 0, 0, side, side));
    ASSERT_EQ(m.GetAtlasCount(), 3);
    MP_Atlas* first = m.GetAtlas(0);
    MP_Atlas* third = m.GetAtlas(2);

    m.ApplyAtlasChange(change(kParticlesDeleteAtlas, 1, 0, 0, 0, 0));
    ASSERT_EQ(m.GetAtlasCount(), 2);
    EXPECT_EQ(m.GetAtlas(0), first);
    // Deleting from the middle closes the gap, so the former third atlas now answers to index 1.
    // The library counts the same way, and later changes would hit the wrong atlas if a hole were
    // left.
    EXPECT_EQ(m.GetAtlas(1), third);
    EXPECT_EQ(m.GetAtlas(1)->GetWidth(), 6);
    // An index that names no atlas is ignored, also when it equals the count.
    for (int index : {-1, 2, 99})
        m.ApplyAtlasChange(change(kParticlesDeleteAtlas, index, 0, 0, 0, 0));
    EXPECT_EQ(m.GetAtlasCount(), 2);

    // Loads and cleans go to the atlas the library names, now the former third.
    m.ApplyAtlasChange(change(kParticlesLoadTexture, 1, 0, 0, 6, 6, "solid.png"));
    m.ApplyAtlasChange(change(kParticlesCleanRectangle, 1, 1, 2, 3, 1));
    std::vector<uint32_t> expected(36, kGreen);
    // The cleaned rectangle is 3 wide and 1 high at column 1, row 2, which is positions 13 to 15
    // in rows of 6.
    std::fill(expected.begin() + 2 * 6 + 1, expected.begin() + 2 * 6 + 4, 0u);
    EXPECT_EQ(Pixels(m.GetAtlas(1)), expected);
    EXPECT_EQ(Pixels(m.GetAtlas(0)), std::vector<uint32_t>(16, 0u));
    for (int index : {-1, 2})
        m.ApplyAtlasChange(change(kParticlesLoadTexture, index, 0, 0, 4, 4, "solid.png"));
    // A change of a type the manager does not know leaves the atlas as it was.
    m.ApplyAtlasChange(change(7, 0, 0, 0, 4, 4, "solid.png"));
    EXPECT_EQ(Pixels(m.GetAtlas(0)), std::vector<uint32_t>(16, 0u));

    // With no emitters a restore has nothing to remake.
    m.ApplyAtlasChange(change(kParticlesNewAtlas, 0, 0, 0, 2, 2, "solid.png"));
    MP_Atlas* fromFile = m.GetAtlas(2);
    ASSERT_EQ(Pixels(fromFile), std::vector<uint32_t>(4, kGreen));
    m.RecreateAtlases();
    // The same pointer shows that the atlas was kept, not replaced by an equal one.
    EXPECT_EQ(m.GetAtlas(2), fromFile);
}

TEST(MP_StringTest, CharAtPullsIndexesIntoTheString) {
    const MP_String s("abc");
    // Indexes below 0 give the first character and those past the end the last, so -3 reads a and
    // 99 reads c.
    const struct {
        int index;
        char c;
    } rows[] = {{-3, 'a'}, {0, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'c'}, {99, 'c'}};
    for (const auto& row : rows)
        EXPECT_EQ(s.CharAt(row.index), row.c) << row.index;
    MP_String t;
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_STREQ(t.GetData(), "");
    t.Assign(s);
    // Assigning a string to itself must keep its text; the appends below would show if it had been
    // lost.
    t.Assign(t);
    t.AppendChar('d');
    t.Append(s);
    EXPECT_STREQ(t.GetData(), "abcdabc");
    EXPECT_EQ(t.GetLength(), 7);
    EXPECT_FALSE(t.Equals(s));
    EXPECT_TRUE(MP_String("abc").Equals(s));
}

} // namespace particle_bridge_test
