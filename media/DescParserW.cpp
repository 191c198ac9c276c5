/*
 * Turns font-descriptor text into commands and resolves the values they use. LoadDescriptorBytes
 * decodes the characters, drops comments and gathers one command at a time; RunCommandText splits
 * it into a nested list and passes that to HandleCommand. The Get and Resolve methods then turn
 * elements of such a list into strings, lists or numbers, looking names up in mDefines, which
 * SetDefine fills. Defines are therefore visible only to commands that run after them. The first
 * command that fails ends the load.
 */
#include "media/DescParserW.h"

#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"

namespace Ember {

namespace {

// A resolved value may hold at most this many values in all: defines that copy each other
// would otherwise double a list with every command.
constexpr size_t kMaxResolvedValues = size_t{1} << 20;

// A newline separates values like a space, so a command may span lines. Runs of separators make no
// empty values: "a,, b" is two tokens.
bool IsSeparator(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u',';
}

bool IsQuote(char16_t c) {
    return c == u'\'' || c == u'"';
}

// A list counts as one value besides its contents, so (a, (b, c)) counts 5.
size_t CountValues(const DataElement* value) {
    if (!value->mIsList) return 1;
    size_t n = 1;
    for (const auto& e : static_cast<const ListDataElement*>(value)->mElements)
        n += CountValues(e.get());
    return n;
}

// A token has depth 0 and an empty list depth 1; (a, (b)) has depth 2.
int Depth(const DataElement* value) {
    if (!value->mIsList) return 0;
    int d = 0;
    for (const auto& e : static_cast<const ListDataElement*>(value)->mElements)
        d = std::max(d, Depth(e.get()));
    return d + 1;
}

// Splits text[pos..] into the list up to its closing parenthesis (nested) or the end (top
// level).
class Splitter {
public:
    explicit Splitter(std::u16string_view text) : mText(text) {}

