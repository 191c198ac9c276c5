/*
 * Runs the shared machinery of the framed close-ups: loading and hit-testing scene objects, the
 * opening and closing fade, and the skip button. A derived class supplies RenderSnapshot and calls
 * the protected steps. mFadeTime and mClosing together hold the window's state: a time below
 * kFadeTime means a fade is running, and mClosing turns it backwards. During a fade the picture
 * goes through an off-screen snapshot, so TakeSnapshot must have succeeded before DrawSnapshotFade
 * shows anything. Buttons are placed in the manager's coordinates while drawing uses the dialog's
 * own, and LocalX and LocalY convert between them.
 */
#include "scenes/CloseUpDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/FontDrawing.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KGraphic.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scenes/HOBoard.h"

#include <algorithm>

namespace Ember {

namespace {

constexpr const char* kFramePath = "images/interface/dialogs/increase/over";
constexpr const char* kSkipLabelFont = "fonts/simplefont.txt";
constexpr int kSkipLabelTextId = 32;

EmberImage* DialogImage(const std::string& path) {
    return GetWorldHost().GetImage(path, false, false);
}

std::unique_ptr<CMyButton> MakeCloseUpButton(int id, ButtonListener* listener, const std::string& stem) {
    auto button = std::make_unique<CMyButton>(id, listener);
    button->mButtonImage = DialogImage(stem);
    button->mOverImage = DialogImage(stem + "_over");
    button->mDownImage = DialogImage(stem + "_down");
    button->SetShowsHandCursor(false);
    return button;
}

int ButtonImageWidth(const GraphicsImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

int ButtonImageHeight(const GraphicsImage* image) {
    return image != nullptr ? image->GetHeight() : 0;
}

Color ButtonColour(const CMyButton& button) {
    return Color{255, 255, 255, static_cast<int>(button.alphaMultiplier * 255.0f)};
}

} // namespace

// The countdown starts from the global skip time as it stands now. DrawSkipButtonOverlay reads the
// global again as the full length of the fill, so the two belong together while the close-up is
// open.
CCloseUpDialog::CCloseUpDialog(int dialogId, const std::string& levelXml)
    : Dialog(nullptr, nullptr, dialogId, false, u"", u"", u"", -1), mLevelXml(levelXml),
      mSkipCountdown(gCurrentSkipTime) {}

CCloseUpDialog::~CCloseUpDialog() = default;

void CCloseUpDialog::PlayOnce(const std::string& path) {
    GetWorldHost().PlaySound(path, false, 100, false);
}

void CCloseUpDialog::ForgetEmitters() {
    for (const auto& object : mObjects)
        object->ForgetEmitter();
}

CUserProfile* CCloseUpDialog::Profile() {
    return GetBoardShell().GetCurrentUser();
}

// A reference to another level is ignored, and so is a name without an object here. When several
// objects share the name, only the first is taken out of view.
void CCloseUpDialog::DisableOwnObject(const ObjectRef& ref, bool fade, float delay) {
    if (!PathsEqual(ref.level, mLevelXml)) return;
    CDrawableObject* object = FindObject(ref.name);
    if (object == nullptr) return;
    if (fade)
        object->FadeOut(5.0f, delay, true);
    else
        object->Hide(delay);
}

bool CCloseUpDialog::UpdateWidgetAndHasFocus() {
    // The widget update and the redraw request come before the focus test, so they also happen
    // while the caller holds its timers.
    Dialog::Update();
    MarkDirty();
    return GetBoardShell().HasFocus();
}

CDrawableObject* CCloseUpDialog::FindObject(const std::string& name) const {
    for (const auto& object : mObjects)
        if (object->GetName() == name) return object.get();
    return nullptr;
}

std::vector<CDrawableObject*> CCloseUpDialog::FindObjectsByName(const std::string& name) const {
    std::vector<CDrawableObject*> found;
    for (const auto& object : mObjects)
        if (object->GetName() == name) found.push_back(object.get());
    return found;
}

std::vector<CDrawableObject*>
CCloseUpDialog::FindObjectsByNames(const std::vector<std::string>& names) const {
    std::vector<CDrawableObject*> found;
    for (const auto& object : mObjects)
        for (const std::string& name : names)
            if (object->GetName() == name) found.push_back(object.get());
    return found;
}

void CCloseUpDialog::ButtonMouseEnter(int id) {
    if (!mClosing && mFadeTime >= kFadeTime)
        GetWorldHost().PlaySound("sounds/game_sounds/button_enter", false, 100, false);
}

void CCloseUpDialog::DrawBoardBelow(Graphics& g) {
    CBaseBoard* board = CurrentBoard();
    if (board == nullptr) return;
    g.PushState();
    // Undoing the offset g carries puts the origin at the screen's corner for the board's drawing.
    // PopState gives the caller its own state back.
    g.TranslateF(-g.GetTranslateX(), -g.GetTranslateY());
    g.SetClipRect(0, 0, 1024, 768);
    board->DrawHintFlights(g);
    board->DrawDimmer(g);
    board->DrawHeldItem(g);
    if (board->GetBoardType() == kBoardTypeHiddenObject) {
        if (auto* hoBoard = dynamic_cast<CHOBoard*>(board)) hoBoard->DrawFoundFlights(g);
    } else if (board->GetBoardType() == kBoardTypeWalking) {
        board->DrawItemFlights(g);
        board->DrawImageFlights(g);
        board->DrawHintPath(g);
    }
    board->DrawTaskList(g);
    board->DrawZoneHighlights(g);
    g.PopState();
}

void CCloseUpDialog::LoadObjects(const std::string& path, bool updateEach) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(path);
    if (!root) return;
    // Read element by element, without the boards' list cache: an object without a layer of
    // its own is in layer 1 here.
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* element = root->ChildAt(static_cast<int>(i));
        if (element == nullptr || element->GetName() != "Object") continue;
        // An object without its picture is never seen nor clicked: its item could never be taken.
        RequireDataAttribute(*element, "image");
        auto object = std::make_unique<CDrawableObject>("");
        object->LoadFromXml(*element);
        if (updateEach || object->GetEmitter() != nullptr) object->Update(false);
        mObjects.push_back(std::move(object));
    }
}

