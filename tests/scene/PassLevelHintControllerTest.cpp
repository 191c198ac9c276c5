// The hint controller: which hint it shows and where (board, open close-up or walk hint), the
// path it lays for each kind, the distillery exception and the target's highlight.
#include "scene/hints/PassLevelHintController.h"

#include "game/GameUtil.h"
#include "game/StartupData.h"
#include "game/XmlNode.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/CloseUpScene.h"
#include "tests/scene/BoardTestSupport.h"

#include <gtest/gtest.h>

using namespace Ember;
using scenetest::Log;

namespace pass_level_hint_controller_test {

const std::string kShip = "data/levels/ep_1/ship/ship.xml";
const std::string kBasket = "data/levels/ep_1/ship/basket_increase_dialog/basket_increase_dialog.xml";
const std::string kChest = "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";
const std::string kCamp = "data/levels/ep_1/greeks_camp/greeks_camp.xml";
const std::string kDistillery = "data/levels/ep_6/distillery/distillery.xml";
const std::string kDistilleryInside = "data/levels/ep_6/distillery_inside/distillery_inside.xml";

class HintZone : public scenetest::FakeZone {
public:
    HintZone(Log& log, const std::string& zoneName, float x, float y) : FakeZone(log, zoneName) {
        helpPoint = CVector2(x, y);
        helpPointGiven = true;
    }
    bool Pulsing() const { return pulseRising; }
    void ResetPulse() { pulseRising = false; }
};

class HintObject : public scenetest::FakeObject {
public:
    HintObject(Log& log, const std::string& objectName, Rect area) : FakeObject(log, objectName, 0, area) {}
    int Blinks() const { return blinkCount; }
    bool Glows() const { return glowTarget > 0.0f; }
    bool Transformed() const { return forceFiltering; }
    std::string Animation() const { return GetAnimation() != nullptr ? GetAnimation()->GetPath() : ""; }
    void SetOpened(bool on) { opened = on; }
};

// A close-up view (id 2) or chest (id 7) with zones and objects of its own.
class FakeCloseUp : public Dialog, public WorldCloseUp, public CloseUpScene {
public:
    FakeCloseUp(int id, std::string level)
        : Dialog(nullptr, nullptr, id, false, u"", u"", u"", -1), level(std::move(level)) {}
    std::string GetLevelXml() const override { return level; }
    CTransfertZone* FindZone(const std::string& name) const override {
        for (const auto& zone : zones)
            if (zone->GetName() == name) return zone.get();
        return nullptr;
    }
    CDrawableObject* FindObject(const std::string& name) const override {
        for (const auto& object : objects)
            if (object->GetName() == name) return object.get();
        return nullptr;
    }
    std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) const override {
        std::vector<CDrawableObject*> found;
        for (const auto& object : objects)
            for (const std::string& name : names)
                if (object->GetName() == name) found.push_back(object.get());
        return found;
    }

    std::string level;
    std::vector<std::unique_ptr<HintZone>> zones;
    std::vector<std::unique_ptr<HintObject>> objects;
};

class PassLevelHintControllerTest : public scenetest::BoardTest {
protected:
    PassLevelHintControllerTest() {
        ResetStartupData();
        gCurrentEpisode = "ep_1";
        shell.user = &player;
    }
    ~PassLevelHintControllerTest() override {
        manager.KillDialog(CBaseBoard::kCloseUpDialog);
        manager.KillDialog(CBaseBoard::kChestDialog);
        if (board) manager.RemoveWidget(board.get());
        ResetStartupData();
        gCurrentEpisode.clear();
        shell.user = nullptr;
    }

