// The fountain: the rules of its pieces and discs (clicking into place only upright and on the
// piece's own place, the selection and the swap, finished pieces, the shuffle, the solve, the
// cues), and the board on a small fountain of three pieces and two discs: entering, playing it to
// the end with the last help before leaving, the cheat key and skip.
#include "minigames/RepairFountainBoard.h"

#include "framework/TwisterRandom.h"
#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

#include <cmath>

namespace repair_fountain_board_test {

using Ember::CVector2;
using Ember::FountainPieces;
using testing::ElementsAre;

// Pieces at (100, 100), (200, 100), ... in their places, at the angles given.
FountainPieces Pieces(std::vector<float> angles) {
    FountainPieces pieces;
    for (size_t i = 0; i < angles.size(); ++i)
        pieces.AddPiece(CVector2(100.0f * (i + 1), 100.0f), angles[i]);
    return pieces;
}

void GlideToRest(FountainPieces& pieces) {
    for (int i = 0; i < 1000; ++i)
        pieces.Glide();
}

TEST(FountainPieces, LetGoUprightClicksIntoPlaceOnlyOnItsOwnPlace) {
    struct Case {
        float angle;
        bool home;
        bool disc;
        bool clicks;
    };
    const Case cases[] = {
        {4.9f, true, false, true},    {355.1f, true, false, true},  {5.0f, true, false, false},
        {355.0f, true, false, false}, {180.0f, true, false, false}, {0.0f, false, false, false},
        {4.9f, false, false, false},  {4.9f, false, true, true},    {355.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + (c.home ? " home" : " away") + (c.disc ? " disc" : ""));
        FountainPieces pieces = Pieces({90.0f, 90.0f});
        const int disc = pieces.AddDisc(CVector2(500, 500), 90.0f);
        if (!c.home) pieces.SwapPiecePositions(0, 1, false);
        const int turned = c.disc ? disc : 0;
        pieces.Press(turned);
        ASSERT_EQ(pieces.GetRotating(), turned);
        pieces.Turn(c.angle);
        const FountainPieces::ReleaseResult result = pieces.Release();
        EXPECT_EQ(result.clicked, c.clicks);
        EXPECT_EQ(pieces.Get(turned).angle, c.clicks ? 0.0f : c.angle);
        EXPECT_EQ(pieces.Get(turned).grey, c.clicks);
        EXPECT_EQ(pieces.GetRotating(), -1);
        // Clicked in, the piece is no longer selected.
        if (!c.disc) {
            EXPECT_EQ(pieces.GetSelected(), c.clicks ? -1 : 0);
        }
    }
}

TEST(FountainPieces, SelectingSwappingAndDroppingTheSelection) {
    FountainPieces pieces = Pieces({90.0f, 90.0f, 0.0f, 90.0f});
    const int disc = pieces.AddDisc(CVector2(700, 700), 90.0f);
    // Piece 2 is home and upright: finished. Clicking it only clicks.
    FountainPieces::PressResult r = pieces.Press(2);
    EXPECT_TRUE(r.click);
    EXPECT_FALSE(r.aim);
    EXPECT_EQ(pieces.GetSelected(), -1);
    EXPECT_EQ(pieces.GetRotating(), -1);
    EXPECT_TRUE(pieces.Get(2).grey);

    r = pieces.Press(0);
    EXPECT_TRUE(r.click && r.aim);
    EXPECT_EQ(pieces.GetSelected(), 0);
    // Again: still selected, and turned by the drag.
    pieces.Press(0);
    EXPECT_EQ(pieces.GetSelected(), 0);
    EXPECT_EQ(pieces.GetRotating(), 0);
    // A finished piece clicked drops the selection.
    pieces.Press(2);
    EXPECT_EQ(pieces.GetSelected(), -1);
    // A disc clicked drops it too and is turned.
    pieces.Press(0);
    r = pieces.Press(disc);
    EXPECT_FALSE(r.click);
    EXPECT_EQ(pieces.GetSelected(), -1);
    EXPECT_EQ(pieces.GetRotating(), disc);
    // Anything else of the scene drops both.
    pieces.Press(0);
    pieces.Press(-1);
    EXPECT_EQ(pieces.GetSelected(), -1);
    EXPECT_EQ(pieces.GetRotating(), -1);

    // Another piece: the two swap, gliding.
    pieces.Press(0);
    r = pieces.Press(1);
    EXPECT_TRUE(r.swapped);
    EXPECT_EQ(pieces.GetSelected(), -1);
    EXPECT_EQ(pieces.GetRotating(), -1);
    EXPECT_EQ(pieces.Get(0).target, CVector2(200, 100));
    EXPECT_TRUE(pieces.IsMoving(0));
    // A gliding piece clicked drops the selection and is not selected.
    pieces.Press(3);
    r = pieces.Press(1);
    EXPECT_FALSE(r.click);
    EXPECT_EQ(pieces.GetSelected(), -1);
    pieces.Glide();
    EXPECT_EQ(pieces.Get(0).point, CVector2(105.5f, 100));
    GlideToRest(pieces);
    EXPECT_EQ(pieces.Get(0).point, CVector2(200, 100));
    EXPECT_FALSE(pieces.IsPieceHome(0));
    // Swapped back, each is exactly home.
    pieces.SwapPiecePositions(0, 1, true);
    GlideToRest(pieces);
    EXPECT_TRUE(pieces.IsPieceHome(0));
    EXPECT_TRUE(pieces.IsPieceHome(1));
}

TEST(FountainPieces, SolvedWhenEveryPieceIsHomeAndUprightAndTheDiscsToo) {
    FountainPieces pieces = Pieces({0.0f, 0.0f});
    EXPECT_TRUE(pieces.CheckSolved());
    const int first = pieces.AddDisc({}, 0.0f);
    const int second = pieces.AddDisc({}, 90.0f);
    EXPECT_FALSE(pieces.CheckSolved());
    // The upright disc found on the way turns grey.
    EXPECT_TRUE(pieces.Get(first).grey);
    EXPECT_FALSE(pieces.Get(second).grey);
    pieces.Press(second);
    pieces.Turn(2.0f);
    EXPECT_TRUE(pieces.Release().solved);
    pieces.SwapPiecePositions(0, 1, false);
    EXPECT_FALSE(pieces.CheckSolved());
    pieces.FinishAll();
    EXPECT_TRUE(pieces.CheckSolved());
    EXPECT_TRUE(pieces.Get(0).grey);
}

// The draws the shuffle takes from the process-wide generator.
int DrawsTaken(FountainPieces& pieces) {
    Ember::gRandom.Seed(41);
    pieces.ShufflePieces();
    const int32_t next = Ember::RandomInt(1 << 30);
    Ember::gRandom.Seed(41);
    for (int taken = 0; taken <= 1000; ++taken)
        if (Ember::RandomInt(1 << 30) == next) return taken;
    return -1;
}

TEST(FountainPieces, ShuffleOfNoneOneTwoAndThreePieces) {
    FountainPieces none;
    EXPECT_EQ(DrawsTaken(none), 0);
    FountainPieces one = Pieces({90.0f});
    EXPECT_EQ(DrawsTaken(one), 0);
    EXPECT_TRUE(one.IsPieceHome(0));
    // Two pieces trade places twice: both end home, at once.
    FountainPieces two = Pieces({90.0f, 90.0f});
    EXPECT_GE(DrawsTaken(two), 2);
    EXPECT_TRUE(two.IsPieceHome(0) && two.IsPieceHome(1));
    EXPECT_FALSE(two.IsMoving(0));
    FountainPieces three = Pieces({90.0f, 90.0f, 90.0f});
    EXPECT_GE(DrawsTaken(three), 3);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i)
        xs.push_back(three.Get(i).point.x);
    EXPECT_THAT(xs, testing::UnorderedElementsAre(100.0f, 200.0f, 300.0f));
}

