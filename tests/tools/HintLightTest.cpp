// The light a hint lays over a box of the picture: what is drawn there lit in its own shape, never
// a panel over the whole box, its own colours and shading still seen under the light, and still a
// plain change of a third of the box while it is only 0.4 faded in. In the tree every zone's light
// lets its thing be seen and follows it whole, past the zone's box too, and is seen early in its
// fade-in, its edge first.
#include "tools/content/HintLight.h"
#include "tools/content/EpisodeWriter.h"

#include "tests/tools/GeneratedTree.h"

#include "kit/KImageDecoder.h"
#include "kit/KPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace hint_light_test {

using contentgen::Canvas;
using contentgen::kHintLightMargin;
using contentgen::LitBox;
using contentgen::Rgb;

constexpr uint32_t kSand = Rgb(214, 192, 150);
constexpr uint32_t kCave = Rgb(40, 34, 30);
constexpr uint32_t kClothes = Rgb(96, 110, 60);
constexpr uint32_t kStone = Rgb(200, 200, 196);

// A box of `w` × `h` with the margin round it: the ground everywhere, and a disc drawn on it.
struct Place {
    Canvas scene;
    Canvas drawn;
    LitBox box;
};

Place DiscIn(int w, int h, uint32_t ground, uint32_t thing, double cx, double cy, double r) {
    const int m = kHintLightMargin;
    Place p{Canvas(w + 2 * m, h + 2 * m, ground), Canvas(w + 2 * m, h + 2 * m, 0), {m, m, w, h}};
    p.drawn.FillCircle(cx + m, cy + m, r, thing);
    p.scene.Draw(p.drawn, 0, 0);
    return p;
}

int Luminance(uint32_t c) {
    return (299 * static_cast<int>((c >> 16) & 0xFF) + 587 * static_cast<int>((c >> 8) & 0xFF) +
            114 * static_cast<int>(c & 0xFF)) /
           1000;
}

// The pixel as seen with the light laid over it, `fade` of the way in.
uint32_t LitPixel(uint32_t under, uint32_t light, double fade = 1.0) {
    Canvas seen(1, 1, under | 0xFF000000u);
    seen.Blend(0, 0, light, fade);
    return seen.at(0, 0);
}

// How far a hint's light has faded in when a third of its box must be seen changed: a hint holds
// its light at full for 0.7 s and takes a quarter of a second to rise and as long to fall, and the
// light is seen for a second only if it is seen this early in its rise and this late in its fall.
constexpr double kEarlyFade = 0.4;
// The edge round a lit thing reads from the first moments of the fade-in, on dark ground and on
// bright: at this far in, this share of it is seen.
constexpr double kEdgeFade = 0.3;
constexpr double kEdgeSeenShare = 0.85;

// How much of a thing's own shading shows under its light: the spread of its brightness lit
// against unlit, and how closely the two follow each other.
struct Shading {
    double kept = 1;
    double follows = 1;
    double spread = 0; // unlit
};

