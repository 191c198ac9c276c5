// Each thing a walking scene shows at its start stands on something: under its lowest solid pixels
// lies the place's ground or floor, or another thing's picture that holds it, or the screen's
// bottom edge. What holds nothing up the backdrop's painter tells: a pixel of the backdrop painted
// from the place's sky colour alone (painted once more with each colour changed). A thing over sky, open
// water or a bare wall with nothing under it floats, unless it is named below as hanging, flying or swimming.
// The things found floating are drawn cut out of their scenes, feet marked, on
// content_floating_things_<n>.png in the build folder.
#include "tools/content/Canvas.h"
#include "tools/content/CreatureArt.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/EpisodeLooks.h"
#include "tools/content/GlyphRenderer.h"
#include "tools/content/PeopleArt.h"
#include "tools/content/PictureLibrary.h"
#include "tools/content/WayArt.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace things_stand_on_something_test {

using contentgen::Canvas;
using contentgen::Rgb;
using namespace contentgen::episodes;

constexpr int kW = 1024, kH = 768;
constexpr uint32_t kSolid = 128;
// How far under a foot the ground or a holder is looked for.
constexpr int kReach = 8;
// A thing floats when fewer of its foot columns than this share stand on something.
constexpr double kLeastStanding = 0.25;

// "<level file title> <object>" of the things that hang on a wall or a hook, fly or swim by their
// names and words.
const std::set<std::string> kHangingOrFlying = {
    "entrance_to_cave door_hook",
    "cyclops_cave niche",
    "before_fontain web",
    "enter_to_temple torch_holder_left",
    "enter_to_temple torch_holder_right",
    "palm_glove frontpalm_1_list_1",
    "circ_wall wall_relief",
    "boat rope",
    "path_to_altar spirits",
    "aids_altar letter_02",
    "aids_altar letter_05",
    "altar dirt_left",
    "altar_doors sun_sign",
    "eucalyptus_grove smoke_roof",
    "distillery_inside distillery_plan",
    "distillery_inside smoke_inside",
    "vineyard vines",
    "penelopes_room bow_ep7_no_string",
};

// "<level file title> <object>" of the things known to float today, to be mended in the episodes.
const std::set<std::string> kKnownFloating = {
    "entrance_to_cave way_to_suspension_bridge",
    "entrance_to_cave stone_close",
    "entrance_to_cave crow_stay",
    "cyclops_cave stone_4",
    "altar altar_doorway",
    "canyon cliff",
    "circ_palace palace_doors",
    "circ_palace lion_head",
    "circ_palace lion_roar",
    "distillery_inside way_to_distillery",
    "distillery_inside alembic",
    "distillery_inside shelves",
    "vineyard grape_heap",
    "itaka_coast beehive",
    "penelopes_room cupboard",
};

bool Solid(uint32_t pixel) {
    return (pixel >> 24) >= kSolid;
}

std::string Title(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

bool Differs(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 6)
            return true;
    return false;
}