void CCloseUpDialog::DrawObjectLayers(Graphics& g) {
    for (int layer = CBaseBoard::kLowestLayer; layer <= CBaseBoard::kHighestLayer; ++layer)
        for (const auto& object : mObjects)
            object->Draw(g, layer, 1.0f);
}

void CCloseUpDialog::MakeButtons(int skipId, int closeId) {
    mSkipButton = MakeCloseUpButton(skipId, this, "images/interface/dialogs/increase/button_skip");
    mSkipButton->mDisabledImage = DialogImage("images/interface/dialogs/increase/button_skip_disabled");
    mSkipButton->SetVisible(false);
    mSkipButton->SetDisabled(true);
    mCloseButton = MakeCloseUpButton(closeId, this, "images/interface/dialogs/increase/button_close");
    mFrameImage = GetWorldHost().GetImage(kFramePath, true, false);
}

CDrawableObject* CCloseUpDialog::TopmostObjectAt(int x, int y, bool bounds) const {
    CDrawableObject* found = nullptr;
    int bestLayer = CBaseBoard::kLowestLayer;
    // Walking backwards and skipping layers not above the best one makes the later object win a
    // tie. With hits in layers 2, 3 and 3 in list order, the last one is found first and the other
    // two are passed over. Starting at the lowest layer is what rules that layer out.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        CDrawableObject* object = it->get();
        if (object->GetRenderQueue() <= bestLayer) continue;
        if (bounds ? object->HitTestBounds(x, y) : object->HitTest(x, y, false)) {
            found = object;
            bestLayer = object->GetRenderQueue();
        }
    }
    return found;
}

