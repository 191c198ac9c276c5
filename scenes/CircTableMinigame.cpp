/*
 * Runs a puzzle of up to nine digit tiles on a 3 by 3 table, where each arrow shifts a row or
 * column by one cell and a tile pushed off one edge returns at the opposite one. The pattern is
 * whole when each tile's digit matches its row; columns do not matter. ButtonDepress gives the
 * tiles target cells, and MovePieces slides them there over the following updates, wraps them and
 * tests the pattern. Once mSolved is set, Update waits a moment, reports to the story and closes.
 * Close and the destructor make that report if the wait is cut short, and mReactionDone prevents a
 * second one.
 */
#include "scenes/CircTableMinigame.h"

#include "framework/ButtonWidget.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Device_WRAP.h"

#include <cmath>

namespace Ember {

namespace {

constexpr const char* kArt = "images/ep_4/circ_table_minigame/";
constexpr const char* kSkipFlag = "time_to_skip_circtable_ep5";
// The clipped square runs from 90 to 410 on both axes. It holds the cell centres, 148 to 350, and
// cuts off tiles on their way to centres outside it, such as 48 or 448.
constexpr int kTableClip = 90;
constexpr int kTableSize = 320;
constexpr float kHighlightStep = 0.01f;
// The help line's words: what the table wants, once it has opened, and that the pattern is whole.
constexpr int kWantedText = 8333;
constexpr int kSolvedText = 8334;

struct ArrowButton {
    const char* stem;
    int x, y;
    // The line it shifts (-1 for any) and the step.
    int column, row, columnStep, rowStep;
};

// An arrow's button id is its index here plus one. The second entry, for example, has id 2 and
// moves row 1 one cell to the left, whatever the column.
const ArrowButton kArrows[6] = {
    {"button_down", 320, 53, 2, -1, 0, 1},   {"button_left", 400, 235, -1, 1, -1, 0},
    {"button_left", 400, 330, -1, 2, -1, 0}, {"button_up", 220, 408, 1, -1, 0, -1},
    {"button_up", 120, 408, 0, -1, 0, -1},   {"button_right", 45, 120, -1, 0, 1, 0},
};

EmberImage* Image(const std::string& path) {
    return GetWorldHost().GetImage(path, false, false);
}

// The digit a tile shows by its name, 0 for none.
int DigitOf(const CDrawableObject& object) {
    const std::string& name = object.GetName();
    for (int digit = 1; digit <= 3; ++digit)
        if (name.find("digit_" + std::to_string(digit)) != std::string::npos) return digit;
    return 0;
}

// The tile shows the digit its row asks for.
bool InItsRow(const CDrawableObject& object, int row) {
    // Rows count from 0 and digits from 1, so row 1 asks for "digit_2".
    return object.GetName().find("digit_" + std::to_string(row + 1)) != std::string::npos;
}

// One shift moves a tile by a single cell, so -1 and 3 are the only values outside the table: -1
// becomes 2 and 3 becomes 0.
int Wrap(int cell) {
    return cell == -1 ? 2 : cell == 3 ? 0 : cell;
}

} // namespace

CCircTableMinigame::CCircTableMinigame(const std::string& levelXml) : CCloseUpDialog(kDialogId, levelXml) {
    LoadScene();
    MakeButtons(kSkipId, kCloseId);
    mDigitsOverlay = Image(std::string(kArt) + "over_digits");
    for (size_t i = 0; i < mArrowButtons.size(); ++i) {
        auto button = std::make_unique<ButtonWidget>(static_cast<int>(i + 1), this);
        const std::string stem = std::string(kArt) + kArrows[i].stem;
        button->mButtonImage = Image(stem);
        button->mOverImage = Image(stem + "_over");
        button->mDownImage = Image(stem + "_clicked");
        mArrowButtons[i] = std::move(button);
    }
    // The tiles are searched among the loaded objects, so this must come after LoadScene.
    FindPieces();
    // 300 * 0.01 = 3 is more than the whole alpha range, so tiles already in their rows are fully
    // lit from the first picture instead of fading in.
    UpdatePieceHighlights(300.0f);
    if (CUserProfile* profile = Profile()) {
        const std::string left = profile->GetFlag(kSkipFlag);
        if (!left.empty()) mSkipCountdown = static_cast<float>(TextToInt(left));
    }
}

CCircTableMinigame::~CCircTableMinigame() {
    mHoveredObject = nullptr;
    // This covers a dialog destroyed during the wait after the solution, before Update or Close
    // could report it.
    if (mSolved && !mReactionDone) {
        ReactToSolution();
        mReactedOnClose = true;
    }
    // The countdown is saved for an unsolved table, and also when the report was made on closing.
    // After the normal ending from Update the flag is left as it was.
    if (CUserProfile* profile = Profile(); profile != nullptr && (!mSolved || mReactedOnClose))
        profile->SetFlag(kSkipFlag, std::to_string(static_cast<int>(mSkipCountdown)));
}

void CCircTableMinigame::LoadScene() {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(mLevelXml);
    if (!root) return;
    if (const CXmlAttribute* background = root->FindAttribute("background"))
        LoadObjects(background->value, false);
}

// Each cell takes the object nearest its centre, provided its name contains "digit"; otherwise the
// cell gets no piece. The tile is snapped to the exact centre, since later slides are measured
// between centres. It is marked as drawn by this dialog, which paints it inside the table's clip,
// and is taken out of hit testing.
void CCircTableMinigame::FindPieces() {
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const CVector2 centre = GetCellCentre(column, row);
            CDrawableObject* object = FindNearestObject(centre.x, centre.y);
            if (object == nullptr || object->GetName().find("digit") == std::string::npos) continue;
            object->SetDrawnByOwner(true);
            object->SetHitTestable(false);
            object->SetPosition(centre.x, centre.y);
            CircTablePiece piece;
            piece.object = object;
            piece.column = piece.targetColumn = column;
            piece.row = piece.targetRow = row;
            piece.overlay = Image(std::string(kArt) + object->GetName() + "_on_right_place");
            mPieces.push_back(piece);
        }
    }
}

