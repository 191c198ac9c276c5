#pragma once
// Writes XML text: an element stack with tab indentation, attributes on the open start tag,
// element text, and warnings about doubtful names written as comments. Everything goes into a
// buffer and is saved, as UTF-8 with a byte-order signature, when the writer is closed; the
// file is replaced atomically, so an earlier file survives a failed save.
#include "media/Buffer.h"

#include <deque>
#include <string>
#include <string_view>

namespace Ember {

class XMLWriter {
public:
    XMLWriter();
    virtual ~XMLWriter();

    // Nothing is written to disk before CloseFile.
    bool OpenFile(std::u16string_view path);
    bool HasFailed() const { return mFailed; }
    std::u16string GetErrorText() const { return mErrorText; }

    bool StartElement(std::u16string_view name);
    bool WriteAttribute(std::u16string_view name, std::u16string_view value);
    // Writes the text, escaped, and closes the innermost element.
    bool WriteElementText(std::u16string_view text);
    bool StopElement();
    bool CloseFile();

    // Letters A-Z and a-z, digits and "_" only (the empty name passes). Other names that are
    // still XML names are written with a warning comment.
    static bool ValidateName(std::u16string_view name);
    // Whether the name may stand as an element or attribute name in XML at all.
    static bool IsXmlName(std::u16string_view name);

    void AddWarning(std::u16string_view text);
    void WriteText(std::u16string_view text);

private:
    bool Fail(std::u16string_view text);
    void WriteWarnings();
    void FlushStaged();

    std::string mStaged;
    Buffer mOutput;
    std::u16string mFileName;
    std::u16string mErrorText;
    bool mFailed = false;
    bool mStartTagOpen = false;
    bool mClosed = false;
    std::deque<std::u16string> mElements;
    std::deque<std::u16string> mWarnings;
};

} // namespace Ember
