// The options dialog on the running game: volumes, full screen and image cursors change at once
// and survive a restart; over a board it has a way back to the main menu; the fade and F1.
#include "game/OptionsDialog.h"
#include "framework/Checkbox.h"
#include "framework/Slider.h"
#include "game/MyButton.h"
#include "kit/KInputEvent.h"
#include "scene/board/BaseBoard.h"
#include "scenes/shell/MainMenu.h"
#include "tests/scene/DialogTestSupport.h"

#include <algorithm>

namespace options_dialog_test {

// Drives the options dialog inside a running game through simulated clicks, drags and keys, then
// compares its widgets with the volumes, window mode and cursor choice the app holds. The fixture
// runs an app that notes the sounds it is asked for, and finds the open dialog by its id. A test
// opens the dialog, waits for the fade-in to settle and then works the controls, since input
// during the fade is ignored. The dialog pointer serves until the fade-out ends; after that the
// lookup gives null.
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";

// Counts the sounds it is asked to play.
class CountingApp : public Ember::CGameApp {
public:
    // The name is noted before the base class is called, so a request counts even if no sound
    // comes of it.
    int PlaySound(const std::string& name, bool looped, int volume, bool secondCopy) override {
        played.push_back(name);
        return Ember::CGameApp::PlaySound(name, looped, volume, secondCopy);
    }
    std::vector<std::string> played;
};

class OptionsDialogTest : public dialogtest::DialogTest {
protected:
    std::unique_ptr<Ember::CGameApp> MakeApp() override { return std::make_unique<CountingApp>(); }
    // The cast holds because MakeApp builds a CountingApp. The count covers all requests so far,
    // so callers subtract an earlier one.
    int Plays(const std::string& name) {
        const auto& played = static_cast<CountingApp&>(*app).played;
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
    COptionsDialog* Options() { return Open<COptionsDialog>(COptionsDialog::kDialogId); }
    // A press on the track at that share of its length, and the release.
    void SetSlider(Ember::Slider* slider, double share) {
        const int thumb = slider->mThumbImage->GetWidth();
        // The thumb's centre can travel the width less one thumb. With a track of 120, a thumb of
        // 20 and share 0.5, the press lands at 10 + 50 = 60.
        const int x = slider->X() + thumb / 2 + static_cast<int>((slider->Width() - thumb) * share);
        Click(x, slider->Y() + slider->Height() / 2);
    }
};

TEST_F(OptionsDialogTest, ChangesTakeEffectAtOnceAndSurviveARestart) {
    Start();
    app->SetMusicVolume(70);
    app->SetSfxVolume(40);
    auto* menu = dynamic_cast<Ember::CMainMenu*>(app->GetCurrentBoard());
    ClickCentre(menu->GetButton(Ember::CMainMenu::kOptionsButtonId));
    COptionsDialog* options = Options();
    ASSERT_NE(options, nullptr);
    // The app keeps volumes in percent and the sliders hold fractions, so 70 shows as 0.7.
    EXPECT_DOUBLE_EQ(options->GetMusicSlider()->GetValue(), 0.7);
    EXPECT_DOUBLE_EQ(options->GetSoundSlider()->GetValue(), 0.4);
    EXPECT_TRUE(options->GetImageCursorBox()->IsChecked());
    EXPECT_EQ(options->GetFullScreenBox()->IsChecked(), !app->IsWindowed());
    EXPECT_EQ(options->GetToMenuButton(), nullptr) << "over the menu";
    EXPECT_EQ(options->GetOkButton()->Y() - options->Y(), 230);

    // Clicks during the fade-in do nothing.
    Steps(10);
    // Had this press counted, the volume would be near 50, and the OK click after it would have
    // closed the dialog the rest of the test needs.
    SetSlider(options->GetMusicSlider(), 0.5);
    ClickCentre(options->GetOkButton());
    EXPECT_EQ(app->GetMusicVolume(), 70);
    Settle();

    SetSlider(options->GetMusicSlider(), 0.5);
    // The press falls on a whole pixel, so the volume may miss the exact share slightly.
    EXPECT_NEAR(app->GetMusicVolume(), 50, 2);
    SetSlider(options->GetSoundSlider(), 0.25);
    EXPECT_NEAR(app->GetSfxVolume(), 25, 2);
    ClickCentre(options->GetImageCursorBox());
    EXPECT_FALSE(app->IsCustomCursorOn());
    EXPECT_FALSE(Profiles().IsCustomCursorEnabled());
    const bool windowed = app->IsWindowed();
    ClickCentre(options->GetFullScreenBox());
    EXPECT_NE(app->IsWindowed(), windowed) << "the window mode switches at once";
    Steps(1);
    EXPECT_EQ(options->GetFullScreenBox()->IsChecked(), !app->IsWindowed());

    // Alt+Enter behind the dialog's back: the box follows.
    app->SetScreenMode(!app->IsWindowed());
    Steps(1);
    EXPECT_EQ(options->GetFullScreenBox()->IsChecked(), !app->IsWindowed());
    // Ends in windowed mode whatever came before, which the check after the restart relies on.
    app->SetScreenMode(true);
    Steps(1);

    Screenshot("kaldoran_dialog_options.png");
    testsupport::ReadBack frame = Frame();
    EXPECT_GT(dialogtest::WhitePixels(frame, options->X() + 27, options->Y() + 80, options->X() + 110,
                                      options->Y() + 215),
              100)
        << "the four labels";

    // Read back rather than assumed to be 50 and 25, as the clicks are only that exact to within
    // 2.
    const int music = app->GetMusicVolume();
    const int sound = app->GetSfxVolume();
    ClickCentre(options->GetOkButton());
    // The second click arrives while the dialog is fading out and must do no harm.
    ClickCentre(options->GetOkButton());
    Settle();
    EXPECT_EQ(Options(), nullptr) << "faded out and gone";

    Restart();
    EXPECT_EQ(app->GetMusicVolume(), music);
    EXPECT_EQ(app->GetSfxVolume(), sound);
    EXPECT_TRUE(app->IsWindowed());
    EXPECT_FALSE(app->IsCustomCursorOn()) << "the cursor choice is the profiles file's";
}

TEST_F(OptionsDialogTest, OverABoardItLeadsBackToTheMainMenu) {
    Start({u"Ann"}, kCourtyard);
    Steps(5);
    ASSERT_EQ(app->GetCurrentBoard()->GetLevelPath(), kCourtyard);
    app->ShowOptionsDialog(true);
    COptionsDialog* options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->GetToMenuButton(), nullptr);
    // With the extra button, OK sits 2 pixels higher than over the menu, and the way back comes 30
    // below it.
    EXPECT_EQ(options->GetOkButton()->Y() - options->Y(), 228);
    EXPECT_EQ(options->GetToMenuButton()->Y() - options->Y(), 258);
    EXPECT_EQ(options->GetImageCursorBox()->Y() - options->Y(), 188);
    Settle();
    Screenshot("kaldoran_dialog_options_over_board.png");

