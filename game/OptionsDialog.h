#pragma once
// The options dialog (dialog 8): music and sound volumes, full screen and image cursors, each
// taking effect at once. Opened over a board it also offers the way back to the main menu.
// Closing it writes the settings file; the cursor choice goes to the profiles file.
#include "framework/CheckboxListener.h"
#include "framework/Dialog.h"
#include "framework/SliderListener.h"

#include <memory>

namespace Ember {
class CMyButton;
class Checkbox;
class EmberImage;
class Slider;
} // namespace Ember

class COptionsDialog : public Ember::Dialog, public Ember::SliderListener, public Ember::CheckboxListener {
public:
    static constexpr int kDialogId = 8;
    static constexpr int kOkButtonId = 1;
    static constexpr int kToMenuButtonId = 2;
    static constexpr int kSoundSliderId = 1;
    static constexpr int kMusicSliderId = 2;
    static constexpr int kFullScreenBoxId = 1;
    static constexpr int kImageCursorBoxId = 2;

    COptionsDialog(Ember::EmberImage* frame, bool overBoard);
    ~COptionsDialog() override;

    void AddedToManager(Ember::WidgetManager* manager) override;
    void RemovedFromManager(Ember::WidgetManager* manager) override;
    void Update() override;
    void Draw(Ember::Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int keyCode) override;
    // The options dialog stays where it is.
    void MouseDownWithButton(int x, int y, int button, int clickCount) override {}
    void MouseDrag(int x, int y) override {}
    virtual bool IsActive() { return !mClosing; }

    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void SliderValueChanged(int id, double value) override;
    void CheckboxChecked(int id, bool checked) override;

    Ember::CMyButton* GetOkButton() const { return mOkButton.get(); }
    Ember::CMyButton* GetToMenuButton() const { return mToMenuButton.get(); }
    Ember::Slider* GetSoundSlider() const { return mSoundSlider.get(); }
    Ember::Slider* GetMusicSlider() const { return mMusicSlider.get(); }
    Ember::Checkbox* GetFullScreenBox() const { return mFullScreenBox.get(); }
    Ember::Checkbox* GetImageCursorBox() const { return mImageCursorBox.get(); }
    float GetFadeTime() const { return mFadeTime; }

private:
    void StartClosing();

    std::unique_ptr<Ember::CMyButton> mOkButton;
    bool mClosing = false;
    float mFadeTime = 0.0f;
    std::unique_ptr<Ember::Slider> mSoundSlider;
    std::unique_ptr<Ember::Slider> mMusicSlider;
    bool mSoundChanged = false;
    float mClickTimer = 0.0f;
    bool mOverBoard;
    std::unique_ptr<Ember::Checkbox> mFullScreenBox;
    std::unique_ptr<Ember::Checkbox> mImageCursorBox;
    std::unique_ptr<Ember::CMyButton> mToMenuButton;
};
