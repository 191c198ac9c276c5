// The whole game played the way a person plays it: the real program loop on the demo content,
// headless, driven by scripted mouse and key events and an injected clock. Each step waits for
// its screen, saves a screenshot into the tour's output folder, checks a few known pixels and
// then acts. The tour also watches the pictures, sounds and music the game asks for and its log,
// and fails on any file that is missing. It plays a copy of the content whose settings offer the
// more-games screen, which the shipped settings leave off.
#include "game/GameApp.h"

#include "framework/AppConstants.h"
#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/Slider.h"
#include "framework/WidgetManager.h"
#include "game/CreateUserDialog.h"
#include "game/CursorShell.h"
#include "game/DataPath.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/OptionsDialog.h"
#include "game/SelectDifficultyDialog.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldBoard.h"
#include "kit/KFile.h"
#include "kit/KPicture.h"
#include "kit/KWindow.h"
#include "media/AppMediaServices.h"
#include "scene/BaseBoard.h"
#include "scene/GameEntry.h"
#include "scene/GameSceneServices.h"
#include "scene/MainMenu.h"
#include "scene/MoreGamesDialog.h"
#include "scenes/CloseUpDialogMaker.h"
#include "scenes/CutSceneBoard.h"
#include "scenes/HOBoard.h"
#include "scenes/WalkBoard.h"
#include "story/StoryReactions.h"
#include "tests/kit/ScriptedInput.h"
#include "tests/scene/DemoGameSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr int kSplashType = 28;
constexpr int kMenuType = 5;
constexpr int kWalkType = 1;
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";
const char* const kGatehouse = "data/levels/demo/gatehouse/gatehouse.xml";

struct Point {
    int x, y;
};

struct Rgb {
    int r, g, b;
};

// A pixel of the scene as its picture has it; a little slack covers the blending of the drawing
// path, not a different picture.
bool Near(uint32_t argb, Rgb want) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return std::abs(r - want.r) <= 8 && std::abs(g - want.g) <= 8 && std::abs(b - want.b) <= 8;
}

std::string Describe(uint32_t argb) {
    return "(" + std::to_string((argb >> 16) & 0xFF) + ", " + std::to_string((argb >> 8) & 0xFF) + ", " +
           std::to_string(argb & 0xFF) + ")";
}

class TourGame;

// One screen of the tour: it is ready when `ready` says so; then its screenshot is saved, its
// pixels are checked and `act` runs.
struct Step {
    std::string name;
    std::function<bool(TourGame&)> ready;
    std::vector<std::pair<Point, Rgb>> pixels;
    std::function<void(TourGame&)> act;
    int timeoutFrames = 3000;
};

// The script and what the run saw; it outlives the application, which the run deletes.
struct Script {
    std::vector<Step> steps;
    std::vector<std::string> failures;
    std::vector<std::string> fallbackImages;
    std::set<std::string> missingFiles;
    size_t done = 0;
    // The number of the first step's screenshot.
    size_t firstNumber = 1;
};

class TourGame : public Ember::CGameApp {
public:
    TourGame(Script& script, fs::path outDir) : mScript(script), mOut(std::move(outDir)) {}

    int BoardType() {
        Ember::WorldBoard* board = GetCurrentBoard();
        return board != nullptr ? board->GetBoardType() : -1;
    }
    bool OnLevel(const char* path) {
        Ember::WorldBoard* board = GetCurrentBoard();
        return board != nullptr && Ember::PathsEqual(board->GetLevelPath(), path);
    }
    int FramesInStep() const { return mFramesInStep; }

    // Events reach the game one per frame, as a hand would make them.
    void Click(int x, int y) { mInput.Click(x, y); }
    void PressReturn() { mInput.PressReturn(); }
    void PressEscape() { mInput.PressEscape(); }
    void Type(const char* text) { mInput.Type(text); }
    void ClickWidget(const Ember::WidgetContainer* widget) {
        if (widget != nullptr) Click(widget->X() + widget->Width() / 2, widget->Y() + widget->Height() / 2);
    }
    // A dialog of that id once its opening fade has run.
    template <class T> T* Shown(int id) { return FramesInStep() >= 40 ? Open<T>(id) : nullptr; }
    template <class T> T* Open(int id) { return dynamic_cast<T*>(GetWidgetManager()->GetDialog(id)); }
    bool NoDialog() { return GetWidgetManager()->GetDialogCount() == 0; }
    Ember::CMainMenu* Menu() { return dynamic_cast<Ember::CMainMenu*>(GetCurrentBoardWidget()); }
    // The main menu with nothing over it, its fade-in done and its buttons faded in.
    bool OnMenu() {
        return BoardType() == kMenuType && NoDialog() && IsScreenFaderIdle() && FramesInStep() >= 60;
    }

    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        Ember::EmberImage* image = Ember::CGameApp::GetImage(path, fallback, hitMask);
        if (image != nullptr && image == GetFallbackImage()) mScript.fallbackImages.push_back(path);
        return image;
    }

    // Sounds are named without their extension, music by its file's whole name; the game plays
    // nothing for a name with no file, so the tour looks for the file itself.
    int PlaySound(const std::string& name, bool looped, int volume, bool secondCopy) override {
        NoteMissing(name, {"", ".ogg", ".wav"});
        return Ember::CGameApp::PlaySound(name, looped, volume, secondCopy);
    }
    int PlayMusic(const std::string& path, bool looped) override {
        NoteMissing(path, {""});
        return Ember::CGameApp::PlayMusic(path, looped);
    }

