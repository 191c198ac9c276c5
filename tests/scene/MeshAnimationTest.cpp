// Playback of mesh animations one update step at a time: timing, ends, loops, play counts,
// interpolation (angles across 360), the built and turned mesh, the loop sound, empty
// animations, and a mesh drawn into the software target and read back.
#include "scene/animation/MeshAnimation.h"

#include "framework/Graphics.h"
#include "kit/KImageEncoder.h"
#include "kit/KWindow.h"
#include "tests/scene/AnimationTestSupport.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/PictureImage.h"
#include "tests/support/ReadBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace mesh_animation_test {

using animtest::AnimText;
using Ember::CMeshAnimation;

class MeshAnimationTest : public animtest::AnimationFixture {
protected:
    // Keyframe i at x = i / 10, y = 0, so the position tells which keyframes are blended.
    std::string FourKeys() {
        return Data("data/animations/four.anm", AnimText(15, {"0 0", "0.1 0", "0.2 0", "0.3 0"}));
    }
    static void Steps(CMeshAnimation& a, int n) {
        for (int i = 0; i < n; ++i)
            a.Advance();
    }
};

TEST_F(MeshAnimationTest, PlaysOnceToTheLastKeyframeAndHoldsThere) {
    CMeshAnimation a(FourKeys());
    a.SetLooped(false);
    ASSERT_EQ(a.GetFrameCount(), 4);
    EXPECT_FALSE(a.IsFinished());
    a.Advance();
    EXPECT_NEAR(a.GetFrame(), 0.15f, 1e-5);
    EXPECT_FLOAT_EQ(a.GetPreviousFrame(), 0.0f);
    Steps(a, 25); // 3.9: past keyframe 3, still running
    EXPECT_NEAR(a.GetFrame(), 3.9f, 1e-4);
    EXPECT_FALSE(a.IsFinished());
    a.Advance(); // 4.05 is set back to 3
    EXPECT_EQ(a.GetFrame(), 3.0f);
    EXPECT_TRUE(a.IsFinished());
    // Frame 3 shows keyframe 2 on its way to keyframe 3, not yet moved.
    EXPECT_NEAR(a.GetPosition().first, 0.2f, 1e-6);
    a.Advance();
    EXPECT_EQ(a.GetFrame(), 3.0f);
}

TEST_F(MeshAnimationTest, LoopsWrapToTheLoopFrameAndBlendAcrossTheSeamAfterwards) {
    CMeshAnimation a(FourKeys());
    a.SetLoopFrame(2);
    a.SetFrame(3.9f);
    a.Advance();
    EXPECT_EQ(a.GetFrame(), 2.0f); // the fraction is dropped
    EXPECT_FALSE(a.IsFinished());

    CMeshAnimation b(FourKeys());
    b.SetFrame(0.5f);
    EXPECT_FLOAT_EQ(b.GetPosition().first, 0.0f); // first pass: keyframe 0 unchanged
    b.SetFrame(3.9f);
    b.Advance(); // wraps to 0
    b.SetFrame(0.5f);
    EXPECT_NEAR(b.GetPosition().first, 0.15f, 1e-6); // halfway from keyframe 3 to keyframe 0

    struct Case {
        int asked;
        float landed;
    } cases[] = {{10, 3}, {-2, 0}, {1, 1}};
    for (const Case& c : cases) {
        CMeshAnimation l(FourKeys());
        l.SetLoopFrame(c.asked);
        l.SetFrame(3.95f);
        l.Advance();
        EXPECT_EQ(l.GetFrame(), c.landed) << c.asked;
    }
}

TEST_F(MeshAnimationTest, PlayCountRunsThatManyPassesBeforeHolding) {
    CMeshAnimation a(FourKeys());
    a.SetLooped(false);
    a.SetPlayCount(2);
    a.SetFrame(3.9f);
    a.Advance(); // end of the first pass: wraps
    EXPECT_EQ(a.GetFrame(), 0.0f);
    EXPECT_FALSE(a.IsFinished());
    a.SetFrame(3.9f);
    a.Advance();
    EXPECT_EQ(a.GetFrame(), 3.0f);
    EXPECT_TRUE(a.IsFinished());
}

