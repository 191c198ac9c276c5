/*
 * Cuts the text of an XML file into elements on demand. OpenFile reads the bytes and hands them to
 * OpenBuffer, which decodes them and stacks the characters in mChars in reverse; NextElement then
 * pops them one by one, steered by the kind of the element being read. Characters that belong to
 * the next element are pushed back, and a self-closing tag is split into a start and an end the
 * same way. mSection, the slash-separated path of the open elements, links start and end tags
 * across calls. A text has to be opened before NextElement is of use.
 */
#include "media/XMLParser.h"

#include "framework/StringUtil.h"
#include "kit/KTextEncoding.h"
#include "media/Buffer.h"

namespace Ember {

namespace {

// The whole 16-bit character is tested, so letters whose low byte happens to be a blank code
// (such as U+0420) stay letters.
bool IsSpace(char16_t c) {
    return (c >= 9 && c <= 13) || c == 32;
}

bool EndsWith(const std::u16string& text, std::u16string_view tail) {
    // The lengths are compared first, because with a shorter text the subtraction would wrap round
    // and substr would throw.
    return text.size() >= tail.size() && std::u16string_view(text).substr(text.size() - tail.size()) == tail;
}

bool IsEntityChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'#';
}

// Text of the file as 16-bit characters, by its byte-order mark; without one every byte is a
// character of its own value.
std::u16string DecodeText(const uint8_t* p, size_t n) {
    std::u16string text;
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        const bool little = p[0] == 0xFF;
        text.reserve(n / 2);
        // Begins after the two mark bytes and takes whole pairs only, so an odd last byte is
        // dropped: of 5 bytes only bytes 2 and 3 become a character.
        for (size_t i = 2; i + 1 < n; i += 2)
            text.push_back(static_cast<char16_t>(little ? p[i] | p[i + 1] << 8 : p[i] << 8 | p[i + 1]));
    } else if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        text = kit::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(p) + 3, n - 3));
    } else {
        text.assign(p, p + n);
    }
    return text;
}

} // namespace

bool XMLElement::HasAttribute(const XMLElement* element, std::u16string_view name) {
    return element && element->attributes.find(std::u16string(name)) != element->attributes.end();
}

bool XMLParser::Fail(std::u16string_view text) {
    mFailed = true;
    mErrorText = text;
    return false;
}

bool XMLParser::OpenFile(std::u16string_view path) {
    Buffer data;
    if (!ReadBufferFromFile(path, data)) data.Clear();
    return OpenBuffer(data, path);
}

bool XMLParser::OpenBuffer(const Buffer& data, std::u16string_view path) {
    mChars.clear();
    if (data.GetDataLen() == 0) {
        mLine = 0;
        return Fail(u"Unable to open file " + std::u16string(path));
    }
    mFileName = WideToNarrow(path);
    std::u16string text = DecodeText(data.GetDataPtr(), data.GetDataLen());
    mSection.clear();
    mLine = 1;
    mFailed = false;
    mErrorText.clear();

    size_t end = text.find(u'\0');
    if (end == std::u16string::npos) end = text.size();
    mChars.reserve(end);
    // Walks backwards so that the first character ends up at the back, where PopChar takes it.
    // U+FEFF is dropped wherever it stands, not just at the start.
    for (size_t i = end; i-- > 0;)
        if (text[i] != 0xFEFF) mChars.push_back(text[i]);
    return !mChars.empty();
}

bool XMLParser::PopChar(char16_t& c) {
    if (mChars.empty()) return false;
    c = mChars.back();
    mChars.pop_back();
    if (c == u'\n') ++mLine;
    return true;
}

void XMLParser::PushBack(std::u16string_view text) {
    // Pushed in reverse so that the text is popped in reading order: of "</a>" the ">" goes in
    // first and the "<" last.
    for (size_t i = text.size(); i-- > 0;)
        mChars.push_back(text[i]);
}

bool XMLParser::AddAttribute(XMLElement* element, const std::u16string& name, const std::u16string& value) {
    if (!element) return false;
    bool added = element->attributes.insert_or_assign(name, value).second;
    if (name != u"/") element->attributeOrder.push_back(name);
    return added;
}