Shading ShadingUnder(const std::vector<std::pair<int, int>>& unlitAndLit) {
    double su = 0, sl = 0;
    for (const auto& [u, l] : unlitAndLit) {
        su += u;
        sl += l;
    }
    const double n = static_cast<double>(std::max<size_t>(unlitAndLit.size(), 1));
    const double mu = su / n, ml = sl / n;
    double vu = 0, vl = 0, cov = 0;
    for (const auto& [u, l] : unlitAndLit) {
        vu += (u - mu) * (u - mu);
        vl += (l - ml) * (l - ml);
        cov += (u - mu) * (l - ml);
    }
    Shading s;
    s.spread = std::sqrt(vu / n);
    if (vu <= 0) return s;
    s.kept = std::sqrt(vl / vu);
    s.follows = vl > 0 ? cov / std::sqrt(vu * vl) : 0;
    return s;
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
    int changed = 0, all = 0;
    for (int y = p.box.y; y < p.box.y + p.box.h; ++y)
        for (int x = p.box.x; x < p.box.x + p.box.w; ++x, ++all) {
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
    const std::optional<Canvas> light = contentgen::HintLitPlace(p.scene, p.drawn, p.box);
    ASSERT_TRUE(light.has_value());
    ASSERT_EQ(light->width(), p.scene.width());
    EXPECT_GT(Alpha(light->at(80 + m, 80 + m)), 0u) << "the figure itself is lit";
    EXPECT_LT(Alpha(light->at(80 + m, 80 + m)), 255u) << "and still shows through its light";
    for (auto [x, y] : {std::pair{1, 1}, {158, 1}, {1, 158}, {158, 158}})
        EXPECT_EQ(Alpha(light->at(x + m, y + m)), 0u)
            << "a corner of the box far from the figure: " << x << "," << y;
    // The edge traces the figure's outline, just outside it, solid.
    EXPECT_EQ(Alpha(light->at(80 + m, 80 - 52 + m)), 255u);
}

struct SmallThing {
    const char* name;
    uint32_t ground;
    uint32_t thing;
    double radius;
};

class HintLitPlaceShare : public ::testing::TestWithParam<SmallThing> {};

TEST_P(HintLitPlaceShare, AThirdOfTheBoxChangesPlainlyEarlyInTheFadeIn) {
    const SmallThing& c = GetParam();
    const Place p = DiscIn(240, 200, c.ground, c.thing, 120, 110, c.radius);
    const std::optional<Canvas> light = contentgen::HintLitPlace(p.scene, p.drawn, p.box);
    ASSERT_TRUE(light.has_value());
    EXPECT_GE(ChangedShare(p, *light, kEarlyFade), 1.0 / 3.0);
}

INSTANTIATE_TEST_SUITE_P(Grounds, HintLitPlaceShare,
                         ::testing::Values(SmallThing{"figure_on_sand", kSand, kClothes, 62},
                                           SmallThing{"stones_on_sand", kSand, kStone, 62},
                                           SmallThing{"stones_in_a_cave", kCave, kStone, 62},
                                           SmallThing{"figure_in_a_cave", kCave, kClothes, 62},
                                           SmallThing{"large_figure", kSand, kClothes, 95}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zone turned on later may find its thing gone (a thicket cut down): its light shows over the
// bare ground as plainly as over the thing.
TEST(HintLitPlace, ALightForLaterShowsOverTheBareGroundToo) {
    const Place p = DiscIn(240, 200, kSand, kStone, 120, 110, 75);
    const Place bare{Canvas(p.scene.width(), p.scene.height(), kSand),
                     Canvas(p.scene.width(), p.scene.height(), 0), p.box};
    const std::optional<Canvas> forLater = contentgen::HintLitPlace(p.scene, p.drawn, p.box, &bare.scene);
    ASSERT_TRUE(forLater.has_value());
    EXPECT_GE(ChangedShare(bare, *forLater, kEarlyFade), 1.0 / 3.0);
    EXPECT_GE(ChangedShare(p, *forLater, kEarlyFade), 1.0 / 3.0);
}

TEST(HintLitPlace, ABoxWithNextToNothingDrawnInItIsNoPlaceToLight) {
    const Place p = DiscIn(200, 200, kSand, kClothes, 100, 100, 8);
    EXPECT_FALSE(contentgen::HintLitPlace(p.scene, p.drawn, p.box).has_value());
}

TEST(HintLitPlace, AThingGoingOnPastTheBoxIsLitWholeWithItsEdgeAllRound) {
    const int m = kHintLightMargin;
    // A figure standing from above the box down into it: the picture holds the whole figure and
    // the box lies in its lower part.
    Place p{
        Canvas(120 + 2 * m, 200 + 2 * m, kSand), Canvas(120 + 2 * m, 200 + 2 * m, 0), {m, 80 + m, 120, 120}};
    p.drawn.FillRect(40 + m, 10 + m, 40, 160, kClothes);
    p.scene.Draw(p.drawn, 0, 0);
    const std::optional<Canvas> light = contentgen::HintLitPlace(p.scene, p.drawn, p.box);
    ASSERT_TRUE(light.has_value());
    EXPECT_GT(Alpha(light->at(60 + m, 30 + m)), 0u) << "the figure above the box is lit too";
    EXPECT_EQ(Alpha(light->at(60 + m, 10 + m - 2)), 255u) << "the edge over its head, above the box";
    EXPECT_EQ(Alpha(light->at(60 + m, 170 + m + 1)), 255u) << "the edge under its feet, in the box";
    for (int x = 0; x < light->width(); ++x)
        EXPECT_EQ(Alpha(light->at(x, 0)), 0u) << "the picture's top row holds the light whole, at " << x;
}

// A thing with shading of its own (bands of light and shadow on a figure that fills the box) is
// still seen under its light, half its shading kept, on dark ground and on bright.
TEST(HintLitPlace, TheThingsOwnShadingShowsThroughItsLight) {
    for (uint32_t ground : {kSand, kCave}) {
        Place p = DiscIn(160, 160, ground, kClothes, 80, 80, 90);
        for (int y = 0; y < p.drawn.height(); ++y)
            for (int x = 0; x < p.drawn.width(); ++x)
                if (Alpha(p.drawn.at(x, y)) != 0 && (x / 12) % 2 == 0)
                    p.drawn.set(x, y, contentgen::MixColor(p.drawn.at(x, y), Rgb(250, 240, 200), 0.6));
        p.scene = Canvas(p.scene.width(), p.scene.height(), ground);
        p.scene.Draw(p.drawn, 0, 0);
        const std::optional<Canvas> light = contentgen::HintLitPlace(p.scene, p.drawn, p.box);
        ASSERT_TRUE(light.has_value());
        std::vector<std::pair<int, int>> pixels;
        for (int y = 0; y < p.scene.height(); ++y)
            for (int x = 0; x < p.scene.width(); ++x)
                if (Alpha(p.drawn.at(x, y)) >= 128)
                    pixels.push_back({Luminance(p.scene.at(x, y)),
                                      Luminance(LitPixel(p.scene.at(x, y), light->at(x, y)))});
        const Shading s = ShadingUnder(pixels);
        EXPECT_GE(s.kept, 0.45) << "ground " << std::hex << ground;
        EXPECT_GE(s.follows, 0.9) << "ground " << std::hex << ground;
    }
}

// ---- Every zone's light in the tree, over its level as the zone finds it.

// The tree's light pictures of a level, by zone, with where its object list lays them.
struct TreeLight {
    KPicture picture;
    int x = 0, y = 0;
};

std::map<std::string, TreeLight> TreeLightsOf(const contentgen::episodes::Level& level) {
    std::map<std::string, TreeLight> lights;
    const contenttest::GeneratedTree& tree = contenttest::Tree();
    const std::string list = contenttest::Read(tree.Full(contentgen::episodes::ObjectListPath(level)));
    static const std::regex kLight(R"re(image="([^"]*hint_light_[^"]*)" pos="(-?\d+) (-?\d+)")re");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), kLight); it != std::sregex_iterator();
         ++it) {
        const std::string path = (*it)[1];
        const std::string bytes = contenttest::Read(tree.Full(path));
        TreeLight light;
        light.x = std::stoi((*it)[2]);
        light.y = std::stoi((*it)[3]);
        if (!kit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), light.picture))
            continue;
        const size_t slash = path.find_last_of('/');
        lights[path.substr(slash + 1, path.size() - slash - 1 - 4)] = std::move(light);
    }
    return lights;
}