TEST_F(MeshAnimationTest, BackwardsBlendsTowardTheLowerKeyframeWrapsAndEnds) {
    CMeshAnimation a(FourKeys());
    a.ReverseDirection();
    EXPECT_EQ(a.GetDirection(), -1);
    a.SetFrame(1.25f); // keyframe 2 moving toward keyframe 1, three quarters there
    EXPECT_NEAR(a.GetPosition().first, 0.2f + (0.1f - 0.2f) * 0.75f, 1e-6);
    a.SetFrame(3.5f); // first pass: keyframe 3 unchanged
    EXPECT_FLOAT_EQ(a.GetPosition().first, 0.3f);
    a.SetFrame(0.1f);
    a.Advance(); // -0.05 wraps to 3.95
    EXPECT_NEAR(a.GetFrame(), 3.95f, 1e-5);
    EXPECT_NEAR(a.GetPosition().first, 0.0f + (0.3f - 0.0f) * 0.05f, 1e-5); // after a wrap: from keyframe 0

    CMeshAnimation once(FourKeys());
    once.SetLooped(false);
    once.ReverseDirection();
    once.SetFrame(0.1f);
    EXPECT_FALSE(once.IsFinished());
    once.Advance();
    EXPECT_EQ(once.GetFrame(), 0.0f);
    EXPECT_TRUE(once.IsFinished());
}

TEST_F(MeshAnimationTest, SpeedFramesAndJumps) {
    CMeshAnimation a(FourKeys());
    a.SetSpeed(2);
    a.Advance();
    EXPECT_NEAR(a.GetFrame(), 0.3f, 1e-6);
    a.SetFrame(-4);
    EXPECT_EQ(a.GetFrame(), 0.0f);
    a.SetFrame(17);
    EXPECT_EQ(a.GetFrame(), 3.0f);
    EXPECT_EQ(a.GetPreviousFrame(), 3.0f);
    a.SetFrame(1);
    a.JumpToEnd();
    EXPECT_EQ(a.GetFrame(), 3.0f);
    a.SetLooped(false);
    EXPECT_TRUE(a.IsFinished());
}

TEST_F(MeshAnimationTest, InterpolatesEveryValueAndTurnsTheShortWayAcross360) {
    // Stored angles: 350 and 10 (the file's angles are negated).
    const std::string path = Data("data/animations/turn.anm",
                                  AnimText(15, {"0 0 10 1 1 1", "0.2 0.4 -10 3 5 0", "0 0 -350 1 1 1"}));
    CMeshAnimation a(path);
    a.SetFrame(1.5f); // keyframe 0 halfway to keyframe 1
    EXPECT_NEAR(a.GetPosition().first, 0.1f, 1e-6);
    EXPECT_NEAR(a.GetPosition().second, 0.2f, 1e-6);
    EXPECT_NEAR(a.GetAngle(), 360.0f, 1e-4); // 350 toward 10 through 360
    a.SetFrame(1.25f);
    EXPECT_NEAR(a.GetPosition().first, 0.05f, 1e-6);
    EXPECT_NEAR(a.GetPosition().second, 0.1f, 1e-6);
    EXPECT_NEAR(a.GetScale().first, 1.5f, 1e-6);
    EXPECT_NEAR(a.GetScale().second, 2.0f, 1e-6);
    EXPECT_NEAR(a.GetAlpha(), 0.75f, 1e-6);
    EXPECT_NEAR(a.GetAngle(), 355.0f, 1e-4);
    // The other way round: 10 toward 350 goes down through 0.
    a.SetFrame(2.5f);
    EXPECT_NEAR(a.GetAngle(), 0.0f, 1e-4);
    a.SetFrame(2.75f);
    EXPECT_NEAR(a.GetAngle(), -5.0f, 1e-4);
}

TEST_F(MeshAnimationTest, MissingOrKeyframelessAnimationsAreFinishedAtOnce) {
    const std::string none = Data("data/animations/none.anm", "-1\n15\n");
    for (const std::string& path : {std::string("data/animations/missing.anm"), none}) {
        for (bool looped : {true, false}) {
            CMeshAnimation a(path);
            a.SetLooped(looped);
            EXPECT_TRUE(a.IsFinished()) << path;
            a.Advance();
            EXPECT_EQ(a.GetFrame(), 0.0f);
            EXPECT_EQ(a.GetPosition(), std::make_pair(0.0f, 0.0f));
            EXPECT_EQ(a.GetScale(), std::make_pair(1.0f, 1.0f));
            EXPECT_EQ(a.GetAlpha(), 1.0f);
            EXPECT_EQ(a.GetAngle(), 0.0f);
            EXPECT_FALSE(a.HasMesh());
            EXPECT_TRUE(a.IsStill());
        }
    }
    int notFound = 0;
    for (const std::string& line : log.lines())
        notFound += line.find("not found: data/animations/missing.anm") != std::string::npos;
    EXPECT_EQ(notFound, 1); // once per path
}

