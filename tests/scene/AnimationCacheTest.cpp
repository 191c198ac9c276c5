// The process-wide animation cache and the per-user compiled cache behind it: each path is
// loaded once per process; the compiled form is kept outside the data, trusted only while it
// matches its source exactly, and rebuilt from the source on any doubt; the data is never
// written to.
#include "scene/animation/AnimationCache.h"

#include "scene/animation/AnimationFile.h"
#include "scene/animation/CompiledAnimation.h"
#include "scene/animation/MeshAnimation.h"
#include "tests/scene/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace animation_cache_test {

namespace fs = std::filesystem;
using animtest::AnimText;
using Ember::AnimationCacheEntry;
using Ember::CAnimationCache;
using Ember::CMeshAnimation;

// The result of the read is not passed on, so a test that builds on these bytes first asserts that
// they are not empty.
std::string ReadAll(const std::string& path) {
    std::string bytes;
    kit::ReadWholeFile(path, bytes);
    return bytes;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the next step sees the whole
    // file. Truncating matters when a shorter spoiled form replaces a longer one: no old tail may
    // remain.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Permission bits without the file type, or 0 if stat fails. A missing file therefore looks like
// one closed to everybody, so check that it exists before testing for absent bits.
unsigned Mode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class AnimationCacheTest : public animtest::AnimationFixture {
protected:
    // A two-keyframe animation with one triangle.
    const std::string kText =
        AnimText(12.5f, {"0.1 0.2 30 2 3 0.5", "0.3 0.4 -60 1 1 1"}, 1, {"0 0", "1 0", "0 1"},
                 {"0.01 0.02", "0.03 0.02", "0.01 0.04", "0.11 0.12", "0.13 0.12", "0.11 0.14"});
    // The full path of what Data("data/animations/a.anm", ...) writes, since Data puts "root/" in
    // front. Loading takes the short data path; the compiled form is named after, and stamped
    // with, this full one.
    std::string Source() { return dir.file("root/data/animations/a.anm"); }
    std::string Compiled() { return Ember::CompiledAnimationPath(Source()); }
    // Loads the path afresh, as a new run of the program would.
    AnimationCacheEntry LoadFresh(const std::string& path) {
        // Without this the entry from an earlier load would answer, and neither the source nor the
        // compiled form would be looked at.
        CAnimationCache::DestroyInstance();
        // The braces make a temporary, which loads the path and is gone at once. With parentheses
        // the line would declare a variable called path.
        CMeshAnimation{path};
        // The entry is copied out, so a result stays usable after the next LoadFresh has dropped
        // the instance it came from. A path that was not kept gives a default entry.
        const AnimationCacheEntry* e = CAnimationCache::Instance()->Find(path);
        return e ? *e : AnimationCacheEntry{};
    }
    // Compares exactly, without tolerance, because the compiled form must lose nothing. The ASSERT
    // lines need a void function and leave this helper, not the test that called it; they also
    // keep the loops from indexing past the shorter list.
    static void ExpectSame(const AnimationCacheEntry& a, const AnimationCacheEntry& b) {
        EXPECT_EQ(a.fps, b.fps);
        EXPECT_EQ(a.triangleCount, b.triangleCount);
        ASSERT_EQ(a.keyframes.size(), b.keyframes.size());
        ASSERT_EQ(a.uvs.size(), b.uvs.size());
        for (size_t i = 0; i < a.keyframes.size(); ++i) {
            const auto &x = a.keyframes[i], &y = b.keyframes[i];
            // Compares the bytes of all that lies before points, so even 0 and -0 would differ.
            // The points are a vector, whose bytes hold addresses rather than corners, and are
            // compared one by one below.
            EXPECT_EQ(std::memcmp(&x, &y, offsetof(Ember::AnimationKeyframe, points)), 0) << i;
            ASSERT_EQ(x.points.size(), y.points.size());
            for (size_t p = 0; p < x.points.size(); ++p)
                EXPECT_TRUE(x.points[p].x == y.points[p].x && x.points[p].y == y.points[p].y);
        }
        for (size_t i = 0; i < a.uvs.size(); ++i)
            EXPECT_TRUE(a.uvs[i].x == b.uvs[i].x && a.uvs[i].y == b.uvs[i].y);
    }
};

// The cache pointer is held through the whole test, so LoadFresh, which calls DestroyInstance, has
// no place here.
TEST_F(AnimationCacheTest, EachPathIsLoadedOncePerProcessAndCountedOnce) {
    const std::string path = Data("data/animations/a.anm", kText);
    CAnimationCache* cache = CAnimationCache::Instance();
    EXPECT_EQ(cache->GetCount(), 0);
    {
        CMeshAnimation a(path);
        EXPECT_EQ(a.GetFrameCount(), 2);
    }
    EXPECT_EQ(cache->GetCount(), 1);
    ASSERT_NE(cache->Find(path), nullptr);
    EXPECT_EQ(cache->Find(path)->path, path);
    // The source is gone, the cached data stays for the rest of the run.
    fs::remove(Source());
    // Both files have to go: with either one left, a second load from disk could also give the 2
    // frames expected below.
    fs::remove(Compiled());
    CMeshAnimation again(path);
    EXPECT_EQ(again.GetFrameCount(), 2);
    EXPECT_EQ(cache->GetCount(), 1);
    // The key is the path exactly as asked for: another spelling is another entry.
    CMeshAnimation other("data\\animations\\a.anm");
    // If the key ignored the kind of separator, the cached entry would be found and this would be
    // 2.
    EXPECT_EQ(other.GetFrameCount(), 0);
    EXPECT_EQ(cache->GetCount(), 1); // nothing is kept for a missing source

    // Store never replaces.
    AnimationCacheEntry replacement;
    // The replacement has the same key but no keyframes, so replacing the entry would turn the 2
    // below into 0.
    replacement.path = path;
    cache->Store(replacement);
    EXPECT_EQ(cache->Find(path)->keyframes.size(), 2u);
}

TEST_F(AnimationCacheTest, CompiledFormRoundTripsAndIsUsedWhileItMatches) {
    const std::string path = Data("data/animations/a.anm", kText);
    const AnimationCacheEntry parsed = LoadFresh(path);
    ASSERT_EQ(parsed.keyframes.size(), 2u);
    ASSERT_TRUE(fs::exists(Compiled()));
    // parent_path() drops the final separator, while CacheFolder() ends in one.
    EXPECT_EQ(fs::path(Compiled()).parent_path().string() + "/", CacheFolder());
    EXPECT_EQ(Mode(CacheFolder()), 0700u);
    EXPECT_EQ(Mode(Compiled()) & 077, 0u);

    // Read back from the compiled form: the very same animation.
    ExpectSame(LoadFresh(path), parsed);

    // The compiled form is what is read while it matches: one with another fps shows through.
    AnimationCacheEntry changed = parsed;
    // The text says 12.5, so 99 can come from nowhere but the compiled file.
    changed.fps = 99;
    Ember::CompiledAnimationSource source{Source(), 0, 0};
    // Fills in the real size and time in place of the two zeros. With a stamp that does not match,
    // the file would count as stale and the load would give 12.5 again.
    ASSERT_TRUE(kit::GetFileInfo(Source(), source.size, source.modifiedNs));
    WriteAll(Compiled(), Ember::EncodeCompiledAnimation(source, changed));
    EXPECT_EQ(LoadFresh(path).fps, 99);
}

TEST_F(AnimationCacheTest, StaleTruncatedOrGarbledCompiledFormsFallBackToTheSource) {
    const std::string path = Data("data/animations/a.anm", kText);
    const AnimationCacheEntry parsed = LoadFresh(path);
    const std::string good = ReadAll(Compiled());
    ASSERT_FALSE(good.empty());
    // Tag at 0, version at 4, source size at 8, time at 16, path length at 24, path from 28. From
    // this offset on come the fps, the triangle count at +4, the keyframe count at +8 and the
    // first keyframe at +12, whose corner count follows six 4-byte values, at +12+24. A change of
    // the format has to be followed here and in the cases below.
    const size_t header = 4 + 4 + 8 + 8 + 4 + Source().size(); // up to the fps
    // Takes the bytes by value, so good itself stays whole for the next case. For the 8-byte size
    // and time it overwrites just four of the bytes.
    auto put32 = [](std::string b, size_t at, uint32_t v) {
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> spoil;
    } cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut by one byte", [](const std::string& b) { return b.substr(0, b.size() - 1); }},
        {"cut after the header", [&](const std::string& b) { return b.substr(0, header); }},
        {"one byte too many", [](const std::string& b) { return b + "x"; }},
        {"another tag", [](const std::string& b) { return "XANM" + b.substr(4); }},
        {"another version", [&](const std::string& b) { return put32(b, 4, 2); }},
        {"another size", [&](const std::string& b) { return put32(b, 8, 12345); }},
        {"another time", [&](const std::string& b) { return put32(b, 16, 777); }},
        {"another path",
         [&](const std::string& b) {
             std::string s = b;
             // Changes the last letter of the path, "a.anm" to "a.anl". The length stays right, so
             // the path itself has to be compared to notice.
             s[header - 1] ^= 1;
             return s;
         }},
        {"huge path length", [&](const std::string& b) { return put32(b, 24, 0xFFFFFFF0u); }},
        {"NaN fps", [&](const std::string& b) { return put32(b, header, 0x7FC00000u); }},
        {"negative triangles", [&](const std::string& b) { return put32(b, header + 4, 0xFFFFFFFFu); }},
        {"too many triangles", [&](const std::string& b) { return put32(b, header + 4, 3334); }},
        {"more triangles than bytes", [&](const std::string& b) { return put32(b, header + 4, 2); }},
        {"huge keyframe count", [&](const std::string& b) { return put32(b, header + 8, 0x7FFFFFFFu); }},
        {"fewer keyframes than bytes", [&](const std::string& b) { return put32(b, header + 8, 1); }},
        {"corner count not three per triangle",
         [&](const std::string& b) { return put32(b, header + 12 + 24, 4); }},
        {"infinite x", [&](const std::string& b) { return put32(b, header + 12, 0x7F800000u); }},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy of good. The source keeps its size and time throughout, so
        // the form written again must equal good byte for byte.
        WriteAll(Compiled(), c.spoil(good));
        ExpectSame(LoadFresh(path), parsed);
        EXPECT_EQ(ReadAll(Compiled()), good) << c.what << ": the source was parsed and kept again";
    }

    // A source changed after it was compiled (here: same size, new time) is parsed again.
    const std::string edited =
        AnimText(12.5f, {"0.5 0.2 30 2 3 0.5", "0.3 0.4 -60 1 1 1"}, 1, {"0 0", "1 0", "0 1"},
                 {"0.01 0.02", "0.03 0.02", "0.01 0.04", "0.11 0.12", "0.13 0.12", "0.11 0.14"});
    // With equal sizes, the time alone can show that the source is new.
    ASSERT_EQ(edited.size(), kText.size());
    WriteAll(Source(), edited);
    // Moved on by hand, since two writes in quick succession may get the same time on a coarse
    // file clock.
    fs::last_write_time(Source(), fs::last_write_time(Source()) + std::chrono::seconds(5));
    EXPECT_FLOAT_EQ(LoadFresh(path).keyframes[0].x, 0.5f);
    EXPECT_NE(ReadAll(Compiled()), good);
}

