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
#include <ctime>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace kit {

namespace {

std::mutex gFileMutex;
std::string gDataRoot;

// A folder's names as read, with what tells whether it changed since.
struct Listing {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    int64_t modifiedNs = 0;
    // False when the folder had changed just before it was read: file times come from a clock that
    // moves in ticks (of seconds on some file systems), so a change in the same tick would leave
    // the time as it was. Such a listing is read again at its next use.
    bool settled = false;
    std::unordered_map<std::string, std::string> names; // lower-case name -> name on disk
};
// A folder changed less than this before its listing was read may change again unseen.
constexpr int64_t kSettleNs = 2'000'000'000;

std::unordered_map<std::string, Listing> gDirCache;
// Targets whose stale temporary files this run has already removed.
std::unordered_set<std::string> gSweptTargets;
// Names under the data root found missing while a LookupHold lives. An image is looked for under
// many names (each extension, its alpha and companion files), most of them missing.
std::unordered_set<std::string> gMissing;
int gHolds = 0;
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

int64_t ModifiedNs(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

Listing ReadListing(const std::string& dir) {
    gDiskLookups.fetch_add(1, std::memory_order_relaxed);
    Listing listing;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return listing;
    // The status before the names: a change made while they are read moves the time past this one.
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const int64_t nowNs = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
        listing.device = st.st_dev;
        listing.inode = st.st_ino;
        listing.modifiedNs = ModifiedNs(st);
        listing.settled = nowNs - listing.modifiedNs > kSettleNs;
    }
    DIR* d = ::fdopendir(fd);
    if (d == nullptr) {
        ::close(fd);
        return listing;
    }
    listing.exists = true;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        listing.names.emplace(Lower(n), n);
    }
    ::closedir(d);
    return listing;
}

// The folder's listing: the one read before when a hold lives or the folder is the same folder,
// unchanged since; else read now. The caller holds gFileMutex.
const Listing& CurrentListing(const std::string& dir) {
    auto it = gDirCache.find(dir);
    if (it != gDirCache.end()) {
        if (gHolds > 0) return it->second;
        const Listing& known = it->second;
        gDiskLookups.fetch_add(1, std::memory_order_relaxed);
        struct stat st;
        if (known.settled && ::stat(dir.c_str(), &st) == 0 && st.st_dev == known.device &&
            st.st_ino == known.inode && ModifiedNs(st) == known.modifiedNs)
            return known;
    }
    return gDirCache.insert_or_assign(dir, ReadListing(dir)).first->second;
}

// Looks a name up in a folder ignoring letter case; empty when there is none.
std::string FindInDir(const std::string& dir, const std::string& name) {
    std::lock_guard<std::mutex> lock(gFileMutex);
    const Listing& listing = CurrentListing(dir);
    auto hit = listing.names.find(Lower(name));
    return hit == listing.names.end() ? std::string() : hit->second;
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
    if (p.find('/') != std::string::npos && !leaf.empty() && leaf != "." && leaf != "..") {
        std::lock_guard<std::mutex> lock(gFileMutex);
        const Listing& listing = CurrentListing(parent);
        if (listing.exists) {
            auto hit = listing.names.find(Lower(leaf));
            if (hit == listing.names.end()) return {};
            return parent == "/" ? parent + hit->second : parent + "/" + hit->second;
        }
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
        if (gHolds > 0 && gMissing.count(p)) return {p, true};
        // A folder of the data tree listed already answers for its files, from memory while a
        // hold lives, else after one look at the folder.
        const std::string parent = DirOf(p);
        const std::string leaf = BaseNameOf(p);
        if (gDirCache.contains(parent) && !leaf.empty() && leaf != "." && leaf != "..") {
            const Listing& listing = CurrentListing(parent);
            if (listing.exists) {
                auto hit = listing.names.find(Lower(leaf));
                if (hit == listing.names.end()) {
                    if (gHolds > 0) gMissing.insert(p);
                    return {p, true};
                }
                if (hit->second == leaf) return {p, false};
                return {parent == "/" ? parent + hit->second : parent + "/" + hit->second, false};
            }
        }
    }
    if (Exists(p)) return {p, false};

    std::string out = ResolveMissingCase(p);
    if (!out.empty()) return {out, false};
    if (inRoot) {
        std::lock_guard<std::mutex> lock(gFileMutex);
        if (gHolds > 0) gMissing.insert(p);
    }
    return {p, true};
}

} // namespace

LookupHold::LookupHold() {
    std::lock_guard<std::mutex> lock(gFileMutex);
    ++gHolds;
}

LookupHold& LookupHold::operator=(LookupHold&& other) noexcept {
    if (this != &other) {
        Release();
        mHeld = other.mHeld;
        other.mHeld = false;
    }
    return *this;
}

LookupHold::~LookupHold() {
    Release();
}

void LookupHold::Release() noexcept {
    if (!mHeld) return;
    mHeld = false;
    std::lock_guard<std::mutex> lock(gFileMutex);
    if (--gHolds == 0) gMissing.clear();
}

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
