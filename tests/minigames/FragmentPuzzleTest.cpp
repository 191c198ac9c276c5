// The torn roll's rules on scene objects made by the test: the snap (upright and strictly closer
// than the tolerance), turning near the centre and picking up farther out, the drag that puts a
// piece down on release in any direction, the picking order, and finishing by SolveAll.
#include "minigames/FragmentPuzzle.h"

#include "framework/TwisterRandom.h"
#include "game/GameUtil.h"
#include "tests/scene/DrawableObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace fragment_puzzle_test {

using Ember::CDrawableObject;
using Ember::FragmentPuzzle;
using Ember::PuzzleFragment;

// The centre lies 30 right of and 40 below the top-left corner. A press 30 below the centre is
// therefore still on an upright piece but outside the turning radius of 25, and the tests use that
// spot to pick pieces up.
constexpr int kW = 60, kH = 80;
const char kPuzzles[] = "data/levels/roll/puzzles.xml";

// The fixture owns the scene objects in a map by name, and a puzzle only points at them through
// the lookup it is given. A puzzle must not be used once its pieces have been replaced or the
// fixture is gone.
class FragmentPuzzleTest : public objecttest::ObjectFixture {
protected:
    // A piece of that name with its top-left corner at (x, y).
    CDrawableObject* Piece(const std::string& name, float x, float y) {
        const std::string path = "images/roll/" + name + ".png";
        if (!host.images.count(objecttest::Key(path))) host.Add(path, objecttest::Solid(kW, kH));
        auto object = std::make_unique<CDrawableObject>(path);
        object->SetTopLeft(x, y);
        CDrawableObject* raw = object.get();
        // Asking for the same name again destroys the earlier object, so pointers from an earlier
        // call are dead. Tests that loop fetch the pieces anew for each case.
        objects[name] = std::move(object);
        return raw;
    }
    // The puzzles file: one child per piece with its place.
    std::unique_ptr<FragmentPuzzle> Make(const std::string& children, int tolerance = 6) {
        Data(kPuzzles, "<puzzles>" + children + "</puzzles>");
        // An unknown name gives null, and the puzzle then leaves that child out.
        return std::make_unique<FragmentPuzzle>(kPuzzles, tolerance, [this](const std::string& name) {
            auto it = objects.find(name);
            return it == objects.end() ? nullptr : it->second.get();
        });
    }
    // The piece is looked up by the bare file name: "images/roll/fragment_01.png" asks for the
    // object "fragment_01".
    static std::string Child(const std::string& name, const std::string& pos) {
        return "<p image=\"images/roll/" + name + ".png\" pos=\"" + pos + "\"/>";
    }
    // Two upright pieces whose places lie apart from where they start.
    std::unique_ptr<FragmentPuzzle> TwoPieces(int tolerance = 6) {
        Piece("fragment_01", 100, 100);
        Piece("fragment_02", 300, 100);
        // The places are side by side, 500 + 60 = 560, and hundreds of pixels from the starts, so
        // nothing snaps unless a test carries it there.
        auto puzzle = Make(Child("fragment_01", "500 400") + Child("fragment_02", "560 400"), tolerance);
        // Loading turns loose pieces by random quarters, so the angles are set back to make the
        // cases repeatable.
        for (auto& f : puzzle->GetFragments())
            f->mObject->SetAngle(0.0f);
        return puzzle;
    }
    static void Turn(CDrawableObject& object) {
        for (int i = 0; i < 100 && object.IsRotating(); ++i)
            object.Update(false);
    }

    std::map<std::string, std::unique_ptr<CDrawableObject>> objects;
};

