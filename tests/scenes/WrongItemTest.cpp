// Every place of every episode's walking scenes answers an item it has no use for, as the player
// meets it: on the generated levels, an item in hand is used on each zone that leads nowhere. The
// answer is a line on the help line, either the zone's own or one of the board's remarks, never
// silence and never another line. The episode's own items are tried the same way with the mouse,
// in the walking scenes and in their close-ups, at every place a zone marks (also a zone not woken
// yet, whose place takes the click as the player finds it then): each use says a line.
#include "scene/animation/AnimationCache.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/ObjectList.h"
#include "scene/board/TransfertZone.h"
#include "scenes/ChestMinigame.h"
#include "scenes/IncreaseDialog.h"
#include "scenes/WalkBoard.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/scenes/SolidPoint.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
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
    using CWalkBoard::IsOnGroundItem;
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

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The level files of an episode whose root has that level type, anywhere under its folder.
std::vector<std::string> LevelsOfType(int episode, const std::string& type) {
    std::vector<std::string> levels;
    const std::string folder = "data/levels/ep_" + std::to_string(episode);
    const std::filesystem::path root = std::filesystem::path(testsupport::ContentRoot());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        const std::filesystem::path file = entry.path();
        if (!entry.is_regular_file() || file.extension() != ".xml") continue;
        if (ReadFile(file).find("level_type=\"" + type + "\"") == std::string::npos) continue;
        levels.push_back(std::filesystem::relative(file, root).generic_string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Every item some zone of the episode takes: what a player carries about in it.
std::vector<std::string> ItemsOfEpisode(int episode) {
    std::set<std::string> items;
    const std::regex usable(R"re(item_name_to_use(_\d+)?="([^"]+)")re");
    const std::filesystem::path root =
        std::filesystem::path(testsupport::ContentRoot()) / ("data/levels/ep_" + std::to_string(episode));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.find("zones") == std::string::npos) continue;
        const std::string bytes = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), usable); it != std::sregex_iterator();
             ++it) {
            std::istringstream names((*it)[2].str());
            for (std::string item; names >> item;)
                items.insert(item);
        }
    }
    return {items.begin(), items.end()};
}

// Where a player clicks a zone: on its thing where it lies on one, else its help point when that
// lies inside it, else its middle.
std::pair<int, int> PointOf(Ember::CTransfertZone& zone) {
    if (zone.IsObjectZone() && zone.GetFirstObject() != nullptr)
        return scenetest::SolidPoint(*zone.GetFirstObject());
    const Ember::Rect& r = zone.GetRect();
    const Ember::CVector2 help = zone.GetHelpPoint();
    if (zone.IsHelpPointGiven() && r.Contains(static_cast<int>(help.x), static_cast<int>(help.y)))
        return {static_cast<int>(help.x), static_cast<int>(help.y)};
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The next item of the episode's that the zone does not take, taking turns through the list.
std::string ItemNotTakenBy(const Ember::CTransfertZone* zone, const std::vector<std::string>& items,
                           size_t& turn) {
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[turn++ % items.size()];
        if (zone == nullptr || !zone->AcceptsItem(item)) return item;
    }
    return {};
}