// What falls short in one zone's light: its thing's shading lost under it, or the light cut off
// at the edge of its picture while the thing goes on.
// The edge round a lit thing: of the ground touching it where the light lies solid, how many
// pixels, and how many of them are seen changed early in the fade-in.
struct EdgeSeen {
    long pixels = 0;
    long seen = 0;
};

std::vector<std::string> FaultsOf(const contentgen::episodes::Level& level,
                                  const contentgen::episodes::ZoneLight& zone, const TreeLight& tree,
                                  EdgeSeen& edge) {
    std::vector<std::string> faults;
    const std::string where = level.path + " " + zone.zone + ": ";
    auto lightAt = [&](int levelX, int levelY) -> uint32_t {
        const int x = levelX - tree.x, y = levelY - tree.y;
        if (x < 0 || y < 0 || x >= tree.picture.width || y >= tree.picture.height) return 0;
        return tree.picture.pixels[static_cast<size_t>(y) * tree.picture.width + x];
    };
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < zone.things.height(); ++y)
        for (int x = 0; x < zone.things.width(); ++x)
            if (Alpha(zone.things.at(x, y)) >= 128) {
                const uint32_t under = zone.scene.at(x, y);
                pixels.push_back(
                    {Luminance(under), Luminance(LitPixel(under, lightAt(zone.x + x, zone.y + y)))});
            }
    const Shading s = ShadingUnder(pixels);
    // A thing of one flat colour has no shading to lose.
    if (s.spread >= 8 && (s.kept < 0.22 || s.follows < 0.8))
        faults.push_back(where + "its shading lost under the light (kept " + std::to_string(s.kept) +
                         ", follows " + std::to_string(s.follows) + ")");
    // A hint's light is seen early in its fade-in: a third of the box changes plainly while it is
    // only 0.4 in.
    int boxChanged = 0, boxAll = 0;
    for (int y = zone.box.y; y < zone.box.y + zone.box.h; ++y)
        for (int x = zone.box.x; x < zone.box.x + zone.box.w; ++x, ++boxAll) {
            if (x < 0 || y < 0 || x >= zone.scene.width() || y >= zone.scene.height()) continue;
            const uint32_t under = zone.scene.at(x, y);
            if (Seen(LitPixel(under, lightAt(zone.x + x, zone.y + y), kEarlyFade), under)) ++boxChanged;
        }
    if (boxChanged * 3 < boxAll)
        faults.push_back(where + "only " + std::to_string(boxChanged) + " of the box's " +
                         std::to_string(boxAll) + " pixels seen changed early in the fade-in");
    const Canvas& t = zone.things;
    for (int y = 1; y + 1 < t.height(); ++y)
        for (int x = 1; x + 1 < t.width(); ++x) {
            const uint32_t light = lightAt(zone.x + x, zone.y + y);
            if (Alpha(t.at(x, y)) >= 128 || Alpha(light) != 255) continue;
            bool touching = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touching = touching || Alpha(t.at(x + dx, y + dy)) >= 128;
            if (!touching) continue;
            ++edge.pixels;
            const uint32_t under = zone.scene.at(x, y);
            if (Seen(LitPixel(under, light, kEdgeFade), under)) ++edge.seen;
        }
    // The light's picture ends clear round the thing: lit on its edge over the thing, it is cut.
    const int w = tree.picture.width, h = tree.picture.height;
    int cut = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x != 0 && y != 0 && x != w - 1 && y != h - 1) continue;
            if (Alpha(tree.picture.pixels[static_cast<size_t>(y) * w + x]) == 0) continue;
            const int tx = tree.x + x - zone.x, ty = tree.y + y - zone.y;
            if (tx >= 0 && ty >= 0 && tx < zone.things.width() && ty < zone.things.height() &&
                Alpha(zone.things.at(tx, ty)) >= 128)
                ++cut;
        }
    if (cut > 0)
        faults.push_back(where + "its light cut off over the thing along " + std::to_string(cut) + " pixels");
    return faults;
}

