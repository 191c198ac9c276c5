// The content tree the build generated, read back with the game's own readers: images, XML files,
// game texts, start-up data, sounds and the image fonts.
#include "tools/content/ContentTree.h"
#include "tests/tools/GeneratedTree.h"
#include "tools/content/EpisodeWriter.h"
#include "tools/content/ImageFontMaker.h"

#include "game/GameTexts.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KImageEncoder.h"
#include "kit/KSoundDecoder.h"
#include "media/EmberImage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace content_tree_test {

using contentgen::Canvas;

std::string Extension(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot);
}

std::string WithoutExtension(const std::string& path) {
    return path.substr(0, path.size() - Extension(path).size());
}

bool IsImage(const std::string& path) {
    return Extension(path) == ".png" || Extension(path) == ".jpg";
}

using contenttest::Read;
using contenttest::TreeHost;

class ContentTree : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error; }
    void TearDown() override { kit::SetDataRoot(""); }

    static std::string Full(const std::string& path) { return contenttest::Tree().Full(path); }

    const std::vector<std::string>& files = contenttest::Tree().files;
    const std::string& root = contenttest::Tree().root;
};

// The tree the build plays on and this program's own run of the generator hold the same files with
// the same bytes. The sanitizer build plays on the normal build's tree: there the two runs are of
// generators that two compilers built.
TEST_F(ContentTree, TwoRunsWriteTheSameBytes) {
    testsupport::TempDir again;
    std::vector<std::string> second;
    ASSERT_TRUE(contentgen::GenerateContentTree(again.path(), &second));
    std::sort(second.begin(), second.end());
    ASSERT_EQ(second, files);
    for (const std::string& path : files)
        EXPECT_TRUE(Read(Full(path)) == Read(again.path() + "/" + path))
            << path << " differs between two runs";
}

TEST_F(ContentTree, PathsFollowTheReadersRules) {
    size_t total = 0;
    std::map<std::string, int> imageTitles;
    for (const std::string& path : files) {
        total += Read(Full(path)).size();
        std::string name = path.substr(path.rfind('/') + 1);
        bool descriptor = path.rfind("fonts/", 0) == 0 && Extension(path) == ".txt";
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (!descriptor) {
            EXPECT_EQ(path, lower) << "paths are lower-case";
        }
        if (IsImage(path)) ++imageTitles[WithoutExtension(path)];
    }
    for (const auto& [title, count] : imageTitles) {
        EXPECT_EQ(count, 1) << "two images titled " << title;
        // The reader takes "_name" or "name_" beside a picture for its alpha file.
        const size_t slash = title.rfind('/') + 1;
        for (const std::string& alpha : {title.substr(0, slash) + "_" + title.substr(slash), title + "_"})
            EXPECT_EQ(imageTitles.count(alpha), 0u) << alpha << " would be read as the alpha of " << title;
    }
    // Every build writes the whole tree: keep it small.
    std::printf("content tree: %zu files, %zu bytes\n", files.size(), total);
    RecordProperty("content_bytes", std::to_string(total));
    // About 6 MB for the shell, the demo and the minigames, and 4 MB for each episode listed.
    const size_t budget = (6u + 4u * contentgen::episodes::Episodes().size()) * 1024 * 1024;
    EXPECT_LT(total, budget) << "every build writes the tree: keep it small";

    std::set<std::string> descriptors;
    for (const std::string& path : files)
        if (path.rfind("fonts/", 0) == 0 && Extension(path) == ".txt") descriptors.insert(path);
    EXPECT_EQ(descriptors, (std::set<std::string>{"fonts/userListFont.txt", "fonts/selectdifficultyfont.txt",
                                                  "fonts/itemsTextFont.txt", "fonts/foundItemsFont.txt",
                                                  "fonts/simplefont.txt", "fonts/dialogsButtonsFont.txt",
                                                  "fonts/honamesFont.txt", "fonts/honamesFontHide.txt",
                                                  "fonts/cutScenesFont.txt", "fonts/upHelpFont.txt",
                                                  "fonts/mainmenufont.txt", "fonts/tutorialFont.txt"}));
}

