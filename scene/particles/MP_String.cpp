/*
 * Stores null text as an empty string and clamps character indexes.
 */
#include "scene/particles/MP_String.h"

MP_String::MP_String(const char* text) : mData(text ? text : "") {}

void MP_String::Assign(const MP_String& other) {
    if (&other != this) mData = other.mData;
}

void MP_String::Assign(const char* text) {
    mData = text ? text : "";
}

char MP_String::CharAt(int index) const {
    if (mData.empty()) return '\0';
    // For "abc", index -1 gives 'a' and index 7 gives 'c'.
    if (index < 0) return mData.front();
    if (index >= GetLength()) return mData.back();
    return mData[static_cast<size_t>(index)];
}
