/*
 * Shows a screen of scene objects taken from level files and opens an object's link on a press.
 * mFadeTime is the one clock for both opening and closing: Update advances it, and while it is
 * below gDialogFadeTime Draw paints a snapshot of the screen instead of the live objects. Close
 * takes a fresh snapshot and restarts the clock, and Update removes the dialog from its manager
 * when that second run ends. Mouse moves and a timed recheck both go through ObjectAt to set
 * mHoveredObject, which Update hands to the objects and uses for the cursor.
 */
#include "scenes/shell/MoreGamesDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DialogFade.h"
#include "game/GameGlobals.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/OptionsDialog.h"
#include "game/SystemShell.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Device_WRAP.h"

namespace Ember {

namespace {

constexpr int kLowestLayer = -255;
constexpr int kHighestLayer = 254;
constexpr int kHandCursor = 9;
constexpr int kDisabledCursor = 1;
// The hovered object is looked up again at this interval, so it follows a change of the screen
// even while the mouse stands still.
constexpr float kHoverRecheckSeconds = 0.5f;

const DialogButtonImages kBackImages = {"images/interface/more_games/button_back",
                                        "images/interface/more_games/button_back_over",
                                        "images/interface/more_games/button_back_down"};

} // namespace

CMoreGamesDialog::CMoreGamesDialog(const std::string& descriptionPath, int unused)
    : Dialog(nullptr, nullptr, kDialogId, false, u"", u"", u"", -1), mDescriptionPath(descriptionPath) {
    mBackButton = MakeDialogButton(kBackButtonId, 6, this, kBackImages);
    ReadObjects();
}

// Defined here because deleting through the unique_ptr members needs the complete button and
// object types.
CMoreGamesDialog::~CMoreGamesDialog() = default;

// Takes two files: the "background" attribute of the description names the list that holds the
// objects. If either cannot be read the dialog simply has no objects, and its back button still
// works.
void CMoreGamesDialog::ReadObjects() {
    std::unique_ptr<CXmlNode> description = LoadLevelFile(mDescriptionPath);
    const CXmlAttribute* background = description ? description->FindAttribute("background") : nullptr;
    if (background == nullptr) return;
    std::unique_ptr<CXmlNode> list = LoadLevelFile(background->value);
    if (!list) return;
    for (unsigned i = 0; i < list->GetChildCount(); ++i) {
        const CXmlNode* element = list->ChildAt(static_cast<int>(i));
        if (element->GetName() != "Object") continue;
        auto object = std::make_unique<CDrawableObject>("");
        object->LoadFromXml(*element);
        object->Update(false);
        mObjects.push_back(std::move(object));
    }
}

void CMoreGamesDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    // The back button is a separate widget of the manager, so it has to be added and removed
    // together with the dialog.
    AddWidgets(manager, {mBackButton.get()});
}

void CMoreGamesDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    RemoveWidgets(manager, {mBackButton.get()});
}

void CMoreGamesDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    // The button is placed before the snapshot is rendered, because RenderSnapshot reads its
    // position. With y 100 and height 400 it gets y 435.
    CentreButton(mBackButton.get(), x, width, y + height - 65);
    mSnapshot.Remake(width, height);
    RenderSnapshot();
}

void CMoreGamesDialog::Close(float delay) {
    if (mClosing) return;
    // A delay just starts the countdown in Update, which calls back with 0; a later delay replaces
    // the one still running.
    if (delay != 0.0f) {
        mCloseDelay = delay;
        return;
    }
    mSnapshot.Remake(mWidth, mHeight);
    RenderSnapshot();
    mClosing = true;
    mFadeTime = 0.0f;
}

bool CMoreGamesDialog::IsScreenBusy() {
    CBaseBoard* board = CurrentBoard();
    if (board != nullptr && board->IsInputBlocked()) return true;
    WidgetManager* manager = GetManager();
    return manager != nullptr && manager->GetDialog(COptionsDialog::kDialogId) != nullptr;
}

CDrawableObject* CMoreGamesDialog::ObjectAt(int x, int y) {
    if (x < 0 || y < 0 || x > mWidth || y > mHeight || IsScreenBusy()) return nullptr;
    CDrawableObject* found = nullptr;
    int bestLayer = kLowestLayer;
    // Walks the list backwards with a strict comparison, so of two hit objects on one layer the
    // later one wins, which is also the one DrawObjects paints on top.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        CDrawableObject* object = it->get();
        if (object->GetRenderQueue() > bestLayer && object->HitTest(x, y, false)) {
            found = object;
            bestLayer = object->GetRenderQueue();
        }
    }
    return found;
}

