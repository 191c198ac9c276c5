/*
 * Stores character data and kerning sparsely: the high byte of a character picks a block or table
 * and the low byte an entry within it, so U+0141 is entry 0x41 of block 1. Readers must allow for
 * a missing block; writers create it.
 */
#include "media/FontLayer.h"

namespace Ember {

CharData::CharData(const CharData& other)
    : mImageX(other.mImageX), mImageY(other.mImageY), mImageWidth(other.mImageWidth),
      mImageHeight(other.mImageHeight), mOffsetX(other.mOffsetX), mOffsetY(other.mOffsetY),
      mWidth(other.mWidth), mOrder(other.mOrder) {
    // A unique_ptr cannot be copied, so existing tables are cloned; the copy's kerning then
    // changes independently.
    if (!other.mKerning) return;
    mKerning = std::make_unique<std::array<std::unique_ptr<KerningTable>, 256>>();
    for (size_t i = 0; i < 256; ++i)
        if ((*other.mKerning)[i]) (*mKerning)[i] = std::make_unique<KerningTable>(*(*other.mKerning)[i]);
}

int CharData::GetKerning(char16_t c) const {
    if (!mKerning) return 0;
    const auto& table = (*mKerning)[c >> 8];
    return table ? (*table)[c & 0xFF] : 0;
}

void CharData::SetKerning(char16_t c, int8_t offset) {
    if (!mKerning) mKerning = std::make_unique<std::array<std::unique_ptr<KerningTable>, 256>>();
    auto& table = (*mKerning)[c >> 8];
    // New tables start zeroed, so characters sharing the high byte read 0 until set.
    if (!table) table = std::make_unique<KerningTable>(KerningTable{});
    (*table)[c & 0xFF] = offset;
}

// A field added to the class must be added to this list too, or copies get its default. mOwner and
// mImage are copied as plain pointers, so both layers refer to the same objects.
FontLayer::FontLayer(const FontLayer& other)
    : mOwner(other.mOwner), mRequiredTags(other.mRequiredTags), mExcludedTags(other.mExcludedTags),
      mColorMult(other.mColorMult), mColorAdd(other.mColorAdd), mImage(other.mImage),
      mDrawMode(other.mDrawMode), mOffsetX(other.mOffsetX), mOffsetY(other.mOffsetY),
      mSpacing(other.mSpacing), mMinPointSize(other.mMinPointSize), mMaxPointSize(other.mMaxPointSize),
      mPointSize(other.mPointSize), mAscent(other.mAscent), mAscentPadding(other.mAscentPadding),
      mHeight(other.mHeight), mDefaultHeight(other.mDefaultHeight),
      mLineSpacingOffset(other.mLineSpacingOffset), mBaseOrder(other.mBaseOrder) {
    for (size_t i = 0; i < mCharData.size(); ++i)
        if (other.mCharData[i]) mCharData[i] = std::make_unique<CharBlock>(*other.mCharData[i]);
}

CharData* FontLayer::GetCharData(char16_t c) const {
    CharBlock* block = mCharData[c >> 8].get();
    return block ? &(*block)[c & 0xFF] : nullptr;
}

CharData& FontLayer::WriteCharData(char16_t c) {
    auto& block = mCharData[c >> 8];
    if (!block) block = std::make_unique<CharBlock>();
    return (*block)[c & 0xFF];
}

} // namespace Ember
