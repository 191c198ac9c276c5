// The drawing context on a software target: every drawing case is checked by reading back pixels.
#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "kit/KGraphic.h"
#include "kit/KWindow.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/PictureImage.h"
#include "tests/support/ReadBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace graphics_test {

using Ember::Color;
using Ember::Graphics;
using Ember::Rect;
using testsupport::MakePicture;

// Packed with alpha in the top byte, then red, green and blue. Untouched pixels read as kBlack,
// alpha included, because the target is cleared with alpha 1.
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                   kWhite = 0xFFFFFFFFu;

using TestImage = testsupport::PictureImage;

// Gives each test an offscreen window of 64 × 48, cleared to black, and a read-back of it. The
// reads come from a copy of the frame: after a test has read pixels and then draws more, it calls
// frame.Refresh so that the next read takes a new copy.
class GraphicsDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is shared by all contexts and sets their starting clip, so it has to
        // match the target before a test creates a Graphics.
        Graphics::SetScreenSize(64, 48);
        ASSERT_TRUE(window.createOffscreen(64, 48)) << window.getLastError();
        window.clearTarget(0, 0, 0, 1);
    }
    // The state test below expects the 1024 × 768 clip, so the shared size must go back whatever
    // the order of the tests.
    void TearDown() override { Graphics::SetScreenSize(1024, 768); }
    uint32_t At(int x, int y) { return frame.At(x, y); }
    int Lit(int x1, int y1, int x2, int y2) { return frame.Lit(x1, y1, x2, y2); }
    // The read-back is built on the window, so the window has to be declared first.
    KWindow window;
    testsupport::ReadBack frame{window};
};

TEST(GraphicsState, PushPopAndClipArithmetic) {
    Graphics g;
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 1024, 768}));
    g.PopState(); // nothing pushed: unchanged
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 1024, 768}));
    g.PushState();
    g.SetColor(Color{1, 2, 3, 4});
    g.TranslateF(10.7f, -3.2f);
    g.SetClipRect(5, 5, 100, 100); // integer translation cut toward zero
    EXPECT_EQ(g.GetClipRect(), (Rect{15, 2, 100, 100}));
    // ClipRect narrows the clip it finds: (10, -3, 20, 20) after translation meets (15, 2, 100,
    // 100) in x 15 to 30 and y 2 to 17.
    g.ClipRect(0, 0, 20, 20);
    EXPECT_EQ(g.GetClipRect(), (Rect{15, 2, 15, 15}));
    // SetClipRect replaces the clip but stays on the screen: (-40, -53, 60, 60) ends at x 20 and y
    // 7, and the negative part is cut off.
    g.SetClipRect(-50, -50, 60, 60);
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 20, 7}));
    g.PopState();
    EXPECT_EQ(g.GetColor(), (Color{0, 0, 0, 255}));
    EXPECT_EQ(g.GetTranslateX(), 0.0f);
    EXPECT_EQ(g.GetClipRect(), (Rect{0, 0, 1024, 768}));
    Graphics copy(g);
    EXPECT_EQ(copy.GetClipRect(), g.GetClipRect());
}

TEST(TransformMath, SimpleModeAndFullMatrixAgree) {
    Ember::Transform t;
    t.Translate(5, 0);
    t.RotateDeg(90);
    t.Translate(0, 3);
    EXPECT_FALSE(t.IsComplex());
    float x, y;
    // Steps apply in call order: (1, 0) moves to (6, 0), the quarter turn takes it to (0, -6) and
    // the last translation to (0, -3).
    t.GetMatrix().TransformPoint(1, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, -3, 1e-4);

    // A translation before a scale leaves simple mode; the result is the product either way.
    Ember::Transform c;
    c.Translate(2, 0);
    c.Scale(2, 3);
    EXPECT_TRUE(c.IsComplex());
    // The translation counts before the scale: (1 + 2) * 2 = 6 and 1 * 3 = 3.
    c.GetMatrix().TransformPoint(1, 1, x, y);
    EXPECT_FLOAT_EQ(x, 6);
    EXPECT_FLOAT_EQ(y, 3);

    // A mirror followed by a stretch stays simple; a second mirror does not.
    Ember::Transform m;
    m.Scale(-1, 1);
    m.Scale(2, 1);
    EXPECT_FALSE(m.IsComplex());
    m.GetMatrix().TransformPoint(4, 1, x, y);
    EXPECT_FLOAT_EQ(x, -8);
    m.Scale(-1, 1);
    EXPECT_TRUE(m.IsComplex());
    m.GetMatrix().TransformPoint(4, 1, x, y);
    EXPECT_FLOAT_EQ(x, 8);
}