void CCloseUpDialog::DrawSkipBack(Graphics& g, bool tinted) {
    EmberImage* back = DialogImage("images/interface/dialogs/increase/button_skip_back");
    if (back == nullptr || !mSkipButton) return;
    const Rect clip = g.GetClipRect();
    // In dialog coordinates the screen begins at (-mX, -mY), so this opens the clip to the whole
    // 1024 by 768 screen. The saved rectangle goes back at the end.
    g.SetClipRect(-mX, -mY, 1024, 768);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(tinted);
    if (tinted) g.SetColor(ButtonColour(*mSkipButton));
    // Half the difference in size centres the picture: a back 200 wide behind a button 160 wide
    // starts 20 pixels to the left of it.
    g.DrawImage(back, LocalX(*mSkipButton) - (back->GetWidth() - mSkipButton->Width()) / 2,
                LocalY(*mSkipButton) - (back->GetHeight() - mSkipButton->Height()) / 2);
    g.SetColorizeImages(false);
    g.clipRect = clip;
}

// Leaves g with an offset of zero, not the one it came with, so it must be entered with g at the
// dialog's origin, as RefreshSnapshot hands it to RenderSnapshot.
void CCloseUpDialog::DrawButtonInto(Graphics& g, Widget& button) {
    g.Translate(LocalX(button), LocalY(button));
    button.Draw(g);
    g.TranslateF(-g.GetTranslateX(), -g.GetTranslateY());
}

// Sizes come from the normal pictures, and a missing picture gives a button of size zero. Since mX
// and mY are included, this has to run again whenever the dialog moves or changes size.
void CCloseUpDialog::PlaceButtons() {
    if (mSkipButton) {
        const int width = ButtonImageWidth(mSkipButton->mButtonImage);
        mSkipButton->Resize(mX + mWidth / 2 - width / 2, mY + mHeight - 35, width,
                            ButtonImageHeight(mSkipButton->mButtonImage));
    }
    if (mCloseButton) {
        const int width = ButtonImageWidth(mCloseButton->mButtonImage);
        mCloseButton->Resize(mX + mWidth - width - 9, mY + 10, width,
                             ButtonImageHeight(mCloseButton->mButtonImage));
    }
}

// The Graphics goes before the image because it was made from a plain pointer to it. With an empty
// dialog or no render target both stay null, and the fade then draws nothing.
void CCloseUpDialog::TakeSnapshot() {
    mSnapshotGraphics.reset();
    mSnapshot.reset();
    if (mWidth <= 0 || mHeight <= 0) return;
    auto image = std::make_unique<EmberImage>();
    image->SetSize(mWidth, mHeight);
    KGraphic* texture = image->GetTexture();
    if (texture == nullptr || !texture->makeRenderTarget(mWidth, mHeight)) return;
    mSnapshot = std::move(image);
    mSnapshotGraphics = std::make_unique<Graphics>(mSnapshot.get());
    mSnapshotGraphics->ClearClipRect();
    RefreshSnapshot();
}

// The same Graphics is used for every refresh, so its offset is cleared before and after; a
// leftover one would shift the next picture.
void CCloseUpDialog::RefreshSnapshot() {
    if (!mSnapshot || !mSnapshotGraphics) return;
    Graphics& g = *mSnapshotGraphics;
    g.TranslateF(-g.GetTranslateX(), -g.GetTranslateY());
    {
        // The inner block ends the particle scope before the render target is closed.
        MP_Device_WRAP::GraphicsScope particles(g);
        RenderSnapshot(g);
    }
    g.TranslateF(-g.GetTranslateX(), -g.GetTranslateY());
    Graphics::EndRenderTarget();
}

void CCloseUpDialog::DrawSnapshotFade(Graphics& g) {
    // The picture is redrawn on each call, so the scene keeps moving during the fade. At 0.1 of
    // 0.4 seconds the opening draws at scale 0.25 and alpha 63, the closing at 0.75 and 191.
    RefreshSnapshot();
    float progress = mFadeTime / kFadeTime;
    float alpha = mFadeTime * 255.0f / kFadeTime;
    if (mClosing) {
        progress = 1.0f - progress;
        alpha = 255.0f - alpha;
    }
    if (!mSnapshot) return;
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(true);
    // StepFade does not cap the time, so the last step can overshoot: 0.41 seconds gives an alpha
    // of 261 when opening and -6 when closing. The clamp keeps it in the valid range.
    g.SetColor(Color{255, 255, 255, std::clamp(static_cast<int>(alpha), 0, 255)});
    Transform transform;
    transform.Scale(progress, progress);
    g.DrawImageTransform(mSnapshot.get(), transform, mWidth / 2.0f, mHeight / 2.0f);
    g.SetColorizeImages(false);
}