// What in the backdrop holds nothing up: the pixels painted from the sky's (or a ceiling's or an
// inner wall's) colour alone, which change when it changes and not when the ground's does: sky,
// open water under it, bare walls. Ground, floors, far hills of earth and the painted details hold.
std::vector<bool> OpenOf(const Backdrop& backdrop) {
    const Canvas plain = DrawBackdrop(backdrop, kW, kH);
    Backdrop otherGround = backdrop, otherSky = backdrop;
    otherGround.palette.bottom = backdrop.palette.bottom ^ 0x00606060u;
    otherSky.palette.top = backdrop.palette.top ^ 0x00606060u;
    const Canvas ground = DrawBackdrop(otherGround, kW, kH), sky = DrawBackdrop(otherSky, kW, kH);
    std::vector<bool> open(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            open[static_cast<size_t>(y) * kW + x] =
                Differs(plain.at(x, y), sky.at(x, y)) && !Differs(plain.at(x, y), ground.at(x, y));
    return open;
}

Canvas FirstCell(const Object& o, const Backdrop& place) {
    const int cells = std::max(o.cells, 1);
    Canvas all = DrawObject(PlacedPicture(o, place), o.box.w, o.box.h, cells);
    if (cells == 1) return all;
    Canvas first(std::max(o.box.w, 0), std::max(o.box.h, 0), contentgen::kClear);
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            first.set(x, y, all.at(x, y));
    return first;
}

// A head or hand is held by the body it belongs to, and a creature's part by the figure's lowest
// part, which stands for the whole figure.
bool HeldByItsBody(const Object& o, const std::vector<const Object*>& shown) {
    if (IsPersonLook(o.look)) return !IsPersonBody(o.look);
    if (!IsCreatureLook(o.look)) return false;
    const std::string figure = FigureOf(o.look);
    for (const Object* other : shown)
        if (other != &o && IsCreatureLook(other->look) && figure == FigureOf(other->look) &&
            other->box.y + other->box.h > o.box.y + o.box.h)
            return true;
    return false;
}

struct Floating {
    std::string key;
    Box box;
    int feet = 0; // the lowest solid row, in the level's coordinates
    Canvas scene{0, 0};
};

// A walking scene's things at its start, each judged on what lies under its feet.
std::vector<Floating> FloatingIn(const Level& level) {
    std::vector<Floating> found;
    // Scenes without ground of their own (the open sky, the underworld's dark) have nothing to
    // stand on to judge by.
    if (level.backdrop.scenery == Scenery::Sky || level.backdrop.scenery == Scenery::Dark) return found;
    const std::vector<bool> open = OpenOf(level.backdrop);
    std::vector<const Object*> shown;
    for (const Object& o : level.objects)
        if (o.start == Start::Shown && o.box.w > 0 && o.box.h > 0) shown.push_back(&o);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Object* a, const Object* b) { return a->layer < b->layer; });
    std::vector<Canvas> pictures;
    // Which things are solid at each pixel, as a count (a pixel held by two or more holds anyone).
    std::vector<int> owner(static_cast<size_t>(kW) * kH, -1);
    std::vector<int> owners(static_cast<size_t>(kW) * kH, 0);
    Canvas scene = DrawBackdrop(level.backdrop, kW, kH);
    for (size_t i = 0; i < shown.size(); ++i) {
        pictures.push_back(FirstCell(*shown[i], level.backdrop));
        const Object& o = *shown[i];
        scene.Draw(pictures.back(), o.box.x, o.box.y);
        for (int y = 0; y < o.box.h; ++y)
            for (int x = 0; x < o.box.w; ++x) {
                const int sx = o.box.x + x, sy = o.box.y + y;
                if (sx < 0 || sy < 0 || sx >= kW || sy >= kH || !Solid(pictures.back().at(x, y))) continue;
                const size_t at = static_cast<size_t>(sy) * kW + sx;
                if (owner[at] != static_cast<int>(i)) ++owners[at];
                owner[at] = static_cast<int>(i);
            }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const Object& o = *shown[i];
        const Canvas& picture = pictures[i];
        if (HeldByItsBody(o, shown)) continue;
        // The lowest solid pixel of each column, and the lowest of all.
        std::vector<int> lowest(static_cast<size_t>(o.box.w), -1);
        int bottom = -1;
        for (int x = 0; x < o.box.w; ++x)
            for (int y = o.box.h - 1; y >= 0; --y)
                if (Solid(picture.at(x, y))) {
                    lowest[static_cast<size_t>(x)] = y;
                    bottom = std::max(bottom, y);
                    break;
                }
        if (bottom < 0) continue;
        const int tolerance = std::max(4, o.box.h / 20);
        int feet = 0, standing = 0;
        for (int x = 0; x < o.box.w; ++x) {
            const int low = lowest[static_cast<size_t>(x)];
            if (low < 0 || low < bottom - tolerance) continue;
            const int sx = o.box.x + x, sy = o.box.y + low;
            if (sx < 0 || sx >= kW) continue;
            ++feet;
            bool held = sy + 1 >= kH;
            for (int y = sy - 2; y <= sy + kReach && !held; ++y) {
                if (y < 0 || y >= kH) continue;
                const size_t at = static_cast<size_t>(y) * kW + sx;
                // Ground under the foot, or another thing's picture at it or under it.
                held = (y > sy && !open[at]) ||
                       (owners[at] > 1 || (owners[at] == 1 && owner[at] != static_cast<int>(i)));
            }
            if (held) ++standing;
        }
        if (feet == 0 || standing >= kLeastStanding * feet) continue;
        found.push_back({Title(level.path) + " " + o.name, o.box, o.box.y + bottom, Canvas(0, 0)});
    }
    for (Floating& f : found) {
        const int margin = 40;
        const int x0 = std::max(0, f.box.x - margin), y0 = std::max(0, f.box.y - margin);
        const int x1 = std::min(kW, f.box.x + f.box.w + margin),
                  y1 = std::min(kH, f.box.y + f.box.h + margin);
        f.scene = Canvas(std::max(1, x1 - x0), std::max(1, y1 - y0));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                f.scene.set(x - x0, y - y0, scene.at(x, y) | 0xFF000000u);
        // The feet's row marked.
        for (int x = std::max(0, f.box.x - x0); x < std::min(x1 - x0, f.box.x + f.box.w - x0); ++x)
            if (f.feet + 1 - y0 >= 0 && f.feet + 1 - y0 < y1 - y0)
                f.scene.set(x, f.feet + 1 - y0, Rgb(230, 20, 20));
    }
    return found;
}

