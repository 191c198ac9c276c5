#pragma once
// The whole game played by a script, the way a person plays it: the real program loop on the demo
// content, headless, driven by mouse and key events delivered one per frame and an injected clock.
// Each step waits for its screen, saves a screenshot into the run's output folder, checks a few
// known pixels and then acts. The run keeps every picture the game had to replace with the
// fallback image and every sound or music file it asked for that is missing, and the fixture
// fails on the game's logged complaints.
#include "game/GameApp.h"

#include "framework/AppConstants.h"
#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/CursorShell.h"
#include "game/DataPath.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/ProfileManager.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldBoard.h"
#include "kit/KFile.h"
#include "kit/KPicture.h"
#include "kit/KWindow.h"
#include "media/ImageFont.h"
#include "minigames/MinigameKinds.h"
#include "scene/GameEntry.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scenes/CloseUpDialog.h"
#include "scenes/CloseUpDialogMaker.h"
#include "scenes/CutSceneBoard.h"
#include "scenes/HOBoard.h"
#include "scenes/WalkBoard.h"
#include "scenes/shell/MainMenu.h"
#include "story/StoryReactions.h"
#include "tests/kit/ScriptedInput.h"
#include "tests/scene/DemoGameSupport.h"
#include "tests/scenes/DemoContentCopy.h"
#include "tests/scenes/SolidPoint.h"
#include "tests/scenes/TextContrast.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenetest {

struct ScreenPoint {
    int x, y;
};

struct Rgb {
    int r, g, b;
};

class ScriptedGame;

// One screen of the script: it is ready when `ready` says so; then its screenshot is saved, its
// pixels are checked and `act` runs.
struct Step {
    std::string name;
    std::function<bool(ScriptedGame&)> ready;
    std::vector<std::pair<ScreenPoint, Rgb>> pixels;
    std::function<void(ScriptedGame&)> act;
    int timeoutFrames = 3000;
};

// The script and what the run saw; it outlives the application, which the run deletes.
struct Script {
    std::vector<Step> steps;
    std::vector<std::string> failures;
    std::vector<std::string> fallbackImages;
    std::set<std::string> missingFiles;
    size_t done = 0;
    // A step waited past its time: the run ended there.
    bool gaveUp = false;
    // What the texts measured: a line per area, for a person to read.
    std::vector<std::string> contrasts;
    // The number of the first step's screenshot.
    size_t firstNumber = 1;
};

class ScriptedGame : public Ember::CGameApp {
public:
    ScriptedGame(Script& script, std::filesystem::path outDir, std::string prefix = {})
        : mScript(script), mOut(std::move(outDir)), mPrefix(std::move(prefix)) {}

    int BoardType() {
        Ember::WorldBoard* board = GetCurrentBoard();
        return board != nullptr ? board->GetBoardType() : -1;
    }
    bool OnLevel(const char* path) {
        Ember::WorldBoard* board = GetCurrentBoard();
        return board != nullptr && Ember::PathsEqual(board->GetLevelPath(), path);
    }
    int FramesInStep() const { return mFramesInStep; }
    template <class T> T* Board() { return dynamic_cast<T*>(GetCurrentBoardWidget()); }

