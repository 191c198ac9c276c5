#pragma once
// The board of a cut scene: a picture of scene objects, black letter-box bars that slide in, a
// skip button riding down with the upper bar, and a sequence of phrases typed out under the
// picture, optionally ending with a credits roll. A click speeds the current phrase up; the skip
// button leaves the whole chain of cut scenes of the episode. A watch-mode scene has no bars or
// phrases and goes on to its next level after its wait. While one cut scene fades into the next
// the skip button is drawn above the screen fader so that it stays in view.
#include "scene/board/BaseBoard.h"
#include "scenes/CutScenePhrase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ember {

class CMyButton;

// True at start-up and while one cut scene leads into another: the skip button is drawn by the
// board above the screen fader.
extern bool gCutSceneChain;

class CCutSceneBoard : public CBaseBoard {
public:
    static constexpr int kBoardType = 4;
    static constexpr int kSkipButtonId = 1;

    explicit CCutSceneBoard(const std::string& levelPath);
    ~CCutSceneBoard() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override { MouseMove(x, y); }
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;
    int GetBoardType() const override { return kBoardType; }

    // Whether the image cursor may show: not in the first 1.5 s, nor while the mouse rests.
    bool IsCursorWanted() const;
    // Where the skip button leads: past every following cut scene of the current episode.
    std::string FindSkipTarget() const;
    // The "next_level" of a level file; empty when it cannot be read or has none.
    static std::string ReadNextLevelOf(const std::string& levelPath);
    // The phrase of a "phrases" child; the board's objects are there already, so that a head that
    // only listens can be stilled.
    static CutScenePhrase LoadPhrase(const CXmlNode& element, CCutSceneBoard* board);
    // Whether the object is still one of the board's.
    bool HasObject(const CDrawableObject* object) const;

    // State the scene shows, for the story and the tests.
    const std::vector<CutScenePhrase>& GetPhrases() const { return mPhrases; }
    int GetCurrentPhrase() const { return mCurrentPhrase; }
    float GetBarHeight() const { return mBarHeight; }
    float GetSkipButtonAlpha() const { return mSkipButtonAlpha; }
    float GetCaptionBackAlpha() const { return mCaptionBackAlpha; }
    float GetMouseIdleTime() const { return mMouseIdleTime; }
    bool IsWatchMode() const { return mWatchMode; }
    bool IsNextLevelCutScene() const { return mNextLevelIsCutScene; }
    bool HasCredits() const { return mCredits; }
    bool AreCreditsRunning() const { return mCreditsRunning; }
    float GetCreditsFade() const { return mCreditsFade; }
    float GetCreditsPosition() const { return mCreditsPosition; }
    const std::vector<std::u16string>& GetCreditLines() const { return mCreditLines; }
    CMyButton* GetSkipButton() const { return mSkipButton.get(); }

private:
    void LoadScene();
    void LoadCredits(const std::string& range);
    void RunCommand(const std::string& command);
    void PlaceSkipButton();
    void UpdatePhrases();
    // The scene has run its course towards its next level.
    void SceneEnded();
    void DrawCredits(Graphics& g);

    std::vector<CutScenePhrase> mPhrases;
    int mCurrentPhrase = 0;
    float mBarHeight = 0.0f;
    float mWaitBeforeBars = 1.0f;
    float mCaptionBackAlpha = 0.0f;
    float mWaitBeforePhrases = 0.0f;
    bool mWatchMode = false;
    bool mLinearFiltering = false;
    std::unique_ptr<CMyButton> mSkipButton;
    float mMouseIdleTime = 10.0f;
    float mSkipButtonAlpha = 0.0f;
    bool mNextLevelIsCutScene = false;
    bool mCredits = false;
    float mCreditsFade = 0.0f;
    float mCreditsPosition = 785.0f;
    bool mCreditsRunning = false;
    std::vector<std::u16string> mCreditLines;
    bool mShowSkipButton = true;
};

// Registers the cut-scene board for "cut_scene" levels in the level-type table, and lets the
// image cursor ask it whether to show.
void RegisterCutSceneBoard();

} // namespace Ember
