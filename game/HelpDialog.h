#pragma once
// The help dialog (dialog 1): one game text on a frame with an OK button, over a level. It grows
// out of its centre while it fades in and shrinks back while it fades out; a press anywhere on it
// once it is shown closes it.
#include "framework/Dialog.h"
#include "game/DialogSnapshot.h"

#include <memory>
#include <string>

namespace Ember {

class CMyButton;
class EmberImage;

class CHelpDialog : public Dialog {
public:
    static constexpr int kDialogId = 1;
    static constexpr int kOkButtonId = 1;

    CHelpDialog(int textId, float delay, EmberImage* frame, bool big);
    ~CHelpDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override {}
    virtual bool IsActive() { return mDelay <= 0 && !mClosing; }

    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    CMyButton* GetOkButton() const { return mOkButton.get(); }
    float GetFadeTime() const { return mFadeTime; }
    const DialogSnapshot& GetSnapshot() const { return mSnapshot; }

private:
    void DrawText(Graphics& g);
    void RenderSnapshot();

    float mDelay;
    bool mBig;
    float mFadeTime = 0.0f;
    DialogSnapshot mSnapshot;
    bool mClosing = false;
    std::u16string mText;
    std::unique_ptr<CMyButton> mOkButton;
};

} // namespace Ember