TEST_F(FragmentPuzzleTest, SnapsOnlyUprightAndStrictlyCloserThanTheTolerance) {
    struct Case {
        float angle, distance;
        bool placed;
    };
    // An angle of 0.9 still counts as upright and so does a full turn of -360, while a quarter
    // turn fails at each distance tried. A distance of 6.0 equals the tolerance and fails too.
    const Case cases[] = {
        {0.0f, 5.9f, true},    {0.0f, 6.0f, false},   {0.0f, 6.1f, false},   {0.9f, 5.9f, true},
        {0.9f, 6.0f, false},   {0.9f, 6.1f, false},   {90.0f, 5.9f, false},  {90.0f, 6.0f, false},
        {90.0f, 6.1f, false},  {270.0f, 5.9f, false}, {270.0f, 6.0f, false}, {270.0f, 6.1f, false},
        {-360.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        PuzzleFragment fragment;
        // The offset is along x alone, so it is the whole distance: 206 against 200 gives exactly
        // 6.
        fragment.mObject = Piece("fragment_01", 200.0f + c.distance, 300.0f);
        fragment.mTargetX = 200.0f;
        fragment.mTargetY = 300.0f;
        fragment.mDeviation = 6;
        fragment.mObject->SetAngle(c.angle);
        EXPECT_EQ(fragment.TrySnap(), c.placed) << c.angle << " at " << c.distance;
        EXPECT_EQ(fragment.mPlaced, c.placed);
        if (c.placed) {
            // A snap also removes the remaining offset, leaving the corner exactly on the target.
            EXPECT_FLOAT_EQ(fragment.mObject->GetTopLeft().x, 200.0f);
            EXPECT_FLOAT_EQ(fragment.mObject->GetTopLeft().y, 300.0f);
        }
    }
}

TEST_F(FragmentPuzzleTest, APressWithin25PixelsOfTheCentreTurnsAndFartherOutPicksUp) {
    struct Case {
        int dx, dy;
        bool turns;
    };
    // The radius is inclusive and measured in a straight line: 15 and 20 give 225 + 400 = 625,
    // which is 25 squared, and turn. 18 and 18 give 648 and pick up.
    const Case cases[] = {{0, 0, true},   {25, 0, true},  {0, -25, true}, {15, 20, true},
                          {26, 0, false}, {0, 30, false}, {18, 18, false}};
    for (const Case& c : cases) {
        auto puzzle = TwoPieces();
        PuzzleFragment& first = *puzzle->GetFragments()[0];
        const Ember::CVector2 centre = first.mObject->GetPosition();
        puzzle->MouseDown(static_cast<int>(centre.x) + c.dx, static_cast<int>(centre.y) + c.dy);
        EXPECT_EQ(first.mObject->IsRotating(), c.turns) << c.dx << "," << c.dy;
        EXPECT_EQ(puzzle->GetHeld() == &first, !c.turns) << c.dx << "," << c.dy;
    }
}

TEST_F(FragmentPuzzleTest, TurnsClockwiseByAQuarterAndIgnoresThePressesWhileTurning) {
    auto puzzle = TwoPieces();
    CDrawableObject& object = *puzzle->GetFragments()[0]->mObject;
    const Ember::CVector2 centre = object.GetPosition();
    puzzle->MouseDown(static_cast<int>(centre.x), static_cast<int>(centre.y));
    object.Update(false);
    // This press comes in mid-turn. If it counted, the piece would end at 180 instead of 270,
    // which is a single clockwise quarter from 0.
    puzzle->MouseDown(static_cast<int>(centre.x), static_cast<int>(centre.y));
    Turn(object);
    EXPECT_FLOAT_EQ(Ember::NormalizeAngle(object.GetAngle()), 270.0f);
    // Farther out the turning piece is picked up all the same.
    puzzle->MouseDown(static_cast<int>(centre.x), static_cast<int>(centre.y));
    object.Update(false);
    ASSERT_TRUE(object.IsRotating());
    // 28 to the side is beyond the radius of 25 but within the half width of 30.
    puzzle->MouseDown(static_cast<int>(centre.x) + 28, static_cast<int>(centre.y));
    EXPECT_EQ(puzzle->GetHeld(), puzzle->GetFragments()[0].get());
}

TEST_F(FragmentPuzzleTest, ADragInAnyDirectionPutsThePieceDownOnRelease) {
    struct Case {
        int dx, dy;
        bool dragging, putDown;
    };
    // Release puts a piece down only after a move made with the button held. A click without
    // movement, or a move reported as no drag, leaves it in hand, so a piece can also be carried
    // between two clicks.
    const Case cases[] = {{1, 0, true, true},   {0, 1, true, true},   {-1, 0, true, true},
                          {0, -1, true, true},  {-3, -2, true, true}, {0, 0, true, false},
                          {5, 5, false, false}, {-5, 0, false, false}};
    for (const Case& c : cases) {
        auto puzzle = TwoPieces();
        PuzzleFragment* first = puzzle->GetFragments()[0].get();
        const Ember::CVector2 centre = first->mObject->GetPosition();
        const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y) + 30;
        puzzle->MouseDown(x, y);
        puzzle->MouseMoved(x + c.dx, y + c.dy, c.dragging);
        // The piece moves by the pointer's own offset and keeps the point it was grabbed at,
        // rather than jumping its centre to the pointer.
        EXPECT_FLOAT_EQ(first->mObject->GetPosition().x, centre.x + c.dx);
        EXPECT_FLOAT_EQ(first->mObject->GetPosition().y, centre.y + c.dy);
        puzzle->MouseUp();
        EXPECT_EQ(puzzle->GetHeld() == nullptr, c.putDown) << c.dx << "," << c.dy << " " << c.dragging;
    }
}

