#pragma once
// Reads a font-descriptor file: cuts its characters into commands ending in semicolons (with
// comments, quotes and backslash escapes), splits each command into a list of values and hands
// it to HandleCommand, which a subclass implements. It also keeps the file's named values
// (defines) and the helpers that turn parameter values into strings, numbers and lists.
#include "media/DataElement.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class DescParserW {
public:
    // Lists nest at most this deep; deeper input is reported as an unterminated list.
    static constexpr int kMaxListDepth = 64;

    DescParserW();
    DescParserW(const DescParserW&) = delete;
    DescParserW& operator=(const DescParserW&) = delete;

    // Keeps the message as the error text; always false.
    virtual bool ReportError(const std::u16string& message);
    // The value defined under the upper-cased name, or null.
    virtual DataElement* Dereference(const std::u16string& name);
    // The command name is the first element, the parameters follow.
    virtual bool HandleCommand(ListDataElement* command) = 0;
    virtual ~DescParserW();

    // Reads and runs the whole file (a plain file, not from the archives); true when it could be
    // read and every command succeeded.
    bool LoadDescriptor(std::string_view path);
    // Runs the descriptor held in the bytes, as LoadDescriptor does with a file's.
    bool LoadDescriptorBytes(std::string_view bytes);
    bool RunCommandText(const std::u16string& text);
    // Splits the command text into the list; on failure the error is the message to report.
    bool SplitIntoList(std::u16string_view text, ListDataElement& list, std::u16string& error);

    static bool IsLiteral(std::u16string_view text);
    static std::u16string StripQuotes(std::u16string_view text);
    // "(", the texts of the elements joined by ", ", ")" for a list; a token as written.
    static std::u16string ValueToText(const DataElement* value);

    bool GetStringValue(const DataElement* value, std::u16string& out);
    // A new list with names replaced by their values and quoted tokens unquoted; null on failure.
    std::unique_ptr<ListDataElement> ResolveList(const ListDataElement* list);
    std::unique_ptr<ListDataElement> GetListValue(const DataElement* value);
    bool GetStringList(const DataElement* value, std::vector<std::u16string>& out);
    bool GetIntList(const DataElement* value, std::vector<int>& out);
    bool GetDoubleList(const DataElement* value, std::vector<double>& out);

    const std::u16string& GetErrorText() const { return mErrorText; }
    int GetCurrentLine() const { return mCurrentLine; }
    const std::u16string& GetCurrentCommand() const { return mCurrentCommand; }

protected:
    // Replaces the define of the upper-cased name.
    void SetDefine(const std::u16string& name, std::unique_ptr<DataElement> value);
    void RemoveDefine(const std::u16string& name);
    bool ReportUndereferenced(const std::u16string& name);

    int mOptions = 1;
    std::u16string mErrorText;
    int mCurrentLine = 0;
    std::u16string mCurrentCommand;
    std::map<std::u16string, std::unique_ptr<DataElement>> mDefines;

private:
    std::unique_ptr<ListDataElement> ResolveListAt(const ListDataElement* list, int depth);
};

} // namespace Ember
