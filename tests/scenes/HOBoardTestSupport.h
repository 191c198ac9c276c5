#pragma once
// Fixtures of the hidden-object board tests: a level written by the test (background objects of
// 20 x 20 pixels hit by their bounds, a wanted-object file, zones) and the board with its fields
// open to the test, on the HUD fixture's recording shell, host, dialog maker and player.
#include "scenes/FoundObjectFlight.h"
#include "scenes/HOBoard.h"
#include "tests/scene/HudTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace hotest {

using scenetest::Log;

class TestHOBoard : public Ember::CHOBoard {
public:
    using CBaseBoard::mAdvanced;
    using CBaseBoard::mHelpLine;
    using CBaseBoard::mHoveredObject;
    using CBaseBoard::mHoveredZone;
    using CBaseBoard::mMenuButton;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CBaseBoard::mTaskChangeDisplayOn;
    using CBaseBoard::mTaskListOpen;
    using CBaseBoard::mWrongClickAges;
    using CBaseBoard::mZones;
    using CHOBoard::CHOBoard;
    using CHOBoard::mFoundFlights;
    using CHOBoard::mHintButton;
    using CHOBoard::mReturningObjects;
    using CHOBoard::mTaskButton;
};

// An object of the level: its image's file title (the object's name) and its top-left corner.
struct LevelObject {
    std::string name;
    int x;
    int y;
};

class HOBoardTest : public hudtest::HudTest {
protected:
    static constexpr const char* kLevel = "data/levels/ho_test/ho_test.xml";
    static constexpr const char* kNextLevel = "data/levels/walk/walk.xml";

    HOBoardTest() {
        // The first-visit help is tested on its own; elsewhere it would hold the update.
        profile.SetFlag("ho_help_was_found", "yes");
        WriteData(kNextLevel, R"(<level level_type="walk"/>)");
    }

    // Writes the level: the objects, the wanted-object file's elements, an optional zone file's
    // elements and extra root attributes.
    void WriteLevel(const std::vector<LevelObject>& objects, const std::string& wanted,
                    const std::string& rootAttributes = "", const std::string& zones = "") {
        std::string list = "<objects>";
        for (const LevelObject& o : objects) {
            list += "<Object image=\"images/ho/" + o.name + ".png\" pos=\"" + std::to_string(o.x) + " " +
                    std::to_string(o.y) + "\"/>";
            if (hudHost.images.count("images/ho/" + o.name) == 0)
                hudHost.images["images/ho/" + o.name] = scenetest::SolidImage(20, 20);
        }
        // Object lists are read once per run: every level gets a list of its own.
        const std::string listPath = "data/levels/ho_test/objects_" + std::to_string(++listCount) + ".xml";
        WriteData(listPath, list + "</objects>");
        WriteData("data/levels/ho_test/wanted.xml", "<list>" + wanted + "</list>");
        std::string root = "<level background=\"" + listPath + "\" " +
                           "ho_objects=\"data/levels/ho_test/wanted.xml\" " + rootAttributes;
        if (!zones.empty()) {
            WriteData("data/levels/ho_test/zones.xml", "<zones>" + zones + "</zones>");
            root += " transfert_zones=\"data/levels/ho_test/zones.xml\"";
        }
        WriteData(levelPath, root + "/>");
    }

    std::unique_ptr<TestHOBoard> Enter() {
        auto board = std::make_unique<TestHOBoard>(levelPath);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        for (const auto& object : board->mObjects)
            object->boundsHitTest = true;
        return board;
    }

    // A left click with the mouse moved there first, as the widget manager does it.
    void Click(TestHOBoard& board, int x, int y, int count = 1) {
        MoveMouse(board, x, y);
        board.MouseDown(x, y, count);
    }
    // The manager keeps the mouse position that the board's update reads.
    void MoveMouse(TestHOBoard& board, int x, int y) {
        manager.OnMouseMove(x, y);
        Ember::gLastMouseX = x;
        Ember::gLastMouseY = y;
        board.MouseMove(x, y);
    }
    // Updates until no found object is in the air (at most `limit` updates); the number used.
    int Land(TestHOBoard& board, int limit = 2000) {
        int steps = 0;
        while (board.CountFlyingItems() > 0 && steps < limit) {
            board.Update();
            ++steps;
        }
        return steps;
    }
    static inline int listCount = 0;
    // Where WriteLevel writes the level and Enter builds it from.
    std::string levelPath = kLevel;

    int CountLogged(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
};

} // namespace hotest
