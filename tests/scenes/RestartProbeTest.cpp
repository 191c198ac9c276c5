// The restart probe's frames: a thing that moves by itself is left out wherever it draws, its
// pulse swelling past its box included, and a difference anywhere else still counts.
#include "tests/scenes/RestartProbe.h"
#include "framework/Graphics.h"
#include "framework/Rect.h"
#include "kit/KPicture.h"
#include "kit/KWindow.h"
#include "scene/board/DrawableObject.h"
#include "tests/scene/AnimationTestSupport.h"
#include "tests/scene/DrawableObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace restart_probe_test {

using Ember::CDrawableObject;
using scenetest::restart::DiffFrames;
using scenetest::restart::Look;
using scenetest::restart::ThingSeen;

constexpr uint32_t kRed = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;

class RestartProbeFrames : public objecttest::ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        Ember::Graphics::SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(window.createOffscreen(kWidth, kHeight)) << window.getLastError();
    }
    void TearDown() override {
        Ember::Graphics::SetScreenSize(1024, 768);
        ObjectFixture::TearDown();
    }
    KPicture Frame(std::initializer_list<CDrawableObject*> objects) {
        window.clearTarget(0.0f, 0.0f, 0.0f, 1.0f);
        Ember::Graphics g;
        for (CDrawableObject* o : objects)
            o->Draw(g, 1, 1.0f);
        KPicture picture;
        EXPECT_TRUE(window.readBackBuffer(picture));
        return picture;
    }

    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;
    KWindow window;
};

TEST_F(RestartProbeFrames, APulseIsLeftOutWhereverItSwellsAndAStillThingIsNot) {
    host.Add("images/face", objecttest::Solid(40, 30, kRed));
    host.Add("images/stone", objecttest::Solid(10, 10, kWhite));
    // Its own size, then half as large again, looped: a face that breathes. (Frame 2 shows the
    // second keyframe whole.)
    const std::string pulse =
        Data("data/animations/pulse.anm",
             animtest::AnimText(10, {"0 0 0 1 1 1", "0 0 0 1.5 1.5 1", "0 0 0 1.5 1.5 1"}));
    CDrawableObject face("images/face");
    face.SetTopLeft(40, 30);
    face.SetAnimation(pulse, true, true);
    CDrawableObject stone("images/stone");
    stone.SetTopLeft(100, 75);

    // Seen at its own size before the restart, swollen after it.
    face.SetFrame(0.0f, true);
    const KPicture before = Frame({&face, &stone});
    const ThingSeen seenBefore = Look(face);
    face.SetFrame(2.0f, true);
    const KPicture after = Frame({&face, &stone});
    const ThingSeen seenAfter = Look(face);
    ASSERT_TRUE(seenBefore.moving && seenAfter.moving);

    // Its box alone leaves the swelling in the comparison.
    EXPECT_GT(DiffFrames(before, after, {face.GetBounds()}, kHeight).count, 100);
    const std::vector<Ember::Rect> leftOut = {seenBefore.bounds, seenAfter.bounds};
    EXPECT_EQ(DiffFrames(before, after, leftOut, kHeight).count, 0);

    // The still stone gone is a difference all the same, to its last pixel.
    stone.Hide(0.0f);
    const KPicture withoutStone = Frame({&face, &stone});
    EXPECT_EQ(DiffFrames(after, withoutStone, leftOut, kHeight).count, 100);
    // A still thing is left out nowhere: its box is only where it stands.
    EXPECT_FALSE(Look(stone).moving);
    EXPECT_EQ(Look(stone).bounds, stone.GetBounds());
}

} // namespace restart_probe_test
