/*
 * Reaches the desktop outside the game: it opens web pages, lets the user pick a level file and
 * checks paths against a folder. A link comes from a shortcut file, whose text ReadShortcutUrl
 * reduces to one http or https address or to nothing. That address then goes to whichever
 * SystemShell is installed, so a replacement shell receives the opening too.
 */
#include "game/SystemShell.h"

#include "framework/Log.h"
#include "game/DataPath.h"
#include "game/HookSlot.h"
#include "kit/KFile.h"
#include "kit/KProcess.h"
#include "kit/KTextEncoding.h"

#include <filesystem>
#include <system_error>

namespace Ember {

namespace {

HookSlot<SystemShell> gSystemShellSlot;
// A shortcut file is a few lines; anything larger is not one.
constexpr size_t kMaxShortcutBytes = 64 * 1024;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool SystemShell::OpenUrl(const std::string& url) {
    return kit::StartProgram({"xdg-open", url});
}

bool SystemShell::PickXmlFile(const std::string& startFolder, std::string& chosenPath) {
    std::string output;
    // The slash after the folder makes the chooser open inside it instead of preselecting it as a
    // file name.
    if (!kit::RunProgramForOutput({"zenity", "--file-selection", "--title=Level", "--file-filter=xml | *.xml",
                                   "--filename=" + startFolder + "/"},
                                  output))
        return false;
    // The program ends its output with a line break, which would otherwise become part of the
    // path.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    chosenPath = output;
    return !chosenPath.empty();
}

SystemShell& GetSystemShell() {
    return gSystemShellSlot.Get();
}

SystemShell* SetSystemShell(SystemShell* shell) {
    return gSystemShellSlot.Set(shell);
}

// The first line starting with "URL=" decides. If its address is refused the result is empty, and
// later lines are not tried.
std::string ReadShortcutUrl(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Moving on before the test keeps the loop going past other lines. A last line without a
        // break sets start beyond the text, which ends the loop.
        start = end + 1;
        if (line.compare(0, 4, "URL=") != 0) continue;
        std::string url = line.substr(4);
        if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return {};
        // Blanks and control characters refuse the whole address. The unsigned type matters: as
        // signed values, bytes from 0x80 up would be negative and be refused as well.
        for (unsigned char c : url)
            if (c <= 0x20 || c == 0x7F) return {};
        return url;
    }
    return {};
}

namespace {

// Opens the page that the shortcut file at `path` names; false when it names none.
bool OpenShortcutAt(const std::string& path, const std::string& shownName) {
    std::string text;
    if (!kit::ReadWholeFile(path, text, kMaxShortcutBytes)) return false;
    const std::string url = ReadShortcutUrl(text);
    if (url.empty()) {
        LogWarning(shownName + " names no http or https address; nothing opened");
        return false;
    }
    return GetSystemShell().OpenUrl(url);
}

// Without dots and slashes a name cannot lead out of the data folder, so this must pass before the
// path is built.
bool IsLinkName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

} // namespace

void OpenSurveyLink() {
    const std::string path = ResolveDataPath("end_survey.url");
    // A game without a survey file is normal, so nothing is logged.
    if (path.empty() || !kit::FileExists(path)) return;
    OpenShortcutAt(path, "end_survey.url");
}

bool OpenNamedLink(const std::string& name) {
    if (!IsLinkName(name)) {
        LogWarning("A link named \"" + kit::EscapeForLog(name) +
                   "\" is refused: only a-z, 0-9 and _ may name one");
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path path = fs::path(kit::GetDataRoot()) / (name + ".url");
    std::error_code error;
    // Only a plain file of the game's own folder: no link to somewhere else.
    if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
    return OpenShortcutAt(path.string(), name + ".url");
}

// Both paths are resolved first, so ".." and links cannot hide where the file lies; the file need
// not exist. With folder "/game/data", "/game/data/levels/a.xml" gives "levels/a.xml".
// "/game/data2/a.xml" becomes "../data2/a.xml" and gives an empty result, as does the folder
// itself.
std::string PathInsideFolder(const std::string& folder, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base = fs::weakly_canonical(fs::path(folder), error);
    if (error) return {};
    const fs::path chosen = fs::weakly_canonical(fs::path(file), error);
    if (error) return {};
    const fs::path relative = chosen.lexically_relative(base);
    if (relative.empty() || relative.is_absolute() || *relative.begin() == ".." || relative == ".") return {};
    return relative.generic_string();
}

} // namespace Ember
