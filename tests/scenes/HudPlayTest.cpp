// The walking scene's HUD as a player meets it, on the real program loop with scripted mouse
// events and an injected clock: the hidden toolbar rises wherever the pointer comes onto its
// strip, stays up while the pointer rests on an item, and the help line and the tutorial are
// readable, the help line's text inside its strip. Every screen is saved for review.
#include "game/CreateUserDialog.h"
#include "game/SelectDifficultyDialog.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scenes/shell/MainMenu.h"
#include "tests/scenes/ScriptedGame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace hud_play_test {

using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

constexpr int kSplashType = 28;
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";

Ember::CWalkBoard* Walk(Game& g) {
    return g.Board<Ember::CWalkBoard>();
}
bool HudAt(Game& g, float offset) {
    Ember::CWalkBoard* board = Walk(g);
    return board != nullptr && board->GetHudOffset() == offset;
}
bool Holds(Game& g, const char* item) {
    Ember::CUserProfile* user = g.GetCurrentUser();
    return user != nullptr && user->HasItem(item);
}
// The help line slides a pixel per update and holds its text for 7 s: after 1.5 s it rests fully
// down, and a text that replaced another has faded the old one out.
bool HelpLineAtRest(Game& g) {
    return Walk(g) != nullptr && g.FramesInStep() >= 150;
}

class HudPlay : public scenetest::ScriptedGameTest {
protected:
    HudPlay() : ScriptedGameTest("kaldoran-hud-play") {}
    void SetUp() override {
        ScriptedGameTest::SetUp();
        OpenTheDemoOnNewGame();
    }

    // The text of the help line at rest lies inside its strip, and reads well on it.
    static void ExpectHelpLineReadable(Game& g, const std::string& what, const char* back) {
        Ember::EmberImage* image = g.GetImage(back, true, false);
        const Ember::Rect bar(0, 0, image->GetWidth(), image->GetHeight());
        // Measured over more than the strip, to find text that runs past it.
        const auto measures = g.ExpectReadable(what, {Ember::Rect(0, 0, 1024, 200)});
        ASSERT_EQ(measures.size(), 1u);
        const Ember::Rect text = measures[0].textBounds;
        EXPECT_GT(text.width, 0) << what;
        EXPECT_GE(text.x, bar.x) << what;
        EXPECT_GE(text.y, bar.y) << what;
        EXPECT_LE(text.x + text.width, bar.x + bar.width) << what << ": the text runs past its strip";
        EXPECT_LE(text.y + text.height, bar.y + bar.height) << what << ": the text runs past its strip";
    }
};

// From the splash to the demo courtyard of a new casual player, the tutorial read and put away.
std::vector<Step> ToTheCourtyard() {
    return {
        {"splash", [](Game& g) { return g.BoardType() == kSplashType && g.FramesInStep() >= 90; }, {}, {}},
        {"new-player",
         [](Game& g) { return g.Shown<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId); },
         {},
         [](Game& g) {
             g.Type("Io");
             g.PressReturn();
         }},
        {"menu",
         [](Game& g) { return g.OnMenu(); },
         {},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }},
        {"difficulty",
         [](Game& g) {
             return g.Shown<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId);
         },
         {},
         [](Game& g) {
             g.ClickWidget(g.Open<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId)
                               ->GetCasualButton());
         }},
        {"cut-scene",
         [](Game& g) {
             return g.BoardType() == Ember::CCutSceneBoard::kBoardType && g.FramesInStep() >= 120;
         },
         {},
         [](Game& g) { g.ClickWidget(g.Board<Ember::CCutSceneBoard>()->GetSkipButton()); }},
        // The tutorial's "click to begin" line pulses; it is measured at the top of a pulse.
        {"tutorial",
         [](Game& g) {
             Ember::CWalkBoard* board = Walk(g);
             return g.OnLevel(kCourtyard) && board != nullptr && g.IsScreenFaderIdle() &&
                    board->GetTutorialAlpha() == 1.0f && std::sin(3.0f * board->GetTutorialTime()) > 0.995f;
         },
         {},
         [](Game& g) {
             g.ExpectReadable("tutorial", {{495, 239, 130, 100},
                                           {525, 389, 130, 100},
                                           {730, 424, 120, 100},
                                           {625, 132, 130, 100},
                                           {775, 174, 230, 80},
                                           {48, 261, 285, 100},
                                           {730, 549, 270, 100},
                                           {320, 574, 320, 100},
                                           {67, 589, 170, 50},
                                           {312, 0, 400, 42}});
             g.Click(900, 40);
         }},
    };
}

// The courtyard at rest once the tutorial has faded, and what the test does there first.
Step InTheCourtyard(std::function<void(Game&)> act) {
    return {"courtyard",
            [](Game& g) {
                return g.OnLevel(kCourtyard) && Walk(g)->GetTutorialAlpha() == 0 && g.FramesInStep() >= 60;
            },
            {},
            std::move(act)};
}

