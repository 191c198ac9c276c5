#pragma once
// One layer of a descriptor font and the data of its characters: where each glyph lies in the
// layer's image, where it is drawn, how far it advances, its kerning before other characters
// and its draw order, plus the layer's colour transform, draw mode, sizes, tags and metrics.
// Character data comes in blocks of 256 characters, made only for the blocks a font uses.
#include "framework/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ember {

class EmberImage;
class FontData;

class CharData {
public:
    CharData() = default;
    CharData(const CharData& other);
    CharData& operator=(const CharData&) = delete;
    virtual ~CharData() = default;

    // The kerning after this character before c; 0 when none was set.
    int GetKerning(char16_t c) const;
    void SetKerning(char16_t c, int8_t offset);

    int32_t mImageX = 0, mImageY = 0, mImageWidth = 0, mImageHeight = 0;
    int32_t mOffsetX = 0, mOffsetY = 0;
    int32_t mWidth = 0;
    int32_t mOrder = 0;

private:
    using KerningTable = std::array<int8_t, 256>;
    // Tables by the high byte of the following character, made when first written.
    std::unique_ptr<std::array<std::unique_ptr<KerningTable>, 256>> mKerning;
};

class FontLayer {
public:
    static constexpr int kBlockSize = 256;
    using CharBlock = std::array<CharData, kBlockSize>;

    explicit FontLayer(FontData* owner) : mOwner(owner) {}
    // Copies every field; the character data and its kerning tables are copied deep.
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;
    virtual ~FontLayer() = default;

    // Null when the character's block does not exist.
    CharData* GetCharData(char16_t c) const;
    // Makes the block when needed.
    CharData& WriteCharData(char16_t c);
    bool HasBlock(int block) const { return mCharData[block] != nullptr; }
    // Calls fn(character, data) for every character of every existing block, in character order.
    template <class Fn> void ForEachChar(Fn fn) const {
        for (size_t b = 0; b < mCharData.size(); ++b)
            if (const CharBlock* block = mCharData[b].get())
                for (size_t i = 0; i < kBlockSize; ++i)
                    fn(static_cast<char16_t>(b * kBlockSize + i), (*block)[i]);
    }
    CharBlock* GetBlock(int block) const { return mCharData[block].get(); }

    FontData* mOwner;
    std::vector<std::u16string> mRequiredTags;
    std::vector<std::u16string> mExcludedTags;
    Color mColorMult{255, 255, 255, 255};
    Color mColorAdd{0, 0, 0, 0};
    EmberImage* mImage = nullptr;
    int32_t mDrawMode = -1;
    int32_t mOffsetX = 0, mOffsetY = 0;
    int32_t mSpacing = 0;
    int32_t mMinPointSize = -1, mMaxPointSize = -1;
    int32_t mPointSize = 0;
    int32_t mAscent = 0;
    int32_t mAscentPadding = 0;
    int32_t mHeight = 0;
    int32_t mDefaultHeight = 0;
    int32_t mLineSpacingOffset = 0;
    int32_t mBaseOrder = 0;

private:
    std::array<std::unique_ptr<CharBlock>, 256> mCharData;
};

} // namespace Ember