    // Events reach the game one per frame, as a hand would make them.
    void Click(int x, int y) { mInput.Click(x, y); }
    void RightClick(int x, int y) { mInput.RightClick(x, y); }
    void MoveTo(int x, int y) { mInput.MoveTo(x, y); }
    void PressReturn() { mInput.PressReturn(); }
    void PressEscape() { mInput.PressEscape(); }
    void PressKey(SDL_Keycode key) { mInput.PressKey(key); }
    // The developer cheat key, which solves the minigame on screen in the cheat mode.
    void PressCheatKey() { mInput.PressKey(SDLK_F1); }
    // A press and release right at the point, with no move or rest before it.
    void PressAndRelease(int x, int y) { mInput.PressAndRelease(x, y); }
    // The left button held down from one frame until a later step lets it go.
    void ButtonDown(int x, int y) { mInput.ButtonDown(x, y); }
    void ButtonUp(int x, int y) { mInput.ButtonUp(x, y); }
    // The left button held from the first point through the others, a frame each, released at the
    // last.
    void Drag(const std::vector<ScreenPoint>& points) { mInput.Drag(points); }
    // The same without the rest before the press.
    void Flick(const std::vector<ScreenPoint>& points) { mInput.Flick(points); }
    // No input for that many frames.
    void Hold(int frames) { mInput.Hold(frames); }
    // Play on the main menu with the player's active level set to the path, as a saved game
    // resumes there; a player without a difficulty takes the casual one.
    void ResumeAt(const std::string& levelPath) {
        Ember::CUserProfile* user = GetCurrentUser();
        if (user == nullptr || Menu() == nullptr) return;
        if (user->GetDifficulty().empty()) {
            user->SetDifficulty("casual");
            Ember::ApplyDifficulty(user);
        }
        user->SetActiveLevel(levelPath);
        ClickWidget(Menu()->GetButton(Ember::CMainMenu::kPlayButtonId));
    }
    // Scripts that plan on random rules start the process-wide generator from a known seed.
    static void SeedRandom(uint32_t seed) { Ember::gRandom.Seed(seed); }
    void Type(const char* text) { mInput.Type(text); }
    void ClickWidget(const Ember::WidgetContainer* widget) {
        if (widget != nullptr) Click(widget->X() + widget->Width() / 2, widget->Y() + widget->Height() / 2);
    }
    // A click on a solid pixel of the scene object of that name, the one nearest its middle;
    // inside the open close-up when `inCloseUp`. False when there is no such object.
    bool ClickObject(const std::string& name, bool inCloseUp = false) {
        int offsetX = 0, offsetY = 0;
        const Ember::CDrawableObject* object = nullptr;
        if (inCloseUp) {
            auto* closeUp = Open<Ember::CCloseUpDialog>(2);
            if (closeUp == nullptr) return false;
            object = closeUp->FindObject(name);
            offsetX = closeUp->X();
            offsetY = closeUp->Y();
        } else if (auto* board = Board<Ember::CBaseBoard>()) {
            object = board->FindObject(name);
        }
        if (object == nullptr) return false;
        const auto [x, y] = SolidPoint(*object);
        Click(x + offsetX, y + offsetY);
        return true;
    }
    // The texts drawn in each area of the frame on screen stand out from what lies under them by
    // at least `least` (the frame is drawn once more without its texts to compare). An area with
    // no text in it fails too. Gives what it measured, area by area.
    std::vector<TextMeasure> ExpectReadable(const std::string& what, const std::vector<Ember::Rect>& areas,
                                            double least = 4.5) {
        KPicture with, without;
        std::vector<TextMeasure> measures;
        if (!GetWindow()->readBackBuffer(with) || !DrawWithoutText(without)) {
            mScript.failures.push_back(what + ": the frame could not be read");
            return measures;
        }
        int index = 0;
        for (const Ember::Rect& area : areas) {
            const TextMeasure m = MeasureText(with, without, area);
            measures.push_back(m);
            const std::string name = what + " #" + std::to_string(index++);
            mScript.contrasts.push_back(name + ": " + std::to_string(m.glyphs) + " glyphs, least contrast " +
                                        std::to_string(m.least));
            if (m.glyphs == 0)
                mScript.failures.push_back(name + ": no text found");
            else if (m.least < least)
                mScript.failures.push_back(name + ": a glyph stands out by " + std::to_string(m.least) +
                                           " only");
        }
        return measures;
    }
    // The frame on screen drawn again with every image font hidden; the next frame is drawn whole.
    bool DrawWithoutText(KPicture& picture) {
        Ember::ImageFont::SetGlyphsHiddenForTesting(true);
        const bool drawn = DrawAgain(picture);
        Ember::ImageFont::SetGlyphsHiddenForTesting(false);
        return drawn;
    }
    // The frame on screen drawn again as the game stands now (a caller may change what is drawn
    // around it), kept and never shown; the next frame is drawn whole.
    bool DrawAgain(KPicture& picture) {
        GetWidgetManager()->MarkAllDirty();
        mRedrawing = true;
        int lastTime = 0;
        double accumulator = 0;
        DrawApp(*GetGraphics());
        PresentFrame(lastTime, accumulator);
        mRedrawing = false;
        GetWidgetManager()->MarkAllDirty();
        picture = std::move(mRedrawn);
        return !picture.empty();
    }
    // The number of the step the script waits for now (as its screenshot is numbered) and its name.
    size_t StepNumber() const { return mScript.firstNumber + mScript.done; }
    std::string StepName() const {
        return mScript.done < mScript.steps.size() ? mScript.steps[mScript.done].name : std::string("end");
    }
    static Ember::Rect AreaOf(const Ember::WidgetContainer* widget) {
        return widget != nullptr ? Ember::Rect(widget->X(), widget->Y(), widget->Width(), widget->Height())
                                 : Ember::Rect();
    }
    // Every how many frames one is drawn while no step arrives (a recording asks for more).
    int drawInterval = 16;
    // Runs after every frame that was drawn for the screen, while the frame is still in the window.
    std::function<void(ScriptedGame&)> afterDraw;
    bool ReadFrame(KPicture& picture) { return GetWindow()->readBackBuffer(picture); }