// Places along the toolbar's strip, left to right, just above the screen's bottom edge.
const int kStripX[] = {165, 300, 430, 640, 860};
constexpr int kStripY = 758;

TEST_F(HudPlay, TheStripCallsTheToolbarAnItemKeepsItAndTheTextsRead) {
    float highestWhileOnItem = 0.0f;
    uint64_t onItemSince = 0;
    std::string hoveredAfter;
    Script script;
    script.steps = ToTheCourtyard();
    const std::vector<Step> rest = {
        InTheCourtyard([](Game& g) { g.ClickObject("key"); }),
        // The key flew in with the toolbar up; with the pointer away it slides down again.
        {"toolbar-hidden",
         [](Game& g) {
             return Holds(g, "key") && HudAt(g, Ember::gToolbarHideOffset) && g.FramesInStep() >= 30;
         },
         {},
         [](Game& g) { g.MoveTo(kStripX[0], kStripY); }},
    };
    script.steps.insert(script.steps.end(), rest.begin(), rest.end());
    for (size_t i = 0; i < std::size(kStripX); ++i) {
        const std::string at = std::to_string(kStripX[i]);
        const bool last = i + 1 == std::size(kStripX);
        script.steps.push_back({"risen-at-" + at,
                                [](Game& g) { return HudAt(g, 0.0f); },
                                {},
                                [&, last](Game& g) {
                                    if (!last) {
                                        g.MoveTo(512, 250);
                                        return;
                                    }
                                    // Onto the key's slot, and rest there.
                                    const Ember::CVector2 slot = Walk(g)->GetToolbarSlotPosition(0);
                                    g.MoveTo(static_cast<int>(slot.x), static_cast<int>(slot.y));
                                }});
        if (last) break;
        const int nextX = kStripX[i + 1];
        script.steps.push_back({"hidden-after-" + at,
                                [](Game& g) { return HudAt(g, Ember::gToolbarHideOffset); },
                                {},
                                [nextX](Game& g) { g.MoveTo(nextX, kStripY); }});
    }
    script.steps.push_back({"on-the-key",
                            [&](Game& g) {
                                if (onItemSince == 0) onItemSince = run.clock.now();
                                highestWhileOnItem = std::max(highestWhileOnItem, Walk(g)->GetHudOffset());
                                return run.clock.now() >= onItemSince + 5000;
                            },
                            {},
                            [&](Game& g) {
                                hoveredAfter = Walk(g)->GetHoveredToolbarItemName();
                                // What a click on nothing says.
                                Walk(g)->ShowRandomRemark();
                                g.MoveTo(512, 250);
                            }});
    script.steps.push_back({"help-line", HelpLineAtRest, {}, [](Game& g) {
                                ExpectHelpLineReadable(g, "help line", "images/interface/hud/help_line_back");
                                // The casual player's long reminder: a remark and a task.
                                Ember::WorldHost& host = Ember::GetWorldHost();
                                Walk(g)->ShowHelpText(host.GetText(4509) + u" " + host.GetText(3701), 0.0f);
                            }});
    script.steps.push_back({"long-help-line", HelpLineAtRest, {}, [](Game& g) {
                                // Two lines: the big strip.
                                ExpectHelpLineReadable(g, "long help line",
                                                       "images/interface/hud/help_line_back_big");
                                KWindow::postQuitRequest();
                            }});
    Play(script);
    EXPECT_EQ(highestWhileOnItem, 0.0f) << "the toolbar stays up while the pointer rests on an item";
    EXPECT_EQ(hoveredAfter, "key");
}

} // namespace hud_play_test

