// The game's end on the generated content: the closing cut scene of the last episode plays its
// phrases, then rolls the game's credits, which stay on the screen until the player clicks; the
// click leads to the main menu, whose Play shows the closing scene again, the level the player's
// game stands at. The credits name the game and the notices its fonts' and libraries' licences ask
// for, every line fits the screen and stands out from the darkened scene under it.
#include "kit/KTextEncoding.h"
#include "media/Font.h"
#include "scenes/CutScenePhrase.h"
#include "story/Episode7Levels.h"
#include "tests/scenes/Walkthrough.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game_end_test {

using scenetest::ScriptedGame;
using scenetest::Walkthrough;
namespace ep7 = Ember::ep7;

// A credit line's width may leave this much of the screen free on either side, at least.
constexpr int kSideMargin = 24;
// How long the roll stays at rest without a click before the test clicks.
constexpr int kRestFrames = 300;

struct CreditsSeen {
    std::vector<std::u16string> lines;
    // Where each line was drawn when the roll came to rest, by the font's own measures.
    std::vector<Ember::Rect> areas;
    int restedAt = -1;
    bool stayed = false;
};

class GameEnd : public scenetest::WalkthroughTest {
protected:
    GameEnd() : WalkthroughTest("kaldoran-game-end") {}
};

bool InClosingScene(ScriptedGame& g) {
    return g.Board<Ember::CCutSceneBoard>() != nullptr && g.OnLevel(ep7::end_cut_scene.c_str());
}

// The roll stops with its last line at y 480.
float RestingPosition(const Ember::CCutSceneBoard& scene) {
    return 500.0f - 20.0f * static_cast<float>(scene.GetCreditLines().size());
}

// The phrases clicked through, a click a second and a half, until the credits roll; then the roll
// watched until it has rested a while, no click given.
Walkthrough::Check CreditsAtRest(CreditsSeen& seen) {
    return [&seen](ScriptedGame& g) {
        auto* scene = g.Board<Ember::CCutSceneBoard>();
        if (scene == nullptr || !InClosingScene(g)) return false;
        if (!scene->AreCreditsRunning()) {
            if (g.IsScreenFaderIdle() && g.FramesInStep() % 150 == 149) g.Click(512, 300);
            return false;
        }
        if (scene->GetCreditsPosition() > RestingPosition(*scene) || scene->GetCreditsFade() < 0.6f)
            return false;
        if (seen.restedAt < 0) seen.restedAt = g.FramesInStep();
        seen.stayed = !scene->IsLevelChangePending();
        return g.FramesInStep() >= seen.restedAt + kRestFrames;
    };
}

void ReadCredits(ScriptedGame& g, CreditsSeen& seen) {
    auto* scene = g.Board<Ember::CCutSceneBoard>();
    Ember::Font* font = g.GetFont(Ember::kCutSceneFont);
    if (scene == nullptr || font == nullptr) return;
    seen.lines = scene->GetCreditLines();
    for (size_t i = 0; i < seen.lines.size(); ++i) {
        if (seen.lines[i].empty()) continue;
        const int width = font->StringWidth(seen.lines[i]);
        const int baseline = static_cast<int>(scene->GetCreditsPosition()) + 20 * static_cast<int>(i);
        seen.areas.emplace_back(512 - width / 2, baseline - font->GetAscent(), width,
                                font->GetAscent() + font->GetDescent());
    }
    // One area for the whole roll: its lines stand closer than the font is high, so an area a line
    // would cut the neighbours' descenders and ascenders into pieces of shadow.
    Ember::Rect roll = seen.areas.empty() ? Ember::Rect() : seen.areas.front();
    for (const Ember::Rect& area : seen.areas) {
        const int right = std::max(roll.x + roll.width, area.x + area.width);
        const int bottom = std::max(roll.y + roll.height, area.y + area.height);
        roll.x = std::min(roll.x, area.x);
        roll.y = std::min(roll.y, area.y);
        roll.width = right - roll.x;
        roll.height = bottom - roll.y;
    }
    g.ExpectReadable("credits", {roll});
}

bool Names(const std::vector<std::u16string>& lines, const std::u16string& words) {
    return std::any_of(lines.begin(), lines.end(), [&words](const std::u16string& line) {
        return line.find(words) != std::u16string::npos;
    });
}

TEST_F(GameEnd, TheClosingSceneRollsTheCreditsUntilAClickAndPlayShowsItAgain) {
    CreditsSeen seen;
    Walkthrough walk;
    walk.NewPlayerAt("Telemachus", ep7::end_cut_scene)
        .Then({"credits-at-rest",
               CreditsAtRest(seen),
               {},
               [&seen](ScriptedGame& g) {
                   ReadCredits(g, seen);
                   g.Click(512, 300);
               },
               6000})
        .Then({"menu-after-credits",
               [](ScriptedGame& g) { return g.OnMenu(); },
               {},
               [](ScriptedGame& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }})
        .Then({"closing-scene-again",
               [](ScriptedGame& g) { return InClosingScene(g) && g.IsScreenFaderIdle(); },
               {},
               [](ScriptedGame& g) { KWindow::postQuitRequest(); }});
    Play(walk);

    EXPECT_TRUE(seen.stayed) << "the roll at rest waits for a click";
    ASSERT_FALSE(seen.lines.empty()) << "the closing scene has credits";
    for (const char16_t* words :
         {u"Kaldoran", u"hidden-object adventure", u"Noto Color Emoji", u"DejaVu", u"Bitstream, Inc.",
          u"Liberation", u"SIL Open Font License 1.1", u"The FreeType Project", u"Independent JPEG Group"})
        EXPECT_TRUE(Names(seen.lines, words)) << "the credits name " << kit::Utf16ToUtf8(words);
    for (const Ember::Rect& area : seen.areas) {
        EXPECT_GE(area.x, kSideMargin) << "a line wider than the screen leaves";
        EXPECT_LE(area.x + area.width, 1024 - kSideMargin);
        EXPECT_GE(area.y, 0) << "the first line is in sight at rest";
        EXPECT_LE(area.y + area.height, 768 - 100) << "the last line is clear of the lower bar";
    }
}

} // namespace game_end_test
