// The light a hint lays over a box of the picture: what is drawn there lit in its own shape, never
// a panel over the whole box, and still a plain change of a third of the box while it is only a
// third faded in, however small the thing in it.
#include "tools/content/HintLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace hint_light_test {

using contentgen::Canvas;
using contentgen::kHintLightMargin;
using contentgen::Rgb;

constexpr uint32_t kSand = Rgb(214, 192, 150);
constexpr uint32_t kCave = Rgb(40, 34, 30);
constexpr uint32_t kClothes = Rgb(96, 110, 60);
constexpr uint32_t kStone = Rgb(200, 200, 196);

// A box of `w` × `h` with the margin round it: the ground everywhere, and a disc drawn on it.
struct Place {
    Canvas scene;
    Canvas drawn;
};

Place DiscIn(int w, int h, uint32_t ground, uint32_t thing, double cx, double cy, double r) {
    const int m = kHintLightMargin;
    Place p{Canvas(w + 2 * m, h + 2 * m, ground), Canvas(w + 2 * m, h + 2 * m, 0)};
    p.drawn.FillCircle(cx + m, cy + m, r, thing);
    p.scene.Draw(p.drawn, 0, 0);
    return p;
}

// As the hint player tells a change it can see.
bool Seen(uint32_t a, uint32_t b) {
    const int ar = (a >> 16) & 0xFF, ag = (a >> 8) & 0xFF, ab = a & 0xFF;
    const int br = (b >> 16) & 0xFF, bg = (b >> 8) & 0xFF, bb = b & 0xFF;
    const int luminance = std::abs((299 * (ar - br) + 587 * (ag - bg) + 114 * (ab - bb)) / 1000);
    return luminance >= 32 || std::max({std::abs(ar - br), std::abs(ag - bg), std::abs(ab - bb)}) >= 52;
}

// The share of the box that changes plainly with the light laid over it at `alpha`.
double ChangedShare(const Place& p, const Canvas& light, double alpha) {
    const int m = kHintLightMargin;
    int changed = 0, all = 0;
    for (int y = m; y < p.scene.height() - m; ++y)
        for (int x = m; x < p.scene.width() - m; ++x, ++all) {
            Canvas seen(1, 1, p.scene.at(x, y));
            seen.Blend(0, 0, light.at(x, y), alpha);
            if (Seen(seen.at(0, 0), p.scene.at(x, y))) ++changed;
        }
    return static_cast<double>(changed) / all;
}

uint32_t Alpha(uint32_t c) {
    return c >> 24;
}

TEST(HintLitPlace, LightsTheFigureInItsOwnShapeAndLeavesTheBoxCornersAlone) {
    const int m = kHintLightMargin;
    const Place p = DiscIn(160, 160, kSand, kClothes, 80, 80, 50);
    const std::optional<Canvas> light = contentgen::HintLitPlace(p.scene, p.drawn);
    ASSERT_TRUE(light.has_value());
    ASSERT_EQ(light->width(), p.scene.width());
    EXPECT_GT(Alpha(light->at(80 + m, 80 + m)), 0u) << "the figure itself is lit";
    EXPECT_LT(Alpha(light->at(80 + m, 80 + m)), 255u) << "and still shows through its light";
    for (auto [x, y] : {std::pair{1, 1}, {158, 1}, {1, 158}, {158, 158}})
        EXPECT_EQ(Alpha(light->at(x + m, y + m)), 0u)
            << "a corner of the box far from the figure: " << x << "," << y;
    // The edge traces the figure's outline, just outside it.
    EXPECT_EQ(light->at(80 + m, 80 - 52 + m), contentgen::Rgb(255, 238, 255));
}

struct SmallThing {
    const char* name;
    uint32_t ground;
    uint32_t thing;
    double radius;
};

class HintLitPlaceShare : public ::testing::TestWithParam<SmallThing> {};

TEST_P(HintLitPlaceShare, AThirdOfTheBoxChangesPlainlyWhileTheLightIsAThirdIn) {
    const SmallThing& c = GetParam();
    const Place p = DiscIn(240, 200, c.ground, c.thing, 120, 110, c.radius);
    const std::optional<Canvas> light = contentgen::HintLitPlace(p.scene, p.drawn);
    ASSERT_TRUE(light.has_value());
    EXPECT_GE(ChangedShare(p, *light, 0.35), 1.0 / 3.0);
}

INSTANTIATE_TEST_SUITE_P(Grounds, HintLitPlaceShare,
                         ::testing::Values(SmallThing{"figure_on_sand", kSand, kClothes, 45},
                                           SmallThing{"stones_on_sand", kSand, kStone, 45},
                                           SmallThing{"stones_in_a_cave", kCave, kStone, 45},
                                           SmallThing{"figure_in_a_cave", kCave, kClothes, 45},
                                           SmallThing{"large_figure", kSand, kClothes, 95}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zone turned on later may find its thing gone (a thicket cut down): its light shows over the
// bare ground as plainly as over the thing.
TEST(HintLitPlace, ALightForLaterShowsOverTheBareGroundToo) {
    const Place p = DiscIn(240, 200, kSand, kClothes, 120, 110, 60);
    const Place bare{Canvas(p.scene.width(), p.scene.height(), kSand),
                     Canvas(p.scene.width(), p.scene.height(), 0)};
    const std::optional<Canvas> forNow = contentgen::HintLitPlace(p.scene, p.drawn);
    const std::optional<Canvas> forLater = contentgen::HintLitPlace(p.scene, p.drawn, &bare.scene);
    ASSERT_TRUE(forNow.has_value());
    ASSERT_TRUE(forLater.has_value());
    EXPECT_LT(ChangedShare(bare, *forNow, 0.35), 1.0 / 3.0) << "a warm light on the figure is lost on sand";
    EXPECT_GE(ChangedShare(bare, *forLater, 0.35), 1.0 / 3.0);
    EXPECT_GE(ChangedShare(p, *forLater, 0.35), 1.0 / 3.0);
}

TEST(HintLitPlace, ABoxWithNextToNothingDrawnInItIsNoPlaceToLight) {
    const Place p = DiscIn(200, 200, kSand, kClothes, 100, 100, 8);
    EXPECT_FALSE(contentgen::HintLitPlace(p.scene, p.drawn).has_value());
}

TEST(HintLitPlace, AThingGoingOnPastTheBoxIsCutWithoutAnEdgeAcrossIt) {
    const int m = kHintLightMargin;
    // A figure standing from above the box down into it: its body goes on past the box's top.
    Place p{Canvas(120 + 2 * m, 120 + 2 * m, kSand), Canvas(120 + 2 * m, 120 + 2 * m, 0)};
    p.drawn.FillRect(40 + m, 0, 40, 90 + m, kClothes);
    p.scene.Draw(p.drawn, 0, 0);
    const std::optional<Canvas> light = contentgen::HintLitPlace(p.scene, p.drawn);
    ASSERT_TRUE(light.has_value());
    EXPECT_EQ(Alpha(light->at(60 + m, m - 3)), 0u) << "above the box, over the figure's own body";
    EXPECT_EQ(light->at(60 + m, 92 + m), contentgen::Rgb(255, 238, 255)) << "under its feet, in the box";
    EXPECT_GT(Alpha(light->at(60 + m, m + 2)), 0u) << "the body inside the box is lit";
}

} // namespace hint_light_test
