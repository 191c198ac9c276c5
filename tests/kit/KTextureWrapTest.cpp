// Repeat and mirror texture addressing, drawn through the texture, the batch's quads and its
// triangles, and read back from the software target.
#include "kit/KTextureWrap.h"
#include "kit/KBatch.h"
#include "kit/KGraphic.h"
#include "kit/KImageEncoder.h"
#include "kit/KWindow.h"

#include "tests/support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

namespace k_texture_wrap_test {

using testsupport::MakePicture;

constexpr uint32_t kBlack = 0xFF000000u;

// 4 × 2 texels, no two alike, so that every tile's orientation shows.
const uint32_t kTexels[2][4] = {{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u},
                                {0xFF800000u, 0xFF008000u, 0xFF000080u, 0xFF808000u}};
constexpr int kTexW = 4, kTexH = 2;

// The texel that source position s (in pixels, possibly outside the picture) shows.
int Fold(double s, int size, int mode) {
    const double cell = std::floor(s / size);
    double local = s - cell * size;
    if (mode == kit::AddressMirror && static_cast<long>(cell) % 2 != 0) local = size - local;
    return std::min(static_cast<int>(std::floor(local)), size - 1);
}

// Axis-aligned draws of whole pixels are copies of the picture: exact to the pixel.
class TextureWrapCopies : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(64, 48)) << window.getLastError();
        KPicture picture = MakePicture(kTexW, kTexH, [](int32_t x, int32_t y) { return kTexels[y][x]; });
        ASSERT_TRUE(texture.makePictureFromArray(picture.pixels.data(), kTexW, kTexH, true));
        texture.setTextureQuality(false);
        texture.setAddressMode(GetParam());
    }
    KWindow window;
    KGraphic texture;
};

// Source (-4, -2)-(7, 5) covers parts of three copies across and four down, drawn at scales 1
// and 3 and mirrored on the screen: every pixel shows the texel the address mode folds its
// source position into.
TEST_P(TextureWrapCopies, EveryPixelShowsTheFoldedTexel) {
    const int mode = GetParam();
    for (int scale : {1, 3, -2}) {
        window.clearTarget(0, 0, 0, 1);
        const float sx1 = -4, sy1 = -2, sx2 = 7, sy2 = 5;
        const float w = (sx2 - sx1) * scale, h = (sy2 - sy1) * scale;
        const float ox = scale > 0 ? 2 : 2 - w, oy = 3;
        const float src[8] = {sx1, sy1, sx2, sy1, sx2, sy2, sx1, sy2};
        // A negative scale mirrors the quad across on the screen.
        const float dst[8] = {ox, oy, ox + w, oy, ox + w, oy + std::fabs(h), ox, oy + std::fabs(h)};
        texture.blitArbitraryQuad(src, dst);
        KPicture frame;
        ASSERT_TRUE(window.readBackBuffer(frame));
        const int aw = static_cast<int>(std::fabs(w)), ah = static_cast<int>(std::fabs(h)),
                  a = std::abs(scale);
        const int left = static_cast<int>(std::fmin(ox, ox + w));
        int wrong = 0;
        for (int y = 0; y < ah; ++y)
            for (int x = 0; x < aw; ++x) {
                const int sourceX = scale > 0 ? x : aw - 1 - x;
                const double su = sx1 + (sourceX + 0.5) / a, sv = sy1 + (y + 0.5) / a;
                const uint32_t want = kTexels[Fold(sv, kTexH, mode)][Fold(su, kTexW, mode)];
                const uint32_t got = frame.pixels[static_cast<size_t>(y + oy) * frame.width + x + left];
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << "scale " << scale << " pixel " << x << "," << y << ": " << std::hex
                                  << got << " instead of " << want;
            }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
        // Nothing beside or below the quad.
        EXPECT_EQ(frame.pixels[static_cast<size_t>(oy) * frame.width + left + aw], kBlack);
        EXPECT_EQ(frame.pixels[static_cast<size_t>(oy + ah) * frame.width + left], kBlack);
    }
}

INSTANTIATE_TEST_SUITE_P(Kit, TextureWrapCopies, ::testing::Values(kit::AddressRepeat, kit::AddressMirror),
                         [](const auto& info) { return std::string(info.param == 1 ? "Repeat" : "Mirror"); });

// Turned quads and the batch's quads and triangles go through the renderer's triangles, which
// on the software renderer sample the texture only roughly; so the picture here is four 4 × 4
// quadrants, and the centre of every quadrant of every copy is checked.
const uint32_t kQuadrants[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFF00u}};