TEST(FountainCues, EachFadesFullyInOrOutIn51Updates) {
    Ember::FountainCues cues;
    for (int i = 0; i < 50; ++i)
        cues.Step(true, true);
    EXPECT_EQ(cues.rotateAlpha, 250.0f);
    cues.Step(true, true);
    EXPECT_EQ(cues.rotateAlpha, 255.0f);
    EXPECT_EQ(cues.moveAlpha, 0.0f);
    cues.Step(true, false);
    EXPECT_EQ(cues.rotateAlpha, 250.0f);
    EXPECT_EQ(cues.moveAlpha, 5.0f);
    cues.Step(false, false);
    EXPECT_EQ(cues.rotateAlpha, 245.0f);
    EXPECT_EQ(cues.moveAlpha, 0.0f);
}

const std::string kImages = "images/ep_4/repair_fountain_minigame/";
const std::string kSounds = "sounds/ep_4/repair_fontan_minigame/";

class Board : public ep34test::Open<Ember::CRepairFountainBoard> {
public:
    using CRepairFountainBoard::mPieces;
    using CRepairFountainBoard::ShowPieces;
    using Open::Open;
};

class RepairFountainBoardTest : public ep34test::Ep34BoardTest {
protected:
    // Three 100-pixel pieces centred at (150, 150), (300, 150), (450, 150), discs at (150, 400)
    // and (450, 400), and a basin.
    RepairFountainBoardTest() {
        std::string objects = Obj(kImages + "basin", 100, 600, 0);
        for (int i = 1; i <= 3; ++i) {
            Picture(kImages + "fountain_button_" + std::to_string(i), 100, 100);
            objects += Obj(kImages + "fountain_button_" + std::to_string(i), 100 + 150 * (i - 1), 100);
        }
        for (int i = 1; i <= 2; ++i) {
            Picture(kImages + "circle_" + std::to_string(i), 100, 100);
            objects += Obj(kImages + "circle_" + std::to_string(i), 100 + 300 * (i - 1), 350);
        }
        Picture(kImages + "basin", 300, 100);
        Picture(kImages + "rotate", 120, 60);
        Picture(kImages + "move", 80, 80);
        WriteBoardLevel("repair_fountain_minigame", objects);
    }
    std::unique_ptr<Board> Enter() {
        auto board = std::make_unique<Board>(kLevel);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        board->mFrame.mShowHelp = false;
        return board;
    }
    // Every piece home, the discs and pieces at the angles given.
    static void Unshuffle(Board& board, float angle) {
        for (int i = 0; i < board.mPieces.Count(); ++i) {
            board.mPieces.Press(i);
            board.mPieces.Turn(angle);
            board.mPieces.Press(-1);
        }
        for (int piece : board.mPieces.GetPieces())
            for (int other : board.mPieces.GetPieces())
                if (board.mPieces.Get(other).point == board.mPieces.Get(piece).home)
                    board.mPieces.SwapPiecePositions(piece, other, false);
        board.ShowPieces();
    }
    // Presses on the part 40 pixels right of its centre, turns the pointer by `degrees` (counter-
    // clockwise on the screen when positive) in steps of 10, and lets go.
    static void Turn(Board& board, Ember::CDrawableObject* part, float degrees) {
        const CVector2 c = part->GetPosition();
        auto at = [&](float d) {
            const float r = d * 3.14159265f / 180;
            return std::pair<int, int>(static_cast<int>(std::lround(c.x + 40 * std::cos(r))),
                                       static_cast<int>(std::lround(c.y - 40 * std::sin(r))));
        };
        board.MouseDown(at(0).first, at(0).second, 1);
        const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 10));
        for (int i = 1; i <= steps; ++i)
            board.MouseDrag(at(degrees * i / steps).first, at(degrees * i / steps).second);
        board.MouseUp(at(degrees).first, at(degrees).second);
    }
    Ember::CDrawableObject* Piece(Board& board, int n) {
        return board.FindObject("fountain_button_" + std::to_string(n));
    }
};

