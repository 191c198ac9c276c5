// The minigame levels of the demo tree as puzzles: the card deal can be lost by a wrong first pair
// and won by a right one, the animals to identify are known by their looks alone, the sun-and-moon keys'
// order is the one the sky on the tablet gives, and every text drawn on a minigame picture lies inside its
// box and stands out from its ground.
#include "tests/tools/GeneratedTree.h"
#include "tools/content/GlyphRenderer.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/MinigamesEp12.h"
#include "tools/content/MinigamesEp34.h"
#include "tools/content/MinigamesEp5.h"
#include "tools/content/MinigamesEp67.h"
#include "tools/content/MinigamesHud.h"
#include "tools/content/PictureLibrary.h"

#include "framework/Rect.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "minigames/AnimalQueue.h"
#include "minigames/CardPiles.h"
#include "minigames/KeySequence.h"
#include "minigames/MinigameKinds.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace minigame_levels_test {

using contenttest::Tree;
using Ember::CardPiles;
using Click = CardPiles::Click;

const char kCards[] = "data/levels/ep_1/cards_minigame/cards_minigame.xml";

// The cards level's scene objects, loaded from the generated tree as the board loads them.
class CardDeal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Tree().ok) << Tree().error;
        kit::SetDataRoot(Tree().root);
        host = std::make_unique<contenttest::TreeHost>(Tree().Full("data/gametexts.txt"));
        Ember::SetWorldHost(host.get());
        auto level = Ember::CXmlNode::Load(Tree().Full(kCards));
        ASSERT_NE(level, nullptr);
        auto list = Ember::CXmlNode::Load(Tree().Full(level->GetAttribute("background")));
        ASSERT_NE(list, nullptr);
        for (const Ember::BackgroundObjectRecord& record : Ember::ReadObjectRecords(*list)) {
            objects.push_back(std::make_unique<Ember::CDrawableObject>(""));
            objects.back()->LoadFromRecord(record);
            scene.push_back(objects.back().get());
        }
    }
    void TearDown() override {
        objects.clear();
        Ember::SetWorldHost(nullptr);
        kit::SetDataRoot("");
    }

    // Clicks the top cards of the two piles; they must leave as a pair.
    static void TakePair(CardPiles& piles, int a, int b) {
        ASSERT_FALSE(piles.GetPiles()[a].empty());
        ASSERT_FALSE(piles.GetPiles()[b].empty());
        EXPECT_EQ(piles.ClickCard(piles.GetPiles()[a].front()), Click::Chosen);
        EXPECT_EQ(piles.ClickCard(piles.GetPiles()[b].front()), Click::Pair) << a << " and " << b;
    }
    // Takes any pair there is, lowest piles first, until none is left.
    static void TakeEveryPair(CardPiles& piles) {
        for (bool took = true; took;) {
            took = false;
            const auto& p = piles.GetPiles();
            for (int a = 0; a < CardPiles::kSlotCount && !took; ++a)
                for (int b = a + 1; b < CardPiles::kSlotCount && !took; ++b)
                    if (!p[a].empty() && !p[b].empty() &&
                        p[a].front()->GetName() == p[b].front()->GetName()) {
                        TakePair(piles, a, b);
                        took = true;
                    }
        }
    }
    // The pairs of piles whose top cards match.
    static std::vector<std::pair<int, int>> Pairs(const CardPiles& piles) {
        std::vector<std::pair<int, int>> pairs;
        const auto& p = piles.GetPiles();
        for (int a = 0; a < CardPiles::kSlotCount; ++a)
            for (int b = a + 1; b < CardPiles::kSlotCount; ++b)
                if (!p[a].empty() && !p[b].empty() && p[a].front()->GetName() == p[b].front()->GetName())
                    pairs.push_back({a, b});
        return pairs;
    }

    std::unique_ptr<contenttest::TreeHost> host;
    std::vector<std::unique_ptr<Ember::CDrawableObject>> objects;
    std::vector<Ember::CDrawableObject*> scene;
};

