/*
 * Draws pictures, fills, lines and batches into small windows, reads the frame back and compares
 * chosen pixels, or whole frames, with what the drawing should give. The graphics are never handed
 * a window: they reach the device through the current one, so a window has to exist before a
 * texture can be made. In the fixture tests the order is clear, draw, then read, and the first
 * read keeps a copy of the frame that later reads share. The tests outside the fixture cover
 * window creation, the load modes, and graphics that outlive their window.
 */
#include "kit/KGraphic.h"
#include "kit/KBatch.h"
#include "kit/KWindow.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace k_graphic_test {

using testsupport::MakePicture;
using testsupport::SolidPicture;

// Pixels are 0xAARRGGBB, the layout that both the source pictures and the read-back frame use.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

// Shift 16 gives red, 8 green and 0 blue; the result is 0 to 255, as an int so that EXPECT_NEAR
// can take differences below zero.
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// Draws into a 64 × 48 software target cleared to opaque black.
class KGraphicDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(64, 48)) << window.getLastError();
        window.clearTarget(0, 0, 0, 1);
    }
    // The window is read back only while frame is empty, and later calls answer from that copy. A
    // test that draws again after a call must run frame.clear() first, or it checks the old
    // picture.
    uint32_t At(int x, int y) {
        if (frame.empty()) {
            EXPECT_TRUE(window.readBackBuffer(frame));
        }
        return frame.pixels[static_cast<size_t>(y) * frame.width + x];
    }
    // A failed upload is recorded as a test failure but the graphic is still returned, so the test
    // goes on. The textures are locals of the test bodies and therefore go before the fixture's
    // window does.
    std::unique_ptr<KGraphic> Texture(const KPicture& p, bool alpha = true) {
        auto t = std::make_unique<KGraphic>();
        EXPECT_TRUE(t->makePictureFromArray(p.pixels.data(), p.width, p.height, alpha)) << t->getLastError();
        return t;
    }
    KWindow window;
    KPicture frame;
};