TEST_F(MeshAnimationTest, PathNameAndStillness) {
    CMeshAnimation a(Data("data/animations/Still.One.anm", AnimText(15, {"0 0 0 1 1 0.5", "0 0 360 1 1 1"})));
    EXPECT_EQ(a.GetPath(), "data\\animations\\Still.One.anm");
    EXPECT_EQ(a.GetName(), "Still.One");
    EXPECT_TRUE(a.IsStill()); // alpha plays no part; -360 comes back as 0
    CMeshAnimation moving(FourKeys());
    EXPECT_FALSE(moving.IsStill());
}

// One triangle per keyframe; the file's first corner becomes the third vertex.
std::string OneTriangle() {
    return AnimText(15, {"0 0", "0 0"}, 1, {"0 0", "1 0", "0 1"},
                    {"0.01 0.02", "0.03 0.02", "0.01 0.04", "0.11 0.12", "0.13 0.12", "0.11 0.14"});
}

TEST_F(MeshAnimationTest, BuildsTheMeshAtTheAnchorWithOffsetAndCameraZoom) {
    CMeshAnimation a(Data("data/animations/tri.anm", OneTriangle()));
    ASSERT_TRUE(a.HasMesh());
    ASSERT_EQ(a.GetTriangleCount(), 1);
    EXPECT_FALSE(a.IsStill());
    const Ember::TriVertex* v = a.GetVertices()[0];
    EXPECT_FLOAT_EQ(v[0].u, 0); // the third listed corner's coordinates
    EXPECT_FLOAT_EQ(v[0].v, 1);
    EXPECT_FLOAT_EQ(v[2].u, 0);
    EXPECT_FLOAT_EQ(v[2].v, 0);
    EXPECT_EQ(v[1].color, 0xFFFFFFFFu);

    a.SetAnchor(100, 200);
    EXPECT_NEAR(a.GetVertexPosition(2).first, 0.01f * 1024 + 100, 1e-3);
    EXPECT_NEAR(a.GetVertexPosition(2).second, 0.02f * 768 + 200, 1e-3);
    EXPECT_NEAR(a.GetVertexPosition(0).second, 0.04f * 768 + 200, 1e-3);
    a.SetOffset(-5, 7);
    EXPECT_NEAR(a.GetVertexPosition(1).first, 0.03f * 1024 + 95, 1e-3);
    Ember::gCameraScale = {2.0f, 0.5f};
    a.SetFrame(1.5f); // keyframe 1 exactly (keyframe 0 on the way in, t = 0.5 of the mesh blend)
    EXPECT_NEAR(a.GetVertexPosition(2).first, (0.01f + 0.05f) * 1024 * 2 + 95, 1e-2);
    EXPECT_NEAR(a.GetVertexPosition(2).second, (0.02f + 0.05f) * 768 * 0.5f + 207, 1e-2);
    for (int outside : {-1, 3, 1000})
        EXPECT_EQ(a.GetVertexPosition(outside), std::make_pair(0.0f, 0.0f)) << outside;

    a.SetColor(Ember::Color{10, 20, 30, 40});
    EXPECT_EQ(a.GetVertices()[0][2].color, 0x280A141Eu);
}

TEST_F(MeshAnimationTest, RotatedVerticesTurnAboutAPointWithoutZoomOrOffset) {
    CMeshAnimation a(Data("data/animations/tri.anm", OneTriangle()));
    a.SetAnchor(100, 100);
    a.SetOffset(50, 50);
    Ember::gCameraScale = {3.0f, 3.0f};
    const float x = 0.01f * 1024 + 100, y = 0.02f * 768 + 100; // vertex 2 before turning
    a.BuildRotatedVertices(100, 100, 90);
    // Positive angles turn counter-clockwise on the screen: (dx, dy) becomes (dy, -dx).
    EXPECT_NEAR(a.GetVertexPosition(2).first, 100 + (y - 100), 1e-3);
    EXPECT_NEAR(a.GetVertexPosition(2).second, 100 - (x - 100), 1e-3);
}

