// The ways out of every walking place of the seven episodes show in the picture where their zones
// lie, and no way lies under the toolbar a player may pin at the bottom of the screen. The places
// as they start, with their ways' zones outlined, are written into the build folder for a person
// to look at, an episode a sheet.
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeLooks.h"
#include "tools/content/EpisodeScenes.h"
#include "tools/content/WayArt.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ways_test {

using contentgen::Canvas;
using contentgen::Rgb;
using namespace contentgen::episodes;

constexpr int kScreenW = 1024;
// The pinned toolbar's picture starts this far down (its lock tab; the panel itself at 665), and
// the menu button stands beside it at 635.
constexpr int kToolbarTop = 635;
// A pixel counts as drawn from this alpha on.
constexpr uint32_t kSolid = 128;
// The share of a way's zone its picture must show in.
constexpr double kLeastShown = 0.25;

const Level* LevelAt(const Episode& episode, const std::string& path) {
    for (const Level& level : episode.levels)
        if (level.path == path) return &level;
    return nullptr;
}

const Object* ObjectOf(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

bool PointsAWay(const std::string& cursor) {
    return cursor.rfind("move_", 0) == 0;
}

// A zone that leads from the place to another place (not into a close-up or a search of a thing):
// it points the way, or leads to a walk or a scene.
bool IsTransfer(const Episode& episode, const Zone& zone) {
    if (zone.target.empty()) return false;
    if (PointsAWay(zone.cursor)) return true;
    const Level* to = LevelAt(episode, zone.target);
    return to != nullptr && (to->kind == LevelKind::Walking || to->kind == LevelKind::CutScene);
}

Box AreaOf(const Level& level, const Zone& zone) {
    if (zone.object.empty()) return zone.box;
    const Object* o = ObjectOf(level, zone.object);
    return o != nullptr ? o->box : Box{};
}

// A way look, a painted way (stairs, steps, a doorway), a door, shut or open, or a gate, or the
// underworld's open arch with its steps going down.
bool IsWayObject(const Object& o) {
    const bool way = IsWayLook(o.look) || IsPaintedWayLook(o.look) || o.look == Look::Door ||
                     o.look == Look::ArchedOpenDoors || o.look == Look::Gate || o.look == Look::ArchOn;
    return way && o.still && !o.item;
}

// The share of the area the picture shows in (its solid pixels there).
double ShownShare(const Canvas& picture, const Box& at, const Box& area) {
    int shown = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const int px = x - at.x, py = y - at.y;
            if (px >= 0 && py >= 0 && px < picture.width() && py < picture.height() &&
                (picture.at(px, py) >> 24) >= kSolid)
                ++shown;
        }
    return area.w * area.h > 0 ? static_cast<double>(shown) / (area.w * area.h) : 0.0;
}

// The share of the area where two pictures of the screen differ.
double DifferentShare(const Canvas& a, const Canvas& b, const Box& area) {
    int different = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
            if (d > 24) ++different;
        }
    return area.w * area.h > 0 ? static_cast<double>(different) / (area.w * area.h) : 0.0;
}

void Outline(Canvas& c, const Box& b, uint32_t color) {
    for (int i = 0; i < 2; ++i) {
        c.FillRect(b.x + i, b.y + i, b.w - 2 * i, 1, color);
        c.FillRect(b.x + i, b.y + b.h - 1 - i, b.w - 2 * i, 1, color);
        c.FillRect(b.x + i, b.y + i, 1, b.h - 2 * i, color);
        c.FillRect(b.x + b.w - 1 - i, b.y + i, 1, b.h - 2 * i, color);
    }
}

// The places side by side at half size, two a row.
Canvas Sheet(const std::vector<Canvas>& places) {
    const int w = 512, h = 384, rows = (static_cast<int>(places.size()) + 1) / 2;
    Canvas sheet(2 * w, std::max(rows, 1) * h, Rgb(0, 0, 0));
    for (size_t i = 0; i < places.size(); ++i) {
        const int ox = static_cast<int>(i % 2) * w, oy = static_cast<int>(i / 2) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum[3] = {0, 0, 0};
                for (int d : {0, 1, 2, 3}) {
                    const uint32_t p = places[i].at(2 * x + d % 2, 2 * y + d / 2);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (p >> (8 * c)) & 0xFF;
                }
                sheet.set(ox + x, oy + y, Rgb(sum[2] / 4, sum[1] / 4, sum[0] / 4));
            }
    }
    return sheet;
}

