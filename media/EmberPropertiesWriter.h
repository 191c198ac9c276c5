#pragma once
// Writes a whole EmberProperties store to a property file, in the XML form or in the binary
// form that starts with "skbp", chosen by the path's extension. Files are replaced atomically.
// The writer keeps the first error it meets.
#include "media/EmberProperties.h"

#include <string>
#include <string_view>

namespace Ember {

class Buffer;

class EmberPropertiesWriter {
public:
    // The store is not owned and may be null (every write then fails).
    explicit EmberPropertiesWriter(EmberProperties* properties) : mProperties(properties) {}
    virtual ~EmberPropertiesWriter() = default;

    virtual EmberProperties* GetProperties() const { return mProperties; }
    virtual void SetProperties(EmberProperties* properties) { mProperties = properties; }
    virtual bool WritePropertiesFile(std::u16string_view path);
    virtual bool WriteBinaryProperties(std::u16string_view path);
    virtual std::u16string GetErrorText() const { return mErrorText; }
    virtual bool HadError() const { return mHadError; }
    // Records the text when no error is recorded yet and logs it; always false.
    virtual bool Fail(std::u16string_view text);

    // The binary form of the store; false when a string is too long for it.
    bool BuildBinaryProperties(Buffer& out);

private:
    EmberProperties* mProperties;
    std::u16string mErrorText;
    bool mHadError = false;
};

} // namespace Ember