// A character of a comment or an instruction; true once its closing mark is in.
bool XMLParser::AppendToMarkup(XMLElement& e, char16_t c) {
    // The closing mark is collected like any other text and cut off once its ">" is in. The
    // opening "!--" does not count towards it, so "<!-->" is still open.
    if (e.kind == XMLElement::KIND_COMMENT) {
        e.instruction += c;
        if (c != u'>' || !EndsWith(e.instruction, u"-->")) return false;
        e.instruction.resize(e.instruction.size() - 3);
        return true;
    }
    // The first blank goes to the instruction, and from then on everything does: <?xml
    // version="1.0"?> gives the value "xml" and an instruction that begins with the blank before
    // "version".
    std::u16string& target = e.instruction.empty() && !IsSpace(c) ? e.value : e.instruction;
    target += c;
    if (c != u'>' || !EndsWith(target, u"?>")) return false;
    target.resize(target.size() - 2);
    return true;
}

// An end tag leaves the innermost open element, which must have its name.
bool XMLParser::CloseSection(const std::u16string& name) {
    if (mSection.empty()) return Fail(u"Unexpected End");
    // Only the last part of the path is compared: with "a/b" open an end tag "b" matches and
    // leaves "a"; with just "a" open the path becomes empty.
    size_t slash = mSection.rfind(u'/');
    size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
    std::u16string_view open = std::u16string_view(mSection).substr(nameStart);
    if (open != name) return Fail(u"End '" + name + u"' Doesn't Match Start '" + std::u16string(open) + u"'");
    mSection.erase(slash == std::u16string::npos ? 0 : slash);
    return true;
}

