// Emitters through the library's functions: exact emission counts, the end of a cycle, loops,
// interrupts, stopping, position modes, putting an emitter back to its start, duplicates and the
// determinism of a seed.
#include "tests/particles/ParticlesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using particlestest::kHeader;
using particlestest::ParticlesTest;

namespace particle_emitter_test {

// Drives the particle library through its plain functions, with emitters described by short runs
// of key lines, and judges the outcome mostly by the quads they give back. A test makes an emitter
// with Make, sets its modes, advances it with Run or single Particles_Update calls, and reads
// Count or whole quads before and after. Ids are the only link between these steps; the emitters'
// state stays in the library. The texture has to be placed before quads are read, so tests that
// don't use Make call BuildAtlases themselves.
class ParticleEmitterTest : public ParticlesTest {
protected:
    // Loads "e" with the keys and places its texture, so that its particles can be counted.
    int Make(const std::string& keys) {
        const int id = LoadEmitter(keys);
        BuildAtlases();
        return id;
    }

    // The tests treat one quad as one live particle, so this falls when particles die as well as
    // rising when they are emitted.
    static int Count(int id) { return static_cast<int>(Quads(id).size()); }

    // Whole steps only: the last one may overshoot, so 1500 ms in 7 ms steps makes 215 updates, or
    // 1505 ms. The 1e-9 absorbs rounding in the sum of steps. Twelve steps of 1000/60 ms may add
    // up to a hair under 200, and without it a thirteenth would run.
    static void Run(int id, double totalMs, double stepMs) {
        for (double t = 0; t + 1e-9 < totalMs; t += stepMs)
            Particles_Update(id, stepMs);
    }

    // Expects b to be a moved by (dx, dy), quad by quad in the same order. Corners may differ by
    // 1e-3 because they come from floating-point arithmetic; colours must match exactly.
    static void ExpectSameQuads(const std::vector<ParticlesQuad>& a, const std::vector<ParticlesQuad>& b,
                                float dx = 0, float dy = 0) {
        // Guards the indexing of b below. A failed ASSERT leaves only this helper, so the calling
        // test carries on after it.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(a[i].corners[k].x + dx, b[i].corners[k].x, 1e-3) << i;
                EXPECT_NEAR(a[i].corners[k].y + dy, b[i].corners[k].y, 1e-3) << i;
            }
            EXPECT_EQ(a[i].color, b[i].color) << i;
        }
    }
};

TEST_F(ParticleEmitterTest, EmissionCountIsRateTimesTimeHoweverTheTimeIsCut) {
    struct Case {
        std::string keys;
        double totalMs;
        double stepMs;
        int expected;
    };
    // The duration is 1 s unless a row sets it, which is why 1500 ms at rate 100 still gives 100.
    // With "delay 0.5", only 500 of the 1000 ms emit, giving 50. A burst is added to the rate: 5 +
    // 10 × 1 s = 15. The row expecting 500 raises max_particles because the default of 256 would
    // cap it, as 64 caps the burst of 4000.
    const Case cases[] = {
        {"rate 100", 1000, 10, 100},
        {"rate 100", 500, 10, 50},
        {"rate 100", 1500, 7, 100},
        {"rate 100", 1500, 33, 100},
        {"rate 100", 1000, 1000, 100},
        {"rate 100", 3000, 250, 100},
        {"rate 100", 1000, 0.5, 100},
        {"rate 60", 500, 1000.0 / 60.0, 30},
        {"rate 60", 200, 1000.0 / 60.0, 12},
        {"rate 1000", 5, 0.1, 5},
        {"rate 37.5\nduration 2", 2500, 10, 75},
        {"rate 3", 1000, 1, 3},
        {"rate 1000\nduration 0.5\nmax_particles 1000", 600, 16, 500},
        {"rate 10\nburst 5", 1200, 10, 15},
        {"rate 0\nburst 12", 1200, 10, 12},
        {"rate 100\ndelay 0.5", 1000, 10, 50},
        {"rate 1000\nmax_particles 50", 500, 10, 50},
        {"rate 0\nburst 4000\nmax_particles 64", 10, 10, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys + " / " + std::to_string(c.stepMs) + " ms steps");
        // A life of 100 s outlasts the longest row, so nothing dies and the live count equals the
        // number emitted.
        const int id = Make(c.keys + "\nlife 100");
        Run(id, c.totalMs, c.stepMs);
        EXPECT_EQ(Count(id), c.expected);
    }
}

