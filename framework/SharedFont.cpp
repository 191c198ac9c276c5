/*
 * Keeps one font for a control, with or without a count at the font source. Acquire, Hold and
 * assignment first drop the previous hold through Release, so a counted font is given back before
 * it is forgotten. The source is remembered beside the font and must still be the installed one
 * before a count changes.
 */
#include "framework/SharedFont.h"

namespace Ember {

namespace {
FontSource* gFontSource = nullptr;
} // namespace

void SetFontSource(FontSource* source) {
    gFontSource = source;
}

FontSource* GetFontSource() {
    return gFontSource;
}

SharedFont::SharedFont(const SharedFont& other) {
    *this = other;
}

SharedFont& SharedFont::operator=(const SharedFont& other) {
    if (this == &other) return *this;
    // For the copy constructor this does nothing, since the members still have their null
    // defaults.
    Release();
    mFont = other.mFont;
    mSource = other.mSource;
    mCounted = other.mCounted;
    if (mCounted && mSource != nullptr && mSource == GetFontSource() && mFont != nullptr)
        mSource->RetainFont(mFont);
    return *this;
}

void SharedFont::Hold(GraphicsFont* font) {
    Release();
    mFont = font;
}

void SharedFont::Acquire(std::u16string_view path, std::u16string_view variant, int trueTypeHeight) {
    Release();
    FontSource* source = GetFontSource();
    if (source == nullptr) return;
    mFont = source->AcquireFont(path, variant);
    if (mFont == nullptr) return;
    mSource = source;
    mCounted = true;
    mFont->SetTrueTypeHeight(trueTypeHeight);
}

void SharedFont::Release() {
    // A source that is no longer installed has given its fonts back already.
    if (mCounted && mSource != nullptr && mSource == GetFontSource() && mFont != nullptr)
        mSource->ReleaseFont(mFont);
    mFont = nullptr;
    mSource = nullptr;
    mCounted = false;
}

} // namespace Ember
