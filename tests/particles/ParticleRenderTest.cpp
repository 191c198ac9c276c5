// The rendered lists: one per emitter, in its texture's atlas, "intense" for additive blending,
// and each particle a quad of four corners in cyclic order with its colour.
#include "tests/particles/ParticlesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using particlestest::kHeader;
using particlestest::ParticlesTest;

namespace particle_render_test {

class ParticleRenderTest : public ParticlesTest {
protected:
    int Make(const std::string& keys) {
        const int id = LoadEmitter(keys);
        BuildAtlases();
        return id;
    }
};

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

TEST_F(ParticleRenderTest, AParticleIsASquareAroundItsPlaceWithItsColour) {
    const int id = Make("rate 0\nburst 1\nspeed 0\nlife 1\nsize 10 30\nposition 100 50\n"
                        "start_color 255 128 64 200\nend_color 55 28 64 0");
    ParticlesRenderedList list;
    auto quads = Quads(id, &list);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(list.count, 1);
    EXPECT_FALSE(list.intense);
    const float expected[4][2] = {{95, 45}, {105, 45}, {105, 55}, {95, 55}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(quads[0].corners[k].x, expected[k][0]) << k;
        EXPECT_FLOAT_EQ(quads[0].corners[k].y, expected[k][1]) << k;
    }
    EXPECT_EQ(quads[0].color, Argb(200, 255, 128, 64));

    // Halfway through its life: size and colour halfway to their ends.
    for (int i = 0; i < 50; ++i)
        Particles_Update(id, 10);
    quads = Quads(id);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 20, 0.01);
    EXPECT_EQ(quads[0].color, Argb(100, 155, 78, 64));
}

TEST_F(ParticleRenderTest, CornersGoRoundInOrderWhenTurned) {
    for (const std::string keys :
         {"spin 90", "spin -45\nspeed 30 80\nangle 10 80", "direction_mode 1\nspeed 50"}) {
        SCOPED_TRACE(keys);
        const int id = Make("rate 0\nburst 5\nlife 10\nsize 8\n" + keys);
        for (int i = 0; i < 37; ++i)
            Particles_Update(id, 10);
        for (const ParticlesQuad& q : Quads(id)) {
            // Every side 8 long, every turn the same way: a square with corners in cyclic order.
            float cross = 0;
            for (int k = 0; k < 4; ++k) {
                const ParticlesCorner& a = q.corners[k];
                const ParticlesCorner& b = q.corners[(k + 1) % 4];
                const ParticlesCorner& c = q.corners[(k + 2) % 4];
                EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 8, 1e-3);
                const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
                EXPECT_NEAR(std::fabs(turn), 64, 1e-2);
                if (k > 0) {
                    EXPECT_GT(turn * cross, 0);
                }
                cross = turn;
            }
        }
    }
}

TEST_F(ParticleRenderTest, DirectionModeTurnsParticlesTheWayTheyMove) {
    const int id = Make("rate 0\nburst 1\nlife 10\nsize 8\nspeed 100\nangle 90\ndirection_mode 1");
    Particles_Update(id, 10);
    auto quads = Quads(id);
    ASSERT_EQ(quads.size(), 1u);
    // Moving up the screen: the side from corner 0 to corner 1 points up.
    EXPECT_NEAR(quads[0].corners[1].x - quads[0].corners[0].x, 0, 1e-3);
    EXPECT_NEAR(quads[0].corners[1].y - quads[0].corners[0].y, -8, 1e-3);
}

TEST_F(ParticleRenderTest, AdditiveBlendingMakesAnIntenseList) {
    const int id = Make("rate 0\nburst 3\nlife 10\nblend additive");
    ParticlesRenderedList list;
    EXPECT_EQ(Quads(id, &list).size(), 3u);
    EXPECT_TRUE(list.intense);
    EXPECT_EQ(list.atlas, 0);
    // One list per emitter: the next one is empty.
    Particles_CreateFirstRenderedParticlesList(id, &list);
    Particles_CreateNextRenderedParticlesList(&list);
    EXPECT_EQ(list.count, 0);
    ParticlesQuad quad;
    EXPECT_FALSE(Particles_GetNextParticleVertexes(&quad));
}

TEST_F(ParticleRenderTest, NothingToDrawGivesAnEmptyList) {
    // Before the atlases are built the texture has no place, so nothing can be drawn.
    const int unplaced = LoadEmitter("rate 0\nburst 3\nlife 10");
    ParticlesRenderedList list;
    EXPECT_TRUE(Quads(unplaced, &list).empty());
    EXPECT_EQ(list.count, 0);
    BuildAtlases();
    EXPECT_EQ(Quads(unplaced).size(), 3u);
    const int empty = Make("rate 0\nburst 0");
    EXPECT_TRUE(Quads(empty).empty());
    // Asking past the end of a list gives nothing, not a stale particle.
    Particles_CreateFirstRenderedParticlesList(unplaced, &list);
    ASSERT_EQ(list.count, 3);
    ParticlesQuad quad;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Particles_GetNextParticleVertexes(&quad));
    EXPECT_FALSE(Particles_GetNextParticleVertexes(&quad));
    EXPECT_EQ(quad.color, 0u);
    // Changing the emitter's particles in the middle of its list ends the list.
    for (int change = 0; change < 4; ++change) {
        SCOPED_TRACE(change);
        Particles_CreateFirstRenderedParticlesList(unplaced, &list);
        ASSERT_EQ(list.count, 3);
        EXPECT_TRUE(Particles_GetNextParticleVertexes(&quad));
        if (change == 0) Particles_Update(unplaced, 10);
        if (change == 1) Particles_Restart(unplaced);
        if (change == 2) Particles_EmitterToInterval1(unplaced, "kept");
        if (change == 3) Particles_Stop(unplaced);
        EXPECT_FALSE(Particles_GetNextParticleVertexes(&quad));
    }
    // An emitter unloaded in the middle of its list ends the list.
    Particles_Restart(unplaced);
    Particles_CreateFirstRenderedParticlesList(unplaced, &list);
    Particles_UnloadEmitter(unplaced);
    EXPECT_FALSE(Particles_GetNextParticleVertexes(&quad));
}

} // namespace particle_render_test