TEST_F(ParticleEmitterTest, OneCycleFinishesExactlyWhenItsLastParticleDies) {
    // Particles die between emissions (life 0.1 s, one every 0.5 s): none of those gaps ends it.
    for (const std::string keys :
         {"rate 10\nlife 0.5", "rate 2\nlife 0.1", "rate 0\nburst 3\nlife 0.3 0.6"}) {
        SCOPED_TRACE(keys);
        const int id = Make(keys);
        // Mode 0 plays a single cycle. None of the key sets names a duration, so the emission
        // window is the default 1000 ms.
        Particles_SetLoopMode(id, 0);
        int before = Count(id);
        double t = 0;
        bool running = true;
        // The 5000 ms limit turns an emitter that never finishes into a failed check below instead
        // of an endless loop.
        while (running && t < 5000) {
            running = Particles_Update(id, 10);
            t += 10;
            const int now = Count(id);
            if (running) {
                // An empty but running emitter is acceptable only while its window is open. The
                // burst of 3 is dead by 0.6 s, yet updates must go on returning true until the one
                // that reaches 1000 ms.
                EXPECT_TRUE(now > 0 || t < 1000) << "alive with nothing left to emit at " << t << " ms";
                // One direction only: live particles require the interval to be reported. With
                // none alive, either answer passes.
                EXPECT_TRUE(Particles_InInterval(id) || now == 0);
            } else {
                // It ends in the update in which its last particle dies, or, when all died while
                // it still had time to emit, in the one that closes its emission window.
                EXPECT_TRUE(before > 0 || t == 1000) << t << " ms";
                EXPECT_EQ(now, 0);
            }
            // Carries the count over to the next round, where before > 0 means the last particle
            // died in exactly that update.
            before = now;
        }
        EXPECT_FALSE(running);
        // t grows in whole tens, which a double holds exactly, so comparing it with 1000 needs no
        // tolerance.
        EXPECT_GE(t, 1000) << "finished before its emission window closed";
        EXPECT_FALSE(Particles_InInterval(id));
        EXPECT_FALSE(Particles_Update(id, 10)) << "a finished emitter stays finished";
    }
}