void CCloseUpDialog::StepFade() {
    mFadeTime += gFrameTime;
    if (mFadeTime < kFadeTime || !mClosing || mManager == nullptr) return;
    // The manager is kept in a local and no member is read after the kill, so the focus can still
    // be handed on if the call destroys this dialog or clears mManager.
    WidgetManager* manager = mManager;
    manager->KillDialogWidget(this);
    if (auto* board = dynamic_cast<Widget*>(GetWorldHost().GetCurrentBoard())) manager->SetFocus(board);
}

// Resetting the time also makes IsFullyOpen false again until the closing fade has run its length.
void CCloseUpDialog::StartClosingFade() {
    TakeSnapshot();
    mFadeTime = 0.0f;
    mClosing = true;
}

void CCloseUpDialog::StepSkipCountdown() {
    if (!mSkipButton) return;
    // The test comes before the subtraction, so the button is enabled one step after the countdown
    // reaches zero. With 0.01 left and a frame of 0.02 the value is clamped to 0 now, and the next
    // step enables the button.
    if (mSkipCountdown <= 0.0f)
        mSkipButton->SetDisabled(false);
    else
        mSkipCountdown -= gFrameTime;
    mSkipCountdown = std::max(mSkipCountdown, 0.0f);
}

int CCloseUpDialog::LocalX(const Widget& widget) const {
    return widget.X() - mX;
}

int CCloseUpDialog::LocalY(const Widget& widget) const {
    return widget.Y() - mY;
}

void CCloseUpDialog::DrawSkipButtonOverlay(Graphics& g) {
    if (!mSkipButton || !mSkipButton->IsVisible()) return;
    CMyButton& button = *mSkipButton;
    const float skipTime = gCurrentSkipTime;
    if (button.IsDisabled() && button.mButtonImage != nullptr && skipTime > 0.0f) {
        g.SetImageFiltering(false);
        g.SetColorizeImages(true);
        g.SetColor(ButtonColour(button));
        g.SetDrawMode(DRAWMODE_NORMAL);
        // The fill grows from the left with the time waited: 10 of 30 seconds on a picture 90 wide
        // shows 30 pixels. Whole pixels, used for both source and target, keep the part unscaled.
        // The test for a positive skip time guards this division.
        const float width = static_cast<float>(static_cast<int>(
            (skipTime - mSkipCountdown) * static_cast<float>(button.mButtonImage->GetWidth()) / skipTime));
        const float height = static_cast<float>(button.mButtonImage->GetHeight());
        g.DrawImageStretchedPartF(
            button.mButtonImage,
            FRect{static_cast<float>(LocalX(button)), static_cast<float>(LocalY(button)), width, height},
            FRect{0.0f, 0.0f, width, height});
    }
    Font* font = GetBoardShell().GetFont(kSkipLabelFont);
    if (font == nullptr) return;
    g.SetImageFiltering(false);
    g.SetColorizeImages(true);
    g.SetColor(ButtonColour(button));
    const std::u16string label = GetWorldHost().GetText(kSkipLabelTextId);
    const int ascent = font->GetAscent();
    const int x = LocalX(button) + (button.Width() - font->StringWidth(label)) / 2;
    // Gives the y passed for the text, centred on the button: an ascent of 12 in a height of 30
    // gives (12 + 30 - 2 - 1) / 2 = 19.
    const int y = LocalY(button) + (ascent + button.Height() - ascent / 6 - 1) / 2;
    DrawFontString(g, font, x, y, label);
}

} // namespace Ember
