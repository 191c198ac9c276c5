/*
 * Draws the lines in view with a bitmap font, a marker behind the selected or highlighted one, and
 * an optional outline. Two clipped copies of the Graphics are used: one inset on four sides for
 * text and the selection image, one of full width for the plain selection bar. Row height and
 * scroll position decide where each line lands.
 */
#include "game/MyListWidget.h"

#include "game/FontDrawing.h"
#include "media/Font.h"

#include <algorithm>

namespace Ember {

// The base list gets no font, so whatever needs text measures here has to use textFont.
CMyListWidget::CMyListWidget(int id, Font* font, ListListener* listener)
    : ListWidget(id, nullptr, listener), textFont(font) {}

CMyListWidget::~CMyListWidget() = default;

int CMyListWidget::GetLineHeight() {
    return textFont != nullptr ? textFont->GetHeight() : 0;
}

void CMyListWidget::Draw(Graphics& g) {
    Graphics inner(g);
    inner.ClipRect(4, 4, mWidth - 8, mHeight - 8);
    Graphics row(g);
    row.ClipRect(0, 4, mWidth, mHeight - 8);

    const int first = static_cast<int>(mPosition);
    // The extra row covers a partly scrolled page: position 2.5 with a page of 5 gives rows 2 to
    // 8. An empty list gives -1, and the loop does not run.
    const int last = std::min(first + static_cast<int>(mPageSize) + 1, GetLineCount() - 1);
    const int fontHeight = textFont != nullptr ? textFont->GetHeight() : 0;
    const int lineHeight = mItemHeight != -1 ? mItemHeight : fontHeight;
    const int centring = mItemHeight != -1 ? (mItemHeight - fontHeight) / 2 : 0;
    for (int i = std::max(first, 0); i <= last; ++i) {
        // At position 2.5 and line height 20, row 2 starts at -10 + 4 = -6, and the clip cuts off
        // what lies above 4.
        const int top = static_cast<int>((i - mPosition) * lineHeight) + 4;
        if (i == mSelectIdx || (i == mHiliteIdx && mDrawSelectWhenHilited)) {
            if (selectionImage != nullptr) {
                inner.SetColorizeImages(true);
                inner.SetColor(Color{255, 255, 255, static_cast<int>(mAlphaMultiplier * 255)});
                inner.DrawImage(selectionImage, mWidth / 2 - selectionImage->GetWidth() / 2, top + 2);
                inner.SetColorizeImages(false);
            } else {
                row.SetColor(AlphaColor(GetColor(kColorSelect)));
                row.FillRect(0, top, mWidth, lineHeight);
            }
        }
        if (textFont == nullptr) continue;
        const std::u16string& line = mLines[static_cast<size_t>(i)];
        const int x = LineTextX(textFont->StringWidth(line));
        inner.SetColor(AlphaColor(LineTextColor(i)));
        DrawFontString(inner, textFont, x, textFont->GetAscent() + top + centring, line);
    }
    if (mDrawOutline) {
        g.SetColor(GetColor(kColorOutline));
        g.DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

} // namespace Ember
