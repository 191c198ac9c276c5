#include "tools/content/EpisodeScenes.h"

#include "tools/content/ContentTree.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/GlyphRenderer.h"
#include "tools/content/WayArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace contentgen::episodes {

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
constexpr int kCloseUpW = 600;
constexpr int kCloseUpH = 460;
// A pixel counts as shown from this alpha on, and as hiding what lies under it.
constexpr uint32_t kSolid = 128;

bool IsCloseUp(const Level& level) {
    return level.kind == LevelKind::CloseUp || level.kind == LevelKind::Chest;
}

int LevelWidth(const Level& level) {
    if (!IsCloseUp(level)) return kScreenW;
    return level.width > 0 ? level.width : kCloseUpW;
}

int LevelHeight(const Level& level) {
    if (!IsCloseUp(level)) return kScreenH;
    return level.height > 0 ? level.height : kCloseUpH;
}

// The object's first cell, as the board draws it before any motion.
Canvas FirstCell(const Level& level, const Object& o) {
    const int cells = std::max(o.cells, 1);
    Canvas all = DrawObject(PlacedPicture(o, level.backdrop), o.box.w, o.box.h, cells);
    if (cells == 1) return all;
    Canvas first(std::max(o.box.w, 0), std::max(o.box.h, 0), kClear);
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            first.set(x, y, all.at(x, y));
    return first;
}

// The objects shown at the start in drawing order.
std::vector<const Object*> ShownInOrder(const Level& level) {
    std::vector<const Object*> shown;
    for (const Object& o : level.objects)
        if (o.start == Start::Shown) shown.push_back(&o);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Object* a, const Object* b) { return a->layer < b->layer; });
    return shown;
}

// How many of the object's shown pixels stay to be seen and how many it has; whether any lies
// under the HUD panel.
struct Sight {
    int shown = 0;
    int seen = 0;
    bool underHud = false;
};

