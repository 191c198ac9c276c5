// The minigame part of the demo tree: the frame pictures, a help text for every kind, and the
// minigame level writer with its stand-in for a next level that has no file yet.
#include "tools/content/MinigameContent.h"
#include "tests/tools/GeneratedTree.h"

#include "framework/Graphics.h"
#include "game/GameTexts.h"
#include "game/HudBars.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "minigames/MinigameFrame.h"
#include "minigames/MinigameKinds.h"
#include "scene/board/ObjectList.h"
#include "scenes/shell/EpisodeLoadScreen.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace minigame_content_test {

using contenttest::Tree;

// Checks the minigame content from two sides: what the generated demo tree holds, and what the
// level writer puts on disk. Tests on the first fixture read the shared tree, and those that load
// pictures by relative path point the data root at it first. Tests on the second write small
// levels into a temporary directory and read them back through the game's own XML and object list
// loaders. The data root outlives a test, so both fixtures set it back to empty at the end and one
// test's root does not carry into the next.
class MinigameContent : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a tree that could not be generated
    // is reported with its own error and not as missing pictures.
    void SetUp() override { ASSERT_TRUE(Tree().ok) << Tree().error; }
    void TearDown() override { kit::SetDataRoot(""); }
};

TEST_F(MinigameContent, FramePicturesLoadAndTheBackHoldsTheWholeBar) {
    kit::SetDataRoot(Tree().root);
    for (const std::string& path : contentgen::MinigameFrameImagePaths()) {
        std::unique_ptr<Ember::EmberImage> image(Ember::LoadEmberImage(path, true));
        ASSERT_NE(image, nullptr) << path;
        EXPECT_GT(image->GetWidth(), 0) << path;
    }
    std::unique_ptr<Ember::EmberImage> back(
        Ember::LoadEmberImage("images/interface/hud/button_skip_back", true));
    std::unique_ptr<Ember::EmberImage> button(
        Ember::LoadEmberImage("images/interface/hud/button_skip", true));
    std::unique_ptr<Ember::EmberImage> piece(
        Ember::LoadEmberImage("images/interface/hud/button_skip_left", true));
    // The bar starts 8 pixels in and grows to 115.
    EXPECT_GE(back->GetWidth(), 8 + 115 + 8);
    // The width above asks for 8 pixels on both sides of the full bar, 8 + 115 + 8 = 131; the
    // height asks for the piece and 8 pixels more in all.
    EXPECT_GE(back->GetHeight(), 8 + piece->GetHeight());
    EXPECT_EQ(button->GetWidth(), back->GetWidth());
}

// A bar that looks full while the skip button is still hidden takes the player's click on it for
// nothing: drawn from its pieces, the bar follows the countdown to within a pixel and reaches its
// full length only in the countdown's last pixel, just before the button stands in its place.
TEST_F(MinigameContent, TheSkipBarLooksFullOnlyWhenTheCountdownIsAllButOut) {
    kit::SetDataRoot(Tree().root);
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(160, 40)) << window.getLastError();
    testsupport::ReadBack frame{window, 0xFF000000u};
    const std::string hud = "images/interface/hud/";
    std::unique_ptr<Ember::EmberImage> left(Ember::LoadEmberImage(hud + "button_skip_left", true));
    std::unique_ptr<Ember::EmberImage> middle(Ember::LoadEmberImage(hud + "button_skip_center", true));
    std::unique_ptr<Ember::EmberImage> right(Ember::LoadEmberImage(hud + "button_skip_right", true));
    ASSERT_TRUE(left && middle && right);
    // The bar is measured along this one row, at half the left piece's height.
    const int row = left->GetHeight() / 2;
    // The drawn bar's length in whole pixels at a width, holes included.
    auto drawn = [&](float width) {
        // Without clearing, a short bar would be measured together with what a longer one left
        // behind.
        frame.Clear();
        Ember::Graphics g;
        Ember::DrawThreePartBar(g, 8.0f, 0.0f, width, left.get(), middle.get(), right.get());
        frame.Refresh();
        const auto [first, last] = frame.LitColumns(row, row + 1);
        // Both columns are inclusive, hence the last + 1 as the open end. The count of lit pixels
        // equals the span only if the pieces join without a gap: columns 8 to 67 must give 60.
        EXPECT_EQ(frame.Lit(first, row, last + 1, row + 1), last - first + 1)
            << "a hole in the bar at " << width;
        // A negative first column means that nothing was lit, which counts as length 0.
        return first < 0 ? 0 : last - first + 1;
    };
    // Measured once, before the cases, as the length that an unfinished countdown must stay below.
    const int full = drawn(Ember::MinigameFrame::kSkipBarWidth);
    EXPECT_GE(full, 114) << "a full bar fills its slot";
    // The whole countdown and what is left of it, both in seconds: {120, 60} is halfway.
    struct Case {
        float skipTime, countdown;
    };
    // The last frames of the casual and advanced countdowns, and a few on the way.
    const Case cases[] = {{120.0f, 0.01f}, {120.0f, 1.0f}, {120.0f, 1.1f},   {120.0f, 2.0f},
                          {120.0f, 3.1f},  {120.0f, 4.0f}, {120.0f, 60.0f},  {250.0f, 0.01f},
                          {250.0f, 2.2f},  {250.0f, 6.5f}, {250.0f, 125.0f}, {250.0f, 249.0f}};
    for (const Case& c : cases) {
        Ember::MinigameFrame countdown(c.skipTime, 1.5f);
        // Set directly, so each case tests an exact moment without playing the time through.
        countdown.mSkipCountdown = c.countdown;
        const float width = countdown.SkipBarWidth();
        const int length = drawn(width);
        // The cast drops the fraction and one more pixel is allowed: a width of 57.5 must draw at
        // least 56.
        EXPECT_GE(length, static_cast<int>(width) - 1) << c.skipTime << " s, " << c.countdown << " s left";
        // Within the last pixel the drawn bar may already round up to full, so only widths more
        // than a pixel short must look shorter.
        if (width < Ember::MinigameFrame::kSkipBarWidth - 1.0f) {
            EXPECT_LT(length, full) << c.skipTime << " s, " << c.countdown << " s left";
        }
    }
}