    void UseBoard(const std::string& level) {
        board = std::make_unique<scenetest::TestBoard>(log, level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
    }
    HintZone* AddZone(const std::string& name, float x, float y) {
        auto zone = std::make_unique<HintZone>(log, name, x, y);
        HintZone* raw = zone.get();
        board->mZones.push_back(std::move(zone));
        return raw;
    }
    HintObject* AddObject(const std::string& name, Rect area) {
        return board->Add(std::make_unique<HintObject>(log, name, area));
    }
    // A close-up at (100, 50), registered under the id.
    FakeCloseUp* Open(int id, const std::string& level) {
        auto* dialog = new FakeCloseUp(id, level);
        dialog->Resize(100, 50, 400, 300);
        manager.AddDialog(id, dialog);
        return dialog;
    }
    template <class Hint> Hint* AddHint(const std::string& xml) {
        auto hint = std::make_unique<Hint>(*CXmlNode::Parse(xml));
        Hint* raw = hint.get();
        gPassLevelHints.push_back(std::move(hint));
        return raw;
    }
    void GiveItems(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            InventoryItem item;
            item.name = name;
            player.GetItems().push_back(item);
        }
    }

    CUserProfile player{nullptr, u"p"};
    std::unique_ptr<scenetest::TestBoard> board;
};

std::string Points(const CPassLevelHintController& c) {
    std::string out;
    for (const CVector2& p : c.pathPoints)
        out += (out.empty() ? "" : " ") + scenetest::Num(p.x) + "," + scenetest::Num(p.y);
    return out;
}

TEST_F(PassLevelHintControllerTest, WithoutAHintNothingIsChosen) {
    UseBoard(kShip);
    AddHint<CPassLevelMoveHint>("<move name='disabled' level_xml='" + kShip + "' enabled='0'/>");
    CPassLevelHintController controller(916, 680);
    EXPECT_FALSE(controller.PrepareHint());
    EXPECT_EQ(controller.GetCurrentHint(), nullptr);
    EXPECT_TRUE(controller.pathPoints.empty());
    EXPECT_EQ(controller.guidePoint, CVector2(916, 680));
    EXPECT_EQ(controller.direction, CVector2(1, 0));
    EXPECT_FLOAT_EQ(controller.step, 6.5f);
}

