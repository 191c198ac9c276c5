#pragma once
// The difficulty dialog (dialog 9): the current player chooses "casual" or "advanced". There is no
// way out without choosing; the dialog can be dragged by its frame.
#include "framework/Dialog.h"
#include "game/DialogFade.h"

#include <memory>

namespace Ember {

class CMyButton;
class EmberImage;

class CSelectDifficultyDialog : public Dialog {
public:
    static constexpr int kDialogId = 9;
    static constexpr int kCasualButtonId = 1;
    static constexpr int kAdvancedButtonId = 2;

    explicit CSelectDifficultyDialog(EmberImage* frame);
    ~CSelectDifficultyDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;

    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    CMyButton* GetCasualButton() const { return mCasualButton.get(); }
    CMyButton* GetAdvancedButton() const { return mAdvancedButton.get(); }
    const DialogFade& GetFade() const { return mFade; }
    int GetCasualLabelHeight() const { return mCasualLabelHeight; }
    int GetAdvancedLabelHeight() const { return mAdvancedLabelHeight; }

private:
    // Draws a button's label centred on it by the height measured last time; returns the new height.
    int DrawLabel(Graphics& g, CMyButton* button, int textId, int lastHeight);

    std::unique_ptr<CMyButton> mCasualButton;
    std::unique_ptr<CMyButton> mAdvancedButton;
    DialogFade mFade;
    int mCasualLabelHeight = 0;
    int mAdvancedLabelHeight = 0;
};

} // namespace Ember
