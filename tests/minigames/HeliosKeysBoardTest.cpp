// The sun-and-moon keys: the order's rules and their sounds, and the board on a scene of plates:
// the plates it finds, its key buttons, right and wrong presses, the hover sound and the solve.
#include "minigames/HeliosKeysBoard.h"

#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

namespace helios_keys_board_test {

using Ember::KeySequence;
using Board = ep34test::Open<Ember::CHeliosKeysMinigames>;
using testing::ElementsAre;

// The sounds arrive as C strings, and comparing vectors of pointers would compare addresses.
// Copied into std::string, they are compared by their text.
std::vector<std::string> Names(const std::vector<const char*>& sounds) {
    return {sounds.begin(), sounds.end()};
}

TEST(KeySequence, TheFullOrderSolves) {
    KeySequence keys;
    for (int i = 0; i < 8; ++i) {
        // Plays the order 1, 0, 7, 5, 2, 3, 4, 6 from a fresh sequence. The first seven presses
        // must be right without solving; the eighth, at i == 7, solves.
        const KeySequence::Press press = keys.PressKey(KeySequence::Order()[i]);
        EXPECT_TRUE(press.right);
        EXPECT_EQ(Names(press.sounds), (std::vector<std::string>{"_on", "_3"}));
        EXPECT_EQ(press.solved, i == 7);
    }
    EXPECT_TRUE(keys.IsSolved());
    EXPECT_THAT(KeySequence::Order(), ElementsAre(1, 0, 7, 5, 2, 3, 4, 6));
}

struct WrongCase {
    const char* name;
    // Number of right presses made before the wrong one. It decides the expected sounds: after 0
    // right presses "_off" comes alone, after 3 or 8 "_3" comes before it.
    int rightFirst;
    std::vector<std::string> sounds;
};

class KeySequenceWrong : public ::testing::TestWithParam<WrongCase> {};

TEST_P(KeySequenceWrong, StartsAgain) {
    KeySequence keys;
    for (int i = 0; i < GetParam().rightFirst; ++i)
        keys.PressKey(KeySequence::Order()[i]);
    // Key 6 is last in the order, so it is wrong at step 0, where key 1 is due, and at step 3,
    // where key 5 is due. After eight right presses it is wrong as well and takes the solved
    // sequence back to step 0.
    const KeySequence::Press press = keys.PressKey(6);
    EXPECT_FALSE(press.right);
    EXPECT_EQ(Names(press.sounds), GetParam().sounds);
    EXPECT_EQ(keys.GetStep(), 0);
}

INSTANTIATE_TEST_SUITE_P(, KeySequenceWrong,
                         ::testing::Values(WrongCase{"First", 0, {"_off"}},
                                           WrongCase{"AfterThreeRight", 3, {"_3", "_off"}},
                                           WrongCase{"AfterEight", 8, {"_3", "_off"}}),
                         [](const auto& info) { return info.param.name; });

const std::string kImages = "images/ep_3/helios_keys_minigame/";
const std::string kSounds = "sounds/ep_3/helios_keys_minigame/helios_keys_minigame";

class HeliosKeysBoardTest : public ep34test::Ep34BoardTest {
protected:
    HeliosKeysBoardTest() {
        // The plate's size fixes its centre: for key 2 the top left is (310, 350), so 90 x 220
        // puts the centre at (355, 460). The plate then reaches down to y 570 and crosses the line
        // y = 560.
        Picture(kImages + "sun_moon", 90, 220);
        Picture(kImages + "button_off", 66, 50);
        Picture(kImages + "button_on", 66, 50);
        Picture(kImages + "other", 90, 220);
    }
    // Plates on the line y = 560 at the given key indices, centred at y 460, and a plate off it.
    void WritePlates(const std::vector<int>& keys) {
        // Two decoys that must not be counted as plates: the first has the right picture but ends
        // at y 230, far above the line, and the second crosses the line with another picture.
        std::string objects = Obj(kImages + "sun_moon", 400, 10) + Obj(kImages + "other", 100, 350);
        for (int k : keys)
            objects += Obj(kImages + "sun_moon", 145 + 105 * k - 45, 350);
        WriteBoardLevel("helios_keys_mini_game", objects);
    }
    std::unique_ptr<Board> Enter() {
        auto board = EnterBoard<Ember::CHeliosKeysMinigames>();
        board->mFrame.mShowHelp = false;
        return board;
    }
    static void Press(Board& board, int index) {
        board.ButtonDepress(Ember::CHeliosKeysMinigames::kFirstKeyId + index);
    }
};

TEST_F(HeliosKeysBoardTest, EnteringFindsThePlatesOnTheLineAndAddsTheKeys) {
    WritePlates({0, 1, 2, 3, 4, 5, 6, 7});
    auto board = Enter();
    EXPECT_EQ(profile.GetFlag("need_open_heliso_altar_doors"), "yes");
    ASSERT_EQ(board->GetPlates().size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(board->GetPlates()[k]->GetPosition().x, 145 + 105 * k);
    // The buttons are not evenly spaced (the steps run from 100 to 108 pixels), so their positions
    // are listed one by one instead of being computed like the plates' 105.
    const int x[8] = {112, 216, 321, 424, 532, 638, 746, 846};
    for (int k = 0; k < 8; ++k) {
        Ember::CMyButton* key = board->GetKeyButton(k);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->GetId(), 5 + k);
        EXPECT_EQ(key->X(), x[k]);
        EXPECT_EQ(key->Y(), 551);
        EXPECT_EQ(key->Width(), 66);
        EXPECT_TRUE(manager.HasWidget(key));
    }
    // The pointer is fetched while the board is still in the manager. Taking the board out must
    // take its key buttons out with it, or the manager would keep widgets whose board has left.
    Ember::CMyButton* first = board->GetKeyButton(0);
    manager.RemoveWidget(board.get());
    EXPECT_FALSE(manager.HasWidget(first));
}

TEST_F(HeliosKeysBoardTest, ARightPressRaisesAndLocksAWrongOneDropsAndFreesAll) {
    WritePlates({0, 1, 2, 3, 4, 5, 6, 7});
    auto board = Enter();
    Press(*board, 1);
    Press(*board, 0);
    Press(*board, 7);
    EXPECT_EQ(board->GetSequence().GetStep(), 3);
    EXPECT_EQ(board->GetPlates()[1]->GetMoveTarget().y, 460 - 68);
    EXPECT_TRUE(board->GetKeyButton(7)->IsDisabled());
    EXPECT_THAT(Sounds(kSounds), ElementsAre(kSounds + "_on", kSounds + "_3", kSounds + "_on", kSounds + "_3",
                                             kSounds + "_on", kSounds + "_3"));
    log.clear();
    // After 1, 0 and 7 the order wants key 5, so key 2 is wrong. Three presses had been right,
    // which is why "_3" sounds before "_off".
    Press(*board, 2);
    EXPECT_THAT(Sounds(kSounds), ElementsAre(kSounds + "_3", kSounds + "_off"));
    EXPECT_EQ(board->GetSequence().GetStep(), 0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(board->GetKeyButton(k)->IsDisabled());
        EXPECT_EQ(board->GetPlates()[k]->GetMoveTarget().y, 460);
    }
    // A first wrong press: only "off".
    log.clear();
    Press(*board, 0);
    EXPECT_THAT(Sounds(kSounds), ElementsAre(kSounds + "_off"));
}

TEST_F(HeliosKeysBoardTest, WithFewerPlatesPressesStillCountAndSolve) {
    WritePlates({0, 2});
    auto board = Enter();
    EXPECT_EQ(board->GetPlates().size(), 2u);
    // Eight presses are made with two plates in the list, so some presses find no plate to raise.
    // The sequence must advance regardless.
    for (int k : KeySequence::Order())
        Press(*board, k);
    EXPECT_TRUE(board->mFrame.mSolved);
    // Key 1 has no plate of its own: the second plate found is key 2's, raised by key 1's press.
    EXPECT_EQ(board->GetPlates()[1]->GetMoveTarget().y, 460 - 68);
    Update(*board, 155);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

TEST_F(HeliosKeysBoardTest, OnlyTheFrameButtonsSoundUnderTheMouse) {
    WritePlates({0});
    auto board = Enter();
    // Ids 5 and 12 are the first and the last of the eight keys, kFirstKeyId + 0 and + 7; both
    // must stay silent.
    board->ButtonMouseEnter(5);
    board->ButtonMouseEnter(12);
    EXPECT_EQ(Played("sounds/game_sounds/button_enter"), 0);
    for (int id : {0, 1, 2})
        board->ButtonMouseEnter(id);
    EXPECT_EQ(Played("sounds/game_sounds/button_enter"), 3);
}

TEST_F(HeliosKeysBoardTest, SkipSolvesWithoutMovingAPlate) {
    WritePlates({0, 1});
    auto board = Enter();
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->mFrame.mSolved);
    EXPECT_FALSE(board->GetPlates()[0]->IsMoving());
    EXPECT_TRUE(Sounds(kSounds).empty());
}

} // namespace helios_keys_board_test
