/*
 * Draws the field in two passes: the visible text in its normal colour, then a narrow band over it
 * for the selection or the caret. Both passes go through DrawVisibleText with the same text
 * position, so the letters in the band land exactly on those beneath. Without a font nothing is
 * drawn and widths are 0.
 */
#include "game/MyEditWidget.h"

#include "game/FontDrawing.h"
#include "media/Font.h"

#include <algorithm>
#include <cstdlib>

namespace Ember {

CMyEditWidget::~CMyEditWidget() = default;

int CMyEditWidget::GetStringWidth(std::u16string_view text) {
    return textFont != nullptr ? textFont->StringWidth(std::u16string(text)) : 0;
}

void CMyEditWidget::DrawVisibleText(Graphics& g, int colorIndex) {
    const std::u16string& shown = GetDisplayString();
    g.SetColor(AlphaColor(colorIndex));
    // Limited to the text's length because substr throws for a start beyond the end.
    const size_t from = std::min(static_cast<size_t>(std::max(mLeftPos, 0)), shown.size());
    DrawFontString(g, textFont, 4, (mHeight - textFont->GetHeight()) / 2 + textFont->GetAscent(),
                   shown.substr(from));
}

void CMyEditWidget::Draw(Graphics& g) {
    if (textFont == nullptr) return;
    {
        Graphics text(g);
        text.ClipRect(4, 0, mWidth - 8, mHeight);
        DrawVisibleText(text, kColorText);
    }

    const int leftWidth = DisplayWidthUpTo(mLeftPos);
    const int caretX = DisplayWidthUpTo(mCursorPos) - leftWidth;
    // Without a selection the band is the caret: at caretX 30 it runs from 30 to 32 while the
    // cursor shows. In the hidden phase startX is 32 as well, so the width is 0 and the caret
    // vanishes.
    const int endX = HasSelection() ? DisplayWidthUpTo(mHilitePos) - leftWidth : caretX + 2;
    const int maxX = std::max(0, mWidth - 8);
    const int startX = std::clamp(mShowingCursor ? caretX : caretX + 2, 0, maxX);
    const int stopX = std::clamp(endX, 0, maxX);
    const int fontHeight = textFont->GetHeight();
    Graphics band(g);
    band.ClipRect(std::min(startX, stopX) + 4, (mHeight - fontHeight) / 2, std::abs(stopX - startX),
                  fontHeight);
    // Without focus the band just repeats the normal text, so neither caret nor selection is seen.
    if (mHasFocus || mDrawSelOverride) {
        band.SetColor(AlphaColor(kColorSelection));
        band.FillRect(std::min(startX, stopX) + 4, (mHeight - fontHeight) / 2, std::abs(stopX - startX),
                      fontHeight);
        DrawVisibleText(band, kColorSelectedText);
    } else {
        DrawVisibleText(band, kColorText);
    }
}

} // namespace Ember
