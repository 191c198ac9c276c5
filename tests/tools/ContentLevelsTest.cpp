// The level data of the demo tree, generated into a temporary folder and read back with the
// game's own readers: level files, object lists, zones, level sounds, mesh animations, the
// particle file and the start-up data that names levels. Every path a file names must lead to a
// file of the tree through the game's data-path resolver.
#include "tests/tools/GeneratedTree.h"
#include "tools/content/ContentTree.h"
#include "tools/content/EpisodeWriter.h"

#include "game/DataPath.h"
#include "game/GameTexts.h"
#include "game/PassLevelBaseHint.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KImageEncoder.h"
#include "kit/KSoundDecoder.h"
#include "media/EmberImage.h"
#include "particles/ParticleLog.h"
#include "particles/Particles.h"
#include "scene/animation/AnimationText.h"
#include "scene/board/LevelSound.h"
#include "scene/board/ObjectList.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "story/EpisodeKeys.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace content_levels_test {

using contentgen::Canvas;

using contenttest::Read;
using contenttest::TreeHost;

// Splits at spaces only. Runs of spaces and spaces at either end give no empty words, so " a  b "
// becomes "a" and "b", and an empty text gives an empty list, over which the callers' loops do
// nothing.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        size_t start = text.find_first_not_of(' ', at);
        // Only spaces are left, so there is no further word.
        if (start == std::string::npos) break;
        size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? text.size() : end;
    }
    return words;
}

// The sizes are compared first because the subtraction is unsigned: for a text shorter than the
// tail it would wrap round to a huge offset.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The file a data path names, through the game's resolver; images and sounds are named without
// their extension, so those are tried too. Empty when there is none.
std::string FileOf(const std::string& dataPath) {
    // The name is tried as given before any extension is added, so "music/main_theme.ogg" matches
    // at once while "logos/logo_1" goes on to ".png" and the rest. A folder of the same name does
    // not count as a file.
    for (const char* ext : {"", ".png", ".jpg", ".ogg", ".wav"}) {
        std::string file = Ember::ResolveDataPath(dataPath + ext);
        if (!file.empty() && kit::FileExists(file) && !kit::IsDirectory(file)) return file;
    }
    return {};
}

// The data root points at the generated tree for the length of one test. The static helpers
// resolve paths through that root, so they give the tree's files only between SetUp and TearDown.
class ContentLevels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
        kit::SetDataRoot(treeRoot);
        texts.LoadFromFile(Full("data/gametexts.txt"));
    }
    void TearDown() override { kit::SetDataRoot(""); }

    static std::string Full(const std::string& path) { return contenttest::Tree().Full(path); }

    // Gives null when the path resolves to no file. Tests that need the file assert on the result;
    // others take null to mean that an optional file is absent.
    static std::unique_ptr<Ember::CXmlNode> Load(const std::string& dataPath) {
        std::string file = Ember::ResolveDataPath(dataPath);
        return file.empty() ? nullptr : Ember::CXmlNode::Load(file);
    }

    // Every level file the tree holds, shell, cut scene and demo.
    static std::vector<std::string> AllLevels() {
        std::vector<std::string> levels = contentgen::ShellLevelPaths();
        for (const std::string& path : contentgen::DemoLevelPaths())
            levels.push_back(path);
        levels.push_back("data/levels/more_games/more_games.xml");
        levels.push_back(contentgen::DemoHOLevelPath());
        levels.push_back(contentgen::DemoOpeningLevelPath());
        return levels;
    }

    // Goes from the level file to the object list named by its background attribute. A missing
    // level and a missing list both come back as no records, so a test that needs objects has to
    // check for an empty result itself.
    static Ember::ObjectRecords ObjectsOf(const std::string& level) {
        auto root = Load(level);
        if (!root) return {};
        auto list = Load(root->GetAttribute("background"));
        return list ? Ember::ReadObjectRecords(*list) : Ember::ObjectRecords{};
    }

    // Names that occur several times in a list collapse into one entry, so the size of the set
    // counts different names and not objects.
    static std::set<std::string> ObjectNamesOf(const std::string& level) {
        std::set<std::string> names;
        for (const Ember::BackgroundObjectRecord& r : ObjectsOf(level))
            names.insert(r.name);
        return names;
    }

    // Emitter names of the particle file that the library loads without a complaint.
    static std::set<std::string> LoadableEmitters(std::vector<std::string>* complaints = nullptr) {
        std::vector<std::string> lines;
        // The sink writes into a local vector by reference, so the former sink must be back in
        // place before this function returns.
        particles::LogSink old =
            particles::SetLogSink([&](const std::string& line) { lines.push_back(line); });
        std::set<std::string> names;
        // A handle of 0 means that the file did not open. The set then stays empty, and each
        // emitter a test looks for counts as missing.
        int file = Particles_OpenFile(Full("particles/demo.ptc").c_str());
        if (file != 0) {
            ParticlesFindRecord record;
            for (const char* name = Particles_FindFirst(file, &record, 1); name != nullptr;
                 name = Particles_FindNext(file, &record)) {
                // Each emitter is loaded for trial and unloaded again at once; only a name that
                // yields a non-zero id is kept.
                int id = Particles_LoadEmitter(file, name);
                if (id != 0) names.insert(name);
                Particles_UnloadEmitter(id);
            }
            Particles_CloseFile(file);
        }
        particles::SetLogSink(old);
        if (complaints) *complaints = lines;
        return names;
    }

    Ember::CGameTexts texts;

    // These are references into the tree that all tests share, so a fixture copies neither the
    // file list nor the root path.
    const std::vector<std::string>& files = contenttest::Tree().files;
    const std::string& treeRoot = contenttest::Tree().root;
};

