// Every minigame of the episodes that has a skip button, skipped and solved from the same saved
// game: a new player resumes at the puzzle, the saved players file is kept once the board is on
// screen, and the skip button is pressed; then the kept file is put back, the game started again
// continues at the puzzle, and the puzzle is solved (by the cheat key, which solves it as a win
// does; the fishing, whose catches are what a win leaves behind, by landing three fish). Once the
// level that follows has settled, the world is read both times (flags, bag, tasks, objects, zones
// and moved things of every level, as the profile holds them, and the things and zones of the level
// on screen) and must be the same. Screenshots go to "kaldoran-skip-equals-solve-<run mark>".
#include "tests/minigames/MinigameScript.h"
#include "tests/scenes/Walkthrough.h"

#include "game/GameGlobals.h"
#include "game/ProfileManager.h"
#include "game/UserProfile.h"
#include "game/WorldBoard.h"
#include "game/XmlNode.h"
#include "kit/KTextEncoding.h"
#include "kit/KWindow.h"
#include "minigames/FishingBoard.h"
#include "minigames/MinigameBoard.h"
#include "minigames/MinigameKinds.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scenes/WalkBoard.h"
#include "scenes/shell/MainMenu.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace skip_equals_solve_test {

using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

// The player the settings' cheat key works for, by the game's default name.
const char kCheatingPlayer[] = "wizards";

struct Puzzle {
    std::string level;
    const Ember::MinigameKind* kind;
};

// The episodes' level files whose board is a minigame with a skip button, found in the tree.
std::vector<Puzzle> MinigamesWithASkipButton(const std::string& root) {
    std::vector<Puzzle> puzzles;
    const std::regex levelType(R"re(<level\b[^>]*\blevel_type="([^"]*)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/data/levels")) {
        if (entry.path().extension() != ".xml") continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (relative.rfind("data/levels/ep_", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch match;
        if (!std::regex_search(text, match, levelType)) continue;
        for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds())
            if (kind.hasSkipButton && match[1] == kind.word) puzzles.push_back({relative, &kind});
    }
    std::sort(puzzles.begin(), puzzles.end(),
              [](const Puzzle& a, const Puzzle& b) { return a.level < b.level; });
    return puzzles;
}

// Every element of the tree as a line of its path and attributes; the lines sorted, so that two
// worlds compare line by line.
void Flatten(const Ember::CXmlNode& node, const std::string& path, std::vector<std::string>& lines) {
    std::string line = path + "/" + node.GetName();
    for (unsigned i = 0; i < node.GetAttributeCount(); ++i)
        line += " " + node.AttributeAt(i)->name + "=\"" + node.AttributeAt(i)->value + "\"";
    lines.push_back(line);
    for (unsigned i = 0; i < node.GetChildCount(); ++i)
        Flatten(*node.ChildAt(static_cast<int>(i)), path + "/" + node.GetName(), lines);
}

// The world as the player left it: the profile, without the hint's recharge (a matter of time), and
// the level on screen with its things shown and its zones open.
std::vector<std::string> ReadWorld(Game& g) {
    std::vector<std::string> lines;
    Ember::CXmlNode user("user");
    g.GetCurrentUser()->Write(user);
    Flatten(user, "", lines);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                   return line.find("name=\"time_from_use_hint\"") != std::string::npos;
                               }),
                lines.end());
    if (auto* board = g.Board<Ember::CBaseBoard>()) {
        lines.push_back("screen: level " + board->GetLevelPath());
        for (const auto& object : board->GetObjects())
            if (object->IsVisible() && object->GetAlpha() > 0.0f)
                lines.push_back("screen: thing " + object->GetName() + " shown");
        for (const auto& zone : board->GetZones())
            if (zone->IsEnabled()) lines.push_back("screen: zone " + zone->GetName() + " open");
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What the profile holds, by the kind of the line that differs.
std::string KindOf(const std::string& line) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"/flags/", "flag"},
        {"/items/", "bag"},
        {"tasks", "task"},
        {"objects/", "object"},
        {"transfert_zones", "zone"},
        {"on_ground_tems", "thing on the ground"},
        {"moved_objects", "moved thing"},
        {"erased_hints", "hint"},
        {"screen: thing", "thing on screen"},
        {"screen: zone", "zone on screen"},
        {"screen: level", "level that follows"},
    };
    for (const auto& [mark, kind] : kinds)
        if (line.find(mark) != std::string::npos) return kind;
    return "other";
}

// The scene after the puzzle at rest: its fades run out, its notices put away.
bool FollowingLevelSettled(Game& g, const std::string& puzzle) {
    // What the puzzle says once solved is read and put away.
    if (!scenetest::walk::PutAwayNotices(g)) return false;
    Ember::WorldBoard* board = g.GetCurrentBoard();
    if (board == nullptr || g.OnLevel(puzzle.c_str()) || !g.IsScreenFaderIdle()) return false;
    if (g.Board<Ember::CMinigameBoard>() != nullptr || g.Board<Ember::CWalkBoard>() != nullptr)
        return scenetest::walk::Settled(g) && g.FramesInStep() >= 120;
    return g.FramesInStep() >= 120;
}

class SkipEqualsSolve : public scenetest::WalkthroughTest {
protected:
    SkipEqualsSolve() : WalkthroughTest("kaldoran-skip-equals-solve") {}

