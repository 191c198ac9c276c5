// Episode 1's places answer the player in words that fit them: on the generated levels, with the
// story's tables running, a click with an empty hand or with an item the place does not take puts
// the place's own line on the help line (what it is, what it lacks, why not that), or the board's
// remark where the place has none.
#include "game/GameTexts.h"
#include "game/StartupData.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/ObjectList.h"
#include "scenes/IncreaseDialog.h"
#include "scenes/WalkBoard.h"
#include "story/Episode1Levels.h"
#include "story/StoryReactions.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace episode1_answers_test {

class Board : public Ember::CWalkBoard {
public:
    using CBaseBoard::mDelayedHelpTexts;
    using CBaseBoard::mHelpLine;
    using CBaseBoard::mHoveredZone;
    using CWalkBoard::CWalkBoard;
};

// What the help line shows for the remarks the board gives where a place has no line of its own.
const char* const kRemark = "a remark";

struct Answer {
    const char* what;
    std::string level;   // the walking level shown
    std::string closeUp; // the close-up open over it, where the place lies; empty: none
    std::string zone;
    std::string held; // empty: an empty hand
    std::map<std::string, std::string> flags;
    std::string line; // the words the help line shows, or kRemark
};

// An item in hand that no place of the episode takes.
const char* const kItemOfNoUse = "cockleshell_ep6_of_no_use";

// Episode 1's close-up views in the generated tree.
std::vector<std::string> CloseUps() {
    std::vector<std::string> levels;
    const std::filesystem::path root = testsupport::ContentRoot();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "data/levels/ep_1")) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream in(entry.path());
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find("level_type=\"increase_dialog\"") == std::string::npos) continue;
        levels.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

class Episode1AnswersTest : public scenetest::BoardTest {
protected:
    Episode1AnswersTest() {
        kit::SetDataRoot(testsupport::ContentRoot());
        texts.Load();
        Ember::ObjectListCache().clear();
        Ember::CAnimationCache::DestroyInstance();
        Ember::ResetStartupData();
        Ember::SetBoardStory(&reactions);
    }
    ~Episode1AnswersTest() override {
        Ember::CAnimationCache::DestroyInstance();
        Ember::ResetStartupData();
        Ember::gCurrentEpisode.clear();
        shell.user = nullptr;
    }

    // The words on the help line: the game text the test host names by its id, a remark told as
    // such; empty when nothing is shown.
    std::string Shown(const Board& board) const {
        std::u16string shown = board.mHelpLine ? board.mHelpLine->text : u"";
        if (shown.empty() && !board.mDelayedHelpTexts.empty()) shown = board.mDelayedHelpTexts.back().text;
        const std::string named = Ember::WideToNarrow(shown);
        if (named.rfind("text ", 0) != 0) return named;
        const int id = std::stoi(named.substr(5));
        if (id >= 4650 && id <= 4653) return kRemark;
        return Ember::WideToNarrow(texts.Get(id));
    }