    // Nested calls share mPos: the inner call consumes text through its closing parenthesis and
    // the outer one continues right after it. For "f (a b) c" the outer list receives f, a list of
    // two tokens, and c.
    bool Split(ListDataElement& list, int depth, std::u16string& error) {
        // Points into an element owned by the list. Growing the vector moves only the owning
        // pointers, so the token stays valid while characters are added.
        SingleDataElementW* token = nullptr;
        bool inSingle = false, inDouble = false;
        auto append = [&](char16_t c) {
            if (!token) {
                auto t = std::make_unique<SingleDataElementW>();
                token = t.get();
                list.mElements.push_back(std::move(t));
            }
            token->mText.push_back(c);
        };
        while (mPos < mText.size()) {
            char16_t c = mText[mPos++];
            // The escaped character joins the token as it is, even a separator, quote or
            // parenthesis, and does not open or close anything. A backslash at the very end adds
            // nothing.
            if (c == u'\\') {
                if (mPos < mText.size()) append(mText[mPos++]);
                continue;
            }
            // Inside quotes, separators and parentheses are ordinary text. The quotes stay in the
            // token, because later steps use them to tell text from names.
            if (inSingle || inDouble) {
                if (inSingle && c == u'\'') inSingle = false;
                if (inDouble && c == u'"') inDouble = false;
                append(c);
                continue;
            }
            if (IsSeparator(c)) {
                token = nullptr;
            } else if (c == u'\'' || c == u'"') {
                (c == u'\'' ? inSingle : inDouble) = true;
                append(c);
            } else if (c == u'(') {
                // A list has to be set apart from the token before it: "a (b)" is accepted, "a(b)"
                // is not.
                if (token) {
                    error = u"Unexpected List Start";
                    return false;
                }
                // Bounds the recursion here, and with it the depth that the recursive walks over a
                // parsed list have to handle.
                if (depth >= DescParserW::kMaxListDepth) {
                    error = u"Unterminated List";
                    return false;
                }
                auto nested = std::make_unique<ListDataElement>();
                ListDataElement* inner = nested.get();
                list.mElements.push_back(std::move(nested));
                if (!Split(*inner, depth + 1, error)) return false;
            } else if (c == u')') {
                if (depth == 0) {
                    error = u"Unexpected List End";
                    return false;
                }
                return true;
            } else {
                append(c);
            }
        }
        // Only reached when the text runs out. An open quote is reported ahead of an open list,
        // since it may have swallowed the closing parenthesis.
        if (inSingle)
            error = u"Unterminated Single Quotes";
        else if (inDouble)
            error = u"Unterminated Double Quotes";
        else if (depth > 0)
            error = u"Unterminated List";
        else
            return true;
        return false;
    }

private:
    std::u16string_view mText;
    size_t mPos = 0;
};

} // namespace

DescParserW::DescParserW() = default;

DescParserW::~DescParserW() = default;

// Returns false so that callers can record the message and fail in one statement.
bool DescParserW::ReportError(const std::u16string& message) {
    mErrorText = message;
    return false;
}

// Names ignore letter case. The result still belongs to mDefines and dangles once that name is set
// again or removed, so callers that keep a value duplicate it.
DataElement* DescParserW::Dereference(const std::u16string& name) {
    auto it = mDefines.find(ToUpper(name));
    return it == mDefines.end() ? nullptr : it->second.get();
}

void DescParserW::SetDefine(const std::u16string& name, std::unique_ptr<DataElement> value) {
    mDefines[ToUpper(name)] = std::move(value);
}

void DescParserW::RemoveDefine(const std::u16string& name) {
    mDefines.erase(ToUpper(name));
}

bool DescParserW::ReportUndereferenced(const std::u16string& name) {
    return ReportError(u"Unable to Dereference \"" + name + u"\"");
}

bool DescParserW::LoadDescriptor(std::string_view path) {
    // Cleared first so that no older message survives. A file that cannot be read is only logged
    // and leaves the error text empty.
    mErrorText.clear();
    std::string bytes;
    if (!kit::ReadWholeFile(path, bytes)) {
        LogError(StrFormat("Font descriptor not found: %s", std::string(path)));
        mCurrentCommand.clear();
        mCurrentLine = 0;
        return false;
    }
    return LoadDescriptorBytes(bytes);
}

bool DescParserW::LoadDescriptorBytes(std::string_view bytes) {
    mErrorText.clear();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // 0 single bytes, 1 UTF-16 little-endian, 2 UTF-16 big-endian.
    int encoding = 0;
    // A byte order mark selects UTF-16; without one, each byte is taken as one character of the
    // same value.
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        encoding = 1;
    else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        encoding = 2;
    size_t pos = encoding ? 2 : 0;

    bool atStart = true, comment = false, inSingle = false, inDouble = false, pending = false;
    int lineCounter = 0;
    bool ok = true;
    mCurrentCommand.clear();
    mCurrentLine = 0;

    // The line number is taken at the first character of a command, so a command spread over
    // several lines reports where it began. A held-back backslash is put in before the character
    // it escapes, for the splitter to interpret.
    auto add = [&](char16_t c) {
        if (mCurrentCommand.empty()) mCurrentLine = lineCounter + 1;
        if (pending) {
            mCurrentCommand.push_back(u'\\');
            pending = false;
        }
        mCurrentCommand.push_back(c);
    };
    // An empty command is skipped and leaves ok unchanged. Quote and escape state is reset so that
    // nothing carries over into the next command.
    auto finishCommand = [&]() {
        if (!mCurrentCommand.empty()) ok = RunCommandText(mCurrentCommand);
        mCurrentCommand.clear();
        atStart = true;
        inSingle = inDouble = pending = false;
    };

    while (ok) {
        char16_t c;
        if (encoding == 0) {
            if (pos >= n) break;
            c = b[pos++];
        } else {
            // A lone byte at the end of UTF-16 text is ignored.
            if (pos + 2 > n) break;
            c = encoding == 1 ? static_cast<char16_t>(b[pos] | (b[pos + 1] << 8))
                              : static_cast<char16_t>((b[pos] << 8) | b[pos + 1]);
            pos += 2;
            if (c == 0xFFFF) break;
        }
        // Carriage returns are dropped before lines are counted, so CR LF counts as one line end.
        if (c == 13) continue;
        if (c == 10) ++lineCounter;
        if (comment) {
            if (c == 10) {
                comment = false;
                atStart = true;
            }
            continue;
        }
        // Leading blanks of a line or command are skipped, and # opens a comment only here;
        // further along it is ordinary text.
        if (atStart) {
            if (c == u'\t' || c == u' ' || c == 10) continue;
            atStart = false;
            if (c == u'#') {
                comment = true;
                continue;
            }
        }
        if (c == 10) {
            // The newline stays in the command as a separator, while the next line may again be
            // indented or be a comment.
            atStart = true;
            add(c);
        } else if (c == u'\\' && (inSingle || inDouble)) {
            if (pending) {
                add(u'\\');
            } else {
                // Held back until the next character shows what it escapes; an escaped quote must
                // not end the quoted text.
                pending = true;
            }
        } else if (c == u'\'' && !inDouble) {
            if (!pending) inSingle = !inSingle;
            add(c);
        } else if (c == u'"' && !inSingle) {
            if (!pending) inDouble = !inDouble;
            add(c);
        } else if (c == u';' && (mOptions & 1) && !inSingle && !inDouble) {
            finishCommand();
        } else {
            add(c);
        }
    }
    // The last command needs no semicolon.
    if (ok) finishCommand();
    // The current command and line are meaningful only while a command is running.
    mCurrentCommand.clear();
    mCurrentLine = 0;
    return ok;
}

bool DescParserW::SplitIntoList(std::u16string_view text, ListDataElement& list, std::u16string& error) {
    Splitter splitter(text);
    return splitter.Split(list, 0, error);
}

bool DescParserW::RunCommandText(const std::u16string& text) {
    // The list lives only for this call, so a handler has to duplicate any element it wants to
    // keep.
    ListDataElement list;
    std::u16string error;
    if (!SplitIntoList(text, list, error)) return ReportError(error);
    // Text made up of separators alone is no error. Otherwise the first value has to be a token,
    // since it names the command.
    if (list.mElements.empty()) return true;
    if (list.mElements[0]->mIsList) return ReportError(u"Missing Command");
    return HandleCommand(&list);
}

// Only the first character decides, so "-x" is a literal too, and a define whose name begins like
// this is not looked up by ResolveList.
bool DescParserW::IsLiteral(std::u16string_view text) {
    if (text.empty()) return false;
    char16_t c = text[0];
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || IsQuote(c);
}

std::u16string DescParserW::StripQuotes(std::u16string_view text) {
    if (text.empty() || !IsQuote(text[0])) return std::u16string(text);
    const char16_t q = text[0];
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A quote of the opening kind is dropped unless another stands right before it, which
        // turns 'it''s' into it's. Quotes of the other kind are kept.
        if (text[i] == q && !(i > 0 && text[i - 1] == q)) continue;
        out.push_back(text[i]);
    }
    return out;
}

