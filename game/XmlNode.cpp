#include "game/XmlNode.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <new>

#include "framework/Log.h"
#include "framework/LogOnce.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "game/GameFile.h"
#include "kit/KFile.h"

namespace Ember {

namespace {

// TinyXML parses nested elements recursively with no limit of its own, so a hostile file could
// exhaust the stack. Game files nest a few levels deep; anything past this is refused.
constexpr int kMaxDepth = 256;

// TinyXML's own character classes for the legacy encoding.
bool IsXmlSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsNameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 127 || u == '_' || std::isalpha(u) != 0;
}

bool StartsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(s[at + k])) != prefix[k]) return false;
    return true;
}

// An upper bound of the element nesting that TinyXML reaches on a document. The scan follows
// TinyXML's reading of each construct (where comments, CDATA, declarations, other "<!" and "<?"
// parts, tags and their quoted values end), so that nothing it parses as a start tag is passed
// over and nothing it does not parse as an end tag lowers the count.
int EstimateDepth(std::string_view s) {
    int depth = 0, deepest = 0;
    size_t i = 0;
    auto skipPast = [&](std::string_view end) {
        size_t at = s.find(end, i);
        i = at == std::string_view::npos ? s.size() : at + end.size();
    };
    auto skipSpace = [&] {
        while (i < s.size() && IsXmlSpace(s[i]))
            ++i;
    };
    // After "=" (and blanks), a quoted value runs to its closing quote.
    auto skipQuotedValue = [&] {
        char quote = s[i];
        size_t close = s.find(quote, i + 1);
        i = close == std::string_view::npos ? s.size() : close + 1;
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = s.substr(i);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (StartsWithNoCase(s, i, "<?xml")) {
            // Only the version, encoding and standalone values are read as quoted values.
            i += 5;
            while (i < s.size() && s[i] != '>') {
                skipSpace();
                if (StartsWithNoCase(s, i, "version") || StartsWithNoCase(s, i, "encoding") ||
                    StartsWithNoCase(s, i, "standalone")) {
                    while (i < s.size() && !IsXmlSpace(s[i]) && s[i] != '=' && s[i] != '>')
                        ++i;
                    skipSpace();
                    if (i < s.size() && s[i] == '=') {
                        ++i;
                        skipSpace();
                        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) skipQuotedValue();
                    }
                } else {
                    while (i < s.size() && s[i] != '>' && !IsXmlSpace(s[i]))
                        ++i;
                }
            }
            ++i;
        } else if (rest.starts_with("</")) {
            if (depth > 0) --depth;
            skipPast(">");
        } else if (rest.size() > 1 && IsNameStart(rest[1])) {
            ++i;
            char last = 0;
            bool afterEquals = false;
            while (i < s.size() && s[i] != '>') {
                char c = s[i];
                if ((c == '"' || c == '\'') && afterEquals) {
                    skipQuotedValue();
                    afterEquals = false;
                    last = c;
                    continue;
                }
                if (c == '=')
                    afterEquals = true;
                else if (!IsXmlSpace(c))
                    afterEquals = false;
                if (!IsXmlSpace(c)) last = c;
                ++i;
            }
            ++i;
            if (last != '/') deepest = std::max(deepest, ++depth);
        } else {
            // "<!DOCTYPE ...>", "<?other ...>" and a "<" before anything that is no name.
            skipPast(">");
        }
    }
    return deepest;
}

void ConvertChain(const TiXmlNode* first, CXmlNode* parent, std::unique_ptr<CXmlNode>& root) {
    for (const TiXmlNode* n = first; n; n = n->NextSibling()) {
        const TiXmlElement* element = n->ToElement();
        if (!element) continue;
        const char* name = element->Value();
        CXmlNode* node;
        if (!parent && !root) {
            root = std::make_unique<CXmlNode>(name ? name : "");
            node = root.get();
        } else {
            node = (parent ? parent : root.get())->AddChild(name ? name : "");
        }
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            node->AddAttribute(a->Name() ? a->Name() : "", a->Value() ? a->Value() : "");
        if (element->FirstChild()) ConvertChain(element->FirstChild(), node, root);
    }
}

void BuildElement(const CXmlNode* node, TiXmlNode* parent) {
    if (!node) return;
    auto* element = new TiXmlElement("");
    for (unsigned i = 0; i < node->GetAttributeCount(); ++i) {
        const CXmlAttribute* a = node->AttributeAt(i);
        element->SetAttribute(a->name, a->value);
    }
    element->SetValue(node->GetName());
    parent->LinkEndChild(element);
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
        BuildElement(node->ChildAt(static_cast<int>(i)), element);
}

} // namespace

const std::string& CXmlNode::GetSourceName() const {
    const CXmlNode* root = this;
    while (root->mParent != nullptr)
        root = root->mParent;
    return root->mSource;
}