TEST_F(GraphicsDraw, RectangleOutlineCoversBothEnds) {
    Graphics g;
    g.SetColor(Color{255, 0, 0, 255});
    g.DrawRect(2, 3, 10, 5);
    for (int x = 2; x <= 12; ++x) {
        EXPECT_EQ(At(x, 3), kRed) << x;
        EXPECT_EQ(At(x, 8), kRed) << x;
    }
    for (int y = 3; y <= 8; ++y) {
        EXPECT_EQ(At(2, y), kRed) << y;
        EXPECT_EQ(At(12, y), kRed) << y;
    }
    EXPECT_EQ(At(13, 3), kBlack);
    EXPECT_EQ(At(7, 5), kBlack);
    // Two rows of 11 pixels and two columns of 4 between them, so the corners are counted once:
    // 30.
    EXPECT_EQ(Lit(0, 0, 64, 48), 2 * 11 + 2 * 4);
}

TEST_F(GraphicsDraw, LineDrawsItsEndPixelAndIsCutByTheClip) {
    Graphics g;
    g.SetColor(Color{0, 255, 0, 255});
    g.DrawLine(1, 1, 9, 1);
    frame.Expect({{1, 1, kGreen}, {9, 1, kGreen}, {10, 1, kBlack}});

    // The clip covers x 20 to 29, so the pixels at 19 and 30 stay black.
    g.SetClipRect(20, 0, 10, 48);
    g.DrawLine(0, 10, 63, 10);
    frame.Refresh();
    frame.Expect({{19, 10, kBlack}, {20, 10, kGreen}, {29, 10, kGreen}, {30, 10, kBlack}});
    // Wholly outside: nothing.
    g.DrawLine(0, 20, 10, 30);
    EXPECT_EQ(Lit(0, 15, 20, 48), 0);
}

TEST_F(GraphicsDraw, FillTranslatesClipsAndClampsColours) {
    Graphics g;
    g.Translate(10, 5);
    g.ClipRect(0, 0, 6, 4);                // destination (10, 5, 6, 4)
    g.SetColor(Color{300, -20, 128, 255}); // components out of range reach the kit clamped
    // The fill spans x 5 to 105 and y 0 to 100 after translation, far more than the clip, so
    // exactly the 6 × 4 pixels of the clip are lit. Clamping turns 300 into 255 and -20 into 0,
    // giving FF0080.
    g.FillRect(-5, -5, 100, 100);
    EXPECT_EQ(At(10, 5), 0xFFFF0080u);
    EXPECT_EQ(At(15, 8), 0xFFFF0080u);
    EXPECT_EQ(Lit(0, 0, 64, 48), 24);

    g.SetColor(Color{255, 255, 255, 0}); // alpha 0 draws nothing
    g.ClearClipRect();
    g.FillRect(30, 30, 5, 5);
    frame.Refresh();
    EXPECT_EQ(At(31, 31), kBlack);

    g.SetColor(Color{9, 9, 9, 255});
    g.ClearRect(0, 0, 2, 2); // black fill, colour kept
    EXPECT_EQ(g.GetColor(), (Color{9, 9, 9, 255}));
}