TEST_F(FragmentPuzzleTest, APressWhileHoldingOnlyPutsDownAndThePieceGoesOnTop) {
    auto puzzle = TwoPieces();
    // The pointers are taken before any press, because putting a piece down reorders the list and
    // an index would then mean another piece.
    PuzzleFragment* first = puzzle->GetFragments()[0].get();
    PuzzleFragment* second = puzzle->GetFragments()[1].get();
    const Ember::CVector2 centre = first->mObject->GetPosition();
    puzzle->MouseDown(static_cast<int>(centre.x), static_cast<int>(centre.y) + 30);
    // Carried over the second piece and pressed on its centre: only put down, no turn.
    const Ember::CVector2 other = second->mObject->GetPosition();
    // The piece was grabbed 30 below its centre, so moving to 30 below the second centre lays the
    // two exactly over each other.
    puzzle->MouseMoved(static_cast<int>(other.x), static_cast<int>(other.y) + 30, false);
    puzzle->MouseDown(static_cast<int>(other.x), static_cast<int>(other.y));
    EXPECT_EQ(puzzle->GetHeld(), nullptr);
    EXPECT_FALSE(second->mObject->IsRotating());
    EXPECT_EQ(puzzle->GetFragments().back().get(), first);
    // Where they overlap, the one put down last is picked and hovered first.
    EXPECT_EQ(puzzle->GetHoveredFragment(static_cast<int>(other.x), static_cast<int>(other.y) + 20),
              first->mObject);
    // One click for picking up and one for putting down; a turn of the second piece would have
    // shown in its own check above.
    EXPECT_EQ(host.sounds, std::vector<std::string>(2, FragmentPuzzle::kClickSound));
}

TEST_F(FragmentPuzzleTest, DroppedNearItsPlaceUprightItSnapsAndIsNoLongerPicked) {
    auto puzzle = TwoPieces();
    PuzzleFragment* first = puzzle->GetFragments()[0].get();
    const Ember::CVector2 topLeft = first->mObject->GetTopLeft();
    const int x = static_cast<int>(topLeft.x) + 30, y = static_cast<int>(topLeft.y) + 70;
    puzzle->MouseDown(x, y);
    // The corner goes from (100, 100) to (503, 398), which is 3 and 2 away from (500, 400). That
    // is about 3.6, under the tolerance of 6, so the release snaps it.
    puzzle->MouseMoved(x + 400 + 3, y + 300 - 2, true);
    puzzle->MouseUp();
    EXPECT_TRUE(first->mPlaced);
    EXPECT_FLOAT_EQ(first->mObject->GetTopLeft().x, 500.0f);
    // The point lies on the placed piece, 30 below its centre, where a loose piece would be
    // hovered and picked up.
    EXPECT_EQ(puzzle->GetHoveredFragment(530, 470), nullptr);
    puzzle->MouseDown(530, 470);
    EXPECT_EQ(puzzle->GetHeld(), nullptr);
    EXPECT_FALSE(puzzle->IsSolved());
}