bool XMLParser::NextElement(XMLElement* element) {
    if (!element) return false;
    XMLElement& e = *element;
    for (;;) {
        e.kind = XMLElement::KIND_NONE;
        e.section = mSection;
        e.value.clear();
        e.instruction.clear();
        e.attributes.clear();
        e.attributeOrder.clear();

        std::u16string attrName, attrValue;
        bool attrStarted = false, inValue = false, inQuotes = false, quoteClosed = false;
        bool spaceSeen = false, selfClosing = false;
        auto addPending = [&] {
            AddAttribute(&e, XmlDecode(attrName), XmlDecode(attrValue));
            attrName.clear();
            attrValue.clear();
            inValue = quoteClosed = false;
        };

        for (bool done = false; !done;) {
            char16_t c;
            if (!PopChar(c)) {
                // Blanks leave the kind at KIND_NONE, so white space after the last tag is a
                // normal end, while a text or tag cut off by the end is an error.
                if (e.kind == XMLElement::KIND_NONE) return false;
                return Fail(u"Unexpected End of File");
            }

            // This comes before the tests below because quotes and angle brackets mean nothing
            // special inside a comment or an instruction.
            if (e.kind == XMLElement::KIND_COMMENT || e.kind == XMLElement::KIND_INSTRUCTION) {
                done = AppendToMarkup(e, c);
                continue;
            }

            const bool inTag = e.kind == XMLElement::KIND_START || e.kind == XMLElement::KIND_END;
            if (c == u'"') {
                // Between two quote marks "<", ">" and blanks are ordinary characters. In a tag
                // the marks themselves are dropped; in a text they are kept.
                inQuotes = !inQuotes;
                if (!inQuotes) quoteClosed = true;
                if (inTag) continue;
            } else if (!inQuotes) {
                if (c == u'<') {
                    if (e.kind == XMLElement::KIND_TEXT) {
                        PushBack(u"<");
                        break;
                    }
                    if (inTag) return Fail(u"Unexpected '<'");
                    e.kind = XMLElement::KIND_START;
                    continue;
                }
                if (c == u'>') {
                    if (e.kind == XMLElement::KIND_START) {
                        // A "/" set off by blanks, as in "<a / >", was collected as an attribute
                        // name. It closes the element too and is not added as an attribute.
                        if (attrStarted && attrName == u"/")
                            selfClosing = true;
                        else if (attrStarted)
                            addPending();
                        attrStarted = false;
                        // The next call reads this as an ordinary end tag, so callers get a start
                        // and an end for "<a/>" as well. The name is still undecoded, as it is in
                        // mSection, which CloseSection compares it with.
                        if (selfClosing) PushBack(u"</" + e.value + u">");
                        if (!mSection.empty()) mSection += u'/';
                        mSection += e.value;
                        done = true;
                    } else if (e.kind == XMLElement::KIND_END) {
                        if (!CloseSection(e.value)) return false;
                        done = true;
                    } else {
                        return Fail(u"Unexpected '>'");
                    }
                    continue;
                }
                if (c == u'/' && e.kind == XMLElement::KIND_START) {
                    if (e.value.empty()) {
                        e.kind = XMLElement::KIND_END;
                        continue;
                    }
                    // Only a "/" right before the closing ">" closes the element; one inside
                    // quotes is part of a value.
                    if (!mChars.empty() && mChars.back() == u'>') {
                        selfClosing = true;
                        continue;
                    }
                } else if (c == u'?' && e.kind == XMLElement::KIND_START && e.value.empty()) {
                    e.kind = XMLElement::KIND_INSTRUCTION;
                    continue;
                } else if (IsSpace(c)) {
                    // Blanks before the first character are dropped. Later ones are only noted and
                    // take effect when another character follows, so trailing ones vanish and a
                    // run of them inside a text becomes a single blank.
                    if (!e.value.empty()) spaceSeen = true;
                    continue;
                } else if (c <= 32) {
                    return Fail(u"Illegal Character");
                }
            }

            if (e.kind == XMLElement::KIND_NONE) e.kind = XMLElement::KIND_TEXT;
            if (e.kind == XMLElement::KIND_START) {
                if (spaceSeen) {
                    // A blank ends the pending attribute only if its value is complete, or if it
                    // has no "=" and none follows. In <x a = "1" b> the blanks around "=" end
                    // nothing, the one before "b" adds a with "1", and ">" adds b with an empty
                    // value. quoteClosed makes an empty quoted value count as complete.
                    if (!attrStarted)
                        attrStarted = true;
                    else if ((inValue && (!attrValue.empty() || quoteClosed)) || (!inValue && c != u'='))
                        addPending();
                    spaceSeen = false;
                }
                if (!attrStarted) {
                    e.value += c;
                    if (e.value == u"!--") e.kind = XMLElement::KIND_COMMENT;
                } else if (c == u'=' && !inValue) {
                    inValue = true;
                    quoteClosed = false;
                } else {
                    (inValue ? attrValue : attrName) += c;
                }
            } else {
                if (spaceSeen) {
                    e.value += u' ';
                    spaceSeen = false;
                }
                e.value += c;
            }
        }

        // Entities are decoded only after the element has been cut out, so an "&lt;" in a text is
        // not taken for the start of a tag.
        e.value = XmlDecode(e.value);
        if (e.kind != XMLElement::KIND_COMMENT || mReturnComments) return true;
    }
}

std::u16string XmlDecode(std::u16string_view text) {
    static const struct {
        std::u16string_view name;
        char16_t ch;
    } kEntities[] = {{u"lt", u'<'},    {u"amp", u'&'},  {u"gt", u'>'}, {u"quot", u'"'},
                     {u"apos", u'\''}, {u"nbsp", u' '}, {u"cr", u'\n'}};
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == u'&') {
            size_t j = i + 1;
            while (j < text.size() && j - i <= 8 && IsEntityChar(text[j]))
                ++j;
            if (j > i + 1 && j < text.size() && text[j] == u';') {
                std::u16string_view name = text.substr(i + 1, j - i - 1);
                // A name that is not in the table leaves this "&", so "&#65;" becomes "&". The
                // output is not scanned again: "&amp;lt;" gives "&lt;".
                char16_t ch = u'&';
                for (const auto& entity : kEntities)
                    if (entity.name == name) ch = entity.ch;
                out += ch;
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace Ember