// Cells are 100 apart: column 2, row 1 gives (348, 250). Cells outside the table work too, and the
// slides rely on it: column -1 gives x = 48.
CVector2 CCircTableMinigame::GetCellCentre(int column, int row) {
    return {static_cast<float>(column) * 100.0f + 148.0f, static_cast<float>(row) * 100.0f + 150.0f};
}

CDrawableObject* CCircTableMinigame::FindNearestObject(float x, float y) const {
    CDrawableObject* best = nullptr;
    // An object this far away or farther is never chosen, and an empty list gives null.
    float bestDistance = 100000.0f;
    for (const auto& object : mObjects) {
        const CVector2 position = object->GetPosition();
        const float distance =
            std::sqrt((position.x - x) * (position.x - x) + (position.y - y) * (position.y - y));
        if (distance < bestDistance) {
            best = object.get();
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Widget operations

std::vector<Widget*> CCircTableMinigame::AllButtons() const {
    // The pointers are borrowed; the dialog keeps ownership of the buttons.
    std::vector<Widget*> buttons;
    for (const auto& arrow : mArrowButtons)
        buttons.push_back(arrow.get());
    buttons.push_back(mSkipButton.get());
    buttons.push_back(mCloseButton.get());
    return buttons;
}

void CCircTableMinigame::ShowButtons(bool visible) {
    for (Widget* button : AllButtons())
        button->SetVisible(visible);
}

void CCircTableMinigame::AddedToManager(WidgetManager* manager) {
    CCloseUpDialog::AddedToManager(manager);
    for (Widget* button : AllButtons())
        manager->AddWidget(button);
}

void CCircTableMinigame::RemovedFromManager(WidgetManager* manager) {
    CCloseUpDialog::RemovedFromManager(manager);
    // The manager holds plain pointers to buttons that this dialog owns, so they must be taken out
    // before the dialog is destroyed.
    for (Widget* button : AllButtons())
        manager->RemoveWidget(button);
}

void CCircTableMinigame::Resize(int x, int y, int width, int height) {
    CCloseUpDialog::Resize(x, y, width, height);
    for (size_t i = 0; i < mArrowButtons.size(); ++i) {
        ButtonWidget& button = *mArrowButtons[i];
        const GraphicsImage* image = button.mButtonImage;
        // An arrow without an image gets a zero size. With the dialog at x = 100, the first arrow
        // stands at 100 + 320 = 420.
        button.Resize(x + kArrows[i].x, y + kArrows[i].y, image != nullptr ? image->GetWidth() : 0,
                      image != nullptr ? image->GetHeight() : 0);
    }
    PlaceButtons();
    // The snapshot comes last because it includes the buttons, which must already be in place.
    TakeSnapshot();
}

void CCircTableMinigame::MouseMove(int x, int y) {
    mHoveredObject = GetObjectAt(x, y);
}

CDrawableObject* CCircTableMinigame::GetObjectAt(int x, int y) const {
    return TopmostObjectAt(x, y, false);
}

void CCircTableMinigame::KeyDown(int keyCode) {
    // Only the solved mark is set; the tiles stay where they are, and Update then takes the usual
    // path to the end.
    if (gCheatMode && keyCode == K_VK_F1) mSolved = true;
}

void CCircTableMinigame::Close(float) {
    if (mClosing) return;
    // Closing during the wait after the solution still reports it. When Update calls this the
    // report is already made, so mReactedOnClose stays false.
    if (mSolved && !mReactionDone) {
        ReactToSolution();
        mReactedOnClose = true;
    }
    StartClosingFade();
}

void CCircTableMinigame::Say(int textId) {
    if (CBaseBoard* board = CurrentBoard()) board->ShowHelpTextById(textId, 0.0f);
}

void CCircTableMinigame::ReactToSolution() {
    // The mark is set before the story is called, so a Close reached from that call would not
    // report again.
    mReactionDone = true;
    GetBoardStory().QuestMinigameSolved(mLevelXml);
}

// ---- Update

void CCircTableMinigame::Update() {
    if (!UpdateWidgetAndHasFocus()) return;
    if (mFadeTime < kFadeTime)
        StepFade();
    else
        ShowButtons(true);
    for (const auto& object : mObjects)
        object->Update(object.get() == mHoveredObject);
    MovePieces();
    // Highlights change only after the opening fade, by 3 * 0.01 = 0.03 per update, so a full
    // change takes about 34 updates.
    if (mFadeTime >= kFadeTime) UpdatePieceHighlights(3.0f);
    if (mFadeTime >= kFadeTime && !mToldWhatItWants) {
        mToldWhatItWants = true;
        // A table solved before the opening fade ends skips this text, and the solved text below
        // is said instead.
        if (!mSolved) Say(kWantedText);
    }
    if (mSolved && !mToldSolved) {
        mToldSolved = true;
        Say(kSolvedText);
    }
    if (mSolved) {
        if (!mClosing) {
            mSolvedTime += gFrameTime;
            // The wait leaves the finished pattern on view. The report goes before Close, which
            // would otherwise make it itself and set mReactedOnClose.
            if (mSolvedTime > kSolvedDelay) {
                ReactToSolution();
                Close(0.0f);
            }
        }
        return;
    }
    if (mClosing) return;
    StepSkipCountdown();
}

void CCircTableMinigame::MovePieces() {
    for (CircTablePiece& piece : mPieces) {
        // A tile whose cell equals its target is at rest.
        if (piece.column == piece.targetColumn && piece.row == piece.targetRow) continue;
        CVector2 point = piece.object->GetPosition();
        const CVector2 target = GetCellCentre(piece.targetColumn, piece.targetRow);
        if (MovePointTowards(&point, target.x, target.y, kTileSpeed)) {
            // The target is wrapped only on arrival, because DrawPieces reads -1 and 3 as the sign
            // of a tile crossing an edge. A tile leaving column 0 slides from x = 148 to 48, then
            // becomes column 2 and jumps to x = 348, where its second copy was coming in.
            piece.column = piece.targetColumn = Wrap(piece.targetColumn);
            piece.row = piece.targetRow = Wrap(piece.targetRow);
            point = GetCellCentre(piece.column, piece.row);
            if (IsSolved()) mSolved = true;
        }
        piece.object->SetPosition(point.x, point.y);
    }
}

bool CCircTableMinigame::AllPiecesAtRest() const {
    for (const CircTablePiece& piece : mPieces)
        if (piece.column != piece.targetColumn || piece.row != piece.targetRow) return false;
    return true;
}

bool CCircTableMinigame::IsSolved() const {
    for (const CircTablePiece& piece : mPieces)
        if (!InItsRow(*piece.object, piece.row)) return false;
    return true;
}

void CCircTableMinigame::UpdatePieceHighlights(float speed) {
    for (CircTablePiece& piece : mPieces) {
        // A sliding tile keeps its last verdict, so its highlight changes direction only when it
        // has arrived.
        if (piece.column == piece.targetColumn && piece.row == piece.targetRow)
            piece.onRightPlace = InItsRow(*piece.object, piece.row);
        piece.overlayAlpha += piece.onRightPlace ? speed * kHighlightStep : -speed * kHighlightStep;
        piece.overlayAlpha = Clamp(piece.overlayAlpha, 0.0f, 1.0f);
    }
}

// ---- Buttons

void CCircTableMinigame::ButtonDepress(int id) {
    PlayOnce("sounds/game_sounds/button_click");
    if (id == kCloseId) {
        Close(0.0f);
        return;
    }
    // After the solution only the close button still acts, so the arrows cannot break the pattern
    // during the wait.
    if (mSolved) return;
    if (id >= 1 && id <= 6) {
        // A second shift during a slide could push a target to -2, which neither Wrap nor the edge
        // copies in DrawPieces handle.
        if (!AllPiecesAtRest()) return;
        const ArrowButton& arrow = kArrows[id - 1];
        ShiftLine(arrow.column, arrow.row, arrow.columnStep, arrow.rowStep);
    } else if (id == kSkipId) {
        mSolved = true;
        LayOutSolved();
    }
}

void CCircTableMinigame::ShiftLine(int column, int row, int columnStep, int rowStep) {
    PlayOnce(RandomInt(100) < 50 ? "sounds/ep_4/circ_table_minigame/move_1"
                                 : "sounds/ep_4/circ_table_minigame/move_2");
    // Only targets change here, while column and row keep the old cell until MovePieces arrives.
    // In a row shift the row test selects the tiles and the column test is switched off by -1, and
    // the other way round for a column.
    for (CircTablePiece& piece : mPieces) {
        if ((column != -1 && piece.column != column) || (row != -1 && piece.row != row)) continue;
        piece.targetColumn += columnStep;
        piece.targetRow += rowStep;
    }
}

// Tiles fill their digit's row from the left in list order: the second tile with digit 2 goes to
// column 1, row 1. Cell and target are set together, which also ends any slide in progress. Tiles
// without a digit stay put.
void CCircTableMinigame::LayOutSolved() {
    int placed[3] = {0, 0, 0};
    for (CircTablePiece& piece : mPieces) {
        const int digit = DigitOf(*piece.object);
        if (digit == 0) continue;
        int& column = placed[digit - 1];
        piece.column = piece.targetColumn = column;
        piece.row = piece.targetRow = digit - 1;
        const CVector2 centre = GetCellCentre(piece.column, piece.row);
        piece.object->SetPosition(centre.x, centre.y);
        ++column;
    }
}

// ---- Drawing

void CCircTableMinigame::DrawPieceHighlight(Graphics& g, size_t index) {
    const CircTablePiece& piece = mPieces[index];
    if (piece.overlay == nullptr || piece.overlayAlpha == 0.0f) return;
    g.SetColorizeImages(true);
    // The alpha is scaled to a byte, so 0.5 gives 127. Colorizing is switched off again below so
    // that the tint does not reach the next tile.
    g.SetColor(Color{255, 255, 255, static_cast<int>(piece.overlayAlpha * 255.0f)});
    Transform transform;
    const CVector2 position = piece.object->GetPosition();
    transform.Translate(position.x, position.y);
    g.DrawImageTransform(piece.overlay, transform, 0.0f, 0.0f);
    g.SetColorizeImages(false);
}

void CCircTableMinigame::DrawPieces(Graphics& g, bool withWrapCopies) {
    for (size_t i = 0; i < mPieces.size(); ++i) {
        CircTablePiece& piece = mPieces[i];
        piece.object->DrawNow(g);
        DrawPieceHighlight(g, i);
        if (!withWrapCopies) continue;
        // The tile leaving the table at one edge is seen entering at the other.
        float dx = 0.0f, dy = 0.0f;
        const float width = static_cast<float>(piece.object->GetCellWidth());
        const float height = static_cast<float>(piece.object->GetCellHeight());
        // The copy sits three tile widths or heights away. With tiles 100 wide, one sliding from x
        // = 148 to 48 has its copy going from 448 to 348, the centre of column 2.
        if (piece.targetColumn == -1)
            dx = 3.0f * width;
        else if (piece.targetColumn == 3)
            dx = -3.0f * width;
        else if (piece.targetRow == -1)
            dy = 3.0f * height;
        else if (piece.targetRow == 3)
            dy = -3.0f * height;
        else
            continue;
        const CVector2 position = piece.object->GetPosition();
        piece.object->SetPosition(position.x + dx, position.y + dy);
        piece.object->DrawNow(g);
        DrawPieceHighlight(g, i);
        // The true position is put back, since MovePieces continues the slide from it on the next
        // update.
        piece.object->SetPosition(position.x, position.y);
    }
}

void CCircTableMinigame::Draw(Graphics& g) {
    MP_Device_WRAP::GraphicsScope particles(g);
    if (mFadeTime < kFadeTime) {
        DrawSnapshotFade(g);
        // The snapshot shows the buttons already, so the live ones stay hidden until the fade is
        // over.
        ShowButtons(false);
        return;
    }
    DeferOverlay(0);
    DrawObjectLayers(g);
    const Rect clip = g.GetClipRect();
    g.SetClipRect(kTableClip, kTableClip, kTableSize, kTableSize);
    DrawPieces(g, true);
    // The saved clip returns before the overlay and frame are drawn, as both are placed from the
    // dialog's corner, outside the table square.
    g.clipRect = clip;
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    if (mDigitsOverlay != nullptr) g.DrawImage(mDigitsOverlay, 0, 0);
    if (mFrameImage != nullptr) g.DrawImage(mFrameImage, 0, 0);
    DrawSkipBack(g, false);
    ShowButtons(true);
}

void CCircTableMinigame::RenderSnapshot(Graphics& g) {
    DrawObjectLayers(g);
    // The snapshot is drawn without edge copies and without the table's clip.
    DrawPieces(g, false);
    // The highlights leave their own alpha in the colour, so the state is reset before the
    // remaining images.
    g.SetColor(Color{255, 255, 255, 255});
    g.SetColorizeImages(false);
    g.SetImageFiltering(false);
    g.SetDrawMode(DRAWMODE_NORMAL);
    if (mDigitsOverlay != nullptr) g.DrawImage(mDigitsOverlay, 0, 0);
    if (mFrameImage != nullptr) g.DrawImage(mFrameImage, 0, 0);
    DrawSkipBack(g, false);
    for (Widget* button : AllButtons()) {
        // Draw hides the buttons during fades, so each is made visible before it is painted into
        // the snapshot.
        button->SetVisible(true);
        DrawButtonInto(g, *button);
    }
}

void CCircTableMinigame::DrawOverlay(Graphics& g) {
    DrawSkipButtonOverlay(g);
}

} // namespace Ember