    // A dialog of that id once its opening fade has run.
    template <class T> T* Shown(int id) { return FramesInStep() >= 40 ? Open<T>(id) : nullptr; }
    template <class T> T* Open(int id) { return dynamic_cast<T*>(GetWidgetManager()->GetDialog(id)); }
    bool NoDialog() { return GetWidgetManager()->GetDialogCount() == 0; }
    Ember::CMainMenu* Menu() { return Board<Ember::CMainMenu>(); }
    // The main menu with nothing over it, its fade-in done and its buttons faded in.
    bool OnMenu() { return Menu() != nullptr && NoDialog() && IsScreenFaderIdle() && FramesInStep() >= 60; }

    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        Ember::EmberImage* image = Ember::CGameApp::GetImage(path, fallback, hitMask);
        if (image != nullptr && image == GetFallbackImage()) mScript.fallbackImages.push_back(path);
        return image;
    }

    // Sounds are named without their extension, music by its file's whole name; the game plays
    // nothing for a name with no file, so the run looks for the file itself.
    int PlaySound(const std::string& name, bool looped, int volume, bool secondCopy) override {
        NoteMissing(name, {"", ".ogg", ".wav"});
        return Ember::CGameApp::PlaySound(name, looped, volume, secondCopy);
    }
    int PlayMusic(const std::string& path, bool looped) override {
        NoteMissing(path, {""});
        return Ember::CGameApp::PlayMusic(path, looped);
    }

protected:
    // Of the frames between the steps only every sixteenth is drawn; the screen is drawn whole where a
    // step arrives or gives up, for its screenshot and pixels. The steps wait on the game's state,
    // not on what is on screen, and software drawing is most of a long run's time. Some of the
    // game's state moves on as it draws (the fader turns idle), so frames are still drawn, only
    // fewer. So the frame's step is settled before drawing, and the frames no step looks at are
    // left undrawn.
    void DrawApp(Ember::Graphics& g) override {
        if (!mRedrawing) {
            mSettled = Settle();
            if (mSettled == Outcome::kNone && ++mUndrawnInRow < drawInterval) {
                mUndrawn = true;
                return;
            }
            // Only dirty widgets draw; after undrawn frames, the whole screen is due.
            if (mUndrawn) GetWidgetManager()->MarkAllDirty();
            mUndrawn = false;
            mUndrawnInRow = 0;
        }
        Ember::CGameApp::DrawApp(g);
    }

    // An undrawn frame has nothing new to put on screen: the offscreen frame is not composited onto
    // the window (a full-screen fill and copy in software, most of a long run's time otherwise).
    // The step still settles in FlipScreen and the clock moves on.
    void PresentFrame(int& lastTime, double& accumulator) override {
        if (!mUndrawn || mRedrawing) {
            Ember::CGameApp::PresentFrame(lastTime, accumulator);
            return;
        }
        const bool offscreen = Ember::gOffscreenEnabled;
        Ember::gOffscreenEnabled = false;
        Ember::CGameApp::PresentFrame(lastTime, accumulator);
        Ember::gOffscreenEnabled = offscreen;
    }

    void FlipScreen() override {
        if (mRedrawing) {
            // A frame drawn for measuring only: kept, never shown.
            GetWindow()->readBackBuffer(mRedrawn);
            return;
        }
        const bool drawn = !mUndrawn;
        const Outcome outcome = mSettled;
        mSettled = Outcome::kNone;
        if (outcome == Outcome::kArrived) {
            Arrive(mScript.steps[mScript.done]);
        } else if (outcome == Outcome::kGaveUp) {
            const Step& step = mScript.steps[mScript.done];
            // The screen the step gave up on, beside the steps' own.
            KPicture picture;
            if (GetWindow()->readBackBuffer(picture))
                std::ofstream(mOut / (mPrefix + "timed-out-" + step.name + ".png"), std::ios::binary)
                    << testsupport::PngBytes(picture, false, kit::PngEncoding::kFast);
            mScript.failures.push_back("the script did not reach \"" + step.name + "\" (board type " +
                                       std::to_string(BoardType()) + ")");
            mScript.done = mScript.steps.size();
            mScript.gaveUp = true;
            KWindow::postQuitRequest();
        }
        if (drawn && afterDraw) afterDraw(*this);
        if (drawn) Ember::CGameApp::FlipScreen();
    }

