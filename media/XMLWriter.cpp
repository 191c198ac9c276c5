/*
 * Builds an XML document in memory and saves it in one go. The element and attribute calls check
 * mFailed first, so after an error they do nothing more, and CloseFile does not save. Text goes
 * through mStaged, a short run of UTF-8 bytes, into mOutput. mElements is the stack of open
 * elements, and mStartTagOpen tells whether the innermost one can still take attributes. Warnings
 * about names wait in mWarnings until they can be written outside a tag.
 */
#include "media/XMLWriter.h"

#include "framework/StringUtil.h"
#include "kit/KTextEncoding.h"

namespace Ember {

namespace {

bool InRange(char16_t c, char16_t lo, char16_t hi) {
    return c >= lo && c <= hi;
}

bool IsNameStartUnit(char16_t c) {
    // Judges a single 16-bit unit, so surrogates fail here; IsXmlName handles pairs of them
    // itself.
    return InRange(c, u'A', u'Z') || InRange(c, u'a', u'z') || c == u'_' || c == u':' ||
           InRange(c, 0xC0, 0xD6) || InRange(c, 0xD8, 0xF6) || InRange(c, 0xF8, 0x2FF) ||
           InRange(c, 0x370, 0x37D) || InRange(c, 0x37F, 0x1FFF) || InRange(c, 0x200C, 0x200D) ||
           InRange(c, 0x2070, 0x218F) || InRange(c, 0x2C00, 0x2FEF) || InRange(c, 0x3001, 0xD7FF) ||
           InRange(c, 0xF900, 0xFDCF) || (InRange(c, 0xFDF0, 0xFFFD) && c != 0xFEFF);
}

bool IsNameUnit(char16_t c) {
    return IsNameStartUnit(c) || InRange(c, u'0', u'9') || c == u'-' || c == u'.' || c == 0xB7 ||
           InRange(c, 0x300, 0x36F) || InRange(c, 0x203F, 0x2040);
}

// Characters the reader refuses in element text (it stops at U+0000 and rejects the other
// control characters that are not blanks).
bool HasUnreadableChar(std::u16string_view text) {
    for (char16_t c : text)
        if (c < 9 || (c > 13 && c < 32)) return true;
    return false;
}

// Element text, escaped. Blanks at either end are written as "&nbsp;", because the reader
// drops plain white space around a text.
std::u16string EscapeText(std::u16string_view text) {
    std::u16string out = XmlEncode(text);
    // The end is replaced before the front, so a text of one blank becomes a single "&nbsp;": by
    // then its front is "&".
    if (!out.empty() && out.back() == u' ') out.replace(out.size() - 1, 1, u"&nbsp;");
    if (!out.empty() && out.front() == u' ') out.replace(0, 1, u"&nbsp;");
    return out;
}

} // namespace

XMLWriter::XMLWriter() : mStaged("\xEF\xBB\xBF") {}

XMLWriter::~XMLWriter() {
    CloseFile();
}

bool XMLWriter::OpenFile(std::u16string_view path) {
    mFileName = path;
    mFailed = false;
    return true;
}

bool XMLWriter::Fail(std::u16string_view text) {
    mFailed = true;
    mErrorText = text;
    return false;
}

bool XMLWriter::ValidateName(std::u16string_view name) {
    for (char16_t c : name)
        if (!InRange(c, u'A', u'Z') && !InRange(c, u'a', u'z') && !InRange(c, u'0', u'9') && c != u'_')
            return false;
    return true;
}

bool XMLWriter::IsXmlName(std::u16string_view name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char16_t c = name[i];
        // The pairs D800 DC00 to DB7F DFFF pass as one name character, in the first place too. A
        // lone surrogate goes on to the tests below and is refused.
        if (InRange(c, 0xD800, 0xDB7F) && i + 1 < name.size() && InRange(name[i + 1], 0xDC00, 0xDFFF)) {
            ++i; // U+10000..U+EFFFF
            continue;
        }
        if (!(i == 0 ? IsNameStartUnit(c) : IsNameUnit(c))) return false;
    }
    return true;
}

void XMLWriter::AddWarning(std::u16string_view text) {
    mWarnings.push_back(u"WARNING: " + std::u16string(text));
}

void XMLWriter::WriteText(std::u16string_view text) {
    // Nothing is escaped here, so values and element text must be encoded by the caller. The bytes
    // move on to mOutput once more than 255 are staged.
    mStaged += kit::Utf16ToUtf8(text);
    if (mStaged.size() > 255) FlushStaged();
}

