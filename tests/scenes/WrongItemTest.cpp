// Every place of every episode's walking scenes answers an item it has no use for, as the player
// meets it: on the generated levels, an item in hand is used on each zone that leads nowhere. The
// answer is a line on the help line, either the zone's own or one of the board's remarks, never
// silence and never another line.
#include "scene/animation/AnimationCache.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/ObjectList.h"
#include "scene/board/TransfertZone.h"
#include "scenes/WalkBoard.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace wrong_item_test {

using scenetest::BoardTest;

// An item in hand that no zone of any episode takes.
const char* const kWrongItem = "cockleshell_ep6_of_no_use";

class Board : public Ember::CWalkBoard {
public:
    using CBaseBoard::mDelayedHelpTexts;
    using CBaseBoard::mHelpLine;
    using CBaseBoard::mHoveredZone;
    using CBaseBoard::mItemFlights;
    using CBaseBoard::mZones;
    using CWalkBoard::CWalkBoard;
};

bool IsRemark(const std::u16string& text) {
    for (int id = 4650; id <= 4653; ++id)
        if (text == u"text " + Ember::NarrowToWide(std::to_string(id))) return true;
    return false;
}

// The walking levels of an episode in the generated tree: each level folder's own file.
std::vector<std::string> WalkingLevels(int episode) {
    std::vector<std::string> levels;
    const std::string folder = "data/levels/ep_" + std::to_string(episode);
    const std::filesystem::path root = std::filesystem::path(testsupport::ContentRoot()) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        const std::filesystem::path file = entry.path() / (name + ".xml");
        if (!std::filesystem::exists(file)) continue;
        std::ifstream in(file);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find("level_type=\"walking\"") == std::string::npos) continue;
        levels.push_back(folder + "/" + name + "/" + name + ".xml");
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

class WrongItemTest : public BoardTest {
protected:
    WrongItemTest() : profile(nullptr, u"Ann") {
        kit::SetDataRoot(testsupport::ContentRoot());
        Ember::ObjectListCache().clear();
        Ember::CAnimationCache::DestroyInstance();
        shell.user = &profile;
        profile.SetDifficulty("casual");
        profile.SetFlag("tutorial_was_shown", "yes");
        host.images[std::string("images/interface/items_icons/") + kWrongItem] =
            scenetest::SolidImage(40, 40);
    }
    ~WrongItemTest() override { Ember::CAnimationCache::DestroyInstance(); }

    Ember::CUserProfile profile;
};

TEST_F(WrongItemTest, EveryPlaceOfTheEpisodesAnswersAnItemItHasNoUseFor) {
    for (int episode = 1; episode <= 7; ++episode) {
        int places = 0, ownLines = 0, remarks = 0;
        for (const std::string& level : WalkingLevels(episode)) {
            auto board = std::make_unique<Board>(level);
            board->Resize(0, 0, 1024, 768);
            manager.AddWidget(board.get());
            host.board = board.get();
            for (const auto& zone : board->mZones) {
                if (!zone->GetTargetLevel().empty()) continue;
                SCOPED_TRACE(level + " zone " + zone->GetName());
                float delay = 0.0f;
                bool itemSpecific = false;
                const std::u16string own = zone->GetHelpTextForItem(kWrongItem, &delay, &itemSpecific);
                board->mHelpLine.reset();
                board->mDelayedHelpTexts.clear();
                board->mItemFlights.clear();
                board->PutItemInHand(kWrongItem);
                board->mHoveredZone = zone.get();
                board->ClickZone();
                std::u16string shown = board->mHelpLine ? board->mHelpLine->text : u"";
                if (shown.empty() && !board->mDelayedHelpTexts.empty())
                    shown = board->mDelayedHelpTexts.back().text;
                ++places;
                EXPECT_FALSE(shown.empty()) << "no word for an item of no use";
                if (IsRemark(shown)) {
                    ++remarks;
                    EXPECT_TRUE(zone->HasUsableItems() || own.empty())
                        << "a remark instead of the zone's own line";
                } else {
                    ++ownLines;
                    EXPECT_EQ(Ember::WideToNarrow(shown), Ember::WideToNarrow(own))
                        << "a line not the zone's own";
                }
                EXPECT_EQ(board->GetHeldItemName(), "") << "the item goes back";
            }
            manager.RemoveWidget(board.get());
            host.board = nullptr;
        }
        std::printf(
            "episode %d: %d places answer an item of no use, %d with their own line, %d with a remark\n",
            episode, places, ownLines, remarks);
        EXPECT_GT(places, 0) << "episode " << episode;
    }
}

} // namespace wrong_item_test