TEST_F(ContentLevels, ShellBoardsFindTheirLevelFilesAtTheFixedPaths) {
    // Only the levels listed here have their type checked. The others must still load and name
    // existing files.
    const std::map<std::string, std::string> types = {
        {"data/levels/splash_screens/splash_screens.xml", "splash_screens_board"},
        {"data/levels/main_menu/mainmenu.xml", "main_menu"},
        {"data/levels/load_screen/load_screen.xml", "load_screen"},
        {"data/levels/episode_load_screen/episode_load_screen.xml", "episode_load_screen"},
        {"data/levels/ep_1/start_cut_scene/start_cut_scene.xml", "cut_scene"},
        {contentgen::DemoOpeningLevelPath(), "cut_scene"},
        {"data/levels/demo/courtyard/courtyard.xml", "walking"},
        {"data/levels/demo/gatehouse/gatehouse.xml", "walking"},
        {"data/levels/demo/storeroom/storeroom.xml", "ho"}};
    for (const std::string& level : AllLevels()) {
        auto root = Load(level);
        ASSERT_NE(root, nullptr) << level;
        if (types.count(level)) {
            EXPECT_EQ(root->GetAttribute("level_type"), types.at(level)) << level;
        }
        // Every path the level's root names leads to a file of the tree.
        for (const char* attribute : {"background", "transfert_zones", "on_ground_items", "sounds", "music",
                                      "next_level", "ho_objects"}) {
            // These attributes are optional: one that is absent is passed over, but one that is
            // present must lead to a file, even if its value is empty.
            if (const Ember::CXmlAttribute* a = root->FindAttribute(attribute)) {
                EXPECT_FALSE(FileOf(a->value).empty()) << level << ": " << attribute << " " << a->value;
            }
        }
    }
    // The splash board counts logos from 1 up to the first gap.
    EXPECT_FALSE(FileOf("logos/logo_1").empty());
    EXPECT_FALSE(FileOf("logos/logo_2").empty());
    // The missing third logo is part of the check: it is the gap that ends the count at two.
    EXPECT_TRUE(FileOf("logos/logo_3").empty());
    // The main menu plays its music; the demo's opening leads on into the demo, and every phrase
    // of it and of new game's cut scene has its line.
    EXPECT_EQ(Load("data/levels/main_menu/mainmenu.xml")->GetAttribute("music"), "music/main_theme.ogg");
    EXPECT_EQ(Load(contentgen::DemoOpeningLevelPath())->GetAttribute("next_level"),
              contentgen::DemoLevelPaths().front());
    for (const std::string& level : {std::string("data/levels/ep_1/start_cut_scene/start_cut_scene.xml"),
                                     contentgen::DemoOpeningLevelPath()}) {
        auto cut = Load(level);
        const Ember::CXmlNode* phrases = cut->FindChild("phrases");
        ASSERT_NE(phrases, nullptr) << level;
        ASSERT_GT(phrases->GetChildCount(), 0u) << level;
        // A phrase refers to its line by number. Since stoi throws on a value that is no number, a
        // phrase without a usable id fails the test as well.
        for (unsigned i = 0; i < phrases->GetChildCount(); ++i)
            EXPECT_FALSE(
                texts.Get(std::stoi(phrases->ChildAt(static_cast<int>(i))->GetAttribute("text"))).empty())
                << level;
    }
}

