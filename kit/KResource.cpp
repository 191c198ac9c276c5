/*
 * Finds files in mounted ZIP archives and falls back to the plain-file layer. Mounting walks an
 * archive once and records entry positions under normalised keys; a lookup builds its key the same
 * way and jumps straight to the recorded position. One mutex guards the archive list and stays
 * held while an entry is read, because reading moves the state of the archive's single minizip
 * handle.
 */
#include "kit/KResource.h"

#include "kit/KFile.h"

#include <unistd.h>

#include <minizip/unzip.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Mounting and lookup must both use this key, or entries would not be found: "././Data/A.PNG"
// becomes "data/a.png". Only the letters A to Z are folded; other bytes stay as they are.
std::string EntryKey(std::string_view path) {
    std::string key = kit::NormalizeSeparators(path);
    while (key.rfind("./", 0) == 0) key.erase(0, 2);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

struct Archive {
    unzFile zip = nullptr;
    std::unordered_map<std::string, unz64_file_pos> entries;
    ~Archive() {
        if (zip) unzClose(zip);
    }
};

std::mutex gMutex;
std::vector<std::unique_ptr<Archive>> gArchives;

bool ReadEntry(Archive& a, const unz64_file_pos& pos, std::string& out) {
    unz_file_info64 info;
    if (unzGoToFilePos64(a.zip, &pos) != UNZ_OK ||
        unzGetCurrentFileInfo64(a.zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(a.zip) != UNZ_OK)
        return false;
    // Entries are game files; anything claiming more than 1 GiB is not one of ours.
    if (info.uncompressed_size > (1u << 30)) {
        unzCloseCurrentFile(a.zip);
        return false;
    }
    out.resize(static_cast<size_t>(info.uncompressed_size));
    size_t done = 0;
    // One call may give fewer bytes than asked for, so reading goes on until the claimed size is
    // reached. Data that ends early leaves done short and fails the entry.
    while (done < out.size()) {
        int n = unzReadCurrentFile(a.zip, out.data() + done, static_cast<unsigned>(out.size() - done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // minizip reports a checksum mismatch from this close, so its result is part of the read's
    // success.
    bool crcOk = unzCloseCurrentFile(a.zip) == UNZ_OK;
    return crcOk && done == out.size();
}

// minizip opens the archive through this, so that a FIFO or a device in its place is refused
// instead of blocking; reading, seeking and closing stay minizip's own on the FILE.
voidpf ZCALLBACK OpenRegularArchive(voidpf, const void* filename, int mode) {
    if (!filename || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    int fd = kit::OpenRegularFile(static_cast<const char*>(filename));
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    // A successful fdopen takes the descriptor over, so it is closed here only on failure.
    if (!file) ::close(fd);
    return file;
}

} // namespace

bool KResource::addArchive(const std::string& path) {
    std::string resolved = kit::ResolvePath(path);
    auto archive = std::make_unique<Archive>();
    zlib_filefunc64_def io;
    fill_fopen64_filefunc(&io);
    io.zopen64_file = OpenRegularArchive;
    archive->zip = unzOpen2_64(resolved.c_str(), &io);
    if (!archive->zip) return false;
    for (int r = unzGoToFirstFile(archive->zip); r == UNZ_OK; r = unzGoToNextFile(archive->zip)) {
        char name[1024];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive->zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        unz64_file_pos pos;
        // When two names give the same key, emplace keeps the first entry.
        if (unzGetFilePos64(archive->zip, &pos) == UNZ_OK) archive->entries.emplace(EntryKey(name), pos);
    }
    // Indexing is finished before the lock is taken, so lookups do not wait for it.
    std::lock_guard<std::mutex> lock(gMutex);
    gArchives.push_back(std::move(archive));
    return true;
}

void KResource::removeAllArchives() {
    std::lock_guard<std::mutex> lock(gMutex);
    gArchives.clear();
}

bool KResource::loadFile(std::string_view path, std::string& out) {
    {
        std::string key = EntryKey(path);
        std::lock_guard<std::mutex> lock(gMutex);
        for (auto& a : gArchives) {
            auto it = a->entries.find(key);
            // The first archive with the key decides: if its read fails, neither later archives
            // nor the plain file are tried.
            if (it != a->entries.end()) return ReadEntry(*a, it->second, out);
        }
    }
    return kit::ReadWholeFile(path, out);
}

bool KResource::isInArchive(std::string_view path) {
    std::string key = EntryKey(path);
    std::lock_guard<std::mutex> lock(gMutex);
    for (auto& a : gArchives)
        if (a->entries.count(key)) return true;
    return false;
}

bool KResource::exists(std::string_view path) { return isInArchive(path) || kit::FileExists(path); }