CXmlNode* CXmlNode::AddChild(std::string name) {
    return AppendChild(std::make_unique<CXmlNode>(std::move(name)));
}

CXmlNode* CXmlNode::AppendChild(std::unique_ptr<CXmlNode> node) {
    if (!node) return nullptr;
    node->mParent = this;
    mChildren.push_back(std::move(node));
    return mChildren.back().get();
}

CXmlAttribute* CXmlNode::AddAttribute(std::string name, std::string value) {
    mAttributes.push_back(std::make_unique<CXmlAttribute>(std::move(name), std::move(value)));
    return mAttributes.back().get();
}

const CXmlAttribute* CXmlNode::FindAttribute(std::string_view name) const {
    for (const auto& a : mAttributes)
        if (a->name == name) return a.get();
    return nullptr;
}

CXmlNode* CXmlNode::FindChild(std::string_view name) const {
    for (const auto& c : mChildren)
        if (c->mName == name) return c.get();
    return nullptr;
}

std::string CXmlNode::GetAttribute(std::string_view name, std::string_view fallback) const {
    const CXmlAttribute* a = FindAttribute(name);
    return a ? a->value : std::string(fallback);
}

const CXmlAttribute* CXmlNode::AttributeAt(unsigned index) const {
    return index < mAttributes.size() ? mAttributes[index].get() : nullptr;
}

CXmlNode* CXmlNode::ChildAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mChildren.size()) return nullptr;
    return mChildren[static_cast<size_t>(index)].get();
}

std::unique_ptr<CXmlNode> CXmlNode::Parse(std::string_view bytes, std::string_view source) {
    std::string name = source.empty() ? std::string("XML text") : std::string(source);
    // A damaged file is read again each time a level that names it is entered; one line names it.
    const auto report = [&source](const std::string& line) {
        source.empty() ? LogLine(line) : LogLineOnce(line);
    };
    if (bytes.empty()) {
        report("ERROR : " + name + ": the document is empty");
        return nullptr;
    }
    if (EstimateDepth(bytes) > kMaxDepth) {
        report("ERROR : " + name + ": XML document nested too deeply");
        return nullptr;
    }
    try {
        // TinyXML reads up to a terminating zero; the copy gives it one.
        std::string text(bytes);
        TiXmlDocument doc;
        doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        if (doc.Error()) {
            report(StrFormat("ERROR : %s: %s (row %i, column %i)", name,
                             doc.ErrorDesc() ? doc.ErrorDesc() : "", doc.ErrorRow(), doc.ErrorCol()));
            return nullptr;
        }
        const TiXmlElement* rootElement = doc.RootElement();
        if (!rootElement) {
            report("ERROR : " + name + ": no root element");
            return nullptr;
        }
        std::unique_ptr<CXmlNode> root;
        ConvertChain(rootElement, nullptr, root);
        if (root) root->SetSourceName(std::string(source));
        return root;
    } catch (const std::bad_alloc&) {
        report("ERROR : " + name + ": out of memory while reading it");
        return nullptr;
    }
}

std::unique_ptr<CXmlNode> CXmlNode::Load(std::string_view path, size_t maxBytes) {
    std::string bytes;
    if (!kit::ReadWholeFile(path, bytes, maxBytes)) {
        // A missing file is an ordinary case (optional data, a first start); anything else there
        // is worth a line.
        if (kit::FileExists(path))
            LogLineOnce("ERROR : " + std::string(path) +
                        " cannot be read (not a regular file, too large or out of memory)");
        return nullptr;
    }
    return Parse(bytes, path);
}

std::unique_ptr<CXmlNode> CXmlNode::LoadWide(std::u16string_view path) {
    return Load(WideToNarrow(path), kMaxUserFileBytes);
}

namespace {

// The declaration and the tree as one TinyXML document, printed into the printer's buffer.
void PrintDocument(const CXmlNode* root, TiXmlPrinter& printer) {
    TiXmlDocument doc;
    doc.Parse("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone='no'?>", nullptr,
              TIXML_ENCODING_LEGACY);
    BuildElement(root, &doc);
    doc.Accept(&printer);
}

} // namespace

std::string CXmlNode::Print(const CXmlNode* root) {
    TiXmlPrinter printer;
    PrintDocument(root, printer);
    return std::string(printer.CStr(), printer.Size());
}

bool CXmlNode::Save(std::u16string_view path, const CXmlNode* root) {
    std::string narrow = WideToNarrow(path);
    if (narrow.empty()) return false;
    try {
        TiXmlPrinter printer;
        PrintDocument(root, printer);
        return SaveGameFile(narrow, std::string_view(printer.CStr(), printer.Size()));
    } catch (const std::bad_alloc&) {
        LogLine("ERROR : out of memory while saving " + narrow);
        return false;
    }
}

} // namespace Ember