TEST_F(ContentLevels, ObjectListsReadByTheListReaderNameExistingImagesAnimationsAndEmitters) {
    // Finding the emitters loads each one in turn, so it is done once, ahead of the loop over the
    // levels.
    const std::set<std::string> emitters = LoadableEmitters();
    for (const std::string& level : AllLevels()) {
        if (level.find("splash_screens") != std::string::npos) continue; // logos only, no list
        Ember::ObjectRecords records = ObjectsOf(level);
        ASSERT_FALSE(records.empty()) << level;
        for (const Ember::BackgroundObjectRecord& r : records) {
            // A record whose image contains ".emt" stands for particles. Its name is then the
            // emitter's name, and there is no picture to look for.
            if (r.image.find(".emt") != std::string::npos) {
                EXPECT_TRUE(emitters.count(r.name)) << level << ": no emitter " << r.name;
            } else {
                EXPECT_FALSE(FileOf(r.image).empty()) << level << ": " << r.image;
            }
            // The upper bounds are exclusive: x = 1023 passes and x = 1024 does not. Only the
            // object's position is tested, so a picture may reach past the edge.
            EXPECT_TRUE(r.x >= 0 && r.x < 1024 && r.y >= 0 && r.y < 768) << level << ": " << r.image;
            if (r.animation.empty()) continue;
            std::string file = FileOf(r.animation);
            ASSERT_FALSE(file.empty()) << level << ": " << r.animation;
            Ember::AnimationCacheEntry entry;
            std::string error;
            EXPECT_TRUE(Ember::ParseAnimationText(Read(file), entry, error)) << r.animation << ": " << error;
            // One keyframe alone would give nothing to move between.
            EXPECT_GT(entry.keyframes.size(), 1u) << r.animation;
        }
    }

    // The demo level shows each way a scene object moves: image cells, an animation, particles.
    Ember::ObjectRecords court = ObjectsOf(contentgen::DemoLevelPaths().front());
    int cells = 0, animated = 0, particles = 0;
    std::set<int> layers;
    for (const Ember::BackgroundObjectRecord& r : court) {
        layers.insert(r.renderQueue);
        if (!r.animation.empty()) ++animated;
        if (r.image.find(".emt") != std::string::npos) ++particles;
        // An image cut into cells has an XML file of the same title beside it: for "a/b.png" the
        // title is "a/b" and the file "a/b.xml".
        std::string title = r.image.substr(0, r.image.rfind('.'));
        // Without that file, or with its rows attribute left at the default of 1, the image is a
        // single picture and does not count as cells.
        if (auto sidecar = Load(title + ".xml");
            sidecar && std::stoi(sidecar->GetAttribute("rows", "1")) > 1) {
            ++cells;
            std::unique_ptr<Ember::EmberImage> image(Ember::LoadEmberImage(title, true));
            ASSERT_NE(image, nullptr);
            // Although the attribute is called rows, it divides the width here: an image 256 wide
            // with rows 4 has cells of 64, while a width of 250 would leave 2 pixels over.
            EXPECT_EQ(image->GetWidth() % std::stoi(sidecar->GetAttribute("rows")), 0)
                << "cells across divide the width";
        }
    }
    EXPECT_GE(cells, 1);
    EXPECT_GE(animated, 1);
    EXPECT_GE(particles, 1);
    // The layers are kept in a set, so many objects on one layer count once.
    EXPECT_GE(layers.size(), 4u) << "objects stand in several render layers";
}

TEST_F(ContentLevels, EveryAnimationParsesAndTheBoardsFixedOnesExist) {
    std::set<std::string> anims;
    for (const std::string& path : files)
        if (EndsWith(path, ".anm")) anims.insert(path);
    // The board paths are compared with the tree's listing as plain text, without the resolver, so
    // the spelling has to match exactly.
    for (const std::string& path : contentgen::BoardAnimationPaths())
        EXPECT_TRUE(anims.count(path)) << path;
    for (const std::string& path : anims) {
        Ember::AnimationCacheEntry entry;
        std::string error;
        ASSERT_TRUE(Ember::ParseAnimationText(Read(Full(path)), entry, error)) << path << ": " << error;
        // The keyframes must be there before the checks below: an empty list would let the loop
        // over them pass without testing anything.
        ASSERT_GT(entry.keyframes.size(), 1u) << path;
        EXPECT_GT(entry.fps, 0.0f) << path;
        // Only the fishing rod is drawn as a mesh: the fishing board bends it and hangs the line
        // from its first vertex.
        if (path.find("/fishing_rod_") != std::string::npos)
            EXPECT_GT(entry.triangleCount, 0) << path;
        else
            EXPECT_EQ(entry.triangleCount, 0) << path;
        // The offsets have no range of their own, so they are tested for being finite. Scale and
        // alpha need no such test against NaN, because a comparison with NaN is false and fails
        // the check.
        for (const Ember::AnimationKeyframe& k : entry.keyframes)
            EXPECT_TRUE(std::isfinite(k.x) && std::isfinite(k.y) && k.scaleX > 0 && k.alpha >= 0 &&
                        k.alpha <= 1)
                << path;
    }
    // Effects played on an object that stays in the scene leave it as they found it.
    for (const char* name :
         {"collect", "hint", "wrong_use", "level_pass_hint", "task_added", "task_complited"}) {
        Ember::AnimationCacheEntry entry;
        std::string error;
        ASSERT_TRUE(Ember::ParseAnimationText(Read(Full(std::string("data/animations/") + name + ".anm")),
                                              entry, error));
        // Only the last keyframe matters here, since it is the state in which the effect leaves
        // the object: no offset, no turn, full size and full opacity.
        const Ember::AnimationKeyframe& last = entry.keyframes.back();
        EXPECT_NEAR(last.x, 0, 1e-6) << name;
        EXPECT_NEAR(last.y, 0, 1e-6) << name;
        // Whole turns count as no turn: a last angle of 720 leaves 0 and passes, while 90 leaves
        // 90 and fails.
        EXPECT_NEAR(std::fmod(last.angle, 360.0f), 0, 1e-3) << name;
        EXPECT_FLOAT_EQ(last.scaleX, 1) << name;
        EXPECT_FLOAT_EQ(last.alpha, 1) << name;
    }
}

TEST_F(ContentLevels, TheParticleFileLoadsEveryEmitterTheScenesAskFor) {
    std::vector<std::string> complaints;
    const std::set<std::string> emitters = LoadableEmitters(&complaints);
    // The message is put together only when the check fails, so front() is read just when there is
    // a first complaint.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    for (const std::string& name : contentgen::ParticleEmitterNames())
        EXPECT_TRUE(emitters.count(name)) << name;
    for (const char* texture : {"spark", "glow", "ring"})
        EXPECT_FALSE(FileOf(std::string("particles/textures/") + texture).empty()) << texture;
}