TEST_F(CardDeal, EveryPileHoldsTwoCardsAndTheFirstChoiceIsAmongThreeOwls) {
    CardPiles piles(scene);
    for (const auto& pile : piles.GetPiles())
        EXPECT_EQ(pile.size(), 2u);
    EXPECT_EQ(Pairs(piles), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(piles.GetPiles()[0].front()->GetName(), "card_owl");
}

TEST_F(CardDeal, TheFirstTwoOwlsLeadToADeadEnd) {
    CardPiles piles(scene);
    TakePair(piles, 0, 1);
    TakeEveryPair(piles);
    EXPECT_FALSE(piles.HasMatch());
    EXPECT_FALSE(piles.AllPilesEmpty());
    // The lone owl covers the lyre whose partner covers the last owl.
    EXPECT_EQ(piles.GetPiles()[2].front()->GetName(), "card_owl");
    EXPECT_EQ(piles.GetPiles()[3].front()->GetName(), "card_lyre");
    EXPECT_EQ(piles.GetPiles()[3].back()->GetName(), "card_owl");
}

TEST_F(CardDeal, TakingTheOwlOverTheLyreFirstClearsTheTable) {
    for (int other : {0, 1}) {
        CardPiles piles(scene);
        TakePair(piles, other, 2);
        TakeEveryPair(piles);
        EXPECT_TRUE(piles.AllPilesEmpty()) << "owls " << other << " and 2";
    }
}

// The skip button of the cards' frame, as its kind places it and its picture is large.
TEST_F(CardDeal, NoCardLiesUnderTheSkipButton) {
    const Ember::MinigameKind* kind = Ember::FindMinigameKind(24);
    ASSERT_NE(kind, nullptr);
    Ember::EmberImage* skip = host->GetImage("images/interface/hud/button_skip", false, false);
    ASSERT_NE(skip, nullptr);
    const Ember::Rect button(kind->skipX, kind->skipY, skip->GetWidth(), skip->GetHeight());
    for (const Ember::CDrawableObject* card : scene) {
        if (card->GetName().find("card_") == std::string::npos) continue;
        EXPECT_FALSE(card->GetBounds().Intersects(button)) << card->GetName();
    }
}

// The strip of each covered card that shows above the card on top of it carries a picture, and no
// two cards' strips look alike: a player sees what lies under each top card.
TEST_F(CardDeal, EachCoveredCardShowsAPictureOfItsOwnAboveTheCardOnTop) {
    CardPiles piles(scene);
    std::vector<std::pair<std::string, KPicture>> strips;
    for (const auto& pile : piles.GetPiles()) {
        ASSERT_EQ(pile.size(), 2u);
        const Ember::Rect covered = pile.back()->GetBounds(), top = pile.front()->GetBounds();
        const int shown = top.y - covered.y;
        ASSERT_GE(shown, 20) << pile.back()->GetName();
        std::string bytes;
        ASSERT_TRUE(kit::ReadWholeFile(
            Tree().Full("images/ep_1/cards_minigame/" + pile.back()->GetName() + ".png"), bytes));
        KPicture card;
        ASSERT_TRUE(kit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), card));
        // The face inside the rim, down to the top card's edge.
        KPicture strip;
        strip.width = card.width - 16;
        strip.height = shown - 8;
        for (int y = 8; y < shown; ++y)
            for (int x = 8; x < card.width - 8; ++x)
                strip.pixels.push_back(card.pixels[static_cast<size_t>(y) * card.width + x]);
        strips.emplace_back(pile.back()->GetName(), std::move(strip));
    }
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    auto differ = [&](uint32_t a, uint32_t b) {
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(channel(a, shift) - channel(b, shift)));
        return most > 60;
    };
    for (const auto& [name, strip] : strips) {
        // The face is of one colour where nothing is drawn on it: the strip's commonest.
        std::map<uint32_t, int> counts;
        for (uint32_t p : strip.pixels)
            ++counts[p];
        const uint32_t face =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        const int drawn = static_cast<int>(std::count_if(strip.pixels.begin(), strip.pixels.end(),
                                                         [&](uint32_t p) { return differ(p, face); }));
        EXPECT_GT(drawn, 40) << name << " shows a blank strip";
    }
    for (size_t a = 0; a < strips.size(); ++a)
        for (size_t b = a + 1; b < strips.size(); ++b) {
            if (strips[a].first == strips[b].first) continue;
            int different = 0;
            for (size_t i = 0; i < strips[a].second.pixels.size(); ++i)
                different += differ(strips[a].second.pixels[i], strips[b].second.pixels[i]) ? 1 : 0;
            EXPECT_GT(different, 40) << strips[a].first << " and " << strips[b].first << " look alike";
        }
}