    // The answer a new player with the case's flags gets: the place clicked on its level, or in its
    // close-up.
    std::string Answered(const Answer& a) {
        Ember::gCurrentEpisode = "ep_1";
        profile = std::make_unique<Ember::CUserProfile>(nullptr, u"Ann");
        shell.user = profile.get();
        profile->SetDifficulty("casual");
        profile->SetFlag("tutorial_was_shown", "yes");
        for (const auto& [flag, value] : a.flags)
            profile->SetFlag(flag, value);
        auto board = std::make_unique<Board>(a.level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        if (!a.held.empty()) {
            host.images["images/interface/items_icons/" + a.held] = scenetest::SolidImage(40, 40);
            board->PutItemInHand(a.held);
        }
        board->mHelpLine.reset();
        board->mDelayedHelpTexts.clear();
        int changes = profile->CountChanges();
        clickChangedTheWorld = false;
        if (a.closeUp.empty()) {
            board->mHoveredZone = board->FindZone(a.zone);
            EXPECT_NE(board->mHoveredZone, nullptr) << a.zone;
            if (board->mHoveredZone != nullptr) board->ClickZone();
            clickChangedTheWorld = profile->CountChanges() != changes;
        } else {
            Ember::CIncreaseDialog closeUp(a.closeUp, false);
            Ember::CTransfertZone* zone = closeUp.FindZone(a.zone);
            EXPECT_NE(zone, nullptr) << a.zone;
            changes = profile->CountChanges();
            closeUp.UseItemOnZone(zone);
            // Before the close-up goes, which keeps its state in the profile.
            clickChangedTheWorld = profile->CountChanges() != changes;
        }
        const std::string shown = Shown(*board);
        manager.RemoveWidget(board.get());
        host.board = nullptr;
        return shown;
    }

    std::unique_ptr<Ember::CUserProfile> profile;
    // The last click's answer changed the player's world: it worked, item in hand or not.
    bool clickChangedTheWorld = false;
    Ember::StoryReactions reactions;
    Ember::CGameTexts texts;
};

TEST_F(Episode1AnswersTest, APlaceAnswersInWordsThatFitIt) {
    using namespace Ember::ep1;
    const std::map<std::string, std::string> noFlags;
    const Answer answers[] = {
        {"the saw on the logs says why not", greeks_camp, canopy_increase_dialog, "to_use_ax_on_woods", "saw",
         noFlags, "Sawing these would take all day. They want splitting."},
        {"the plane on the logs says why not", greeks_camp, canopy_increase_dialog, "to_use_ax_on_woods",
         "plane", noFlags, "A plane smooths boards. It will not cut a log."},
        {"the logs with an empty hand", greeks_camp, canopy_increase_dialog, "to_use_ax_on_woods", "",
         noFlags, "They need chopping."},
        {"the empty fireplace with an empty hand", greeks_camp, "", "use_fireplace", "", noFlags,
         "The fireplace is cold and empty. It wants firewood first."},
        {"the laid fire with an empty hand",
         greeks_camp,
         "",
         "use_fireplace",
         "",
         {{"firewood_ep1_on_right_place", "yes"}},
         "The fire is laid. Now a vessel must stand over it."},
        {"fire and vat ready, an empty hand",
         greeks_camp,
         "",
         "use_fireplace",
         "",
         {{"firewood_ep1_on_right_place", "yes"}, {"copper_vat_ep1_on_right_place", "yes"}},
         "Fire and vat are ready. The brew still wants its herbs and incense."},
        {"the fireplace with an item it has no use for", greeks_camp, "", "use_fireplace", "saw", noFlags,
         kRemark},
        {"the vat over the fire with an empty hand", greeks_camp, "", "use_copper_vat_on_fire", "", noFlags,
         "The water simmers. It waits for herbs and incense."},
        {"the carpenter's body with an empty hand talks to him", building_yard, "", "to_woodworker_show_roll",
         "", noFlags, "Carpenter: Wood, nails and patience - that is all my trade asks."},
        {"the carpenter's body with a tool he does not want yet", building_yard, "",
         "to_woodworker_show_roll", "saw", noFlags,
         "Carpenter: Not that, friend. Talk to me, or show me what you came for."},
        {"the carpenter's body with the flint", building_yard, "", "to_woodworker_show_roll", "flint",
         noFlags, "Carpenter: Not that, friend. Talk to me, or show me what you came for."},
        {"the carpenter waiting for nails and tools, shown the chisel", building_yard, "",
         "to_woodworker_wait_nails", "chisel_ep1", noFlags,
         "Carpenter: Not that. My tools and a box of nails."},
        {"the carpenter waiting for his tools, shown the flint", building_yard, "",
         "to_woodworker_wait_instruments", "flint", noFlags, "Carpenter: Not that. Only my tools now."},
    };
    for (const Answer& a : answers)
        EXPECT_EQ(Answered(a), a.line) << a.what;
}

// In every close-up of the episode, an item used on a place that leads nowhere and has no use for it
// is answered: by the place's own line, or by a remark where it has none, never by silence; a click
// there that works all the same is answered by what it changes, never by a refusal.
TEST_F(Episode1AnswersTest, EveryPlaceOfTheCloseUpsAnswersAnItemItHasNoUseFor) {
    const std::vector<std::string> closeUps = CloseUps();
    EXPECT_GE(closeUps.size(), 8u);
    int places = 0;
    for (const std::string& level : closeUps) {
        const Ember::CIncreaseDialog closeUp(level, false);
        for (const auto& zone : closeUp.GetZones()) {
            if (!zone->GetTargetLevel().empty()) continue;
            ++places;
            const std::string own =
                Ember::WideToNarrow(zone->GetHelpTextForItem(kItemOfNoUse, nullptr, nullptr));
            const std::string shown =
                Answered({"", Ember::ep1::greeks_camp, level, zone->GetName(), kItemOfNoUse, {}, ""});
            // A click that works with the item in hand (the scroll taken, the key turned) is no
            // refusal: its answer is what it changed.
            EXPECT_TRUE(!shown.empty() || clickChangedTheWorld)
                << level << " " << zone->GetName() << ": no word";
            EXPECT_FALSE(shown == kRemark && clickChangedTheWorld)
                << level << " " << zone->GetName() << ": a refusal of a click that worked";
            if (shown != kRemark && !own.empty()) {
                EXPECT_EQ(shown, Ember::WideToNarrow(texts.Get(std::stoi(own.substr(5)))))
                    << level << " " << zone->GetName() << ": a line not its own";
            }
        }
    }
    EXPECT_GE(places, 8);
}

} // namespace episode1_answers_test