TEST(KWindowChain, DirectKindsAreNotAvailableAndOpenGlFallsBackHeadless) {
    // With SDL's dummy driver there is no real display, so the K_OPENGL window below has to end up
    // on the renderer named "software".
    testsupport::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    for (int kind : {K_DIRECTX9, K_DIRECTX8}) {
        KWindow w(kind);
        EXPECT_FALSE(w.createGameWindow(64, 48, 32, true, "Kaldoran"));
        EXPECT_EQ(w.getLastError(), "not available");
        EXPECT_FALSE(w.isOpen());
    }
    KWindow w(K_OPENGL);
    w.setAspectCorrection(true);
    ASSERT_TRUE(w.createGameWindow(64, 48, 32, true, "Kaldoran", false)) << w.getLastError();
    EXPECT_EQ(w.getRendererName(), "software");
    EXPECT_EQ(KWindow::getCurrent(), &w);
    w.clearTarget(0, 1, 0, 1);
    KPicture back;
    ASSERT_TRUE(w.readBackBuffer(back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 48);
    // clearTarget takes red, green, blue, alpha from 0 to 1, so (0, 1, 0, 1) reads back as opaque
    // green.
    EXPECT_EQ(back.pixels[0], 0xFF00FF00u);
    w.flipBackBuffer();
    w.close();
    EXPECT_EQ(KWindow::getCurrent(), nullptr);
}

TEST_F(KGraphicDraw, BlitPlacesThePictureAndLeavesTheRest) {
    auto t = Texture(MakePicture(4, 2, [](int32_t x, int32_t) { return x < 2 ? kRed : kBlue; }));
    // The 4 × 2 picture covers x 10 to 13 and y 20 to 21; the black checks sit one pixel past its
    // right, bottom and left edges.
    t->blitRect(0, 0, 4, 2, 10, 20);
    EXPECT_EQ(At(10, 20), kRed);
    EXPECT_EQ(At(11, 21), kRed);
    EXPECT_EQ(At(12, 20), kBlue);
    EXPECT_EQ(At(13, 21), kBlue);
    EXPECT_EQ(At(14, 20), kBlack);
    EXPECT_EQ(At(10, 22), kBlack);
    EXPECT_EQ(At(9, 20), kBlack);
}

TEST_F(KGraphicDraw, BlitColourAlphaAndAdditiveBlending) {
    auto white = Texture(SolidPicture(4, 4, kWhite));
    // The blit colour multiplies the picture: white becomes red at half alpha, and over black that
    // is 255 × 0.5, about 128. The tolerance of 2 leaves room for rounding.
    white->setBlitColor(1, 0, 0, 0.5f);
    white->blitRect(0, 0, 4, 4, 0, 0);
    uint32_t p = At(1, 1);
    EXPECT_NEAR(Channel(p, 16), 128, 2);
    EXPECT_EQ(Channel(p, 8), 0);

    frame.clear();
    // A quarter of 255 is about 0x40, and adding the grey picture's 0x40 gives 0x80. Pixel (8, 8)
    // lies outside the 4 × 4 picture and keeps the background's 0x40.
    window.clearTarget(0.25f, 0.25f, 0.25f, 1);
    auto grey = Texture(SolidPicture(4, 4, 0xFF404040u));
    grey->setAlphaMode(KAlphaMode::Additive);
    grey->blitRect(0, 0, 4, 4, 0, 0);
    EXPECT_NEAR(Channel(At(2, 2), 0), 0x80, 2);
    EXPECT_NEAR(Channel(At(8, 8), 0), 0x40, 2);

    // Per-pixel alpha: a half-transparent picture over black.
    frame.clear();
    window.clearTarget(0, 0, 0, 1);
    auto half = Texture(SolidPicture(4, 4, 0x80FFFFFFu));
    half->blitRect(0, 0, 4, 4, 0, 0);
    EXPECT_NEAR(Channel(At(1, 1), 8), 128, 2);
}

TEST_F(KGraphicDraw, QuadCornersMirrorAndTurnThePicture) {
    // Left half red, right half blue, drawn mirrored: blue comes first.
    auto t = Texture(MakePicture(8, 8, [](int32_t x, int32_t) { return x < 4 ? kRed : kBlue; }));
    t->setTextureQuality(false);
    // Corners are x, y pairs in the order top-left, top-right, bottom-right, bottom-left of the
    // picture; each source corner goes to the destination corner at the same index.
    const float src[8] = {0, 0, 8, 0, 8, 8, 0, 8};
    const float mirrored[8] = {8, 0, 0, 0, 0, 8, 8, 8};
    t->blitArbitraryQuad(src, mirrored);
    EXPECT_EQ(At(1, 4), kBlue);
    EXPECT_EQ(At(6, 4), kRed);

    // A quarter turn (general geometry): the picture's left edge lands at the top.
    frame.clear();
    window.clearTarget(0, 0, 0, 1);
    // Source x runs up the screen here, from y = 24 to y = 8. Row 20 has its centre at 20.5 and
    // takes source x 3.5, which is red; row 11 takes 12.5, which is blue.
    const float turned[8] = {40, 24, 40, 8, 56, 8, 56, 24}; // 16 × 16, source top-left at (40, 24)
    auto big = Texture(MakePicture(16, 16, [](int32_t x, int32_t) { return x < 8 ? kRed : kBlue; }));
    big->setTextureQuality(false);
    const float bigSrc[8] = {0, 0, 16, 0, 16, 16, 0, 16};
    big->blitArbitraryQuad(bigSrc, turned);
    EXPECT_EQ(At(48, 20), kRed);
    EXPECT_EQ(At(48, 11), kBlue);
    EXPECT_EQ(At(30, 11), kBlack);
}

TEST_F(KGraphicDraw, FilteringNearestKeepsEdgesLinearBlends) {
    KPicture twoPixels = MakePicture(2, 1, [](int32_t x, int32_t) { return x == 0 ? kBlack : kWhite; });
    for (bool linear : {false, true}) {
        frame.clear();
        window.clearTarget(0, 0, 0, 1);
        auto t = Texture(twoPixels);
        t->setTextureQuality(linear);
        const float src[8] = {0, 0, 2, 0, 2, 1, 0, 1};
        // Two pixels stretched to 16 make each 8 wide. Screen pixel 6 has its centre at 6.5, which
        // is source x 0.81: nearest takes the black pixel, while linear is about 0.31 of the way
        // from black to white, near 80. Pixel 8 falls in the white half.
        const float dst[8] = {0, 0, 16, 0, 16, 4, 0, 4};
        t->blitArbitraryQuad(src, dst);
        int middle = Channel(At(8, 1), 0);
        int left = Channel(At(6, 1), 0);
        if (linear) {
            EXPECT_GT(left, 20) << "linear filtering should blend across the edge";
        } else {
            EXPECT_EQ(left, 0);
            EXPECT_EQ(middle, 255);
        }
    }
}

TEST_F(KGraphicDraw, ClipAndWorldMatrixApply) {
    auto t = Texture(SolidPicture(10, 10, kRed));
    window.setClipRect(0, 0, 5, 48);
    t->blitRect(0, 0, 10, 10, 0, 0);
    EXPECT_EQ(At(4, 4), kRed);
    EXPECT_EQ(At(5, 4), kBlack);

    frame.clear();
    // The clip belongs to the window and outlasts the blit; left in place, it would cut away the
    // moved picture, which starts at x = 20.
    window.clearClipRect();
    window.clearTarget(0, 0, 0, 1);
    KMatrix4 move;
    // Entries 3 and 7 are the x and y shifts. Only these are set, so the test relies on a new
    // KMatrix4 being the identity. The picture then covers x 20 to 29 and y 10 to 19.
    move.m[3] = 20;
    move.m[7] = 10;
    window.setWorldMatrix(move);
    t->blitRect(0, 0, 10, 10, 0, 0);
    window.setWorldMatrix(KMatrix4::identity());
    EXPECT_EQ(At(2, 2), kBlack);
    EXPECT_EQ(At(22, 12), kRed);
    EXPECT_EQ(At(29, 19), kRed);
    EXPECT_EQ(At(30, 20), kBlack);
}

// Every pixel of a batch of rectangles equals what one quad per rectangle draws: plain copies,
// stretched, flipped, fractional and out-of-picture sources, under a world matrix and with a
// repeating address mode (the cases that leave the plain copy).
TEST_F(KGraphicDraw, RectBatchesDrawAsTheirQuadsWould) {
    // Alpha changes with the column (60 to 225) and green with the row (0 to 180), so a sample
    // from the wrong column or row changes the result.
    auto t = Texture(MakePicture(12, 10, [](int32_t x, int32_t y) {
        return (static_cast<uint32_t>(60 + 15 * x) << 24) | (static_cast<uint32_t>(20 * y) << 8) | 0xFF0000u;
    }));
    const std::vector<KRectBlit> blits = {
        {0, 0, 5, 3, 2, 2, 7, 5},                 // unscaled
        {3, 2, 4, 4, 10.5f, 3.25f, 14.5f, 7.25f}, // between pixels
        {1, 1, 6, 6, 20, 2, 32, 14},              // stretched
        {0, 0, 4, 4, 40, 10, 36, 6},              // flipped both ways
        {8, 6, 8, 8, 2, 20, 10, 28},              // past the picture's edge
        {-2, 0, 4, 4, 14, 20, 18, 24},            // before it
        {2, 2, 0, 3, 24, 20, 26, 23},             // nothing to take
        {0, 0, 12, 10, 44, 30, 56, 40},           // the whole picture
    };
    // Draws the list once as quads and once as a batch, from the same cleared background and with
    // whatever state t and the window have at the call. It reads into its own pictures, so the
    // fixture's cached frame plays no part.
    auto drawBoth = [&](const char* label) {
        SCOPED_TRACE(label);
        window.clearTarget(0, 0, 0, 1);
        for (const KRectBlit& b : blits) {
            // A source is a corner and a size, a destination two corners. The stretched entry
            // takes 1 to 7 in the picture and draws it from 20 to 32, twice as wide.
            const float sx2 = static_cast<float>(b.sx + b.sw), sy2 = static_cast<float>(b.sy + b.sh);
            const float src[8] = {float(b.sx), float(b.sy), sx2, float(b.sy), sx2, sy2, float(b.sx), sy2};
            const float dst[8] = {b.x1, b.y1, b.x2, b.y1, b.x2, b.y2, b.x1, b.y2};
            t->blitArbitraryQuad(src, dst);
        }
        KPicture quads;
        ASSERT_TRUE(window.readBackBuffer(quads));
        window.clearTarget(0, 0, 0, 1);
        t->blitRects(blits.data(), blits.size());
        KPicture batch;
        ASSERT_TRUE(window.readBackBuffer(batch));
        EXPECT_GT(testsupport::ExpectSameFrame(quads, batch), 300);
    };
    // State carries over between the rounds: this colour holds for all four, and nearest filtering
    // from the second on. Alpha and address modes are put back before the turned round.
    t->setBlitColor(1, 0.5f, 1, 0.75f);
    drawBoth("plain");
    t->setTextureQuality(false);
    t->setAlphaMode(KAlphaMode::Additive);
    drawBoth("nearest, additive");
    t->setAlphaMode(KAlphaMode::Normal);
    t->setAddressMode(1);
    drawBoth("repeating");
    t->setAddressMode(0);
    // Maps x to 0.9x - 0.3y + 4 and y to 0.3x + 0.9y, so (44, 30) lands at (34.6, 40.2) and the
    // rectangles are no longer aligned with the pixels.
    KMatrix4 turn;
    turn.m[0] = 0.9f;
    turn.m[1] = -0.3f;
    turn.m[4] = 0.3f;
    turn.m[5] = 0.9f;
    turn.m[3] = 4;
    window.setWorldMatrix(turn);
    drawBoth("turned");
    window.setWorldMatrix(KMatrix4::identity());
}

// Part of a picture replaced on the device; the rest stays.
TEST_F(KGraphicDraw, PictureRectUpdatesReplaceOnlyThatPart) {
    auto t = Texture(SolidPicture(8, 6, kRed));
    const std::vector<uint32_t> blue(3 * 2, kBlue);
    // The last argument is the row length in pixels. Columns 4 to 6 fit a width of 8; the next
    // call would reach column 8 and must be refused whole, not trimmed, which the red check at (7,
    // 2) shows.
    EXPECT_TRUE(t->updatePictureRect(4, 1, 3, 2, blue.data(), 3));
    EXPECT_FALSE(t->updatePictureRect(6, 1, 3, 2, blue.data(), 3)); // past the right edge
    EXPECT_FALSE(t->updatePictureRect(-1, 0, 3, 2, blue.data(), 3));
    EXPECT_FALSE(t->updatePictureRect(0, 0, 3, 2, blue.data(), 2)); // rows overlap
    KGraphic none;
    EXPECT_FALSE(none.updatePictureRect(0, 0, 1, 1, blue.data(), 1));
    t->blitRect(0, 0, 8, 6, 0, 0);
    EXPECT_EQ(At(3, 1), kRed);
    EXPECT_EQ(At(4, 1), kBlue);
    EXPECT_EQ(At(6, 2), kBlue);
    EXPECT_EQ(At(7, 2), kRed);
    EXPECT_EQ(At(4, 3), kRed);
    EXPECT_EQ(At(4, 0), kRed);
}

TEST_F(KGraphicDraw, LinesAndFills) {
    KGraphic pen;
    // fillRect takes two corners and leaves out the right and bottom ones: x 2 to 5 and y 2 to 4
    // are filled.
    pen.fillRect(2, 2, 6, 5, 0, 1, 0, 1);
    pen.drawLine(10, 30, 40, 30, 1, 1, 1, 1);
    EXPECT_EQ(At(2, 2), 0xFF00FF00u);
    EXPECT_EQ(At(5, 4), 0xFF00FF00u);
    EXPECT_EQ(At(6, 4), kBlack);
    EXPECT_EQ(At(5, 5), kBlack);
    EXPECT_EQ(At(20, 30), kWhite);
    EXPECT_EQ(At(20, 31), kBlack);
    // Only an opaque colour in the normal mode replaces what lies below it.
    pen.fillRect(2, 2, 4, 5, 1, 0, 0, 0.5f);
    pen.setAlphaMode(KAlphaMode::Additive);
    // The window is not cleared in between, so both fills lie on the green rectangle: half red
    // over its left part gives about 128 of each colour, and red added to its right part gives
    // yellow.
    pen.fillRect(4, 2, 6, 5, 1, 0, 0, 1);
    frame.clear();
    const uint32_t halfRed = At(2, 2);
    EXPECT_NEAR(static_cast<int>((halfRed >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>((halfRed >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(At(4, 2), 0xFFFFFF00u);
}

TEST_F(KGraphicDraw, RenderTargetCollectsDrawingAndIsDrawnLikeAPicture) {
    KGraphic target;
    ASSERT_TRUE(target.makeRenderTarget(8, 8));
    EXPECT_TRUE(target.isRenderTarget());
    EXPECT_FALSE(target.isRenderTargetLost());
    // Until endRenderToTarget, drawing goes to the target instead of the window, so the target
    // must be ended before it is blitted into the frame.
    ASSERT_TRUE(target.beginRenderToTarget());
    EXPECT_EQ(window.getRenderTarget(), &target);
    KGraphic pen;
    pen.fillRect(0, 0, 4, 8, 1, 0, 0, 1);
    target.endRenderToTarget();
    EXPECT_EQ(window.getRenderTarget(), nullptr);
    target.blitRect(0, 0, 8, 8, 30, 30);
    // Target columns 0 to 3 were filled, which puts red at x 30 to 33; x = 36 shows column 6.
    EXPECT_EQ(At(31, 31), kRed);
    // The untouched half of the target is transparent.
    EXPECT_EQ(At(36, 31), kBlack);
}

TEST_F(KGraphicDraw, BatchTrianglesCarryVertexColours) {
    auto t = Texture(SolidPicture(4, 4, kWhite));
    KBatch batch(6);
    batch.beginBatch(t.get());
    // A vertex holds a position, a place in the picture in pixels, and a colour that multiplies
    // the white texture. The two triangles share the diagonal of a 16 × 16 square, and (10, 4) and
    // (4, 10) check one each.
    KBatchVertex a{0, 0, 0, 0, 1, 0, 0}, b{16, 0, 4, 0, 1, 0, 0}, c{16, 16, 4, 4, 1, 0, 0},
        d{0, 16, 0, 4, 1, 0, 0};
    batch.blitTriangle(a, b, c);
    batch.blitTriangle(a, c, d); // beyond the capacity of 6: the batch flushes on its own
    t->setBlitColor(1, 1, 1, 1);
    const float src[8] = {0, 0, 4, 0, 4, 4, 0, 4};
    const float dst[8] = {20, 0, 28, 0, 28, 8, 20, 8};
    batch.blitArbitraryQuad(src, dst);
    batch.endBatch();
    EXPECT_EQ(At(10, 4), kRed);
    EXPECT_EQ(At(4, 10), kRed);
    EXPECT_EQ(At(24, 4), kWhite);
    EXPECT_EQ(At(40, 40), kBlack);
}

TEST(KGraphicLife, LoadModesAndTheDevice) {
    std::string png = testsupport::PngBytes(SolidPicture(3, 2, kRed));
    const auto* bytes = reinterpret_cast<const uint8_t*>(png.data());
    // Declared before the window, so it is destroyed after it, while direct goes before it; both
    // orders have to work.
    KGraphic t;
    // No window: decoding works, the device part waits.
    ASSERT_EQ(KWindow::getCurrent(), nullptr);
    ASSERT_TRUE(t.loadPictureFromPtr("a.png", bytes, png.size(), true, 1));
    EXPECT_EQ(t.getWidth(), 3.0f);
    EXPECT_EQ(t.getHeight(), 2.0f);
    EXPECT_TRUE(t.hasKeptPicture());
    // Mode 1 decodes and keeps the picture, and mode 2 moves it to the device. With no window mode
    // 2 fails and must not drop the kept picture, since the load below depends on it.
    EXPECT_FALSE(t.loadPictureFromPtr("a.png", bytes, png.size(), true, 2));
    EXPECT_TRUE(t.hasKeptPicture());

    KWindow window;
    ASSERT_TRUE(window.createOffscreen(8, 8));
    // No bytes are needed because the picture kept by mode 1 is used up here.
    EXPECT_TRUE(t.loadPictureFromPtr("a.png", nullptr, 0, true, 2));
    EXPECT_TRUE(t.isOnDevice());
    EXPECT_FALSE(t.hasKeptPicture());
    // Mode 2 with nothing kept decodes the bytes again.
    EXPECT_TRUE(t.loadPictureFromPtr("a.png", bytes, png.size(), true, 2));
    KGraphic direct;
    // Mode 0 decodes and uploads in one call.
    EXPECT_TRUE(direct.loadPictureFromPtr("a.png", bytes, png.size(), false, 0));
    EXPECT_TRUE(direct.isOnDevice());
}

TEST(KGraphicLife, TexturesBecomeInertWhenTheirWindowCloses) {
    auto window = std::make_unique<KWindow>();
    ASSERT_TRUE(window->createOffscreen(16, 16));
    KPicture p = SolidPicture(4, 4, kRed);
    auto early = std::make_unique<KGraphic>();
    ASSERT_TRUE(early->makePictureFromArray(p.pixels.data(), 4, 4, true));
    KGraphic late, target;
    ASSERT_TRUE(late.makePictureFromArray(p.pixels.data(), 4, 4, true));
    ASSERT_TRUE(target.makeRenderTarget(4, 4));
    // The target is left open on purpose, so that the window closes in the middle of rendering to
    // it.
    ASSERT_TRUE(target.beginRenderToTarget());
    early.reset(); // released before its renderer
    window.reset();
    EXPECT_FALSE(late.isOnDevice());
    EXPECT_TRUE(target.isRenderTargetLost());
    EXPECT_FALSE(target.beginRenderToTarget());
    // Nothing is checked from here on: with the window gone, these calls must simply return,
    // including the end of the rendering begun above and a batch on a dead texture.
    late.blitRect(0, 0, 4, 4, 0, 0);
    late.drawLine(0, 0, 4, 4, 1, 1, 1, 1);
    target.endRenderToTarget();
    KBatch batch;
    batch.beginBatch(&late);
    batch.blitTriangle({}, {}, {});
    batch.endBatch();
}

} // namespace k_graphic_test
