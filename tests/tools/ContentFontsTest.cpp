// The twelve image fonts of the demo tree, loaded by the game's own font code: each descriptor
// becomes a loaded font that carries every character, the player-list font has a glyph for every
// character a player name may hold, and a picture of every font drawing a sample line is written
// to the build folder for a person to look at (<build>/content_fonts.png).
#include "tests/tools/GeneratedTree.h"
#include "tools/content/ImageFontMaker.h"

#include "framework/Graphics.h"
#include "framework/StringUtil.h"
#include "game/GameTexts.h"
#include "kit/KFile.h"
#include "kit/KImageEncoder.h"
#include "kit/KMiscTools.h"
#include "kit/KWindow.h"
#include "media/FontData.h"
#include "media/ImageFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace content_fonts_test {

// On the tree the build generated: the fonts are read, never written.
class ContentFonts : public ::testing::Test {
protected:
    // A tree that failed to generate ends the set-up here with the generator's own error, and the
    // test body is then skipped.
    void SetUp() override {
        ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
        kit::SetDataRoot(contenttest::Tree().root);
        // Message boxes are collected instead of shown, so a complaint raised while a font loads
        // can be checked afterwards. The handler captures this fixture, which is why TearDown has
        // to put the former one back.
        previous = kit::SetMessageBoxHandler(
            [this](const std::string&, const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override {
        kit::SetMessageBoxHandler(previous);
        kit::SetDataRoot("");
    }
    // The descriptor is a path below the data root that SetUp chose. A font that did not load is
    // reported but still returned, so the caller's own checks run on and add their findings.
    std::unique_ptr<Ember::ImageFont> Load(const std::string& descriptor) {
        auto font = std::make_unique<Ember::ImageFont>(nullptr, descriptor);
        EXPECT_TRUE(font->GetFontData()->IsLoaded()) << descriptor;
        return font;
    }

    kit::MessageBoxHandler previous;
    std::vector<std::string> messages;
};

TEST_F(ContentFonts, EveryDescriptorLoadsWithEveryCharacter) {
    const std::u16string chars = contentgen::ImageFontCharacters();
    for (const contentgen::ImageFontStyle& style : contentgen::GameFontStyles()) {
        auto font = Load(style.descriptor);
        EXPECT_FALSE(font->GetActiveLayers().empty()) << style.descriptor;
        EXPECT_EQ(font->GetDefaultPointSize(), style.pixelSize) << style.descriptor;
        // Both bounds are loose on purpose of holding for every style: the ascent passes half the
        // pixel size, and the line is taller than the ascent, which leaves room below the
        // baseline.
        EXPECT_GT(font->GetAscent(), style.pixelSize / 2) << style.descriptor;
        EXPECT_GT(font->GetHeight(), font->GetAscent()) << style.descriptor;
        for (char16_t c : chars)
            EXPECT_GT(font->CharWidth(c), 0) << style.descriptor << " lacks '" << char(c) << "'";
        // The first kerning pair of the descriptor changes the pair's width.
        std::u16string pairs = font->GetDefine("Kerning");
        // The pair is read from index 1, past a leading character, so the text needs three
        // characters: with exactly three, the pair is those at indexes 1 and 2. A shorter text
        // would leave pair[1] without a character.
        ASSERT_GE(pairs.size(), 3u) << style.descriptor;
        std::u16string pair = pairs.substr(1, 2);
        // Kerning may pull a pair together or push it apart, so the check asks only for a width
        // other than the plain sum.
        EXPECT_NE(font->StringWidth(pair), font->CharWidth(pair[0]) + font->CharWidth(pair[1]))
            << style.descriptor;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ContentFonts, PlayerListFontHasEveryAllowedNameCharacter) {
    Ember::CGameTexts texts;
    texts.LoadFromFile(contenttest::Tree().Full("data/gametexts.txt"));
    const std::u16string allowed = texts.Get(-2);
    // With an empty text the loop below would check nothing and pass.
    ASSERT_FALSE(allowed.empty());
    auto font = Load("fonts/userListFont.txt");
    for (char16_t c : allowed)
        EXPECT_GT(font->CharWidth(c), 0) << "no glyph for '" << char(c) << "'";
}

TEST_F(ContentFonts, SamplePictureOfEveryFont) {
    const auto styles = contentgen::GameFontStyles();
    const int width = 1100, lineGap = 8;
    std::vector<std::unique_ptr<Ember::ImageFont>> fonts;
    // The height starts with one gap, and each font adds two lines and another gap. Two fonts with
    // lines of 20 pixels give 8 + 48 + 48 = 104, which is the same walk that top makes when
    // drawing.
    int height = lineGap;
    for (const auto& style : styles) {
        fonts.push_back(Load(style.descriptor));
        height += 2 * fonts.back()->GetHeight() + lineGap;
    }
    // The size is known only after all fonts are loaded, and the screen and the offscreen target
    // must both get it.
    Ember::Graphics::SetScreenSize(width, height);
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(width, height));
    window.clearTarget(0.08f, 0.11f, 0.2f, 1.0f);
    KPicture empty;
    // The bare background is kept before anything is drawn, as the measure for which pixels the
    // letters changed.
    ASSERT_TRUE(window.readBackBuffer(empty));
    Ember::Graphics g;
    int top = lineGap;
    std::vector<std::pair<int, int>> rows;
    for (size_t i = 0; i < fonts.size(); ++i) {
        // This cuts the 6 characters of "fonts/" and the 4 of ".txt": "fonts/userListFont.txt" has
        // 22 characters, so 12 remain and the name is "userListFont".
        std::string name = styles[i].descriptor.substr(6, styles[i].descriptor.size() - 10);
        const std::u16string lines[] = {
            Ember::NarrowToWide(name + ": The quick brown fox jumps over the lazy dog."),
            u"0123456789 AVATAR Tokyo (\"#$%&'*+,-./:;<=>?@[\\]^_`{|}~)"};
        // The range runs from the first line's top up to, but not including, the gap after the
        // second, so one font's pixels are not counted for its neighbour.
        rows.emplace_back(top, top + 2 * fonts[i]->GetHeight());
        for (const std::u16string& line : lines) {
            int drawn = -1;
            // The y coordinate is the baseline, so the ascent is added to the line's top. The
            // width drawn comes back through the last argument and must agree with what
            // StringWidth measures.
            fonts[i]->RenderString(g, 10, top + fonts[i]->GetAscent(), line, Ember::Color{255, 255, 255, 255},
                                   Ember::Rect{}, nullptr, &drawn);
            EXPECT_EQ(drawn, fonts[i]->StringWidth(line)) << styles[i].descriptor;
            top += fonts[i]->GetHeight();
        }
        top += lineGap;
    }
    KPicture picture;
    ASSERT_TRUE(window.readBackBuffer(picture));
    // Every row has letters in it.
    for (size_t i = 0; i < rows.size(); ++i) {
        int changed = 0;
        for (int y = rows[i].first; y < rows[i].second; ++y)
            for (int x = 0; x < width; ++x)
                if (picture.pixels[static_cast<size_t>(y) * width + x] !=
                    empty.pixels[static_cast<size_t>(y) * width + x])
                    ++changed;
        EXPECT_GT(changed, 500) << styles[i].descriptor << " drew nothing";
    }
    std::string png;
    ASSERT_TRUE(kit::EncodePng(picture, false, png));
    EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_fonts.png", png, 0644));
    // The screen size is static state that outlives this test, so the picture's size must not stay
    // behind.
    Ember::Graphics::SetScreenSize(1024, 768);
}

} // namespace content_fonts_test