TEST_F(GraphicsDraw, PolygonFillsByEvenOdd) {
    Graphics g;
    g.SetColor(Color{0, 0, 255, 255});
    const Ember::Point square[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    g.PolyFill(square, 4);
    // Unlike DrawRect, a filled polygon leaves out its right and bottom edges: 10 to 20 covers ten
    // pixels each way.
    EXPECT_EQ(Lit(0, 0, 64, 48), 100);
    frame.Expect({{10, 10, kBlue}, {19, 19, kBlue}, {20, 15, kBlack}});
}

TEST_F(GraphicsDraw, ImagesLandWhereThePipelineSays) {
    TestImage img(MakePicture(4, 4, [](int32_t x, int32_t y) { return x < 2 ? kRed : kBlue; }));
    Graphics g;
    g.Translate(1, 2);
    g.DrawImage(&img, 10, 10);
    frame.Expect({{11, 12, kRed}, {14, 15, kBlue}, {15, 12, kBlack}, {10, 12, kBlack}});

    // A source past the image's edge is cut there; one beyond it draws nothing.
    frame.Clear();
    // Of the ten columns asked for from x 2, the image has two, and four rows: 8 pixels.
    g.DrawImagePart(&img, 20, 20, Rect{2, 0, 10, 10});
    EXPECT_EQ(Lit(0, 0, 64, 48), 8);
    g.DrawImagePart(&img, 40, 20, Rect{4, 0, 2, 2});
    frame.Refresh();
    EXPECT_EQ(Lit(0, 0, 64, 48), 8);

    // Stretch, mirror, and a zero-sized source that draws nothing.
    frame.Clear();
    g.DrawImageStretchedPart(&img, Rect{0, 0, 8, 4}, Rect{0, 0, 0, 4});
    EXPECT_EQ(Lit(0, 0, 64, 48), 0);
    frame.Refresh();
    // Doubling the size gives red x 1 to 4 and blue x 5 to 8 after the translation by 1.
    g.DrawImageStretched(&img, 0, 0, 8, 8);
    frame.Expect({{1, 2, kRed}, {4, 2, kRed}, {5, 2, kBlue}, {8, 9, kBlue}});
    frame.Refresh();
    g.DrawImageMirror(&img, 20, 0, true);
    EXPECT_EQ(At(21, 2), kBlue);
    EXPECT_EQ(At(24, 2), kRed);
}

// A batch of image parts leaves every pixel as one DrawImagePart per part does, whatever the
// translation, colour, draw mode and world matrix.
TEST_F(GraphicsDraw, ImagePartsDrawAsOneDrawImagePartEach) {
    // Alpha grows with x, from 80 to 224, and green with y, from 0 to 230, so no two texels are
    // alike and a shifted source shows up in the comparison.
    TestImage img(MakePicture(13, 11, [](int32_t x, int32_t y) {
        return (static_cast<uint32_t>(80 + 12 * x) << 24) | (static_cast<uint32_t>(23 * y) << 8) | 0xFF0000u;
    }));
    // Besides plain parts, the list has sources that overrun the right and bottom edges, start at
    // -2, lie wholly outside at x 13 or have no width, to check that the batch cuts and skips as
    // the single calls do.
    const std::vector<Ember::ImagePart> parts = {
        {2, 2, Rect{0, 0, 5, 3}},    {9, 1, Rect{4, 2, 4, 6}},   {15, 3, Rect{1, 1, 7, 7}},
        {26, 2, Rect{9, 7, 8, 8}},   {36, 2, Rect{-2, 0, 4, 4}}, {44, 2, Rect{13, 0, 2, 2}},
        {2, 20, Rect{0, 0, 13, 11}}, {20, 20, Rect{3, 3, 0, 4}}, {30, 22, Rect{6, 5, 3, 5}},
    };
    // Draws the parts singly, reads the frame, clears it and draws them as a batch. ASSERT_TRUE
    // leaves just the lambda, so a failed read-back ends one comparison and the later ones still
    // run.
    auto compare = [&](Graphics& g, const char* label) {
        SCOPED_TRACE(label);
        window.clearTarget(0, 0, 0, 1);
        for (const Ember::ImagePart& part : parts)
            g.DrawImagePart(&img, part.x, part.y, part.source);
        KPicture single;
        ASSERT_TRUE(window.readBackBuffer(single));
        window.clearTarget(0, 0, 0, 1);
        g.DrawImageParts(&img, parts.data(), parts.size());
        KPicture batch;
        ASSERT_TRUE(window.readBackBuffer(batch));
        EXPECT_GT(testsupport::ExpectSameFrame(single, batch), 150);
    };
    Graphics g;
    compare(g, "plain");
    // State builds up from here: the fractional translation and the tint stay on for the additive
    // and the turned passes too.
    g.TranslateF(0.5f, 1.25f);
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 128, 255, 160});
    compare(g, "translated and tinted");
    g.SetDrawMode(Ember::DRAWMODE_ADDITIVE);
    g.SetClipRect(4, 0, 40, 30);
    compare(g, "additive and clipped");
    KMatrix4 turn;
    // A turn of about 12 degrees with a slight shrink, so the parts no longer line up with the
    // pixel grid.
    turn.m[0] = 0.95f;
    turn.m[1] = -0.2f;
    turn.m[4] = 0.2f;
    turn.m[5] = 0.95f;
    g.SetDrawMode(Ember::DRAWMODE_NORMAL);
    g.ClearClipRect();
    g.PushWorldMatrix(turn);
    compare(g, "turned");
}