enum class Path { TurnedTexture, BatchQuad, BatchTriangles };

struct GeometryCase {
    const char* name;
    int mode;
    Path path;
};

class TextureWrapGeometry : public ::testing::TestWithParam<GeometryCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(64, 48)) << window.getLastError();
        window.clearTarget(0, 0, 0, 1);
        KPicture picture = MakePicture(8, 8, [](int32_t x, int32_t y) { return kQuadrants[y / 4][x / 4]; });
        ASSERT_TRUE(texture.makePictureFromArray(picture.pixels.data(), 8, 8, true));
        texture.setTextureQuality(false);
        texture.setAddressMode(GetParam().mode);
    }
    KWindow window;
    KGraphic texture;
    KBatch batch;
};

TEST_P(TextureWrapGeometry, EveryCopyShowsItsQuadrantsInPlace) {
    const GeometryCase& c = GetParam();
    // Screen position of source position (su, sv): two pixels per texel; the turned quad runs
    // the source's x down the screen and its y from right to left.
    const bool turned = c.path == Path::TurnedTexture;
    auto screen = [&](double su, double sv, double& x, double& y) {
        x = turned ? 40 - 2 * sv : 8 + 2 * (su + 8);
        y = turned ? 16 + 2 * su : 2 * (sv + 8);
    };
    const float s1 = -8, s2 = 16;
    const float src[8] = {s1, s1, s2, s1, s2, s2, s1, s2};
    float dst[8];
    for (int i = 0; i < 4; ++i) {
        double x, y;
        screen(src[2 * i], src[2 * i + 1], x, y);
        dst[2 * i] = static_cast<float>(x);
        dst[2 * i + 1] = static_cast<float>(y);
    }
    switch (c.path) {
    case Path::TurnedTexture:
        texture.blitArbitraryQuad(src, dst);
        break;
    case Path::BatchQuad:
        batch.beginBatch(&texture);
        batch.blitArbitraryQuad(src, dst);
        batch.endBatch();
        break;
    case Path::BatchTriangles: {
        auto corner = [&](int i) {
            return KBatchVertex{dst[2 * i], dst[2 * i + 1], src[2 * i], src[2 * i + 1]};
        };
        batch.beginBatch(&texture);
        batch.blitTriangle(corner(0), corner(1), corner(2));
        batch.blitTriangle(corner(0), corner(2), corner(3));
        batch.endBatch();
        break;
    }
    }
    KPicture frame;
    ASSERT_TRUE(window.readBackBuffer(frame));
    for (int copyY = -1; copyY <= 1; ++copyY)
        for (int copyX = -1; copyX <= 1; ++copyX)
            for (int qy = 0; qy < 2; ++qy)
                for (int qx = 0; qx < 2; ++qx) {
                    double x, y;
                    screen(copyX * 8 + qx * 4 + 2.25, copyY * 8 + qy * 4 + 2.25, x, y);
                    const bool mirror = c.mode == kit::AddressMirror;
                    const int wantX = mirror && (copyX & 1) ? 1 - qx : qx;
                    const int wantY = mirror && (copyY & 1) ? 1 - qy : qy;
                    EXPECT_EQ(frame.pixels[static_cast<size_t>(y) * frame.width + static_cast<size_t>(x)],
                              kQuadrants[wantY][wantX])
                        << "copy " << copyX << "," << copyY << " quadrant " << qx << "," << qy;
                }
}

INSTANTIATE_TEST_SUITE_P(
    Kit, TextureWrapGeometry,
    ::testing::Values(GeometryCase{"RepeatTurned", kit::AddressRepeat, Path::TurnedTexture},
                      GeometryCase{"MirrorTurned", kit::AddressMirror, Path::TurnedTexture},
                      GeometryCase{"RepeatBatchQuad", kit::AddressRepeat, Path::BatchQuad},
                      GeometryCase{"MirrorBatchQuad", kit::AddressMirror, Path::BatchQuad},
                      GeometryCase{"RepeatBatchTriangles", kit::AddressRepeat, Path::BatchTriangles},
                      GeometryCase{"MirrorBatchTriangles", kit::AddressMirror, Path::BatchTriangles}),
    [](const auto& info) { return std::string(info.param.name); });

// The triangles of a list that cover any area (the cutter keeps its pieces apart with empty ones).
std::vector<SDL_Vertex> Solid(const std::vector<SDL_Vertex>& list) {
    std::vector<SDL_Vertex> solid;
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        const SDL_FPoint a = list[i].position, b = list[i + 1].position, c = list[i + 2].position;
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) != 0)
            solid.insert(solid.end(), &list[i], &list[i + 3]);
    }
    return solid;
}