bool LeadsOn(const Ember::CTransfertZone* zone) {
    return zone != nullptr && !zone->GetTargetLevel().empty();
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

    std::unique_ptr<Board> Walk(const std::string& level) {
        auto board = std::make_unique<Board>(level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    void Leave(std::unique_ptr<Board>& board) {
        manager.RemoveWidget(board.get());
        host.board = nullptr;
        board.reset();
    }
    static void Quiet(Board& board) {
        board.mHelpLine.reset();
        board.mDelayedHelpTexts.clear();
        board.mItemFlights.clear();
    }
    static bool SaidALine(Board& board) {
        return (board.mHelpLine && !board.mHelpLine->text.empty()) || !board.mDelayedHelpTexts.empty();
    }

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

TEST_F(WrongItemTest, TheEpisodesItemsUsedWhereNothingTakesThemAlwaysSayALine) {
    int uses = 0;
    std::vector<std::string> silent;
    for (int episode = 1; episode <= 7; ++episode) {
        const std::vector<std::string> items = ItemsOfEpisode(episode);
        for (const std::string& item : items)
            host.images["images/interface/items_icons/" + item] = scenetest::SolidImage(40, 40);
        size_t turn = 0;
        const std::vector<std::string> walks = LevelsOfType(episode, "walking");
        for (const std::string& level : walks) {
            auto board = Walk(level);
            // Every zone's place, and the middle of every thing drawn (the sea beside the water's
            // zone, a thing with no zone at all).
            std::vector<std::pair<int, int>> points;
            for (const auto& zone : board->mZones)
                points.push_back(PointOf(*zone));
            for (const auto& thing : board->GetObjects())
                if (thing->IsVisible()) points.push_back(scenetest::SolidPoint(*thing));
            for (const auto& [x, y] : points) {
                if (y >= 640) continue; // the toolbar's strip
                Ember::gLastMouseX = x;
                Ember::gLastMouseY = y;
                board->MouseMove(x, y);
                Ember::CTransfertZone* under = board->mHoveredZone;
                const Ember::CDrawableObject* object = board->ObjectAt(x, y, false);
                if (LeadsOn(under) || board->IsOnGroundItem(object)) continue;
                const std::string item = ItemNotTakenBy(under, items, turn);
                Quiet(*board);
                board->PutItemInHand(item);
                board->MouseMove(x, y);
                board->MouseDown(x, y, 1);
                ++uses;
                if (!SaidALine(*board))
                    silent.push_back(item + " at " + std::to_string(x) + "," + std::to_string(y) + " of " +
                                     level +
                                     (under != nullptr ? " (zone " + under->GetName() + ")" : " (no zone)"));
            }
            Leave(board);
        }
        // The close-ups, each over the episode's first walk, their places tried the same way.
        if (walks.empty()) continue;
        for (const char* type : {"increase_dialog", "chest_minigame"}) {
            for (const std::string& level : LevelsOfType(episode, type)) {
                auto board = Walk(walks.front());
                Ember::CSceneCloseUp* closeUp = nullptr;
                if (std::string(type) == "chest_minigame")
                    closeUp = new Ember::CChestMinigame(level);
                else
                    closeUp = new Ember::CIncreaseDialog(level, false);
                constexpr int kX = 212, kY = 148;
                closeUp->Resize(kX, kY, 600, 460);
                manager.AddDialog(closeUp->GetId(), closeUp);
                for (int i = 0; i < 60; ++i)
                    closeUp->Update();
                std::vector<std::pair<int, int>> points;
                for (const auto& zone : closeUp->GetZones())
                    points.push_back(PointOf(*zone));
                // And every thing in sight (the wheels and the lid of a chest are things, not zones).
                for (const auto& thing : closeUp->GetObjects())
                    if (thing->IsVisible()) points.push_back(scenetest::SolidPoint(*thing));
                for (const auto& [x, y] : points) {
                    Ember::gLastMouseX = kX + x;
                    Ember::gLastMouseY = kY + y;
                    closeUp->MouseMove(x, y);
                    Ember::CTransfertZone* under = closeUp->ZoneAtMouse();
                    const Ember::CDrawableObject* thing = closeUp->ObjectAt(x, y);
                    // A click on an empty spot of a close-up only puts the item back.
                    if (LeadsOn(under) || closeUp->IsOnGroundItem(thing) ||
                        (under == nullptr && thing == nullptr))
                        continue;
                    const std::string item = ItemNotTakenBy(under, items, turn);
                    Quiet(*board);
                    board->PutItemInHand(item);
                    closeUp->MouseDown(x, y, 1);
                    ++uses;
                    if (!SaidALine(*board))
                        silent.push_back(item + " at " + std::to_string(x) + "," + std::to_string(y) +
                                         " of " + level +
                                         (under != nullptr ? " (zone " + under->GetName() + ")" : ""));
                    board->DropHeldItem(false);
                }
                manager.KillDialog(closeUp->GetId());
                widgetHost.DeleteQueued();
                Leave(board);
            }
        }
    }
    std::printf("%d uses of an item where nothing takes it, %zu of them silent\n", uses, silent.size());
    for (const std::string& use : silent)
        ADD_FAILURE() << "nothing said to " << use;
    EXPECT_GT(uses, 0);
}

} // namespace wrong_item_test
