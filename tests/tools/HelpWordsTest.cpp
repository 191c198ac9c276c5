// What a puzzle's help tells a player to do is what its board takes: every minigame's help text names
// the moves its board answers (a click, a drag, a held button), and fits the help dialog above its
// button in the game's font; the ship chest's sliding chips, which carry numbers and no picture, are
// asked to be set in the order of their numbers.
#include "tests/tools/EpisodeLookup.h"
#include "tests/tools/GeneratedTree.h"

#include "framework/StringUtil.h"
#include "game/GameTexts.h"
#include "game/Typewriter.h"
#include "kit/KFile.h"
#include "media/EmberImage.h"
#include "media/FontData.h"
#include "media/ImageFont.h"
#include "minigames/MinigameKinds.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/MinigameContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace help_words_test {

using namespace contentgen::episodes;
using episodelookup::EpisodeNumber;
using episodelookup::TextOf;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The words naming each board's moves, by its help text: all of them stand in the help.
const std::map<int, std::vector<std::string>>& BoardMoves() {
    static const std::map<int, std::vector<std::string>> moves = {
        // The roll: a click near a piece's centre turns it; a drag from farther out moves it, and so
        // do a click and a second click.
        {501, {"click the middle", "turn", "drag", "edge", "click again"}},
        // The horse: one click picks a part up, the next puts it down.
        {510, {"click a part", "pick it up", "click on its outline"}},
        {1000, {"click a plank", "pick it up", "click on the bridge"}},
        {1200, {"click its four holes", "same order"}},
        {1600, {"drag each ring", "arrow"}},
        {2150, {"click a mirror", "turn"}},
        {2200, {"click on the doors"}},
        {2400, {"drag a stone"}},
        {2870, {"click a thing", "pick it up", "click the place"}},
        // The hull: a plank hangs from the point where it was picked up and lands by that point.
        {2900, {"click a plank", "pick it up", "click again", "where you picked it up", "by that point"}},
        {3000, {"hold a piece", "move it onto"}},
        {3250, {"click two pieces", "drag a piece"}},
        {3400, {"click that animal"}},
        {3650, {"drag the knots"}},
        {1210, {"click when the float dips", "hold the button", "let go"}},
        {4150, {"click a pipe", "pick it up", "click a place"}},
        {4450, {"click a small triangle"}},
        {4300, {"click a top card"}},
        {5100, {"click the key", "click the keyhole", "right click"}},
        {1490, {"press the keys"}},
        {5010, {"hold the mouse button", "let go"}},
    };
    return moves;
}

std::string HelpText(int id) {
    for (const contentgen::MinigameText& t : contentgen::MinigameHelpTexts())
        if (t.id == id) return t.text;
    return {};
}

TEST(HelpWords, EveryMinigamesHelpNamesTheMovesItsBoardTakes) {
    ASSERT_EQ(BoardMoves().size(), Ember::GetMinigameKinds().size());
    for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds()) {
        const auto moves = BoardMoves().find(kind.helpText);
        ASSERT_NE(moves, BoardMoves().end()) << kind.word << " has no row";
        const std::string help = Lower(HelpText(kind.helpText));
        ASSERT_FALSE(help.empty()) << kind.word;
        for (const std::string& words : moves->second)
            EXPECT_NE(help.find(words), std::string::npos)
                << kind.word << "'s help does not say \"" << words << "\": " << HelpText(kind.helpText);
    }
}

class HelpDialogFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
        kit::SetDataRoot(contenttest::Tree().root);
    }
    void TearDown() override {
        Ember::ForgetTypewriterLayout();
        kit::SetDataRoot("");
    }
};

// The help dialog lays its text out from (45, 53) in its width less 96, lines 22 apart, and stands
// its button 38 above its lower edge (game/HelpDialog.cpp).
TEST_F(HelpDialogFit, EveryMinigamesHelpFitsAboveTheButton) {
    Ember::ImageFont font(nullptr, "fonts/foundItemsFont.txt");
    ASSERT_TRUE(font.GetFontData()->IsLoaded());
    std::unique_ptr<Ember::EmberImage> frame(
        Ember::LoadEmberImage("images/interface/dialogs/help/help", true));
    ASSERT_NE(frame, nullptr);
    Ember::CGameTexts texts;
    texts.LoadFromFile(contenttest::Tree().Full("data/gametexts.txt"));
    const int buttonTop = frame->GetHeight() - 38;
    for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds()) {
        const std::u16string text = texts.Get(kind.helpText);
        ASSERT_FALSE(text.empty()) << kind.word;
        Ember::ForgetTypewriterLayout();
        const int lines = Ember::DrawTypewriterText(
            nullptr, text, 45.0f, 53.0f, 22.0f, static_cast<float>(frame->GetWidth() - 96), &font, 100.0f);
        EXPECT_LE(53 + 22 * (lines - 1) + font.GetHeight(), buttonTop)
            << kind.word << "'s help runs into the button in " << lines << " lines";
    }
}

// The line the story shows when the last chip goes in (its text 311) asks for what the chips show.
TEST(HelpWords, TheShipChestsChipsAreSetInTheOrderOfTheirNumbers) {
    const Episode& e = EpisodeNumber(1);
    const std::string line = Lower(TextOf(e, 311));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find("picture"), std::string::npos) << "the chips make no picture: " << line;
    EXPECT_NE(line.find("click a chip"), std::string::npos) << line;
    EXPECT_NE(line.find("1 to 11"), std::string::npos) << line;
    EXPECT_NE(line.find("bottom right"), std::string::npos) << line;
    int chips = 0;
    for (const Level& level : e.levels)
        for (const Object& o : level.objects)
            if (o.name.rfind("chip_", 0) == 0) {
                ++chips;
                const Picture p = PictureOf(o.look, o.name, o.label);
                EXPECT_EQ(p.writing, o.name.substr(5)) << o.name << " carries its number";
            }
    EXPECT_EQ(chips, 12);
}

} // namespace help_words_test