class HintLightsInTheTree : public ::testing::TestWithParam<int> {};

TEST_P(HintLightsInTheTree, EveryZonesLightShowsItsThingWholeAndIsSeenEarly) {
    const contenttest::GeneratedTree& tree = contenttest::Tree();
    ASSERT_TRUE(tree.ok) << tree.error;
    const contentgen::episodes::Episode* episode =
        contentgen::episodes::FindEpisode(contentgen::episodes::Episodes(), GetParam());
    if (episode == nullptr) GTEST_SKIP() << "episode " << GetParam() << " has no content";
    std::vector<std::string> faults;
    EdgeSeen edge;
    int lights = 0;
    for (const contentgen::episodes::Level& level : episode->levels) {
        const std::vector<contentgen::episodes::ZoneLight> zones = contentgen::episodes::ZoneLights(level);
        if (zones.empty()) continue;
        const std::map<std::string, TreeLight> inTree = TreeLightsOf(level);
        for (const contentgen::episodes::ZoneLight& zone : zones) {
            const size_t slash = level.path.find_last_of('/'), dot = level.path.find_last_of('.');
            const auto found =
                inTree.find("hint_light_" + level.path.substr(slash + 1, dot - slash - 1) + "_" + zone.zone);
            if (found == inTree.end()) {
                faults.push_back(level.path + " " + zone.zone + ": no light in the tree");
                continue;
            }
            ++lights;
            for (std::string& fault : FaultsOf(level, zone, found->second, edge))
                faults.push_back(std::move(fault));
        }
    }
    EXPECT_GT(lights, 0);
    EXPECT_GE(static_cast<double>(edge.seen), kEdgeSeenShare * static_cast<double>(edge.pixels))
        << "the edges round the lit things: " << edge.seen << " of " << edge.pixels
        << " pixels seen early in the fade-in";
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << lights << " lights fall short:" << all;
}

INSTANTIATE_TEST_SUITE_P(Episodes, HintLightsInTheTree, ::testing::Range(1, 8),
                         [](const auto& info) { return "Episode" + std::to_string(info.param); });

// Episode 2: once the thicket is cut the way to the bridge is open, and its light follows the way,
// not the thicket that stood across it.
TEST(HintLightsInTheTree, TheWayOpenedThroughTheThicketIsLitAlongTheWay) {
    const contenttest::GeneratedTree& tree = contenttest::Tree();
    ASSERT_TRUE(tree.ok) << tree.error;
    const contentgen::episodes::Episode* episode =
        contentgen::episodes::FindEpisode(contentgen::episodes::Episodes(), 2);
    if (episode == nullptr) GTEST_SKIP() << "episode 2 has no content";
    const auto level = std::find_if(episode->levels.begin(), episode->levels.end(), [](const auto& l) {
        return l.path.find("/shipwreck/shipwreck.xml") != std::string::npos;
    });
    ASSERT_NE(level, episode->levels.end());
    const std::map<std::string, TreeLight> lights = TreeLightsOf(*level);
    const auto light = lights.find("hint_light_shipwreck_to_suspension_bridge");
    ASSERT_NE(light, lights.end());
    const TreeLight& l = light->second;
    auto alphaAt = [&l](int x, int y) -> uint32_t {
        x -= l.x;
        y -= l.y;
        if (x < 0 || y < 0 || x >= l.picture.width || y >= l.picture.height) return 0;
        return Alpha(l.picture.pixels[static_cast<size_t>(y) * l.picture.width + x]);
    };
    // Amid the thicket's crown, far above the path that runs under it.
    EXPECT_EQ(alphaAt(100, 160), 0u);
    EXPECT_EQ(alphaAt(200, 215), 0u);
}

} // namespace hint_light_test