TEST_F(ContentLevels, ZoneFilesReadByTheZoneReaderLeadBetweenTheDemoLevels) {
    TreeHost host(Full("data/gametexts.txt"));
    // The host stands in for the running game while zones are built and asked for their texts. It
    // lives on this function's stack, so it is taken out again after the loop.
    Ember::SetWorldHost(&host);
    const std::set<std::string> emitters = LoadableEmitters();
    // Collects the targets of the zones that change the level, over all demo levels, for the
    // comparison at the end.
    std::set<std::string> reachable;
    for (const std::string& level : contentgen::DemoLevelPaths()) {
        auto root = Load(level);
        ASSERT_NE(root, nullptr);
        auto file = Load(root->GetAttribute("transfert_zones"));
        ASSERT_NE(file, nullptr) << level;
        const std::set<std::string> objects = ObjectNamesOf(level);
        std::set<std::string> names;
        int transfers = 0, objectZones = 0;
        for (unsigned i = 0; i < file->GetChildCount(); ++i) {
            const Ember::CXmlNode& element = *file->ChildAt(static_cast<int>(i));
            // The element's name decides the zone's class. Any other element leaves the pointer
            // null and stops the test at the assertion below.
            std::unique_ptr<Ember::CTransfertZone> zone;
            if (element.GetName() == "rect_zone")
                zone = std::make_unique<Ember::CTransfertZone>(element, nullptr);
            if (element.GetName() == "object_zone")
                zone = std::make_unique<Ember::CObjectZone>(element, nullptr);
            ASSERT_NE(zone, nullptr) << level << ": " << element.GetName() << " is no zone";
            const std::string where = level + ": " + zone->GetName();
            // The insertion reports false when the name is already in the set, which catches two
            // zones of one level sharing a name.
            EXPECT_TRUE(names.insert(zone->GetName()).second) << where << " named twice";
            // No zone may ask for the plain pointer by name. Once that is ruled out, a zone that
            // still ends up with the pointer kind can only have named a cursor that the reader
            // does not know.
            EXPECT_NE(element.GetAttribute("cursor_type"), "pointer") << where;
            EXPECT_NE(zone->GetCursorKind(), Ember::CTransfertZone::kCursorPointer)
                << where << ": unknown cursor";
            EXPECT_FALSE(zone->GetMouseText().empty()) << where;
            if (element.FindAttribute("help_text")) {
                EXPECT_FALSE(zone->GetHelpTextForItem("", nullptr, nullptr).empty()) << where;
            }
            if (const Ember::CXmlNode* help = element.FindChild("help_texts")) {
                for (unsigned h = 0; h < help->GetChildCount(); ++h) {
                    const std::string item = help->ChildAt(static_cast<int>(h))->GetAttribute("item");
                    // A text alone does not show that the item's own entry was found, so the flag
                    // must confirm that the answer is meant for this item.
                    bool specific = false;
                    EXPECT_FALSE(zone->GetHelpTextForItem(item, nullptr, &specific).empty()) << where << item;
                    EXPECT_TRUE(specific) << where << ": " << item;
                }
            }
            if (zone->IsObjectZone()) {
                ++objectZones;
                // An object zone has no rectangle to test; it covers scene objects named in one
                // text with spaces between them, and each must stand in this level's list.
                for (const std::string& name :
                     Words(static_cast<Ember::CObjectZone&>(*zone).GetObjectNames()))
                    EXPECT_TRUE(objects.count(name)) << where << ": no object " << name;
            } else {
                const Ember::Rect& r = zone->GetRect();
                // Right and bottom edges may touch the limits: a zone at y = 600 with height 65
                // ends at 665 and passes, one of height 66 fails.
                EXPECT_TRUE(r.x >= 0 && r.width > 0 && r.x + r.width <= 1024 && r.y >= 0 && r.height > 0 &&
                            r.y + r.height <= 665)
                    << where << ": the rectangle lies on the scene, above the HUD";
            }
            // The scene objects that the board looks the highlight and the marked objects up by.
            for (const char* attribute : {"mark_object_as_over", "hilite_name"}) {
                // Each attribute may hold several names. An empty value splits into no words, so a
                // zone without marked objects passes.
                for (const std::string& name : Words(element.GetAttribute(attribute)))
                    EXPECT_TRUE(objects.count(name)) << where << ": no object " << name;
            }
            if (element.FindAttribute("particle_system")) {
                EXPECT_TRUE(emitters.count(element.GetAttribute("particle_system"))) << where;
            }
            // These zones name a target too, but it is not counted as a transfer or as reachable.
            // It only has to load and have objects to show.
            if (zone->OpensCloseUp() || zone->OpensChest() || zone->OpensCircTable()) {
                auto target = Load(zone->GetTargetLevel());
                ASSERT_NE(target, nullptr) << where;
                EXPECT_FALSE(ObjectsOf(zone->GetTargetLevel()).empty()) << where;
            } else if (!zone->GetTargetLevel().empty()) {
                // A zone that names no target level and opens nothing reaches neither branch, so
                // it adds no transfer.
                ++transfers;
                EXPECT_FALSE(zone->OpensChest() || zone->OpensCircTable()) << where;
                auto target = Load(zone->GetTargetLevel());
                ASSERT_NE(target, nullptr) << where;
                const std::string type = target->GetAttribute("level_type");
                EXPECT_TRUE(type == "walking" || type == "ho") << where << ": " << type;
                reachable.insert(zone->GetTargetLevel());
            }
            if (element.FindAttribute("transfert_anim")) {
                EXPECT_FALSE(FileOf(element.GetAttribute("transfert_anim")).empty()) << where;
            }
            // Each use sound is stored under an item, and the zone must accept that item, or the
            // sound could not belong to a use. The path's separators are normalised before the
            // lookup.
            for (const auto& [item, sound] : zone->useSounds) {
                EXPECT_TRUE(zone->AcceptsItem(item)) << where << ": a use sound for an item it refuses";
                EXPECT_FALSE(FileOf(kit::NormalizeSeparators(sound.path)).empty())
                    << where << ": " << sound.path;
            }
        }
        EXPECT_GE(transfers, 1) << level;
        EXPECT_GE(objectZones, 1) << level;
    }
    Ember::SetWorldHost(nullptr);
    // Each demo level leads to the other, and the gatehouse into the storeroom.
    std::set<std::string> expected(contentgen::DemoLevelPaths().begin(), contentgen::DemoLevelPaths().end());
    expected.insert(contentgen::DemoHOLevelPath());
    // The sets must be equal, so this fails both when a level cannot be reached and when a zone
    // leads to a level outside the demo.
    EXPECT_EQ(reachable, expected);
}