protected:
    void FlipScreen() override {
        mInput.DeliverOne();
        if (mScript.done < mScript.steps.size() && mInput.Empty()) {
            Step& step = mScript.steps[mScript.done];
            ++mFramesInStep;
            if (step.ready(*this)) {
                Arrive(step);
            } else if (mFramesInStep > step.timeoutFrames) {
                mScript.failures.push_back("the tour did not reach \"" + step.name + "\" (board type " +
                                           std::to_string(BoardType()) + ")");
                mScript.done = mScript.steps.size();
                KWindow::postQuitRequest();
            }
        }
        Ember::CGameApp::FlipScreen();
    }

private:
    void NoteMissing(const std::string& path, std::initializer_list<const char*> extensions) {
        for (const char* extension : extensions)
            if (kit::FileExists(Ember::ResolveDataPath(path + extension))) return;
        mScript.missingFiles.insert(path);
    }
    void Arrive(Step& step) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02zu-", mScript.firstNumber + mScript.done);
        KPicture picture;
        if (GetWindow()->readBackBuffer(picture))
            std::ofstream(mOut / (prefix + step.name + ".png"), std::ios::binary)
                << testsupport::PngBytes(picture, false);
        testsupport::ReadBack frame(*GetWindow());
        for (const auto& [at, want] : step.pixels) {
            const uint32_t got = frame.At(at.x, at.y);
            if (!Near(got, want))
                mScript.failures.push_back(step.name + ": pixel (" + std::to_string(at.x) + ", " +
                                           std::to_string(at.y) + ") is " + Describe(got) + ", not " +
                                           Describe(0xFF000000u | (want.r << 16) | (want.g << 8) | want.b));
        }
        ++mScript.done;
        mFramesInStep = 0;
        if (step.act) step.act(*this);
    }

    Script& mScript;
    fs::path mOut;
    testsupport::ScriptedInput mInput;
    int mFramesInStep = 0;
};