TEST_F(PassLevelHintControllerTest, RoutingToTheBoardTheOpenCloseUpOrAWalkHint) {
    struct Case {
        const char* what;
        std::string hintLevel;
        std::string closeUp; // level of an open dialog 2; empty: none
        std::string chest;   // level of an open dialog 7; empty: none
        bool walk;
        const char* name; // of the current hint
        const char* zone;
        const char* path;
    };
    const Case cases[] = {
        {"the board's level", kShip, "", "", false, "hint", "target", "300,400"},
        {"the board's level over a close-up of another", kShip, kBasket, "", false, "hint", "target",
         "300,400"},
        {"the open close-up's level", kBasket, kBasket, "", false, "hint", "target", "110,70"},
        {"the open chest's level", kChest, "", kChest, false, "hint", "target", "120,80"},
        {"a chest behind a close-up of another level", kChest, kBasket, kChest, true, "generated_walk_hint",
         "to_ship_chest_ep1", "500,600"},
        {"an unopened close-up of this level", kBasket, "", "", true, "generated_walk_hint",
         "to_basket_increase", "50,60"},
        {"another close-up than the open one", kBasket, kChest, "", true, "generated_walk_hint",
         "to_basket_increase", "50,60"},
        {"another level", kCamp, "", "", true, "generated_walk_hint", "to_greeks_camp", "10,20"},
        {"a level the routes do not know", "data/levels/ep_1/nowhere/nowhere.xml", "", "", true,
         "generated_walk_hint", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseBoard(kShip);
        AddZone("to_greeks_camp", 10, 20);
        AddZone("to_basket_increase", 50, 60);
        AddZone("to_ship_chest_ep1", 500, 600);
        if (c.hintLevel == kShip) AddZone("target", 300, 400);
        if (!c.closeUp.empty()) {
            FakeCloseUp* closeUp = Open(CBaseBoard::kCloseUpDialog, c.closeUp);
            if (c.closeUp == c.hintLevel)
                closeUp->zones.push_back(std::make_unique<HintZone>(log, "target", 10, 20));
        }
        if (!c.chest.empty()) {
            FakeCloseUp* chest = Open(CBaseBoard::kChestDialog, c.chest);
            chest->zones.push_back(std::make_unique<HintZone>(log, "target", 20, 30));
        }
        gPassLevelHints.clear();
        AddHint<CPassLevelMoveHint>("<move name='hint' level_xml='" + c.hintLevel +
                                    "' transfert_zone_name='target'/>");

        CPassLevelHintController controller(916, 680);
        EXPECT_EQ(controller.PrepareHint(), c.walk);
        ASSERT_EQ(controller.GetCurrentHint(), &controller.moveSlot);
        EXPECT_EQ(controller.moveSlot.name, c.name);
        EXPECT_EQ(controller.moveSlot.transfert_zone_name, c.walk ? c.zone : "target");
        EXPECT_EQ(controller.moveSlot.level_xml, c.walk ? "" : c.hintLevel);
        EXPECT_EQ(Points(controller), c.path);

        manager.KillDialog(CBaseBoard::kCloseUpDialog);
        manager.KillDialog(CBaseBoard::kChestDialog);
        widgetHost.DeleteQueued();
        manager.RemoveWidget(board.get());
        board.reset();
    }
}

TEST_F(PassLevelHintControllerTest, UseHintPathsRunFromTheHeldItemsToolbarSlotToTheZone) {
    struct Case {
        const char* what;
        const char* items; // of the hint
        const char* zone;  // of the hint
        int scroll;        // the toolbar's
        const char* chosen;
        const char* path;
    };
    // The player holds rope (slot 0), key_b (slot 1) and key_a (slot 2); the board has "door" at
    // (700, 300).
    const Case cases[] = {
        {"the first listed item held", "key_a key_b", "door", 0, "key_a", "460,726 700,300"},
        {"the toolbar scrolled", "key_b", "door", -1, "key_b", "255,726 700,300"},
        {"the zone missing", "key_a", "gate", 0, "key_a", "460,726"},
        {"no listed item held", "sword shield", "door", 0, "", "700,300"},
        {"the one item named not held", "sword", "door", 0, "sword", "700,300"},
        {"nothing held, the zone missing", "sword", "gate", 0, "sword", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.GetItems().clear();
        GiveItems({"rope", "key_b", "key_a"});
        UseBoard(kShip);
        AddZone("door", 700, 300);
        gToolbarScroll = c.scroll;
        gPassLevelHints.clear();
        AddHint<CPassLevelUseHint>(std::string("<use name='use' level_xml='") + kShip + "' item_name='" +
                                   c.items + "' transfert_zone_name='" + c.zone + "'/>");
        CPassLevelHintController controller(916, 680);
        EXPECT_FALSE(controller.PrepareHint());
        ASSERT_EQ(controller.GetCurrentHint(), &controller.useSlot);
        EXPECT_EQ(controller.useSlot.chosenItem, c.chosen);
        EXPECT_EQ(Points(controller), c.path);
        EXPECT_EQ(controller.GetTakeHintText(), -1);
        manager.RemoveWidget(board.get());
        board.reset();
    }

    // In an open close-up the zone's point moves by the close-up's place; the chest is not searched.
    UseBoard(kShip);
    player.GetItems().clear();
    GiveItems({"key_a"});
    gToolbarScroll = 0;
    Open(CBaseBoard::kCloseUpDialog, kBasket)
        ->zones.push_back(std::make_unique<HintZone>(log, "lid", 30, 40));
    gPassLevelHints.clear();
    AddHint<CPassLevelUseHint>("<use level_xml='" + kBasket +
                               "' item_name='key_a' transfert_zone_name='lid'/>");
    CPassLevelHintController inCloseUp(916, 680);
    inCloseUp.PrepareHint();
    EXPECT_EQ(Points(inCloseUp), "255,726 130,90");
    manager.KillDialog(CBaseBoard::kCloseUpDialog);
    Open(CBaseBoard::kChestDialog, kChest)->zones.push_back(std::make_unique<HintZone>(log, "lid", 30, 40));
    gPassLevelHints.clear();
    AddHint<CPassLevelUseHint>("<use level_xml='" + kChest +
                               "' item_name='key_a' transfert_zone_name='lid'/>");
    CPassLevelHintController inChest(916, 680);
    EXPECT_FALSE(inChest.PrepareHint());
    EXPECT_EQ(Points(inChest), "255,726");
}

TEST_F(PassLevelHintControllerTest, MoveAndTakePathsAndTheFirstSegment) {
    UseBoard(kShip);
    AddZone("gate", 616, 280);
    HintObject* cup = AddObject("cup", Rect{90, 90, 20, 20});
    AddObject("cup", Rect{490, 490, 20, 20});
    AddHint<CPassLevelMoveHint>("<move level_xml='" + kShip + "' transfert_zone_name='gate'/>");
    CPassLevelHintController move(916, 680);
    move.PrepareHint();
    EXPECT_EQ(Points(move), "616,280");
    // 300 across and 400 up: 500 pixels at 6.5 × 100 per second.
    EXPECT_FLOAT_EQ(move.segmentDuration, 500.0f / 650.0f);
    EXPECT_FLOAT_EQ(move.direction.x, -0.6f);
    EXPECT_FLOAT_EQ(move.direction.y, -0.8f);
    EXPECT_EQ(move.side, 1);

    gPassLevelHints.clear();
    AddHint<CPassLevelTakeHint>("<take level_xml='" + kShip +
                                "' object_name='plate cup' on_level_only_text='77'/>");
    CPassLevelHintController take(916, 680);
    EXPECT_FALSE(take.PrepareHint());
    EXPECT_EQ(Points(take), "100,100") << "the first object found, in board order";
    EXPECT_EQ(take.GetTakeHintText(), 77);
    EXPECT_EQ(cup->Animation(), "");

    gPassLevelHints.clear();
    AddHint<CPassLevelTakeHint>("<take level_xml='" + kShip + "' object_name='plate'/>");
    AddHint<CPassLevelMoveHint>("<move level_xml='" + kShip + "' transfert_zone_name='wall'/>");
    CPassLevelHintController none(916, 680);
    none.PrepareHint();
    EXPECT_TRUE(none.pathPoints.empty());
    EXPECT_FLOAT_EQ(none.segmentDuration, 1.0f) << "no path leaves the first segment as it was";
    EXPECT_EQ(none.GetTakeHintText(), -1);
    gPassLevelHints.erase(gPassLevelHints.begin());
    CPassLevelHintController missingZone(916, 680);
    missingZone.PrepareHint();
    EXPECT_TRUE(missingZone.pathPoints.empty());
}

TEST_F(PassLevelHintControllerTest, DistilleryPointsAtTheBarrelWhileItBlocksTheWay) {
    struct Case {
        const char* what;
        std::string board;
        const char* episode;
        bool barrelMoved;
        bool useGrass; // the hint: using the dry grass on the distillery, else a hint inside
        const char* name;
        const char* zone;
    };
    const Case cases[] = {
        {"walk inside, barrel moved", kDistillery, "ep_6", true, false, "click_on_barrel_ep6",
         "barrel_ep6_zone"},
        {"walk inside, barrel in place", kDistillery, "ep_6", false, false, "generated_walk_hint",
         "to_distillery_inside"},
        {"grass, barrel in place", kDistillery, "ep_6", false, true, "click_on_barrel_ep6",
         "barrel_ep6_zone"},
        {"grass, barrel moved", kDistillery, "ep_6", true, true, "use_pack_of_dry_grass_ep6", "grass_zone"},
        {"another episode", kDistillery, "ep_1", false, true, "use_pack_of_dry_grass_ep6", "grass_zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gCurrentEpisode = c.episode;
        player.SetFlag("barrel_ep6_moved", c.barrelMoved ? "yes" : "no");
        UseBoard(c.board);
        AddZone("barrel_ep6_zone", 400, 300);
        AddZone("grass_zone", 200, 100);
        gPassLevelHints.clear();
        if (c.useGrass)
            AddHint<CPassLevelUseHint>(
                "<use name='use_pack_of_dry_grass_ep6' level_xml='" + kDistillery +
                "' item_name='pack_of_dry_grass_ep6' transfert_zone_name='grass_zone'/>");
        else
            AddHint<CPassLevelTakeHint>("<take name='take_sth' level_xml='" + kDistilleryInside + "'/>");
        CPassLevelHintController controller(916, 680);
        controller.PrepareHint();
        const CPassLevelBaseHint* hint = controller.GetCurrentHint();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->name, c.name);
        const std::string zone = hint == &controller.useSlot ? controller.useSlot.transfert_zone_name
                                                             : controller.moveSlot.transfert_zone_name;
        EXPECT_EQ(zone, c.zone);
        if (std::string(c.name) == "click_on_barrel_ep6") {
            EXPECT_EQ(controller.moveSlot.level_xml, kDistillery);
            EXPECT_EQ(Points(controller), "400,300");
        }
        manager.RemoveWidget(board.get());
        board.reset();
    }
}

TEST_F(PassLevelHintControllerTest, ShowTargetHighlightsZonesAndObjects) {
    UseBoard(kShip);
    HintZone* gate = AddZone("gate", 10, 10);
    HintZone* toCamp = AddZone("to_greeks_camp", 10, 10);
    FakeCloseUp* closeUp = Open(CBaseBoard::kCloseUpDialog, kBasket);
    closeUp->zones.push_back(std::make_unique<HintZone>(log, "lid", 1, 1));
    HintZone* lid = closeUp->zones.back().get();

    struct Case {
        std::string xml;
        HintZone* lit; // null: none
    };
    const Case cases[] = {
        {"<move level_xml='" + kShip + "' transfert_zone_name='gate'/>", gate},
        {"<move level_xml='" + kBasket + "' transfert_zone_name='lid'/>", lid},
        {"<use level_xml='" + kBasket + "' item_name='x' transfert_zone_name='lid'/>", lid},
        {"<move level_xml='" + kCamp + "'/>", toCamp},
        {"<move level_xml='" + kShip + "' transfert_zone_name='missing'/>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        for (HintZone* zone : {gate, toCamp, lid})
            zone->ResetPulse();
        gPassLevelHints.clear();
        if (c.xml.rfind("<use", 0) == 0)
            AddHint<CPassLevelUseHint>(c.xml);
        else
            AddHint<CPassLevelMoveHint>(c.xml);
        CPassLevelHintController controller(916, 680);
        controller.PrepareHint();
        controller.ShowTarget();
        for (HintZone* zone : {gate, toCamp, lid})
            EXPECT_EQ(zone->Pulsing(), zone == c.lit) << zone->GetName();
    }
}

TEST_F(PassLevelHintControllerTest, TakeTargetsBlinkTheirCoverUntilItIsOpened) {
    UseBoard(kShip);
    HintObject* lid = AddObject("lid", Rect{0, 0, 10, 10});
    HintObject* ring = AddObject("ring", Rect{20, 0, 10, 10});
    HintObject* coin = AddObject("coin", Rect{40, 0, 10, 10});
    AddHint<CPassLevelTakeHint>("<take level_xml='" + kShip +
                                "' object_name='ring coin' object_over_name='lid'/>");

    CPassLevelHintController covered(916, 680);
    covered.PrepareHint();
    covered.ShowTarget();
    EXPECT_EQ(lid->Blinks(), 1);
    EXPECT_TRUE(lid->Glows());
    for (HintObject* object : {ring, coin}) {
        EXPECT_EQ(object->Animation(), "");
        EXPECT_FALSE(object->Transformed());
        EXPECT_FALSE(object->Glows());
    }

    lid->SetOpened(true);
    ring->PlayAnimation("data/animations/other.anm", true, false, false);
    CPassLevelHintController opened(916, 680);
    opened.PrepareHint();
    opened.ShowTarget();
    for (HintObject* object : {ring, coin}) {
        EXPECT_TRUE(PathsEqual(object->Animation(), "data/animations/level_pass_hint.anm"))
            << object->GetName();
        EXPECT_TRUE(object->Transformed()) << object->GetName();
        EXPECT_TRUE(object->Glows()) << object->GetName();
    }
    EXPECT_EQ(lid->Animation(), "");
}

} // namespace pass_level_hint_controller_test