TEST_F(MeshAnimationTest, CarpentersHandSharpensItsKnifeAtTheStartAndEveryForwardWrap) {
    animtest::RecordingHost host;
    const std::string path =
        Data("data/animations/ep_1/building_yard/carpenters_hand.anm", AnimText(50, {"0 0", "0 0"}));
    {
        CMeshAnimation a(path);
        a.Advance(); // frame 0: starts the sound
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0], "play sounds/ep_1/building_yard/knife_sharpening_1 once 100");
        Steps(a, 3); // 2.0 wraps: again; then 0.5 ...
        EXPECT_EQ(host.calls.size(), 2u);
        // The wrap lands on frame 0 exactly, so the next step starts it as well.
        a.Advance();
        EXPECT_EQ(host.calls.size(), 3u);
    }
    EXPECT_EQ(host.calls.back(), "stop 7");

    // Once the sound has ended and its channel holds another, the animation leaves it alone.
    {
        CMeshAnimation a(path);
        a.Advance();
        host.channelSound = "sounds/ep_1/greeks_camp/use_flint";
        host.calls.clear();
    }
    EXPECT_TRUE(host.calls.empty());

    CMeshAnimation other(FourKeys());
    host.calls.clear();
    Steps(other, 40);
    EXPECT_TRUE(host.calls.empty());
}

// The drawn mesh: a 16 × 16 picture of four coloured quarters on two triangles that cover
// 64 × 48 pixels at (16, 16), then the same mesh halfway to its next keyframe, moved right.
TEST_F(MeshAnimationTest, DrawsTheImageAsTheMeshAndFollowsItsKeyframes) {
    constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                       kWhite = 0xFFFFFFFFu;
    Ember::Graphics::SetScreenSize(128, 96);
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(128, 96)) << window.getLastError();
    window.clearTarget(0, 0, 0, 1);
    testsupport::PictureImage picture(testsupport::MakePicture(16, 16, [&](int32_t x, int32_t y) {
        return x < 8 ? (y < 8 ? kRed : kGreen) : (y < 8 ? kBlue : kWhite);
    }));

    // Corners in screen fractions: 64 px = 0.0625 of 1024, 48 px = 0.0625 of 768.
    const std::string w = "0.0625", h = "0.0625", w2 = "0.09375"; // 96 px
    const std::string text =
        AnimText(15, {"0 0", "0 0"}, 2, {"0 0", "1 0", "1 1", "0 0", "1 1", "0 1"},
                 {"0 0", w + " 0", w + " " + h, "0 0", w + " " + h, "0 " + h, // key 0
                  "0.03125 0", w2 + " 0", w2 + " " + h, "0.03125 0", w2 + " " + h, "0.03125 " + h});
    CMeshAnimation a(Data("data/animations/quad.anm", text));
    a.SetAnchor(16, 16);
    Ember::Graphics g;
    a.Draw(g, &picture);
    testsupport::ReadBack frame(window);
    frame.Expect({{20, 20, kRed},
                  {70, 20, kBlue},
                  {20, 58, kGreen},
                  {70, 58, kWhite},
                  {12, 20, kBlack},
                  {82, 20, kBlack},
                  {20, 66, kBlack}});

    // Played to its end, it holds the pose of the last keyframe but one: the same picture.
    a.SetFrame(1.99f);
    a.SetLooped(false);
    a.Advance();
    ASSERT_TRUE(a.IsFinished());
    frame.Clear();
    a.Draw(g, &picture);
    frame.Refresh();
    frame.Expect({{20, 20, kRed}, {70, 20, kBlue}, {20, 58, kGreen}, {70, 58, kWhite}, {12, 20, kBlack}});

    // Halfway to keyframe 1 the mesh lies 16 pixels further right.
    a.SetFrame(1.5f);
    frame.Clear();
    a.Draw(g, &picture);
    frame.Refresh();
    frame.Expect({{36, 20, kRed},
                  {86, 20, kBlue},
                  {36, 58, kGreen},
                  {86, 58, kWhite},
                  {28, 20, kBlack},
                  {100, 20, kBlack}});

    // A fully clear colour draws nothing.
    frame.Clear();
    a.SetColor(Ember::Color{255, 255, 255, 0});
    a.Draw(g, &picture);
    frame.Refresh();
    EXPECT_EQ(frame.Lit(0, 0, 128, 96), 0);

    // A picture for a person to look at: both poses, the second at half alpha.
    frame.Clear();
    a.SetFrame(0);
    a.SetColor(Ember::Color{255, 255, 255, 255});
    a.Draw(g, &picture);
    a.SetFrame(1.5f);
    a.SetAnchor(16, 40);
    a.SetColor(Ember::Color{255, 255, 255, 128});
    a.Draw(g, &picture);
    testsupport::SaveScreenshot(window, "kaldoran-mesh-animation.png");
    Ember::Graphics::SetScreenSize(1024, 768);
}

} // namespace mesh_animation_test
