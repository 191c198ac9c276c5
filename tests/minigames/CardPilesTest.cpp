// The card piles' rules on scene objects made by the test: the nearest slot with ties to the lower
// one, the deal by render layer, top cards only, pairs, a moved choice, and the dead end.
#include "minigames/CardPiles.h"

#include "tests/scene/DrawableObjectTestSupport.h"

#include <gmock/gmock.h>

namespace card_piles_test {

using Ember::CardPiles;
using Ember::CDrawableObject;
using Click = CardPiles::Click;
using testing::ElementsAre;

class CardPilesTest : public objecttest::ObjectFixture {
protected:
    // A card of that picture with its centre at (x, y) in that layer.
    CDrawableObject* Card(const std::string& picture, float x, float y, int layer) {
        auto object = std::make_unique<CDrawableObject>("images/cards/" + picture + ".png");
        object->SetPosition(x, y);
        object->SetRenderQueue(layer);
        objects.push_back(std::move(object));
        return objects.back().get();
    }
    std::vector<CDrawableObject*> Scene() const {
        std::vector<CDrawableObject*> scene;
        for (const auto& o : objects)
            scene.push_back(o.get());
        return scene;
    }
    std::vector<std::unique_ptr<CDrawableObject>> objects;
};

TEST_F(CardPilesTest, NearestSlotTiesGoToTheLowerSlot) {
    struct Case {
        float x, y;
        int slot;
    };
    const Case cases[] = {
        {140, 110, 0},   {835, 635, 8},   {470, 360, 4},  {305, 115, 0}, // halfway between 0 and 1
        {470, 240, 1},                                                   // 120 from slot 1, 120 from slot 4
        {-5000, 110, 0}, {5000, 5000, 8}, {20000, 0, -1}, {0, -10200, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardPiles::NearestSlot({c.x, c.y}), c.slot) << c.x << "," << c.y;
}

TEST_F(CardPilesTest, PilesHoldTheCardsByLayerHighestFirstAndLeaveOtherObjects) {
    CDrawableObject* low = Card("card_owl", 140, 110, 3);
    CDrawableObject* high = Card("card_ship", 150, 120, 9);
    CDrawableObject* sameA = Card("card_sun", 145, 110, 3);
    Card("table", 140, 110, 20);
    CDrawableObject* far = Card("card_sun", 50000, 0, 50);
    CardPiles piles(Scene());
    // Visited from the last object to the first; equal layers keep that order.
    EXPECT_THAT(piles.GetPiles()[0], ElementsAre(high, sameA, low));
    EXPECT_TRUE(piles.IsTopCard(high));
    EXPECT_FALSE(piles.IsTopCard(low));
    EXPECT_FALSE(piles.IsTopCard(far));
}

TEST_F(CardPilesTest, OnlyTopCardsPairAndAPairUncoversTheCardsBelow) {
    CDrawableObject* owlBelow = Card("card_owl", 140, 110, 1);
    CDrawableObject* shipTop = Card("card_ship", 140, 110, 2);
    CDrawableObject* shipOther = Card("card_ship", 470, 120, 2);
    CDrawableObject* owlOther = Card("card_owl", 835, 125, 2);
    CardPiles piles(Scene());
    EXPECT_TRUE(piles.HasMatch());
    // The covered owl is not taken even where it shows.
    EXPECT_EQ(piles.ClickCard(owlBelow), Click::Nothing);
    EXPECT_EQ(piles.ClickCard(owlOther), Click::Chosen);
    EXPECT_EQ(piles.ClickCard(owlOther), Click::Nothing);
    // Another picture takes the choice over.
    EXPECT_EQ(piles.ClickCard(shipTop), Click::ChoiceMoved);
    EXPECT_EQ(piles.GetPreviousSelected(), owlOther);
    EXPECT_EQ(piles.ClickCard(shipOther), Click::Pair);
    EXPECT_EQ(piles.GetPreviousSelected(), shipTop);
    EXPECT_EQ(piles.GetSelected(), nullptr);
    EXPECT_TRUE(piles.IsTopCard(owlBelow));
    EXPECT_EQ(piles.ClickCard(owlBelow), Click::Chosen);
    EXPECT_EQ(piles.ClickCard(owlOther), Click::Pair);
    EXPECT_TRUE(piles.AllPilesEmpty());
    EXPECT_FALSE(piles.HasMatch());
}

TEST_F(CardPilesTest, APairInOnePileIsADeadEnd) {
    CDrawableObject* top = Card("card_owl", 140, 360, 2);
    CDrawableObject* below = Card("card_owl", 140, 360, 1);
    Card("card_sun", 835, 635, 1);
    CardPiles piles(Scene());
    EXPECT_FALSE(piles.HasMatch());
    EXPECT_FALSE(piles.AllPilesEmpty());
    EXPECT_EQ(piles.ClickCard(top), Click::Chosen);
    EXPECT_EQ(piles.ClickCard(below), Click::Nothing);
}

TEST_F(CardPilesTest, NoCardsIsEmptyWithoutAMatch) {
    Card("table", 140, 110, 1);
    CardPiles piles(Scene());
    EXPECT_TRUE(piles.AllPilesEmpty());
    EXPECT_FALSE(piles.HasMatch());
    EXPECT_EQ(piles.ClickCard(nullptr), Click::Nothing);
}

} // namespace card_piles_test
