// What leaving a walking level leaves behind, on the demo courtyard with the game's own boards:
// a transfer whose level change is refused keeps the screen lit through its camera move, and a
// level change hands the particle emitters to the next board without the old one touching them
// again.
#include "game/ProfileManager.h"
#include "game/UserProfile.h"
#include "scene/board/TransfertZone.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "tests/scenes/ScriptedGame.h"

#include <algorithm>
#include <map>

namespace level_leave_test {

using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

constexpr int kSplashType = 28;
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";

// A player who has seen the walking tutorial.
void MakePlayer(Ember::CGameApp& app) {
    Ember::CProfileManager& players = *app.GetProfileManager();
    players.CreateUser(u"Tess");
    players.SelectUser(u"Tess");
    players.GetCurrentUser()->SetFlag("tutorial_was_shown", "yes");
}

// Most of a grid over the scene above the HUD shows something brighter than the black overlay.
bool SceneIsLit(Game& g) {
    testsupport::ReadBack frame(*g.GetWindow());
    int lit = 0, total = 0;
    for (int y = 40; y < 600; y += 40)
        for (int x = 40; x < 1000; x += 40) {
            const uint32_t p = frame.At(x, y);
            lit += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 60 ? 1 : 0;
            ++total;
        }
    return lit * 2 > total;
}

class LevelLeaveTest : public scenetest::ScriptedGameTest {
protected:
    LevelLeaveTest() : ScriptedGameTest("kaldoran-level-leave") {}
};

TEST_F(LevelLeaveTest, ARefusedTransferWithACameraMoveLeavesTheScreenLit) {
    const std::string nowhere = "data/levels/demo/nowhere/nowhere.xml";
    uint64_t clickedAt = 0;
    Script script;
    script.steps = {
        {"start",
         [](Game& g) { return g.BoardType() == kSplashType; },
         {},
         [](Game& g) {
             MakePlayer(g);
             g.ChangeLevel(kCourtyard);
         }},
        {"courtyard",
         [](Game& g) {
             return g.OnLevel(kCourtyard) && g.IsScreenFaderIdle() && g.NoDialog() && g.FramesInStep() >= 30;
         },
         {},
         [&](Game& g) {
             // The gate's zone has a camera move; its level is made to be missing.
             Ember::CTransfertZone* gate = g.Board<Ember::CWalkBoard>()->FindZone("to_gatehouse");
             ASSERT_NE(gate, nullptr);
             ASSERT_FALSE(gate->transferAnimation.empty());
             gate->targetLevel = nowhere;
             const Ember::Rect& r = gate->GetRect();
             g.Click(r.x + r.width / 2, r.y + r.height / 2);
             clickedAt = run.clock.now();
         }},
        // The old fade would have begun after 1.5 s and covered the screen 0.3 s later.
        {"one-second-later",
         [&](Game&) { return run.clock.now() >= clickedAt + 1000; },
         {},
         [](Game& g) { EXPECT_TRUE(SceneIsLit(g)) << "one second after the click"; }},
        {"three-seconds-later",
         [&](Game&) { return run.clock.now() >= clickedAt + 3000; },
         {},
         [](Game& g) {
             EXPECT_TRUE(SceneIsLit(g)) << "three seconds after the click";
             EXPECT_TRUE(g.OnLevel(kCourtyard));
             KWindow::postQuitRequest();
         }},
    };
    EXPECT_EQ(Ember::RunGame(std::make_unique<Game>(script, out)), 0);
    EXPECT_EQ(script.done, script.steps.size()) << "steps reached";
    for (const std::string& failure : script.failures)
        ADD_FAILURE() << failure;
    EXPECT_EQ(std::count(log.begin(), log.end(), "ERROR : level change refused, no level file: " + nowhere),
              1);
}

// The courtyard's board with what holds emitters open to the test.
class OpenWalkBoard : public Ember::CWalkBoard {
public:
    using CWalkBoard::CWalkBoard;
    std::vector<MP_Emitter*> HeldEmitters() const {
        std::vector<MP_Emitter*> held;
        for (const auto& object : mObjects)
            if (object->GetEmitter() != nullptr) held.push_back(object->GetEmitter());
        for (const auto& zone : mZones)
            if (zone->GetEmitter() != nullptr) held.push_back(zone->GetEmitter());
        for (const Ember::BoardParticle& particle : mBoardParticles)
            held.push_back(particle.emitter);
        return held;
    }
};

TEST_F(LevelLeaveTest, AfterALevelChangeEachEmitterHasOneHolder) {
    Ember::BoardFactory walking =
        Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, [](const std::string& path) {
            auto* board = new OpenWalkBoard(path);
            return Ember::MadeBoard{board, board};
        });
    auto app = std::make_unique<Ember::CGameApp>();
    ASSERT_TRUE(app->Init());
    auto device = std::make_unique<MP_Device_WRAP>(app->GetWidth(), app->GetHeight(), app.get());
    Ember::StartParticles(app->GetWidth(), app->GetHeight());
    MakePlayer(*app);
    const Ember::CEmitterPool& pool = app->GetEmitterPool();

    // The same level again: the next board asks for emitters of the same names.
    app->ChangeLevel(kCourtyard);
    auto* first = dynamic_cast<OpenWalkBoard*>(app->GetCurrentBoard());
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->HeldEmitters().empty()) << "the courtyard has particle objects and a zone effect";
    const size_t copies = pool.GetActive().size() + pool.GetReleased().size();
    app->ChangeLevel(kCourtyard);
    auto* second = dynamic_cast<OpenWalkBoard*>(app->GetCurrentBoard());
    ASSERT_NE(second, first);

    const std::vector<MP_Emitter*> old = first->HeldEmitters();
    const std::vector<MP_Emitter*> held = second->HeldEmitters();
    EXPECT_FALSE(held.empty());
    EXPECT_EQ(pool.GetActive().size() + pool.GetReleased().size(), copies) << "the old copies are reused";
    for (MP_Emitter* emitter : pool.GetActive()) {
        const auto holders =
            std::count(old.begin(), old.end(), emitter) + std::count(held.begin(), held.end(), emitter);
        EXPECT_LE(holders, 1) << emitter->GetName();
    }
    for (MP_Emitter* emitter : held)
        EXPECT_EQ(std::count(old.begin(), old.end(), emitter), 0) << emitter->GetName();

    // The old board goes after the frame and stops or returns nothing the new one holds.
    std::map<MP_Emitter*, int> states;
    for (MP_Emitter* emitter : pool.GetActive())
        states[emitter] = emitter->GetState();
    app->DeleteQueuedWidgets();
    std::map<MP_Emitter*, int> after;
    for (MP_Emitter* emitter : pool.GetActive())
        after[emitter] = emitter->GetState();
    EXPECT_EQ(after, states);

    app.reset();
    device.reset();
    Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, std::move(walking));
}

} // namespace level_leave_test
