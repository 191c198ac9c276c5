/*
 * Draws objects into a small offscreen window and compares the pixels read back with worked-out
 * positions and colours. Each test registers generated pictures with the fixture's host, builds an
 * object from them and calls the fixture's Draw, which refreshes the read-back copy the checks
 * look at. Screen size and camera are globals that drawing depends on, so the fixture sets the
 * size before it creates the window and restores all of them afterwards. Where a test checks a
 * second, separate picture, it clears the frame first.
 */
#include "framework/Graphics.h"
#include "game/XmlNode.h"
#include "kit/KWindow.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/SceneGlobals.h"
#include "tests/scene/DrawableObjectTestSupport.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ReadBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace drawable_object_draw_test {

using Ember::CDrawableObject;
using objecttest::Picture;
using objecttest::Solid;

constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                   kWhite = 0xFFFFFFFFu;

class DrawableObjectDrawTest : public objecttest::ObjectFixture {
protected:
    // If the window cannot be created, the ASSERT leaves SetUp early and gtest skips the test
    // body, so no test draws without a window.
    void SetUp() override {
        ObjectFixture::SetUp();
        Ember::Graphics::SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(window.createOffscreen(kWidth, kHeight)) << window.getLastError();
        frame.Clear();
    }
    // These globals outlive a test, so a zoom left behind would shift the pixels of the next one.
    // The zoom centre 512, 384 is the middle of the 1024 x 768 screen.
    void TearDown() override {
        Ember::Graphics::SetScreenSize(1024, 768);
        Ember::gCameraScale = {1.0f, 1.0f};
        Ember::gCameraScaleCentre = {512.0f, 384.0f};
        Ember::gCameraOffset = {0.0f, 0.0f};
        ObjectFixture::TearDown();
    }
    void Draw(CDrawableObject& object, int layer = 1) {
        Ember::Graphics g;
        object.Draw(g, layer, 1.0f);
        frame.Refresh();
    }
    void SaveScreenshot(const std::string& name) { testsupport::SaveScreenshot(window, name); }
    static uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;
    KWindow window;
    // Must stay below the window: members are built in the order of declaration, and this one is
    // constructed from it.
    testsupport::ReadBack frame{window, kBlack};
};

TEST_F(DrawableObjectDrawTest, DrawsItsCellInItsLayerOnly) {
    // Four cells across of 10 x 10: red, green, blue, white.
    const uint32_t colours[] = {kRed, kGreen, kBlue, kWhite};
    // x / 10 turns the columns 0..39 into the colour numbers 0..3. SetRows then gives the number
    // of cells side by side.
    auto strip = Picture(40, 10, [&](int x, int) { return colours[x / 10]; });
    strip->SetRows(4);
    host.Add("images/strip", std::move(strip));
    CDrawableObject object("images/strip");
    object.SetTopLeft(20, 30);
    object.cellIndex = 2;
    // The object is in layer 1, so a request for layer 2 must leave the frame black.
    Draw(object, 2);
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), 0);
    Draw(object, 1);
    frame.Expect({{20, 30, kBlue}, {29, 39, kBlue}, {19, 35, kBlack}, {30, 35, kBlack}, {25, 40, kBlack}});
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), 100);
    EXPECT_EQ(Ember::gDrawnArea >= 100, true);

    frame.Clear();
    object.Hide(0);
    Draw(object);
    object.Show();
    // No Update runs between this and the drawing, so the delay has not passed yet. Show comes
    // first so that the delay alone keeps the object undrawn.
    object.SetAppearDelay(0.5f);
    Draw(object);
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), 0);
}

TEST_F(DrawableObjectDrawTest, FadingAlphaAndHighlightBlendOverTheImage) {
    host.Add("images/lamp", Solid(20, 20, kRed));
    host.Add("images/lamp_over", Solid(20, 20, kWhite));
    auto lamp = std::make_unique<CDrawableObject>("");
    const auto root = Ember::CXmlNode::Parse(R"(<Object image="images/lamp" pos="10 10"/>)");
    lamp->LoadFromXml(*root);
    lamp->SetAlpha(128);
    Draw(*lamp);
    const uint32_t half = frame.At(15, 15);
    EXPECT_NEAR(static_cast<int>(Channel(half, 16)), 128, 2);
    EXPECT_EQ(Channel(half, 8), 0u);

    // Hovered long enough, the white over image lies on the full red one.
    frame.Clear();
    lamp->SetAlpha(255);
    // The highlight gains 10 per update, so 26 updates reach the limit of 255 and 30 leave some
    // room.
    for (int i = 0; i < 30; ++i)
        lamp->Update(true);
    Draw(*lamp);
    EXPECT_EQ(frame.At(15, 15), kWhite);
    SaveScreenshot("kaldoran-object-highlight.png");
}