std::u16string DescParserW::ValueToText(const DataElement* value) {
    if (!value) return {};
    if (!value->mIsList) return static_cast<const SingleDataElementW*>(value)->mText;
    std::u16string out = u"(";
    const auto& elements = static_cast<const ListDataElement*>(value)->mElements;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i) out += u", ";
        out += ValueToText(elements[i].get());
    }
    return out + u")";
}

bool DescParserW::GetStringValue(const DataElement* value, std::u16string& out) {
    if (!value || value->mIsList) return false;
    const std::u16string& text = static_cast<const SingleDataElementW*>(value)->mText;
    // A define wins over the text itself, and its value is not looked up again. Text that names no
    // define stands for itself, whereas ResolveList fails on it.
    if (const DataElement* define = Dereference(text)) {
        if (define->mIsList) return false;
        out = StripQuotes(static_cast<const SingleDataElementW*>(define)->mText);
        return true;
    }
    out = StripQuotes(text);
    return true;
}

std::unique_ptr<ListDataElement> DescParserW::ResolveList(const ListDataElement* list) {
    return ResolveListAt(list, 1);
}

// Builds a new list in which names are replaced by copies of their defines. A copied define is not
// resolved again, so defines cannot send this into a loop. One failing element discards the whole
// result.
std::unique_ptr<ListDataElement> DescParserW::ResolveListAt(const ListDataElement* list, int depth) {
    if (!list) return nullptr;
    auto out = std::make_unique<ListDataElement>();
    size_t values = 0;
    for (const auto& e : list->mElements) {
        if (e->mIsList) {
            auto inner = ResolveListAt(static_cast<const ListDataElement*>(e.get()), depth + 1);
            if (!inner) return nullptr;
            values += CountValues(inner.get());
            out->mElements.push_back(std::move(inner));
        } else {
            const std::u16string& text = static_cast<const SingleDataElementW*>(e.get())->mText;
            if (!text.empty() && IsQuote(text[0])) {
                out->mElements.push_back(std::make_unique<SingleDataElementW>(StripQuotes(text)));
                ++values;
            } else if (IsLiteral(text)) {
                out->mElements.push_back(std::make_unique<SingleDataElementW>(text));
                ++values;
            } else {
                const DataElement* define = Dereference(text);
                if (!define) {
                    ReportUndereferenced(text);
                    return nullptr;
                }
                // The depth of the enclosing list and that of the define add up: a define of depth
                // 2 placed in the outermost list gives 3.
                if (depth + Depth(define) > kMaxListDepth) {
                    ReportError(u"Unterminated List");
                    return nullptr;
                }
                values += CountValues(define);
                // Tested before Duplicate, so an oversized copy is never made.
                if (values > kMaxResolvedValues) {
                    ReportError(u"List Too Large");
                    return nullptr;
                }
                out->mElements.emplace_back(define->Duplicate());
            }
        }
        // Catches what nested lists and literals added; each nested call checks only its own
        // total.
        if (values > kMaxResolvedValues) {
            ReportError(u"List Too Large");
            return nullptr;
        }
    }
    return out;
}