TEST_F(ContentTree, EveryImageDecodesAndEveryAskedImageLoadsByName) {
    for (const std::string& path : files) {
        if (!IsImage(path)) continue;
        std::string bytes = Read(Full(path));
        KPicture picture;
        std::string error;
        EXPECT_TRUE(kit::DecodeImage(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                     picture, &error))
            << path << ": " << error;
        EXPECT_GT(picture.width, 0) << path;
    }
    kit::SetDataRoot(root);
    for (const std::string& path : contentgen::ShellImagePaths()) {
        std::unique_ptr<Ember::EmberImage> image(Ember::LoadEmberImage(path, true));
        ASSERT_NE(image, nullptr) << path << " is asked for by the game and missing";
        EXPECT_GT(image->GetWidth(), 0) << path;
        EXPECT_NE(image->GetPixels(), nullptr) << path;
    }
}

TEST_F(ContentTree, PicturesWithTransparencyArePng) {
    for (const std::string& path : files) {
        if (Extension(path) != ".jpg") continue;
        std::string bytes = Read(Full(path));
        KPicture picture;
        ASSERT_TRUE(
            kit::DecodeImage(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture));
        for (uint32_t p : picture.pixels)
            ASSERT_EQ(p >> 24, 255u) << path;
    }
    // The hidden cursor is wholly transparent; the pointer is not.
    kit::SetDataRoot(root);
    std::unique_ptr<Ember::EmberImage> hide(
        Ember::LoadEmberImage("images/interface/cursors/pointer_hide", true));
    std::unique_ptr<Ember::EmberImage> pointer(
        Ember::LoadEmberImage("images/interface/cursors/pointer", true));
    ASSERT_TRUE(hide && pointer);
    const uint32_t* h = hide->GetPixels();
    const uint32_t* p = pointer->GetPixels();
    size_t n = static_cast<size_t>(hide->GetWidth()) * hide->GetHeight();
    EXPECT_TRUE(std::all_of(h, h + n, [](uint32_t v) { return (v >> 24) == 0; }));
    // The hot spot is the picture's centre: the pointer's tip lies there.
    EXPECT_GT(p[32 * pointer->GetWidth() + 33] >> 24, 0u);
    EXPECT_EQ(p[10 * pointer->GetWidth() + 10] >> 24, 0u);
}

// The HUD's pictures fit the places the scenes give them: the toolbar's panel shows from the row
// where the walking scene starts taking the pointer as the toolbar's, the HUD back (whose pixels
// the scene counts as not the toolbar's) is clear across the panel, an item icon shows whole on a
// raised toolbar and not at all on a hidden one, and the help line's strips span the line they
// carry.
TEST_F(ContentTree, HudPicturesFitThePlacesTheScenesGiveThem) {
    kit::SetDataRoot(root);
    auto load = [](const std::string& path) {
        return std::unique_ptr<Ember::EmberImage>(Ember::LoadEmberImage(path, true));
    };
    auto alpha = [](Ember::EmberImage& image, int x, int y) {
        return image.GetPixels()[y * image.GetWidth() + x] >> 24;
    };
    const std::string hud = "images/interface/hud/";

    // Drawn 640 down; the strip starts 665 down, between x 150 and 874.
    auto panel = load(hud + "hud_back_walk_board_items_panel");
    ASSERT_TRUE(panel && panel->GetPixels());
    for (int x = 180; x < 844; x += 8) {
        // Above the strip only the lock's tab, where the lock button takes the pointer.
        if (x < 466 || x > 558) {
            EXPECT_EQ(alpha(*panel, x, 665 - 640 - 1), 0u) << "panel above the strip at x " << x;
        }
        EXPECT_GT(alpha(*panel, x, 665 - 640 + 3), 0u) << "panel at the strip's top at x " << x;
    }
    // Drawn with its bottom on the screen's bottom edge.
    auto back = load(hud + "hud_back");
    ASSERT_TRUE(back && back->GetPixels());
    for (int y = 0; y < back->GetHeight(); ++y)
        for (int x = 150; x < 874; ++x)
            ASSERT_EQ(alpha(*back, x, y), 0u) << "HUD back over the toolbar at " << x << ", " << y;
    EXPECT_GT(alpha(*back, 20, back->GetHeight() - 5), 0u);
    EXPECT_GT(alpha(*back, 1000, back->GetHeight() - 5), 0u);

    // Centred on the slot: 726 down when raised, 806 when hidden.
    for (const std::string& path : files) {
        if (path.rfind("images/interface/items_icons/", 0) != 0) continue;
        auto icon = load(WithoutExtension(path));
        ASSERT_TRUE(icon && icon->GetPixels()) << path;
        const int half = icon->GetHeight() / 2;
        for (int y = 0; y < icon->GetHeight(); ++y)
            for (int x = 0; x < icon->GetWidth(); ++x) {
                if (alpha(*icon, x, y) == 0) continue;
                EXPECT_GT(806 - half + y, 767) << path << " shows under a hidden toolbar";
                EXPECT_LT(726 - half + y, 768) << path << " is cut off on a raised toolbar";
                if (806 - half + y <= 767 || 726 - half + y >= 768) return;
            }
    }

    // The close-ups centre their skip button 35 pixels above the frame's bottom edge, with its
    // dark back around it: both on the frame's bottom band, below the round table's lowest arrows
    // (408 pixels down).
    const std::string closeUp = "images/interface/dialogs/increase/";
    auto frame = load(closeUp + "over");
    auto skip = load(closeUp + "button_skip");
    auto skipBack = load(closeUp + "button_skip_back");
    auto arrow = load("images/ep_4/circ_table_minigame/button_up");
    ASSERT_TRUE(frame && frame->GetPixels() && skip && skipBack && arrow);
    const int skipY = frame->GetHeight() - 35;
    const int backX = frame->GetWidth() / 2 - skipBack->GetWidth() / 2;
    const int backY = skipY - (skipBack->GetHeight() - skip->GetHeight()) / 2;
    for (int y = backY - 2; y < backY + skipBack->GetHeight() + 2; ++y)
        for (int x = backX - 2; x < backX + skipBack->GetWidth() + 2; ++x)
            ASSERT_EQ(alpha(*frame, x, y), 255u) << "skip button off the frame's band at " << x << ", " << y;
    EXPECT_LT(408 + arrow->GetHeight(), backY) << "the skip button covers the round table's arrows";

    // Drawn at x 0 with texts centred in a box from x 30, 964 wide.
    for (const char* strip : {"help_line_back", "help_line_back_big", "help_line_back_super_big"}) {
        auto image = load(hud + strip);
        ASSERT_TRUE(image && image->GetPixels()) << strip;
        EXPECT_GE(image->GetWidth(), 30 + 964) << strip;
        for (int x = 30; x < 30 + 964; x += 4)
            EXPECT_GT(alpha(*image, x, image->GetHeight() / 2), 150u) << strip << " at x " << x;
    }
}