// The flagged things on pages of 4 × 4, content_floating_things_<n>.png in the build folder.
void WriteSheets(const std::vector<Floating>& things) {
    constexpr int kCell = 330, kCaption = 34, kColumns = 4, kPerPage = 16;
    const contentgen::GlyphRenderer& face = SmallFace(13);
    for (size_t first = 0, page = 1; first < std::max<size_t>(things.size(), 1); first += kPerPage, ++page) {
        const size_t count = std::min<size_t>(kPerPage, things.size() - first);
        const int rows = std::max(1, static_cast<int>((count + kColumns - 1) / kColumns));
        Canvas sheet(kColumns * kCell, rows * (kCell + kCaption), Rgb(246, 243, 234));
        for (size_t i = 0; i < count; ++i) {
            const Floating& f = things[first + i];
            const int cx = static_cast<int>(i % kColumns) * kCell,
                      cy = static_cast<int>(i / kColumns) * (kCell + kCaption);
            contentgen::Placement place;
            place.scale = std::min(1.5, std::min(static_cast<double>(kCell - 8) / f.scene.width(),
                                                 static_cast<double>(kCell - 8) / f.scene.height()));
            place.cx = cx + kCell / 2.0;
            place.cy = cy + kCell / 2.0;
            contentgen::DrawPlaced(sheet, f.scene, place);
            const size_t space = f.key.find(' ');
            face.DrawTextCentered(sheet, cx + kCell / 2, cy + kCell + 13, f.key.substr(space + 1),
                                  Rgb(20, 14, 8));
            face.DrawTextCentered(sheet, cx + kCell / 2, cy + kCell + 28, f.key.substr(0, space),
                                  Rgb(90, 60, 30));
        }
        std::string png;
        ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
        EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_floating_things_" +
                                             std::to_string(page) + ".png",
                                         png, 0644));
    }
}

TEST(ThingsStandOnSomething, EveryWalkingSceneAtItsStart) {
    std::vector<Floating> flagged;
    std::set<std::string> seen;
    for (const Episode* episode : Episodes())
        for (const Level& level : episode->levels) {
            if (level.kind != LevelKind::Walking) continue;
            for (Floating& f : FloatingIn(level)) {
                seen.insert(f.key);
                if (kHangingOrFlying.count(f.key) != 0) continue;
                if (kKnownFloating.count(f.key) != 0)
                    std::printf("known to float: ep%d %s\n", episode->number, f.key.c_str());
                else
                    ADD_FAILURE() << "ep" << episode->number << " " << f.key
                                  << " floats: nothing under its feet";
                flagged.push_back(std::move(f));
            }
        }
    for (const std::string& key : kKnownFloating)
        if (seen.count(key) == 0) std::printf("stands now: %s (take it off the known list)\n", key.c_str());
    WriteSheets(flagged);
}

} // namespace things_stand_on_something_test