    void PrepareContent(testsupport::ContentCopy& copy) override {
        scenetest::ShortenSkipCountdown(copy, 1);
        std::string settings = copy.Read("data/game_settings.xml");
        settings = std::regex_replace(settings, std::regex(R"(cheats_can_be_enabled="[^"]*")"),
                                      "cheats_can_be_enabled=\"1\"");
        settings =
            std::regex_replace(settings, std::regex(R"(show_splashes="[^"]*")"), "show_splashes=\"0\"");
        copy.Write("data/game_settings.xml", settings);
    }
    void TearDown() override {
        Ember::gCheatMode = false;
        WalkthroughTest::TearDown();
    }

    static std::string ProfilesFile() { return kit::Utf16ToUtf8(Ember::CProfileManager::GetProfilesPath()); }

    // The puzzle entered from the menu; a new player resumes there, a kept one plays on.
    static std::vector<Step> Enter(const Puzzle& puzzle, bool newPlayer) {
        std::vector<Step> steps;
        if (newPlayer) steps.push_back(minigametest::NewPlayerStep(kCheatingPlayer));
        steps.push_back({"menu",
                         [](Game& g) { return g.OnMenu(); },
                         {},
                         [newPlayer, level = puzzle.level](Game& g) {
                             if (newPlayer)
                                 g.ResumeAt(level);
                             else
                                 g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId));
                         }});
        steps.push_back({"entered",
                         [level = puzzle.level](Game& g) {
                             return g.OnLevel(level.c_str()) && g.Board<Ember::CMinigameBoard>() != nullptr &&
                                    scenetest::walk::PutAwayNotices(g) && g.NoDialog() &&
                                    g.FramesInStep() >= 30;
                         },
                         {},
                         {}});
        return steps;
    }

    // One way through the puzzle from the saved game; the world once the next level has settled.
    std::vector<std::string> Through(const Puzzle& puzzle, bool skip, const std::string& kept) {
        std::vector<std::string> world;
        Script script;
        script.steps = Enter(puzzle, skip);
        if (skip) {
            // The saved game at the puzzle, for the other way through.
            script.steps.back().act = [kept](Game& g) {
                g.GetProfileManager()->Save(false);
                std::filesystem::copy_file(ProfilesFile(), kept,
                                           std::filesystem::copy_options::overwrite_existing);
            };
            script.steps.push_back(
                {"skip",
                 [](Game& g) {
                     auto* board = g.Board<Ember::CMinigameBoard>();
                     return board != nullptr && board->GetSkipButton()->IsVisible();
                 },
                 {},
                 [](Game& g) { g.ClickWidget(g.Board<Ember::CMinigameBoard>()->GetSkipButton()); }});
        } else if (puzzle.kind->type == Ember::CFishingBoard::kBoardType) {
            script.steps.push_back(
                {"fish",
                 [](Game& g) { return minigametest::FishUntil(g, Ember::FishingLine::kFishToCatch); },
                 {},
                 {}});
        } else {
            script.steps.back().act = [](Game& g) { g.PressCheatKey(); };
        }
        script.steps.push_back({"followed",
                                [level = puzzle.level](Game& g) { return FollowingLevelSettled(g, level); },
                                {},
                                [&world](Game& g) {
                                    world = ReadWorld(g);
                                    KWindow::postQuitRequest();
                                }});
        for (Step& step : script.steps)
            step.timeoutFrames = 20000;
        const std::string name = std::filesystem::path(puzzle.level).stem().string();
        ScriptedGameTest::Play(script, name + (skip ? "-skipped-" : "-solved-"));
        log.clear();
        return world;
    }
};

TEST_F(SkipEqualsSolve, EveryMinigameWithASkipButtonLeavesTheWorldAsSolvingItDoes) {
    const std::vector<Puzzle> puzzles = MinigamesWithASkipButton(content->root());
    // Nineteen kinds have a skip button; the keys are played at two places.
    ASSERT_GE(puzzles.size(), 20u);
    const std::string kept = (out / "kept-profiles.xml").string();
    std::map<std::string, int> differencesByKind;
    for (const Puzzle& puzzle : puzzles) {
        const auto start = std::chrono::steady_clock::now();
        std::filesystem::remove(ProfilesFile());
        std::filesystem::remove(ProfilesFile() + ".bak");
        const std::vector<std::string> skipped = Through(puzzle, true, kept);
        std::filesystem::copy_file(kept, ProfilesFile(), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(ProfilesFile() + ".bak");
        const std::vector<std::string> solved = Through(puzzle, false, kept);
        ASSERT_FALSE(skipped.empty()) << puzzle.level << ": the skip led nowhere";
        ASSERT_FALSE(solved.empty()) << puzzle.level << ": the solve led nowhere";
        std::vector<std::string> onlySkipped, onlySolved;
        std::set_difference(skipped.begin(), skipped.end(), solved.begin(), solved.end(),
                            std::back_inserter(onlySkipped));
        std::set_difference(solved.begin(), solved.end(), skipped.begin(), skipped.end(),
                            std::back_inserter(onlySolved));
        for (const std::string& line : onlySkipped) {
            ++differencesByKind[KindOf(line)];
            ADD_FAILURE() << puzzle.level << ": only skipped: " << line;
        }
        for (const std::string& line : onlySolved) {
            ++differencesByKind[KindOf(line)];
            ADD_FAILURE() << puzzle.level << ": only solved: " << line;
        }
        std::printf("%s: %.1f s\n", puzzle.level.c_str(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    for (const auto& [kind, count] : differencesByKind)
        std::printf("differences: %d of the kind \"%s\"\n", count, kind.c_str());
}

} // namespace skip_equals_solve_test
