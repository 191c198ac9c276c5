// The keys puzzle's rules alone (the keyhole from its four words, the strict overlap, what a press
// does) and the story the two keys levels record on entering, in either order.
#include "minigames/KeyLock.h"
#include "minigames/KeysBoard.h"

#include "game/GameUtil.h"
#include "game/XmlNode.h"
#include "tests/support/TestSupport.h"

#include "tests/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>

namespace key_lock_test {

using Ember::KeyLock;
using Ember::Rect;
using Action = KeyLock::Action;

// The keyhole of a level root with that "keyhole_rect", or none when null.
Rect Keyhole(const char* words) {
    // A null `words` leaves the attribute out altogether, while "" writes it empty, so the two
    // cases stay apart. The words go into the XML unescaped, so a quote, `<` or `&` in them would
    // break the root.
    const std::string root =
        words == nullptr ? "<level/>" : std::string("<level keyhole_rect=\"") + words + "\"/>";
    return KeyLock::ReadKeyholeRect(*Ember::CXmlNode::Parse(root));
}

TEST(KeyLockTest, TheKeyholeComesFromFourWordsOnly) {
    // The words are two corners, left, top, right, bottom, and not a corner and a size: 534 - 490
    // = 44 wide, 290 - 215 = 75 high.
    EXPECT_EQ(Keyhole("490 215 534 290"), Rect(490, 215, 44, 75));
    // Spaces and tabs in any run part the words. Corners in the wrong order are neither swapped
    // nor refused: 5 - 10 gives the width -5.
    EXPECT_EQ(Keyhole("  10\t20 5 25 "), Rect(10, 20, -5, 5));
    // A wrong count of words loses the whole keyhole; no rectangle is made from the words that are
    // there.
    EXPECT_EQ(Keyhole("490 215 534"), Rect());
    EXPECT_EQ(Keyhole("490 215 534 290 7"), Rect());
    EXPECT_EQ(Keyhole(""), Rect());
    EXPECT_EQ(Keyhole(nullptr), Rect());
    // Far-off numbers stay within reach, so the sizes do not overflow.
    const Rect far = Keyhole("-99999999999 0 99999999999 1");
    EXPECT_GT(far.width, 0);
}

// A number beyond the screen's reach is held there; one that is not finite loses the keyhole, as a
// keyhole without that corner would stretch to the screen's corner. Each is named in the log.
TEST(KeyLockTest, ADamagedKeyholeNumberIsHeldAtTheScreensReachOrLosesTheKeyholeAndIsNamed) {
    const std::string reach = std::to_string(Ember::kMaxPixelCoordinate);
    struct Case {
        const char* words;
        // A held corner still counts from the other one: with the right edge at the limit and the
        // left at 10, the width is the limit less 10. -1e39 is finite on paper but beyond the
        // range of a float, and it goes the way of inf instead of being held.
        Rect keyhole;
        // Only the tail of the message; the check below puts the element and attribute names in
        // front, as they are the same for each row.
        const char* line;
    } cases[] = {
        {"10 20 99999999999 40", Rect(10, 20, Ember::kMaxPixelCoordinate - 10, 20),
         "the value \"99999999999\" is out of range; held at "},
        {"-1e39 20 30 40", Rect(), "the value \"-1e39\" is no finite number; taken as missing"},
        {"10 inf 30 40", Rect(), "the value \"inf\" is no finite number; taken as missing"},
        {"10 20 30 nan", Rect(), "the value \"nan\" is no finite number; taken as missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // Made anew for each row and before the keyhole is read, so a line logged for an earlier
        // row cannot satisfy this one.
        testsupport::LogCapture lines;
        EXPECT_EQ(Keyhole(c.words), c.keyhole);
        EXPECT_TRUE(lines.contains(std::string("element \"level\", attribute \"keyhole_rect\": ") + c.line));
    }
}

TEST(KeyLockTest, TheHeldPictureIsCentredOnTheMouseByIntegerHalves) {
    // Each half is cut before it is subtracted: 177 / 2 = 88 and 500 - 88 = 412. Halving the whole
    // difference, (1000 - 177) / 2, would give 411.
    EXPECT_EQ(KeyLock::HeldRect(177, 80, 500, 300), Rect(412, 260, 177, 80));
}

struct OverlapCase {
    Rect keyhole, held;
    bool overlaps;
};

TEST(KeyLockTest, OnlyAStrictOverlapReachesTheKeyhole) {
    // Its pixels run from 100 to 139 across and from 100 to 159 down. A picture 40 wide at x 60
    // ends at 100 and only touches; at 61 it ends at 101 and shares one column.
    const Rect keyhole(100, 100, 40, 60);
    for (const OverlapCase& c :
         {OverlapCase{keyhole, Rect(60, 100, 40, 10), false},  // touching on the left
          OverlapCase{keyhole, Rect(61, 100, 40, 10), true},   // one pixel in
          OverlapCase{keyhole, Rect(100, 160, 10, 10), false}, // touching below
          OverlapCase{keyhole, Rect(139, 159, 10, 10), true},
          // Without a keyhole rectangle only a picture around (0, 0) reaches it.
          OverlapCase{Rect(), Rect(-10, -10, 20, 20), true}, OverlapCase{Rect(), Rect(0, 0, 20, 20), false},
          OverlapCase{Rect(), Rect(400, 300, 20, 20), false}})
        EXPECT_EQ(KeyLock::Overlaps(c.keyhole, c.held), c.overlaps)
            << c.held.x << ", " << c.held.y << " over " << c.keyhole.x;
}

// A null `held` or `clicked` means nothing in hand or nothing under the mouse, which is not the
// same as an empty name.
struct PressCase {
    const char* what;
    bool right;
    const char* held;
    Rect heldRect;
    const char* clicked;
    Action action;
};

TEST(KeyLockTest, WhatAPressDoes) {
    const KeyLock lock("key_3", Rect(490, 215, 44, 75));
    // `over` spans 420 to 580 by 210 to 274 and so crosses the keyhole, 490 to 534 by 215 to 290;
    // `beside` starts at y 500, well below it.
    const Rect over(420, 210, 160, 64), beside(20, 500, 160, 64);
    // The right button comes before all else: it drops even the fitting key over the keyhole. With
    // a key in hand the place decides first, then the name; the clicked object counts only with an
    // empty hand.
    for (const PressCase& c : {
             PressCase{"the right key over the keyhole", false, "key_3", over, nullptr, Action::Fit},
             PressCase{"a wrong key over the keyhole", false, "key_1", over, nullptr, Action::Wrong},
             PressCase{"the right key beside it", false, "key_3", beside, nullptr, Action::Drop},
             PressCase{"a right press with a key", true, "key_3", over, nullptr, Action::Drop},
             PressCase{"a right press with nothing", true, nullptr, Rect(), nullptr, Action::Drop},
             PressCase{"a press on a key", false, nullptr, Rect(), "key_4", Action::Take},
             PressCase{"a press on the lock", false, nullptr, Rect(), "lock", Action::Nothing},
             PressCase{"a press on nothing", false, nullptr, Rect(), nullptr, Action::Nothing},
         }) {
        // Press takes pointers, so the names need locals that outlive the call; the null cases are
        // passed on as null below.
        const std::string held = c.held != nullptr ? c.held : "",
                          clicked = c.clicked != nullptr ? c.clicked : "";
        EXPECT_EQ(lock.Press(c.right, c.held != nullptr ? &held : nullptr, c.heldRect,
                             c.clicked != nullptr ? &clicked : nullptr),
                  c.action)
            << c.what;
    }
    // Without a right key name no key fits.
    const std::string right = "key_3";
    EXPECT_EQ(KeyLock("", Rect(490, 215, 44, 75)).Press(false, &right, over, nullptr), Action::Wrong);
}

// Runs RecordEntry straight on the profile, with no board built, so only the story's flags and
// items are under test.
class KeysStoryTest : public minigametest::MinigameBoardTest {
protected:
    // The keys must be in the profile before the first entry, or their absence after the second
    // would prove nothing.
    KeysStoryTest() {
        Ember::InventoryItem keys;
        keys.name = "bunch_of_keys_ep7";
        profile.GetItems().push_back(keys);
    }
    bool HasKeys() const {
        for (const auto& item : profile.GetItems())
            if (item.name == "bunch_of_keys_ep7") return true;
        return false;
    }
};

TEST_F(KeysStoryTest, TheChestLevelFirstThenTheGates) {
    // The first of the two levels to be entered only leaves its own flag; the keys stay, since the
    // other level still needs them.
    Ember::CKeysBoard::RecordEntry(profile, Ember::CKeysBoard::kChestLevel);
    EXPECT_EQ(profile.GetFlag("penelope_keys_minigame_started"), "yes");
    EXPECT_TRUE(HasKeys());
    // Entering it again changes nothing.
    const auto flags = profile.GetFlags();
    // A repeat of the same level must not pass for the second one, which would take the keys
    // before the gates were reached.
    Ember::CKeysBoard::RecordEntry(profile, Ember::CKeysBoard::kChestLevel);
    EXPECT_EQ(profile.GetFlags(), flags);

    Ember::CKeysBoard::RecordEntry(profile, Ember::CKeysBoard::kGatesLevel);
    EXPECT_FALSE(HasKeys());
    EXPECT_EQ(profile.GetFlag("penelope_keys_minigame_started"), "");
    EXPECT_EQ(profile.GetFlag("gates_keys_minigame_started"), "");
    EXPECT_EQ(profile.GetFlag("need_open_gates_inc_dialog_ep7"), "yes");
    // GetFlag gives "" for a flag that is not there, so only the count shows that no empty entry
    // was left behind.
    EXPECT_EQ(profile.GetFlags().count("gates_keys_minigame_started"), 0u);
}

TEST_F(KeysStoryTest, TheGatesFirstThenTheChest) {
    // Backslashes and capitals in the path must still be recognised as the gates level.
    Ember::CKeysBoard::RecordEntry(profile, "DATA\\levels\\ep_7\\gates_keys_minigame\\KEYS_MINIGAME.xml");
    EXPECT_EQ(profile.GetFlag("gates_keys_minigame_started"), "yes");
    EXPECT_EQ(profile.GetFlag("need_open_gates_inc_dialog_ep7"), "yes");
    EXPECT_TRUE(HasKeys());
    Ember::CKeysBoard::RecordEntry(profile, Ember::CKeysBoard::kChestLevel);
    EXPECT_FALSE(HasKeys());
    // The level entered second finds the other's flag and clears it without leaving one of its
    // own, so both are gone whichever came first.
    EXPECT_EQ(profile.GetFlags().count("penelope_keys_minigame_started"), 0u);
    EXPECT_EQ(profile.GetFlags().count("gates_keys_minigame_started"), 0u);
}

} // namespace key_lock_test
