// The dialog: its buttons, colours, fonts on demand, preferred height, modal life and dragging.
#include "ControlsTestSupport.h"

#include "framework/Dialog.h"
#include "framework/FontSource.h"

#include <map>

using namespace controlstest;
using Ember::Dialog;
using Ember::DialogButton;
using Ember::Rect;

namespace dialog_test {

// Hands out one measuring font per variant and counts the holds on each.
class CountingFontSource : public Ember::FontSource {
public:
    Ember::GraphicsFont* AcquireFont(std::u16string_view path, std::u16string_view variant) override {
        PitchFont& font = fonts[std::u16string(variant)];
        ++counts[&font];
        return &font;
    }
    void RetainFont(Ember::GraphicsFont* font) override { ++counts[font]; }
    void ReleaseFont(Ember::GraphicsFont* font) override { --counts[font]; }
    int Holds() const {
        int n = 0;
        for (const auto& [font, count] : counts)
            n += count;
        return n;
    }
    std::map<std::u16string, PitchFont> fonts;
    std::map<Ember::GraphicsFont*, int> counts;
};

class DialogTest : public ControlsFixture {
protected:
    DialogTest() { Ember::SetFontSource(&fonts); }
    ~DialogTest() override {
        host.DeleteQueued();
        Ember::SetFontSource(nullptr);
    }
    Dialog* Make(int mode, Ember::GraphicsImage* buttonImage = nullptr, int id = 3) {
        return new Dialog(nullptr, buttonImage, id, true, u"Header", u"", u"Footer", mode);
    }
    CountingFontSource fonts;
};

TEST_F(DialogTest, ButtonModesLabelsAndPreferredHeight) {
    struct Case {
        int mode;
        const char16_t* first;
        const char16_t* second;
    };
    for (const Case& c : {Case{1, u"YES", u"NO"}, Case{2, u"OK", u"CANCEL"}, Case{3, u"Footer", nullptr},
                          Case{-1, nullptr, nullptr}}) {
        std::unique_ptr<Dialog> dialog(Make(c.mode));
        DialogButton* yes = dialog->GetYesButton();
        DialogButton* no = dialog->GetNoButton();
        ASSERT_EQ(yes != nullptr, c.first != nullptr) << c.mode;
        ASSERT_EQ(no != nullptr, c.second != nullptr) << c.mode;
        if (yes) {
            EXPECT_EQ(yes->mLabel, c.first);
        }
        if (no) {
            EXPECT_EQ(no->mLabel, c.second);
        }
        // Insets 48, header 12, footer 8 + line height 14 unless it is the button's label,
        // buttons 8 + 24 + 8.
        const int expected = 48 + 12 + (c.mode == 3 ? 0 : 22) + (yes ? 40 : 0);
        EXPECT_EQ(dialog->GetPreferredHeight(300), expected) << c.mode;
    }
    // Mode -1 with no texts is only the insets.
    Dialog empty(nullptr, nullptr, 1, false, u"", u"", u"", -1);
    EXPECT_EQ(empty.GetPreferredHeight(300), 48);
    EXPECT_EQ(empty.GetResult(), Dialog::kNoResult);
}

TEST_F(DialogTest, LabelColoursAreTheDialogsOwn) {
    class Sized : public Ember::GraphicsImage {
    public:
        KGraphic* GetTexture() override { return nullptr; }
        int32_t GetWidth() const override { return 10; }
        int32_t GetHeight() const override { return 30; }
        bool GetNoFilter() const override { return true; }
        void GetCellRect(Rect& out, int32_t, int32_t) const override { out = Rect{}; }
        void GetAnimCellRect(Rect& out, int32_t) const override { out = Rect{}; }
    } buttonImage;
    std::unique_ptr<Dialog> plain(Make(2));
    EXPECT_EQ(plain->GetYesButton()->GetColor(0), Ember::Color::FromRGB(0, 0, 0));
    EXPECT_EQ(plain->GetNoButton()->GetColor(1), Ember::Color::FromRGB(0, 0, 0));
    // A later dialog with a button image keeps white labels.
    std::unique_ptr<Dialog> imaged(Make(2, &buttonImage));
    EXPECT_EQ(imaged->GetYesButton()->GetColor(0), Ember::Color::FromRGB(255, 255, 255));
    EXPECT_EQ(imaged->mButtonHeight, 30);
    plain->SetColor(Dialog::kColorButtonTextHilite, Ember::Color::FromRGB(9, 9, 9));
    EXPECT_EQ(plain->GetNoButton()->GetColor(1), Ember::Color::FromRGB(9, 9, 9));
}

TEST_F(DialogTest, ModalLifeButtonsAndClosing) {
    Ember::Widget below;
    below.Resize(0, 0, 1024, 768);
    manager.AddWidget(&below);

    Dialog* dialog = Make(2);
    manager.AddDialog(3, dialog);
    // Sized by the manager: half its width, preferred height, centred at a fifth of its height.
    EXPECT_EQ(dialog->GetRect(), (Rect{256, 153, 512, dialog->GetPreferredHeight(512)}));
    DialogButton* yes = dialog->GetYesButton();
    DialogButton* no = dialog->GetNoButton();
    EXPECT_EQ(yes->GetParent(), &manager);
    EXPECT_EQ(no->GetParent(), &manager);
    // (512 - 48 - 8) / 2 = 228 wide, standing on the content bottom.
    EXPECT_EQ(yes->GetRect(), (Rect{256 + 24, 153 + dialog->Height() - 24 - 24, 228, 24}));
    EXPECT_EQ(no->X(), yes->X() + 228 + 8);
    EXPECT_EQ(manager.GetBaseModalWidget(), dialog);

    // The widget below gets no mouse while the dialog is open.
    Move(5, 5);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);

