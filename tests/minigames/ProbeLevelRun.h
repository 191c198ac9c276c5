#pragma once
// The whole game on a copy of the demo content in which a probe board stands for one minigame kind,
// on a level of its own that the content writer makes, with the copy's game settings open to the
// test: the fixture of the runs that watch the minigame frame rather than a puzzle.
#include "tests/scenes/ScriptedGame.h"

#include "kit/KFile.h"
#include "tests/minigames/MinigameTestSupport.h"
#include "tools/content/MinigameContent.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

namespace minigametest {

inline constexpr int kProbeType = 11; // the mirrors board, which reads its level with the shared reader
inline constexpr const char* kProbeLevel = "data/levels/demo/probe_minigame/probe_minigame.xml";
inline constexpr const char* kProbeNextLevel = "data/levels/demo/probe_minigame_next/probe_minigame_next.xml";

class ProbeLevelRun : public scenetest::ScriptedGameTest {
protected:
    explicit ProbeLevelRun(std::string outName) : ScriptedGameTest(std::move(outName)) {}
    void SetUp() override {
        ScriptedGameTest::SetUp();
        mProbe = Ember::SetMinigameFactory(kProbeType, [](const std::string& path) {
            auto* board = new ProbeBoard(path, *Ember::FindMinigameKind(kProbeType));
            return Ember::MadeBoard{board, board};
        });
        Ember::RegisterMinigameBoards();
        std::filesystem::copy(kit::GetDataRoot(), content.path(), std::filesystem::copy_options::recursive);
        contentgen::ContentWriter out(content.path());
        contentgen::WriteMinigameLevel(out, {kProbeLevel,
                                             "mirrors_minigame",
                                             {{"images/demo/gatehouse/background.jpg", 0, 0, 0}},
                                             kProbeNextLevel});
        ASSERT_TRUE(out.ok());
        kit::SetDataRoot(content.path());
        Ember::ResetFolderCachesForTesting();
    }
    void TearDown() override {
        Ember::SetMinigameFactory(kProbeType, std::move(mProbe));
        ScriptedGameTest::TearDown();
    }
    // The game settings of the copy with these attributes' values replaced.
    void Settings(std::initializer_list<std::pair<std::string, std::string>> values) {
        const std::string path = content.file("data/game_settings.xml");
        std::ifstream in(path, std::ios::binary);
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        for (const auto& [name, value] : values) {
            const size_t at = settings.find(name + "=\"");
            ASSERT_NE(at, std::string::npos) << name;
            const size_t start = at + name.size() + 2;
            settings.replace(start, settings.find('"', start) - start, value);
        }
        content.write("data/game_settings.xml", settings);
    }
    static ProbeBoard* Probe(scenetest::ScriptedGame& g) { return g.Board<ProbeBoard>(); }

    testsupport::TempDir content;
    Ember::BoardFactory mProbe;
};

} // namespace minigametest