TEST_F(RepairFountainBoardTest, EnteringTurnsAndShufflesThePieces) {
    auto board = Enter();
    EXPECT_EQ(profile.GetFlag("bone_ep4_added"), "yes");
    EXPECT_EQ(profile.GetFlag("monkey_must_throw_bone"), "yes");
    EXPECT_TRUE(profile.IsTaskActive(3745));
    EXPECT_TRUE(profile.WasZoneDisabled("data/levels/ep_4/forest/forest.xml", "to_monkeys"));
    EXPECT_EQ(profile.GetFlag("repair_fontain_help_was_shown_ep4"), "yes");
    const FountainPieces& pieces = board->GetPieces();
    ASSERT_EQ(pieces.Count(), 5);
    EXPECT_EQ(pieces.GetPieces().size(), 3u);
    for (int i = 0; i < pieces.Count(); ++i) {
        EXPECT_GE(pieces.Get(i).angle, 50.0f);
        EXPECT_LE(pieces.Get(i).angle, 310.0f);
        EXPECT_EQ(board->GetPartObject(i)->GetAngle(), pieces.Get(i).angle);
        EXPECT_EQ(board->GetPartObject(i)->GetPosition(), pieces.Get(i).point);
        EXPECT_FALSE(pieces.Get(i).grey);
    }
    EXPECT_EQ(board->GetBoardType(), 18);
}