private:
    void NoteMissing(const std::string& path, std::initializer_list<const char*> extensions) {
        for (const char* extension : extensions)
            if (kit::FileExists(Ember::ResolveDataPath(path + extension))) return;
        mScript.missingFiles.insert(path);
    }
    static bool Near(uint32_t argb, Rgb want) {
        const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return std::abs(r - want.r) <= 8 && std::abs(g - want.g) <= 8 && std::abs(b - want.b) <= 8;
    }
    static std::string Describe(uint32_t argb) {
        return "(" + std::to_string((argb >> 16) & 0xFF) + ", " + std::to_string((argb >> 8) & 0xFF) + ", " +
               std::to_string(argb & 0xFF) + ")";
    }

    enum class Outcome { kNone, kArrived, kGaveUp };
    // One input event handed on; then whether the step is reached this frame or given up.
    Outcome Settle() {
        mInput.DeliverOne();
        if (mScript.done >= mScript.steps.size() || !mInput.Empty()) return Outcome::kNone;
        Step& step = mScript.steps[mScript.done];
        ++mFramesInStep;
        if (step.ready(*this)) return Outcome::kArrived;
        return mFramesInStep > step.timeoutFrames ? Outcome::kGaveUp : Outcome::kNone;
    }

    void Arrive(Step& step) {
        char number[8];
        std::snprintf(number, sizeof number, "%02zu-", mScript.firstNumber + mScript.done);
        KPicture picture;
        if (GetWindow()->readBackBuffer(picture))
            std::ofstream(mOut / (mPrefix + number + step.name + ".png"), std::ios::binary)
                << testsupport::PngBytes(picture, false, kit::PngEncoding::kFast);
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
    std::filesystem::path mOut;
    std::string mPrefix;
    testsupport::ScriptedInput mInput;
    int mFramesInStep = 0;
    bool mRedrawing = false;
    KPicture mRedrawn;
    Outcome mSettled = Outcome::kNone;
    bool mUndrawn = false;
    int mUndrawnInRow = 0;
};

// True while the first walk's tutorial covers the level; once it has been up a second it is put
// away by a click, one click a second.
inline bool TutorialInTheWay(ScriptedGame& g) {
    auto* walk = g.Board<Ember::CWalkBoard>();
    if (walk == nullptr) return false;
    if (walk->IsTutorialShowing()) {
        if (g.FramesInStep() % 60 == 59 && walk->GetTutorialTime() > 1.0f) g.Click(900, 40);
        return true;
    }
    return walk->GetTutorialAlpha() > 0;
}

// The story as installed, with every solved puzzle's level path written down on the way.
class SolvedPuzzleRecorder : public Ember::BoardStory {
public:
    void QuestItemTaken(const std::string& name, Ember::WorldBoard* board) override {
        story->QuestItemTaken(name, board);
    }
    void QuestEnterLevel(Ember::WorldBoard* board) override { story->QuestEnterLevel(board); }
    void QuestUpdateLevel(Ember::CBaseBoard& board) override { story->QuestUpdateLevel(board); }
    void QuestUseItemOnZone(Ember::CTransfertZone& zone, std::string itemName) override {
        story->QuestUseItemOnZone(zone, std::move(itemName));
    }
    void QuestClickZone(Ember::CTransfertZone& zone, std::string& itemName) override {
        story->QuestClickZone(zone, itemName);
    }
    void QuestCombineInScene(const std::string& zoneName, Ember::CBaseBoard& board) override {
        story->QuestCombineInScene(zoneName, board);
    }
    void QuestMinigameSolved(const std::string& levelPath) override {
        solved.push_back(levelPath);
        story->QuestMinigameSolved(levelPath);
    }
    void EraseHint(const std::string& hintName, bool persist) override {
        story->EraseHint(hintName, persist);
    }
    void SetUpCutScene(Ember::CBaseBoard& board) override { story->SetUpCutScene(board); }

    Ember::BoardStory* story = nullptr;
    std::vector<std::string> solved;
};

// The program's board kinds, story, close-up views and product name, as the program installs them,
// put back after the run; every logged line is kept; the story's solved puzzles are recorded.
class ScriptedGameTest : public ::testing::Test {
protected:
    explicit ScriptedGameTest(std::string outName) : out(testsupport::RunOutputPath(outName)) {}