// The texts drawn while `write` writes its pictures to `out`.
std::vector<contentgen::DrawnText> TextsDrawn(contentgen::ContentWriter& out,
                                              const std::function<void(contentgen::ContentWriter&)>& write) {
    std::vector<contentgen::DrawnText> log;
    contentgen::SetTextLog(&log);
    write(out);
    contentgen::SetTextLog(nullptr);
    for (contentgen::DrawnText& text : log)
        text.canvas = nullptr; // gone with its picture
    return log;
}

// The cards carry their pictures only: the one text the card piles draw is the table's title.
TEST(CardPictures, NoWordIsDrawnOnACard) {
    testsupport::TempDir dir;
    contentgen::ContentWriter out(dir.path());
    const std::vector<contentgen::DrawnText> log = TextsDrawn(out, contentgen::WriteCardsMinigame);
    ASSERT_TRUE(out.ok());
    for (const contentgen::DrawnText& t : log)
        EXPECT_EQ(t.canvasWidth, 1024)
            << '"' << t.text << "\" on a picture " << t.canvasWidth << "x" << t.canvasHeight;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Agamemnon's cards");
}

// The pipes lie on the shelf under the machine's grid, apart, and clear of the skip button.
TEST(DistilleryPieces, StartOnTheShelfApartAndClearOfTheSkipButton) {
    constexpr int kCell = 64, kGridBottom = 7 * kCell;
    const Ember::MinigameKind* kind = Ember::FindMinigameKind(22);
    ASSERT_NE(kind, nullptr);
    const Ember::Rect skip(kind->skipX, kind->skipY, 131, 44);
    std::vector<Ember::Rect> placed;
    for (const contentgen::DistilleryPiece& piece : contentgen::DistilleryPieces()) {
        const Ember::Rect home(piece.homeX, piece.homeY, piece.sizeX * kCell, piece.sizeY * kCell);
        EXPECT_GE(home.y, kGridBottom) << piece.name;
        EXPECT_LE(home.y + home.height, 768) << piece.name;
        EXPECT_FALSE(home.Intersects(skip)) << piece.name;
        for (const Ember::Rect& other : placed)
            EXPECT_FALSE(home.Intersects(other)) << piece.name;
        placed.push_back(home);
    }
}