namespace hud_play_test {

// The toolbar slot of the first item, where a click lands with the toolbar up.
void ClickFirstSlot(Game& g) {
    const Ember::CVector2 slot = Walk(g)->GetToolbarSlotPosition(0);
    g.Click(static_cast<int>(slot.x), static_cast<int>(slot.y + Walk(g)->GetHudOffset()));
}

bool InHand(Game& g, const char* item) {
    return Walk(g) != nullptr && Walk(g)->GetHeldItemName() == item && g.FramesInStep() >= 10;
}

// An item taken in hand from its slot goes back with a right click, on the scene and on its own
// slot in the toolbar alike, as a hand's clicks reach the game.
TEST_F(HudPlay, ARightClickPutsTheHeldItemBack) {
    std::vector<std::string> heldAfter;
    std::vector<int> flightsAfter;
    auto note = [&](Game& g) {
        heldAfter.push_back(Walk(g)->GetHeldItemName());
        flightsAfter.push_back(Walk(g)->CountFlyingItems());
    };
    // The toolbar up under the pointer, then the key taken from its slot.
    auto takeTheKey = [](Game& g) {
        const Ember::CVector2 slot = Walk(g)->GetToolbarSlotPosition(0);
        g.MoveTo(static_cast<int>(slot.x), kStripY);
    };
    auto hudUp = [](Game& g) { return HudAt(g, 0.0f) && g.FramesInStep() >= 10; };
    Script script;
    script.steps = ToTheCourtyard();
    const std::vector<Step> rest = {
        InTheCourtyard([](Game& g) { g.ClickObject("key"); }),
        {"key-kept",
         [](Game& g) {
             return Holds(g, "key") && Walk(g)->CountFlyingItems() == 0 && g.FramesInStep() >= 30;
         },
         {},
         takeTheKey},
        {"toolbar-up", hudUp, {}, ClickFirstSlot},
        {"in-hand", [](Game& g) { return InHand(g, "key"); }, {}, [](Game& g) { g.RightClick(512, 300); }},
        {"right-click-on-the-scene",
         [](Game& g) { return g.FramesInStep() >= 5; },
         {},
         [&](Game& g) {
             note(g);
             takeTheKey(g);
         }},
        {"toolbar-up-again", hudUp, {}, ClickFirstSlot},
        {"in-hand-again",
         [](Game& g) { return InHand(g, "key") && Walk(g)->CountFlyingItems() == 0; },
         {},
         [](Game& g) {
             // The pointer stays on the toolbar, over the key's own slot.
             const Ember::CVector2 slot = Walk(g)->GetToolbarSlotPosition(0);
             g.RightClick(static_cast<int>(slot.x), static_cast<int>(slot.y + Walk(g)->GetHudOffset()));
         }},
        {"right-click-on-its-slot",
         [](Game& g) { return g.FramesInStep() >= 5; },
         {},
         [&](Game& g) {
             note(g);
             KWindow::postQuitRequest();
         }},
    };
    script.steps.insert(script.steps.end(), rest.begin(), rest.end());
    Play(script);
    ASSERT_EQ(heldAfter.size(), 2u);
    EXPECT_EQ(heldAfter[0], "") << "a right click on the scene puts the key back";
    EXPECT_EQ(flightsAfter[0], 1) << "the key flies back to its slot";
    EXPECT_EQ(heldAfter[1], "") << "a right click on the toolbar puts the key back";
    EXPECT_EQ(flightsAfter[1], 1);
}

} // namespace hud_play_test

namespace hud_play_test {

// The pixels of the toolbar's lock button, with the toolbar up.
std::vector<uint32_t> LockPixels(Game& g) {
    KPicture frame;
    std::vector<uint32_t> pixels;
    if (!g.GetWindow()->readBackBuffer(frame)) return pixels;
    for (int y = 640; y < 680; ++y)
        for (int x = 492; x < 532; ++x)
            pixels.push_back(frame.pixels[static_cast<size_t>(y) * frame.width + x]);
    return pixels;
}

// The caption of an item beside the lock button stands clear of it: the lock looks the same with
// the caption shown as with none near it.
TEST_F(HudPlay, ACaptionBesideTheLockLeavesItInSight) {
    std::vector<uint32_t> bare;
    std::vector<std::vector<uint32_t>> captioned;
    auto hover = [](int slot) {
        return [slot](Game& g) {
            const Ember::CVector2 at = Walk(g)->GetToolbarSlotPosition(slot);
            g.MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        };
    };
    auto captionUp = [](int slot) {
        return [slot](Game& g) {
            const auto& items = g.GetCurrentUser()->GetItems();
            return static_cast<int>(items.size()) > slot && items[slot].captionFade == 255.0f &&
                   g.FramesInStep() >= 40;
        };
    };
    Script script;
    script.steps = ToTheCourtyard();
    const std::vector<Step> rest = {
        InTheCourtyard([&](Game& g) {
            Ember::CUserProfile* user = g.GetCurrentUser();
            // Long captions in the two slots on either side of the lock.
            for (const char* item : {"gaff_ep6", "sacking_ep6", "wine_jug_ep6", "juice_jug_ep6"})
                user->TakeItem(item, nullptr);
            user->ToggleToolbarLock();
            hover(0)(g);
        }),
        {"caption-far-from-the-lock",
         captionUp(0),
         {},
         [&](Game& g) {
             bare = LockPixels(g);
             hover(2)(g);
         }},
        {"caption-left-of-the-lock",
         captionUp(2),
         {},
         [&](Game& g) {
             captioned.push_back(LockPixels(g));
             hover(3)(g);
         }},
        {"caption-right-of-the-lock",
         captionUp(3),
         {},
         [&](Game& g) {
             captioned.push_back(LockPixels(g));
             KWindow::postQuitRequest();
         }},
    };
    script.steps.insert(script.steps.end(), rest.begin(), rest.end());
    Play(script);
    ASSERT_EQ(bare.size(), 40u * 40u);
    ASSERT_EQ(captioned.size(), 2u);
    for (size_t i = 0; i < captioned.size(); ++i) {
        size_t changed = 0;
        for (size_t p = 0; p < bare.size(); ++p)
            changed += captioned[i][p] != bare[p];
        EXPECT_EQ(changed, 0u) << "pixels of the lock covered by the caption of slot " << (i == 0 ? 2 : 3);
    }
}

} // namespace hud_play_test
