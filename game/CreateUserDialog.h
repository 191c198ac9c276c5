#pragma once
// The new-player dialog (dialog 5): a name box that takes only the game's allowed characters, up
// to 10, and an OK button that is usable exactly while the name is new and not empty. With no
// player at all it cannot be cancelled, so that the first start always ends with a player.
#include "framework/Dialog.h"
#include "framework/EditListener.h"
#include "game/DialogFade.h"

#include <memory>
#include <string>

namespace Ember {

class CMyButton;
class CMyEditWidget;
class EmberImage;

class CCreateUserDialog : public Dialog, public EditListener {
public:
    static constexpr int kDialogId = 5;
    static constexpr int kOkButtonId = 1;
    static constexpr int kCancelButtonId = 2;
    static constexpr int kMaxNameLength = 10;

    explicit CCreateUserDialog(EmberImage* frame);
    ~CCreateUserDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override {}
    void MouseDrag(int x, int y) override {}
    // Keys go to the name box.
    void KeyDown(int keyCode) override {}

    bool AllowKey(int id, int keyCode) override;
    bool AllowChar(int id, char16_t ch) override;
    bool AllowText(int id, const std::u16string& text) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    CMyButton* GetOkButton() const { return mOkButton.get(); }
    CMyButton* GetCancelButton() const { return mCancelButton.get(); }
    CMyEditWidget* GetNameBox() const { return mNameBox.get(); }
    bool IsNameTaken() const { return mNameTaken; }
    const std::u16string& GetAllowedCharacters() const { return mAllowedChars; }
    const DialogFade& GetFade() const { return mFade; }

private:
    // Keeps the name centred on the dialog as it grows.
    void PlaceNameBox();

    std::unique_ptr<CMyButton> mOkButton;
    std::unique_ptr<CMyButton> mCancelButton;
    std::unique_ptr<CMyEditWidget> mNameBox;
    bool mNameTaken = false;
    DialogFade mFade;
    bool mCreated = false;
    std::u16string mAllowedChars;
};

// The characters a player name may hold: game text -2, or printable ASCII letters, digits and
// blanks when that text is missing or empty.
std::u16string GetAllowedNameCharacters();

} // namespace Ember
