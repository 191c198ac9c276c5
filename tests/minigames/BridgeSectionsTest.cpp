// The bridge's rules on scene objects made by the test: where a piece snaps (the 35/36 pixel
// rounding, the first section's shifted places, left of the origin), which places a pattern may
// take (broken, taken, past the end, a 0 over a broken place), drops that snap or go back, and the
// groups that follow one another until the bridge is whole.
#include "minigames/BridgeSections.h"

#include "game/XmlNode.h"
#include "tests/scene/DrawableObjectTestSupport.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>
#include <stdexcept>

namespace bridge_sections_test {

using Ember::BridgePiece;
using Ember::BridgeSections;
using Ember::CDrawableObject;

constexpr int kPlankH = 60;

class BridgeSectionsTest : public objecttest::ObjectFixture {
protected:
    // A piece of `places` places with its top-left corner at (x, y).
    CDrawableObject* Piece(const std::string& name, int places, float x, float y) {
        const std::string path = "images/bridge/" + name + ".png";
        host.Add(path, objecttest::Solid(70 * places, kPlankH));
        auto object = std::make_unique<CDrawableObject>(path);
        object->SetTopLeft(x, y);
        CDrawableObject* raw = object.get();
        objects[name] = std::move(object);
        return raw;
    }
    std::unique_ptr<BridgeSections> Make(const std::string& groups) {
        auto sections = std::make_unique<BridgeSections>([this](const std::string& name) {
            auto it = objects.find(name);
            return it == objects.end() ? nullptr : it->second.get();
        });
        std::unique_ptr<Ember::CXmlNode> root = Ember::CXmlNode::Parse("<level>" + groups + "</level>");
        sections->ReadGroups(*root);
        sections->NextGroup();
        sections->UpdateSection();
        return sections;
    }
    static std::string Group(int n, const std::vector<std::pair<std::string, std::string>>& pieces) {
        std::string children;
        for (const auto& piece : pieces)
            children += "<d name=\"" + piece.first + "\" collisions=\"" + piece.second + "\"/>";
        return "<details_group_" + std::to_string(n) + ">" + children + "</details_group_" +
               std::to_string(n) + ">";
    }
    void Settle() {
        for (auto& entry : objects)
            Steps(*entry.second, 100);
    }
    // Picks the piece up at its centre and puts it down with its top-left corner at (x, y).
    BridgeSections::Press Carry(BridgeSections& sections, const std::string& name, float x, float y) {
        CDrawableObject* object = objects.at(name).get();
        const Ember::CVector2 c = object->GetPosition(), topLeft = object->GetTopLeft();
        sections.MouseDown(object, static_cast<int>(c.x), static_cast<int>(c.y));
        sections.MouseMoved(static_cast<int>(c.x + x - topLeft.x), static_cast<int>(c.y + y - topLeft.y));
        return sections.MouseDown(nullptr, 0, 0);
    }
    BridgePiece& PieceOf(BridgeSections& sections, const std::string& name) {
        for (const auto& group : sections.GetGroups())
            for (const auto& piece : group)
                if (piece->mName == name) return *piece;
        throw std::runtime_error("no piece " + name);
    }