TEST_F(DrawableObjectDrawTest, TheCameraZoomMovesAndScalesAllButHudObjects) {
    host.Add("images/buoy", Solid(10, 10, kGreen));
    Ember::gCameraScaleCentre = {40.0f, 30.0f};
    Ember::gCameraScale = {1.5f, 1.5f};
    CDrawableObject buoy("images/buoy");
    // The zoom works from its centre: 40 + (60 - 40) x 1.5 = 70. The y of 30 lies on that centre
    // and stays.
    buoy.SetPosition(60, 30);
    Draw(buoy);
    // The centre moves from 60 to 70 and the 10 pixels grow to 15: 62.5 .. 77.5.
    const auto [first, last] = frame.LitColumns(29, 31);
    EXPECT_NEAR(first, 63, 1);
    EXPECT_NEAR(last, 77, 1);

    frame.Clear();
    // With both switches off, neither the zoom still set nor the new offset counts: 10 pixels
    // about 60 are the columns 55..64.
    buoy.cameraZoomApplies = false;
    buoy.cameraOffsetApplies = false;
    Ember::gCameraOffset = {20.0f, 0.0f};
    Draw(buoy);
    const auto [hudFirst, hudLast] = frame.LitColumns(29, 31);
    EXPECT_EQ(hudFirst, 55);
    EXPECT_EQ(hudLast, 64);
}

TEST_F(DrawableObjectDrawTest, TheMeshFormDrawsTheWholeImageOnTheAnimatedTriangles) {
    // A 16 x 16 picture of four quarters on two triangles covering 64 x 48 pixels.
    host.Add("images/sail", Picture(16, 16, [](int x, int y) {
                 return x < 8 ? (y < 8 ? kRed : kGreen) : (y < 8 ? kBlue : kWhite);
             }));
    // Mesh points are fractions of 1024 x 768 even in this smaller window: 0.0625 gives 64 and 48
    // pixels. From 16, 16 the mesh reaches 80, 64, and the quarters meet at 48, 40.
    const std::string w = "0.0625", h = "0.0625";
    // The six corners are given twice, once for each of the two frames, so the mesh keeps its
    // shape while it plays.
    const std::string anim =
        Data("data/animations/sail.anm",
             animtest::AnimText(15, {"0 0", "0 0"}, 2, {"0 0", "1 0", "1 1", "0 0", "1 1", "0 1"},
                                {"0 0", w + " 0", w + " " + h, "0 0", w + " " + h, "0 " + h, "0 0", w + " 0",
                                 w + " " + h, "0 0", w + " " + h, "0 " + h}));
    CDrawableObject sail("images/sail");
    sail.SetPosition(16, 16);
    sail.SetAnimation(anim, true, true);
    ASSERT_TRUE(sail.GetAnimation()->HasMesh());
    Draw(sail);
    SaveScreenshot("kaldoran-object-mesh.png");
    frame.Expect({{20, 20, kRed},
                  {70, 20, kBlue},
                  {20, 58, kGreen},
                  {70, 58, kWhite},
                  {12, 20, kBlack},
                  {82, 20, kBlack},
                  {20, 66, kBlack}});

    // Half faded, the mesh is drawn at half alpha.
    frame.Clear();
    sail.SetAlpha(128);
    Draw(sail);
    EXPECT_NEAR(static_cast<int>(Channel(frame.At(20, 20), 16)), 128, 2);
}

TEST_F(DrawableObjectDrawTest, AScrolledObjectDrawsTheImageShiftedAndWrapped) {
    // Left half red, right half blue, 40 x 20.
    host.Add("images/river", Picture(40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; }));
    CDrawableObject river("images/river");
    river.SetTopLeft(10, 10);
    river.scrollSpeedX = 0.25f;
    river.Update(false);
    ASSERT_EQ(river.scrollX, 0.25f);
    // A quarter of 40 is 10 columns. Screen x = 22 is column 12 of the object and shows image
    // column 22, blue; x = 45 is column 35 and shows 45 - 40 = 5, red.
    Draw(river);
    SaveScreenshot("kaldoran-object-scrolled.png");
    // Shifted left by a quarter: the red part from x = 10 is red 10..19 of the image, then blue,
    // then the first quarter (red) wraps in at the right.
    frame.Expect({{12, 15, kRed}, {22, 15, kBlue}, {38, 15, kBlue}, {45, 15, kRed}, {55, 15, kBlack}});
}

} // namespace drawable_object_draw_test