TEST_F(FragmentPuzzleTest, TheFifthPieceStartsPlacedAndTheOthersTurnedByQuarters) {
    Ember::gRandom.Seed(7);
    Piece("fragment_05", 10, 10);
    for (int i = 1; i <= 4; ++i)
        Piece("fragment_0" + std::to_string(i), 100.0f * i, 300);
    std::string children = Child("fragment_05", "400 100");
    // Each place is 200 below its piece's start, far outside the tolerance.
    for (int i = 1; i <= 4; ++i)
        children += Child("fragment_0" + std::to_string(i), std::to_string(100 * i) + " 500");
    auto puzzle = Make(children);
    ASSERT_EQ(puzzle->GetFragments().size(), 5u);
    EXPECT_TRUE(puzzle->GetFragments()[0]->mPlaced);
    EXPECT_FLOAT_EQ(puzzle->GetFragments()[0]->mObject->GetTopLeft().x, 400.0f);
    for (size_t i = 1; i < 5; ++i) {
        const float angle = puzzle->GetFragments()[i]->mObject->GetAngle();
        EXPECT_FALSE(puzzle->GetFragments()[i]->mPlaced);
        // Quarter turns are exact in floating point, so the remainder can be compared with zero
        // directly.
        EXPECT_EQ(std::fmod(angle, 90.0f), 0.0f) << angle;
        EXPECT_TRUE(puzzle->GetFragments()[i]->mObject->IsDrawnByOwner());
    }
}

TEST_F(FragmentPuzzleTest, TheFileKeepsOnlyPiecesThatNameAFragmentObject) {
    Piece("fragment_01", 0, 0);
    Piece("fragment_02", 0, 0);
    Piece("stone", 0, 0);
    auto puzzle = Make("<p pos=\"1 2\"/><p image=\"images/roll/stone.png\" pos=\"1 2\"/>" +
                       Child("fragment_09", "1 2") + Child("fragment_01", "12.5 7") +
                       Child("fragment_02", " 3 4") + "<p image=\"images\\roll\\fragment_01.png\"/>");
    // Left out are the child without an image, the stone, which exists but is no fragment, and
    // fragment_09, which has no object. The last child is kept although it uses backslashes and
    // names fragment_01 a second time.
    ASSERT_EQ(puzzle->GetFragments().size(), 3u);
    EXPECT_FLOAT_EQ(puzzle->GetFragments()[0]->mTargetX, 12.5f);
    // A leading blank gives three words, and a missing place is the origin.
    EXPECT_FLOAT_EQ(puzzle->GetFragments()[1]->mTargetX, 0.0f);
    EXPECT_FLOAT_EQ(puzzle->GetFragments()[2]->mTargetY, 0.0f);
}

TEST_F(FragmentPuzzleTest, SolveAllPlacesEveryPieceWhateverTheTolerance) {
    // With a tolerance of 0 or -3 no distance is strictly closer, so an ordinary snap could never
    // place a piece. SolveAll must not depend on it.
    for (int tolerance : {6, 0, -3}) {
        auto puzzle = TwoPieces(tolerance);
        puzzle->GetFragments()[1]->mObject->SetAngle(180.0f);
        const Ember::CVector2 centre = puzzle->GetFragments()[0]->mObject->GetPosition();
        // One piece is in hand and the other upside down, so SolveAll also has to let go and set
        // the angles upright.
        puzzle->MouseDown(static_cast<int>(centre.x), static_cast<int>(centre.y) + 30);
        EXPECT_FALSE(puzzle->IsSolved());
        puzzle->SolveAll();
        EXPECT_EQ(puzzle->GetHeld(), nullptr);
        EXPECT_TRUE(puzzle->IsSolved()) << tolerance;
        for (auto& f : puzzle->GetFragments())
            EXPECT_FLOAT_EQ(f->mObject->GetAngle(), 0.0f);
    }
}

TEST_F(FragmentPuzzleTest, AMissingFileIsAnEmptySolvedPuzzleLoggedOnce) {
    FragmentPuzzle puzzle("data/levels/roll/none.xml", 6, [](const std::string&) { return nullptr; });
    EXPECT_TRUE(puzzle.GetFragments().empty());
    // With no pieces there is none left unplaced, so the puzzle counts as solved. The press and
    // SolveAll that follow must cope with the empty list and add nothing to the log.
    EXPECT_TRUE(puzzle.IsSolved());
    puzzle.MouseDown(10, 10);
    puzzle.SolveAll();
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace fragment_puzzle_test