// The storeroom's list names objects of its own picture and texts of the tree; its found item is
// an item of the catalogue with an icon, and its only zone leads back to where it is entered.
TEST_F(ContentLevels, TheHiddenObjectSceneListsItsOwnObjectsAndGivesACatalogueItem) {
    auto root = Load(contentgen::DemoHOLevelPath());
    ASSERT_NE(root, nullptr);
    const std::set<std::string> objects = ObjectNamesOf(contentgen::DemoHOLevelPath());
    auto list = Load(root->GetAttribute("ho_objects"));
    ASSERT_NE(list, nullptr);
    // A minimum is asserted first, because with an empty list the checks on its lines would all
    // pass unseen.
    ASSERT_GE(list->GetChildCount(), 5u);
    std::set<std::string> wanted;
    for (unsigned i = 0; i < list->GetChildCount(); ++i) {
        const Ember::CXmlNode& line = *list->ChildAt(static_cast<int>(i));
        // The default of "-1" gives stoi a number to read when the attribute is absent, so the
        // outcome rests on the text lookup and not on an exception.
        EXPECT_FALSE(texts.Get(std::stoi(line.GetAttribute("draw_name", "-1"))).empty()) << i;
        // One line of the list may want several objects, so the number of wanted parts can be
        // larger than the number of lines.
        const std::vector<std::string> parts = Words(line.GetAttribute("need_parts"));
        EXPECT_FALSE(parts.empty()) << i;
        for (const std::string& part : parts) {
            EXPECT_TRUE(objects.count(part)) << part;
            // The set spans all lines, so an object wanted by one line cannot be wanted by another
            // or named twice in the same one.
            EXPECT_TRUE(wanted.insert(part).second) << part << " wanted twice";
        }
    }
    // The wanted names are all expected among the objects, so a strictly smaller set means that at
    // least one object is not asked for. Twelve wanted out of twelve would fail.
    EXPECT_LT(wanted.size(), objects.size()) << "clutter stands among the wanted objects";
    EXPECT_FALSE(texts.Get(std::stoi(root->GetAttribute("found_item_text_id", "-1"))).empty());
    EXPECT_FALSE(texts.Get(4509).empty()) << "the first-visit help";
    const std::string item = root->GetAttribute("found_item_name");
    // The catalogue is searched as raw text. The space after the name ends it, so "key" does not
    // match an element such as "<keyhole ".
    EXPECT_NE(Read(Full("data/items_descs.xml")).find("<" + item + " "), std::string::npos) << item;
    EXPECT_FALSE(FileOf("images/interface/items_icons/" + item).empty()) << item;
    // Finishing the scene leads to the last of the demo levels, the same place as its exit zone
    // below, so the order of that list matters here.
    EXPECT_EQ(root->GetAttribute("next_level"), contentgen::DemoLevelPaths().back());
    auto zones = Load(root->GetAttribute("transfert_zones"));
    ASSERT_NE(zones, nullptr);
    // The count is exact because the zones are addressed by position: index 0 is the way out, 1
    // and 2 are the combinations.
    ASSERT_EQ(zones->GetChildCount(), 3u);
    EXPECT_EQ(zones->ChildAt(0)->GetAttribute("transfert_to"), contentgen::DemoLevelPaths().back());
    // The other two are combinations in the scene: they lead nowhere.
    for (int i : {1, 2})
        EXPECT_EQ(zones->ChildAt(i)->FindAttribute("transfert_to"), nullptr) << i;
}