TEST_F(ParticleEmitterTest, AnInterruptFinishesALoopedEmitter) {
    const int id = Make("rate 50\nlife 0.4\nduration 0.5");
    Particles_SetLoopMode(id, 1);
    // 300 updates of 10 ms make 3 s, six times the duration of 0.5 s, so the emitter has to pass
    // the end of its window several times.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(Particles_Update(id, 10)) << "a looped emitter never finishes by itself";
    EXPECT_GT(Count(id), 0);
    EXPECT_TRUE(Particles_InInterval(id));

    Particles_SetInterrupt(id, true);
    EXPECT_TRUE(Particles_IsInterrupt(id));
    int before = Count(id);
    bool running = true;
    // Up to 1 s is allowed for dying out, well beyond the life of 0.4 s.
    for (int i = 0; i < 100 && running; ++i) {
        running = Particles_Update(id, 10);
        const int now = Count(id);
        EXPECT_LE(now, before) << "no new particles while interrupted";
        // The update that returns false must be the one in which the last particles went, not a
        // later one that was already empty.
        if (!running) {
            EXPECT_GT(before, 0);
        }
        before = now;
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(Count(id), 0);
}

TEST_F(ParticleEmitterTest, LoopModeTwoPlaysOnceAndStaysAlive) {
    const int id = Make("rate 10\nlife 0.2");
    Particles_SetLoopMode(id, 2);
    // The 3 s reach far past the 1 s window and the last 0.2 s life, so most of these updates run
    // on an empty emitter and must still return true.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(Particles_Update(id, 10));
    EXPECT_EQ(Count(id), 0);
    EXPECT_FALSE(Particles_InInterval(id)) << "nothing left to draw";
    // An interrupt, or another loop mode, ends it.
    Particles_SetInterrupt(id, true);
    // Nothing is alive any more, so the very first update after the interrupt reports the end.
    EXPECT_FALSE(Particles_Update(id, 10));
}

TEST_F(ParticleEmitterTest, StopEndsAtOnce) {
    const int id = Make("rate 100\nlife 5");
    Particles_SetLoopMode(id, 1);
    // After 300 ms none of the particles, which live 5 s, can have died, so the zero below can
    // only come from the stop.
    Run(id, 300, 10);
    ASSERT_GT(Count(id), 0);
    Particles_Stop(id);
    EXPECT_EQ(Count(id), 0);
    EXPECT_FALSE(Particles_InInterval(id));
    EXPECT_FALSE(Particles_Update(id, 10));
}

TEST_F(ParticleEmitterTest, ADelayKeepsTheEmitterOutsideItsInterval) {
    const int id = Make("delay 0.3\nrate 0\nburst 4");
    // 29 updates reach 290 ms. The next one reaches the delay of 300 ms, and the whole burst has
    // to appear in that same update.
    Run(id, 290, 10);
    EXPECT_FALSE(Particles_InInterval(id));
    EXPECT_EQ(Count(id), 0);
    Particles_Update(id, 10);
    EXPECT_TRUE(Particles_InInterval(id));
    EXPECT_EQ(Count(id), 4);
}

TEST_F(ParticleEmitterTest, PositionModeOneCarriesLiveParticlesAlong) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const int id = Make("rate 0\nburst 3\nlife 10\nspeed 0\nposition 10 20");
        Particles_SetEmitterPositionMode(id, mode);
        EXPECT_EQ(Particles_GetEmitterPositionMode(id), mode);
        ParticlesPoint at;
        Particles_GetEmitterPosition(id, &at);
        EXPECT_FLOAT_EQ(at.x, 10);
        EXPECT_FLOAT_EQ(at.y, 20);
        Particles_Update(id, 10);
        // No update runs between this snapshot and the later reading, so any difference comes from
        // setting the position alone.
        const auto before = Quads(id);
        ASSERT_EQ(before.size(), 3u);
        const ParticlesPoint to{110, -30};
        Particles_SetEmitterPosition(id, &to);
        Particles_GetEmitterPosition(id, &at);
        EXPECT_FLOAT_EQ(at.x, 110);
        EXPECT_FLOAT_EQ(at.y, -30);
        // The emitter goes from (10, 20) to (110, -30). In mode 1 the live quads shift by the same
        // (100, -50); in mode 0 they stay where they were.
        if (mode == 1)
            ExpectSameQuads(before, Quads(id), 100, -50);
        else
            ExpectSameQuads(before, Quads(id));
    }
    // The file's position mode is the emitter's first one.
    const int follower = Make("position_mode 1");
    EXPECT_EQ(Particles_GetEmitterPositionMode(follower), 1);
}

TEST_F(ParticleEmitterTest, NewParticlesStartWhereTheEmitterStands) {
    const int id = Make("rate 0\nburst 1\nsize 4\nspeed 0");
    const ParticlesPoint to{300, 200};
    Particles_SetEmitterPosition(id, &to);
    // The burst is there straight after the restart, without an update, and it starts from the
    // position set just before.
    Particles_Restart(id);
    auto quads = Quads(id);
    ASSERT_EQ(quads.size(), 1u);
    // Corner 0 lies half the size from the centre on both axes: 300 - 2 = 298 and 200 - 2 = 198.
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 298);
    EXPECT_FLOAT_EQ(quads[0].corners[0].y, 198);
}

TEST_F(ParticleEmitterTest, PuttingBackKeepsPositionModesAndInterrupt) {
    // Three ways back to the start: a restart, a start without a key and a start kept under a key.
    // All must leave the same settings in place.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        const int id = Make("rate 20\nburst 2\nlife 10\nduration 0.5\nspeed 30");
        const ParticlesPoint to{300, 200};
        Particles_SetEmitterPosition(id, &to);
        Particles_SetLoopMode(id, 1);
        Particles_SetEmitterPositionMode(id, 1);
        Particles_SetEmitterDirectionMode(id, 1);
        Particles_SetInterpolationMode(id, true);
        Run(id, 2000, 10);
        // More than the burst must be alive here, or the count of 2 below would not show that
        // anything was put back.
        ASSERT_GT(Count(id), 2);
        if (way == 0) Particles_Restart(id);
        if (way == 1) Particles_EmitterToInterval1(id, nullptr);
        if (way == 2) Particles_EmitterToInterval1(id, "start");
        EXPECT_EQ(Count(id), 2) << "back to the start: only the burst";
        ParticlesPoint at;
        Particles_GetEmitterPosition(id, &at);
        EXPECT_FLOAT_EQ(at.x, 300);
        EXPECT_FLOAT_EQ(at.y, 200);
        EXPECT_EQ(Particles_GetEmitterPositionMode(id), 1);
        EXPECT_TRUE(Particles_IsInterpolationMode(id));
        Run(id, 2000, 10);
        EXPECT_TRUE(Particles_Update(id, 10)) << "still looped";
        EXPECT_GT(Count(id), 2);
        // An interrupted emitter put back stays interrupted and dies out.
        Particles_SetInterrupt(id, true);
        // The interrupt is set before the restart, so this shows that it survives being put back.
        // The 11 s that follow outlast the life of 10 s.
        Particles_Restart(id);
        EXPECT_TRUE(Particles_IsInterrupt(id));
        Run(id, 11000, 100);
        EXPECT_FALSE(Particles_Update(id, 10));
    }
}

