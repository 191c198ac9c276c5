// The underworld's places as the story leaves them: the altar is still drawn when its unlit picture
// fades as the signs light up, and the chimera's eye, once cut out, leaves a dark empty socket where
// the ruby goes. The scenes are drawn from the episode's description as the board lays its objects.
#include "tests/tools/EpisodeLookup.h"
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace underworld_states_test {

using contentgen::Canvas;
using namespace contentgen::episodes;
using episodelookup::EpisodeNumber;
using episodelookup::LevelAt;
using episodelookup::ZoneOf;

const std::string kAltarAfter = "data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml";
const std::string kChimera = "data/levels/ep_5/aids_temple/himera_increase_dialog/himera_increase_dialog.xml";

// The level drawn into the box as the board lays it: the objects shown at the start less those in
// `hidden`, in their layers' order, each in its own box; clear where nothing is drawn.
Canvas Drawn(const Level& level, const std::set<std::string>& hidden, const Box& box) {
    Canvas c(box.w, box.h, contentgen::kClear);
    for (int layer = 0; layer <= 9; ++layer)
        for (const Object& o : level.objects) {
            if (o.layer != layer || o.start != Start::Shown || hidden.count(o.name) || o.box.w <= 0) continue;
            c.Draw(DrawObject(PictureOf(o.look, o.name, o.label), o.box.w, o.box.h), o.box.x - box.x,
                   o.box.y - box.y);
        }
    return c;
}

// The share of the box's pixels that something solid covers, and the mean brightness of those.
struct Coverage {
    double solid = 0;
    double brightness = 0;
};

Coverage Measure(const Canvas& c, int x0, int y0, int x1, int y1) {
    long solid = 0, all = 0;
    double light = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++all;
            const uint32_t p = c.at(x, y);
            if ((p >> 24) < 128) continue;
            ++solid;
            light += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
        }
    return {all ? static_cast<double>(solid) / all : 0, solid ? light / solid : 0};
}

TEST(UnderworldStates, TheAltarStaysDrawnWhenItsUnlitPictureFades) {
    const Level* level = LevelAt(EpisodeNumber(5), kAltarAfter);
    ASSERT_NE(level, nullptr);
    const Zone* altar = ZoneOf(*level, "to_use_ram_on_altar");
    ASSERT_NE(altar, nullptr);
    const Canvas lit = Drawn(*level, {"aids_altar_before_light", "altar_before_light"}, altar->box);
    EXPECT_GT(Measure(lit, 0, 0, altar->box.w, altar->box.h).solid, 0.5)
        << "the altar the ram is offered on is gone once the signs light up";
}

TEST(UnderworldStates, TheCutOutEyeLeavesADarkEmptySocket) {
    const Level* level = LevelAt(EpisodeNumber(5), kChimera);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(ZoneOf(*level, "to_use_ruby"), nullptr);
    // The zone shows the face round the socket; the socket itself is where the broken eye sat.
    const auto eye = std::find_if(level->objects.begin(), level->objects.end(),
                                  [](const Object& o) { return o.name == "broken_aye"; });
    ASSERT_NE(eye, level->objects.end());
    const Canvas emptied = Drawn(*level, {"broken_aye"}, eye->box);
    const int w = eye->box.w, h = eye->box.h;
    const Coverage middle = Measure(emptied, w / 3, h / 3, 2 * w / 3, 2 * h / 3);
    EXPECT_GT(middle.solid, 0.9);
    EXPECT_LT(middle.brightness, 40) << "the socket the ruby goes in is not drawn as a dark hollow";
}

} // namespace underworld_states_test
