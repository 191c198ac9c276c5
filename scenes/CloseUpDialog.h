#pragma once
// What the close-ups shown in a frame over a board share (the close-up view, the chest and the
// round table): the level path, the scene objects drawn in render layers, the opening and
// closing fade drawn from a snapshot picture that grows from the centre and shrinks back, the
// frame image, the skip and close buttons with the skip countdown, and the board's top elements
// drawn over the close-up. Each close-up adds its own scene rules on top.
#include "framework/Dialog.h"
#include "game/WorldCloseUp.h"
#include "game/WorldRecords.h"
#include "scene/board/CloseUpScene.h"
#include "scene/board/CloseUpWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace Ember {

class CBaseBoard;
class CDrawableObject;
class CUserProfile;
class CMyButton;
class EmberImage;
class Graphics;

class CCloseUpDialog : public Dialog, public WorldCloseUp, public CloseUpScene, public CloseUpWindow {
public:
    // Seconds of the opening and of the closing fade.
    static constexpr float kFadeTime = 0.4f;
    static constexpr int kSkipButtonId = 1;
    static constexpr int kCloseButtonId = 2;

    CCloseUpDialog(int dialogId, const std::string& levelXml);
    ~CCloseUpDialog() override;

    std::string GetLevelXml() const override { return mLevelXml; }
    bool IsClosing() const override { return mClosing; }
    bool IsFullyOpen() const override { return mFadeTime >= kFadeTime; }
    virtual bool IsActive() const { return !mClosing; }

    // The first object of exactly that name, or null.
    CDrawableObject* FindObject(const std::string& name) const override;
    // Every object of that name, in list order.
    std::vector<CDrawableObject*> FindObjectsByName(const std::string& name) const;
    // In list order, each object once for every entry of the list that names it.
    std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) const override;
    // A close-up without zones of its own has none to find.
    CTransfertZone* FindZone(const std::string&) const override { return nullptr; }

    // The close-up's objects let go of their emitters.
    void ForgetEmitters() override;

    // The dialog cannot be dragged: a drag is a move.
    void MouseDrag(int x, int y) override { MouseMove(x, y); }
    // The enter sound plays once the close-up has opened, and not while it closes.
    void ButtonMouseEnter(int id) override;

    float GetFadeTime() const { return mFadeTime; }
    float GetSkipCountdown() const { return mSkipCountdown; }
    CMyButton* GetSkipButton() const { return mSkipButton.get(); }
    CMyButton* GetCloseButton() const { return mCloseButton.get(); }
    EmberImage* GetSnapshot() const { return mSnapshot.get(); }
    const std::vector<std::unique_ptr<CDrawableObject>>& GetObjects() const { return mObjects; }

    // The current board's flights, dimmer, held item, task list and zone highlights, drawn over
    // an open close-up in screen coordinates; the board leaves them out of its own drawing while
    // a close-up is open.
    static void DrawBoardBelow(Graphics& g);
    // The board on screen as a board, or null.

protected:
    // Plays a sound once at full volume.
    static void PlayOnce(const std::string& path);
    // The current player, or null.
    static CUserProfile* Profile();
    // Takes the named object of this close-up out of view when the reference names this
    // close-up's level: faded out (5 per second) or hidden, after the delay.
    void DisableOwnObject(const ObjectRef& ref, bool fade, float delay);
    // The widget's own update, and the dialog asks to be drawn again; false while the
    // application lacks the focus, when timers and fades wait.
    bool UpdateWidgetAndHasFocus();
    // Appends one object per "Object" child of the file's root, in file order. Each new object
    // runs one update when `updateEach`, otherwise only one that stands for an emitter.
    void LoadObjects(const std::string& path, bool updateEach);
    // Every layer from the lowest to the highest, each object of the layer in list order.
    void DrawObjectLayers(Graphics& g);
    // The skip and close buttons with their pictures; the skip button starts hidden and disabled.
    void MakeButtons(int skipId = kSkipButtonId, int closeId = kCloseButtonId);
    // The topmost object hit at the dialog point, by its pixels or, with `bounds`, by its
    // rectangle: the highest layer wins, in a tie the later object; an object in the lowest layer
    // is never picked.
    CDrawableObject* TopmostObjectAt(int x, int y, bool bounds) const;
    // The skip button's back picture centred on it, drawn past the dialog's edges; `tinted` fades
    // it with the button.
    void DrawSkipBack(Graphics& g, bool tinted);
    // The button drawn into a picture of the dialog at its dialog-local place.
    void DrawButtonInto(Graphics& g, Widget& button);
    // The skip button centred near the bottom, the close button in the top-right corner.
    void PlaceButtons();
    // A fresh picture of the dialog's size, drawn by RenderSnapshot.
    void TakeSnapshot();
    // Draws the close-up into the snapshot, when there is one.
    void RefreshSnapshot();
    virtual void RenderSnapshot(Graphics& g) = 0;
    // The snapshot scaled about the centre and faded by the fade's progress; the closing fade
    // runs it backwards.
    void DrawSnapshotFade(Graphics& g);
    // One step of a running fade; at the end of the closing fade the dialog leaves the manager
    // and the board gets the focus back.
    void StepFade();
    void StartClosingFade();
    // One step of the skip countdown: the skip button becomes usable when it has run out.
    void StepSkipCountdown();
    // The skip button's countdown fill and its label.
    void DrawSkipButtonOverlay(Graphics& g);
    // The button's place in the dialog's own coordinates.
    int LocalX(const Widget& widget) const;
    int LocalY(const Widget& widget) const;

    std::string mLevelXml;
    float mFadeTime = 0.0f;
    std::unique_ptr<EmberImage> mSnapshot;
    std::unique_ptr<Graphics> mSnapshotGraphics;
    bool mClosing = false;
    std::vector<std::unique_ptr<CDrawableObject>> mObjects;
    EmberImage* mFrameImage = nullptr;
    std::unique_ptr<CMyButton> mSkipButton;
    float mSkipCountdown;
    std::unique_ptr<CMyButton> mCloseButton;
};

} // namespace Ember