TEST_F(ParticleEmitterTest, AKeptStartServesEveryEmitterOfItsKey) {
    const int id = Make("prewarm 1.5\nduration 2\nrate 40\nlife 2\nspeed 10 60\nspawn_radius 20\nseed 7");
    EXPECT_TRUE(Particles_IsInterval1(id));
    Particles_EmitterToInterval1(id, "mp0");
    const auto start = Quads(id);
    // 1.5 s at 40 per second gives 60. All are still there, because the life of 2 s and the
    // duration of 2 s are both longer than the prewarm.
    EXPECT_EQ(start.size(), 60u) << "the prewarm ran: 1.5 s at 40 per second";
    EXPECT_TRUE(Particles_InInterval(id));

    const int copy = Duplicate(id);
    ASSERT_NE(copy, 0);
    // Moves the copy's own state away from the start, so that a match afterwards can't be left
    // over from duplication.
    Run(copy, 700, 10);
    const ParticlesPoint to{50, 80};
    Particles_SetEmitterPosition(copy, &to);
    Particles_EmitterToInterval1(copy, "mp0");
    // The start was first made through the other emitter, at its own position. For the copy it
    // must appear around (50, 80), hence the offset.
    ExpectSameQuads(start, Quads(copy), 50, 80);
    // Restarting makes the same start afresh.
    Particles_Restart(copy);
    ExpectSameQuads(start, Quads(copy), 50, 80);
}

TEST_F(ParticleEmitterTest, ADuplicateSharesKeyAndNameAndRunsOnItsOwn) {
    const int file = OpenEmitter("rate 100\nlife 10");
    const int a = Load(file, "e");
    const int b = Load(file, "e");
    BuildAtlases();
    // Both modes are set before duplicating, since the copy is expected to take them from the
    // template as it stands at that moment.
    Particles_SetLoopMode(a, 1);
    Particles_SetEmitterPositionMode(a, 1);
    const int dup = Duplicate(a);
    ASSERT_NE(dup, 0);
    EXPECT_NE(dup, a);
    // Two kinds of number: the ids that the functions take differ between copy and template, while
    // the value returned here is shared by them and differs for a second load.
    EXPECT_EQ(Particles_GetEmitterID(dup), Particles_GetEmitterID(a));
    EXPECT_NE(Particles_GetEmitterID(b), Particles_GetEmitterID(a))
        << "a second load is an emitter of its own";
    EXPECT_STREQ(Particles_GetEmitterName(dup), "e");
    EXPECT_EQ(Particles_GetEmitterPositionMode(dup), 1);

    Run(dup, 300, 10);
    EXPECT_EQ(Count(dup), 30);
    EXPECT_EQ(Count(a), 0) << "the template did not move";
    // The copy must not depend on its template: it goes on running after the unload, while the old
    // id gives an empty name and can't be duplicated.
    Particles_UnloadEmitter(a);
    EXPECT_STREQ(Particles_GetEmitterName(a), "");
    Run(dup, 1500, 10);
    EXPECT_TRUE(Particles_Update(dup, 10)) << "the duplicate kept the loop mode";
    EXPECT_EQ(Particles_DuplicateEmitter(a), 0);
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameQuads) {
    // Most of the keys are ranges, so that a change in how random numbers are drawn shows up in
    // the quads. The string ends in "seed " and each emitter appends its own number.
    const std::string keys = "rate 80\nlife 0.5 2\nspeed 10 90\nangle 0 360\nspawn_radius 15\nspin -200 200\n"
                             "size 4 20\ngravity 40\ndrag 0.5\nstart_color 255 100 0 255\nseed ";
    const int a = Make(keys + "99");
    const int b = Make(keys + "99");
    const int c = Make(keys + "100");
    for (int id : {a, b, c})
        Run(id, 1300, 10);
    const auto qa = Quads(a);
    ASSERT_GT(qa.size(), 50u);
    const auto qb = Quads(b);
    ASSERT_EQ(qa.size(), qb.size());
    // Compares bytes rather than using ExpectSameQuads: equal seeds must give identical results,
    // not merely close ones.
    EXPECT_EQ(std::memcmp(qa.data(), qb.data(), qa.size() * sizeof(ParticlesQuad)), 0);
    const auto qc = Quads(c);
    // The size is compared first, so memcmp runs only when both arrays hold the same number of
    // quads.
    EXPECT_TRUE(qa.size() != qc.size() ||
                std::memcmp(qa.data(), qc.data(), qa.size() * sizeof(ParticlesQuad)) != 0);
}

