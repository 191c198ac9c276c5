#pragma once
// A control's hold on a font: either a plain pointer that it does not count (a font the owner
// keeps alive) or a counted hold from the font source, given back on Release or destruction.
#include "framework/FontSource.h"

#include <string_view>

namespace Ember {

class SharedFont {
public:
    SharedFont() = default;
    SharedFont(const SharedFont& other);
    SharedFont& operator=(const SharedFont& other);
    ~SharedFont() { Release(); }

    // Holds the font without counting it.
    void Hold(GraphicsFont* font);
    // Fetches (path, variant) from the font source and, when found, sets its TrueType height.
    void Acquire(std::u16string_view path, std::u16string_view variant, int trueTypeHeight);
    void Release();

    GraphicsFont* Get() const { return mFont; }
    bool IsCounted() const { return mCounted; }

private:
    GraphicsFont* mFont = nullptr;
    FontSource* mSource = nullptr;
    bool mCounted = false;
};

} // namespace Ember