TEST_F(ContentLevels, SoundsFilesReadByTheLevelSoundReaderNameDecodableSounds) {
    // The conditions run in order, so a file is read only once its path was found. A sound that
    // decodes to no frames at all counts as a failure.
    auto decodes = [](const std::string& dataPath) {
        std::string file = FileOf(dataPath);
        KPcmData pcm;
        std::string error;
        return !file.empty() && kit::DecodeSound(Read(file), pcm, error) && pcm.frames() > 0;
    };
    TreeHost host(Full("data/gametexts.txt"));
    Ember::SetWorldHost(&host);
    std::set<std::string> kinds;
    for (const std::string& level : contentgen::DemoLevelPaths()) {
        auto root = Load(level);
        auto sounds = Load(root->GetAttribute("sounds"));
        ASSERT_NE(sounds, nullptr) << level;
        for (unsigned i = 0; i < sounds->GetChildCount(); ++i) {
            Ember::CLevelSound sound;
            sound.LoadFromXml(*sounds->ChildAt(static_cast<int>(i)));
            EXPECT_TRUE(decodes(kit::NormalizeSeparators(sound.path))) << level << ": " << sound.path;
            // Looping is looked at first, so a sound that both loops and plays on start is filed
            // as "looped". One with neither flag is "random".
            kinds.insert(sound.looped ? "looped" : sound.playOnStart ? "on start" : "random");
            if (sound.playOnStart) {
                EXPECT_GT(sound.startDelay, 0.0f) << level;
            }
            // A random sound needs a real span to choose its wait from, so equal bounds fail too.
            if (!sound.looped && !sound.playOnStart) {
                EXPECT_LT(sound.minimumWait, sound.maximumWait) << level;
            }
        }
        const Ember::CXmlNode* music = root->FindChild("RandomMusic");
        ASSERT_NE(music, nullptr) << level;
        int tracks = 0;
        for (unsigned i = 0; i < music->GetAttributeCount(); ++i) {
            const Ember::CXmlAttribute* a = music->AttributeAt(i);
            // The element carries other attributes besides its tracks. Any attribute with "track"
            // in its name is taken as one.
            if (a->name.find("track") == std::string::npos) continue;
            ++tracks;
            // Music streams are opened by the name as given, so a track names its extension.
            EXPECT_TRUE(EndsWith(a->value, ".ogg")) << a->value;
            EXPECT_TRUE(decodes(a->value)) << level << ": " << a->value;
        }
        EXPECT_GE(tracks, 1) << level;
    }
    Ember::SetWorldHost(nullptr);
    // The kinds are gathered over all demo levels together, so a single level may lack one of
    // them.
    EXPECT_EQ(kinds, (std::set<std::string>{"looped", "on start", "random"}));
    // Every sound of the tree decodes.
    for (const std::string& path : files) {
        if (EndsWith(path, ".ogg") || EndsWith(path, ".wav")) {
            EXPECT_TRUE(decodes(path)) << path;
        }
    }
}

// The demo's texts have ids of their own, which no episode uses: every text that its level files
// and its items name lies in the demo's range and has its line, and no episode's keys name a text
// there.
TEST_F(ContentLevels, TheDemosTextsHaveIdsNoEpisodeUses) {
    const std::set<std::string> textAttributes = {"on_mouse_text", "help_text",          "level_draw_name",
                                                  "draw_name",     "found_item_text_id", "text"};
    std::vector<std::pair<std::string, int>> named; // the file, the id
    // The walk calls itself for the children, which a lambda can do only through a named
    // std::function. It records each text id with the file it came from, for the messages below.
    std::function<void(const Ember::CXmlNode&, const std::string&)> walk = [&](const Ember::CXmlNode& node,
                                                                               const std::string& file) {
        for (unsigned a = 0; a < node.GetAttributeCount(); ++a) {
            const Ember::CXmlAttribute* attribute = node.AttributeAt(a);
            // Only the first word of the value is taken as the id, so "12 3" counts as 12. A blank
            // value names no text and is skipped. A word that is no number becomes 0 and goes
            // through the range check like any other id.
            if (textAttributes.count(attribute->name) && !Words(attribute->value).empty())
                named.emplace_back(file, std::atoi(Words(attribute->value).front().c_str()));
        }
        for (unsigned c = 0; c < node.GetChildCount(); ++c)
            walk(*node.ChildAt(static_cast<int>(c)), file);
    };
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the folder prefix.
    for (const std::string& path : files)
        if (path.rfind("data/levels/demo/", 0) == 0 && EndsWith(path, ".xml"))
            if (auto root = Load(path)) walk(*root, path);
    auto items = Load("data/items_descs.xml");
    ASSERT_NE(items, nullptr);
    // The catalogue is not walked as a whole: only the rows of these four items must keep to the
    // demo's range.
    for (const char* item : {"key", "rope", "amphora", "silver_coin"}) {
        const Ember::CXmlNode* row = items->FindChild(item);
        ASSERT_NE(row, nullptr) << item;
        walk(*row, std::string("data/items_descs.xml ") + item);
    }
    // This keeps the loop below from passing on a handful of ids if the walk stops finding them.
    ASSERT_GT(named.size(), 30u);
    for (const auto& [file, id] : named) {
        EXPECT_TRUE(id >= contentgen::kDemoTextFirst && id <= contentgen::kDemoTextLast)
            << file << ": " << id;
        EXPECT_FALSE(texts.Get(id).empty()) << file << ": " << id;
    }
    // The reverse side of the rule: keys of the text kind carry their id as a name, and none of
    // the seven episodes may have one inside the demo's range, both ends included.
    for (int episode = 1; episode <= 7; ++episode)
        for (const Ember::StoryKey& key : Ember::EpisodeKeys(episode))
            if (key.kind == Ember::StoryKey::Kind::Text) {
                const int id = std::atoi(key.name.c_str());
                EXPECT_FALSE(id >= contentgen::kDemoTextFirst && id <= contentgen::kDemoTextLast)
                    << "episode " << episode << " uses the demo's text " << id;
            }
}