// Sources inside the picture are not cut, pieces keep to one copy each, and draws over
// absurdly many copies are clamped instead.
TEST(TextureWrapPieces, CutsOnlyWhatRunsPastTheEdges) {
    const SDL_Vertex inside[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                  {{4, 0}, {255, 255, 255, 255}, {4, 0}},
                                  {{4, 2}, {255, 255, 255, 255}, {4, 2}}};
    const float uvInside[6] = {0, 0, 4, 0, 4, 2};
    const float uvPast[6] = {0, 0, 4.5f, 0, 4, 2};
    EXPECT_FALSE(kit::RunsPastPicture(uvInside, 3, 4, 2));
    EXPECT_TRUE(kit::RunsPastPicture(uvPast, 3, 4, 2));

    std::vector<SDL_Vertex> out;
    kit::AppendWrappedTriangle(inside, 4, 2, kit::AddressRepeat, out);
    out = Solid(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[1].tex_coord.x, 1.0f);

    // A triangle over 3 × 1 copies becomes pieces whose texture positions all lie in 0..1, whose
    // areas add up to the triangle's, and whose colours are interpolated from the corners.
    const SDL_Vertex wide[3] = {{{0, 0}, {0, 0, 0, 255}, {0, 0}},
                                {{12, 0}, {240, 0, 0, 255}, {12, 0}},
                                {{12, 2}, {240, 0, 0, 255}, {12, 2}}};
    out.clear();
    kit::AppendWrappedTriangle(wide, 4, 2, kit::AddressMirror, out);
    out = Solid(out);
    EXPECT_GE(out.size(), 9u);
    double area = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        const SDL_FPoint a = out[i].position, b = out[i + 1].position, c = out[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, 12.0, 1e-4);
    for (const SDL_Vertex& v : out) {
        EXPECT_GE(v.tex_coord.x, 0.0f);
        EXPECT_LE(v.tex_coord.x, 1.0f);
        EXPECT_NEAR(v.color.r, v.position.x * 20, 1.0);
    }

    const SDL_Vertex huge[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                {{8, 0}, {255, 255, 255, 255}, {1e6f, 0}},
                                {{8, 8}, {255, 255, 255, 255}, {1e6f, 1e6f}}};
    out.clear();
    kit::AppendWrappedTriangle(huge, 4, 2, kit::AddressRepeat, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[2].tex_coord.y, 1.0f);
}

// A picture a player would see: a tile repeated and mirrored over the target, saved for a look.
TEST(TextureWrapPicture, RepeatAndMirrorSideBySide) {
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(160, 64));
    window.clearTarget(0.1f, 0.1f, 0.1f, 1);
    KPicture tile = MakePicture(16, 16, [](int32_t x, int32_t y) {
        if (x < 4 && y < 4) return 0xFFFFFFFFu;
        return 0xFF000000u | (static_cast<uint32_t>(x * 16) << 16) | (static_cast<uint32_t>(y * 16) << 8) |
               0x40u;
    });
    KGraphic repeat, mirror;
    ASSERT_TRUE(repeat.makePictureFromArray(tile.pixels.data(), 16, 16, true));
    ASSERT_TRUE(mirror.makePictureFromArray(tile.pixels.data(), 16, 16, true));
    repeat.setAddressMode(kit::AddressRepeat);
    mirror.setAddressMode(kit::AddressMirror);
    repeat.setTextureQuality(false);
    mirror.setTextureQuality(false);
    repeat.blitRect(-16, -16, 48, 48, 8, 0);
    mirror.blitRect(-16, -16, 48, 48, 88, 0);
    KPicture frame;
    ASSERT_TRUE(window.readBackBuffer(frame));
    std::string png;
    ASSERT_TRUE(kit::EncodePng(frame, false, png));
    std::ofstream(::testing::TempDir() + "kaldoran_wrap_modes.png", std::ios::binary) << png;
    // The white corner of the tile: every copy under repeat, and met in pairs under mirror.
    EXPECT_EQ(frame.pixels[0 * 160 + 8], 0xFFFFFFFFu);
    EXPECT_EQ(frame.pixels[16 * 160 + 8 + 16], 0xFFFFFFFFu);
    EXPECT_EQ(frame.pixels[15 * 160 + 88 + 15], 0xFFFFFFFFu);
    EXPECT_EQ(frame.pixels[16 * 160 + 88 + 16], 0xFFFFFFFFu);
    EXPECT_NE(frame.pixels[16 * 160 + 88 + 8], 0xFFFFFFFFu);
}

} // namespace k_texture_wrap_test
