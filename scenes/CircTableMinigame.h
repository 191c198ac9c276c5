#pragma once
// The round table: a close-up puzzle of nine digit tiles in three rows and three columns. Six
// arrow buttons beside the table shift one row or one column by one cell, and the tile pushed
// off one edge comes back in at the other. It is solved when the top row holds the ones, the
// middle row the twos and the bottom row the threes; two seconds later the story reacts and the
// table closes. A skip button becomes usable after a countdown and lays the tiles out solved.
// Only the countdown outlives the dialog; the tiles start every opening as the scene lays them.
#include "scenes/CloseUpDialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ember {

class ButtonWidget;
class GraphicsImage;

// One tile of the table: where it stands and where it slides to.
struct CircTablePiece {
    CDrawableObject* object = nullptr; // owned by the object list
    int column = 0;
    int row = 0;
    // Equal to column and row at rest; -1 or 3 while it slides off an edge.
    int targetColumn = 0;
    int targetRow = 0;
    // It rests in the row of its digit.
    bool onRightPlace = false;
    EmberImage* overlay = nullptr;
    // How strongly the overlay is drawn, 0 to 1.
    float overlayAlpha = 0.0f;
};

class CCircTableMinigame : public CCloseUpDialog {
public:
    static constexpr int kDialogId = 6;
    static constexpr int kSkipId = 7;
    static constexpr int kCloseId = 8;
    // Pixels a sliding tile moves per update.
    static constexpr float kTileSpeed = 3.0f;
    // Seconds between the solution and the story's reaction.
    static constexpr float kSolvedDelay = 2.0f;

    explicit CCircTableMinigame(const std::string& levelXml);
    ~CCircTableMinigame() override;

    // Widget operations.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void DrawOverlay(Graphics& g) override;
    void KeyDown(int keyCode) override;
    void MouseMove(int x, int y) override;
    // The table is played with its buttons: a click on it does nothing.
    void MouseDown(int x, int y, int clickCount) override {}
    void ButtonDepress(int id) override;

    // Starts the closing fade; a solution whose reaction has not run yet gets it first.
    void Close(float delaySeconds) override;

    // The centre of a cell of the table, in dialog coordinates.
    static CVector2 GetCellCentre(int column, int row);
    // The object nearest to the point; the earlier one on a tie; null without objects.
    CDrawableObject* FindNearestObject(float x, float y) const;
    // The topmost object under the dialog point; the tiles cannot be hit.
    CDrawableObject* GetObjectAt(int x, int y) const;
    bool AllPiecesAtRest() const;
    // Every tile rests in the row of its digit.
    bool IsSolved() const;
    // Every tile of the line (a column or a row; -1 for any) moves its target by the steps.
    void ShiftLine(int column, int row, int columnStep, int rowStep);
    // Tiles slide towards their targets; one arriving past an edge is placed at the other end.
    void MovePieces();
    // Overlays fade towards full strength for tiles in their row, towards none for the others.
    void UpdatePieceHighlights(float speed);

    // State, for the boards and the tests.
    const std::vector<CircTablePiece>& GetPieces() const { return mPieces; }
    bool IsSolvedState() const { return mSolved; }
    float GetSolvedTime() const { return mSolvedTime; }
    ButtonWidget* GetArrowButton(int id) const { return mArrowButtons[static_cast<size_t>(id - 1)].get(); }
    CDrawableObject* GetHoveredObject() const { return mHoveredObject; }

protected:
    void RenderSnapshot(Graphics& g) override;

private:
    void LoadScene();
    void FindPieces();
    // The tiles put in order at once, each digit's in list order into its row from the left.
    void LayOutSolved();
    // The story's reaction to the solution, once.
    void ReactToSolution();
    // The game text on the help line of the board below.
    void Say(int textId);
    void DrawPieceHighlight(Graphics& g, size_t index);
    void DrawPieces(Graphics& g, bool withWrapCopies);
    // The eight buttons in the order they are registered: arrows 1 to 6, skip, close.
    std::vector<Widget*> AllButtons() const;
    void ShowButtons(bool visible);

    CDrawableObject* mHoveredObject = nullptr;
    EmberImage* mDigitsOverlay = nullptr;
    std::array<std::unique_ptr<ButtonWidget>, 6> mArrowButtons;
    std::vector<CircTablePiece> mPieces;
    bool mSolved = false;
    float mSolvedTime = 0.0f;
    bool mReactionDone = false;
    // The reaction ran because the table closed before the delay was over.
    bool mReactedOnClose = false;
    // The help line has told what the table wants (once it opened) and that it is done.
    bool mToldWhatItWants = false;
    bool mToldSolved = false;
};

} // namespace Ember