TEST_F(MinigameContent, EveryKindsHelpTextIsInTheGameTexts) {
    Ember::CGameTexts texts;
    texts.LoadFromFile(Tree().Full("data/gametexts.txt"));
    // Equal counts catch a help text left without a kind; the loop then asks the generated file
    // for each kind's text.
    ASSERT_EQ(contentgen::MinigameHelpTexts().size(), Ember::GetMinigameKinds().size());
    for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds())
        EXPECT_FALSE(texts.Get(kind.helpText).empty()) << kind.word;
}

// The load screen preloads these lists; the writer names a level's scene after them.
TEST_F(MinigameContent, PreloadedListsAreTheLoadScreens) {
    for (const std::string& list : contentgen::PreloadedMinigameLists()) {
        // "data/levels/" is 12 characters long, so the next four are the episode directory, such
        // as "ep_2". This holds for one-digit episodes only. The load screen's lists are compared
        // without that prefix.
        const std::string episode = list.substr(12, 4);
        const auto& lists = Ember::CEpisodeLoadScreen::GetEpisodeObjectLists(episode);
        EXPECT_NE(std::find(lists.begin(), lists.end(), list.substr(12)), lists.end()) << list;
    }
    EXPECT_EQ(contentgen::MinigameBackgroundPath("data/levels/ep_2/repair_bridge/repair_bridge.xml"),
              "data/levels/ep_2/repair_bridge/repair_bridge_background.xml");
    // The cards level is its own scene, so its path comes back unchanged, while the other two get
    // "_background" before the extension.
    EXPECT_EQ(contentgen::MinigameBackgroundPath("data/levels/ep_1/cards_minigame/cards_minigame.xml"),
              "data/levels/ep_1/cards_minigame/cards_minigame.xml");
    EXPECT_EQ(contentgen::MinigameBackgroundPath("data/levels/ep_3/mirrors/mirrors.xml"),
              "data/levels/ep_3/mirrors/mirrors_background.xml");
}

class MinigameLevelWriter : public ::testing::Test {
protected:
    // The destructor's body runs before the members are destroyed, so the data root lets go of the
    // temporary directory before the directory object goes.
    ~MinigameLevelWriter() override { kit::SetDataRoot(""); }
    std::unique_ptr<Ember::CXmlNode> Load(const std::string& path) {
        // Reads by full path, so it works whether or not the data root is set.
        return Ember::CXmlNode::Load(dir.file(path));
    }
    testsupport::TempDir dir;
};

TEST_F(MinigameLevelWriter, LevelSceneAndAStandInForAMissingNextLevel) {
    contentgen::ContentWriter out(dir.path());
    contentgen::MinigameLevel level{"data/levels/ep_3/mirrors/mirrors.xml",
                                    "mirrors_minigame",
                                    {{"images/ep_3/mirrors/frame.png", 10, 20, 1}},
                                    "data/levels/ep_3/after/after.xml"};
    // Raw XML that the writer places under the level's root element.
    level.children = "    <mirror name=\"m1\" />\n";
    contentgen::WriteMinigameLevel(out, level);
    ASSERT_TRUE(out.ok());

    auto root = Load(level.path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetAttribute("level_type"), "mirrors_minigame");
    EXPECT_EQ(root->GetAttribute("background"), "data/levels/ep_3/mirrors/mirrors_background.xml");
    EXPECT_EQ(root->GetAttribute("next_level"), "data/levels/ep_3/after/after.xml");
    // The one child is the mirror; the frame picture went to the background file, which is counted
    // below.
    EXPECT_EQ(root->GetChildCount(), 1u);
    // The object list is asked for by relative path, so the root must be set before this call.
    kit::SetDataRoot(dir.path());
    EXPECT_EQ(Ember::GetObjectList("data/levels/ep_3/mirrors/mirrors_background.xml").size(), 1u);

    auto standIn = Load("data/levels/ep_3/after/after.xml");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->GetAttribute("level_type"), "episode_starter");
    EXPECT_EQ(standIn->GetAttribute("level"), "data/levels/main_menu/mainmenu.xml");
}

TEST_F(MinigameLevelWriter, AnExistingNextLevelStaysAndALevelCanBeItsOwnScene) {
    contentgen::ContentWriter out(dir.path());
    out.Write("data/levels/ep_1/next/next.xml", "<level level_type=\"walking\" />");
    contentgen::WriteMinigameLevel(
        out, {"data/levels/ep_1/cards_minigame/cards_minigame.xml",
              "cards_mini_game",
              {{"images/ep_1/cards/table.jpg", 0, 0, 0}, {"images/ep_1/cards/card.png", 5, 5, 2}},
              "data/levels/ep_1/next/next.xml"});
    EXPECT_EQ(Load("data/levels/ep_1/next/next.xml")->GetAttribute("level_type"), "walking");
    auto root = Load("data/levels/ep_1/cards_minigame/cards_minigame.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetAttribute("background"), "data/levels/ep_1/cards_minigame/cards_minigame.xml");
    kit::SetDataRoot(dir.path());
    // The level file itself is read as the object list here, and its two records are the table and
    // the card.
    EXPECT_EQ(Ember::GetObjectList("data/levels/ep_1/cards_minigame/cards_minigame.xml").size(), 2u);
}

} // namespace minigame_content_test
