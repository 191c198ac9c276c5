/*
 * Loads an animation from the data tree, preferring its compiled form to parsing the text.
 * LoadAnimationFile resolves the path, notes the source's size and time and tries the compiled
 * file; failing that, it parses the text, reports faults and keeps a new compiled form if the text
 * had none. A refused text still returns true, with no keyframes in the data.
 */
#include "scene/animation/AnimationFile.h"

#include "framework/Log.h"
#include "framework/LogOnce.h"
#include "framework/PathUtil.h"
#include "game/DataPath.h"
#include "game/DataValues.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"
#include "scene/animation/AnimationText.h"
#include "scene/animation/CompiledAnimation.h"

#include <cstdint>
#include <cstdio>

namespace Ember {

namespace {

// No animation comes near this; a larger file is not read at all.
constexpr uint64_t kMaxSourceSize = 64u << 20;

void LogMissingOnce(const std::string& path) {
    LogLineOnce("ERROR : animation file not found: " + path);
}

uint64_t HashPath(const std::string& path) {
    uint64_t h = 14695981039346656037ull; // FNV-1a
    // Read as unsigned, a byte such as 0xE9 changes only the low bits in the XOR; sign-extended it
    // would flip the high bits too and give another file name.
    for (unsigned char c : path) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void KeepCompiled(const std::string& path, const CompiledAnimationSource& source,
                  const AnimationCacheEntry& data) {
    const std::string folder = CompiledAnimationFolder();
    // Without a cache folder the animation still loads; its text is simply parsed on each load.
    if (folder.empty()) return;
    MakeDirectories(folder, 0700);
    if (!kit::WriteFileAtomic(CompiledAnimationPath(source.path), EncodeCompiledAnimation(source, data),
                              0600))
        LogLine("WARNING : the compiled form of " + path + " cannot be kept in " + folder);
}

} // namespace

std::string CompiledAnimationFolder() {
    const std::string home = kit::UserCacheHome();
    return home.empty() ? std::string() : home + "Morvale/Kaldoran/anim/";
}

std::string CompiledAnimationPath(const std::string& sourceOnDisk) {
    const std::string folder = CompiledAnimationFolder();
    // Without this check the bare file name would point into the working directory.
    if (folder.empty()) return {};
    char name[32];
    // The name is 16 hex digits, zero-padded, plus 4 characters for the extension and the closing
    // null: 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bnm", static_cast<unsigned long long>(HashPath(sourceOnDisk)));
    return folder + name;
}

bool AnimationSourceExists(const std::string& path) {
    const std::string disk = ResolveDataPath(path);
    uint64_t size;
    int64_t modified;
    return !disk.empty() && kit::GetFileInfo(disk, size, modified);
}

bool LoadAnimationFile(const std::string& path, AnimationCacheEntry& out) {
    out.fps = 15.0f;
    out.keyframes.clear();
    out.uvs.clear();
    out.triangleCount = 0;
    const std::string disk = ResolveDataPath(path);
    if (disk.empty()) return false;
    CompiledAnimationSource source;
    source.path = disk;
    // Size and time are taken before the text is read, so the size check at the end can notice a
    // file that changed length in between.
    if (!kit::GetFileInfo(disk, source.size, source.modifiedNs)) {
        LogMissingOnce(path);
        return false;
    }
    // A file of exactly 67,108,864 bytes is still read. A larger one counts as found, so the
    // result is true although the data stays empty.
    if (source.size > kMaxSourceSize) {
        LogLineOnce("ERROR : animation file too large: " + path);
        return true;
    }

    const std::string compiled = CompiledAnimationPath(disk);
    std::string bytes;
    if (!compiled.empty() && kit::ReadWholeFile(compiled, bytes)) {
        // Whatever a failed decode left in the output is cleared by ParseAnimationText before it
        // fills it.
        if (DecodeCompiledAnimation(bytes, source, out)) return true;
        kit::RemoveFile(compiled);
    }

    std::string text;
    if (!kit::ReadWholeFile(disk, text)) {
        LogMissingOnce(path);
        return false;
    }
    std::string why;
    AnimationTextFault fault;
    const bool parsed = ParseAnimationText(text, out, why, &fault);
    if (!parsed) LogLineOnce("ERROR : animation file " + path + " refused: " + why);
    // A text can parse and still hold a fault, with a substitute value in the data; an empty
    // element name means that none was noted.
    const bool damaged = !fault.element.empty();
    if (parsed && damaged) {
        // The order matters: a text cut short also leaves the value empty, so testing for an empty
        // value first would report it only as missing.
        if (fault.cutShort)
            ReportDataFault(path, fault.element, fault.attribute, "the file ends before it");
        else if (fault.noNumber)
            ReportDataNoNumber(path, fault.element, fault.attribute, fault.value);
        else if (fault.value.empty())
            ReportDataFault(path, fault.element, fault.attribute, "missing");
        else
            ReportDataValue(path, fault.element, fault.attribute, fault.value, fault.heldAt);
    }
    // A file that changed while it was read is parsed again next time rather than kept; so is a
    // refused or damaged one, so that every run names it.
    if (parsed && !damaged && text.size() == source.size) KeepCompiled(path, source, out);
    return true;
}

} // namespace Ember
