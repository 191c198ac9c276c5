// What the boards of episodes 3 to 5 share with the frame, board by board as the level change
// builds them: the skip button finishes with the board's own solved picture, F1 finishes only in
// the cheat mode, and a level file that is missing, cut short or without pictures opens the board
// with what could be read and is logged once.
#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "minigames/AidsAltarBoard.h"
#include "minigames/CirceDoorsBoard.h"
#include "minigames/MinigameKinds.h"
#include "minigames/RepairFountainBoard.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

namespace ep34_frame_test {

using testing::ElementsAre;

// The rows in Cases() fill this by position, so the order of the fields matters. The last field
// has a default, which lets a row leave it out.
struct BoardCase {
    const char* name;
    // Build() looks the kind up by this number, and the built board must report the same number
    // from GetBoardType().
    int type;
    // Goes into the level file of a whole scene and of a damaged one, and also into the name of
    // the absent background file. It must therefore differ from row to row.
    const char* word;
    // Picture folder, and the objects of a small scene of the board.
    const char* images;
    // Each entry is a name without folder or extension, then x and y. WriteScene() joins it to the
    // folder above, so "star" becomes "images/ep_3/mirrors_minigame/star".
    std::vector<std::pair<const char*, std::pair<int, int>>> objects;
    // Whether the board shows its solved picture; null when skipping only solves.
    bool (*solvedPicture)(Ember::CMinigameBoard& board);
    // Child elements of the level file.
    const char* children = "";
};

// An object the board does not have counts as not shown, so the caller's expectation fails instead
// of a null pointer being followed.
bool Shows(const char* name, Ember::CMinigameBoard& board) {
    Ember::CDrawableObject* picture = board.FindObject(name);
    return picture != nullptr && picture->IsVisible();
}

bool DoorOpen(Ember::CMinigameBoard& board) {
    return Shows("helios_door_puzzle", board);
}

bool StarShines(Ember::CMinigameBoard& board) {
    return Shows("star", board);
}

// A board of another class gives a null cast and so false, which also catches a kind that builds
// the wrong board.
bool PiecesHome(Ember::CMinigameBoard& board) {
    auto* doors = dynamic_cast<Ember::CCirceDoorsBoard*>(&board);
    return doors != nullptr && doors->GetPieces().AllHome();
}

bool Hammering(Ember::CMinigameBoard& board) {
    return Shows("hammer", board);
}

// Every part has to stand at exactly 0 degrees. A part that is not a disc must also lie on its
// home place, while for a disc the angle alone decides.
bool FountainWhole(Ember::CMinigameBoard& board) {
    auto* fountain = dynamic_cast<Ember::CRepairFountainBoard*>(&board);
    if (fountain == nullptr) return false;
    const Ember::FountainPieces& pieces = fountain->GetPieces();
    for (int i = 0; i < pieces.Count(); ++i)
        if (fountain->GetPartObject(i)->GetAngle() != 0.0f || (!pieces.Get(i).disc && !pieces.IsPieceHome(i)))
            return false;
    // With no parts the loop above would find nothing wrong, so the count is checked too: the
    // RepairFountain row lists two buttons and one circle.
    return pieces.Count() == 3;
}

// The row for this board lists only "altar", so "sign_1" is not among the objects the row itself
// asks for. Both the ring's state and the visible sign have to agree.
bool SignsInOrder(Ember::CMinigameBoard& board) {
    auto* altar = dynamic_cast<Ember::CAidsAltarBoard*>(&board);
    return altar != nullptr && altar->GetRing().IsWon() && Shows("sign_1", board);
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<BoardCase>& Cases() {
    static const std::vector<BoardCase> cases = {
        {"DoorRings",
         10,
         "open_doors_minigame",
         "images/ep_3/open_doors_minigame/",
         {{"circle_01", {100, 100}}, {"circle_02", {300, 100}}, {"helios_door_puzzle", {100, 400}}},
         DoorOpen},
        {"Mirrors",
         11,
         "mirrors_minigame",
         "images/ep_3/mirrors_minigame/",
         {{"mirror_1_left", {100, 100}}, {"mirror_8_left", {300, 100}}, {"star", {500, 400}}},
         StarShines},
        {"HeliosKeys",
         26,
         "helios_keys_mini_game",
         "images/ep_3/helios_keys_minigame/",
         {{"sun_moon", {100, 350}}},
         nullptr},
        {"CirceDoors",
         16,
         "circe_doors_minigame",
         "images/ep_4/circe_doors_minigame/",
         {{"circe_puzzle_1_1", {100, 100}},
          {"circe_puzzle_1_2", {180, 100}},
          {"circe_puzzle_2_1", {100, 180}}},
         PiecesHome},
        {"RepairShip",
         14,
         "repair_ship_minigame",
         "images/ep_4/repair_ship_minigame/",
         {{"plank_a", {600, 500}}, {"hammer", {400, 100}}},
         Hammering},
        {"RepairFountain",
         18,
         "repair_fountain_minigame",
         "images/ep_4/repair_fountain_minigame/",
         {{"fountain_button_1", {100, 100}}, {"fountain_button_2", {300, 100}}, {"circle_1", {500, 100}}},
         FountainWhole},
        {"TempleDoors",
         12,
         "aids_temple_doors_minigame",
         "images/ep_5/aids_temple_doors_minigame/",
         {{"symbol_sub_01", {100, 200}}, {"symbol_sub_02", {200, 200}}, {"symbol_sub_24", {300, 200}}},
         nullptr},
        {"Altar",
         13,
         "aids_altar_minigame",
         "images/ep_5/aids_altar_minigame/",
         {{"altar", {312, 192}}},
         SignsInOrder},
        {"Untangle",
         20,
         "untangle_minigame",
         "images/ep_5/untangle_minigame/",
         {{"point_1", {100, 100}}, {"point_2", {300, 300}}, {"point_3", {100, 300}}, {"point_4", {300, 100}}},
         nullptr,
         "<pairs one=\"1 2 3 4\"/>"},
    };
    return cases;
}

// Each TEST_P below runs once for every row of Cases(): three tests over nine rows give 27 runs.
class Ep34Frame : public ep34test::Ep34BoardTest, public ::testing::WithParamInterface<BoardCase> {
protected:
    // Has to run before Build(), because the factory is given only the path of the level file and
    // the scene must already be there.
    void WriteScene() {
        std::string objects;
        for (const auto& [name, at] : GetParam().objects) {
            Picture(GetParam().images + std::string(name), 80, 80);
            objects += Obj(GetParam().images + std::string(name), at.first, at.second);
        }
        WriteBoardLevel(GetParam().word, objects, {}, GetParam().children);
    }
    // The board as the level change builds it from the kind's row.
    std::unique_ptr<Ember::CMinigameBoard> Build() {
        const Ember::MinigameKind* kind = Ember::FindMinigameKind(GetParam().type);
        EXPECT_TRUE(kind->factory);
        Ember::MadeBoard made = kind->factory(kLevel);
        // The returned pointer owns the board, while the manager and the host get only a raw
        // pointer. The caller has to keep the result alive as long as they use it.
        std::unique_ptr<Ember::CMinigameBoard> board(dynamic_cast<Ember::CMinigameBoard*>(made.widget));
        EXPECT_NE(board, nullptr);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    // Calls the row's function without a null check, so callers test solvedPicture first;
    // HeliosKeys, TempleDoors and Untangle have none.
    bool PictureShown(Ember::CMinigameBoard& board) { return GetParam().solvedPicture(board); }
};

TEST_P(Ep34Frame, SkipFinishesWithTheSolvedPicture) {
    WriteScene();
    auto board = Build();
    EXPECT_EQ(board->GetBoardType(), GetParam().type);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
    // Checked before any update runs, so the solved picture must be in place as soon as the button
    // press returns.
    if (GetParam().solvedPicture != nullptr) {
        EXPECT_TRUE(PictureShown(*board));
    }
    CloseDialog(1);
    // Ends as soon as the story hears of the solve. The limit of 600 rounds turns a board that
    // never reports into a failed expectation below instead of an endless loop.
    for (int i = 0; i < 600 && solvedStory.solved.empty(); ++i) {
        CloseDialog(1);
        Update(*board);
    }
    // Matches exactly one entry, so a solve reported twice fails as well.
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    Update(*board, 2);
    EXPECT_TRUE(Logged(std::string("shell change level ") + kNextLevel));
}

TEST_P(Ep34Frame, F1FinishesOnlyInTheCheatMode) {
    WriteScene();
    auto board = Build();
    minigametest::ExpectF1FinishesOnlyInTheCheatMode(*board);
}

// The two pointers together choose the damage. A level text is written as it stands, a null level
// with a log text leaves no file, and two nulls make the test write a readable level whose
// background file does not exist.
struct DamageCase {
    const char* name;
    // Null: no file at all.
    const char* level;
    // The text counted in the log; when null, the path of the absent background is counted
    // instead.
    const char* logged;
};

TEST_P(Ep34Frame, ADamagedLevelOpensWithWhatWasReadAndIsLoggedOnce) {
    const std::string word = GetParam().word;
    const std::vector<DamageCase> damages = {
        {"missing", nullptr, "Minigame level file missing or unreadable: "},
        {"cut short", "<level level_type=\"x\" background=\"data/levels/ep_3/test_scene/sc",
         "Minigame level file missing or unreadable: "},
        // A missing file is logged once in a run: each board names a list of its own.
        {"without pictures", nullptr, nullptr},
    };
    const std::string gone = "data/levels/ep_3/test_scene/gone_" + word + ".xml";
    for (const DamageCase& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Made anew in each pass, so lines logged for an earlier damage are not counted again.
        testsupport::LogCapture captured;
        // Clears what the pass before wrote, so the passes do not depend on their order.
        std::remove((dir.path() + "/" + kLevel).c_str());
        if (damage.level != nullptr)
            WriteData(kLevel, damage.level);
        else if (damage.logged == nullptr)
            WriteData(kLevel, "<level level_type=\"" + word + "\" background=\"" + gone + "\" next_level=\"" +
                                  kNextLevel + "\"/>");
        auto board = Build();
        EXPECT_TRUE(board->FindObjectsByName("circle_01").empty());
        Update(*board, 60);
        CloseDialog(1);
        // The board still plays its frame: pressing around, skipping and the cheat key.
        board->MouseDown(300, 300, 1);
        board->MouseDrag(320, 340);
        board->MouseUp(320, 340);
        board->ButtonDepress(5);
        board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
        // The flag is global, so it is switched off right after the key and later passes and tests
        // start without it.
        Ember::gCheatMode = true;
        board->KeyDown(K_VK_F1);
        Ember::gCheatMode = false;
        // Read only after both the skip button and F1, so it shows that the board ends solved, not
        // which of the two did it.
        EXPECT_TRUE(board->GetFrame().mSolved);
        Update(*board, 10);
        // Counts lines, not matches: each comparison adds 0 or 1, so a line holding the text twice
        // still counts once.
        int lines = 0;
        for (const std::string& line : captured.lines())
            lines += line.find(damage.logged != nullptr ? damage.logged : gone) != std::string::npos;
        EXPECT_EQ(lines, 1);
        // The next pass adds a new board to the same manager, so this one is taken out before its
        // owner destroys it at the end of the pass.
        manager.RemoveWidget(board.get());
    }
}

// The prefix is left empty and the row's name becomes the suffix, as in
// Ep34Frame.SkipFinishesWithTheSolvedPicture/Mirrors. Row names must therefore be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, Ep34Frame, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace ep34_frame_test
