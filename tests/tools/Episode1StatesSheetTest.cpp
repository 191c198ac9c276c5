// Episode 1's named places and things, drawn as the board draws them (first cell, no animation) in
// the states the story puts them in, each cut out of its scene beside its words, in
// content_episode1_states/ in the build folder, one picture a cut-out, for a person to look at.
#include "tests/tools/GeneratedTree.h"
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeDescription.h"

#include "game/DataPath.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KImageEncoder.h"
#include "scene/board/ObjectList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace episode1_states_sheet_test {

using namespace contentgen::episodes;

// Renders a fixed list of cut-outs of levels to numbered PNG files, so that a person can check how
// the scenes look in given story states. The test prepares the generated data tree and sets the
// data root, then passes each Shot to Draw with a fresh canvas. Draw reads the level's object list
// from the data, takes each object's starting visibility from the episode description, applies the
// shot's own changes and blends the pictures layer by layer. The test checks only that the
// pictures load, encode and get written; how they look is left to the viewer.
const std::string kLevels = "data/levels/ep_1/";

// One cut-out: a level in a state, the part of it shown, and at what scale.
struct Shot {
    // Printed beside the picture's number and used in failure messages; it is not drawn into the
    // picture.
    std::string words;
    std::string level;            // under data/levels/ep_1/
    std::set<std::string> shown;  // drawn besides those drawn at the start
    // Wins over shown when a name stands in both sets.
    std::set<std::string> hidden; // not drawn although drawn at the start
    contentgen::Point corner;     // of the cut-out, in the level's pixels
    // In the level's pixels, before scaling. Multiples of scale keep the sampled pixels within the
    // canvas, whose size is the quotient.
    int width = 0, height = 0;
    int scale = 1;                  // a pixel of the sheet for scale x scale of the level's
    // An object with a single cell looks the same whether or not it is named here.
    std::set<std::string> lastCell; // objects drawn at their last cell
};

// Needs the full path with the kLevels prefix. The result points into the episode's own level
// list, so the caller must not free it; null means that no episode describes the path.
const Level* FindLevel(const std::string& path) {
    for (const Episode* e : Episodes())
        for (const Level& l : e->levels)
            if (l.path == path) return &l;
    return nullptr;
}