Sight Measure(const Level& level, const std::string& name) {
    Sight sight;
    const std::vector<const Object*> order = ShownInOrder(level);
    auto it = std::find_if(order.begin(), order.end(), [&name](const Object* o) { return o->name == name; });
    if (it == order.end()) return sight;
    const Object& target = **it;
    const int w = LevelWidth(level), h = LevelHeight(level);
    const Canvas picture = FirstCell(level, target);
    // Each pixel of the screen the object shows on, still to be seen.
    std::vector<char> open(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int sx = target.box.x + x, sy = target.box.y + y;
            if ((picture.at(x, y) >> 24) < kSolid || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            ++sight.shown;
            const bool hud = level.kind == LevelKind::HiddenObject && sy >= SearchHudTop(sx);
            sight.underHud = sight.underHud || hud;
            open[static_cast<size_t>(sy) * w + sx] = hud ? 0 : 1;
        }
    for (auto over = it + 1; over != order.end(); ++over) {
        const Object& o = **over;
        // Drawn after it but nowhere near: no need to draw its picture.
        if (o.box.x >= target.box.x + target.box.w || o.box.x + o.box.w <= target.box.x ||
            o.box.y >= target.box.y + target.box.h || o.box.y + o.box.h <= target.box.y)
            continue;
        const Canvas cover = FirstCell(level, o);
        for (int y = 0; y < cover.height(); ++y)
            for (int x = 0; x < cover.width(); ++x) {
                const int sx = o.box.x + x, sy = o.box.y + y;
                if ((cover.at(x, y) >> 24) < kSolid || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                open[static_cast<size_t>(sy) * w + sx] = 0;
            }
    }
    for (char c : open)
        sight.seen += c;
    return sight;
}

// What a search's decoys are drawn as: things of the story's world, by the words the picture
// table knows them by.
const char* const kDecoyKeys[] = {
    "APPLE",  "GRAPES", "OLIVES", "PEACH",  "MELON",    "WALNUT",  "ONION",    "GARLIC",     "BREAD",
    "CHEESE", "FISH",   "SHELL",  "CRAB",   "BONE",     "FEATHER", "LEAVES",   "HERBS",      "FLOWER",
    "CLOVER", "GRAIN",  "STONE",  "WOOD",   "AMPHORA",  "JAR",     "HONEY",    "TEAPOT",     "CUP",
    "BOWL",   "GOBLET", "BELL",   "KEY",    "COIN",     "RING",    "NECKLACE", "GEM",        "MIRROR",
    "CANDLE", "LAMP",   "SCROLL", "DICE",   "SPOON",    "KNIFE",   "HAMMER",   "SAW",        "AXE",
    "HOOK",   "ANCHOR", "ROPE",   "THREAD", "NEEDLE",   "BASKET",  "SANDAL",   "HAT",        "MASK",
    "FLUTE",  "COMB",   "SALT",   "PEPPER", "OWL",      "FROG",    "SNAKE",    "CAT FIGURE", "PARROT",
    "WEB",    "SHIELD", "BOW",    "DAGGER", "SPYGLASS", "BUCKET",  "LADDER",
};

// A fixed sequence of numbers from a seed (a linear congruential generator: the same on every
// system).
class Dice {
public:
    explicit Dice(uint32_t seed) : mState(seed ? seed : 1u) {}
    uint32_t Next() {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t mState;
};

uint32_t Fnv(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

bool Overlap(const Box& a, const Box& b, int margin) {
    return a.x < b.x + b.w + margin && b.x < a.x + a.w + margin && a.y < b.y + b.h + margin &&
           b.y < a.y + a.h + margin;
}

std::string Stem(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

} // namespace

std::vector<Object> SearchDecoys(const Level& level) {
    std::vector<Object> decoys;
    if (level.kind != LevelKind::HiddenObject) return decoys;
    std::vector<std::string> listed;
    for (const HOLine& line : level.lines)
        for (const std::string& part : line.parts)
            if (std::find(listed.begin(), listed.end(), part) == listed.end()) listed.push_back(part);
    // No decoy shows what the list asks for, nor anything else of the scene (a mug that honey fills
    // to make a listed thing, a cover): a player tells each thing of a search from the others.
    // Nor is a decoy named by a word of a thing the list asks for, though the two look unlike (a
    // blue bowl beside the bronze bowl the list names).
    std::vector<char32_t> asked;
    std::vector<std::string> askedWords;
    for (const Object& o : level.objects) {
        const Picture p = PictureOf(o.look, o.name, o.label);
        if (p.library != 0) asked.push_back(p.library);
        if (std::find(listed.begin(), listed.end(), o.name) == listed.end()) continue;
        std::istringstream words(o.label);
        for (std::string word; words >> word;)
            askedWords.push_back(word);
    }
    std::vector<std::string> pool;
    for (const char* key : kDecoyKeys) {
        const Picture p = PictureOf(Look::Plain, "", key);
        if (p.library != 0 && std::find(asked.begin(), asked.end(), p.library) == asked.end() &&
            std::find(askedWords.begin(), askedWords.end(), key) == askedWords.end())
            pool.push_back(key);
    }
    Dice dice(Fnv(level.path));
    // The pool dealt in an order of the level's own.
    for (size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[static_cast<size_t>(dice.Below(static_cast<int>(i)))]);
    const size_t wanted = 2 * listed.size();
    std::vector<Box> taken;
    for (const Object& o : level.objects)
        taken.push_back(o.box);
    const int screenW = 1024;
    for (int size : {72, 60, 50, 42}) {
        for (int attempt = 0; attempt < 3000 && decoys.size() < wanted && decoys.size() < pool.size();
             ++attempt) {
            const int w = size + dice.Below(size / 4) - size / 8, h = size + dice.Below(size / 4) - size / 8;
            Box box{16 + dice.Below(screenW - 32 - w), 40 + dice.Below(SearchHudTop(0) - 40 - h), w, h};
            // Clear of the HUD panel along the whole of its foot.
            if (box.y + box.h + 4 >= std::min(SearchHudTop(box.x), SearchHudTop(box.x + box.w))) continue;
            if (std::any_of(taken.begin(), taken.end(), [&box](const Box& t) { return Overlap(box, t, 6); }))
                continue;
            Object decoy;
            decoy.name = "clutter_" + Stem(level.path) + "_" + std::to_string(decoys.size() + 1);
            decoy.box = box;
            decoy.look = Look::Plain;
            decoy.label = pool[decoys.size()];
            decoy.layer = 0;
            taken.push_back(box);
            decoys.push_back(decoy);
        }
    }
    return decoys;
}

Episode WithDecoys(const Episode& episode) {
    Episode filled = episode;
    for (Level& level : filled.levels) {
        const std::vector<Object> decoys = SearchDecoys(level);
        level.objects.insert(level.objects.end(), decoys.begin(), decoys.end());
    }
    return filled;
}

int SearchHudTop(int x) {
    // The panel stands on the screen's bottom, 170 high, its gold edge curving up from 50 rows under
    // its top at the sides to 30 in the middle (tools/content/SceneArt.cpp draws it); the helmet, the
    // hint button with its charge and the menu tab stand higher in places.
    const double across = (x - 512) / 512.0;
    const int panel = kScreenH - 170 + 1 + static_cast<int>(std::floor(30 + 20 * across * across));
    static const std::vector<int> pieces = [] {
        // Drawn only to be measured, at whatever moment the first search asks: its words are no
        // text of the picture being written then.
        const ShadowDrawing unlogged;
        const Canvas hud = SearchHudPieces();
        std::vector<int> top(kScreenW, kScreenH);
        for (int column = 0; column < kScreenW; ++column)
            for (int row = 0; row < kScreenH; ++row)
                if ((hud.at(column, row) >> 24) >= kSolid) {
                    top[column] = row;
                    break;
                }
        return top;
    }();
    if (x < 0 || x >= kScreenW) return panel;
    return std::min(panel, pieces[x]);
}

Canvas SceneAtStart(const Level& level) {
    const int w = LevelWidth(level), h = LevelHeight(level);
    Canvas scene = DrawBackdrop(level.backdrop, w, h);
    for (const Object* o : ShownInOrder(level))
        scene.Draw(FirstCell(level, *o), o->box.x, o->box.y);
    return scene;
}

double VisibleShare(const Level& level, const std::string& object) {
    const Sight sight = Measure(level, object);
    return sight.shown == 0 ? 0.0 : static_cast<double>(sight.seen) / sight.shown;
}

bool UnderSearchHud(const Level& level, const std::string& object) {
    return Measure(level, object).underHud;
}

InSight SightOf(const Level& level, const std::string& object) {
    const Sight sight = Measure(level, object);
    return {sight.shown == 0 ? 0.0 : static_cast<double>(sight.seen) / sight.shown, sight.underHud};
}

} // namespace contentgen::episodes
