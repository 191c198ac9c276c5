/*
 * Supplies default metrics and empty measuring and drawing for fonts, with the derived metrics
 * computed from the stored ones on each call.
 */
#include "media/Font.h"

namespace Ember {

int Font::GetAscent() {
    return mAscent;
}

int Font::GetAscentPadding() {
    return mAscentPadding;
}

int Font::GetDescent() {
    return mHeight - mAscent;
}

int Font::GetHeight() {
    return mHeight;
}

int Font::GetLineSpacingOffset() {
    return mLineSpacingOffset;
}

int Font::GetLineSpacing() {
    return mHeight + mLineSpacingOffset;
}

int Font::StringWidth(const std::u16string&) {
    return 0;
}

// Goes through the virtual StringWidth, so a subclass overriding only that also changes CharWidth
// and CharWidthKern.
int Font::CharWidth(char16_t c) {
    return StringWidth(std::u16string(1, c));
}

int Font::CharWidthKern(char16_t c, char16_t) {
    return CharWidth(c);
}

void Font::DrawString(Graphics&, int, int, const std::u16string&, const Color&, const Rect&) {}

void Font::DrawStringFloat(Graphics&, float, float, const std::u16string&, const Color&, const Rect&) {}

} // namespace Ember
