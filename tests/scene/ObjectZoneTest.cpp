// Object zones: their area is the scene objects they name, found on the board shown, and their
// rectangle and help point follow the first of those objects.
#include "scene/board/ObjectZone.h"

#include "tests/scene/ZoneTestSupport.h"

#include <gtest/gtest.h>

namespace object_zone_test {

using Ember::CDrawableObject;
using Ember::CObjectZone;
using Ember::CVector2;
using Ember::Rect;
using scenetest::FakeObject;
using zonetest::ZoneTest;

class ObjectZoneTest : public ZoneTest {
protected:
    // The cast is unchecked, so the text has to describe an object_zone. Ownership passes from the
    // base pointer to the returned one.
    std::unique_ptr<CObjectZone> ObjectZoneFrom(const std::string& xml) {
        auto zone = ZoneFrom(xml);
        return std::unique_ptr<CObjectZone>(static_cast<CObjectZone*>(zone.release()));
    }
};

TEST_F(ObjectZoneTest, AConcaveAreaIsHitOnlyWhereItsObjectsAre) {
    auto board = MakeZoneBoard();
    // An L of two objects of one name, and a wall of another name in the L's notch.
    board->Add(std::make_unique<FakeObject>(log, "statue", 2, Rect{100, 100, 20, 60}));
    // The two boxes cover x 100 to 119 with y 100 to 159, and x 120 to 159 with y 140 to 159. Far
    // edges are outside: 159 hits and 160 does not.
    board->Add(std::make_unique<FakeObject>(log, "statue", 2, Rect{120, 140, 40, 20}));
    board->Add(std::make_unique<FakeObject>(log, "wall", 1, Rect{130, 100, 20, 20}));
    // The rect attribute spans far more than the statues; the miss at (0, 0) shows that it does
    // not widen the area.
    auto zone = ObjectZoneFrom(R"(<object_zone object="statue" rect="0 0 500 500"/>)");
    // The zone looks up its objects by name during Update, so the set has to be filled here before
    // it is counted or hit.
    zone->Update(false);
    ASSERT_EQ(zone->GetObjects().size(), 2u);

    const struct {
        int x, y;
        bool hit;
    } cases[] = {
        {100, 100, true},  {119, 100, true},  {110, 159, true},  {120, 140, true},
        {159, 159, true},  {120, 100, false}, {140, 110, false}, {125, 139, false},
        {160, 150, false}, {99, 120, false},  {110, 160, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        // The zone is told which object lies under the point. At (140, 110) that is the wall,
        // which the zone does not name, and at (120, 100) there is none.
        CDrawableObject* hovered = board->ObjectAt(c.x, c.y, false);
        EXPECT_EQ(zone->HitTest(c.x, c.y, hovered), c.hit) << c.x << "," << c.y;
    }
    zone->Disable();
    EXPECT_FALSE(zone->HitTest(110, 110, board->ObjectAt(110, 110, false)));
}

TEST_F(ObjectZoneTest, TheRectangleAndHelpPointFollowTheFirstObject) {
    auto board = MakeZoneBoard();
    FakeObject* a = board->Add(std::make_unique<FakeObject>(log, "crate", 2, Rect{10, 20, 30, 40}));
    FakeObject* b = board->Add(std::make_unique<FakeObject>(log, "crate", 2, Rect{200, 200, 10, 10}));
    auto zone = ObjectZoneFrom(R"(<object_zone object="crate"/>)");
    zone->Update(false);
    // The set is ordered by address, and the allocator decides which crate has the lower one.
    // Taking the first one added would make the test fail by chance.
    FakeObject* first = a < b ? a : b;
    EXPECT_EQ(zone->GetFirstObject(), first) << "the set is ordered by identity";
    EXPECT_EQ(zone->GetRect(), first->GetBounds());
    EXPECT_EQ(zone->GetHelpPoint(), CVector2(first->centreX, first->centreY));

    // The zone catches up at its next Update; moving the object alone does not tell it anything.
    first->Offset(15.0f, -5.0f);
    zone->Update(false);
    EXPECT_EQ(zone->GetRect(), first->GetBounds());
    EXPECT_EQ(zone->GetHelpPoint(), CVector2(first->centreX, first->centreY));

    // A given help point stays, even one that was malformed.
    auto pinned = ObjectZoneFrom(R"(<object_zone object="crate" help_pos="7"/>)");
    pinned->Update(false);
    EXPECT_EQ(pinned->GetRect(), first->GetBounds());
    // A zone with no objects has this same point, so the value alone cannot tell a given help
    // point from one not yet set.
    EXPECT_EQ(pinned->GetHelpPoint(), CVector2(-1, -1));
}

// The light starts centred on the barrel: 100 + 40 / 2 and 86 + 68 / 2 are both 120, and both
// heights give 130. Moving the barrel by (56, -92) therefore has to bring the light to (176, 38).
// The pair's light stays at (360, 310), although one of its two objects moved.
TEST_F(ObjectZoneTest, TheLightOfAZoneOverOneThingStaysOnItWhereverItMoves) {
    auto board = MakeZoneBoard();
    FakeObject* barrel = board->Add(std::make_unique<FakeObject>(log, "barrel", 2, Rect{100, 100, 40, 60}));
    FakeObject* light = board->Add(std::make_unique<FakeObject>(log, "light", 9, Rect{86, 86, 68, 88}));
    FakeObject* pair = board->Add(std::make_unique<FakeObject>(log, "pair", 2, Rect{300, 300, 20, 20}));
    board->Add(std::make_unique<FakeObject>(log, "pair", 2, Rect{400, 300, 20, 20}));
    FakeObject* pairLight =
        board->Add(std::make_unique<FakeObject>(log, "pair_light", 9, Rect{286, 286, 148, 48}));
    // Both zones are made before anything moves, while each light is still where it was drawn.
    auto one = ZoneFrom(R"(<object_zone object="barrel" hilite_name="light"/>)", board.get());
    auto two = ZoneFrom(R"(<object_zone object="pair" hilite_name="pair_light"/>)", board.get());
    barrel->Offset(56.0f, -92.0f);
    pair->Offset(30.0f, 0.0f);
    one->Update(false);
    two->Update(false);
    EXPECT_EQ(CVector2(light->centreX, light->centreY), CVector2(176, 38));
    EXPECT_EQ(CVector2(pairLight->centreX, pairLight->centreY), CVector2(360, 310))
        << "a light over several things stays where it was drawn";
}

TEST_F(ObjectZoneTest, ObjectsNotOnTheBoardAreSearchedForEveryUpdate) {
    auto board = MakeZoneBoard();
    // The attribute holds two names separated by a space.
    auto zone = ObjectZoneFrom(R"(<object_zone object="ghost other"/>)");
    for (int i = 0; i < 3; ++i) {
        zone->Update(true);
        // An empty search does not count as done, which is what lets an object added later still
        // be found.
        EXPECT_FALSE(zone->objectsCollected);
        EXPECT_EQ(zone->GetFirstObject(), nullptr);
        EXPECT_FALSE(zone->HitTest(5, 5, nullptr));
    }
    FakeObject* ghost = board->Add(std::make_unique<FakeObject>(log, "ghost", 2, Rect{0, 0, 10, 10}));
    zone->Update(false);
    // One of the two names is enough to end the search. The object called other, added afterwards,
    // therefore stays out of the zone although the zone names it.
    EXPECT_TRUE(zone->objectsCollected);
    EXPECT_TRUE(zone->HitTest(5, 5, ghost));
    // Once found, the set is not searched again.
    FakeObject* other = board->Add(std::make_unique<FakeObject>(log, "other", 2, Rect{50, 0, 10, 10}));
    zone->Update(false);
    EXPECT_FALSE(zone->HitTest(55, 5, other));
}

TEST_F(ObjectZoneTest, CloseUpsHandTheirObjectsOver) {
    auto board = MakeZoneBoard();
    FakeObject* lid = board->Add(std::make_unique<FakeObject>(log, "lid", 2, Rect{40, 40, 20, 10}));
    auto zone = ObjectZoneFrom(R"(<object_zone object="nothing"/>)");
    // A set handed over counts as collected even when it is empty, unlike a search that found
    // nothing. The help point stays unset, as there is no object to take it from.
    zone->SetObjects({});
    EXPECT_TRUE(zone->objectsCollected);
    EXPECT_EQ(zone->GetHelpPoint(), CVector2(-1, -1));
    zone->SetObjects({lid});
    EXPECT_EQ(zone->GetRect(), (Rect{40, 40, 20, 10}));
    // The middle of the lid: 40 + 20 / 2 and 40 + 10 / 2.
    EXPECT_EQ(zone->GetHelpPoint(), CVector2(50, 45));
    // (0, 0) is outside the lid, so the answer comes from the object passed in and not from the
    // coordinates.
    EXPECT_TRUE(zone->HitTest(0, 0, lid));

    auto placed = ObjectZoneFrom(R"(<object_zone help_pos="3 4"/>)");
    placed->SetObjects({lid});
    EXPECT_EQ(placed->GetHelpPoint(), CVector2(3, 4)) << "a help point already set stays";
}

TEST_F(ObjectZoneTest, ZonesForgetTheObjectsTheBoardDeletes) {
    auto board = MakeZoneBoard();
    FakeObject* glow = board->Add(std::make_unique<FakeObject>(log, "glow", 2, Rect{0, 0, 10, 10}));
    FakeObject* door = board->Add(std::make_unique<FakeObject>(log, "door", 2, Rect{20, 0, 10, 10}));
    FakeObject* keep = board->Add(std::make_unique<FakeObject>(log, "door", 2, Rect{40, 0, 10, 10}));
    WriteData("data/levels/test/zones.xml", R"(<zones>
        <rect_zone name="a" hilite_name="glow" mark_object_as_over="door"/>
        <object_zone name="b" object="door"/></zones>)");
    board->LoadZones("data/levels/test/zones.xml");
    // The zones must hold pointers to the objects before the removals, or the checks below would
    // pass without showing anything.
    for (const auto& zone : board->mZones)
        zone->Update(true);
    Ember::CTransfertZone* a = board->FindZone("a");
    auto* b = static_cast<CObjectZone*>(board->FindZone("b"));
    // Two objects are called door, but the mark takes only one of them, while the object zone
    // collects both.
    ASSERT_EQ(a->GetOverObjects().size(), 1u);
    ASSERT_EQ(b->GetObjects().size(), 2u);
    // Either door may be the marked one, so it is read back, and the door expected to remain is
    // chosen from it further down.
    CDrawableObject* marked = *a->GetOverObjects().begin();

    board->RemoveObject(glow);
    board->RemoveObject(marked);
    EXPECT_EQ(a->hiliteObject, nullptr);
    EXPECT_TRUE(a->GetOverObjects().empty());
    EXPECT_EQ(b->GetObjects().size(), 1u);
    EXPECT_EQ(b->GetFirstObject(), marked == door ? keep : door);
    // Further updates, with the flag switching each time, would use a pointer to a deleted object
    // if a zone still kept one.
    for (const auto& zone : board->mZones)
        for (int i = 0; i < 5; ++i)
            zone->Update(i % 2 == 0);
}

} // namespace object_zone_test