TEST_F(ContentTree, EveryXmlFileLoadsWithoutAByteOrderMark) {
    std::set<std::string> xml;
    for (const std::string& path : files) {
        if (Extension(path) != ".xml") continue;
        xml.insert(path);
        std::string bytes = Read(Full(path));
        EXPECT_EQ(bytes.rfind("<?xml", 0), 0u) << path << " starts with something else than its declaration";
        EXPECT_NE(Ember::CXmlNode::Load(Full(path)), nullptr) << path;
    }
    for (const char* path : {"data/game_settings.xml", "data/items_descs.xml", "images/ep_1/images_list.xml",
                             "images/ep_7/images_list.xml", "data/hints_ep1.xml", "data/hints_ep7.xml"})
        EXPECT_TRUE(xml.count(path)) << path;
    for (const std::string& path : contentgen::ShellLevelPaths())
        EXPECT_TRUE(xml.count(path)) << path;
}

TEST_F(ContentTree, GameTextsHoldEveryTextTheShellShows) {
    std::string bytes = Read(Full("data/gametexts.txt"));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << "UTF-16 little-endian with its signature";
    Ember::CGameTexts texts;
    texts.LoadFromFile(Full("data/gametexts.txt"));
    for (int id : contentgen::ShellTextIds())
        EXPECT_FALSE(texts.Get(id).empty()) << "text " << id;
    EXPECT_EQ(texts.Get(-1), u"Kaldoran");
    EXPECT_EQ(texts.Get(13).back(), u' ') << "the player name follows the question after a blank";
    EXPECT_NE(texts.Get(36).find(u'\n'), std::u16string::npos)
        << "the label's title stands on a line of its own";
    // A player name made of the allowed characters can never be the reserved cheat name's
    // only way in: the demo switches cheats off instead.
    std::u16string allowed = texts.Get(-2);
    for (char16_t c : std::u16string(u"Player"))
        EXPECT_NE(allowed.find(c), std::u16string::npos);
}