void Save(const Canvas& picture, const std::string& name) {
    std::string png;
    ASSERT_TRUE(kit::EncodePng(picture.ToPicture(), false, png));
    EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/" + name + ".png", png, 0644));
}

// Every way of every walking place: a way cursor, its zone clear of the toolbar, and a way object
// of the place drawn where the zone lies; one shown from the start and not hidden under other
// things where the way is open from the start, one the story shows where the story opens it.
TEST(Ways, EveryWayOutShowsWhereItsZoneLiesAboveTheToolbar) {
    int ways = 0;
    for (const Episode* episode : Episodes()) {
        std::vector<Canvas> places;
        for (const Level& level : episode->levels) {
            if (level.kind != LevelKind::Walking) continue;
            Level bare = level;
            bare.objects.erase(std::remove_if(bare.objects.begin(), bare.objects.end(), IsWayObject),
                               bare.objects.end());
            Canvas scene = SceneAtStart(level);
            const Canvas without = SceneAtStart(bare);
            for (const Zone& zone : level.zones) {
                if (!IsTransfer(*episode, zone)) continue;
                ++ways;
                SCOPED_TRACE(level.path + ": " + zone.name);
                EXPECT_TRUE(PointsAWay(zone.cursor)) << "cursor " << zone.cursor;
                const Box area = AreaOf(level, zone);
                EXPECT_GE(area.x, 0);
                EXPECT_GE(area.y, 0);
                EXPECT_LE(area.x + area.w, kScreenW);
                EXPECT_LE(area.y + area.h, kToolbarTop) << "under the toolbar";
                EXPECT_GT(area.w * area.h, 0);
                double best = 0;
                for (const Object& o : level.objects) {
                    if (!IsWayObject(o) || (zone.on && o.start != Start::Shown)) continue;
                    const int middleX = area.x + area.w / 2, middleY = area.y + area.h / 2;
                    if (middleX < o.box.x || middleY < o.box.y || middleX >= o.box.x + o.box.w ||
                        middleY >= o.box.y + o.box.h)
                        continue;
                    best = std::max(best,
                                    ShownShare(DrawObject(PlacedPicture(o, level.backdrop), o.box.w, o.box.h),
                                               o.box, area));
                }
                EXPECT_GE(best, kLeastShown) << "no way drawn where the zone lies";
                if (zone.on) {
                    EXPECT_GE(DifferentShare(scene, without, area), kLeastShown)
                        << "the way is hidden under other things";
                }
                Outline(scene, area, zone.on ? Rgb(255, 40, 40) : Rgb(255, 200, 40));
            }
            places.push_back(std::move(scene));
        }
        Save(Sheet(places), "content_ways_ep" + std::to_string(episode->number));
    }
    EXPECT_GT(ways, 40);
}

// A way is drawn in its place's colours: the same way in two palettes differs, and it runs off at
// the side of the screen it lies at.
TEST(Ways, AWayTakesItsPlacesColoursAndSide) {
    Object path;
    path.name = "way";
    path.look = Look::Path;
    path.box = {0, 400, 200, 160};
    Backdrop sand{Scenery::Shore, {0xFF9CB8D0, 0xFFD8C090, 0xFFE0B878}};
    Backdrop moss{Scenery::Forest, {0xFF6A8CB0, 0xFF4A6A30, 0xFF90A060}};
    const Canvas onSand = DrawObject(PlacedPicture(path, sand), 200, 160);
    const Canvas onMoss = DrawObject(PlacedPicture(path, moss), 200, 160);
    EXPECT_NE(onSand.pixels(), onMoss.pixels());
    // Leaving at the left, the path is solid at the box's left edge and fades out inside.
    auto alphaAt = [](const Canvas& c, int x, int y) { return c.at(x, y) >> 24; };
    EXPECT_GE(alphaAt(onSand, 1, 80), kSolid);
    path.box.x = kScreenW - 200;
    const Canvas right = DrawObject(PlacedPicture(path, sand), 200, 160);
    EXPECT_GE(alphaAt(right, 198, 80), kSolid);
    EXPECT_LT(alphaAt(right, 1, 80), alphaAt(right, 198, 80));
}

} // namespace ways_test