void XMLWriter::FlushStaged() {
    mOutput.WriteBytes(reinterpret_cast<const uint8_t*>(mStaged.data()), mStaged.size());
    mStaged.clear();
}

void XMLWriter::WriteWarnings() {
    while (!mWarnings.empty()) {
        // A comment may not hold "--": a blank goes between two dashes.
        std::u16string text;
        for (char16_t c : mWarnings.back()) {
            if (c == u'-' && !text.empty() && text.back() == u'-') text += u' ';
            text += c;
        }
        mWarnings.pop_back();
        WriteText(u"<!--  " + text + u" -->\n");
    }
}

bool XMLWriter::StartElement(std::u16string_view name) {
    if (mFailed) return false;
    if (!IsXmlName(name)) return Fail(u"Refused Node Name '" + std::u16string(name) + u"'.");
    // The parent's start tag has to be closed before the warnings are written, as a comment cannot
    // stand inside a tag.
    if (mStartTagOpen) WriteText(u">\n");
    if (!ValidateName(name)) AddWarning(std::u16string(name) + u" is an Invalid Node Name.");
    WriteWarnings();
    mElements.emplace_back(name);
    WriteText(std::u16string(mElements.size() - 1, u'\t') + u"<" + std::u16string(name));
    mStartTagOpen = true;
    return true;
}

bool XMLWriter::WriteAttribute(std::u16string_view name, std::u16string_view value) {
    if (mFailed) return false;
    if (!mStartTagOpen) {
        if (!mElements.empty()) return Fail(u"Attributes Section already closed for " + mElements.back());
        return Fail(u"No Element Nodes Open for Writing Attributes.");
    }
    if (!IsXmlName(name)) return Fail(u"Refused Attribute Name '" + std::u16string(name) + u"'.");
    // The reader ends its text at U+0000, so such a value would cut off the rest of the document.
    if (value.find(u'\0') != std::u16string_view::npos)
        return Fail(u"Attribute Value of " + std::u16string(name) + u" holds a NUL Character.");
    // The start tag is still open here, so the warning waits for the next StartElement or
    // StopElement.
    if (!ValidateName(name)) AddWarning(std::u16string(name) + u" is an invalid Attribute Name.");
    WriteText(u" " + std::u16string(name) + u"=\"" + XmlEncode(value) + u"\"");
    return true;
}

bool XMLWriter::WriteElementText(std::u16string_view text) {
    if (mFailed) return false;
    if (mElements.empty()) return Fail(u"No Element Nodes Open for Writing Text.");
    if (HasUnreadableChar(text)) return Fail(u"Text of " + mElements.back() + u" holds a Control Character.");
    if (mStartTagOpen) {
        WriteText(u">");
        mStartTagOpen = false;
    }
    // Copied, because pop_back destroys the string on the stack.
    std::u16string name = mElements.back();
    mElements.pop_back();
    WriteText(EscapeText(text) + u"</" + name + u">\n");
    return true;
}

bool XMLWriter::StopElement() {
    if (mFailed) return false;
    if (mElements.empty()) return Fail(u"Stop Element Calls do not match StartElement Calls.");
    std::u16string name = mElements.back();
    mElements.pop_back();
    // A start tag that is still open means the element got no children, so the short form will do.
    // Otherwise the end tag is indented like its start tag: for an element at depth 2 both get one
    // tab.
    if (mStartTagOpen)
        WriteText(u"/>\n");
    else
        WriteText(std::u16string(mElements.size(), u'\t') + u"</" + name + u">\n");
    mStartTagOpen = false;
    WriteWarnings();
    return true;
}

bool XMLWriter::CloseFile() {
    // Only the first call saves; later ones, the destructor's included, just report how things
    // stand.
    if (mClosed) return !mFailed;
    mClosed = true;
    // A writer that failed on the way holds a broken document: it is not saved.
    if (mFailed) return false;
    // mFailed is known to be false here, so each StopElement takes one element off the stack and
    // the loop ends.
    while (!mElements.empty())
        StopElement();
    FlushStaged();
    if (mFileName.empty()) return Fail(u"File not Open");
    if (!WriteBufferToFile(mFileName, mOutput)) return Fail(u"Unable to write file " + mFileName);
    return true;
}

} // namespace Ember
