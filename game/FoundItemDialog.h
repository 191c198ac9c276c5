#pragma once
// The found-item dialog (dialog 0): the icon of an item the player has found, an optional text and
// an OK button; OK can send a copy of the icon flying into the inventory toolbar. Once it is
// shown, a press anywhere on it acts as OK.
#include "framework/Dialog.h"

#include <memory>
#include <string>

namespace Ember {

class CMyButton;
class EmberImage;

class CFoundItemDialog : public Dialog {
public:
    static constexpr int kDialogId = 0;
    static constexpr int kOkButtonId = 1;

    // `textId` -1 shows no text.
    CFoundItemDialog(EmberImage* frame, const std::string& itemName, int textId, bool flyToToolbar);
    ~CFoundItemDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override {}
    virtual bool IsActive() { return !mClosing; }

    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    CMyButton* GetOkButton() const { return mOkButton.get(); }
    EmberImage* GetIcon() const { return mIcon; }
    float GetFadeTime() const { return mFadeTime; }

private:
    void DrawText(Graphics& g);

    std::unique_ptr<CMyButton> mOkButton;
    std::string mItemName;
    bool mClosing = false;
    float mFadeTime = 0.0f;
    EmberImage* mIcon;
    bool mFlyToToolbar;
    std::u16string mText;
};

} // namespace Ember