// The cut-out as the board draws it, its pixels at the given scale.
bool Draw(const Shot& shot, contentgen::Canvas& sheet, int left, int top, std::string& error) {
    const std::string path = kLevels + shot.level;
    // May be null, in which case every record counts as drawn at the start.
    const Level* level = FindLevel(path);
    auto root = Ember::CXmlNode::Load(Ember::ResolveDataPath(path));
    // The comma expression stores the message first and then returns false.
    if (root == nullptr) return error = "no level " + path, false;
    auto list = Ember::CXmlNode::Load(Ember::ResolveDataPath(root->GetAttribute("background")));
    if (list == nullptr) return error = "no object list of " + path, false;
    const Ember::ObjectRecords records = Ember::ReadObjectRecords(*list);
    // Lower layers go first so that higher ones cover them; within one layer, the order of the
    // list decides. The loop covers -255 to 254, so a record outside that range is not drawn.
    for (int layer = -255; layer < 255; ++layer)
        for (const Ember::BackgroundObjectRecord& r : records) {
            // Skipped before any picture is loaded, because a picture that can't be decoded ends
            // the whole cut-out.
            if (r.renderQueue != layer || r.image.find(".emt") != std::string::npos) continue;
            // Comes before the visibility test, so naming such an object in shown doesn't bring it
            // back.
            if (r.name.rfind("hint_light_", 0) == 0) continue;
            // Stays true for an object that the description doesn't mention.
            bool atStart = true;
            if (level != nullptr)
                for (const Object& o : level->objects)
                    if (o.name == r.name) atStart = o.start == Start::Shown;
            // For "Open the tent", tent_open is drawn whatever its start, and tent_close is left
            // out even if it starts shown.
            const bool drawn = (atStart || shot.shown.count(r.name)) && !shot.hidden.count(r.name);
            if (!drawn) continue;
            std::string file = Ember::ResolveDataPath(r.image);
            // The name is tried as written, then with .png, then with .jpg. The last candidate
            // isn't tested here; if it is missing too, the decoding below reports it.
            for (const char* ext : {".png", ".jpg"})
                if (file.empty() || !kit::FileExists(file)) file = Ember::ResolveDataPath(r.image + ext);
            const std::string bytes = contenttest::Read(file);
            KPicture picture;
            // A failure leaves on the sheet whatever the earlier records have drawn.
            if (!kit::DecodeImage(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                  picture))
                return error = "no picture " + r.image, false;
            int cells = 1;
            // The cell count comes from an XML file of the same name beside the picture, so
            // a/b.png looks to a/b.xml. Without that file or its rows attribute the picture is one
            // cell. The value must be a whole number of at least 1, as it divides the width.
            if (auto sidecar = Ember::CXmlNode::Load(
                    Ember::ResolveDataPath(r.image.substr(0, r.image.rfind('.')) + ".xml")))
                cells = std::stoi(sidecar->GetAttribute("rows", "1"));
            // Despite the attribute's name, the cells lie side by side: a picture 280 wide with 4
            // rows has cells 70 wide, and its last cell starts at column 210.
            const int cellW = picture.width / cells;
            const int first = shot.lastCell.count(r.name) ? (cells - 1) * cellW : 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < cellW; ++x) {
                    // Position within the cut-out: the object's place in the level plus the
                    // pixel's offset, less the corner.
                    const double lx = r.x + x - shot.corner.x, ly = r.y + y - shot.corner.y;
                    if (lx < 0 || ly < 0 || lx >= shot.width || ly >= shot.height) continue;
                    // Shrinks by keeping one pixel in scale x scale, without averaging. At scale
                    // 2, column 100 lands in column 50 of the sheet and column 101 is dropped.
                    if ((static_cast<int>(lx) % shot.scale) || (static_cast<int>(ly) % shot.scale)) continue;
                    sheet.Blend(left + static_cast<int>(lx) / shot.scale,
                                top + static_cast<int>(ly) / shot.scale,
                                picture.pixels[static_cast<size_t>(y) * picture.width + first + x]);
                }
        }
    return true;
}