TEST_F(ContentTree, StartUpReadersTakeTheDemoSettings) {
    kit::SetDataRoot(root);
    TreeHost host(Full("data/gametexts.txt"));
    Ember::SetWorldHost(&host);
    Ember::ResetStartupData();
    Ember::LoadGameSettings();
    Ember::LoadItemDescriptions();
    Ember::LoadEpisodeImageLists();
    Ember::SetWorldHost(nullptr);

    EXPECT_FALSE(Ember::gGameSettings.cheats_can_be_enabled) << "the demo ships without cheats";
    EXPECT_FALSE(Ember::gGameSettings.can_enable_f5) << "the demo ships without the level picker";
    EXPECT_TRUE(Ember::gGameSettings.show_splashes);
    // The demo's items and every listed episode's, one row each: an item one episode hands over to
    // the next is described by both.
    std::set<std::string> items;
    for (const contentgen::episodes::Item& item : contentgen::DemoItems())
        items.insert(item.name);
    for (const contentgen::episodes::Episode* episode : contentgen::episodes::Episodes())
        for (const contentgen::episodes::Item& item : episode->items)
            items.insert(item.name);
    EXPECT_EQ(Ember::gItemCatalogue.size(), items.size());
    for (const auto& [name, item] : Ember::gItemCatalogue) {
        EXPECT_FALSE(item.caption.empty()) << name;
        EXPECT_NE(item.icon, nullptr) << name;
    }
    EXPECT_EQ(host.missing, 0);
    EXPECT_EQ(Ember::gEpisodeImageLists.size(), 7u);
    Ember::ResetStartupData();
}

TEST_F(ContentTree, SoundsDecode) {
    for (const std::string& path : contentgen::ShellSoundPaths()) {
        std::string file;
        for (const char* ext : {".ogg", ".wav"})
            if (kit::FileExists(Full(path + ext))) file = Full(path + ext);
        ASSERT_FALSE(file.empty()) << path;
        KPcmData pcm;
        std::string error;
        ASSERT_TRUE(kit::DecodeSound(Read(file), pcm, error)) << path << ": " << error;
        double seconds = static_cast<double>(pcm.frames()) / pcm.rate;
        if (path.rfind("music/", 0) == 0)
            EXPECT_GT(seconds, 10.0) << path;
        else
            EXPECT_LT(seconds, 0.3) << path << ": button sounds are short";
    }
}

// Every picture of the tree on sheets, over a checker that shows transparency, for a person to
// look at: <build>/content_images.png, then content_images_2.png and on when one sheet would grow
// taller than a picture may be.
TEST_F(ContentTree, ContactSheetForReview) {
    const int width = 1400;
    const int sheetHeight = 8000;
    std::vector<std::pair<std::string, KPicture>> pictures;
    for (const std::string& path : files) {
        if (!IsImage(path) || path.rfind("fonts/", 0) == 0) continue;
        std::string bytes = Read(Full(path));
        KPicture picture;
        if (kit::DecodeImage(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture))
            pictures.emplace_back(path, std::move(picture));
    }
    // Large pictures are shown at a quarter of their size.
    struct Placed {
        const KPicture* picture;
        int x, y, scale;
    };
    std::vector<std::vector<Placed>> sheets(1);
    std::vector<int> heights(1, 0);
    int x = 8, y = 8, rowHeight = 0;
    for (const auto& [path, picture] : pictures) {
        int scale = picture.width > 600 ? 4 : 1;
        int w = picture.width / scale, h = std::min(picture.height / scale, sheetHeight - 16);
        if (x + w + 8 > width) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        if (y + h + 8 > sheetHeight) {
            sheets.emplace_back();
            heights.push_back(0);
            x = 8;
            y = 8;
            rowHeight = 0;
        }
        sheets.back().push_back({&picture, x, y, scale});
        x += w + 8;
        rowHeight = std::max(rowHeight, h);
        heights.back() = y + rowHeight + 8;
    }
    for (size_t n = 0; n < sheets.size(); ++n) {
        Canvas sheet(width, std::max(heights[n], 16), contentgen::Rgb(90, 90, 90));
        for (int py = 0; py < sheet.height(); ++py)
            for (int px = 0; px < width; ++px)
                if ((px / 8 + py / 8) % 2) sheet.set(px, py, contentgen::Rgb(120, 120, 120));
        for (const Placed& p : sheets[n])
            for (int py = 0; py < p.picture->height / p.scale && p.y + py < sheet.height(); ++py)
                for (int px = 0; px < p.picture->width / p.scale; ++px)
                    sheet.Blend(p.x + px, p.y + py,
                                p.picture->pixels[static_cast<size_t>(py * p.scale) * p.picture->width +
                                                  px * p.scale]);
        std::string png;
        ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png)) << "sheet " << n + 1;
        const std::string name =
            n == 0 ? "content_images.png" : "content_images_" + std::to_string(n + 1) + ".png";
        EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/" + name, png, 0644));
    }
}

} // namespace content_tree_test