    // Clicking a button with no listener closes the dialog; its result stays unset.
    Click(no->X() + 5, no->Y() + 5);
    EXPECT_EQ(manager.GetDialog(3), nullptr);
    EXPECT_EQ(yes->GetParent(), nullptr);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    Move(6, 6);
    EXPECT_EQ(manager.GetOverWidget(), &below);
    host.DeleteQueued();
    EXPECT_EQ(fonts.Holds(), 0);

    // With a listener the buttons report and set the result instead.
    class Recording : public Ember::DialogListener {
    public:
        void DialogButtonPress(int d, int b) override { log.push_back(Fmt("press", {d, b})); }
        void DialogButtonDepress(int d, int b) override { log.push_back(Fmt("depress", {d, b})); }
        EventLog log;
    } dialogListener;
    dialog = Make(1);
    dialog->mDialogListener = &dialogListener;
    manager.AddDialog(3, dialog);
    Click(dialog->GetYesButton()->X() + 5, dialog->GetYesButton()->Y() + 5);
    EXPECT_EQ(dialogListener.log, (EventLog{"press 3 1000", "depress 3 1000"}));
    EXPECT_EQ(dialog->GetResult(), 1000);
    EXPECT_EQ(manager.GetDialog(3), dialog);
    manager.KillDialog(3);
    manager.RemoveWidget(&below);
}

TEST_F(DialogTest, DraggingStaysNearTheManager) {
    Dialog* dialog = Make(-1);
    dialog->Resize(300, 200, 200, 100);
    manager.AddDialog(4, dialog);
    Down(350, 250);
    EXPECT_TRUE(dialog->IsDragging());
    EXPECT_EQ(host.cursorKinds.back(), 2);
    Move(360, 255);
    EXPECT_EQ(dialog->GetRect(), (Rect{310, 205, 200, 100}));
    Move(-500, -500);
    EXPECT_EQ(dialog->X(), -8);
    EXPECT_EQ(dialog->Y(), -8);
    Move(5000, 5000);
    EXPECT_EQ(dialog->X(), 1024 - 200 + 8);
    EXPECT_EQ(dialog->Y(), 768 - 100 + 8);
    Up(5000, 5000);
    EXPECT_FALSE(dialog->IsDragging());
    EXPECT_EQ(host.cursorKinds.back(), 0);
    // A double click does not start a drag.
    Down(dialog->X() + 50, dialog->Y() + 50, 2);
    EXPECT_FALSE(dialog->IsDragging());
    Up(dialog->X() + 50, dialog->Y() + 50, 2);
    manager.KillDialog(4);
}

} // namespace dialog_test