TEST(Episode1StatesSheet, EveryStateOfTheNamedThingsForReview) {
    ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
    // Must come before the first Draw, which finds its levels, lists and pictures through
    // ResolveDataPath.
    kit::SetDataRoot(contenttest::Tree().root);
    const std::string camp = "greeks_camp/greeks_camp.xml";
    const std::string ship = "ship/ship.xml";
    const std::string hidden = "canopy_hidden/canopy_hidden.xml";
    // The position in this list becomes the file number, so an entry put in the middle renumbers
    // those after it. Fields are filled in order, which is why the jug shots spell out scale 1 to
    // reach lastCell.
    const std::vector<Shot> shots = {
        {"The fireplace, cold and empty", camp, {}, {}, {380, 300}, 280, 280},
        {"Firewood laid", camp, {"woods_on_fireplace"}, {}, {380, 300}, 280, 280},
        {"Lit", camp, {"woods_on_fireplace", "fireplace_fire"}, {}, {380, 300}, 280, 280},
        {"The copper vat over the fire",
         camp,
         {"woods_on_fireplace", "fireplace_fire", "copper_vat_on_fire"},
         {},
         {380, 240},
         280,
         340},
        {"Herbs' smoke",
         camp,
         {"woods_on_fireplace", "fireplace_fire", "copper_vat_on_fire", "use_herbs_pt"},
         {},
         {380, 240},
         280,
         340},
        {"The woodpile under the canopy", camp, {}, {}, {690, 160}, 334, 300},
        {"Sacks by the tent", camp, {}, {}, {300, 300}, 200, 160},
        {"Logs, too long for the hearth",
         "greeks_camp/canopy_increase_dialog/canopy_increase_dialog.xml",
         {},
         {},
         {0, 0},
         600,
         460},
        {"Firewood chopped",
         "greeks_camp/canopy_increase_dialog/canopy_increase_dialog.xml",
         {"firewood"},
         {"woods"},
         {0, 0},
         600,
         460},
        {"The cold hearth of the opening",
         "start_cut_scene/start_cut_scene_01.xml",
         {},
         {},
         {0, 0},
         1024,
         768,
         2},
        {"Kaldoran's tent, first search", "kaldoras_tent/kaldoras_tent.xml", {}, {}, {0, 0}, 1024, 768, 2},
        {"Kaldoran's tent, second search",
         "kaldoras_tent/kaldoras_tent_chisel.xml",
         {},
         {},
         {0, 0},
         1024,
         768,
         2},
        {"Candle lit at the brazier",
         "kaldoras_tent/kaldoras_tent_chisel.xml",
         {"candlestics_completed"},
         {"candlestics"},
         {600, 260},
         400,
         340},
        {"Kaldoran's ship", ship, {}, {}, {0, 0}, 1024, 768, 2},
        {"Open the tent", ship, {"tent_open"}, {"tent_close"}, {600, 120}, 340, 360},
        {"The tent shut", ship, {}, {}, {600, 120}, 340, 360},
        {"The galley stove", ship, {}, {}, {330, 190}, 220, 220},
        {"The galley stove's close-up",
         "ship/boiler_increase_dialog/boiler_increase_dialog.xml",
         {"athena_roll_part_3"},
         {},
         {0, 0},
         600,
         460},
        {"The water amphora",
         "ship/amfora_increase_dialog/amfora_increase_dialog.xml",
         {},
         {},
         {0, 0},
         600,
         460},
        {"The carpenter's bench, tools asked for",
         "building_yard/building_yard.xml",
         {"hammer_place", "ax_place", "saw_place", "plane_place"},
         {},
         {60, 400},
         420,
         220},
        {"Before the walls of Troy", "troy_day/troy_day.xml", {}, {}, {0, 0}, 1024, 768, 2},
        {"Behind the blinds", hidden, {}, {}, {0, 0}, 1024, 768, 2},
        {"The jug opened",
         hidden,
         {"wine_jug_completed", "wine_effluence"},
         {"wine_jug", "cork"},
         {300, 300},
         300,
         300,
         1,
         {"wine_effluence"}},
        {"The open jug taken",
         hidden,
         {"wine_effluence"},
         {"wine_jug", "cork"},
         {300, 300},
         300,
         300,
         1,
         {"wine_effluence"}},
        {"Sacks by the tent, a piece blown in", camp, {"roll_piece_in_sacks"}, {}, {300, 300}, 200, 160},
        {"The galley stove, a piece blown against it",
         ship,
         {"roll_piece_by_stove"},
         {},
         {330, 190},
         220,
         220},
        {"The carpenter's chest opened",
         "troy_day/troy_day.xml",
         {"carpenters_chest_open"},
         {"carpenters_chest", "axe"},
         {100, 360},
         300,
         240},
        {"The sea chest opened", ship, {"kaldora_box_open"}, {"kaldora_box"}, {0, 150}, 300, 220},
        {"The horse built", "end_cut_scene/end_cut_scene_01.xml", {}, {}, {0, 0}, 1024, 768, 2},
        {"Drawn through their gate", "end_cut_scene/end_cut_scene_02.xml", {}, {}, {0, 0}, 1024, 768, 2},
    };
    const std::string folder = std::string(KALDORAN_BUILD_DIR) + "/content_episode1_states";
    // An error here isn't checked, but a folder that can't be written to makes WriteFileAtomic
    // fail below.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        // A 1024 x 768 shot at scale 2 gives a 512 x 384 picture. The dark grey shows wherever no
        // object is drawn.
        contentgen::Canvas picture(shot.width / shot.scale, shot.height / shot.scale,
                                   contentgen::Rgb(30, 30, 30));
        std::string error;
        // Only an expectation, so a failed shot is still saved as far as it got and the remaining
        // shots are drawn.
        EXPECT_TRUE(Draw(shot, picture, 0, 0, error)) << shot.words << ": " << error;
        std::string png;
        ASSERT_TRUE(kit::EncodePng(picture.ToPicture(), false, png));
        char number[8];
        // Two digits with a leading zero keep the files in list order when sorted by name, up to
        // 99.
        std::snprintf(number, sizeof number, "%02zu", i);
        EXPECT_TRUE(kit::WriteFileAtomic(folder + "/" + number + ".png", png, 0644));
        // The printed list is what ties a numbered file to its words.
        std::printf("%s: %s\n", number, shot.words.c_str());
    }
}

} // namespace episode1_states_sheet_test