    std::map<std::string, std::unique_ptr<CDrawableObject>> objects;
};

TEST_F(BridgeSectionsTest, APieceSnapsToThePlaceItsTopLeftCornerFallsOn) {
    Piece("a", 1, 130, 500);
    Piece("b", 1, 55, 500);
    auto sections = Make(Group(1, {{"a", "1"}}) + Group(2, {{"b", "1"}}));
    struct Case {
        float x;
        bool widen;
        int index;
        float snappedX;
    };
    const Case first[] = {
        {130, false, 0, 130},   {165, false, 0, 130},    {166, false, 1, 200}, {61, false, 0, 130},
        {60, false, -1, 60},    {-200, false, -4, -150}, {690, false, 8, 666}, {640, false, 7, 620},
        {640, true, 8, 666},    {666, true, 8, 666},     {620, true, 7, 620},  {900, false, 11, 876},
        {2000, false, 11, 876}, {2000, true, 11, 876},
    };
    BridgePiece& a = PieceOf(*sections, "a");
    for (const Case& c : first) {
        a.mObject->SetTopLeft(c.x, 47);
        const BridgeSections::Snap snap = sections->SnapPosition(a, c.widen);
        EXPECT_EQ(snap.index, c.index) << c.x << (c.widen ? " widened" : "");
        EXPECT_EQ(snap.topLeft.x, c.snappedX) << c.x;
        EXPECT_EQ(snap.topLeft.y, 47.0f) << c.x;
    }
    Settle();
    ASSERT_EQ(Carry(*sections, "a", 130, 47), BridgeSections::Press::Placed);
    sections->UpdateSection();
    EXPECT_EQ(sections->GetOrigin(), 55);
    EXPECT_EQ(sections->GetPlaceCount(), 13);
    // Past the eighth place the second section keeps the grid.
    BridgePiece& b = PieceOf(*sections, "b");
    for (const Case& c : {Case{895, true, 12, 895}, Case{90, false, 0, 55}, Case{91, false, 1, 125}}) {
        b.mObject->SetTopLeft(c.x, 47);
        EXPECT_EQ(sections->SnapPosition(b, c.widen).index, c.index) << c.x;
        EXPECT_EQ(sections->SnapPosition(b, c.widen).topLeft.x, c.snappedX) << c.x;
    }
}

TEST_F(BridgeSectionsTest, APatternFitsOnlyOverFreePlacesThatExist) {
    // "taken" lies on places 2 and 3 of the first section; "probe" waits at home.
    Piece("taken", 2, 270, 47);
    Piece("probe", 1, 600, 500);
    auto sections = Make(Group(1, {{"taken", "1 1"}, {"probe", "1"}}));
    struct Case {
        const char* pattern;
        int index;
        bool fits;
    };
    const Case cases[] = {
        {"1", 0, true},      {"1", 4, true},       {"1", 6, false},    {"0", 6, true},
        {"1 0 1", 5, false}, {"1 0 0 1", 5, true}, {"1", 2, false},    {"0 1", 2, false},
        {"0 0 1", 2, true},  {"1 1", 11, false},   {"1", 11, true},    {"0", 12, false},
        {"1", -1, false},    {"", -1, true},       {"1 1 1", 9, true}, {"1 1 1", 10, false},
    };
    BridgePiece& probe = PieceOf(*sections, "probe");
    for (const Case& c : cases) {
        probe.mPattern.clear();
        std::istringstream words(c.pattern);
        for (int v; words >> v;)
            probe.mPattern.push_back(v);
        EXPECT_EQ(sections->CanPlace(probe, c.index), c.fits) << c.pattern << " at " << c.index;
    }
    EXPECT_THAT(sections->GetOccupancy(), testing::ElementsAre(0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0));
}

TEST_F(BridgeSectionsTest, AFirstSectionPieceShownLeftOfTheGridStillTakesItsPlaces) {
    // Shown on places 8 and 9, 24 pixels left of the grid.
    Piece("right", 2, 666, 47);
    Piece("probe", 1, 600, 500);
    auto sections = Make(Group(1, {{"right", "1 1"}, {"probe", "1"}}));
    sections->RebuildOccupancy();
    EXPECT_THAT(sections->GetOccupancy(), testing::ElementsAre(0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0));
}

TEST_F(BridgeSectionsTest, ADroppedPieceSnapsOrGoesBackToWhereItCameFrom) {
    Piece("a", 2, 100, 500);
    Piece("b", 1, 400, 500);
    auto sections = Make(Group(1, {{"a", "1 1"}, {"b", "1"}}));
    Settle();
    const Ember::CVector2 home = objects["a"]->GetPosition();
    // Off the bridge: home.
    EXPECT_EQ(Carry(*sections, "a", 300, 400), BridgeSections::Press::Returned);
    EXPECT_EQ(objects["a"]->GetPosition().x, home.x);
    EXPECT_EQ(objects["a"]->GetPosition().y, home.y);
    // On the bridge 20 pixels off place 0: snapped there.
    EXPECT_EQ(Carry(*sections, "a", 150, 60), BridgeSections::Press::Placed);
    EXPECT_EQ(objects["a"]->GetTopLeft().x, 130.0f);
    EXPECT_EQ(objects["a"]->GetTopLeft().y, 47.0f);
    // Over the broken places, picked up from the bridge: back to place 0.
    EXPECT_EQ(Carry(*sections, "a", 550, 60), BridgeSections::Press::Returned);
    EXPECT_EQ(objects["a"]->GetTopLeft().x, 130.0f);
    // Over another piece's place: back where it was.
    EXPECT_EQ(Carry(*sections, "b", 200, 47), BridgeSections::Press::Returned);
    EXPECT_EQ(objects["b"]->GetPosition().x, 435.0f);
    EXPECT_EQ(sections->GetGroupIndex(), 0);
}

TEST_F(BridgeSectionsTest, GroupsFollowOneAnotherOnceAllTheirPiecesLieOnTheBridge) {
    Piece("a", 1, 100, 500);
    // Its home lies in the band: it counts as on the bridge from the start.
    Piece("b", 1, 900, 200);
    Piece("c", 1, 100, 500);
    Piece("d", 3, 300, 500);
    auto sections = Make(Group(1, {{"a", "1"}, {"b", "1"}}) + Group(2, {{"c", "1"}}) +
                         Group(3, {{"d", "1 0 1"}, {"missing", "1"}}));
    EXPECT_EQ(sections->GetGroups().size(), 3u);
    EXPECT_EQ(sections->GetGroups()[2].size(), 1u);
    EXPECT_TRUE(objects["a"]->IsVisible());
    EXPECT_TRUE(objects["a"]->IsFadingIn());
    EXPECT_FALSE(objects["c"]->IsVisible());
    // A piece still fading in is not hit, so it cannot be picked.
    const Ember::CVector2 a = objects["a"]->GetPosition();
    EXPECT_FALSE(objects["a"]->HitTest(static_cast<int>(a.x), static_cast<int>(a.y), false));
    Settle();
    EXPECT_TRUE(objects["a"]->HitTest(static_cast<int>(a.x), static_cast<int>(a.y), false));
    // A piece of a later group does not react.
    EXPECT_EQ(sections->MouseDown(objects["c"].get(), 100, 500), BridgeSections::Press::Nothing);

    struct Case {
        const char* piece;
        float x;
        int groupAfter;
        bool solved;
    };
    const Case cases[] = {{"a", 130, 1, false}, {"c", 55, 2, false}, {"d", 120, 3, true}};
    for (const Case& c : cases) {
        Settle();
        sections->UpdateSection();
        EXPECT_EQ(Carry(*sections, c.piece, c.x, 47), BridgeSections::Press::Placed) << c.piece;
        EXPECT_EQ(sections->GetGroupIndex(), c.groupAfter) << c.piece;
        EXPECT_EQ(sections->IsSolved(), c.solved) << c.piece;
    }
}

TEST_F(BridgeSectionsTest, WithoutGroupsTheBridgeIsWholeAtOnceAndAnEmptyGroupStopsIt) {
    auto none = Make("");
    EXPECT_TRUE(none->IsSolved());
    EXPECT_EQ(none->MouseDown(nullptr, 10, 10), BridgeSections::Press::Nothing);
    Piece("a", 1, 100, 500);
    auto stuck = Make(Group(1, {{"a", "1"}}) + Group(2, {}) + Group(3, {{"a", "1"}}));
    Settle();
    EXPECT_EQ(Carry(*stuck, "a", 130, 47), BridgeSections::Press::Placed);
    EXPECT_EQ(stuck->GetGroupIndex(), 1);
    EXPECT_FALSE(stuck->IsSolved());
}

} // namespace bridge_sections_test