// An episode the generator does not write yet has an empty image list and hint file.
bool Undescribed(int episode) {
    // The answer comes from the generator's own episode table, so the checks for empty lists and
    // hints stop applying to an episode once it has an entry there.
    return contentgen::episodes::FindEpisode(contentgen::episodes::Episodes(), episode) == nullptr;
}

TEST_F(ContentLevels, StartUpDataNamesPartsImagesAndHintsOfTheDemo) {
    TreeHost host(Full("data/gametexts.txt"));
    Ember::SetWorldHost(&host);
    // The loaders fill global tables that other tests fill as well, so they are emptied before
    // loading and again at the end.
    Ember::ResetStartupData();
    Ember::LoadItemDescriptions();
    Ember::LoadEpisodeImageLists();
    Ember::LoadHints(nullptr);
    // The host is needed only while loading. What follows reads the global tables and the tree.
    Ember::SetWorldHost(nullptr);
    EXPECT_EQ(host.missing, 0);

    // An item made of parts that lie about the demo levels.
    std::set<std::string> demoObjects;
    // The objects of all demo levels are pooled, because the parts of one item may lie in
    // different levels.
    for (const std::string& level : contentgen::DemoLevelPaths())
        for (const std::string& name : ObjectNamesOf(level))
            demoObjects.insert(name);
    ASSERT_TRUE(Ember::gItemCatalogue.count("amphora"));
    const std::vector<std::string>& parts = Ember::gItemCatalogue.at("amphora").needParts;
    // Comparing the vectors also fixes the order of the parts and rules out a third one.
    EXPECT_EQ(parts, (std::vector<std::string>{"amphora_shard_1", "amphora_shard_2"}));
    for (const std::string& part : parts)
        EXPECT_TRUE(demoObjects.count(part)) << part;

    // Whatever the demo levels hand to the player is a part of a catalogue item: a part of none
    // would be picked up into nothing.
    std::set<std::string> given;
    for (const std::string& level : contentgen::DemoLevelPaths()) {
        auto root = Load(level);
        ASSERT_TRUE(root) << level;
        // A level may have no file of items on the ground; it then adds nothing to the set.
        if (auto ground = Load(root->GetAttribute("on_ground_items")))
            for (int i = 0; i < static_cast<int>(ground->GetChildCount()); ++i)
                given.insert(ground->ChildAt(i)->GetAttribute("name"));
    }
    auto ho = Load(contentgen::DemoHOLevelPath());
    ASSERT_TRUE(ho);
    given.insert(ho->GetAttribute("found_item_name"));
    // Two known items prove that the collecting worked, as the loop below would pass on an empty
    // set.
    EXPECT_TRUE(given.count("key") && given.count("rope"));
    for (const std::string& name : given)
        EXPECT_FALSE(Ember::FindItemNameByPart(name).empty()) << name;
    // These two consist of a single part with the item's own name, so looking up the part gives
    // the same name back.
    EXPECT_EQ(Ember::FindItemNameByPart("key"), "key");
    EXPECT_EQ(Ember::FindItemNameByPart("rope"), "rope");

    // The first episode's list names its pictures as image-cache keys.
    ASSERT_EQ(Ember::gEpisodeImageLists.size(), 7u);
    EXPECT_FALSE(Ember::gEpisodeImageLists.at("ep_1").empty());
    for (const std::string& key : Ember::gEpisodeImageLists.at("ep_1")) {
        // A cache key contains no forward slash, so it has to be normalised into a path before the
        // file can be found.
        EXPECT_EQ(key.find('/'), std::string::npos) << key;
        EXPECT_FALSE(FileOf(kit::NormalizeSeparators(key)).empty()) << key;
    }
    // The loop starts at 2 because the first episode's list was just required to hold pictures.
    for (int episode = 2; episode <= 7; ++episode)
        if (Undescribed(episode)) {
            EXPECT_TRUE(Ember::gEpisodeImageLists.at("ep_" + std::to_string(episode)).empty()) << episode;
        }

    // Every episode has a hint file. The demo's hints lie beside its levels, where the game reads
    // none (its tests put them in the first episode's file of a copy), and point at zones and
    // objects that exist.
    ASSERT_EQ(Ember::gEpisodeHintNames.size(), 7u);
    for (int episode = 2; episode <= 7; ++episode)
        if (Undescribed(episode)) {
            EXPECT_TRUE(Ember::gEpisodeHintNames.at("ep_" + std::to_string(episode)).empty()) << episode;
        }
    auto hints = Load(contentgen::DemoHintsPath());
    ASSERT_NE(hints, nullptr);
    ASSERT_GT(hints->GetChildCount(), 0u);
    for (unsigned i = 0; i < hints->GetChildCount(); ++i) {
        const Ember::CXmlNode& h = *hints->ChildAt(static_cast<int>(i));
        // Each demo hint is compared with every hint that was loaded, whichever episode it came
        // from, so a demo hint copied into an episode's file is caught by its name.
        for (const std::unique_ptr<Ember::CPassLevelBaseHint>& loaded : Ember::gPassLevelHints)
            EXPECT_NE(loaded->GetName(), h.GetAttribute("name")) << "a demo hint in an episode's file";
        const std::string level = h.GetAttribute("level_xml");
        auto root = Load(level);
        ASSERT_NE(root, nullptr) << level;
        // The names come from the zone file of the hint's own level. If that file is absent the
        // set stays empty, and a hint that names a zone fails.
        std::set<std::string> zones;
        if (auto file = Load(root->GetAttribute("transfert_zones")))
            for (unsigned z = 0; z < file->GetChildCount(); ++z)
                zones.insert(file->ChildAt(static_cast<int>(z))->GetAttribute("name"));
        if (h.FindAttribute("transfert_zone_name")) {
            EXPECT_TRUE(zones.count(h.GetAttribute("transfert_zone_name"))) << h.GetAttribute("name");
        }
        // Objects and items are optional lists of names: without words these loops test nothing.
        // The objects must stand in the hint's own level, not just anywhere in the demo.
        for (const std::string& name : Words(h.GetAttribute("object_name")))
            EXPECT_TRUE(ObjectNamesOf(level).count(name)) << h.GetAttribute("name");
        for (const std::string& item : Words(h.GetAttribute("item_name")))
            EXPECT_TRUE(Ember::gItemCatalogue.count(item)) << h.GetAttribute("name");
    }
    Ember::ResetStartupData();
}