// The program's board kinds, story, close-up views and product name, as the program installs them,
// put back after the run.
class Tour : public ::testing::Test {
protected:
    void SetUp() override {
        mHO = Ember::RegisterBoardKind(0, {});
        mWalk = Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, {});
        mCut = Ember::RegisterBoardKind(Ember::CCutSceneBoard::kBoardType, {});
        mCursor = Ember::SetCursorShell(nullptr);
        mStory = Ember::SetBoardStory(nullptr);
        Ember::RegisterHOBoard();
        Ember::RegisterWalkBoard();
        Ember::InstallStory();
        Ember::RegisterCutSceneBoard();
        mCloseUps = std::make_unique<Ember::CloseUpDialogMaker>(&Ember::GetSceneDialogs());
        mDialogs = Ember::SetSceneDialogs(mCloseUps.get());
        mProductName = Ember::gProductName;
        Ember::gProductName = u"Kaldoran";
        mPreviousLog = Ember::SetLogCapture([this](const std::string& line) { log.push_back(line); });
        // A copy of the demo content whose settings offer the more-games screen, which the
        // shipped settings leave off.
        fs::copy(kit::GetDataRoot(), content.path(), fs::copy_options::recursive);
        const std::string settingsPath = content.file("data/game_settings.xml");
        std::ifstream in(settingsPath, std::ios::binary);
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string off = "have_more_games=\"0\"";
        const size_t at = settings.find(off);
        ASSERT_NE(at, std::string::npos);
        content.write("data/game_settings.xml", settings.replace(at, off.size(), "have_more_games=\"1\""));
        kit::SetDataRoot(content.path());
        Ember::ResetFolderCachesForTesting();
        fs::remove_all(out);
        fs::create_directories(out);
    }
    void TearDown() override {
        Ember::SetLogCapture(std::move(mPreviousLog));
        Ember::gProductName = mProductName;
        Ember::SetSceneDialogs(mDialogs);
        Ember::SetBoardStory(mStory);
        Ember::SetCursorShell(mCursor);
        Ember::RegisterBoardKind(Ember::CCutSceneBoard::kBoardType, std::move(mCut));
        Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, std::move(mWalk));
        Ember::RegisterBoardKind(0, std::move(mHO));
    }

    // Plays the script to its end and reports what went wrong on the way.
    void Play(Script& script) {
        EXPECT_EQ(Ember::RunGame(std::make_unique<TourGame>(script, out)), 0);
        EXPECT_EQ(script.done, script.steps.size()) << "steps reached";
        for (const std::string& failure : script.failures)
            ADD_FAILURE() << failure;
        for (const std::string& path : script.fallbackImages)
            ADD_FAILURE() << "no picture for " << path;
        for (const std::string& path : script.missingFiles)
            ADD_FAILURE() << "no file for " << path;
        // The game's complaints: a board kind or a level it cannot show, a data path refused, an
        // animation, emitter, font or picture it cannot load.
        std::set<std::string> complaints;
        for (const std::string& line : log)
            for (const char* word :
                 {"No board", "ERROR", "WARNING", "Warning", "Error", "not found", "failed"})
                if (line.find(word) != std::string::npos) complaints.insert(line);
        for (const std::string& line : complaints)
            ADD_FAILURE() << "logged: " << line;
    }

    scenetest::DemoGameRun run;
    testsupport::TempDir content;
    // Kept after the run for a person to look at.
    fs::path out = fs::temp_directory_path() / "kaldoran-tour";
    std::vector<std::string> log;

private:
    Ember::BoardFactory mHO, mWalk, mCut;
    Ember::CursorShell* mCursor = nullptr;
    Ember::BoardStory* mStory = nullptr;
    Ember::LogCapture mPreviousLog;
    std::unique_ptr<Ember::CloseUpDialogMaker> mCloseUps;
    Ember::SceneDialogs* mDialogs = nullptr;
    std::u16string mProductName;
};

using Game = TourGame;
// Pictures that several screens show: the panel behind the menu's buttons, a menu button's face,
// the shell dialogs' navy ground and the HUD's menu tab.
constexpr Rgb kMenuPanel{27, 25, 46};
constexpr Rgb kMenuButton{55, 38, 24};
constexpr Rgb kDialogNavy{16, 25, 46};
constexpr Rgb kMenuTab{125, 80, 35};
constexpr int kOptions = COptionsDialog::kDialogId;