TEST_F(GraphicsDraw, RotatedImageTurnsCounterClockwise) {
    // Left half red, right half blue: a quarter turn counter-clockwise puts blue on top.
    TestImage img(MakePicture(8, 8, [](int32_t x, int32_t) { return x < 4 ? kRed : kBlue; }));
    Graphics g;
    // The turn is about the image's centre at (24, 24), so the picture still covers 20 to 27 both
    // ways.
    g.DrawImageRotated(&img, 20, 20, 90, nullptr);
    frame.Expect({{24, 21, kBlue}, {24, 26, kRed}, {21, 21, kBlue}, {30, 24, kBlack}});
}

TEST_F(GraphicsDraw, AdditiveModeAddsAndColorizeTints) {
    TestImage img(testsupport::SolidPicture(4, 4, 0xFF404040u));
    window.clearTarget(0.25f, 0, 0, 1); // 0x40 red everywhere
    Graphics g;
    g.SetDrawMode(Ember::DRAWMODE_ADDITIVE);
    g.DrawImage(&img, 0, 0);
    // Red adds up to 0x40 + 0x40 = 0x80; green and blue start from 0 and stay at 0x40.
    EXPECT_EQ(At(1, 1), 0xFF804040u);
    g.SetDrawMode(Ember::DRAWMODE_NORMAL);
    g.DrawImage(&img, 10, 0);
    frame.Refresh();
    EXPECT_EQ(At(11, 1), 0xFF404040u);

    // Colorize with half alpha: the image blends half over the background.
    TestImage white(testsupport::SolidPicture(4, 4, kWhite));
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 255, 255, 128});
    g.DrawImage(&white, 20, 0);
    frame.Refresh();
    uint32_t p = At(21, 1);
    // Green is measured because the background has none. Its red of 0x40 would lift the blended
    // red above 128.
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 2);
    // Without colorize the colour's alpha is ignored.
    g.SetColorizeImages(false);
    g.DrawImage(&white, 30, 0);
    frame.Refresh();
    EXPECT_EQ(At(31, 1), kWhite);
}

TEST_F(GraphicsDraw, NineSliceKeepsCornersAndSkipsClearTriangles) {
    TestImage img(MakePicture(6, 6, [](int32_t x, int32_t y) {
        return (x < 2 && y < 2) ? kRed : (x >= 4 && y >= 4) ? kGreen : kBlue;
    }));
    Graphics g;
    // The corners keep their 2 × 2 pixels while the blue between them stretches to fill 20 × 12.
    g.DrawImageBox(Rect{10, 10, 20, 12}, &img);
    frame.Expect({{10, 10, kRed}, {11, 11, kRed}, {20, 15, kBlue}, {29, 21, kGreen}, {30, 21, kBlack}});

    frame.Clear();
    Ember::TriVertex clear[1][3] = {
        {{0, 0, 0, 0, 0x00FFFFFF}, {20, 0, 1, 0, 0x00FFFFFF}, {0, 20, 0, 1, 0x00FFFFFF}}};
    g.DrawTrianglesTex(&img, clear, 1);
    EXPECT_EQ(Lit(0, 0, 64, 48), 0);
}

