// Each close-up's backdrop is drawn from the place of the scene that opens it and in its light: the
// mean colour of the close-up's backdrop lies near the mean colour of the scene round the zone that
// opens it (the scene as drawn at its start, the zone's box and a margin round it). A close-up of a
// dark ship's hold opened from a sunny deck lies far off; a place of like colours drawn as another
// (a grey cave front and a glade under a blue sky) is not told apart by it. Every pair, farthest
// first, is drawn side by side on content_close_up_places_<n>.png in the build folder.
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/EpisodeLooks.h"
#include "tools/content/EpisodeScenes.h"
#include "tools/content/GlyphRenderer.h"
#include "tools/content/PictureLibrary.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace close_up_places_test {

using contentgen::Canvas;
using contentgen::Rgb;
using namespace contentgen::episodes;

// The margin round the opening zone that counts as its place.
constexpr int kMargin = 120;
// Mean colours farther apart than this (in 0..255 RGB) show another place or light.
constexpr double kFarthest = 65.0;

// "<scene level title> <close-up level title>" of the close-ups known today to show another place.
const std::set<std::string> kKnownElsewhere = {};

std::string Title(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

struct Mean {
    double r = 0, g = 0, b = 0;
};

Mean MeanOf(const Canvas& c, int x0, int y0, int x1, int y1) {
    Mean m;
    long n = 0;
    for (int y = std::max(0, y0); y < std::min(c.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(c.width(), x1); ++x) {
            const uint32_t p = c.at(x, y);
            m.r += (p >> 16) & 0xFF;
            m.g += (p >> 8) & 0xFF;
            m.b += p & 0xFF;
            ++n;
        }
    if (n > 0) {
        m.r /= n;
        m.g /= n;
        m.b /= n;
    }
    return m;
}

double Distance(const Mean& a, const Mean& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

struct Pair {
    std::string key;
    int episode = 0;
    double distance = 0;
    Canvas place{0, 0};
    Canvas closeUp{0, 0};
};

std::vector<Pair> Pairs() {
    std::vector<Pair> pairs;
    for (const Episode* episode : Episodes()) {
        std::map<std::string, const Level*> byPath;
        for (const Level& level : episode->levels)
            byPath[level.path] = &level;
        for (const Level& scene : episode->levels) {
            if (scene.kind != LevelKind::Walking) continue;
            Canvas drawn(0, 0);
            std::set<std::string> opened;
            for (const Zone& zone : scene.zones) {
                const auto target = byPath.find(zone.target);
                if (target == byPath.end() || !opened.insert(zone.target).second) continue;
                const Level& closeUp = *target->second;
                if (closeUp.kind != LevelKind::CloseUp && closeUp.kind != LevelKind::Chest) continue;
                Box box = zone.box;
                if (!zone.object.empty())
                    for (const Object& o : scene.objects)
                        if (o.name == zone.object) box = o.box;
                if (drawn.width() == 0) drawn = SceneAtStart(scene);
                const int x0 = std::max(0, box.x - kMargin), y0 = std::max(0, box.y - kMargin);
                const int x1 = std::min(drawn.width(), box.x + box.w + kMargin),
                          y1 = std::min(drawn.height(), box.y + box.h + kMargin);
                if (x1 <= x0 || y1 <= y0) continue;
                const int w = closeUp.width > 0 ? closeUp.width : 600,
                          h = closeUp.height > 0 ? closeUp.height : 460;
                Pair pair;
                pair.key = Title(scene.path) + " " + Title(closeUp.path);
                pair.episode = episode->number;
                pair.closeUp = DrawBackdrop(closeUp.backdrop, w, h);
                pair.place = Canvas(x1 - x0, y1 - y0);
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        pair.place.set(x - x0, y - y0, drawn.at(x, y) | 0xFF000000u);
                pair.distance = Distance(MeanOf(drawn, x0, y0, x1, y1), MeanOf(pair.closeUp, 0, 0, w, h));
                pairs.push_back(std::move(pair));
            }
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.distance > b.distance; });
    return pairs;
}

void WriteSheets(const std::vector<Pair>& pairs) {
    constexpr int kCell = 300, kCaption = 34, kColumns = 2, kPerPage = 12;
    const contentgen::GlyphRenderer& face = SmallFace(13);
    for (size_t first = 0, page = 1; first < pairs.size(); first += kPerPage, ++page) {
        const size_t count = std::min<size_t>(kPerPage, pairs.size() - first);
        const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        Canvas sheet(kColumns * (2 * kCell + 20), rows * (kCell + kCaption), Rgb(246, 243, 234));
        for (size_t i = 0; i < count; ++i) {
            const Pair& p = pairs[first + i];
            const int cx = static_cast<int>(i % kColumns) * (2 * kCell + 20),
                      cy = static_cast<int>(i / kColumns) * (kCell + kCaption);
            int side = 0;
            for (const Canvas* picture : {&p.place, &p.closeUp}) {
                contentgen::Placement place;
                place.scale = std::min(static_cast<double>(kCell - 8) / picture->width(),
                                       static_cast<double>(kCell - 8) / picture->height());
                place.cx = cx + side * kCell + kCell / 2.0;
                place.cy = cy + kCell / 2.0;
                contentgen::DrawPlaced(sheet, *picture, place);
                ++side;
            }
            char caption[160];
            std::snprintf(caption, sizeof caption, "ep%d %s  (%.0f)", p.episode, p.key.c_str(), p.distance);
            face.DrawTextCentered(sheet, cx + kCell, cy + kCell + 18, caption, Rgb(20, 14, 8));
        }
        std::string png;
        ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
        EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_close_up_places_" +
                                             std::to_string(page) + ".png",
                                         png, 0644));
    }
}

TEST(CloseUpPlaces, EachCloseUpIsDrawnFromItsScenesPlaceAndLight) {
    const std::vector<Pair> pairs = Pairs();
    ASSERT_FALSE(pairs.empty());
    std::set<std::string> far;
    for (const Pair& p : pairs) {
        std::printf("ep%d %s: %.0f\n", p.episode, p.key.c_str(), p.distance);
        if (p.distance <= kFarthest) continue;
        far.insert(p.key);
        if (kKnownElsewhere.count(p.key) != 0)
            std::printf("known to show another place: ep%d %s\n", p.episode, p.key.c_str());
        else
            ADD_FAILURE() << "ep" << p.episode << " " << p.key << ": the close-up's backdrop is "
                          << p.distance << " off its scene's colour round the zone";
    }
    for (const std::string& key : kKnownElsewhere)
        if (far.count(key) == 0) std::printf("matches now: %s (take it off the known list)\n", key.c_str());
    WriteSheets(pairs);
}

} // namespace close_up_places_test