    ClickCentre(options->GetToMenuButton());
    Steps(200);
    EXPECT_EQ(app->GetCurrentBoard()->GetLevelPath(), Ember::CGameApp::kMainMenuLevel);
    EXPECT_EQ(Options(), nullptr);
}

TEST_F(OptionsDialogTest, DraggingTheSoundSliderSoundsAClickAtMostOncePerSecond) {
    Start();
    app->ShowOptionsDialog(false);
    COptionsDialog* options = Options();
    ASSERT_NE(options, nullptr);
    Settle();
    const std::string click = "sounds/game_sounds/button_click";
    const int before = Plays(click);
    Ember::Slider* slider = options->GetSoundSlider();
    const int y = slider->Y() + slider->Height() / 2;
    // On the thumb.
    const int thumb = slider->mThumbImage->GetWidth();
    int x = slider->X() + thumb / 2 + static_cast<int>(slider->GetValue() * (slider->Width() - thumb));
    MoveTo(x, y);
    Manager().OnMouseDown(x, y, 1);
    // Three seconds of dragging, one pixel every update, back and forth.
    for (int i = 0; i < 300; ++i) {
        // Right for 100 updates, left for 100, right again, so the drag ends 100 pixels right of
        // its start.
        x += (i / 100) % 2 == 0 ? 1 : -1;
        Manager().OnMouseDrag(x, y);
        Steps(1);
    }
    Manager().OnMouseUp(x, y, 1);
    EXPECT_NE(app->GetSfxVolume(), 40);
    // Three seconds at one click a second give three; two leaves room for where the seconds fall.
    EXPECT_GE(Plays(click) - before, 2);
    EXPECT_LE(Plays(click) - before, 3);
}

TEST_F(OptionsDialogTest, F1ClosesTheDialogOnceItIsFullyShown) {
    Start();
    app->ShowOptionsDialog(false);
    COptionsDialog* options = Options();
    ASSERT_NE(options, nullptr);
    Steps(20);
    Key(K_VK_F1);
    EXPECT_TRUE(options->IsActive()) << "still fading in";
    Settle();
    Key(K_VK_F1);
    // The dialog turns inactive at once but exists until its fade-out ends, so the pointer may
    // still be read here.
    EXPECT_FALSE(options->IsActive());
    Settle();
    EXPECT_EQ(Options(), nullptr);
}

} // namespace options_dialog_test
