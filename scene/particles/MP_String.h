#pragma once
// The particle bridge's small narrow string: names of particle and state files. It always owns a
// zero-terminated buffer, so GetData never gives null.
#include <string>

class MP_String {
public:
    MP_String() = default;
    explicit MP_String(const char* text);
    MP_String(const MP_String& other) = default;
    virtual ~MP_String() = default;
    MP_String& operator=(const MP_String& other) = default;

    void Assign(const MP_String& other);
    void Assign(const char* text);
    bool Equals(const MP_String& other) const { return mData == other.mData; }
    void Append(const MP_String& other) { mData += other.mData; }
    void AppendChar(char c) { mData += c; }
    int GetLength() const { return static_cast<int>(mData.size()); }
    bool IsEmpty() const { return mData.empty(); }
    const char* GetData() const { return mData.c_str(); }
    // Indexes outside the string are pulled to its first or last character; '\0' when empty.
    char CharAt(int index) const;

private:
    std::string mData;
};