// A long update is cut into sub-steps of at most 1/30 s: one of 100 ms equals three of 100/3 ms.
TEST_F(ParticleEmitterTest, LongUpdatesAreCutIntoSubSteps) {
    const std::string keys = "rate 50\nlife 3\nspeed 100\ngravity 300\ndrag 1\nspin 90";
    const int a = Make(keys);
    const int b = Make(keys);
    // Both emitters advance by 500 ms in all, which at 50 per second makes the 25 particles
    // expected below.
    for (int i = 0; i < 5; ++i) {
        Particles_Update(a, 100);
        for (int k = 0; k < 3; ++k)
            Particles_Update(b, 100.0 / 3.0);
    }
    const auto qa = Quads(a);
    ASSERT_EQ(qa.size(), 25u);
    ExpectSameQuads(qa, Quads(b));
    // Reports the length of a sub-step, 33.3 ms, and not the 100 ms that were passed in.
    EXPECT_DOUBLE_EQ(Particles_GetUpdateTime(a), 1000.0 / 30.0);
}

TEST_F(ParticleEmitterTest, TimesThatAreNotTimeDoNothing) {
    const int id = Make("rate 100\nlife 10");
    // A negative, NaN or infinite negative time leaves the emitter alive and emits nothing.
    for (double ms :
         {-5.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(Particles_Update(id, ms));
    EXPECT_EQ(Count(id), 0);
    // A huge step is cut to ten seconds at most.
    Particles_SetLoopMode(id, 1);
    // Ten seconds at 100 per second emit at most 1000. Looping keeps emission from ending with the
    // first window.
    EXPECT_TRUE(Particles_Update(id, 1e12));
    EXPECT_LE(Count(id), 1000);
}

TEST_F(ParticleEmitterTest, IdsThatNameNoEmitterDoNothing) {
    for (int id : {0, -1, 1 << 30}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Particles_Update(id, 10));
        EXPECT_FALSE(Particles_InInterval(id));
        EXPECT_FALSE(Particles_IsInterval1(id));
        EXPECT_FALSE(Particles_IsInterrupt(id));
        EXPECT_FALSE(Particles_IsInterpolationMode(id));
        EXPECT_EQ(Particles_GetEmitterID(id), 0);
        EXPECT_EQ(Particles_GetEmitterPositionMode(id), 0);
        EXPECT_EQ(Particles_DuplicateEmitter(id), 0);
        EXPECT_STREQ(Particles_GetEmitterName(id), "");
        // Starts at 5 so that the zero below proves the getter writes to the point even when the
        // id names no emitter.
        ParticlesPoint p{5, 5};
        Particles_GetEmitterPosition(id, &p);
        EXPECT_EQ(p.x, 0);
        // The calls from here to the unload have nothing to check; the test only needs them to
        // return normally.
        Particles_SetEmitterPosition(id, &p);
        Particles_EmitterToInterval1(id, "x");
        Particles_Restart(id);
        Particles_Stop(id);
        Particles_SetInterrupt(id, true);
        Particles_UnloadEmitter(id);
        EXPECT_EQ(Quads(id).size(), 0u);
    }
    EXPECT_EQ(Particles_LoadEmitter(0, "e"), 0);
}

} // namespace particle_emitter_test
