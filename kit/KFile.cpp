#include "kit/KFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace kit {

namespace {

std::mutex gFileMutex;
std::string gDataRoot;
// folder path -> (lower-case name -> name on disk)
std::unordered_map<std::string, std::unordered_map<std::string, std::string>> gDirCache;
// Targets whose stale temporary files this run has already removed.
std::unordered_set<std::string> gSweptTargets;
// Names under the data root known not to be there. An image is looked for under many names (each
// extension, its alpha and companion files), most of them missing, and asked for again by every
// board that shows it; the data tree does not change under a running game, so a miss holds until
// the kit writes a file or another data root is set.
std::unordered_set<std::string> gMissing;
std::atomic<uint64_t> gDiskLookups{0};

constexpr char kTempInfix[] = ".tmp-";
// mkstemp replaces the six X of the template.
constexpr size_t kTempRandomLength = 6;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool Exists(const std::string& path) {
    gDiskLookups.fetch_add(1, std::memory_order_relaxed);
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string DirOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// After a write: the folder's scan is stale, and any name known missing (by name or by a folder's
// listing) may be there now.
void ForgetListings() {
    std::lock_guard<std::mutex> lock(gFileMutex);
    gDirCache.clear();
    gMissing.clear();
}

// Looks a name up in a folder ignoring letter case; empty when there is none.
std::string FindInDir(const std::string& dir, const std::string& name) {
    std::lock_guard<std::mutex> lock(gFileMutex);
    auto it = gDirCache.find(dir);
    if (it == gDirCache.end()) {
        gDiskLookups.fetch_add(1, std::memory_order_relaxed);
        std::unordered_map<std::string, std::string> names;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string n = e->d_name;
                if (n == "." || n == "..") continue;
                names.emplace(Lower(n), n);
            }
            ::closedir(d);
        }
        it = gDirCache.emplace(dir, std::move(names)).first;
    }
    auto hit = it->second.find(Lower(name));
    return hit == it->second.end() ? std::string() : hit->second;
}

std::string BaseNameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary files of a target are "." + its name + ".tmp-" + six letters or digits, in its
// folder.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    std::string prefix = "." + name + kTempInfix;
    if (entry.size() != prefix.size() + kTempRandomLength || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        char c = entry[i];
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

// The path with each component that is missing as spelled replaced by the one that differs only
// in letter case; empty when there is none.
std::string ResolveMissingCase(const std::string& p) {
    // Most misses are a file looked for beside another (an image's alpha or companion files) in a
    // folder spelled right: one look at the folder's listing answers them without a walk that
    // looks at every folder above.
    const std::string leaf = BaseNameOf(p);
    const std::string parent = DirOf(p);
    if (p.find('/') != std::string::npos && !leaf.empty() && leaf != "." && leaf != ".." && Exists(parent)) {
        const std::string actual = FindInDir(parent, leaf);
        if (actual.empty()) return {};
        return parent == "/" ? parent + actual : parent + "/" + actual;
    }

    // Walk the components, fixing the case of each one that is missing.
    std::string out;
    size_t pos = 0;
    if (p[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool found = true;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string comp = p.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty()) continue;
        std::string candidate = out.empty() ? comp : (out.back() == '/' ? out + comp : out + "/" + comp);
        if (found && comp != "." && comp != ".." && !Exists(candidate)) {
            std::string dir = out.empty() ? "." : (out == "/" ? "/" : out);
            std::string actual = FindInDir(dir, comp);
            if (actual.empty()) {
                found = false;
            } else {
                candidate = out.empty() ? actual : (out.back() == '/' ? out + actual : out + "/" + actual);
            }
        }
        out = candidate;
    }
    return found ? out : std::string();
}

// The path placed under the data root; `inRoot` tells whether it lies there (only those misses
// are kept: the per-user folders are written by others too).
std::string Rooted(std::string_view path, bool& inRoot) {
    std::string p = NormalizeSeparators(path);
    std::string root;
    {
        std::lock_guard<std::mutex> lock(gFileMutex);
        root = gDataRoot;
    }
    inRoot = false;
    if (root.empty()) return p;
    if (root.back() != '/') root.push_back('/');
    if (!p.empty() && p[0] == '/') {
        inRoot = p.compare(0, root.size(), root) == 0;
        return p;
    }
    inRoot = true;
    return root + p;
}

struct Lookup {
    std::string path; // as on disk, or as asked (rooted) when missing
    bool missing = false;
};

// The path as on disk, or missing. Every name found was seen on disk by this lookup.
Lookup Resolve(std::string_view path) {
    bool inRoot = false;
    std::string p = Rooted(path, inRoot);
    if (p.empty()) return {p, true};
    if (inRoot) {
        std::lock_guard<std::mutex> lock(gFileMutex);
        if (gMissing.count(p)) return {p, true};
        // A folder of the data tree listed already answers for its files without the disk.
        auto listed = gDirCache.find(DirOf(p));
        const std::string leaf = BaseNameOf(p);
        if (listed != gDirCache.end() && !leaf.empty() && leaf != "." && leaf != "..") {
            auto hit = listed->second.find(Lower(leaf));
            if (hit == listed->second.end()) {
                gMissing.insert(p);
                return {p, true};
            }
            if (hit->second == leaf) return {p, false};
        }
    }
    if (Exists(p)) return {p, false};

    std::string out = ResolveMissingCase(p);
    if (!out.empty()) return {out, false};
    if (inRoot) {
        std::lock_guard<std::mutex> lock(gFileMutex);
        gMissing.insert(p);
    }
    return {p, true};
}

} // namespace

