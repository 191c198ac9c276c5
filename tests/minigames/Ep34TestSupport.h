#pragma once
// Fixtures of the tests of the boards of episodes 3 and 4: a board of the class under test with
// its fields open to the test, a level file with its object list written by the test, pictures of
// known sizes, and the sounds the board played.
#include "game/HitMask.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace ep34test {

// The HUD fixture's host with hit masks for the pictures a test makes, so that the pointer finds
// the scene's objects.
class MaskHost : public hudtest::HudHost {
public:
    using HudHost::HudHost;
    const Ember::HitMask* GetHitMask(const std::string& key) override {
        auto it = masks.find(key);
        return it != masks.end() ? &it->second : nullptr;
    }
    std::map<std::string, Ember::HitMask> masks;
};

// The board with the frame's and the base board's fields open to the test.
template <class Board> class Open : public Board {
public:
    using Board::Board;
    using Ember::CBaseBoard::mAdvanced;
    using Ember::CBaseBoard::mNextLevelPath;
    using Ember::CBaseBoard::mObjects;
    using Ember::CBaseBoard::mPendingLevelPath;
    using Ember::CBaseBoard::mTaskListOpen;
    using Ember::CBaseBoard::mWrongClickAges;
    using Ember::CMinigameBoard::mFrame;
};

class Ep34BoardTest : public minigametest::MinigameBoardTest {
protected:
    static constexpr const char* kScene = "data/levels/ep_3/test_scene/scene.xml";

    Ep34BoardTest() : host(log) {
        host.images = std::move(hudHost.images);
        Ember::SetWorldHost(&host);
    }
    ~Ep34BoardTest() override { Ember::SetWorldHost(&hudHost); }

    // A scene object of the picture with its top-left corner at (x, y).
    static std::string Obj(const std::string& image, int x, int y, int layer = 1) {
        return "<Object image=\"" + image + ".png\" pos=\"" + std::to_string(x) + " " + std::to_string(y) +
               "\" render_queue=\"" + std::to_string(layer) + "\"/>";
    }
    // The level of the word with the objects in its object list, the further root attributes and
    // the child elements.
    void WriteBoardLevel(const std::string& word, const std::string& objects, const std::string& extra = {},
                         const std::string& children = {}) {
        WriteData(kScene, "<objects>" + objects + "</objects>");
        // Lists are kept once read: this test's scene replaces an earlier test's.
        Ember::ObjectListCache().erase(kScene);
        WriteData(kLevel, "<level level_type=\"" + word + "\" background=\"" + kScene + "\" next_level=\"" +
                              kNextLevel + "\" " + extra + (children.empty() ? "/>" : ">" + children + "</level>"));
    }
    // A solid picture, hit wherever it is drawn.
    void Picture(const std::string& path, int w, int h) {
        host.images[path] = scenetest::SolidImage(w, h);
        Ember::HitMask mask;
        mask.width = w;
        mask.height = h;
        mask.bytes.assign(static_cast<size_t>(w) * h, 1);
        std::string key = path;
        std::replace(key.begin(), key.end(), '/', '\\');
        host.masks[key] = std::move(mask);
    }
    // The board, or a test's class of it, entered on the widget manager.
    template <class Board, class Opened = Open<Board>> std::unique_ptr<Opened> EnterBoard() {
        auto board = std::make_unique<Opened>(kLevel);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    MaskHost host;

    // How often the sound played once at full volume.
    int Played(const std::string& sound) const { return Count("sound " + sound + " once 100"); }
    // The sounds played, in order, that start with the prefix.
    std::vector<std::string> Sounds(const std::string& prefix) const {
        std::vector<std::string> sounds;
        for (const std::string& line : log)
            if (line.rfind("sound " + prefix, 0) == 0) sounds.push_back(line.substr(6, line.find(' ', 6) - 6));
        return sounds;
    }
};

} // namespace ep34test