TEST_F(Tour, FromTheSplashScreensThroughTheMenusIntoTheDemoLevelsAndBackThenARestart) {
    double musicSet = -1.0;
    Script first;
    first.steps = {
        {"splash",
         [](Game& g) { return g.BoardType() == kSplashType && g.FramesInStep() >= 90; },
         {{{270, 375}, {50, 46, 31}}, {{100, 100}, {0, 0, 0}}},
         {}},
        // No player yet: the menu asks for one at once.
        {"new-player",
         [](Game& g) {
             return g.IsScreenFaderIdle() &&
                    g.Shown<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId);
         },
         {{{512, 440}, {30, 45, 75}}, {{100, 100}, {11, 13, 25}}},
         [](Game& g) {
             g.Type("Tess");
             g.PressReturn();
         }},
        {"menu",
         [](Game& g) { return g.OnMenu(); },
         {{{150, 300}, kMenuPanel}, {{680, 150}, {248, 224, 156}}, {{60, 560}, kMenuButton}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kOptionsButtonId)); }},
        {"options",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {{{400, 500}, kDialogNavy}, {{511, 482}, {110, 69, 29}}},
         [&](Game& g) {
             // A click a third of the way along the music slider.
             auto* options = g.Open<COptionsDialog>(kOptions);
             Ember::Slider* music = options->GetMusicSlider();
             g.Click(music->X() + music->Width() / 3, music->Y() + music->Height() / 2);
             g.ClickWidget(options->GetOkButton());
         }},
        {"menu-after-options",
         [](Game& g) { return g.OnMenu(); },
         {{{400, 500}, {69, 59, 94}}, {{150, 300}, kMenuPanel}},
         [&](Game& g) {
             musicSet = g.GetMusicVolume();
             g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kMoreGamesButtonId));
         }},
        {"more-games",
         [](Game& g) { return g.Shown<Ember::CMoreGamesDialog>(Ember::CMoreGamesDialog::kDialogId); },
         {{{350, 410}, {12, 24, 42}},
          {{672, 260}, {142, 94, 47}},
          {{512, 470}, {11, 17, 33}},
          {{540, 582}, {115, 72, 31}}},
         [](Game& g) {
             g.ClickWidget(
                 g.Open<Ember::CMoreGamesDialog>(Ember::CMoreGamesDialog::kDialogId)->GetBackButton());
         }},
        {"menu-after-more-games",
         [](Game& g) { return g.OnMenu(); },
         {{{350, 410}, {78, 72, 100}}, {{950, 700}, {13, 11, 22}}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }},
        {"difficulty",
         [](Game& g) {
             return g.Shown<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId);
         },
         {{{400, 370}, {23, 65, 62}}, {{400, 550}, {77, 20, 22}}, {{512, 415}, {23, 34, 59}}},
         [](Game& g) {
             g.ClickWidget(g.Open<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId)
                               ->GetCasualButton());
         }},
        {"cut-scene",
         [](Game& g) {
             return g.BoardType() == Ember::CCutSceneBoard::kBoardType && g.FramesInStep() >= 240;
         },
         {{{500, 50}, {0, 0, 0}}, {{500, 600}, {42, 77, 105}}, {{920, 540}, {222, 176, 140}}},
         [](Game& g) {
             if (auto* cut = dynamic_cast<Ember::CCutSceneBoard*>(g.GetCurrentBoardWidget()))
                 g.ClickWidget(cut->GetSkipButton());
         }},
        // The first walking scene explains itself once; a click anywhere puts the tutorial away.
        {"tutorial",
         [](Game& g) { return g.OnLevel(kCourtyard) && g.FramesInStep() >= 90; },
         {{{190, 340}, {28, 25, 31}}, {{700, 40}, {77, 100, 126}}},
         [](Game& g) { g.Click(900, 40); }},
        {"courtyard",
         [](Game& g) { return g.OnLevel(kCourtyard) && g.FramesInStep() >= 240; },
         {{{700, 40}, {133, 171, 216}}, {{40, 600}, {198, 157, 93}}, {{105, 672}, kMenuTab}},
         [](Game& g) { g.Click(520, 400); }},
        // The walking scene ignores keys: Escape leaves the player where they are.
        {"gatehouse",
         [](Game& g) { return g.OnLevel(kGatehouse) && g.FramesInStep() >= 240; },
         {{{190, 200}, {180, 210, 236}}, {{100, 560}, {100, 66, 39}}, {{105, 672}, kMenuTab}},
         [](Game& g) { g.PressEscape(); }},
        // The way back to the menu is the menu tab at the HUD's left end, clicked where it is painted.
        {"gatehouse-after-escape",
         [](Game& g) { return g.FramesInStep() >= 120; },
         {{{190, 200}, {180, 210, 236}}, {{105, 672}, kMenuTab}},
         [](Game& g) {
             if (g.OnLevel(kGatehouse) && g.NoDialog()) g.Click(105, 672);
         }},
        {"options-over-board",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {{{400, 520}, kDialogNavy}, {{190, 200}, {111, 130, 146}}, {{420, 307}, {29, 43, 71}}},
         [](Game& g) { g.ClickWidget(g.Open<COptionsDialog>(kOptions)->GetToMenuButton()); }},
        {"menu-again",
         [](Game& g) { return g.OnMenu(); },
         {{{150, 300}, kMenuPanel}, {{60, 560}, kMenuButton}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); }},
    };
    Play(first);
    ASSERT_GT(musicSet, -1.0);

    // The game again in the same home: the player is there, and so is the music volume.
    double musicFound = -1.0;
    std::u16string playerFound;
    Script second;
    second.firstNumber = first.steps.size() + 1;
    second.steps = {
        {"restart-menu",
         [](Game& g) { return g.OnMenu(); },
         {{{150, 300}, kMenuPanel}, {{60, 560}, kMenuButton}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kOptionsButtonId)); }},
        {"restart-options",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {{{400, 500}, kDialogNavy}},
         [&](Game& g) {
             musicFound = g.Open<COptionsDialog>(kOptions)->GetMusicSlider()->GetValue() * 100.0;
             if (Ember::CUserProfile* player = g.GetCurrentUser()) playerFound = player->GetName();
             KWindow::postQuitRequest();
         }},
    };
    log.clear();
    Play(second);
    EXPECT_NEAR(musicFound, musicSet, 1.0);
    EXPECT_EQ(playerFound, u"Tess") << "the player typed in";
    EXPECT_LT(musicSet, 90.0) << "the slider moved";
}

} // namespace