void SetDataRoot(const std::string& folder) {
    std::lock_guard<std::mutex> lock(gFileMutex);
    gDataRoot = NormalizeSeparators(folder);
    gDirCache.clear();
    gMissing.clear();
}

std::string GetDataRoot() {
    std::lock_guard<std::mutex> lock(gFileMutex);
    return gDataRoot;
}

std::string NormalizeSeparators(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

std::string ResolvePath(std::string_view path) {
    return Resolve(path).path;
}

bool FileExists(std::string_view path) {
    return !Resolve(path).missing;
}

bool IsDirectory(std::string_view path) {
    const Lookup found = Resolve(path);
    struct stat st;
    return !found.missing && ::stat(found.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GetFileInfo(std::string_view path, uint64_t& size, int64_t& modifiedNs) {
    const Lookup found = Resolve(path);
    struct stat st;
    if (found.missing || ::stat(found.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<uint64_t>(st.st_size);
    modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

namespace {

// Opens a regular file for reading without blocking on a FIFO or a device; its status goes to
// `st`. The descriptor is left non-blocking, which a regular file's reads ignore.
int OpenRegularNonBlocking(std::string_view path, struct stat& st) {
    const Lookup found = Resolve(path);
    if (found.missing) return -1;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    gDiskLookups.fetch_add(1, std::memory_order_relaxed);
    int fd = ::open(found.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int OpenRegularFile(std::string_view path) {
    struct stat st;
    int fd = OpenRegularNonBlocking(path, st);
    if (fd < 0) return -1;
    // The caller may hand the descriptor on to code that expects blocking reads.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadWholeFile(std::string_view path, std::string& out, size_t maxBytes) {
    out.clear();
    // Every file of a start-up is read here: one open and one status per file, the status the
    // open already took.
    struct stat st;
    int fd = OpenRegularNonBlocking(path, st);
    if (fd < 0) return false;
    bool ok = st.st_size >= 0 && static_cast<uint64_t>(st.st_size) <= maxBytes;
    try {
        if (ok) out.resize(static_cast<size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        ok = false;
    } catch (const std::length_error&) {
        ok = false;
    }
    size_t done = 0;
    while (ok && done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) {
        std::string().swap(out);
        return false;
    }
    out.resize(done);
    return true;
}

bool MakeDirectory(std::string_view path, unsigned mode) {
    std::string p = ResolvePath(path);
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p.empty()) return false;
    if (::mkdir(p.c_str(), mode) == 0) {
        ForgetListings();
        return true;
    }
    struct stat st;
    return errno == EEXIST && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void RemoveStaleTemporaries(std::string_view path) {
    std::string target = ResolvePath(path);
    {
        std::lock_guard<std::mutex> lock(gFileMutex);
        if (!gSweptTargets.insert(target).second) return;
    }
    std::string dir = DirOf(target);
    std::string name = BaseNameOf(target);
    bool removed = false;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string entry = e->d_name;
            if (!IsTemporaryOf(entry, name)) continue;
            std::string full = (dir == "/" ? dir : dir + "/") + entry;
            struct stat st;
            if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                ::unlink(full.c_str()) == 0)
                removed = true;
        }
        ::closedir(d);
    }
    if (removed) ForgetListings();
}

bool WriteFileAtomic(std::string_view path, std::string_view data, unsigned mode) {
    std::string target = ResolvePath(path);
    RemoveStaleTemporaries(target);
    std::string dir = DirOf(target);
    std::string name = BaseNameOf(target);
    std::string tmp = (dir == "." ? std::string() : dir + "/") + "." + name + kTempInfix +
                      std::string(kTempRandomLength, 'X');

    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    struct stat old;
    unsigned finalMode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : mode;
    bool ok = ::fchmod(fd, finalMode) == 0;
    size_t done = 0;
    while (ok && done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    ForgetListings();
    return true;
}

bool RemoveFile(std::string_view path) {
    std::string p = ResolvePath(path);
    bool ok = ::unlink(p.c_str()) == 0;
    if (ok) ForgetListings();
    return ok;
}

bool RenameFile(std::string_view from, std::string_view to) {
    std::string f = ResolvePath(from), t = ResolvePath(to);
    bool ok = ::rename(f.c_str(), t.c_str()) == 0;
    if (ok) ForgetListings();
    return ok;
}

bool CopyFile(std::string_view from, std::string_view to) {
    std::string data;
    return ReadWholeFile(from, data) && WriteFileAtomic(to, data);
}

std::vector<std::string> ListDirectory(std::string_view path) {
    std::vector<std::string> names;
    std::string p = ResolvePath(path);
    if (DIR* d = ::opendir(p.empty() ? "." : p.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(std::move(n));
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void InvalidateDirectoryCache() {
    std::lock_guard<std::mutex> lock(gFileMutex);
    gDirCache.clear();
    gMissing.clear();
}

uint64_t DiskLookupCount() {
    return gDiskLookups.load(std::memory_order_relaxed);
}

} // namespace kit
