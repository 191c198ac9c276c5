#pragma once
// The game's effects outside its own window: opening a web page in the user's browser and the
// developer's file picker for a level file. The default starts "xdg-open" and "zenity" directly
// (never through a shell); tests install a recording stand-in with SetSystemShell, so that no
// window or process appears.
#include <string>

namespace Ember {

class SystemShell {
public:
    virtual ~SystemShell() = default;
    // The URL has been checked by the caller (http or https, no control characters).
    virtual bool OpenUrl(const std::string& url);
    // Lets the user choose an ".xml" file, starting in `startFolder`; false when cancelled or
    // when no picker is available.
    virtual bool PickXmlFile(const std::string& startFolder, std::string& chosenPath);
};

SystemShell& GetSystemShell();
// Installs a shell (null for the default); returns the one it replaces.
SystemShell* SetSystemShell(SystemShell* shell);

// The web address of the "URL=" line of an Internet shortcut file's text; empty when there is
// none, or when it is not an http or https address or holds control characters or blanks.
std::string ReadShortcutUrl(const std::string& text);
// Opens the page of "end_survey.url" in the data root, when that file exists and names one.
void OpenSurveyLink();
// Opens the page of the shortcut "<name>.url" that lies directly in the data root, as a plain
// file; the name may hold only a-z, 0-9 and "_". False when nothing was opened.
bool OpenNamedLink(const std::string& name);
// The chosen file's path relative to the folder, with "/" separators; empty when the file lies
// outside the folder.
std::string PathInsideFolder(const std::string& folder, const std::string& file);

} // namespace Ember