void CMoreGamesDialog::DrawObjects(Graphics& g) {
    MP_Device_WRAP::GraphicsScope scope(g);
    for (int layer = kLowestLayer; layer <= kHighestLayer; ++layer)
        for (const auto& object : mObjects)
            object->Draw(g, layer, 1.0f);
}

void CMoreGamesDialog::RenderSnapshot() {
    Graphics* g = mSnapshot.Begin();
    if (g == nullptr) return;
    DrawObjects(*g);
    g->SetDrawMode(DRAWMODE_NORMAL);
    // The snapshot's origin is the dialog's corner while the button's position is not relative to
    // it. A dialog at x 100 with its button at x 340 shifts the drawing by 240, and the shift is
    // undone afterwards.
    g->Translate(mBackButton->X() - mX, mBackButton->Y() - mY);
    mBackButton->Draw(*g);
    g->Translate(mX - mBackButton->X(), mY - mBackButton->Y());
    mSnapshot.End();
}

void CMoreGamesDialog::Update() {
    Widget::Update();
    MarkDirty();
    // Without focus both the close countdown and the fade stand still.
    if (gEmberAppBase == nullptr || !gEmberAppBase->HasFocus()) return;
    if (mCloseDelay > 0.0f) {
        mCloseDelay -= gFrameTime;
        if (mCloseDelay <= 0.0f) {
            Close(0.0f);
            return;
        }
    }
    if (mFadeTime < gDialogFadeTime) {
        mFadeTime += gFrameTime;
        if (mClosing && mFadeTime >= gDialogFadeTime) {
            WidgetManager* manager = GetManager();
            if (manager != nullptr) {
                manager->KillDialogWidget(this);
                if (CBaseBoard* board = CurrentBoard()) manager->SetFocus(board);
            }
            // Nothing more may run on a dialog that was just taken out of its manager. An opening
            // fade does not return here, so its objects keep animating.
            return;
        }
    }
    for (const auto& object : mObjects)
        object->Update(object.get() == mHoveredObject);
    mHoverRecheckTime += gFrameTime;
    if (mHoverRecheckTime > kHoverRecheckSeconds) {
        mHoverRecheckTime = 0.0f;
        mHoveredObject = ObjectAt(gLastMouseX - mX, gLastMouseY - mY);
    }
    if (mHoveredObject != nullptr &&
        (mHoveredObject->HasOpenedImage() || mHoveredObject->HasOpenedAnimation()))
        GetBoardShell().SetCursorKind(kHandCursor);
    CBaseBoard* board = CurrentBoard();
    // Tested after the hand cursor is chosen, so that the disabled cursor wins while input is
    // blocked.
    if (board != nullptr && board->IsInputBlocked()) {
        mHoveredObject = nullptr;
        GetBoardShell().SetCursorKind(kDisabledCursor);
    }
}

void CMoreGamesDialog::Draw(Graphics& g) {
    MP_Device_WRAP::GraphicsScope scope(g);
    if (mFadeTime < gDialogFadeTime) {
        // Rendered anew each frame of the fade so that the picture keeps up with the moving
        // objects. The button's own widget is hidden meanwhile, or it would stand at full size
        // over the scaled picture.
        RenderSnapshot();
        g.SetDrawMode(DRAWMODE_NORMAL);
        mSnapshot.DrawFading(g, mFadeTime, gDialogFadeTime, mClosing);
        mBackButton->SetVisible(false);
        return;
    }
    mBackButton->SetVisible(true);
    DrawObjects(g);
}

void CMoreGamesDialog::MouseMove(int x, int y) {
    mHoverRecheckTime = 0.0f;
    mHoveredObject = ObjectAt(x, y);
}

void CMoreGamesDialog::MouseDown(int x, int y, int clickCount) {
    if (IsScreenBusy() || (clickCount != 1 && clickCount != 2)) return;
    // Looks the object up at the press itself, since mHoveredObject may be up to half a second
    // old.
    CDrawableObject* object = ObjectAt(x, y);
    if (object != nullptr) OpenNamedLink(object->GetName());
}

void CMoreGamesDialog::ButtonDepress(int id) {
    PlayButtonClickSound();
    if (id == kBackButtonId) Close(0.0f);
}

void CMoreGamesDialog::ButtonMouseEnter(int id) {
    if (!mClosing && mFadeTime >= gDialogFadeTime) PlayButtonEnterSound();
}

} // namespace Ember