// The sky pieces under the keys, taken from the dawn on, name the keys in the board's order.
TEST(HeliosKeys, TheSkysCourseGivesTheKeysOrder) {
    std::vector<int> keys(Ember::KeySequence::kKeyCount);
    std::iota(keys.begin(), keys.end(), 0);
    std::sort(keys.begin(), keys.end(), [](int a, int b) {
        return contentgen::kHeliosHourUnderKey[a] < contentgen::kHeliosHourUnderKey[b];
    });
    EXPECT_EQ(keys, Ember::KeySequence::Order());
    std::vector<int> hours(contentgen::kHeliosHourUnderKey, contentgen::kHeliosHourUnderKey + 8);
    std::sort(hours.begin(), hours.end());
    EXPECT_EQ(hours, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "every hour under one key";
}

// Every minigame's pictures drawn again with the text log on.
const std::vector<contentgen::DrawnText>& MinigameTexts() {
    static const std::vector<contentgen::DrawnText> texts = [] {
        testsupport::TempDir dir;
        contentgen::ContentWriter out(dir.path());
        return TextsDrawn(out, [](contentgen::ContentWriter& to) {
            contentgen::WriteMinigameFrameImages(to);
            contentgen::WriteMinigamesEp12(to);
            contentgen::WriteMinigamesEp34(to);
            contentgen::WriteMinigamesEp67(to);
            contentgen::WriteMinigamesHud(to);
            contentgen::WriteMinigamesEp5(to);
        });
    }();
    return texts;
}

TEST(MinigamePictures, EveryTextLiesInsideItsBox) {
    ASSERT_GT(MinigameTexts().size(), 100u);
    for (const contentgen::DrawnText& t : MinigameTexts())
        EXPECT_TRUE(t.left >= t.boxLeft && t.top >= t.boxTop && t.right <= t.boxRight &&
                    t.bottom <= t.boxBottom)
            << '"' << t.text << "\" inked " << t.left << "," << t.top << " to " << t.right << "," << t.bottom
            << " in a box " << t.boxLeft << "," << t.boxTop << " to " << t.boxRight << "," << t.boxBottom;
}

TEST(MinigamePictures, EveryTextStandsOutFromItsGroundByFourAndAHalf) {
    double least = 21;
    for (const contentgen::DrawnText& t : MinigameTexts())
        if (t.measured > 0) least = std::min(least, t.contrast);
    std::printf("minigame picture texts: %zu, least contrast %.2f\n", MinigameTexts().size(), least);
    for (const contentgen::DrawnText& t : MinigameTexts()) {
        if (t.measured == 0) {
            ADD_FAILURE() << '"' << t.text << "\" on a picture " << t.canvasWidth << "x" << t.canvasHeight
                          << " lies on see-through ground only";
            continue;
        }
        EXPECT_GE(t.contrast, 4.5) << '"' << t.text << "\" on a picture " << t.canvasWidth << "x"
                                   << t.canvasHeight << " at " << t.left << "," << t.top;
    }
}

// The identification is solved by looking: its only words are the title over the picture; no animal
// and no icon carries a name.
TEST(IdentificationPictures, TheTitleIsTheOnlyWordDrawn) {
    testsupport::TempDir dir;
    contentgen::ContentWriter out(dir.path());
    const std::vector<contentgen::DrawnText> log = TextsDrawn(out, contentgen::WriteIdentification);
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "FIND THE ANIMAL SHOWN BELOW");
    EXPECT_EQ(log[0].canvasWidth, 1024);
    EXPECT_EQ(log[0].canvasHeight, 768);
    for (int k = 1; k <= 8; ++k)
        EXPECT_NE(std::find(out.written().begin(), out.written().end(),
                            "images/ep_4/identification_minigame/icon_" + std::to_string(k) + ".png"),
                  out.written().end())
            << k;
}

// The board asks for its animals by their object names, in its order; each animal of the crowd is
// a picture the library has, and no two look the same, so the icon shows one animal only.
TEST(IdentificationPictures, EachAnimalIsAPictureOfItsOwnUnderTheNameTheBoardAsksFor) {
    ASSERT_TRUE(contentgen::PictureLibraryOk()) << contentgen::PictureLibraryFile();
    const auto& animals = contentgen::IdentificationAnimals();
    ASSERT_GT(animals.size(), 8u) << "the wanted animals stand among others";
    std::set<std::pair<char32_t, char32_t>> looks;
    std::set<std::string> names;
    for (size_t i = 0; i < animals.size(); ++i) {
        const contentgen::IdentificationAnimal& a = animals[i];
        if (i < 8) {
            EXPECT_EQ(a.name, Ember::AnimalQueue::AnimalName(static_cast<int>(i)));
        }
        EXPECT_GT(contentgen::LibraryPicture(a.body).width(), 0) << a.name;
        if (a.rider != 0) {
            EXPECT_GT(contentgen::LibraryPicture(a.rider).width(), 0) << a.name;
        }
        EXPECT_TRUE(looks.insert({a.body, a.rider}).second) << a.name << " looks like another animal";
        EXPECT_TRUE(names.insert(a.name).second) << a.name;
        EXPECT_TRUE(a.x >= 0 && a.y >= 52 && a.x + a.w <= 1024 && a.y + a.h <= 640) << a.name;
    }
}

} // namespace minigame_levels_test
