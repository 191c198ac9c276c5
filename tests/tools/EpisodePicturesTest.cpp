// The episodes' things drawn as what they are named: sheets for a person to look at (every hidden-
// object scene at its start, every thing a list asks for cut out of its scene, every item icon),
// written into the build folder.
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeScenes.h"
#include "tools/content/PictureLibrary.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace episode_pictures_test {

using contentgen::Canvas;
using contentgen::LibraryPicture;
using contentgen::PictureLibraryFile;
using contentgen::PictureLibraryOk;
using contentgen::Rgb;
using namespace contentgen::episodes;

void Save(const Canvas& sheet, const std::string& name) {
    std::string png;
    ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
    EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/" + name, png, 0644));
}

std::string Stem(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

const Object* Find(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

// Things a search asks for, each once a scene.
std::vector<std::string> Listed(const Level& level) {
    std::vector<std::string> names;
    for (const HOLine& line : level.lines)
        for (const std::string& part : line.parts)
            if (std::find(names.begin(), names.end(), part) == names.end()) names.push_back(part);
    return names;
}

TEST(EpisodePictures, TheLibraryOpens) {
    ASSERT_TRUE(PictureLibraryOk()) << PictureLibraryFile() << " (tools/install-deps.sh installs it)";
    const Canvas& bell = LibraryPicture(0x1F514);
    EXPECT_GT(bell.width(), 100);
    EXPECT_GT(bell.height(), 100);
    EXPECT_EQ(LibraryPicture(0x41).width(), 0) << "a letter is no picture";
}

// Everything a list asks for, an item and everything the story has the player take is drawn as
// what it is named: the library's picture of it or our own painter's, never a plain panel; and no
// picture carries a word but a numbered or lettered tile.
TEST(EpisodePictures, EveryThingToFindOrTakeIsDrawnAsWhatItIsWithoutAWord) {
    ASSERT_TRUE(PictureLibraryOk());
    for (const Episode* episode : Episodes()) {
        std::set<std::string> taken;
        for (const Hint& hint : episode->hints)
            if (hint.kind == "take") taken.insert(hint.object);
        auto check = [&](const std::string& where, Look look, const std::string& name,
                         const std::string& label, bool asked) {
            SCOPED_TRACE(where + ": " + name);
            const Picture picture = PictureOf(look, name, label);
            EXPECT_LE(picture.writing.size(), 2u) << "a word drawn on it: " << picture.writing;
            if (!picture.writing.empty()) {
                EXPECT_EQ(picture.look, Look::Plain);
            }
            if (!asked) return;
            const bool library = picture.library != 0 && LibraryPicture(picture.library).width() > 0;
            EXPECT_TRUE(library || picture.look != Look::Plain || !picture.writing.empty())
                << "drawn as a plain panel";
        };
        for (const Level& level : episode->levels) {
            const std::vector<std::string> listed = Listed(level);
            for (const Object& o : level.objects) {
                const bool asked = o.item || taken.count(o.name) > 0 ||
                                   std::find(listed.begin(), listed.end(), o.name) != listed.end();
                check(level.path, o.look, o.name, o.label, asked);
            }
        }
        for (const Item& item : episode->items)
            check("item", item.look, item.name, item.label, true);
    }
}

// Each search at its start with the HUD panel's edge drawn in: content_search_ep<N>_<level>.png.
TEST(EpisodePictures, SearchesAtTheirStartForReview) {
    for (const Episode* episode : Episodes())
        for (const Level& level : episode->levels) {
            if (level.kind != LevelKind::HiddenObject) continue;
            Canvas scene = SceneAtStart(level);
            for (int x = 0; x < scene.width(); ++x)
                scene.Blend(x, SearchHudTop(x), Rgb(255, 40, 40));
            Save(scene,
                 "content_search_ep" + std::to_string(episode->number) + "_" + Stem(level.path) + ".png");
        }
}

// Every thing a list asks for, cut out of its scene, and every item icon, without their names:
// content_search_things.png and content_item_icons.png.
TEST(EpisodePictures, ThingsAndIconsForReview) {
    const int cell = 100, columns = 16;
    std::vector<Canvas> things;
    std::vector<Canvas> icons;
    for (const Episode* episode : Episodes()) {
        for (const Level& level : episode->levels)
            for (const std::string& name : Listed(level))
                if (const Object* o = Find(level, name))
                    things.push_back(DrawObject(PictureOf(o->look, o->name, o->label),
                                                std::min(o->box.w, cell - 4), std::min(o->box.h, cell - 4)));
        for (const Item& item : episode->items)
            icons.push_back(DrawItemIcon(PictureOf(item.look, item.name, item.label)));
    }
    for (auto [pictures, name] :
         {std::pair{&things, "content_search_things.png"}, {&icons, "content_item_icons.png"}}) {
        const int rows = (static_cast<int>(pictures->size()) + columns - 1) / columns;
        Canvas sheet(columns * cell, std::max(rows, 1) * cell, Rgb(150, 140, 120));
        for (size_t i = 0; i < pictures->size(); ++i)
            sheet.Draw((*pictures)[i], static_cast<int>(i % columns) * cell + 2,
                       static_cast<int>(i / columns) * cell + 2);
        Save(sheet, name);
    }
}

// Every thing whose state the story changes, as a thing shown at the start and the thing drawn over
// the same place when the story shows it (a door and the open door, the tree and the felled tree),
// before beside after, one row each: content_states_ep<N>.png.
TEST(EpisodePictures, StatesBeforeAndAfterForReview) {
    const int cell = 120;
    auto overlap = [](const Box& a, const Box& b) {
        const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        const double both = w > 0 && h > 0 ? double(w) * h : 0.0;
        return both / std::max(1.0, std::min(double(a.w) * a.h, double(b.w) * b.h));
    };
    auto tile = [&](const Object& o) {
        const double scale =
            std::min({1.0, double(cell - 8) / std::max(o.box.w, 1), double(cell - 8) / std::max(o.box.h, 1)});
        return DrawObject(PictureOf(o.look, o.name, o.label), std::max(3, int(o.box.w * scale)),
                          std::max(3, int(o.box.h * scale)));
    };
    for (const Episode* episode : Episodes()) {
        std::vector<std::pair<Canvas, Canvas>> pairs;
        for (const Level& level : episode->levels)
            for (const Object& after : level.objects) {
                if (after.start != Start::DisabledByDefault || after.look == Look::Glow) continue;
                for (const Object& before : level.objects)
                    if (before.start == Start::Shown && before.look != Look::Glow && before.look != after.look &&
                        overlap(before.box, after.box) > 0.5) {
                        pairs.emplace_back(tile(before), tile(after));
                        break;
                    }
            }
        const int columns = 4;
        const int rows = (static_cast<int>(pairs.size()) + columns - 1) / columns;
        Canvas sheet(columns * (2 * cell + 20), std::max(rows, 1) * cell, Rgb(150, 140, 120));
        for (size_t i = 0; i < pairs.size(); ++i) {
            const int x = static_cast<int>(i % columns) * (2 * cell + 20),
                      y = static_cast<int>(i / columns) * cell;
            sheet.Draw(pairs[i].first, x + 4, y + 4);
            sheet.Draw(pairs[i].second, x + cell + 4, y + 4);
            for (int yy = y; yy < y + cell; ++yy)
                sheet.Blend(x + 2 * cell + 10, yy, Rgb(60, 50, 40));
        }
        Save(sheet, "content_states_ep" + std::to_string(episode->number) + ".png");
    }
}

} // namespace episode_pictures_test
