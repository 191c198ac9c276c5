/*
 * Splits and joins path strings, creates folders and finds the two system-dependent folders. The
 * narrow and wide name functions share templates, while extension, existence and folder creation
 * convert wide text to narrow first. The folder getters cache their answers under gFolderMutex.
 */
#include "framework/PathUtil.h"

#include "framework/AppConstants.h"
#include "framework/Log.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"

#include <mutex>

namespace Ember {

namespace {

template <class CharT> bool IsSep(CharT c) { return c == CharT('\\') || c == CharT('/'); }

template <class Str, class View> size_t LastSep(View path) {
    size_t a = path.rfind(typename Str::value_type('\\'));
    size_t b = path.rfind(typename Str::value_type('/'));
    // npos is the largest size_t, so a plain maximum would pick the separator that is missing;
    // each absence is tested first.
    if (a == View::npos) return b;
    if (b == View::npos) return a;
    return a > b ? a : b;
}

template <class Str, class View> Str FileNameOf(View path, bool noExtension) {
    size_t sep = LastSep<Str>(path);
    Str name(sep == View::npos ? path : path.substr(sep + 1));
    if (noExtension) {
        // Searches the name alone, so a dot in a folder does not count. "a.b/save.tar.gz" gives
        // "save.tar", and ".profile" gives an empty name.
        size_t dot = name.rfind(typename Str::value_type('.'));
        if (dot != Str::npos) name.resize(dot);
    }
    return name;
}

template <class Str, class View> Str FileDirOf(View path, bool withSeparator) {
    size_t sep = LastSep<Str>(path);
    if (sep == View::npos) return Str();
    // For "/file" this is "/" with the separator and empty without it, the same answer as for a
    // path that has no folder.
    return Str(path.substr(0, withSeparator ? sep + 1 : sep));
}

std::mutex gFolderMutex;
std::u16string gAppDataFolder;
std::u16string gFontsFolder;
bool gNoHomeLogged = false;

} // namespace

std::string GetFileName(std::string_view path, bool noExtension) {
    return FileNameOf<std::string>(path, noExtension);
}
std::u16string GetFileNameW(std::u16string_view path, bool noExtension) {
    return FileNameOf<std::u16string>(path, noExtension);
}
std::string GetFileDir(std::string_view path, bool withSeparator) {
    return FileDirOf<std::string>(path, withSeparator);
}
std::u16string GetFileDirW(std::u16string_view path, bool withSeparator) {
    return FileDirOf<std::u16string>(path, withSeparator);
}

std::string RemoveTrailingSlash(std::string_view path) {
    // Removes one separator at most: "a//" becomes "a/", and "/" becomes empty.
    if (!path.empty() && IsSep(path.back())) path.remove_suffix(1);
    return std::string(path);
}

std::u16string GetFileExtension(std::u16string_view path) {
    std::string name = GetFileName(WideToNarrow(path));
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    return NarrowToWide(name.substr(dot + 1));
}

// Moves leading components from rel into base until an ordinary name, a root or an empty base ends
// the loop, then appends the rest of rel untouched. "../c.txt" on "a/b" gives "a/c.txt", but the
// ".." in "x/../y" stays, as does a final ".." with no separator after it.
std::string GetFullPath(std::string_view relativeIn, std::string_view baseIn) {
    std::string rel(relativeIn), base(baseIn);
    if (rel.size() >= 2 && rel[1] == ':') return rel;
    const char sep = (rel.find('\\') != std::string::npos || base.find('\\') != std::string::npos) ? '\\' : '/';
    std::string drive;
    // The drive is set aside so that ".." cannot remove it; it is put back in front at the end.
    if (base.size() >= 2 && base[1] == ':') {
        drive = base.substr(0, 2);
        base.erase(0, 2);
    }
    if (!base.empty() && !IsSep(base.back())) base.push_back(sep);

    // base ends in a separator on each pass, which the ".." arithmetic relies on. Once ".." has
    // emptied it, further ".." stay in rel: "../../x" on "a" gives "../x".
    while (!base.empty()) {
        size_t p = rel.find_first_of("\\/");
        if (p == std::string::npos) break;
        std::string comp = rel.substr(0, p);
        rel.erase(0, p + 1);
        if (comp == "..") {
            size_t end = base.size() - 1; // the trailing separator
            size_t prev = end == 0 ? std::string::npos : base.find_last_of("\\/", end - 1);
            std::string last = prev == std::string::npos ? base.substr(0, end) : base.substr(prev + 1, end - prev - 1);
            // A base that already climbs cannot be shortened, so ".." is added: "../" becomes
            // "../../".
            if (last == "..") {
                base += "..";
                base.push_back(sep);
            } else {
                base = prev == std::string::npos ? std::string() : base.substr(0, prev + 1);
            }
        } else if (comp.empty()) {
            // An empty component means rel began with a separator, so it replaces the folder but
            // keeps the drive: "\x" on "C:\dir" gives "C:\x".
            base = std::string(1, sep);
            break;
        } else if (comp != ".") {
            base += comp;
            base.push_back(sep);
            break;
        }
    }
    std::string result = drive + base + rel;
    const char other = sep == '/' ? '\\' : '/';
    for (char& c : result)
        if (c == other) c = sep;
    return result;
}

bool FileExists(std::u16string_view path) { return kit::FileExists(WideToNarrow(path)); }

void MakeDirectories(std::string_view path, unsigned mode) {
    // Starts at 1 so that a leading separator does not ask for a folder with an empty name: "/a/b"
    // makes "/a", then "/a/b".
    for (size_t i = 1; i < path.size(); ++i)
        if (IsSep(path[i])) kit::MakeDirectory(path.substr(0, i), mode);
    if (!path.empty()) kit::MakeDirectory(path, mode);
}

void MakeDirectoriesW(std::u16string_view path, unsigned mode) { MakeDirectories(WideToNarrow(path), mode); }

std::u16string GetAppDataFolder() {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    if (!gAppDataFolder.empty()) return gAppDataFolder;
    std::string home = kit::UserDataHome();
    if (home.empty()) {
        // An empty home is not cached, so each call asks again, but the message comes once. It is
        // logged with gFolderMutex held, so a log capture must not ask for these folders.
        if (!gNoHomeLogged) {
            gNoHomeLogged = true;
            LogLine("ERROR : no home folder (HOME, XDG_DATA_HOME and the user database name none); "
                    "settings and players are not saved in this run");
        }
        return gAppDataFolder;
    }
    // No separator is put after home, so it has to end in one already.
    std::u16string folder = NarrowToWide(home) + gCompanyName + u"/" + gProductName + u"/";
    MakeDirectoriesW(folder, 0700);
    GrantEveryoneAccess(folder);
    gAppDataFolder = folder;
    return gAppDataFolder;
}

std::u16string GetFontsFolder() {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    if (gFontsFolder.empty()) gFontsFolder = NarrowToWide(kit::SystemFontsFolder());
    return gFontsFolder;
}

bool GrantEveryoneAccess(std::u16string_view) { return false; }

void ResetFolderCachesForTesting() {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    gAppDataFolder.clear();
    gFontsFolder.clear();
    gNoHomeLogged = false;
}

} // namespace Ember