TEST_F(AnimationCacheTest, AReadOnlyDataFolderIsNeverWrittenTo) {
    const std::string path = Data("data/animations/a.anm", kText);
    Data("data/animations/b3.anm", "b1\n15\n0 0\n0.1 0\n");
    // Both sources are written before this point, as the folders take no new files afterwards.
    for (const std::string& folder :
         {dir.file("root/data/animations"), dir.file("root/data"), dir.file("root")})
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const auto before = fs::last_write_time(Source());
    EXPECT_EQ(LoadFresh(path).keyframes.size(), 2u);
    EXPECT_EQ(LoadFresh("data/animations/b3.anm").keyframes.size(), 2u);
    EXPECT_EQ(LoadFresh(path).keyframes.size(), 2u);
    // The sources are as they were, nothing lies beside them, and the compiled forms are kept
    // in the per-user cache.
    EXPECT_EQ(ReadAll(Source()), kText);
    EXPECT_EQ(ReadAll(dir.file("root/data/animations/b3.anm")), "b1\n15\n0 0\n0.1 0\n");
    EXPECT_EQ(fs::last_write_time(Source()), before);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.file("root/data/animations")))
        names.push_back(e.path().filename().string());
    // A directory is listed in no particular order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.anm", "b3.anm"}));
    // One compiled form for each of the two sources; a temporary file left behind would be counted
    // too.
    EXPECT_EQ(std::distance(fs::directory_iterator(CacheFolder()), fs::directory_iterator()), 2);
}

