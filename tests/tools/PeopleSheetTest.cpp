// The episodes' named people: every object drawn as a person belongs to one of them, each person is
// one design in every scene, and two people never look alike. A contact sheet of every person in
// every scene, content_people.png, goes to the build folder for a developer to look at.
#include "tests/tools/PictureLikeness.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeLooks.h"
#include "tools/content/PeopleArt.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace people_sheet_test {

using picturetest::Unlikeness;

using contentgen::Canvas;
using contentgen::Rgb;
using namespace contentgen::episodes;

// Whose picture each person object of the episodes is.
const std::map<std::string, std::string> kOwners = {
    {"kaldoran", "Kaldoran"},
    {"kaldoran_awake", "Kaldoran"},
    {"hand_left", "Kaldoran"},
    {"hand_left_finger", "Kaldoran"},
    {"hand_right", "Kaldoran"},
    {"kaldori", "Kaldoran"},
    {"kaldori_hand", "Kaldoran"},
    {"athena", "Athena"},
    {"hair_01", "Athena"},
    {"agamemnon", "Agamemnon"},
    {"agamemnon_hand_left", "Agamemnon"},
    {"agamemnon_hand_right", "Agamemnon"},
    {"carpenter", "carpenter"},
    {"end_carpenter", "carpenter"},
    {"carpenter_head_unface", "carpenter"},
    {"carpenter_head_unface_silent", "carpenter"},
    {"carpenter_head_profile", "carpenter"},
    {"carpenters_hand", "carpenter"},
    {"hoplite", "hoplite"},
    {"hoplite_head", "hoplite"},
    {"pers_1", "sailor"},
    {"pers_2", "sailor"},
    {"pers_3", "sailor"},
    {"sailor_left", "sailor"},
    {"sailor_right", "sailor"},
    {"circe", "Circe"},
    {"circ_face_talk", "Circe"},
    {"tiresias", "Tiresias"},
    {"charon", "Charon"},
    {"penelope", "Penelope"},
    {"penelope_profile", "Penelope"},
    {"penelopes_left_hand", "Penelope"},
    {"penelopes_left_hand_profile", "Penelope"},
    {"penelopes_mouth", "Penelope"},
    {"god", "water god"},
};

struct Appearance {
    const Object* object;
    std::string level; // the level file's title
    int episode;
};

std::string Stem(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

std::vector<Appearance> People() {
    std::vector<Appearance> found;
    for (const Episode* episode : Episodes())
        for (const Level& level : episode->levels)
            for (const Object& o : level.objects)
                if (IsPersonLook(o.look)) found.push_back({&o, Stem(level.path), episode->number});
    return found;
}

TEST(PeopleSheet, EveryPersonObjectIsOneNamedPersonDrawnByOurOwnPainterWithoutWords) {
    std::set<std::string> seen;
    for (const Appearance& a : People()) {
        const Object& o = *a.object;
        SCOPED_TRACE(a.level + ": " + o.name);
        const std::string person = PersonOf(o.look);
        EXPECT_FALSE(person.empty());
        auto owner = kOwners.find(o.name);
        ASSERT_NE(owner, kOwners.end()) << "a person object of nobody's";
        EXPECT_EQ(person, owner->second);
        const Picture picture = PictureOf(o.look, o.name, o.label);
        EXPECT_EQ(picture.look, o.look);
        EXPECT_EQ(picture.library, 0u) << "a library picture instead of the person";
        EXPECT_TRUE(picture.writing.empty()) << picture.writing;
        seen.insert(o.name);
    }
    for (const auto& [name, person] : kOwners)
        EXPECT_EQ(seen.count(name), 1u) << name << " is not drawn as " << person;
}

// One body per person in every scene they appear in; the pieces laid over it (heads, hands, a
// crest) are the same person's.
TEST(PeopleSheet, APersonIsOneDesignInEveryScene) {
    std::map<std::string, std::set<Look>> bodies;
    for (const Appearance& a : People())
        if (IsPersonBody(a.object->look)) bodies[PersonOf(a.object->look)].insert(a.object->look);
    for (const auto& [person, looks] : bodies)
        EXPECT_EQ(looks.size(), 1u) << person;
    // Everyone the episodes name has a body of their own.
    std::set<std::string> people;
    for (const auto& entry : kOwners)
        people.insert(entry.second);
    for (const std::string& person : people)
        EXPECT_EQ(bodies.count(person), 1u) << person << " has no body";
}

TEST(PeopleSheet, TwoPeopleNeverLookAlike) {
    // Every body drawn at one size.
    std::map<std::string, Canvas> drawn;
    for (const Appearance& a : People())
        if (IsPersonBody(a.object->look) && drawn.count(PersonOf(a.object->look)) == 0)
            drawn.emplace(PersonOf(a.object->look), DrawObject(a.object->look, 120, 240));
    ASSERT_GE(drawn.size(), 11u);
    // One man drawn for everyone scores 0; any two of our people lie further apart than a third.
    constexpr double kUnlike = 0.25;
    for (auto i = drawn.begin(); i != drawn.end(); ++i)
        for (auto j = std::next(i); j != drawn.end(); ++j)
            EXPECT_GT(Unlikeness(i->second, j->second), kUnlike) << i->first << " and " << j->first;
}

TEST(PeopleSheet, EveryPersonLookIsASolidShapeInsideAClearMarginWhoseCellsMove) {
    for (int i = static_cast<int>(Look::Kaldoran); IsPersonLook(static_cast<Look>(i)); ++i) {
        const Look look = static_cast<Look>(i);
        SCOPED_TRACE(std::string(PersonOf(look)) + ", look " + std::to_string(i));
        for (auto [w, h] : {std::pair{50, 30}, std::pair{80, 180}, std::pair{230, 430}, std::pair{21, 17}}) {
            const Canvas c = DrawObject(look, w, h);
            int solid = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int alpha = static_cast<int>(c.at(x, y) >> 24);
                    solid += alpha == 255;
                    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                        ASSERT_EQ(alpha, 0) << w << "x" << h << " at " << x << "," << y;
                    }
                }
            EXPECT_GE(solid, w * h / 20) << w << "x" << h;
        }
        const int w = 90, h = 120, cells = 4;
        const Canvas moving = DrawObject(look, w, h, cells);
        for (int cell = 0; cell < cells; ++cell) {
            bool differs = false;
            const int next = (cell + 1) % cells;
            for (int y = 0; y < h && !differs; ++y)
                for (int x = 0; x < w && !differs; ++x)
                    differs = moving.at(cell * w + x, y) != moving.at(next * w + x, y);
            EXPECT_TRUE(differs) << "cell " << cell;
        }
    }
}