// The caller owns the result in either case. A name that is undefined or stands for a single value
// gives null without setting an error text.
std::unique_ptr<ListDataElement> DescParserW::GetListValue(const DataElement* value) {
    if (!value) return nullptr;
    if (value->mIsList) return ResolveList(static_cast<const ListDataElement*>(value));
    const DataElement* define = Dereference(static_cast<const SingleDataElementW*>(value)->mText);
    if (!define || !define->mIsList) return nullptr;
    return std::unique_ptr<ListDataElement>(static_cast<ListDataElement*>(define->Duplicate()));
}

bool DescParserW::GetStringList(const DataElement* value, std::vector<std::u16string>& out) {
    out.clear();
    if (!value) return false;
    // Keeps a resolved list alive while list points to it. In the other branch list borrows the
    // define's value, so nothing is copied.
    std::unique_ptr<ListDataElement> owned;
    const ListDataElement* list = nullptr;
    if (value->mIsList) {
        owned = ResolveList(static_cast<const ListDataElement*>(value));
        list = owned.get();
    } else {
        const std::u16string& name = static_cast<const SingleDataElementW*>(value)->mText;
        const DataElement* define = Dereference(name);
        if (!define) return ReportUndereferenced(name);
        if (!define->mIsList) return false;
        list = static_cast<const ListDataElement*>(define);
    }
    if (!list) return false;
    out.reserve(list->mElements.size());
    for (const auto& e : list->mElements) {
        // Only flat lists qualify. On this failure out still holds the texts before the nested
        // list.
        if (e->mIsList) return false;
        out.push_back(static_cast<const SingleDataElementW*>(e.get())->mText);
    }
    return true;
}

// Numbers of a string list; the first text that is not a number fails.
template <class T, class Parse>
bool NumberList(DescParserW& parser, const DataElement* value, std::vector<T>& out, Parse parse) {
    out.clear();
    std::vector<std::u16string> texts;
    if (!parser.GetStringList(value, texts)) return false;
    // Sized up front so each number is parsed into its place. After a failure out keeps its full
    // length, so only the return value tells whether it is usable.
    out.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        if (!parse(texts[i], out[i])) return false;
    return true;
}

// The value may be a written list or the name of a define that holds one; GetStringList handles
// both before any number is parsed.
bool DescParserW::GetIntList(const DataElement* value, std::vector<int>& out) {
    return NumberList(*this, value, out, [](const std::u16string& t, int& v) { return StringToInt(t, v); });
}

bool DescParserW::GetDoubleList(const DataElement* value, std::vector<double>& out) {
    return NumberList(*this, value, out,
                      [](const std::u16string& t, double& v) { return StringToDouble(t, v); });
}

} // namespace Ember