TEST_F(AnimationCacheTest, ACacheFolderThatCannotBeMadeOnlyCostsAParseEachRun) {
    const std::string path = Data("data/animations/a.anm", kText);
    dir.write("blocked", "a file where the cache folder would be");
    // The variable now names a regular file, so no folder can be made below it.
    testsupport::ScopedEnv blocked("XDG_CACHE_HOME", dir.file("blocked"));
    EXPECT_EQ(LoadFresh(path).keyframes.size(), 2u);
    EXPECT_TRUE(log.contains("cannot be kept"));
    EXPECT_EQ(LoadFresh(path).keyframes.size(), 2u);
}

TEST_F(AnimationCacheTest, ExistsKnowsCachedPathsAndSourcesButNeverLooksOutsideTheData) {
    const std::string path = Data("data/animations/a.anm", kText);
    // Lies beside the data root and really exists, so the refusals below cannot be put down to a
    // missing file.
    dir.write("outside.anm", kText);
    CAnimationCache* cache = CAnimationCache::Instance();
    EXPECT_TRUE(cache->Exists(path));
    EXPECT_TRUE(cache->Exists("DATA\\Animations\\A.ANM")); // either separator, any letter case
    EXPECT_FALSE(cache->Exists("data/animations/none.anm"));
    EXPECT_FALSE(cache->Exists("ab"));
    // Drops earlier lines, so the message checked below comes from the two lookups outside the
    // data.
    log.clear();
    EXPECT_FALSE(cache->Exists("../outside.anm"));
    EXPECT_FALSE(cache->Exists(dir.file("outside.anm")));
    EXPECT_TRUE(log.contains("data path refused"));
    // Starts like a proper data path but climbs two levels, from data to root and from there to
    // the folder that holds outside.anm.
    CMeshAnimation refused("data/../../outside.anm");
    EXPECT_EQ(refused.GetFrameCount(), 0);
    EXPECT_TRUE(refused.IsFinished());
    // Cached: known even after the source is gone.
    { CMeshAnimation a(path); }
    fs::remove(Source());
    EXPECT_TRUE(cache->Exists(path));
}

TEST_F(AnimationCacheTest, ARefusedTextIsLoggedAndPlaysAsEmpty) {
    // A last index of 20000 announces 20,001 keyframes, above the limit of 10,000. The text is
    // also far too short for them, but the message expected names the limit.
    const std::string path = Data("data/animations/huge.anm", "20000\n15\n0 0\n");
    CMeshAnimation a(path);
    EXPECT_EQ(a.GetFrameCount(), 0);
    EXPECT_TRUE(a.IsFinished());
    EXPECT_TRUE(log.contains("data/animations/huge.anm refused: too many keyframes"));
}

} // namespace animation_cache_test
