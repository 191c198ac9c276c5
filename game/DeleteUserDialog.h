/*
 * Declares a dialog that owns its two buttons and its fade, and keeps the player's name from
 * construction until Yes is pressed.
 */
#pragma once
// The delete-player dialog (dialog 4): asks whether the named player is to be deleted.
#include "framework/Dialog.h"
#include "game/DialogFade.h"

#include <memory>
#include <string>

namespace Ember {

class CMyButton;
class EmberImage;

class CDeleteUserDialog : public Dialog {
public:
    static constexpr int kDialogId = 4;
    static constexpr int kYesButtonId = 1;
    static constexpr int kNoButtonId = 2;

    // The name is copied into mPlayerName, so the caller's string need not outlive the call.
    CDeleteUserDialog(EmberImage* frame, const std::u16string& playerName);
    ~CDeleteUserDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    // The empty bodies of this and MouseDrag keep the base class from acting on presses and drags
    // on the dialog itself.
    void MouseDownWithButton(int x, int y, int button, int clickCount) override {}
    void MouseDrag(int x, int y) override {}

    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    CMyButton* GetYesButton() const { return mYesButton.get(); }
    CMyButton* GetNoButton() const { return mNoButton.get(); }
    const DialogFade& GetFade() const { return mFade; }

private:
    // The widget manager gets only raw pointers to the buttons; ownership stays here.
    std::unique_ptr<CMyButton> mYesButton;
    std::unique_ptr<CMyButton> mNoButton;
    std::u16string mPlayerName;
    DialogFade mFade;
};

} // namespace Ember