    void SetUp() override {
        mHO = Ember::RegisterBoardKind(0, {});
        mWalk = Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, {});
        mCut = Ember::RegisterBoardKind(Ember::CCutSceneBoard::kBoardType, {});
        mCursor = Ember::SetCursorShell(nullptr);
        mStory = Ember::SetBoardStory(nullptr);
        Ember::RegisterHOBoard();
        Ember::RegisterWalkBoard();
        Ember::InstallStory();
        solvedPuzzles.story = &Ember::GetBoardStory();
        Ember::SetBoardStory(&solvedPuzzles);
        Ember::RegisterCutSceneBoard();
        for (const Ember::MinigameKind& kind : Ember::GetMinigameKinds())
            mMinigames.emplace_back(kind.type, Ember::RegisterBoardKind(kind.type, {}));
        Ember::RegisterMinigameBoards();
        mCloseUps = std::make_unique<Ember::CloseUpDialogMaker>(&Ember::GetSceneDialogs());
        mPreviousDialogs = Ember::SetSceneDialogs(mCloseUps.get());
        mProductName = Ember::gProductName;
        Ember::gProductName = u"Kaldoran";
        mPreviousLog = Ember::SetLogCapture([this](const std::string& line) { log.push_back(line); });
        // ctest runs the tests of one fixture side by side: each keeps its screenshots in a folder
        // of its own, or one test's clean-up would pull the files from under another.
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) out /= test->name();
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
    }
    void TearDown() override {
        Ember::SetLogCapture(std::move(mPreviousLog));
        Ember::gProductName = mProductName;
        Ember::SetSceneDialogs(mPreviousDialogs);
        Ember::SetBoardStory(mStory);
        Ember::SetCursorShell(mCursor);
        for (auto& [type, factory] : mMinigames)
            Ember::RegisterBoardKind(type, std::move(factory));
        Ember::RegisterBoardKind(Ember::CCutSceneBoard::kBoardType, std::move(mCut));
        Ember::RegisterBoardKind(Ember::CWalkBoard::kBoardType, std::move(mWalk));
        Ember::RegisterBoardKind(0, std::move(mHO));
    }

    // Plays the script to its end and reports what went wrong on the way.
    void Play(Script& script, const std::string& prefix = {}) {
        auto game = std::make_unique<ScriptedGame>(script, out, prefix);
        game->afterDraw = watchFrames;
        EXPECT_EQ(Ember::RunGame(std::move(game)), 0);
        EXPECT_EQ(script.done, script.steps.size()) << "steps reached";
        for (const std::string& failure : script.failures)
            ADD_FAILURE() << failure;
        for (const std::string& line : script.contrasts)
            std::printf("text contrast: %s\n", line.c_str());
        for (const std::string& path : script.fallbackImages)
            ADD_FAILURE() << "no picture for " << path;
        for (const std::string& path : script.missingFiles)
            ADD_FAILURE() << "no file for " << path;
        // The game's complaints: a board kind or a level it cannot show, a data path refused, an
        // animation, emitter, font, icon, picture, sound or level file it cannot find or load.
        std::set<std::string> complaints;
        for (const std::string& line : log)
            for (const char* word : {"No board", "ERROR", "WARNING", "Warning", "Error", "not found",
                                     "failed", "missing", "no emitter", "no icon"})
                if (line.find(word) != std::string::npos) complaints.insert(line);
        for (const std::string& line : complaints)
            ADD_FAILURE() << "logged: " << line;
    }

    // New game opens the demo from here on: the run plays a copy of the tree made for it.
    void OpenTheDemoOnNewGame() {
        demoContent = std::make_unique<DemoContentCopy>();
        run.UseDataRoot(demoContent->root());
    }

    DemoGameRun run;
    std::unique_ptr<DemoContentCopy> demoContent; // after `run`, which puts the data root back
    SolvedPuzzleRecorder solvedPuzzles;
    // Kept after the run for a person to look at.
    std::filesystem::path out;
    // Looks at every frame drawn for the screen, in every sitting; empty for none.
    std::function<void(ScriptedGame&)> watchFrames;
    std::vector<std::string> log;

private:
    Ember::BoardFactory mHO, mWalk, mCut;
    std::vector<std::pair<int, Ember::BoardFactory>> mMinigames;
    Ember::CursorShell* mCursor = nullptr;
    Ember::BoardStory* mStory = nullptr;
    std::unique_ptr<Ember::CloseUpDialogMaker> mCloseUps;
    Ember::SceneDialogs* mPreviousDialogs = nullptr;
    std::u16string mProductName;
    Ember::LogCapture mPreviousLog;
};

} // namespace scenetest