TEST_F(GraphicsDraw, CellsAnimationAndTheWorldMatrix) {
    // Two cells of 4 × 4: red, then blue.
    TestImage sheet(MakePicture(8, 4, [](int32_t x, int32_t) { return x < 4 ? kRed : kBlue; }));
    Graphics g;
    g.DrawImageCel(&sheet, 0, 0, 1, 0);
    g.DrawImageAnim(&sheet, 10, 0, 2); // time 2 shows the first cell
    g.DrawImageCelStretched(&sheet, Rect{20, 0, 8, 2}, 0, 0);
    frame.Expect(
        {{0, 0, kBlue}, {3, 3, kBlue}, {4, 0, kBlack}, {13, 3, kRed}, {27, 1, kRed}, {27, 2, kBlack}});

    // The world matrix moves what follows; popping it restores the identity.
    KMatrix4 shift;
    // Element 3 is the x translation, so the rectangle at x 0 lands at x 30.
    shift.m[3] = 30;
    g.SetColor(Color{0, 255, 0, 255});
    g.PushWorldMatrix(shift);
    g.FillRect(0, 20, 2, 2);
    g.PopWorldMatrix();
    g.FillRect(0, 30, 2, 2);
    frame.Refresh();
    frame.Expect({{30, 20, kGreen}, {0, 20, kBlack}, {0, 30, kGreen}});
}

TEST_F(GraphicsDraw, SingleTriangleIsDrawnEvenWhenItsColoursAreClear) {
    TestImage img(testsupport::SolidPicture(4, 4, kWhite));
    Graphics g;
    const Ember::TriVertex a{0, 0, 0, 0, 0x00FFFFFF}, b{20, 0, 1, 0, 0x00FFFFFF}, c{0, 20, 0, 1, 0x00FFFFFF};
    // The same clear vertices are skipped by DrawTrianglesTex in the nine-slice test; this call
    // draws them, and opaque. (19, 19) lies beyond the slanted edge, where x + y is 20.
    g.DrawTriangleTex(&img, a, b, c);
    EXPECT_EQ(At(2, 2), kWhite);
    EXPECT_EQ(At(19, 19), kBlack);
}

TEST_F(GraphicsDraw, RenderTargetReceivesTheDrawingUntilEnded) {
    TestImage target(16, 16, true);
    TestImage red(testsupport::SolidPicture(4, 4, kRed));
    {
        Graphics onImage(&target);
        EXPECT_EQ(onImage.GetRenderTarget(), &target);
        onImage.ClearClipRect();
        // On an image the full clip is the image's size, not the 64 × 48 of the screen.
        EXPECT_EQ(onImage.GetClipRect(), (Rect{0, 0, 16, 16}));
        onImage.DrawImage(&red, 2, 2);
        // Drawing leaves the image set as the window's target, and it is still set when the screen
        // context starts to draw.
        EXPECT_EQ(window.getRenderTarget(), target.GetTexture());
    }
    Graphics screen;
    screen.DrawImage(&target, 30, 30); // the screen context ends the target first
    EXPECT_EQ(window.getRenderTarget(), nullptr);
    EXPECT_EQ(At(32, 32), kRed);
    EXPECT_EQ(At(31, 31), kBlack);
    Graphics::EndRenderTarget();

    // A target lost with its window is made again when a context is put on it.
    window.close();
    // Closing the window takes the target's contents along but not the image object, which can be
    // put to use again under the new window.
    EXPECT_TRUE(target.GetTexture()->isRenderTargetLost());
    ASSERT_TRUE(window.createOffscreen(64, 48));
    Graphics again(&target);
    EXPECT_FALSE(target.GetTexture()->isRenderTargetLost());
    EXPECT_EQ(target.GetTexture()->getWidth(), 16);
}

} // namespace graphics_test
