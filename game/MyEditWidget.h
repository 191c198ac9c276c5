#pragma once
// The game's text field: the framework's edit field measured and drawn with a bitmap font, with
// no background or frame of its own (the dialog behind it draws those).
#include "framework/EditWidget.h"

namespace Ember {

class Font;

class CMyEditWidget : public EditWidget {
public:
    using EditWidget::EditWidget;
    ~CMyEditWidget() override;

    void Draw(Graphics& g) override;
    int GetStringWidth(std::u16string_view text) override;

    Font* textFont = nullptr;

protected:
    bool CanMeasure() override { return textFont != nullptr; }

private:
    void DrawVisibleText(Graphics& g, int colorIndex);
};

} // namespace Ember