// The settings are read twice: first from the generated tree, then from a temporary folder that
// holds nothing but a settings file with the switch on. TearDown clears the changed root.
TEST_F(ContentLevels, MoreGamesAreOffAsShippedAndTheFixtureSwitchesThemOn) {
    Ember::ResetStartupData();
    Ember::LoadGameSettings();
    EXPECT_FALSE(Ember::gGameSettings.have_more_games);

    testsupport::TempDir fixture;
    ASSERT_TRUE(kit::MakeDirectory(fixture.path() + "/data"));
    ASSERT_TRUE(kit::WriteFileAtomic(fixture.path() + "/data/game_settings.xml",
                                     contentgen::GameSettingsXml(true), 0644));
    kit::SetDataRoot(fixture.path());
    // Without a reset the second load would start from the values of the first, and a setting
    // missing from the fixture's file could go unnoticed.
    Ember::ResetStartupData();
    Ember::LoadGameSettings();
    EXPECT_TRUE(Ember::gGameSettings.have_more_games);
    EXPECT_TRUE(Ember::gGameSettings.show_splashes) << "only the one switch differs";
    EXPECT_FALSE(Ember::gGameSettings.cheats_can_be_enabled);
    Ember::ResetStartupData();
}

// Each level's objects laid out as the board places them (first cell, no animation), one picture
// per level in the build folder for a person to look at: content_level_<name>.png.
TEST_F(ContentLevels, LevelPreviewsForReview) {
    for (const std::string& level : AllLevels()) {
        Ember::ObjectRecords records = ObjectsOf(level);
        // Levels without an object list, such as the splash screens, get no picture.
        if (records.empty()) continue;
        Canvas sheet(1024, 768, contentgen::Rgb(40, 40, 40));
        // Objects are painted from layer -255 up to 254, so higher layers cover lower ones. Within
        // a layer the order of the list decides. An object outside this range would not appear.
        for (int layer = -255; layer < 255; ++layer)
            for (const Ember::BackgroundObjectRecord& r : records) {
                // The layer is tested before the file is read, so each picture is decoded once and
                // not on every pass. Particle emitters have no picture to place.
                if (r.renderQueue != layer || r.image.find(".emt") != std::string::npos) continue;
                std::string file = FileOf(r.image);
                KPicture picture;
                std::string bytes = Read(file);
                ASSERT_TRUE(kit::DecodeImage(file, reinterpret_cast<const uint8_t*>(bytes.data()),
                                             bytes.size(), picture));
                // Only the first cell is copied: with 4 cells across a picture 256 wide, columns 0
                // to 63 are drawn. The pixel index still steps by the full width of 256 for each
                // line.
                int cellsAcross = 1;
                std::string title = r.image.substr(0, r.image.rfind('.'));
                if (auto sidecar = Load(title + ".xml"))
                    cellsAcross = std::stoi(sidecar->GetAttribute("rows", "1"));
                for (int y = 0; y < picture.height; ++y)
                    for (int x = 0; x < picture.width / cellsAcross; ++x)
                        sheet.Blend(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y,
                                    picture.pixels[static_cast<size_t>(y) * picture.width + x]);
            }
        // The name is the last part of the path without its 4-character extension:
        // "data/levels/demo/courtyard/courtyard.xml" gives "courtyard". Levels with the same file
        // name in different folders would share one picture.
        std::string name = level.substr(level.rfind('/') + 1);
        name = name.substr(0, name.size() - 4);
        std::string png;
        ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
        EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_level_" + name + ".png",
                                         png, 0644));
    }
}

} // namespace content_levels_test