TEST_F(RepairFountainBoardTest, PlayedToTheEndTheLastHelpOpensAndTheBoardLeavesOnceItIsClosed) {
    auto board = Enter();
    Unshuffle(*board, 90.0f);
    // Pieces 1 and 2 swap places; piece 1 turned upright away from its place does not click.
    board->mPieces.SwapPiecePositions(board->FindPart(Piece(*board, 1)), board->FindPart(Piece(*board, 2)),
                                      false);
    board->ShowPieces();
    Turn(*board, Piece(*board, 1), -88.0f);
    EXPECT_EQ(Played(kSounds + "piece_on_right_place"), 0);
    EXPECT_NEAR(Piece(*board, 1)->GetAngle(), 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(Piece(*board, 1)->GetScale().x, FountainPieces::kSelectedScale);
    EXPECT_GE(Count("sound sounds/ep_3/open_doors_minigame/rock"), 1);
    // Selected still; the other piece clicked: the two swap back, gliding.
    board->MouseDown(150, 150, 1);
    EXPECT_EQ(Played(kSounds + "moving_piece"), 1);
    EXPECT_EQ(Played("sounds/game_sounds/game_click"), 2);
    EXPECT_FLOAT_EQ(Piece(*board, 1)->GetScale().x, 1.0f);
    Update(*board, 40);
    EXPECT_EQ(Piece(*board, 1)->GetPosition(), CVector2(150, 150));
    // Home now, it clicks only when it is turned and let go again.
    Turn(*board, Piece(*board, 1), 1.0f);
    EXPECT_EQ(Played(kSounds + "piece_on_right_place"), 1);
    EXPECT_EQ(Piece(*board, 1)->GetAngle(), 0.0f);
    EXPECT_TRUE(board->GetPieces().Get(board->FindPart(Piece(*board, 1))).grey);
    // The rest, upright one by one; the last one solves.
    for (int n = 2; n <= 3; ++n)
        Turn(*board, Piece(*board, n), -90.0f);
    EXPECT_FALSE(board->mFrame.mSolved);
    Turn(*board, board->FindObject("circle_1"), -90.0f);
    Turn(*board, board->FindObject("circle_2"), 90.0f);
    EXPECT_FALSE(board->mFrame.mSolved);
    Turn(*board, board->FindObject("circle_2"), -180.0f);
    EXPECT_TRUE(board->mFrame.mSolved);
    EXPECT_EQ(Played(kSounds + "piece_on_right_place"), 5);
    // 1.5 s on, the last help opens; while it is open the board stays.
    Update(*board, 152);
    EXPECT_EQ(Count("make help dialog 3251"), 1);
    Update(*board, 100);
    EXPECT_TRUE(solvedStory.solved.empty());
    CloseDialog(1);
    Update(*board, 2);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    EXPECT_EQ(Count("make help dialog 3251"), 1);
}

TEST_F(RepairFountainBoardTest, TheCheatKeyOnlySolvesAndSkipPutsEverythingInPlace) {
    auto cheated = Enter();
    std::vector<CVector2> before;
    for (int i = 0; i < 5; ++i)
        before.push_back(cheated->GetPartObject(i)->GetPosition());
    Ember::gCheatMode = true;
    cheated->KeyDown(K_VK_F1);
    Ember::gCheatMode = false;
    EXPECT_TRUE(cheated->mFrame.mSolved);
    Update(*cheated, 152);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cheated->GetPartObject(i)->GetPosition(), before[i]);
    EXPECT_EQ(Count("make help dialog 3251"), 1);
    manager.RemoveWidget(cheated.get());

    auto skipped = Enter();
    skipped->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(skipped->mFrame.mSolved);
    for (int i = 0; i < 5; ++i) {
        const FountainPieces::Part& part = skipped->GetPieces().Get(i);
        EXPECT_EQ(skipped->GetPartObject(i)->GetPosition(), part.home);
        EXPECT_EQ(skipped->GetPartObject(i)->GetAngle(), 0.0f);
        EXPECT_TRUE(part.grey);
    }
    EXPECT_EQ(Count("sound "), 0);
}

} // namespace repair_fountain_board_test