// A talking head's mouth opens in the moving cells: drawn in one frame, the first cell's face and a
// moving one's differ; a hand, which has no mouth, is the same in every cell but for the bob.
TEST(PeopleSheet, TalkingHeadsOpenTheirMouthsInTheMovingCells) {
    auto paint = [](Look look, double phase) {
        const LookDesign design = DesignOf(look);
        Canvas c(200, 220, contentgen::kClear);
        Pen pen(c, FitFrame(4, 4, 192, 212, design.width, design.height, false), phase);
        pen.SetRim(2);
        PaintLook(look, pen);
        return c.pixels();
    };
    for (Look look : {Look::CarpenterHead, Look::HopliteHead, Look::CirceHead, Look::PenelopeMouth,
                      Look::Kaldoran, Look::Penelope, Look::Circe}) {
        SCOPED_TRACE(PersonOf(look));
        EXPECT_EQ(paint(look, 0), paint(look, 0));
        EXPECT_NE(paint(look, 0), paint(look, 0.5));
    }
    for (Look look :
         {Look::KaldoranHand, Look::PenelopeHand, Look::CarpenterProfile, Look::CarpenterHeadSilent}) {
        SCOPED_TRACE(PersonOf(look));
        EXPECT_EQ(paint(look, 0), paint(look, 0.5));
    }
}

// content_people.png: every person in every scene, at their scene's proportions, with whose picture
// it is and the level under it.
TEST(PeopleSheet, ContactSheetForReview) {
    const int cellW = 196, cellH = 246, pictureH = 196, columns = 10;
    const std::vector<Appearance> people = People();
    const int rows = (static_cast<int>(people.size()) + columns - 1) / columns;
    Canvas sheet(columns * cellW, std::max(rows, 1) * cellH, Rgb(150, 140, 120));
    const contentgen::GlyphRenderer& face = SmallFace(10);
    for (size_t i = 0; i < people.size(); ++i) {
        const Object& o = *people[i].object;
        const double scale = std::min({1.0, (cellW - 8.0) / o.box.w, (pictureH - 4.0) / o.box.h});
        const int w = std::max(3, static_cast<int>(o.box.w * scale)),
                  h = std::max(3, static_cast<int>(o.box.h * scale));
        const int x0 = static_cast<int>(i % columns) * cellW, y0 = static_cast<int>(i / columns) * cellH;
        sheet.FillRect(x0 + 2, y0 + 2, cellW - 4, pictureH, Rgb(120, 136, 150));
        sheet.Draw(DrawObject(PictureOf(o.look, o.name, o.label), w, h), x0 + (cellW - w) / 2,
                   y0 + 2 + pictureH - h);
        if (!face.ok()) continue;
        const std::string lines[] = {PersonOf(o.look), o.name,
                                     "ep " + std::to_string(people[i].episode) + " " + people[i].level};
        for (int line = 0; line < 3; ++line)
            face.DrawTextCentered(sheet, x0 + cellW / 2, y0 + pictureH + 14 + 13 * line, lines[line],
                                  line == 0 ? Rgb(20, 14, 8) : Rgb(70, 48, 24));
    }
    std::string png;
    ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
    EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_people.png", png, 0644));
}

} // namespace people_sheet_test
